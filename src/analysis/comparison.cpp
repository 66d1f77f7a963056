#include "analysis/comparison.h"

#include <cmath>

#include "basic/format.h"
#include "basic/intervals.h"
#include "basic/linalg.h"
#include "basic/resampling.h"
#include "basic/statistics.h"

namespace dravina {

Status CheckDifferenceOptions(const DifferenceOptions& o, DifferenceOptionField* field) {
  DifferenceOptionField ignored;
  DifferenceOptionField& which = field ? *field : ignored;
  which = DifferenceOptionField::None;
  if (o.bootstrap && o.B < 1) {
    which = DifferenceOptionField::Resamples;
    return Status::Warning("Number of bootstrap resamples must be at least 1");
  }
  if (o.intervals) {
    if (o.M < 1) {
      which = DifferenceOptionField::IntervalResamples;
      return Status::Warning("Number of confidence-interval resamples must be at least 1");
    }
    if (!(o.alpha > 0.0 && o.alpha < 1.0)) {
      which = DifferenceOptionField::Alpha;
      return Status::Warning("Alpha level must be greater than 0 and less than 1");
    }
    if (std::string why = CheckPercentileOptions(o.alpha, o.M); !why.empty()) {
      which = DifferenceOptionField::IntervalResamples;
      return Status::Warning(why);
    }
  }
  if (o.threads < 0) {
    which = DifferenceOptionField::Threads;
    return Status::Warning("Number of threads must not be negative");
  }
  return Status::Ok();
}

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

MeanFormResult ObservedMeanForm(Sample& sample, EstimationWorkspace& ws) {
  if (sample.N > 1) return EstimateMeanForm(sample, ws);
  MeanFormResult result;
  const int K = sample.K, D = sample.D;
  const Matrix& X = sample.Obs[1];
  FormMatrix(X, K, D, sample.MeanFormMatrix);
  Matrix E(K, K), C(K, K);
  Vector lambda(K);
  SquaredDistanceMatrix(X, K, D, E);
  if (Status s = PrincipalCoordinates(E, K, C, lambda, ws); !s) {
    result.failed = true;
    result.failure = EstimationFailure::NoConvergence;
    result.message = s.text();
    return result;
  }
  for (int i = 1; i <= K; ++i)
    for (int c = 1; c <= D; ++c) sample.MeanForm(i, c) = C(i, c);
  return result;
}

void WriteEstimationFailure(std::ostream& report, const MeanFormResult& failure) {
  if (failure.failure == EstimationFailure::VarianceTooLarge) {
    WriteVarianceTooLargeReport(report, failure.label);
    return;
  }
  report << "ERROR:  " << failure.message << '\n'
         << "        The mean-form estimation failed and the analysis was terminated.\n\n";
}

AnalysisResult StopOnEstimationFailure(std::ostream& report, const MeanFormResult& failure) {
  WriteEstimationFailure(report, failure);
  return AnalysisResult::Stopped(Message{Severity::Error, failure.message});
}

namespace {

std::string PairName(const std::vector<std::string>& labels, int i, int j) {
  return labels[static_cast<std::size_t>(j)] + " " + labels[static_cast<std::size_t>(i)];
}

}  // namespace

void WriteDifferenceSections(std::ostream& report, const Matrix& difference, int K,
                             const std::vector<std::string>& labels,
                             const DifferenceOptions& options,
                             const std::optional<PairBounds>& bounds, IntervalPlot* plot) {
  const int P = PairCount(K);
  const bool withBounds = bounds.has_value();
  bool sorted = options.sorted;
  if (options.unsorted && withBounds) sorted = true;

  if (options.unsorted) {
    report << "Unsorted form-difference matrix"
           << (withBounds ? " with marginal confidence intervals:" : ":") << "\n\n";
    if (withBounds) report << "                    Estimate       Low    High\n";
    for (int i = 1; i <= K; ++i)
      for (int j = 1; j < i; ++j) {
        report << PairName(labels, i, j) << ' ' << FormatFixed(difference(i, j), 8, 3) << "  ";
        if (withBounds)
          report << FormatFixed(bounds->lower(i, j), 8, 3) << "   "
                 << FormatFixed(bounds->upper(i, j), 8, 3);
        report << '\n';
      }
    report << '\n';
    if (withBounds) {
      report << "  Confidence intervals are based on " << bounds->M << " resamples.\n"
             << (bounds->method == 0 ? "  Nonparametric resampling was used.\n"
                                     : "  Parametric (Monte Carlo) resampling was used.\n")
             << "  Alpha level: " << FormatFixed(bounds->alpha, 3, 2) << "\n\n";
    }
  }

  if (!sorted && !(withBounds && plot)) return;

  // Pair values with their row and column, in pair order, then sorted by value.
  Vector values(P), rows(P), cols(P), lower(P), upper(P);
  int p = 0;
  for (int i = 1; i <= K; ++i)
    for (int j = 1; j < i; ++j) {
      ++p;
      values(p) = difference(i, j);
      rows(p) = i;
      cols(p) = j;
      if (withBounds) {
        lower(p) = bounds->lower(i, j);
        upper(p) = bounds->upper(i, j);
      }
    }
  if (withBounds)
    SortCarry4(P, values, rows, cols, lower, upper);
  else
    SortCarry2(P, values, rows, cols);

  if (sorted) {
    report << "Sorted form-difference matrix: \n\n";
    for (int q = 1; q <= P; ++q) {
      const int i = static_cast<int>(rows(q)), j = static_cast<int>(cols(q));
      report << PairName(labels, i, j) << ' ' << FormatFixed(values(q), 8, 3);
      if (withBounds)
        report << "    " << FormatFixed(lower(q), 8, 3) << "    " << FormatFixed(upper(q), 8, 3);
      report << '\n';
    }
    report << '\n';
  }

  if (withBounds && plot) {
    plot->estimate.assign(values.data(), values.data() + P);
    plot->lower.assign(lower.data(), lower.data() + P);
    plot->upper.assign(upper.data(), upper.data() + P);
    plot->First.clear();
    plot->Second.clear();
    for (int q = 1; q <= P; ++q) {
      plot->First.push_back(static_cast<int>(cols(q)));
      plot->Second.push_back(static_cast<int>(rows(q)));
    }
    plot->LandmarkLabels.clear();
    for (int k = 1; k <= K; ++k) {
      std::string label = labels[static_cast<std::size_t>(k)];
      label.erase(label.find_last_not_of(' ') + 1);
      plot->LandmarkLabels.push_back(std::move(label));
    }
    plot->Alpha = bounds->alpha;
  }
}

AnalysisResult StopAnalysis(std::ostream& report, Progress& progress, const std::string& text) {
  progress.reset();
  report << "ERROR:  " << text << "\n        The analysis was terminated.\n\n";
  return AnalysisResult::Stopped(Message{Severity::Error, text});
}

namespace {

std::optional<AnalysisResult> StopOnResampleFailure(const ResampleFailure& f, std::ostream& report,
                                                    Progress& progress) {
  if (!f.failed) return std::nullopt;
  progress.reset();
  if (f.estimation.failed) return StopOnEstimationFailure(report, f.estimation);
  return StopAnalysis(report, progress, f.message);
}

}  // namespace

std::optional<AnalysisResult> ResampleStatistic(const std::vector<PseudoSampleSpec>& specs,
                                                const DifferenceFunction& difference, int K,
                                                const DifferenceOptions& options,
                                                RandomGenerators& rng, Progress& progress,
                                                std::ostream& report, Vector& statistics) {
  statistics.assign(options.B, 0.0);
  const ResampleFailure f =
      RunResamples(specs, options.B, rng, options.threads, progress, kBootstrapBar, difference,
                   [&](int b, const Matrix& diff, ResampleScratch&) {
                     statistics(b) = PairMaxOverMin(diff, K);
                   });
  return StopOnResampleFailure(f, report, progress);
}

std::optional<AnalysisResult> RunBootstrapTest(const std::vector<PseudoSampleSpec>& specs,
                                               const DifferenceFunction& difference, int K,
                                               const DifferenceOptions& options, double observed,
                                               char name, RandomGenerators& rng, Progress& progress,
                                               std::ostream& report, GraphWindowData& plots,
                                               std::optional<double>& probability) {
  report << (options.reference == 0 ? "The bootstrap reference sample is the NUMERATOR.\n"
                                    : "The bootstrap reference sample is the DENOMINATOR.\n");
  Vector statistics;
  if (auto stop =
          ResampleStatistic(specs, difference, K, options, rng, progress, report, statistics))
    return stop;
  HistogramPlot hist;
  hist.title = std::string("Bootstrap Distribution of ") + name;
  hist.bottomTitle = std::string(1, name) + "*";
  hist.StatisticName = std::string(1, name);
  probability = WriteBootstrapTest(report, statistics, options.B, observed, name, hist);
  hist.Probability = probability;
  plots.histogram = std::move(hist);
  return std::nullopt;
}

std::optional<AnalysisResult> ResampleIntervals(const std::vector<Sample*>& samples,
                                                const DifferenceFunction& difference, int K,
                                                const DifferenceOptions& options,
                                                RandomGenerators& rng, Progress& progress,
                                                std::ostream& report, PairBounds& bounds) {
  const int M = options.M;
  std::vector<Matrix> roots(samples.size());
  std::vector<PseudoSampleSpec> specs;
  for (std::size_t k = 0; k < samples.size(); ++k) {
    specs.push_back({samples[k], samples[k]->N, nullptr});
    if (options.method == 1) {
      // The pseudo-samples are simulated from each sample's mean form and
      // improved Sigma K (zero for a single observation).
      if (Status st = SymmetricRootReduced(samples[k]->SigmaK, K, roots[k]); !st)
        return StopAnalysis(report, progress, st.text());
      specs.back().root = &roots[k];
    }
  }
  Matrix stored(PairCount(K), M);
  const ResampleFailure f =
      RunResamples(specs, M, rng, options.threads, progress, kIntervalBar, difference,
                   [&](int b, const Matrix& diff, ResampleScratch&) {
                     int p = 0;
                     for (int i = 1; i <= K; ++i)
                       for (int j = 1; j < i; ++j) stored(++p, b) = diff(i, j);
                   });
  if (auto stop = StopOnResampleFailure(f, report, progress)) return stop;
  bounds.lower.assign(K, K, 0.0);
  bounds.upper.assign(K, K, 0.0);
  bounds.M = M;
  bounds.method = options.method;
  bounds.alpha = options.alpha;
  Vector scratch(M);
  PercentileBounds(stored, K, M, options.alpha, bounds.lower, bounds.upper, scratch);
  return std::nullopt;
}

AnalysisResult FinishComparison(std::ostream& report, Progress& progress, Matrix difference, int K,
                                const std::vector<std::string>& labels,
                                const DifferenceOptions& options, std::optional<PairBounds> bounds,
                                const std::string& intervalsTitle,
                                const std::string& differenceTitle, double statistic,
                                std::optional<double> probability, GraphWindowData plots,
                                std::vector<Message> notes) {
  IntervalPlot ci;
  ci.title = intervalsTitle;
  ci.leftTitle = differenceTitle;
  ci.reference = 1.0;
  WriteDifferenceSections(report, difference, K, labels, options, bounds, bounds ? &ci : nullptr);
  if (bounds) plots.intervals = std::move(ci);
  progress.reset();
  AnalysisResult result = AnalysisResult::Completed("Analysis complete!");
  result.notes = std::move(notes);
  result.plots = std::move(plots);
  result.difference = std::move(difference);
  result.statistic = statistic;
  result.probability = probability;
  return result;
}

double WriteBootstrapTest(std::ostream& report, Vector& statistics, int B, double observed,
                          char marker, HistogramPlot& plot) {
  const double probability = TailProbability(observed, statistics, B);
  report << "Probability: " << FormatFixed(probability, 8, 3) << "\n\n";
  if (B >= 1) {
    TextHistogram(report, statistics, B, marker, observed);
    report << '\n';
  }
  constexpr int kClasses = 20;
  Vector mids(kClasses);
  IVector counts(kClasses);
  int observedClass = 0;
  HistogramClasses(statistics, B, kClasses, observed, mids, counts, observedClass,
                   &plot.ClassWidth);
  plot.mids.assign(mids.data(), mids.data() + kClasses);
  plot.counts.assign(counts.data(), counts.data() + kClasses);
  plot.observedX = observed;
  plot.leftTitle = "Frequency (" + FormatInt(B) + " resamples)";
  return probability;
}

}  // namespace dravina
