/*
 * Tests the 1-based Vector, IVector and Matrix routines: shell and heap-index sorting, sorting
 * with companion arrays, the median, leading-block matrix products, the centring triple product,
 * element-wise helpers and Pearson correlation. Many checks use exact equality rather than a
 * tolerance, because routines are expected to give the same bits as one another and to add terms
 * in a fixed order; Eigen products serve as the independent reference.
 */
#include "basic/linalg.h"

#include <gtest/gtest.h>

#include <Eigen/Dense>
#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace dravina {
namespace {

Vector MakeVector(const std::vector<double>& values) {
  Vector v(static_cast<int>(values.size()));
  // Vectors index from 1, so element i takes values[i - 1].
  for (int i = 1; i <= v.size(); ++i) v(i) = values[static_cast<std::size_t>(i - 1)];
  return v;
}

std::vector<double> ToStd(const Vector& v, int n) {
  std::vector<double> out;
  for (int i = 1; i <= n; ++i) out.push_back(v(i));
  return out;
}

Eigen::MatrixXd ToEigen(const Matrix& m, int n) {
  // Copies the leading n by n block into a 0-based Eigen matrix for an independent product.
  Eigen::MatrixXd out(n, n);
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) out(i - 1, j - 1) = m(i, j);
  return out;
}

TEST(ShellSort, SortsEverySizeIncludingPowersOfTwo) {
  // An exact power of two needs its last halving pass (gap 1) to finish the
  // sort; a pass count one short leaves these unsorted.
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> pick(-20, 20);
  // Sizes from 0 cover the empty case, a single element and each power of two up to 64.
  for (int n = 0; n <= 70; ++n) {
    std::vector<double> values;
    for (int i = 0; i < n; ++i) values.push_back(pick(rng));
    Vector v = MakeVector(values);
    ShellSort(n, v);
    std::sort(values.begin(), values.end());
    EXPECT_EQ(ToStd(v, n), values) << "n = " << n;
  }
  Vector two = MakeVector({2, 1});
  ShellSort(2, two);
  EXPECT_EQ(ToStd(two, 2), (std::vector<double>{1, 2}));
}

TEST(ShellSort, TouchesOnlyTheLeadingElements) {
  Vector v = MakeVector({5, 4, 3, 2, 1});
  // Only the first three elements are sorted; elements 4 and 5 keep their places.
  ShellSort(3, v);
  EXPECT_EQ(ToStd(v, 5), (std::vector<double>{3, 4, 5, 2, 1}));
}

TEST(IndexSort, ListsTheValuesAscendingAndLeavesThemAlone) {
  std::mt19937 rng(11);
  std::uniform_real_distribution<double> u(-1, 1);
  for (int n : {1, 2, 3, 8, 17, 64}) {
    std::vector<double> values;
    for (int i = 0; i < n; ++i) values.push_back(u(rng));
    const Vector a = MakeVector(values);
    IVector idx(n);
    // idx receives a permutation of 1..n under which a ascends, while a itself is left unchanged,
    // as checked at the end.
    IndexSort(n, a, idx);
    std::vector<int> seen;
    for (int j = 1; j <= n; ++j) seen.push_back(idx(j));
    std::sort(seen.begin(), seen.end());
    for (int j = 1; j <= n; ++j) EXPECT_EQ(seen[static_cast<std::size_t>(j - 1)], j);
    for (int j = 1; j < n; ++j) EXPECT_LE(a(idx(j)), a(idx(j + 1)));
    EXPECT_EQ(ToStd(a, n), values);
  }
}

TEST(IndexSort, EqualValuesComeOutInHeapOrder) {
  // Worked by hand through the heap sort: build the heap from l = 2, then
  // take the root out twice.
  struct Case {
    std::vector<double> A;
    std::vector<int> Idx;
  };
  // Equal keys are not kept in input order: two equal values give 2, 1 and three give 2, 3, 1.
  const Case cases[] = {
      {{1}, {1}},
      {{1, 1}, {2, 1}},
      {{1, 1, 1}, {2, 3, 1}},
      {{2, 1, 2}, {2, 3, 1}},
  };
  for (const Case& c : cases) {
    const int n = static_cast<int>(c.A.size());
    IVector idx(n);
    IndexSort(n, MakeVector(c.A), idx);
    std::vector<int> got;
    for (int j = 1; j <= n; ++j) got.push_back(idx(j));
    EXPECT_EQ(got, c.Idx);
  }
}

TEST(SortCarry, CompanionsFollowTheKey) {
  Vector a = MakeVector({0.5, -1, 2, 0.5, 0.25});
  IVector row(5), col(5);
  Vector low = MakeVector({10, 20, 30, 40, 50});
  Vector high = MakeVector({1, 2, 3, 4, 5});
  for (int j = 1; j <= 5; ++j) {
    row(j) = 10 + j;
    col(j) = 20 + j;
  }
  IVector order(5);
  IndexSort(5, a, order);
  const std::vector<double> original = ToStd(a, 5);

  Vector a2 = a;
  IVector row2 = row, col2 = col;
  // SortCarry2 moves two integer companions with the key and SortCarry4 also two doubles using
  // scratch storage; both must match the order IndexSort gives, and each other.
  SortCarry2(5, a2, row2, col2);

  SortScratch scratch;
  SortCarry4(5, a, row, col, low, high, scratch);
  for (int j = 1; j <= 5; ++j) {
    const int k = order(j);
    EXPECT_EQ(a(j), original[static_cast<std::size_t>(k - 1)]);
    EXPECT_EQ(row(j), 10 + k);
    EXPECT_EQ(col(j), 20 + k);
    EXPECT_EQ(low(j), 10.0 * k);
    EXPECT_EQ(high(j), 1.0 * k);
    EXPECT_EQ(a2(j), a(j));
    EXPECT_EQ(row2(j), row(j));
    EXPECT_EQ(col2(j), col(j));
  }
  EXPECT_TRUE(std::is_sorted(a.data(), a.data() + 5));
}

TEST(MedianOf, OddEvenSingleAndEmpty) {
  struct Case {
    std::vector<double> V;
    double Median;
  };
  const Case cases[] = {
      {{3, 1, 2}, 2.0}, {{4, 1, 3, 2}, 2.5}, {{7}, 7.0}, {{-1, 5}, 2.0}, {{}, 0.0}};
  for (const Case& c : cases) {
    const int n = static_cast<int>(c.V.size());
    Vector v = MakeVector(c.V);
    double median = -99;
    MedianOf(v, n, median);
    EXPECT_EQ(median, c.Median);
    std::vector<double> sorted = c.V;
    std::sort(sorted.begin(), sorted.end());
    // MedianOf leaves v sorted in place.
    EXPECT_EQ(ToStd(v, n), sorted);
  }
}

TEST(MatMultiply, ReadsOnlyTheLeadingBlockAndSumsInIndexOrder) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // NaN outside the 2 by 2 block of a and the 2 by 3 block of b would spread into c if read, and
  // the -7 left outside rows 1..2 and columns 1..3 shows those entries are untouched.
  Matrix a(3, 3, nan), b(3, 4, nan), c(3, 4, -7.0);
  a(1, 1) = 1, a(1, 2) = 2, a(2, 1) = 3, a(2, 2) = 4;
  b(1, 1) = 1, b(1, 2) = 0, b(1, 3) = -1;
  b(2, 1) = 2, b(2, 2) = 5, b(2, 3) = 0.5;
  MatMultiply(a, b, 2, c, 3);
  // Row 1 is 1*1 + 2*2 = 5, 1*0 + 2*5 = 10 and 1*(-1) + 2*0.5 = 0; row 2 is 3 + 8 = 11, 0 + 20 =
  // 20 and -3 + 2 = -1.
  const double expected[2][3] = {{5, 10, 0}, {11, 20, -1}};
  for (int i = 1; i <= 2; ++i)
    for (int j = 1; j <= 3; ++j) EXPECT_EQ(c(i, j), expected[i - 1][j - 1]);
  EXPECT_EQ(c(1, 4), -7.0);
  EXPECT_EQ(c(3, 1), -7.0);

  // (1e16 + 1) rounds back to 1e16, so summing k = 1, 2, 3 gives 0, while
  // any other order of the same three products gives 1 or 2.
  Matrix p(3, 3, 1.0), q(3, 1), r(3, 1, 5.0);
  q(1, 1) = 1e16, q(2, 1) = 1.0, q(3, 1) = -1e16;
  MatMultiply(p, q, 3, r, 1);
  EXPECT_EQ(r(1, 1), 0.0);
}

TEST(MatTripleProduct, MatchesAnIndependentProduct) {
  std::mt19937 rng(3);
  std::uniform_real_distribution<double> u(-2, 2);
  const int n = 6;
  Matrix a(n, n), b(n, n), c(n, n), d(n, n), d2(n, n);
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) a(i, j) = u(rng), b(i, j) = u(rng), c(i, j) = u(rng);
  Matrix scratch;  // grows on first use
  MatTripleProduct(a, b, c, d, n, scratch);
  // The overload without scratch must give the same bits as the one with scratch.
  MatTripleProduct(a, b, c, d2, n);
  const Eigen::MatrixXd expected = ToEigen(a, n) * ToEigen(b, n) * ToEigen(c, n);
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) {
      EXPECT_NEAR(d(i, j), expected(i - 1, j - 1), 1e-12);
      EXPECT_EQ(d(i, j), d2(i, j));
    }
}

TEST(CentringTripleProduct, SameBitsAsTheGeneralProduct) {
  std::mt19937 rng(8);
  std::uniform_real_distribution<double> u(-100, 100);
  for (int n : {1, 2, 3, 5, 17, 40}) {
    Matrix h(n, n), e(n, n), general(n, n), centred(n, n);
    for (int i = 1; i <= n; ++i)
      for (int j = 1; j <= n; ++j) {
        // h is the centring matrix, identity minus 1/n everywhere, so CentringTripleProduct must
        // give the same bits as MatTripleProduct(h, e, h).
        h(i, j) = i == j ? 1.0 - 1.0 / n : -1.0 / n;
        e(i, j) = u(rng);  // not symmetric: the order of the factors matters
      }
    MatTripleProduct(h, e, h, general, n);
    Matrix scratch;
    CentringTripleProduct(e, n, centred, scratch);
    EXPECT_EQ(centred, general) << "n = " << n;
    const Eigen::MatrixXd expected = ToEigen(h, n) * ToEigen(e, n) * ToEigen(h, n);
    for (int i = 1; i <= n; ++i)
      for (int j = 1; j <= n; ++j) EXPECT_NEAR(centred(i, j), expected(i - 1, j - 1), 1e-11);
  }
}

TEST(ElementWise, TransposeScaleSubtractProductCopyZero) {
  Matrix a(3, 3);
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) a(i, j) = 10 * i + j;
  const Matrix original = a;
  Matrix t(3, 3);
  // TransposeSquare writes t and leaves a as it was.
  TransposeSquare(a, 3, t);
  EXPECT_EQ(a, original);
  EXPECT_EQ(t(1, 3), 31);
  EXPECT_EQ(t(3, 1), 13);

  Matrix s(3, 3), diff(3, 3), prod(3, 3);
  // s is half of a, so a - s also equals half of a, and prod multiplies a(i, j) by t(i, j) = a(j,
  // i).
  MatScale(a, 3, s, 0.5);
  MatSubtract(a, s, 3, diff);
  MatElementProduct(a, t, 3, prod);
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) {
      EXPECT_EQ(s(i, j), (10 * i + j) * 0.5);
      EXPECT_EQ(diff(i, j), (10 * i + j) * 0.5);
      EXPECT_EQ(prod(i, j), (10 * i + j) * (10 * j + i));
    }

  Matrix rect(3, 2, 4.0), copy(3, 2, 0.0);
  // Scaling in place over the leading 2 by 2 block of the 3 by 2 matrix leaves row 3 at 4.
  MatScaleRect(rect, 2, 2, rect, -1.0);
  CopyRect(rect, 3, 2, copy);
  EXPECT_EQ(copy(2, 2), -4.0);
  EXPECT_EQ(copy(3, 1), 4.0);  // row 3 was outside the scaled block
  // ZeroRect clears two rows of the first column only, so copy(2, 2) keeps -4.
  ZeroRect(copy, 2, 1);
  EXPECT_EQ(copy(2, 1), 0.0);
  EXPECT_EQ(copy(2, 2), -4.0);
  Matrix sq(3, 3, 1.0);
  // Only the leading 2 by 2 block is copied; sq(3, 3) keeps 1.
  CopySquare(a, 2, sq);
  EXPECT_EQ(sq(2, 2), 22);
  EXPECT_EQ(sq(3, 3), 1.0);
  ZeroSquare(sq, 3);
  EXPECT_EQ(sq, Matrix(3, 3, 0.0));
  Vector v = MakeVector({1, 2, 3});
  // Only the first two elements are zeroed.
  ZeroVector(v, 2);
  EXPECT_EQ(ToStd(v, 3), (std::vector<double>{0, 0, 3}));
}

TEST(Correlation, PearsonCoefficient) {
  // x = 1, 2, 3, 4; y = 2, 4, 5, 9: means 2.5 and 5; sxy = 1.5*3 + 0.5*1 +
  // 0.5*0 + 1.5*4 = 11; sxx = 5; syy = 9 + 1 + 0 + 16 = 26.
  const Vector x = MakeVector({1, 2, 3, 4});
  double r = 0;
  Correlation(x, MakeVector({2, 4, 5, 9}), 4, r);
  EXPECT_NEAR(r, 11.0 / std::sqrt(5.0 * 26.0), 1e-15);
  // y falling exactly linearly with x gives -1.
  Correlation(x, MakeVector({8, 6, 4, 2}), 4, r);
  EXPECT_NEAR(r, -1.0, 1e-15);
  // No spread: undefined, reported as 0 rather than NaN.
  Correlation(x, MakeVector({3, 3, 3, 3}), 4, r);
  EXPECT_EQ(r, 0.0);
}

}  // namespace
}  // namespace dravina
