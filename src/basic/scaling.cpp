/*
 * Translates scaling measures to and from their command-line ids and message names through one
 * table, and computes the size of a configuration by the chosen measure. Single checks its
 * endpoints and returns or fails at once. The other measures leave a candidate factor and fall
 * through to shared checks that refuse fewer than two landmarks and any factor that is not
 * positive and finite. A refused factor goes through Refuse, which blames the first non-positive
 * pair in pair order.
 */
#include "basic/scaling.h"

#include <array>
#include <cmath>

#include <fmt/format.h>

#include "basic/estimation.h"
#include "basic/linalg.h"

namespace dravina {
namespace {

struct MeasureNames {
  ScalingMeasure Measure;
  std::string_view Id;
  std::string_view Name;
};

constexpr std::array<MeasureNames, 6> kMeasures{{
    {ScalingMeasure::None, "none", "none"},
    {ScalingMeasure::Single, "single", "single distance"},
    {ScalingMeasure::Sneath, "sneath", "Sneath size"},
    {ScalingMeasure::Maximum, "maximum", "maximum distance"},
    {ScalingMeasure::GM, "gm", "geometric mean of distances"},
    {ScalingMeasure::Median, "median", "median of distances"},
}};

const MeasureNames& Names(ScalingMeasure measure) {
  for (const auto& m : kMeasures)
    if (m.Measure == measure) return m;
  return kMeasures[0];
}

// The pair list of fm: the strict lower triangle, row by row.
int PairList(const Matrix& fm, int K, Vector& v) {
  // K = 4 gives 6 pairs, filled as (2,1), (3,1), (3,2), (4,1), (4,2), (4,3); K below 2 gives 0 and
  // an empty v.
  const int n = K * (K - 1) / 2;
  v.assign(n);
  int p = 0;
  for (int i = 1; i <= K; ++i)
    for (int j = 1; j < i; ++j) v(++p) = fm(i, j);
  return n;
}

Status Refuse(ScalingMeasure measure, const Matrix& fm, int K, double factor) {
  const std::string_view name = Names(measure).Name;
  // NaN and infinities read as not finite; anything else that reaches here is zero or negative and
  // is reported as zero.
  const char* what = std::isfinite(factor) ? "is zero" : "is not a finite number";
  for (int i = 1; i <= K; ++i)
    for (int j = 1; j < i; ++j)
      if (!(fm(i, j) > 0.0) && (measure != ScalingMeasure::Single))
        return Status::Error(
            fmt::format("Scaling factor ({}) {}: landmarks {} and {} coincide", name, what, j, i));
  return Status::Error(fmt::format("Scaling factor ({}) {}", name, what));
}

}  // namespace

std::string_view ScalingMeasureId(ScalingMeasure measure) { return Names(measure).Id; }

std::optional<ScalingMeasure> ScalingMeasureFromId(std::string_view id) {
  for (const auto& m : kMeasures)
    if (m.Id == id) return m.Measure;
  return std::nullopt;
}

std::string_view ScalingMeasureName(ScalingMeasure measure) { return Names(measure).Name; }

Result<double> ScalingFactor(Matrix& x, const Matrix& fm, int K, int D, ScalingMeasure measure,
                             int a, int b) {
  double factor = 1.0;
  switch (measure) {
    case ScalingMeasure::None:
      return 1.0;
    case ScalingMeasure::Single: {
      if (a < 1 || a > K || b < 1 || b > K || a == b)
        return Status::Error(fmt::format(
            "Scaling factor (single distance): endpoints {} and {} are not two landmarks of 1..{}",
            a, b, K));
      factor = fm(a, b);
      // The negated comparison also rejects NaN; fewer than two landmarks never get here, because
      // the endpoint check already fails for them.
      if (!(factor > 0.0) || !std::isfinite(factor))
        return Status::Error(
            fmt::format("Scaling factor (single distance) is zero: landmarks {} and {} coincide",
                        std::min(a, b), std::max(a, b)));
      return factor;
    }
    case ScalingMeasure::Sneath: {
      // Centring first makes the sum run over squared distances from the centroid: two landmarks
      // at 0 and 2 (D = 1) become -1 and 1, so s = 2 and the factor is sqrt(2/2) = 1.
      CentreConfiguration(x, K, D);
      double s = 0.0;
      for (int i = 1; i <= K; ++i)
        for (int d = 1; d <= D; ++d) s += x(i, d) * x(i, d);
      factor = std::sqrt(s / K);
      break;
    }
    case ScalingMeasure::Maximum: {
      Vector v;
      const int n = PairList(fm, K, v);
      // With fewer than two landmarks there are no pairs; factor stays 1 and the K check below
      // refuses it.
      if (n < 1) break;
      ShellSort(n, v);
      factor = v(n);
      break;
    }
    case ScalingMeasure::GM: {
      Vector v;
      const int n = PairList(fm, K, v);
      if (n < 1) break;
      double sum = 0.0;
      // Distances 1 and 4 give sum (0 + ln 4) / 2 and factor 2; a zero distance drives the sum to
      // minus infinity and the factor to 0, which the check below refuses.
      for (int p = 1; p <= n; ++p) sum += std::log(v(p)) / n;
      factor = std::exp(sum);
      break;
    }
    case ScalingMeasure::Median: {
      Vector v;
      const int n = PairList(fm, K, v);
      if (n < 1) break;
      MedianOf(v, n, factor);
      break;
    }
  }
  // Checked after the switch, so measures that broke out early with factor 1 are still refused.
  if (K < 2)
    return Status::Error(
        fmt::format("Scaling factor ({}) needs at least 2 landmarks", Names(measure).Name));
  if (!(factor > 0.0) || !std::isfinite(factor)) return Refuse(measure, fm, K, factor);
  return factor;
}

}  // namespace dravina
