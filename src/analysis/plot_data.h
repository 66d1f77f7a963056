// Plain data for the plot windows. Analyses fill these; the chart layer (Qt)
// draws them in a window or exports them as pictures. No toolkit types here.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace dravina {

// A histogram of resampled statistics: one bar per class at its mid with its
// count, and the observed statistic marked as a point on the bottom axis.
struct HistogramPlot {
  std::string title;        // page caption, e.g. "Bootstrap Distribition of T"
  std::string bottomTitle;  // e.g. "T*"
  std::string leftTitle;    // e.g. "Frequency (1000 resamples)"
  std::vector<double> mids;
  std::vector<int> counts;
  double observedX = 0.0;  // the point (observedX, 0)
};

// Marginal confidence intervals of the elements of a difference matrix:
// for k = 1..P the estimate, lower and upper bound at x = k, and a reference
// line of no difference from (0, reference) to (P + 1, reference).
struct IntervalPlot {
  std::string title;  // e.g. "FDM Confidence Intervals"
  std::string bottomTitle = "Distance";
  std::string leftTitle = "Form Difference";
  std::vector<double> estimate;
  std::vector<double> lower;
  std::vector<double> upper;
  double reference = 1.0;
};

// The contents of one histogram and confidence-interval window. Pages that
// are not filled are not shown.
struct GraphWindowData {
  std::string caption;  // "Form", "Growth", "Shape"
  std::optional<HistogramPlot> histogram;
  std::optional<IntervalPlot> intervals;
  std::optional<HistogramPlot> histogram2;

  bool empty() const { return !histogram && !intervals && !histogram2; }
};

}  // namespace dravina
