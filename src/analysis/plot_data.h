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
  std::string Title;        // page caption, e.g. "Bootstrap Distribition of T"
  std::string BottomTitle;  // e.g. "T*"
  std::string LeftTitle;    // e.g. "Frequency (1000 resamples)"
  std::vector<double> Mids;
  std::vector<int> Counts;
  double ObservedX = 0.0;  // the point (observedX, 0)
};

// Marginal confidence intervals of the elements of a difference matrix:
// for k = 1..P the estimate, lower and upper bound at x = k, and a reference
// line of no difference from (0, reference) to (P + 1, reference).
struct IntervalPlot {
  std::string Title;  // e.g. "FDM Confidence Intervals"
  std::string BottomTitle = "Distance";
  std::string LeftTitle = "Form Difference";
  std::vector<double> Estimate;
  std::vector<double> Lower;
  std::vector<double> Upper;
  double Reference = 1.0;
};

// The contents of one histogram and confidence-interval window. Pages that
// are not filled are not shown.
struct GraphWindowData {
  std::string Caption;  // "Form", "Growth", "Shape"
  std::optional<HistogramPlot> Histogram;
  std::optional<IntervalPlot> Intervals;
  std::optional<HistogramPlot> Histogram2;

  bool empty() const { return !Histogram && !Intervals && !Histogram2; }
};

}  // namespace dravina
