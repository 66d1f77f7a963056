// Pseudo-samples for the bootstrap and Monte Carlo procedures.
//
// Drawing is split from building so that a run can draw every pseudo-sample
// in order on one thread (the generators are sequential) and then build and
// estimate the pseudo-samples in parallel:
//   - a bootstrap pseudo-sample is a list of observation numbers drawn with
//     replacement from the source;
//   - a Monte Carlo pseudo-sample is a block of standard normal deviates,
//     (K - 1) x D per observation (K x D for the full root), drawn row by row;
//     building it adds the symmetric root of Sigma K times the deviates to the
//     source's mean form, the last landmark closing the perturbations to a
//     zero column sum.
#pragma once

#include "basic/matrix.h"
#include "basic/random.h"
#include "basic/records.h"
#include "basic/status.h"

namespace dravina {

// R = symmetric square root of the leading n x n block of S (negative
// eigenvalues set to 0). The reduced form uses n = K - 1 and leaves row and
// column K of R at 0. Fails only when the eigen decomposition fails.
Status SymmetricRoot(const Matrix& S, int K, Matrix& R);
Status SymmetricRootReduced(const Matrix& S, int K, Matrix& R);

// indices[0..n-1] = RandomIndex(sourceN) + 1, in order.
void DrawBootstrapIndices(RandomGenerators& rng, int source_n, int n, int* indices);
// dest.Obs[1..n] = copies of source.Obs[indices[...]]; dest must be sized.
void BuildBootstrapSample(const Sample& source, const int* indices, int n, Sample& dest);

// z[0 .. N*rows*D - 1]: N observations of rows x D deviates, rows = K - 1
// (reduced) or K (full), row by row.
void DrawNormalDeviates(RandomGenerators& rng, int N, int rows, int D, double* z);
// dest.Obs[1..N] from the source's MeanForm and a root of its Sigma K.
// reduced: root of order K - 1 and a closing last landmark; otherwise the
// full root over all K landmarks.
void BuildMonteCarloSample(const Sample& source, const Matrix& root, bool reduced, const double* z,
                           int N, Sample& dest);

// One-call forms: draw and build in one step.
void BootstrapResample(RandomGenerators& rng, const Sample& source, Sample& dest);
void MonteCarloResample(RandomGenerators& rng, const Sample& source, const Matrix& reduced_root,
                        Sample& dest);
void MonteCarloResampleFull(RandomGenerators& rng, const Sample& source, const Matrix& full_root,
                            Sample& dest);

// Sizes a pseudo-sample like its source: K, D, N and N observations of K x D,
// the labels copied, the estimation fields sized.
void PreparePseudoSample(const Sample& source, int N, Sample& dest);

}  // namespace dravina
