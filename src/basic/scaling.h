// Size of one configuration: the scaling factor that shape comparison,
// ordination of scaled forms and the scaling utility divide a form by.
//
// The measure is chosen by the caller; this routine only computes it. Where
// the factor is applied (per specimen, per mean form) is the caller's
// business.
//
// Contract: a factor that is zero or not finite is never returned. It comes
// back as an error naming the measure and, where a pair of landmarks is to
// blame, their numbers ("Scaling factor (geometric mean of distances) is
// zero: landmarks 2 and 5 coincide"). Callers that know the observation add
// it in front.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "basic/matrix.h"
#include "basic/status.h"

namespace dravina {

// The codes are fixed: reports test them to print their descriptions.
enum class ScalingMeasure {
  None = 0,     // no scaling: the factor is 1
  Single = 1,   // the distance between two chosen landmarks (the endpoints)
  Sneath = 2,   // root mean square distance of the landmarks from their centroid
  Maximum = 3,  // the largest inter-landmark distance
  GM = 4,       // the geometric mean of all inter-landmark distances
  Median = 5,   // the median of all inter-landmark distances
};

// "none", "single", "sneath", "maximum", "gm", "median": the command-line ids.
std::string_view ScalingMeasureId(ScalingMeasure measure);
std::optional<ScalingMeasure> ScalingMeasureFromId(std::string_view id);
// "single distance", "Sneath size", ...: the name used in messages.
std::string_view ScalingMeasureName(ScalingMeasure measure);

// The scaling factor of configuration x (K x D) with form matrix fm (K x K).
// a and b are the 1-based endpoints of the Single measure (ignored otherwise).
// Sneath's measure centres x in place (the caller's configuration is left
// centred); no other measure changes x. Terms are accumulated in pair order
// (row i = 1..K outer, column j = 1..i-1 inner), each divided before it is
// added, as the definitions state.
Result<double> ScalingFactor(Matrix& x, const Matrix& fm, int K, int D, ScalingMeasure measure,
                             int a = 0, int b = 0);

}  // namespace dravina
