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

// The option a refusal is about.
enum class DifferenceOptionField { None, Resamples, IntervalResamples, Alpha, Threads };

// Refuses resample counts below 1 for a selected test or interval, an alpha
// outside (0, 1), and alpha/M combinations whose percentile bounds fall
// outside the resampled values; `field` (when given) names the option.
Status CheckDifferenceOptions(const DifferenceOptions& options,
                              DifferenceOptionField* field = nullptr);

// The samples of one comparison must share K and D, and K must be at least 3
// (the max/min statistic needs three pairs). `names` are the report names of
// the samples ("NUMERATOR", ...).
Status CheckComparableSamples(const std::vector<const Sample*>& samples,
                              const std::vector<std::string>& names);

// The mean form of an observed sample: estimated when N > 1; for N = 1 the
// observation itself in centred principal axes (and its form matrix).
MeanFormResult ObservedMeanForm(Sample& sample, EstimationWorkspace& ws);

// Writes the error paragraph of a failed estimation into the report.
void WriteEstimationFailure(std::ostream& report, const MeanFormResult& failure);

// The result of an analysis stopped by a failed estimation: the paragraph is
// written and the message returned.
AnalysisResult StopOnEstimationFailure(std::ostream& report, const MeanFormResult& failure);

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

// Ends an analysis with an error paragraph in the report and the progress
// reset.
AnalysisResult StopAnalysis(std::ostream& report, Progress& progress, const std::string& text);

// The bootstrap loop of a test: statistics(b) = max/min of resample b's
// difference matrix, b = 1..options.B. On failure the report gets its error
// paragraph and the stopped result is returned.
std::optional<AnalysisResult> ResampleStatistic(const std::vector<PseudoSampleSpec>& specs,
                                                const DifferenceFunction& difference, int K,
                                                const DifferenceOptions& options,
                                                RandomGenerators& rng, Progress& progress,
                                                std::ostream& report, Vector& statistics);

// The bootstrap test of the statistic named `name` ('T', 'G'): the line of
// the reference sample, B resamples, "Probability: ", the text histogram
// marked with the name, and the histogram page of the plots. On failure the
// stopped result is returned.
std::optional<AnalysisResult> RunBootstrapTest(const std::vector<PseudoSampleSpec>& specs,
                                               const DifferenceFunction& difference, int K,
                                               const DifferenceOptions& options, double observed,
                                               char name, RandomGenerators& rng, Progress& progress,
                                               std::ostream& report, GraphWindowData& plots,
                                               std::optional<double>& probability);

// The confidence-interval loop: pseudo-sample k drawn from samples[k] (by the
// bootstrap or the Monte Carlo model, as options.method says), M resamples,
// percentile bounds of every pair.
std::optional<AnalysisResult> ResampleIntervals(const std::vector<Sample*>& samples,
                                                const DifferenceFunction& difference, int K,
                                                const DifferenceOptions& options,
                                                RandomGenerators& rng, Progress& progress,
                                                std::ostream& report, PairBounds& bounds);

// The closing sections of a comparison (unsorted and sorted lists, the
// confidence-interval plot titled `intervalsTitle`) and its completed result.
AnalysisResult FinishComparison(std::ostream& report, Progress& progress, Matrix difference, int K,
                                const std::vector<std::string>& labels,
                                const DifferenceOptions& options, std::optional<PairBounds> bounds,
                                const std::string& intervals_title, double statistic,
                                std::optional<double> probability, GraphWindowData plots,
                                std::vector<Message> notes);

// "Probability: ", the text histogram with its marker, and the histogram plot
// of the resampled statistics.
// Returns the probability.
double WriteBootstrapTest(std::ostream& report, Vector& statistics, int B, double observed,
                          char marker, HistogramPlot& plot);

}  // namespace dravina
