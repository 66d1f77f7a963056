/*
 * Holds the steps that the sample comparisons share: option and sample checks that return the
 * first refusal, the observed mean form, the bootstrap test of the max/min statistic, resampled
 * percentile intervals, and the report sections and plot data written at the end. Both resampling
 * steps go through RunResamples, which calls the comparison's DifferenceFunction for each
 * pseudo-sample and hands each difference matrix to a callback that stores a statistic or pair
 * values. Pairs are always visited as i from 1 to K with j below i. Because of that, pair index p
 * in the stored resamples matches the order used by WriteDifferenceSections.
 */
#include "analysis/comparison.h"

#include <cmath>

#include "basic/format.h"
#include "basic/intervals.h"
#include "basic/linalg.h"
#include "basic/resampling.h"
#include "basic/statistics.h"

namespace dravina {

// The resample count is only checked when the bootstrap test is on, so a B of 0 passes while
// Bootstrap is false.
Status CheckBootstrapResamples(const DifferenceOptions& o) {
  if (o.Bootstrap && o.B < 1)
    return Status::Warning("Number of bootstrap resamples must be at least 1");
  return Status::Ok();
}

Status CheckIntervalResamples(const DifferenceOptions& o) {
  if (o.Intervals && o.M < 1)
    return Status::Warning("Number of confidence-interval resamples must be at least 1");
  return Status::Ok();
}

// Written as a negated range test, so a NaN alpha is refused along with values outside (0, 1).
Status CheckAlphaLevel(const DifferenceOptions& o) {
  if (o.Intervals && !(o.Alpha > 0.0 && o.Alpha < 1.0))
    return Status::Warning("Alpha level must be greater than 0 and less than 1");
  return Status::Ok();
}

// The percentile check uses Alpha and M, so it only runs when intervals are requested.
Status CheckIntervalBounds(const DifferenceOptions& o) {
  if (!o.Intervals) return Status::Ok();
  return CheckPercentileOptions(o.Alpha, o.M);
}

// The checks run in this order and the first refusal is returned unchanged, so a bad B is reported
// before a bad M or alpha. A thread count of 0 passes; only negative counts are refused.
Status CheckDifferenceOptions(const DifferenceOptions& o) {
  for (Status (*check)(const DifferenceOptions&) :
       {&CheckBootstrapResamples, &CheckIntervalResamples, &CheckAlphaLevel, &CheckIntervalBounds})
    if (Status refused = check(o); !refused) return refused;
  if (o.Threads < 0) return Status::Warning("Number of threads must not be negative");
  return Status::Ok();
}

// The first sample is the reference and `names` runs parallel to `samples`; the vector must not be
// empty because front() is read. Each later sample is checked for K before D. The K < 3 rule is
// only tested once all samples agree on K. Every sample, the first included, needs at least one
// observation.
Status CheckComparableSamples(const std::vector<const Sample*>& samples,
                              const std::vector<std::string>& names) {
  const Sample& first = *samples.front();
  for (std::size_t s = 1; s < samples.size(); ++s) {
    if (samples[s]->K != first.K)
      return Status::Error("The " + names[s] + " sample has " + FormatInt(samples[s]->K) +
                           " landmarks but the " + names.front() + " sample has " +
                           FormatInt(first.K) + "; the samples must have the same landmarks");
    if (samples[s]->D != first.D)
      return Status::Error("The " + names[s] + " sample has " + FormatInt(samples[s]->D) +
                           " dimensions but the " + names.front() + " sample has " +
                           FormatInt(first.D) +
                           "; the samples must have the same number of dimensions");
  }
  if (first.K < 3)
    return Status::Error("At least 3 landmarks are needed to compare forms (the samples have " +
                         FormatInt(first.K) + ")");
  for (std::size_t s = 0; s < samples.size(); ++s)
    if (samples[s]->N < 1) return Status::Error("The " + names[s] + " sample has no observations");
  return Status::Ok();
}

// With several observations this is the ordinary estimate. With one observation, its own form
// matrix is used, and the mean form is the first D columns of the principal coordinates of its
// squared distances.
Status ObservedMeanForm(Sample& sample, EstimationWorkspace& ws) {
  if (sample.N > 1) return EstimateMeanForm(sample, ws);
  const int K = sample.K, D = sample.D;
  const Matrix& X = sample.Obs[1];
  FormMatrix(X, K, D, sample.MeanFormMatrix);
  Matrix E(K, K), C(K, K);
  Vector lambda(K);
  SquaredDistanceMatrix(X, K, D, E);
  // A failed principal-coordinates step is tagged as non-convergence before it is returned.
  if (Status s = PrincipalCoordinates(E, K, C, lambda, ws); !s)
    return std::move(s).WithCause(Cause::NoConvergence);
  for (int i = 1; i <= K; ++i)
    for (int c = 1; c <= D; ++c) sample.MeanForm(i, c) = C(i, c);
  return Status::Ok();
}

namespace {

// The column label comes first and then the row label, so pair (i, j) = (3, 1) reads as labels[1]
// + " " + labels[3].
std::string PairName(const std::vector<std::string>& labels, int i, int j) {
  return labels[static_cast<std::size_t>(j)] + " " + labels[static_cast<std::size_t>(i)];
}

}  // namespace

// Requesting the unsorted list while bounds are present also forces the sorted list, so the bounds
// appear in both orders.
void WriteDifferenceSections(std::ostream& report, const Matrix& difference, int K,
                             const std::vector<std::string>& labels,
                             const DifferenceOptions& options,
                             const std::optional<PairBounds>& bounds, IntervalPlot* plot) {
  const int P = PairCount(K);
  const bool with_bounds = bounds.has_value();
  bool sorted = options.Sorted;
  if (options.Unsorted && with_bounds) sorted = true;

  if (options.Unsorted) {
    report << "Unsorted form-difference matrix"
           << (with_bounds ? " with marginal confidence intervals:" : ":") << "\n\n";
    if (with_bounds) report << "                    Estimate       Low    High\n";
    for (int i = 1; i <= K; ++i)
      for (int j = 1; j < i; ++j) {
        report << PairName(labels, i, j) << ' ' << FormatFixed(difference(i, j), 8, 3) << "  ";
        if (with_bounds)
          report << FormatFixed(bounds->Lower(i, j), 8, 3) << "   "
                 << FormatFixed(bounds->Upper(i, j), 8, 3);
        report << '\n';
      }
    report << '\n';
    if (with_bounds) {
      report << "  Confidence intervals are based on " << bounds->M << " resamples.\n"
             << (bounds->Method == 0 ? "  Nonparametric resampling was used.\n"
                                     : "  Parametric (Monte Carlo) resampling was used.\n")
             << "  Alpha level: " << FormatFixed(bounds->Alpha, 3, 2) << "\n\n";
    }
  }

  // Nothing below is needed when there is neither a sorted list nor an interval plot to fill.
  if (!sorted && !(with_bounds && plot)) return;

  // Pair values with their row and column, in pair order, then sorted by value.
  Vector values(P), rows(P), cols(P), lower(P), upper(P);
  int p = 0;
  for (int i = 1; i <= K; ++i)
    for (int j = 1; j < i; ++j) {
      ++p;
      values(p) = difference(i, j);
      rows(p) = i;
      cols(p) = j;
      if (with_bounds) {
        lower(p) = bounds->Lower(i, j);
        upper(p) = bounds->Upper(i, j);
      }
    }
  // The bounds are carried through the sort with their pair, so each sorted line keeps its own
  // interval. Row and column are held as doubles so that they can travel with the values.
  if (with_bounds)
    SortCarry4(P, values, rows, cols, lower, upper);
  else
    SortCarry2(P, values, rows, cols);

  if (sorted) {
    report << "Sorted form-difference matrix: \n\n";
    for (int q = 1; q <= P; ++q) {
      const int i = static_cast<int>(rows(q)), j = static_cast<int>(cols(q));
      report << PairName(labels, i, j) << ' ' << FormatFixed(values(q), 8, 3);
      if (with_bounds)
        report << "    " << FormatFixed(lower(q), 8, 3) << "    " << FormatFixed(upper(q), 8, 3);
      report << '\n';
    }
    report << '\n';
  }

  if (with_bounds && plot) {
    plot->Estimate.assign(values.data(), values.data() + P);
    plot->Lower.assign(lower.data(), lower.data() + P);
    plot->Upper.assign(upper.data(), upper.data() + P);
    plot->First.clear();
    plot->Second.clear();
    for (int q = 1; q <= P; ++q) {
      // First takes the column (the smaller index) and Second the row, the same order PairName
      // prints.
      plot->First.push_back(static_cast<int>(cols(q)));
      plot->Second.push_back(static_cast<int>(rows(q)));
    }
    plot->LandmarkLabels.clear();
    for (int k = 1; k <= K; ++k) {
      std::string label = labels[static_cast<std::size_t>(k)];
      // Trailing blanks are dropped. For an all-blank label, find_last_not_of returns npos, npos +
      // 1 wraps to 0, and the label becomes empty.
      label.erase(label.find_last_not_of(' ') + 1);
      plot->LandmarkLabels.push_back(std::move(label));
    }
    plot->Alpha = bounds->Alpha;
  }
}

// Resizes `statistics` to B zeros. Each resample's difference matrix is reduced to its max/min
// pair ratio, and each callback call writes only its own slot b.
Status ResampleStatistic(const std::vector<PseudoSampleSpec>& specs,
                         const DifferenceFunction& difference, int K,
                         const DifferenceOptions& options, RandomGenerators& rng,
                         Progress& progress, Vector& statistics) {
  statistics.assign(options.B, 0.0);
  return RunResamples(specs, options.B, rng, options.Threads, progress, kBootstrapBar, difference,
                      [&](int b, const Matrix& diff, ResampleScratch&) {
                        statistics(b) = PairMaxOverMin(diff, K);
                      });
}

// The reference line is written before resampling. On a resampling failure, the status is returned
// and `probability` and `plots` are left unchanged.
Status RunBootstrapTest(const std::vector<PseudoSampleSpec>& specs,
                        const DifferenceFunction& difference, int K,
                        const DifferenceOptions& options, double observed, char name,
                        RandomGenerators& rng, Progress& progress, std::ostream& report,
                        GraphWindowData& plots, std::optional<double>& probability) {
  report << (options.Reference == 0 ? "The bootstrap reference sample is the NUMERATOR.\n"
                                    : "The bootstrap reference sample is the DENOMINATOR.\n");
  Vector statistics;
  if (Status s = ResampleStatistic(specs, difference, K, options, rng, progress, statistics); !s)
    return s;
  HistogramPlot hist;
  hist.Title = std::string("Bootstrap Distribution of ") + name;
  hist.BottomTitle = std::string(1, name) + "*";
  hist.StatisticName = std::string(1, name);
  // The tail probability goes to the report, to the caller and to the histogram.
  probability = WriteBootstrapTest(report, statistics, options.B, observed, name, hist);
  hist.Probability = probability;
  plots.Histogram = std::move(hist);
  return Status::Ok();
}

// With Method 1, each pseudo-sample spec points at a symmetric root of that sample's Sigma K.
// `roots` is sized once and never resized, so the pointers taken into it stay valid through
// resampling.
Status ResampleIntervals(const std::vector<Sample*>& samples, const DifferenceFunction& difference,
                         int K, const DifferenceOptions& options, RandomGenerators& rng,
                         Progress& progress, PairBounds& bounds) {
  const int M = options.M;
  std::vector<Matrix> roots(samples.size());
  std::vector<PseudoSampleSpec> specs;
  for (std::size_t k = 0; k < samples.size(); ++k) {
    specs.push_back({samples[k], samples[k]->N, nullptr});
    if (options.Method == 1) {
      // The pseudo-samples are simulated from each sample's mean form and
      // improved Sigma K (zero for a single observation).
      if (Status st = SymmetricRootReduced(samples[k]->SigmaK, K, roots[k]); !st) return st;
      specs.back().Root = &roots[k];
    }
  }
  // One row per pair and one column per resample: for K = 4 that is 6 rows, filled in the i, j < i
  // order of the callback.
  Matrix stored(PairCount(K), M);
  Status resampled = RunResamples(specs, M, rng, options.Threads, progress, kIntervalBar,
                                  difference, [&](int b, const Matrix& diff, ResampleScratch&) {
                                    int p = 0;
                                    for (int i = 1; i <= K; ++i)
                                      for (int j = 1; j < i; ++j) stored(++p, b) = diff(i, j);
                                  });
  if (!resampled) return resampled;
  // The bounds are reset to K x K zeros; PercentileBounds then fills them from the stored pair
  // values at the requested alpha.
  bounds.Lower.assign(K, K, 0.0);
  bounds.Upper.assign(K, K, 0.0);
  bounds.M = M;
  bounds.Method = options.Method;
  bounds.Alpha = options.Alpha;
  Vector scratch(M);
  PercentileBounds(stored, K, M, options.Alpha, bounds.Lower, bounds.Upper, scratch);
  return Status::Ok();
}

// The interval plot is only passed in, and then stored, when bounds exist. Progress is reset
// before the completed result is built. The difference matrix and plots are taken by value and
// moved into the result.
AnalysisResult FinishComparison(std::ostream& report, Progress& progress, Matrix difference, int K,
                                const std::vector<std::string>& labels,
                                const DifferenceOptions& options, std::optional<PairBounds> bounds,
                                const std::string& intervals_title,
                                const std::string& difference_title, double statistic,
                                std::optional<double> probability, GraphWindowData plots,
                                std::vector<Message> notes) {
  IntervalPlot ci;
  ci.Title = intervals_title;
  ci.LeftTitle = difference_title;
  ci.Reference = 1.0;
  WriteDifferenceSections(report, difference, K, labels, options, bounds, bounds ? &ci : nullptr);
  if (bounds) plots.Intervals = std::move(ci);
  progress.reset();
  AnalysisResult result = AnalysisResult::Complete("Analysis complete!");
  result.Notes = std::move(notes);
  result.Plots = std::move(plots);
  result.Difference = std::move(difference);
  result.Statistic = statistic;
  result.Probability = probability;
  return result;
}

double WriteBootstrapTest(std::ostream& report, Vector& statistics, int B, double observed,
                          char marker, HistogramPlot& plot) {
  // The tail probability of the observed value among the B resampled statistics.
  const double probability = TailProbability(observed, statistics, B);
  report << "Probability: " << FormatFixed(probability, 8, 3) << "\n\n";
  // The text histogram is only written when there is at least one resample.
  if (B >= 1) {
    TextHistogram(report, statistics, B, marker, observed);
    report << '\n';
  }
  // The plot always uses 20 classes, whose mids and counts are copied into the histogram data
  // along with its class width.
  constexpr int kClasses = 20;
  Vector mids(kClasses);
  IVector counts(kClasses);
  int observed_class = 0;
  HistogramClasses(statistics, B, kClasses, observed, mids, counts, observed_class,
                   &plot.ClassWidth);
  plot.Mids.assign(mids.data(), mids.data() + kClasses);
  plot.Counts.assign(counts.data(), counts.data() + kClasses);
  plot.ObservedX = observed;
  plot.LeftTitle = "Frequency (" + FormatInt(B) + " resamples)";
  return probability;
}

}  // namespace dravina
