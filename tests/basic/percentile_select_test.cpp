/*
 * Tests PercentileBoundsBySelection. It takes a matrix with one row per landmark pair, P =
 * K(K-1)/2, and M bootstrap values per row. It writes each pair's lower and upper percentile
 * bounds into the strict lower triangle of two K by K matrices. Results are checked against known
 * order statistics and against PercentileBounds, which works from fully sorted values.
 */
#include "basic/percentile_select.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

#include "basic/intervals.h"

namespace dravina {
namespace {

TEST(PercentileBoundsBySelection, OrderStatisticsOfAShuffledRange) {
  // M = 100, alpha = 0.05: l = 2, h = 98. Pair p holds p * (1..100) shuffled.
  const int K = 4, M = 100;
  std::mt19937 rng(5);
  Matrix stored(K * (K - 1) / 2, M);
  // Row p holds p times a shuffle of 1 to 100, so its sorted values are p, 2p, ..., 100p, and the
  // bounds must be 2p and 98p whatever the shuffle.
  for (int p = 1; p <= stored.rows(); ++p) {
    std::vector<int> values(M);
    std::iota(values.begin(), values.end(), 1);
    std::shuffle(values.begin(), values.end(), rng);
    for (int b = 1; b <= M; ++b) stored(p, b) = p * values[static_cast<std::size_t>(b - 1)];
  }
  Matrix lower(K, K, -1.0), upper(K, K, -1.0);
  Vector scratch;
  PercentileBoundsBySelection(stored, K, M, 0.05, lower, upper, scratch, 1);
  // Pairs run row by row through the strict lower triangle: (2,1), (3,1), (3,2), (4,1) and so on.
  const int rows[] = {2, 3, 3, 4, 4, 4}, cols[] = {1, 1, 2, 1, 2, 3};
  for (int p = 1; p <= 6; ++p) {
    EXPECT_EQ(lower(rows[p - 1], cols[p - 1]), 2.0 * p) << "pair " << p;
    EXPECT_EQ(upper(rows[p - 1], cols[p - 1]), 98.0 * p) << "pair " << p;
  }
  EXPECT_EQ(lower(1, 2), 0.0);  // only the strict lower triangle is filled
  // Both matrices start at -1, so the zeros at lower(1, 2) and upper(4, 4) show that the routine
  // writes those entries too.
  EXPECT_EQ(upper(4, 4), 0.0);
}

TEST(PercentileBoundsBySelection, SameBoundsAsSortingEveryPair) {
  // Continuous values, values with many ties, and all-equal pairs, against the
  // bounds taken from fully sorted values; on one thread and on two.
  std::mt19937 rng(99);
  std::uniform_real_distribution<double> u(0.5, 2.0);
  std::uniform_int_distribution<int> few(1, 6);
  for (int K : {3, 7, 25}) {
    for (int M : {37, 100, 1000}) {
      for (double alpha : {0.05, 0.1, 0.5}) {
        // Combinations that CheckPercentileOptions refuses are skipped.
        if (!CheckPercentileOptions(alpha, M).ok()) continue;
        const int P = K * (K - 1) / 2;
        Matrix stored(P, M);
        for (int p = 1; p <= P; ++p)
          for (int b = 1; b <= M; ++b)
            stored(p, b) = p % 3 == 0 ? 1.25 : p % 3 == 1 ? u(rng) : few(rng) / 4.0;
        // Starting every matrix at 7.0 makes any entry that one routine writes and the other
        // leaves untouched show up as a difference.
        Matrix expected_lower(K, K, 7.0), expected_upper(K, K, 7.0);
        Vector v;
        PercentileBounds(stored, K, M, alpha, expected_lower, expected_upper, v);
        for (int threads : {1, 2}) {
          Matrix lower(K, K, 7.0), upper(K, K, 7.0);
          Vector scratch;
          PercentileBoundsBySelection(stored, K, M, alpha, lower, upper, scratch, threads);
          EXPECT_EQ(lower, expected_lower) << K << " " << M << " " << alpha << " " << threads;
          EXPECT_EQ(upper, expected_upper) << K << " " << M << " " << alpha << " " << threads;
        }
      }
    }
  }
}

}  // namespace
}  // namespace dravina
