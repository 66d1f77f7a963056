/*
 * Random inputs are drawn on one generator, and pseudo-samples are built from them in a separate
 * step. Bootstrap indices select source observations to copy. Normal deviates are multiplied by a
 * symmetric root of Sigma K and added to the mean form. RootOfOrder supplies both roots.
 * PreparePseudoSample must size dest before any Build call, because the builders write into
 * existing matrices.
 */
#include "basic/resampling.h"

#include <cmath>
#include <vector>

#include "basic/eigen.h"
#include "basic/linalg.h"

namespace dravina {

namespace {

Status RootOfOrder(const Matrix& S, int n, int K, Matrix& R) {
  R.assign(K, K, 0.0);
  // In the reduced form, K = 1 gives n = 0: an all-zero root and success.
  if (n < 1) return Status::Ok();
  Matrix V(n, n);
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) V(i, j) = S(i, j);
  Vector lambda(n), e(n);
  EigenScratch scratch;
  Tridiagonalize(V, n, lambda, e, scratch);
  // On failure R is left all zero.
  if (Status s = TridiagonalQL(lambda, e, n, V); !s) return s;
  SortEigen(lambda, V, n);
  Matrix L(n, n, 0.0), Vt(n, n), T(n, n);
  // Only positive eigenvalues get square roots; the root is V L V^T.
  for (int i = 1; i <= n; ++i) L(i, i) = lambda(i) > 0.0 ? std::sqrt(lambda(i)) : 0.0;
  TransposeSquare(V, n, Vt);
  Matrix out(n, n);
  MatTripleProduct(V, L, Vt, out, n, T);
  // Only the leading n x n block of R is filled; in the reduced form, row and column K stay 0.
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) R(i, j) = out(i, j);
  return Status::Ok();
}

}  // namespace

Status SymmetricRoot(const Matrix& S, int K, Matrix& R) { return RootOfOrder(S, K, K, R); }

Status SymmetricRootReduced(const Matrix& S, int K, Matrix& R) {
  return RootOfOrder(S, K - 1, K, R);
}

void DrawBootstrapIndices(RandomGenerators& rng, int source_n, int n, int* indices) {
  // The +1 maps 0..source_n-1 onto the 1-based observation numbers.
  for (int k = 0; k < n; ++k) indices[k] = rng.RandomIndex(source_n) + 1;
}

void BuildBootstrapSample(const Sample& source, const int* indices, int n, Sample& dest) {
  const int K = source.K, D = source.D;
  for (int k = 0; k < n; ++k) {
    const Matrix& from = source.Obs[static_cast<std::size_t>(indices[k])];
    Matrix& to = dest.Obs[static_cast<std::size_t>(k + 1)];
    // Copies into dest's existing K x D matrices, so dest must be sized first.
    for (int i = 1; i <= K; ++i)
      for (int c = 1; c <= D; ++c) to(i, c) = from(i, c);
  }
}

void DrawNormalDeviates(RandomGenerators& rng, int N, int rows, int D, double* z) {
  const long long total = static_cast<long long>(N) * rows * D;
  for (long long t = 0; t < total; ++t) z[t] = rng.NormalDeviate();
}

void BuildMonteCarloSample(const Sample& source, const Matrix& root, bool reduced, const double* z,
                           int N, Sample& dest) {
  const int K = source.K, D = source.D;
  const int rows = reduced ? K - 1 : K;
  for (int n = 1; n <= N; ++n) {
    // Example: K = 3 and D = 2, reduced, give rows = 2 and four deviates per observation, so
    // observation 3 starts at z[8].
    const double* Z = z + static_cast<long long>(n - 1) * rows * D;  // Z(k, c) = Z[(k-1)*D + c-1]
    Matrix& W = dest.Obs[static_cast<std::size_t>(n)];
    for (int i = 1; i <= rows; ++i)
      for (int c = 1; c <= D; ++c) {
        double s = 0.0;
        for (int k = 1; k <= rows; ++k) s += root(i, k) * Z[(k - 1) * D + (c - 1)];
        W(i, c) = s;
      }
    if (reduced) {
      for (int c = 1; c <= D; ++c) {
        double s = 0.0;
        for (int i = 1; i <= K - 1; ++i) s += W(i, c);
        // The closing landmark makes each coordinate column of the perturbation sum to 0 over all
        // K landmarks.
        W(K, c) = -s;
      }
    }
    // The mean form is added after the closure, so the closure acts on the perturbation only.
    for (int i = 1; i <= K; ++i)
      for (int c = 1; c <= D; ++c) W(i, c) += source.MeanForm(i, c);
  }
}

void BootstrapResample(RandomGenerators& rng, const Sample& source, Sample& dest) {
  std::vector<int> indices(static_cast<std::size_t>(dest.N > 0 ? dest.N : 0));
  DrawBootstrapIndices(rng, source.N, dest.N, indices.data());
  BuildBootstrapSample(source, indices.data(), dest.N, dest);
}

void MonteCarloResample(RandomGenerators& rng, const Sample& source, const Matrix& reduced_root,
                        Sample& dest) {
  // source.N observations are drawn, so dest must hold at least source.N.
  std::vector<double> z(static_cast<std::size_t>(source.N) * (source.K - 1) * source.D);
  DrawNormalDeviates(rng, source.N, source.K - 1, source.D, z.data());
  BuildMonteCarloSample(source, reduced_root, true, z.data(), source.N, dest);
}

void MonteCarloResampleFull(RandomGenerators& rng, const Sample& source, const Matrix& full_root,
                            Sample& dest) {
  std::vector<double> z(static_cast<std::size_t>(source.N) * source.K * source.D);
  DrawNormalDeviates(rng, source.N, source.K, source.D, z.data());
  BuildMonteCarloSample(source, full_root, false, z.data(), source.N, dest);
}

void PreparePseudoSample(const Sample& source, int N, Sample& dest) {
  dest.Title = source.Title;
  dest.K = source.K;
  dest.D = source.D;
  dest.N = N;
  // K, D and N are set first because SizeObservations and SizeEstimates read them.
  dest.SizeObservations();
  dest.LandmarkLabels = source.LandmarkLabels;
  dest.ObsLabels.assign(static_cast<std::size_t>(N) + 1, std::string());
  dest.SizeEstimates();
}

}  // namespace dravina
