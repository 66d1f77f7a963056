/*
 * Computes the geometry of one configuration on 1-based matrices: column centring, the
 * outer-product matrix, squared and plain inter-landmark distances, and an element-wise mean. Each
 * pairwise routine evaluates only j <= i and mirrors the value, so every result is symmetric, and
 * the distance routines leave an exact zero diagonal.
 */
#include "basic/form_geometry.h"

#include <cmath>

#include "basic/linalg.h"

namespace dravina {

void CentreConfiguration(Matrix& x, int K, int D) {
  for (int c = 1; c <= D; ++c) {
    double sum = 0.0;
    for (int i = 1; i <= K; ++i) sum += x(i, c);
    const double mean = sum / K;
    for (int i = 1; i <= K; ++i) x(i, c) -= mean;
  }
}

void OuterProduct(const Matrix& x, int K, int D, Matrix& b) {
  for (int i = 1; i <= K; ++i) {
    for (int j = 1; j <= i; ++j) {
      double sum = 0.0;
      for (int c = 1; c <= D; ++c) sum += x(i, c) * x(j, c);
      b(i, j) = sum;
      b(j, i) = sum;
    }
  }
}

namespace {

inline double SquaredDistance(const Matrix& x, int i, int j, int D) {
  const double d1 = x(i, 1) - x(j, 1);
  const double d2 = x(i, 2) - x(j, 2);
  if (D == 3) {
    const double d3 = x(i, 3) - x(j, 3);
    return d1 * d1 + d2 * d2 + d3 * d3;
  }
  return d1 * d1 + d2 * d2;
}

}  // namespace

void SquaredDistanceMatrix(const Matrix& x, int K, int D, Matrix& e) {
  for (int i = 1; i <= K; ++i) {
    for (int j = 1; j <= i; ++j) {
      const double value = SquaredDistance(x, i, j, D);
      e(i, j) = value;
      e(j, i) = value;
    }
  }
}

void FormMatrix(const Matrix& x, int K, int D, Matrix& f) {
  for (int i = 1; i <= K; ++i) {
    for (int j = 1; j <= i; ++j) {
      const double value = std::sqrt(SquaredDistance(x, i, j, D));
      f(i, j) = value;
      f(j, i) = value;
    }
  }
}

void MeanOfMatrices(const std::vector<Matrix>& list, int K, int N, Matrix& m) {
  ZeroSquare(m, K);
  for (int n = 1; n <= N; ++n) {
    const Matrix& x = list[static_cast<std::size_t>(n)];
    for (int i = 1; i <= K; ++i) {
      for (int j = 1; j <= i; ++j) {
        // Each term is divided by N before it is added, so the running sum stays on the scale of
        // one matrix; for example N = 2 with entries 4 and 6 gives 2 + 3 = 5.
        m(i, j) = m(i, j) + x(i, j) / N;
        m(j, i) = m(i, j);
      }
    }
  }
}

}  // namespace dravina
