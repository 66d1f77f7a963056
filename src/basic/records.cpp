/*
 * Label helpers cut and pad labels to a fixed width. The Sample sizing methods build 1-based
 * arrays whose element 0 stays unused.
 */
#include "basic/records.h"

#include <algorithm>

namespace dravina {

std::string PadLabel(std::string_view label, char pad, int width) {
  // A negative width counts as 0; "LND_12345" is cut to "LND_1234".
  std::string out(label.substr(0, static_cast<std::size_t>(std::max(width, 0))));
  out.resize(static_cast<std::size_t>(std::max(width, 0)), pad);
  return out;
}

std::string LandmarkLabel(int number) { return PadLabel("LND_" + std::to_string(number)); }

std::string ObservationLabel(int number) { return PadLabel("OBS_" + std::to_string(number)); }

std::string TrimLabel(std::string_view label) {
  const auto first = label.find_first_not_of(' ');
  // An empty label, or one of blanks only, trims to an empty string; only spaces count as blanks.
  if (first == std::string_view::npos) return {};
  const auto last = label.find_last_not_of(' ');
  return std::string(label.substr(first, last - first + 1));
}

void Sample::SizeLabels() {
  // Negative counts give a single unused element.
  LandmarkLabels.assign(static_cast<std::size_t>(std::max(K, 0)) + 1, std::string());
  ObsLabels.assign(static_cast<std::size_t>(std::max(N, 0)) + 1, std::string());
}

void Sample::SizeObservations() {
  Obs.assign(static_cast<std::size_t>(std::max(N, 0)) + 1, Matrix());
  // Uses the current K and D, so they must be set before this call.
  for (int i = 1; i <= N; ++i) Obs[static_cast<std::size_t>(i)].assign(K, D, 0.0);
}

void Sample::SizeEstimates() {
  MeanForm.assign(K, D, 0.0);
  MeanFormMatrix.assign(K, K, 0.0);
  MeanOuter.assign(K, K, 0.0);
  SigmaK.assign(K, K, 0.0);
  SigmaKFurther.assign(K, K, 0.0);
}

}  // namespace dravina
