#include "basic/percentile_select.h"

#include <omp.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "basic/intervals.h"

namespace dravina {

namespace {

// Row i of pair p in pair order: pairs (i, 1..i - 1) are p = (i - 1)(i - 2)/2 + 1
// .. i(i - 1)/2.
int PairRow(int p) {
  int i = static_cast<int>((1.0 + std::sqrt(8.0 * p - 7.0)) / 2.0) + 1;
  while ((i - 1) * (i - 2) / 2 >= p) --i;
  while (i * (i - 1) / 2 < p) ++i;
  return i;
}

// The l-th and h-th smallest (1-based, l <= h) of v[0..M - 1], reordering v.
void TwoOrderStatistics(double* v, int M, int l, int h, double& low, double& high) {
  std::nth_element(v, v + (h - 1), v + M);
  high = v[h - 1];
  if (l == h) {
    low = high;
    return;
  }
  // Everything before position h - 1 is now no larger than the h-th value.
  std::nth_element(v, v + (l - 1), v + (h - 1));
  low = v[l - 1];
}

}  // namespace

void PercentileBoundsBySelection(const Matrix& stored, int K, int M, double alpha, Matrix& lower,
                                 Matrix& upper, Vector& scratch, int threads) {
  int l = 0, h = 0;
  PercentileIndices(alpha, M, l, h);
  if (l < 1 || h > M || l > h)
    throw std::invalid_argument("PercentileBoundsBySelection: bounds outside the resampled values");
  for (int i = 1; i <= K; ++i)
    for (int j = 1; j <= K; ++j) lower(i, j) = upper(i, j) = 0.0;
  if (scratch.size() < M) scratch.resize(M);
  const int P = K * (K - 1) / 2;
  const int team = threads > 0 ? threads : omp_get_max_threads();
#pragma omp parallel num_threads(team) if (team > 1 && P > 16)
  {
    Vector own;
    Vector& v = omp_get_thread_num() == 0 ? scratch : own;
    if (v.size() < M) v.resize(M);
#pragma omp for schedule(static)
    for (int p = 1; p <= P; ++p) {
      const int i = PairRow(p);
      const int j = p - (i - 1) * (i - 2) / 2;
      std::copy_n(stored.row(p), M, v.data());
      TwoOrderStatistics(v.data(), M, l, h, lower(i, j), upper(i, j));
    }
  }
}

}  // namespace dravina
