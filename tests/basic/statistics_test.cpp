/*
 * Tests helpers on symmetric distance matrices: ratio matrices that guard against zeros, packing
 * of lower-triangle pairs into a vector, the search for a zero pair, the max/min statistic
 * computed three ways, the tail probability of a statistic against its resamples, and the distance
 * vector of each observation. Symmetric builds a test matrix from its lower triangle given row by
 * row.
 */
#include "basic/statistics.h"

#include <gtest/gtest.h>

#include <random>

#include "basic/format.h"

namespace dravina {
namespace {

// Values fill (2,1), (3,1), (3,2), ... and are mirrored above the diagonal. The diagonal stays 0.
Matrix Symmetric(int K, std::initializer_list<double> lower_by_rows) {
  Matrix M(K, K, 0.0);
  auto it = lower_by_rows.begin();
  for (int i = 2; i <= K; ++i)
    for (int j = 1; j < i; ++j) M(i, j) = M(j, i) = *it++;
  return M;
}

TEST(Statistics, RatioMatrixZeroEntriesAndPairOrder) {
  const Matrix A = Symmetric(3, {2.0, 0.0, 6.0});
  const Matrix B = Symmetric(3, {4.0, 5.0, 0.0});
  Matrix C(3, 3);
  // C(2,1) = 2 / 4 = 0.5. A zero in either the numerator or the denominator gives 0.
  FormRatioMatrix(A, B, 3, C);
  EXPECT_DOUBLE_EQ(C(2, 1), 0.5);
  EXPECT_EQ(C(3, 1), 0.0);  // numerator distance 0
  EXPECT_EQ(C(3, 2), 0.0);  // denominator distance 0
  EXPECT_EQ(C(1, 1), 0.0);
  Vector v(3);
  // Pairs are packed row by row from the lower triangle, and the count returned is 3.
  ASSERT_EQ(PairVector(Symmetric(3, {21, 31, 32}), 3, v), 3);
  EXPECT_EQ(v(1), 21);
  EXPECT_EQ(v(2), 31);
  EXPECT_EQ(v(3), 32);
  int i = 0, j = 0;
  // Both (3,1) and (3,2) are zero, and (3,1) is the one reported.
  ASSERT_TRUE(FindZeroPair(C, 3, i, j));
  EXPECT_EQ(i, 3);
  EXPECT_EQ(j, 1);
  EXPECT_FALSE(FindZeroPair(Symmetric(3, {1, 2, 3}), 3, i, j));
}

TEST(Statistics, MaxMinAgreesWithSortedMaxMin) {
  std::mt19937 gen(4);
  std::uniform_real_distribution<double> u(0.5, 2.0);
  for (int K : {3, 4, 9}) {
    Matrix M(K, K, 0.0);
    double mx = 0, mn = 1e9;
    for (int i = 2; i <= K; ++i)
      for (int j = 1; j < i; ++j) {
        M(i, j) = M(j, i) = u(gen);
        mx = std::max(mx, M(i, j));
        mn = std::min(mn, M(i, j));
      }
    Vector v(PairCount(K));
    const int P = PairVector(M, K, v);
    EXPECT_DOUBLE_EQ(MaxMinStatistic(M, K), mx / mn);
    EXPECT_EQ(PairMaxOverMin(M, K), mx / mn);
    // SortedMaxMin sorts v in place, which the next line checks.
    EXPECT_DOUBLE_EQ(SortedMaxMin(v, P), mx / mn);
    for (int p = 2; p <= P; ++p) EXPECT_LE(v(p - 1), v(p));  // left sorted
  }
  // Identical forms: T = 1.
  EXPECT_DOUBLE_EQ(MaxMinStatistic(Symmetric(3, {1, 1, 1}), 3), 1.0);
}

TEST(Statistics, TailProbability) {
  Vector s(1000, 0.5);
  for (int b = 1; b <= 49; ++b) s(b) = 2.0;
  s(50) = 1.5;  // equal to the observed value: counts as at least as extreme
  const double p = TailProbability(1.5, s, 1000);
  // 49 larger values, plus the one equal value, plus one for the observed statistic: (49 + 1 + 1)
  // / (1000 + 1).
  EXPECT_DOUBLE_EQ(p, 51.0 / 1001.0);
  s(50) = 0.5;
  // After the change, (49 + 1) / 1001 = 0.04995, which formats as 0.050.
  EXPECT_EQ(FormatFixed(TailProbability(1.5, s, 1000), 8, 3), "   0.050");
  // With no resamples the result is (0 + 1) / (0 + 1) = 1.
  EXPECT_DOUBLE_EQ(TailProbability(1.5, Vector(), 0), 1.0);
}

TEST(Statistics, DistanceVectors) {
  Sample s;
  s.K = 3;
  s.D = 2;
  s.N = 2;
  s.SizeObservations();
  s.Obs[1](2, 1) = 3.0;
  s.Obs[1](2, 2) = 4.0;  // |2-1| = 5
  s.Obs[2](3, 1) = 1.0;  // |3-1| = 1
  Matrix out(2, 3, -1.0);
  // Columns follow the pair order (2,1), (3,1), (3,2). In observation 2 only landmark 3 moves, so
  // it gives 0, 1, 1.
  FormDistanceVectors(s, out);
  EXPECT_DOUBLE_EQ(out(1, 1), 5.0);
  EXPECT_DOUBLE_EQ(out(1, 2), 0.0);
  EXPECT_DOUBLE_EQ(out(1, 3), 5.0);
  EXPECT_DOUBLE_EQ(out(2, 2), 1.0);
  EXPECT_DOUBLE_EQ(out(2, 3), 1.0);
}

}  // namespace
}  // namespace dravina
