// Synthetic samples for the benchmarks, and the matrix their mean form is
// taken from.
#pragma once

#include <Eigen/Dense>
#include <random>

#include "basic/estimation.h"

namespace dravina {

// K landmarks in D dimensions, N observations: one random configuration
// (coordinates uniform in -spread..spread) with small Gaussian perturbations,
// each observation shifted.
inline Sample SyntheticSample(int K, int D, int N, double spread = 50.0) {
  std::mt19937 rng(static_cast<unsigned>(K * 1000 + D * 100 + N));
  std::uniform_real_distribution<double> u(-spread, spread);
  std::normal_distribution<double> noise(0.0, 0.5);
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
        s.Obs[static_cast<std::size_t>(n)](i, c) = base(i, c) + noise(rng) + 3.0 * c;
  return s;
}

// The matrix that the estimation decomposes: -1/2 H G H (empty when the
// estimation fails).
inline Eigen::MatrixXd DecomposedMatrix(Sample s) {
  EstimationWorkspace ws;
  if (!EstimateMeanForm(s, ws).ok()) return {};
  const int K = s.K;
  Eigen::MatrixXd g(K, K);
  for (int i = 0; i < K; ++i)
    for (int j = 0; j < K; ++j) g(i, j) = ws.g(i + 1, j + 1);
  const Eigen::MatrixXd h =
      Eigen::MatrixXd::Identity(K, K) - Eigen::MatrixXd::Constant(K, K, 1.0 / K);
  return -0.5 * h * g * h;
}

// The same matrix as a Matrix of the core (0 x 0 when the estimation fails).
inline Matrix DecomposedMatrixOf(const Sample& s) {
  const Eigen::MatrixXd b = DecomposedMatrix(s);
  if (b.rows() != s.K) return {};
  Matrix out(s.K, s.K);
  for (int i = 1; i <= s.K; ++i)
    for (int j = 1; j <= s.K; ++j) out(i, j) = b(i - 1, j - 1);
  return out;
}

}  // namespace dravina
