// Pieces shared by the comparison analyses (form and growth difference):
// their options and checks, the observed mean forms, the report sections of a
// difference matrix and the plot data of a run.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "analysis/analysis_result.h"
#include "analysis/plot_data.h"
#include "analysis/resampling_engine.h"
#include "analysis/stopping.h"
#include "basic/estimation.h"
#include "basic/matrix.h"
#include "basic/progress.h"
#include "basic/random.h"
#include "basic/records.h"
#include "basic/status.h"

namespace dravina {

struct DifferenceOptions {
  bool Square = true;    // the matrix as a lower triangle
  bool Sorted = true;    // the entries sorted by value
  bool Unsorted = true;  // the entries in pair order
  bool Bootstrap = false;
  int Reference = 0;  // 0 numerator, 1 denominator
  int B = 1000;
  bool Intervals = false;
  int Method = 0;  // 0 nonparametric bootstrap, 1 parametric (Monte Carlo)
  int M = 1000;
  double Alpha = 0.1;
  int Threads = 0;  // 0: every core
};

// The checks of the options, each refusing one option (a warning), in the
// order CheckDifferenceOptions applies them; each passes when its test or
// intervals are not selected:
//   the bootstrap resamples B (at least 1);
Status CheckBootstrapResamples(const DifferenceOptions& options);
//   the interval resamples M (at least 1);
Status CheckIntervalResamples(const DifferenceOptions& options);
//   the alpha level (inside (0, 1));
Status CheckAlphaLevel(const DifferenceOptions& options);
//   alpha and M together: the percentile bounds must fall inside the M
//   resampled values (a refusal of M).
Status CheckIntervalBounds(const DifferenceOptions& options);

// All of the above, then a thread count that is not negative.
Status CheckDifferenceOptions(const DifferenceOptions& options);

// The samples of one comparison must share K and D, and K must be at least 3
// (the max/min statistic needs three pairs). `names` are the report names of
// the samples ("NUMERATOR", ...).
Status CheckComparableSamples(const std::vector<const Sample*>& samples,
                              const std::vector<std::string>& names);

// The mean form of an observed sample: estimated when N > 1; for N = 1 the
// observation itself in centred principal axes (and its form matrix). A
// failure is a failed mean form estimation (StopOnEstimationFailure).
Status ObservedMeanForm(Sample& sample, EstimationWorkspace& ws);

// Per-pair bounds of the confidence intervals.
struct PairBounds {
  Matrix Lower, Upper;
  int M = 0;
  int Method = 0;
  double Alpha = 0.1;
};

// The unsorted and sorted sections of a difference matrix (the literals of
// the form difference report serve the growth difference too), and the
// confidence-interval plot in the sorted order.
void WriteDifferenceSections(std::ostream& report, const Matrix& difference, int K,
                             const std::vector<std::string>& labels,
                             const DifferenceOptions& options,
                             const std::optional<PairBounds>& bounds, IntervalPlot* plot);

// The three resampling steps below return the failure that ended their loop;
// the caller stops with StopOnResampleFailure (analysis/stopping.h).

// The bootstrap loop of a test: statistics(b) = max/min of resample b's
// difference matrix, b = 1..options.B.
Status ResampleStatistic(const std::vector<PseudoSampleSpec>& specs,
                         const DifferenceFunction& difference, int K,
                         const DifferenceOptions& options, RandomGenerators& rng,
                         Progress& progress, Vector& statistics);

// The bootstrap test of the statistic named `name` ('T', 'G'): the line of
// the reference sample, B resamples, "Probability: ", the text histogram
// marked with the name, and the histogram page of the plots.
Status RunBootstrapTest(const std::vector<PseudoSampleSpec>& specs,
                        const DifferenceFunction& difference, int K,
                        const DifferenceOptions& options, double observed, char name,
                        RandomGenerators& rng, Progress& progress, std::ostream& report,
                        GraphWindowData& plots, std::optional<double>& probability);

// The confidence-interval loop: pseudo-sample k drawn from samples[k] (by the
// bootstrap or the Monte Carlo model, as options.Method says), M resamples,
// percentile bounds of every pair.
Status ResampleIntervals(const std::vector<Sample*>& samples, const DifferenceFunction& difference,
                         int K, const DifferenceOptions& options, RandomGenerators& rng,
                         Progress& progress, PairBounds& bounds);

// The closing sections of a comparison (unsorted and sorted lists, the
// confidence-interval plot titled `intervals_title` with the left axis titled
// `difference_title`) and its completed result.
AnalysisResult FinishComparison(std::ostream& report, Progress& progress, Matrix difference, int K,
                                const std::vector<std::string>& labels,
                                const DifferenceOptions& options, std::optional<PairBounds> bounds,
                                const std::string& intervals_title,
                                const std::string& difference_title, double statistic,
                                std::optional<double> probability, GraphWindowData plots,
                                std::vector<Message> notes);

// "Probability: ", the text histogram with its marker, and the histogram plot
// of the resampled statistics.
// Returns the probability.
double WriteBootstrapTest(std::ostream& report, Vector& statistics, int B, double observed,
                          char marker, HistogramPlot& plot);

}  // namespace dravina
