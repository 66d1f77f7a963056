/*
 * Tests the percentile helpers. PercentileIndices turns a level alpha and a count M of resampled
 * values into 1-based lower and upper positions L and H. CheckPercentileOptions rejects levels
 * outside (0, 1), an empty count, and settings whose positions fall outside the values.
 * PercentileBounds reads one stored row per lower-triangle pair and takes its Lth and Hth smallest
 * values. The histogram routines sort values into 20 classes and can mark the class of an observed
 * value.
 */
#include "basic/intervals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <sstream>

namespace dravina {
namespace {

TEST(Intervals, PercentileIndicesAndOptionChecks) {
  struct Case {
    double Alpha;
    int M;
    int L, H;
    bool Valid;
  };
  const Case cases[] = {
      {0.1, 1000, 49, 950, true},
      {0.05, 100, 2, 98, true},
      {0.1, 10, 0, 10, false},  // lower index 0: outside the values
      {0.5, 3, 0, 3, false},
  };
  // Each row gives the expected L and H for its alpha and M, and whether the option check accepts
  // that pair.
  for (const auto& c : cases) {
    int l = -1, h = -1;
    PercentileIndices(c.Alpha, c.M, l, h);
    EXPECT_EQ(l, c.L) << c.Alpha << " " << c.M;
    EXPECT_EQ(h, c.H) << c.Alpha << " " << c.M;
    EXPECT_EQ(CheckPercentileOptions(c.Alpha, c.M).ok(), c.Valid);
  }
  EXPECT_FALSE(CheckPercentileOptions(0.0, 1000).ok());
  EXPECT_FALSE(CheckPercentileOptions(1.0, 1000).ok());
  EXPECT_FALSE(CheckPercentileOptions(0.1, 0).ok());
}

TEST(Intervals, BoundsAreTheLthAndHthSmallest) {
  const int K = 3, M = 1000;
  Matrix stored(3, M);
  std::mt19937 gen(9);
  for (int p = 1; p <= 3; ++p) {
    std::vector<int> perm(M);
    std::iota(perm.begin(), perm.end(), 1);
    std::shuffle(perm.begin(), perm.end(), gen);
    // Row p holds 1..M shuffled and scaled by p, so its Lth smallest is L * p in any order. Rows
    // 1, 2 and 3 map to pairs (2,1), (3,1) and (3,2): row 2 gives 49 * 2 = 98 and row 3 gives 950
    // * 3 = 2850.
    for (int b = 1; b <= M; ++b) stored(p, b) = perm[b - 1] * static_cast<double>(p);
  }
  Matrix lower(K, K, -1), upper(K, K, -1);
  Vector scratch;
  PercentileBounds(stored, K, M, 0.1, lower, upper, scratch);
  EXPECT_EQ(lower(2, 1), 49.0);
  EXPECT_EQ(upper(2, 1), 950.0);
  EXPECT_EQ(lower(3, 1), 98.0);
  EXPECT_EQ(upper(3, 2), 2850.0);
  EXPECT_EQ(upper(1, 2), 0.0);  // only the lower triangle is filled
}

TEST(Intervals, TextHistogramOfEqualValuesHasNoCountsAndNoMarker) {
  Vector v(5, 2.0);
  std::ostringstream out;
  // With five equal values there is no spread. Each of the 20 lines shows the value with no stars,
  // and an observed value equal to them gets no marker.
  TextHistogram(out, v, 5, 'T', 2.0);
  std::string expected;
  for (int k = 0; k < 20; ++k) expected += "   2.000    |\n";
  EXPECT_EQ(out.str(), expected);
}

TEST(Intervals, TextHistogramClassesAndMarker) {
  // Values 1..20 and observed 5.2: one value per class, marker on class 5 (4.5 < 5.2 <= 5.5).
  Vector v(20);
  // Values are filled in descending order, so the class layout only comes out right if
  // TextHistogram sorts them itself.
  for (int k = 1; k <= 20; ++k) v(k) = 21 - k;
  std::ostringstream out;
  TextHistogram(out, v, 20, 'G', 5.2);
  std::istringstream lines(out.str());
  std::string line;
  int k = 0;
  while (std::getline(lines, line)) {
    ++k;
    std::ostringstream expected;
    expected << (k < 10 ? "   " : "  ") << k << ".000    |" << (k == 5 ? "G" : "") << "*";
    EXPECT_EQ(line, expected.str());
  }
  EXPECT_EQ(k, 20);
  EXPECT_EQ(v(1), 1.0);  // values are left sorted
}

TEST(Intervals, HistogramClassesCoverAllValues) {
  std::mt19937 gen(3);
  std::normal_distribution<double> z(1.3, 0.1);
  const int n = 1000;
  Vector v(n);
  for (int k = 1; k <= n; ++k) v(k) = z(gen);
  const double observed = 2.5;  // beyond every value: the top class
  Vector mids;
  IVector counts;
  int observed_class = -1;
  double width = 0.0;
  // The mids step from v(1), the smallest value as read after the call, up to the observed value.
  // With 20 mids that span takes 19 widths, which the last check uses.
  HistogramClasses(v, n, 20, observed, mids, counts, observed_class, &width);
  int total = 0;
  for (int k = 1; k <= 20; ++k) total += counts(k);
  EXPECT_EQ(total, n);
  EXPECT_GE(counts(1), 1);  // the smallest value lands in class 1
  EXPECT_EQ(observed_class, 20);
  EXPECT_DOUBLE_EQ(mids(1), v(1));
  EXPECT_NEAR(mids(20), observed, 1e-12);
  EXPECT_DOUBLE_EQ(width, (observed - v(1)) / 19.0);  // 20 mids from the smallest value to 2.5
}

}  // namespace
}  // namespace dravina
