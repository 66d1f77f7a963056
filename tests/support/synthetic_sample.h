// Synthetic samples for tests and benchmarks, and the matrix their mean form
// is taken from.
#pragma once

#include <random>

#include "basic/estimation.h"
#include "basic/linalg.h"

namespace dravina {

// K landmarks in D dimensions, N observations: one random configuration
// (coordinates uniform in -spread..spread) with Gaussian perturbations of
// standard deviation `noise`, each observation shifted. The seed defaults to
// one derived from K, D and N.
inline Sample SyntheticSample(int K, int D, int N, double spread = 50.0, double noise = 0.5,
                              unsigned seed = 0) {
  std::mt19937 rng(seed != 0 ? seed : static_cast<unsigned>(K * 1000 + D * 100 + N));
  std::uniform_real_distribution<double> u(-spread, spread);
  std::normal_distribution<double> perturbation(0.0, noise);
  Sample s;
  s.K = K;
  s.D = D;
  s.N = N;
  s.SizeLabels();
  s.SizeObservations();
  s.SizeEstimates();
  Matrix base(K, D);
  for (int i = 1; i <= K; ++i)
    for (int c = 1; c <= D; ++c) base(i, c) = u(rng);
  for (int n = 1; n <= N; ++n)
    for (int i = 1; i <= K; ++i)
      for (int c = 1; c <= D; ++c)
        s.Obs[static_cast<std::size_t>(n)](i, c) = base(i, c) + perturbation(rng) + 3.0 * c;
  return s;
}

// The matrix the estimation decomposes, -1/2 H G H (G the corrected squared
// distances), by the estimation's own steps; 0 x 0 when the estimation fails.
inline Matrix DecomposedMatrixOf(Sample s) {
  EstimationWorkspace ws;
  if (!EstimateMeanForm(s, ws).ok()) return {};
  Matrix b(s.K, s.K), scratch;
  CentringTripleProduct(ws.G, s.K, b, scratch);
  MatScale(b, s.K, b, -0.5);
  return b;
}

}  // namespace dravina
