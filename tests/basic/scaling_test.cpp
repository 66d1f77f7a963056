/*
 * Tests ScalingFactor, which takes a configuration and its distance matrix from FormMatrix and
 * returns the size given by a ScalingMeasure, or a failure whose text names the measure. The cases
 * check two small published triangles, the link between Sneath's size and the summed squared
 * distances, the median for an even number of pairs, the refusal of zero or undefined sizes, and
 * the round trip of measure ids. Configuration builds 2-D points as rows. Factor runs FormMatrix
 * and then ScalingFactor.
 */
#include "basic/scaling.h"

#include <cmath>

#include <gtest/gtest.h>

#include "basic/estimation.h"

namespace dravina {
namespace {

// Row i is landmark i, with x in column 1 and y in column 2.
Matrix Configuration(std::initializer_list<std::pair<double, double>> points) {
  Matrix x(static_cast<int>(points.size()), 2);
  int i = 0;
  for (const auto& [px, py] : points) {
    ++i;
    x(i, 1) = px;
    x(i, 2) = py;
  }
  return x;
}

// x is passed by value because ScalingFactor can change it (the Sneath test shows it left
// centred). A failure returns NaN, so the caller's near-equality check fails as well.
double Factor(Matrix x, ScalingMeasure measure, int a = 0, int b = 0) {
  Matrix fm(x.rows(), x.rows());
  FormMatrix(x, x.rows(), x.cols(), fm);
  auto r = ScalingFactor(x, fm, x.rows(), x.cols(), measure, a, b);
  EXPECT_TRUE(r.ok()) << r.status().text();
  return r.ok() ? *r : NAN;
}

// The two toy triangles of Lele and Cole (1996).
TEST(ScalingFactor, PublishedToyConfigurations) {
  struct Case {
    Matrix X;
    double Gm, Maximum, Median, Sneath;
  };
  const Case cases[] = {
      {Configuration({{0, 0}, {2, 3}, {4, 1}}), 3.477339, 4.123106, 3.605551, 2.054805},
      {Configuration({{0, 0}, {3, 3}, {3, 0}}), 3.367386, 4.242641, 3.0, 2.0},
  };
  for (const auto& c : cases) {
    // Worked example for the first triangle: the distances are sqrt 13, sqrt 17 and sqrt 8. Their
    // maximum is 4.123106, their median is 3.605551, and the cube root of their product is
    // 3.477339. Sneath's size is sqrt(13 + 17 + 8) / 3 = 2.054805.
    EXPECT_NEAR(Factor(c.X, ScalingMeasure::GM), c.Gm, 5e-7);
    EXPECT_NEAR(Factor(c.X, ScalingMeasure::Maximum), c.Maximum, 5e-7);
    EXPECT_NEAR(Factor(c.X, ScalingMeasure::Median), c.Median, 5e-7);
    EXPECT_NEAR(Factor(c.X, ScalingMeasure::Sneath), c.Sneath, 5e-7);
    // None must give exactly 1.
    EXPECT_EQ(Factor(c.X, ScalingMeasure::None), 1.0);
    // A single distance must not depend on the order of its endpoints.
    EXPECT_EQ(Factor(c.X, ScalingMeasure::Single, 1, 2), Factor(c.X, ScalingMeasure::Single, 2, 1));
  }
}

// Sneath's size is also the root of the summed squared distances over K:
// sum_{i<j} d_ij^2 = K * sum_i |x_i - c|^2.
TEST(ScalingFactor, SneathEqualsRootOfSummedSquaredDistancesOverK) {
  Matrix x(5, 3);
  for (int i = 1; i <= 5; ++i)
    for (int d = 1; d <= 3; ++d) x(i, d) = std::sin(7.0 * i + 3.0 * d) * 10.0 + d;
  Matrix fm(5, 5);
  FormMatrix(x, 5, 3, fm);
  double squares = 0.0;
  for (int i = 1; i <= 5; ++i)
    for (int j = 1; j < i; ++j) squares += fm(i, j) * fm(i, j);
  Matrix centred = x;
  auto r = ScalingFactor(centred, fm, 5, 3, ScalingMeasure::Sneath);
  ASSERT_TRUE(r.ok());
  // Worked as in the toy case: the square root of the summed squared distances, divided by K = 5.
  EXPECT_NEAR(*r, std::sqrt(squares) / 5.0, 1e-12);
  // x is left centred
  for (int d = 1; d <= 3; ++d) {
    double sum = 0.0;
    for (int i = 1; i <= 5; ++i) sum += centred(i, d);
    EXPECT_NEAR(sum, 0.0, 1e-12);
  }
}

TEST(ScalingFactor, EvenPairCountTakesTheMeanOfTheMiddleTwo) {
  // unit square: distances 1,1,1,1,sqrt2,sqrt2 -> median (1 + 1) / 2
  EXPECT_DOUBLE_EQ(Factor(Configuration({{0, 0}, {1, 0}, {1, 1}, {0, 1}}), ScalingMeasure::Median),
                   1.0);
  // K = 2: one distance for every pair-list measure
  const Matrix two = Configuration({{0, 0}, {3, 4}});
  // With K = 2 there is only one distance, 5 from (0, 0) to (3, 4), so the maximum, geometric mean
  // and median must all be 5.
  for (auto m : {ScalingMeasure::Maximum, ScalingMeasure::GM, ScalingMeasure::Median})
    EXPECT_NEAR(Factor(two, m), 5.0, 1e-12);
}

TEST(ScalingFactor, ZeroOrUndefinedFactorsAreRefusedNamingTheMeasure) {
  struct Case {
    Matrix X;
    ScalingMeasure Measure;
    int A, B;
    const char* Text;
  };
  // Each message names the first pair that coincides. In the median case, four coinciding points
  // give 6 zero distances out of 10, so the median is 0. The last case is refused because a single
  // distance needs two different landmarks.
  const Case cases[] = {
      {Configuration({{0, 0}, {0, 0}, {4, 1}}), ScalingMeasure::GM, 0, 0,
       "Scaling factor (geometric mean of distances) is zero: landmarks 1 and 2 coincide"},
      {Configuration({{1, 1}, {1, 1}, {4, 1}}), ScalingMeasure::Single, 2, 1,
       "Scaling factor (single distance) is zero: landmarks 1 and 2 coincide"},
      {Configuration({{1, 1}, {1, 1}, {1, 1}}), ScalingMeasure::Sneath, 0, 0,
       "Scaling factor (Sneath size) is zero: landmarks 1 and 2 coincide"},
      {Configuration({{1, 1}, {1, 1}, {1, 1}}), ScalingMeasure::Maximum, 0, 0,
       "Scaling factor (maximum distance) is zero: landmarks 1 and 2 coincide"},
      {Configuration({{0, 0}, {0, 0}, {0, 0}, {0, 0}, {5, 5}}), ScalingMeasure::Median, 0, 0,
       "Scaling factor (median of distances) is zero: landmarks 1 and 2 coincide"},
      {Configuration({{0, 0}, {1, 0}, {4, 1}}), ScalingMeasure::Single, 2, 2,
       "Scaling factor (single distance): endpoints 2 and 2 are not two landmarks of 1..3"},
  };
  for (const auto& c : cases) {
    Matrix x = c.X;
    Matrix fm(x.rows(), x.rows());
    FormMatrix(x, x.rows(), 2, fm);
    auto r = ScalingFactor(x, fm, x.rows(), 2, c.Measure, c.A, c.B);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.status().text(), c.Text);
  }
}

TEST(ScalingFactor, IdsRoundTrip) {
  // Codes 0..5 cover the measures tested here, and each must survive a trip through its id.
  for (int code = 0; code <= 5; ++code) {
    const auto m = static_cast<ScalingMeasure>(code);
    EXPECT_EQ(ScalingMeasureFromId(ScalingMeasureId(m)), m);
  }
  // The plain name "Sneath" is not accepted as an id.
  EXPECT_FALSE(ScalingMeasureFromId("Sneath").has_value());
}

}  // namespace
}  // namespace dravina
