// Plain data for the plot windows. Analyses fill these; the chart layer (Qt)
// draws them in a window or exports them as pictures, and plot_text.h turns
// them into labels and CSV tables. No toolkit types here.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace dravina {

// A histogram of resampled statistics: adjacent classes of equal width, one
// bar per class at its mid with its count, and the observed statistic marked
// on the bottom axis.
struct HistogramPlot {
  std::string Title;        // page caption, e.g. "Bootstrap Distribution of T"
  std::string BottomTitle;  // e.g. "T*"
  std::string LeftTitle;    // e.g. "Frequency (1000 resamples)"
  std::vector<double> Mids;
  std::vector<int> Counts;
  double ObservedX = 0.0;  // where the observed statistic is marked (y = 0)
  // The width of every class: class k holds the values in
  // (Mids[k] - width / 2, Mids[k] + width / 2]. 0 when all values and the
  // observed statistic coincide (then every count is 0).
  double ClassWidth = 0.0;
  // The statistic's name ("T") and the probability of its test: the mark is
  // labelled "T = 1.310, p = 0.001". Without a name the mark has no label.
  std::string StatisticName;
  std::optional<double> Probability;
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
  // The landmarks of element k's distance, numbered from 1 with
  // First[k] < Second[k]; the pair is named by the label of First, then the
  // label of Second. Empty when the elements are not distances.
  std::vector<int> First;
  std::vector<int> Second;
  std::vector<std::string> LandmarkLabels;  // without padding, landmark 1 first
  double Alpha = 0.1;                       // the intervals cover 1 - Alpha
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
