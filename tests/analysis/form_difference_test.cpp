#include "analysis/form_difference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "basic/format.h"
#include "basic/matrix_file.h"
#include "test_samples.h"

namespace dravina {
namespace {

using testing::Configuration;
using testing::LoadExample;
using testing::NoisySample;

struct FormRun {
  AnalysisResult result;
  std::string report;
};

FormRun RunForm(Sample num, Sample den, const FormDifferenceOptions& options,
                std::uint32_t seed = 1) {
  RandomGenerators rng(seed);
  NullProgress progress;
  std::ostringstream report;
  FormRun run;
  run.result = RunFormDifference(num, den, options, rng, progress, report);
  run.report = report.str();
  return run;
}

FormDifferenceOptions Options(bool bootstrap, bool intervals, int B = 100, int M = 100) {
  FormDifferenceOptions o;
  o.bootstrap = bootstrap;
  o.B = B;
  o.intervals = intervals;
  o.M = M;
  o.threads = 1;
  return o;
}

TEST(FormDifference, IdenticalSamplesGiveUnitMatrixAndProbabilityOne) {
  const Sample gorf = LoadExample("gorf.xyz");
  const FormRun run = RunForm(gorf, gorf, Options(true, false, 200));
  ASSERT_TRUE(run.result.completed) << run.result.end.text;
  for (int i = 2; i <= 8; ++i)
    for (int j = 1; j < i; ++j) EXPECT_NEAR(run.result.difference(i, j), 1.0, 1e-12);
  EXPECT_NE(run.report.find("T statistic (max/min): 1.000\n"), std::string::npos);
  EXPECT_NE(run.report.find("Probability:    1.000\n"), std::string::npos);
  EXPECT_DOUBLE_EQ(*run.result.probability, 1.0);
  EXPECT_EQ(run.result.end.text, "Analysis complete!");
}

TEST(FormDifference, SwappingSamplesInvertsAndScalingGivesConstantRatio) {
  const Sample gorf = LoadExample("gorf.xyz"), gorm = LoadExample("gorm.xyz");
  const FormRun ab = RunForm(gorm, gorf, Options(false, false));
  const FormRun ba = RunForm(gorf, gorm, Options(false, false));
  Sample scaled = gorf;
  for (int n = 1; n <= scaled.N; ++n)
    for (int i = 1; i <= scaled.K; ++i)
      for (int c = 1; c <= scaled.D; ++c) scaled.Obs[n](i, c) *= 2.5;
  const FormRun sc = RunForm(scaled, gorf, Options(false, false));
  for (int i = 2; i <= 8; ++i)
    for (int j = 1; j < i; ++j) {
      EXPECT_NEAR(ab.result.difference(i, j) * ba.result.difference(i, j), 1.0, 1e-12);
      EXPECT_NEAR(sc.result.difference(i, j), 2.5, 1e-9);
    }
  EXPECT_NEAR(sc.result.statistic, 1.0, 1e-9);
  EXPECT_GT(ab.result.statistic, 1.0);
}

TEST(FormDifference, ReportSectionsFollowTheOptions) {
  const Sample a = NoisySample(Configuration(4, 2, 1), 10, 0.05, 2);
  const Sample b = NoisySample(Configuration(4, 2, 1), 12, 0.05, 3);
  FormDifferenceOptions none = Options(false, false);
  none.square = none.sorted = none.unsorted = false;
  const FormRun bare = RunForm(a, b, none);
  // Nothing after the statistic line.
  const std::string tail =
      "T statistic (max/min): " + FormatFixed(bare.result.statistic, 5, 3) + "\n\n";
  ASSERT_GE(bare.report.size(), tail.size());
  EXPECT_EQ(bare.report.substr(bare.report.size() - tail.size()), tail);

  // Unsorted with intervals brings the sorted section along.
  FormDifferenceOptions ci = Options(false, true, 0, 100);
  ci.sorted = false;
  const FormRun withCi = RunForm(a, b, ci);
  ASSERT_TRUE(withCi.result.completed);
  EXPECT_NE(
      withCi.report.find("Unsorted form-difference matrix with marginal confidence intervals:\n\n"
                         "                    Estimate       Low    High\n"),
      std::string::npos);
  EXPECT_NE(withCi.report.find("Sorted form-difference matrix: \n\n"), std::string::npos);
  EXPECT_NE(withCi.report.find("  Confidence intervals are based on 100 resamples.\n"
                               "  Nonparametric resampling was used.\n  Alpha level: 0.10\n\n"),
            std::string::npos);
  // One unsorted line: "LND_1    LND_2       x.xxx     x.xxx      x.xxx".
  const auto pos = withCi.report.find("LND_1    LND_2    ");
  ASSERT_NE(pos, std::string::npos);
  const std::string line = withCi.report.substr(pos, withCi.report.find('\n', pos) - pos);
  EXPECT_EQ(line.size(), 17u + 1 + 8 + 2 + 8 + 3 + 8);
  ASSERT_TRUE(withCi.result.plots.intervals.has_value());
  const IntervalPlot& plot = *withCi.result.plots.intervals;
  ASSERT_EQ(plot.estimate.size(), 6u);
  for (std::size_t k = 0; k < 6; ++k) {
    EXPECT_LE(plot.lower[k], plot.upper[k]);
    if (k) {
      EXPECT_LE(plot.estimate[k - 1], plot.estimate[k]);  // sorted order
    }
  }
  EXPECT_EQ(plot.title, "FDM Confidence Intervals");
  EXPECT_EQ(plot.leftTitle, "Form Difference");
  EXPECT_DOUBLE_EQ(plot.Alpha, 0.1);
  EXPECT_EQ(plot.LandmarkLabels, (std::vector<std::string>{"LND_1", "LND_2", "LND_3", "LND_4"}));
  // Each element names its pair, and its estimate is that pair's entry.
  ASSERT_EQ(plot.First.size(), 6u);
  ASSERT_EQ(plot.Second.size(), 6u);
  std::vector<std::pair<int, int>> pairs;
  for (std::size_t k = 0; k < 6; ++k) {
    EXPECT_LT(plot.First[k], plot.Second[k]);
    EXPECT_DOUBLE_EQ(plot.estimate[k], withCi.result.difference(plot.Second[k], plot.First[k]));
    pairs.emplace_back(plot.First[k], plot.Second[k]);
  }
  std::sort(pairs.begin(), pairs.end());
  EXPECT_EQ(pairs,
            (std::vector<std::pair<int, int>>{{1, 2}, {1, 3}, {1, 4}, {2, 3}, {2, 4}, {3, 4}}));
  EXPECT_FALSE(withCi.result.plots.histogram.has_value());
}

TEST(FormDifference, BootstrapFillsTheHistogramPage) {
  const Sample gorf = LoadExample("gorf.xyz"), gorm = LoadExample("gorm.xyz");
  const FormRun run = RunForm(gorf, gorm, Options(true, false, 300));
  ASSERT_TRUE(run.result.plots.histogram.has_value());
  const HistogramPlot& h = *run.result.plots.histogram;
  EXPECT_EQ(h.title, "Bootstrap Distribution of T");
  EXPECT_EQ(h.StatisticName, "T");
  ASSERT_TRUE(h.Probability.has_value());
  EXPECT_DOUBLE_EQ(*h.Probability, *run.result.probability);
  // 20 adjacent classes: the mids step by the class width.
  ASSERT_GT(h.ClassWidth, 0.0);
  for (std::size_t k = 1; k < 20; ++k) EXPECT_NEAR(h.mids[k] - h.mids[k - 1], h.ClassWidth, 1e-12);
  EXPECT_EQ(h.bottomTitle, "T*");
  EXPECT_EQ(h.leftTitle, "Frequency (300 resamples)");
  ASSERT_EQ(h.counts.size(), 20u);
  int total = 0;
  for (int c : h.counts) total += c;
  EXPECT_EQ(total, 300);
  EXPECT_DOUBLE_EQ(h.observedX, run.result.statistic);
  EXPECT_EQ(run.result.plots.caption, "Form");
  EXPECT_NE(run.report.find("The bootstrap reference sample is the NUMERATOR.\n"),
            std::string::npos);
}

TEST(FormDifference, SameSeedSameReportWhateverTheThreads) {
  const Sample gorf = LoadExample("gorf.xyz"), gorm = LoadExample("gorm.xyz");
  for (int method : {0, 1}) {
    FormDifferenceOptions o = Options(true, true, 150, 150);
    o.method = method;
    o.reference = 1;
    o.threads = 1;
    const FormRun one = RunForm(gorf, gorm, o, 4242);
    o.threads = 2;
    const FormRun two = RunForm(gorf, gorm, o, 4242);
    const FormRun again = RunForm(gorf, gorm, o, 4242);
    const FormRun other = RunForm(gorf, gorm, o, 4243);
    EXPECT_EQ(one.report, two.report) << "method " << method;
    EXPECT_EQ(two.report, again.report);
    EXPECT_NE(one.report, other.report);
  }
}

TEST(FormDifference, BootstrapProbabilityBehaves) {
  // Clearly different forms (female and male gorillas): T is beyond every T*.
  const Sample gorf = LoadExample("gorf.xyz"), gorm = LoadExample("gorm.xyz");
  const int B = 200;
  const FormRun diff = RunForm(gorm, gorf, Options(true, false, B), 7);
  EXPECT_LE(*diff.result.probability, 2.0 / (B + 1));
  // Two samples from one population: the probability is not systematically
  // small.
  const Matrix config = Configuration(6, 2, 11);
  double sum = 0;
  int small = 0;
  for (unsigned seed = 1; seed <= 6; ++seed) {
    const Sample a = NoisySample(config, 25, 0.2, 100 + seed),
                 b = NoisySample(config, 25, 0.2, 200 + seed);
    const double p = *RunForm(a, b, Options(true, false, B), seed).result.probability;
    sum += p;
    if (p < 0.05) ++small;
  }
  EXPECT_GT(sum / 6, 0.2);
  EXPECT_LE(small, 1);
}

TEST(FormDifference, SavedMatrixReadsBackAndUnwritableFileIsANote) {
  const Sample gorf = LoadExample("gorf.xyz"), gorm = LoadExample("gorm.xyz");
  FormDifferenceOptions o = Options(false, false);
  o.saveFDM = true;
  o.fdmFile = ::testing::TempDir() + "/form_test.fdm";
  const FormRun run = RunForm(gorf, gorm, o);
  std::string text;
  ASSERT_TRUE(LoadTextFile(o.fdmFile, text));
  EXPECT_EQ(text.rfind("Form-difference matrix\nFDM\n8L\n", 0), 0u);
  std::string title, keyword;
  int n = 0;
  std::vector<std::string> labels;
  Matrix m;
  const std::string_view kw[] = {"FDM"};
  ASSERT_TRUE(ReadMatrixFile(text, kw, "File type must be FDM", title, keyword, n, labels, m).ok());
  ASSERT_EQ(n, 8);
  for (int i = 2; i <= 8; ++i)
    for (int j = 1; j < i; ++j) EXPECT_NEAR(m(i, j), run.result.difference(i, j), 5e-6);
  std::remove(o.fdmFile.c_str());

  o.fdmFile = ::testing::TempDir() + "/no-such-folder/x.fdm";
  const FormRun bad = RunForm(gorf, gorm, o);
  EXPECT_TRUE(bad.result.completed);
  ASSERT_EQ(bad.result.notes.size(), 1u);
  EXPECT_EQ(bad.result.notes[0].text, "FDM file access error");
}

TEST(FormDifference, DegenerateInputsStopWithAMessage) {
  // Landmarks 2 and 3 coincide in every numerator observation.
  Sample a = NoisySample(Configuration(4, 2, 1), 8, 0.1, 5);
  for (int n = 1; n <= a.N; ++n)
    for (int c = 1; c <= 2; ++c) a.Obs[n](3, c) = a.Obs[n](2, c);
  const Sample b = NoisySample(Configuration(4, 2, 1), 8, 0.1, 6);
  const FormRun run = RunForm(a, b, Options(true, false));
  EXPECT_FALSE(run.result.completed);
  EXPECT_EQ(run.result.end.severity, Severity::Error);
  EXPECT_NE(run.result.end.text.find("LND_2 and LND_3"), std::string::npos) << run.result.end.text;
  EXPECT_EQ(run.report.find("nan"), std::string::npos);
  EXPECT_EQ(run.report.find("inf"), std::string::npos);
  EXPECT_EQ(run.report.find("T statistic"), std::string::npos);

  // A variance far too large for the distances: the paragraph ends the report.
  Sample wild = NoisySample(Configuration(3, 2, 1), 6, 0.01, 7);
  for (int n = 1; n <= wild.N; n += 2) wild.Obs[n](3, 1) += 1000.0 * n;
  const FormRun failed = RunForm(
      wild, b.K == 3 ? b : NoisySample(Configuration(3, 2, 1), 6, 0.01, 8), Options(false, false));
  EXPECT_FALSE(failed.result.completed);
  EXPECT_EQ(failed.result.end.text.rfind("Variance too large!  Problem is with landmark: ", 0), 0u);
  EXPECT_NE(failed.report.find("        Please check the data for outliers.\n\n"),
            std::string::npos);
  EXPECT_EQ(failed.report.find("XY(Z) coordinates"), std::string::npos);
}

// Records the progress calls of a run.
struct RecordingProgress : Progress {
  int steps = 0, resets = 0, last = 0;
  void step(int, int done) override {
    ++steps;
    last = done;
  }
  void reset() override {
    ++resets;
    last = 0;
  }
};

TEST(FormDifference, FailedPseudoSampleEndsTheRun) {
  // Half the observations have |1-2|^2 = 1, half 21: the sample itself passes
  // (the radicand of pair (2,1) is positive at half and half), but resamples
  // with fewer than 9 of 20 wide observations do not.
  Sample s;
  s.Title = "split";
  s.K = 3;
  s.D = 2;
  s.N = 20;
  s.SizeLabels();
  for (int i = 1; i <= 3; ++i) s.LandmarkLabels[i] = LandmarkLabel(i);
  s.SizeObservations();
  for (int n = 1; n <= 20; ++n) {
    s.Obs[n](2, 1) = n % 2 ? 1.0 : std::sqrt(21.0);
    s.Obs[n](3, 2) = 10.0;
  }
  const Sample other = NoisySample(Configuration(3, 2, 2), 20, 0.01, 2);
  RandomGenerators rng(5u);
  RecordingProgress progress;
  std::ostringstream report;
  FormDifferenceOptions o = Options(true, false, 1000);
  Sample a = s, b = other;
  const AnalysisResult r = RunFormDifference(a, b, o, rng, progress, report);
  EXPECT_FALSE(r.completed);
  EXPECT_EQ(r.end.text, "Variance too large!  Problem is with landmark: LND_2   ");
  const std::string text = report.str();
  EXPECT_NE(text.find("T statistic (max/min): "), std::string::npos);
  EXPECT_EQ(text.find("Probability:"), std::string::npos);
  const std::string tail = "        Please check the data for outliers.\n\n";
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
  EXPECT_GE(progress.resets, 1);
  EXPECT_EQ(progress.last, 0);
  EXPECT_TRUE(r.plots.empty());
}

TEST(FormDifference, OptionAndSampleChecks) {
  struct Case {
    bool bootstrap;
    int B;
    bool intervals;
    int M;
    double alpha;
    bool ok;
  };
  const Case cases[] = {
      {true, 1000, true, 1000, 0.1, true}, {true, 0, false, 1000, 0.1, false},
      {false, 0, false, 0, 0.0, true},     {false, 0, true, 0, 0.1, false},
      {false, 0, true, 1000, 0.0, false},  {false, 0, true, 1000, 1.0, false},
      {false, 0, true, 10, 0.1, false},    {false, 0, true, 100, 0.05, true},
  };
  for (const Case& c : cases) {
    DifferenceOptions o;
    o.bootstrap = c.bootstrap;
    o.B = c.B;
    o.intervals = c.intervals;
    o.M = c.M;
    o.alpha = c.alpha;
    EXPECT_EQ(CheckDifferenceOptions(o).ok(), c.ok) << c.B << " " << c.M << " " << c.alpha;
  }
  const Sample gorf = LoadExample("gorf.xyz"), mice = LoadExample("mice_c.xyz"),
               mac = LoadExample("macf.xyz");
  EXPECT_FALSE(CheckComparableSamples({&gorf, &mice}, {"NUMERATOR", "DENOMINATOR"}).ok());
  EXPECT_FALSE(CheckComparableSamples({&mac, &mice}, {"NUMERATOR", "DENOMINATOR"}).ok());
  Sample two = NoisySample(Configuration(2, 2, 1), 5, 0.1, 1);
  EXPECT_FALSE(CheckComparableSamples({&two, &two}, {"NUMERATOR", "DENOMINATOR"}).ok());
  EXPECT_TRUE(CheckComparableSamples({&gorf, &gorf}, {"NUMERATOR", "DENOMINATOR"}).ok());
}

}  // namespace
}  // namespace dravina
