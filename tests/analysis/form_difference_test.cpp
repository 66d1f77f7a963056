/*
 * Tests the form-difference analysis end to end. Each test builds samples, either loaded from the
 * example files or drawn as noise around a random configuration, and runs RunFormDifference
 * through RunForm with a seeded generator and a null progress. It then checks the result matrix,
 * the statistic, the probability, the plot data and the exact text of the report. Options fixes a
 * single thread, so a seed alone decides every draw. The later tests cover the saved matrix file,
 * degenerate inputs that must stop with an error, a failure inside the bootstrap loop, and the
 * option and sample checks.
 */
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

// Keeps the result together with the whole report text captured from the stream.
struct FormRun {
  AnalysisResult Result;
  std::string Report;
};

// The samples are taken by value, so each run works on its own copies and the caller's samples are
// left as they were; the default seed of 1 keeps a run repeatable unless a test picks another
// seed.
FormRun RunForm(Sample num, Sample den, const FormDifferenceOptions& options,
                std::uint32_t seed = 1) {
  // A fresh generator on every call means two calls with the same seed draw the same numbers,
  // which the thread test relies on.
  RandomGenerators rng(seed);
  NullProgress progress;
  std::ostringstream report;
  FormRun run;
  PlainFileAccess files;
  run.Result = RunFormDifference(num, den, options, rng, progress, report, files);
  run.Report = report.str();
  return run;
}

// B counts bootstrap resamples and M interval resamples; every other field, such as Alpha, Method,
// Reference and the section switches, keeps its default.
FormDifferenceOptions Options(bool bootstrap, bool intervals, int B = 100, int M = 100) {
  FormDifferenceOptions o;
  o.Bootstrap = bootstrap;
  o.B = B;
  o.Intervals = intervals;
  o.M = M;
  o.Threads = 1;
  return o;
}

// With identical samples every mean-distance ratio is 1, so T = max/min = 1. No resample can give
// a max/min below 1, so every T* reaches T and the probability is 1.
TEST(FormDifference, IdenticalSamplesGiveUnitMatrixAndProbabilityOne) {
  const Sample gorf = LoadExample("gorf.xyz");
  const FormRun run = RunForm(gorf, gorf, Options(true, false, 200));
  ASSERT_TRUE(run.Result.Completed()) << run.Result.End().Text;
  // Walks the strict lower triangle of the 8-landmark matrix: 28 pairs, each indexed with the
  // larger landmark number first.
  for (int i = 2; i <= 8; ++i)
    for (int j = 1; j < i; ++j) EXPECT_NEAR(run.Result.Difference(i, j), 1.0, 1e-12);
  EXPECT_NE(run.Report.find("T statistic (max/min): 1.000\n"), std::string::npos);
  EXPECT_NE(run.Report.find("Probability:    1.000\n"), std::string::npos);
  EXPECT_DOUBLE_EQ(*run.Result.Probability, 1.0);
  EXPECT_EQ(run.Result.End().Text, "Analysis complete!");
}

// Each entry is a numerator-over-denominator ratio, so swapping the samples turns every entry into
// its reciprocal. Scaling every coordinate of the numerator by 2.5 multiplies every distance by
// 2.5.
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
      EXPECT_NEAR(ab.Result.Difference(i, j) * ba.Result.Difference(i, j), 1.0, 1e-12);
      EXPECT_NEAR(sc.Result.Difference(i, j), 2.5, 1e-9);
    }
  // All entries equal 2.5, so max/min is 2.5/2.5 = 1.
  EXPECT_NEAR(sc.Result.Statistic, 1.0, 1e-9);
  // The two different example samples must spread the ratios, which pushes T above 1.
  EXPECT_GT(ab.Result.Statistic, 1.0);
}

TEST(FormDifference, ReportSectionsFollowTheOptions) {
  const Sample a = NoisySample(Configuration(4, 2, 1), 10, 0.05, 2);
  const Sample b = NoisySample(Configuration(4, 2, 1), 12, 0.05, 3);
  FormDifferenceOptions none = Options(false, false);
  // With all three matrix sections off, the report must end right after the statistic line and its
  // blank line.
  none.Square = none.Sorted = none.Unsorted = false;
  const FormRun bare = RunForm(a, b, none);
  // Nothing after the statistic line.
  const std::string tail =
      "T statistic (max/min): " + FormatFixed(bare.Result.Statistic, 5, 3) + "\n\n";
  // Guards the substr below, which would throw if the report were shorter than the expected tail.
  ASSERT_GE(bare.Report.size(), tail.size());
  EXPECT_EQ(bare.Report.substr(bare.Report.size() - tail.size()), tail);

  // Unsorted with intervals brings the sorted section along.
  FormDifferenceOptions ci = Options(false, true, 0, 100);
  // Intervals are on while Sorted is off; the check below shows the sorted section is written
  // anyway. B = 0 is accepted here because bootstrap is off.
  ci.Sorted = false;
  const FormRun with_ci = RunForm(a, b, ci);
  ASSERT_TRUE(with_ci.Result.Completed());
  EXPECT_NE(
      with_ci.Report.find("Unsorted form-difference matrix with marginal confidence intervals:\n\n"
                          "                    Estimate       Low    High\n"),
      std::string::npos);
  EXPECT_NE(with_ci.Report.find("Sorted form-difference matrix: \n\n"), std::string::npos);
  // The note reports M = 100, and the default alpha of 0.10, which plot.Alpha also shows below.
  EXPECT_NE(with_ci.Report.find("  Confidence intervals are based on 100 resamples.\n"
                                "  Nonparametric resampling was used.\n  Alpha level: 0.10\n\n"),
            std::string::npos);
  // One unsorted line: "LND_1    LND_2       x.xxx     x.xxx      x.xxx".
  const auto pos = with_ci.Report.find("LND_1    LND_2    ");
  ASSERT_NE(pos, std::string::npos);
  const std::string line = with_ci.Report.substr(pos, with_ci.Report.find('\n', pos) - pos);
  // The pair label takes 17 characters, followed by three 8-wide numbers separated by 1, 2 and 3
  // spaces: 47 characters in all.
  EXPECT_EQ(line.size(), 17u + 1 + 8 + 2 + 8 + 3 + 8);
  ASSERT_TRUE(with_ci.Result.Plots.Intervals.has_value());
  const IntervalPlot& plot = *with_ci.Result.Plots.Intervals;
  // Four landmarks give 4·3/2 = 6 pairs.
  ASSERT_EQ(plot.Estimate.size(), 6u);
  for (std::size_t k = 0; k < 6; ++k) {
    EXPECT_LE(plot.Lower[k], plot.Upper[k]);
    if (k) {
      // The plot lists the pairs in ascending order of estimate, not in landmark order.
      EXPECT_LE(plot.Estimate[k - 1], plot.Estimate[k]);  // sorted order
    }
  }
  EXPECT_EQ(plot.Title, "FDM Confidence Intervals");
  EXPECT_EQ(plot.LeftTitle, "Form Difference");
  EXPECT_DOUBLE_EQ(plot.Alpha, 0.1);
  EXPECT_EQ(plot.LandmarkLabels, (std::vector<std::string>{"LND_1", "LND_2", "LND_3", "LND_4"}));
  // Each element names its pair, and its estimate is that pair's entry.
  ASSERT_EQ(plot.First.size(), 6u);
  ASSERT_EQ(plot.Second.size(), 6u);
  std::vector<std::pair<int, int>> pairs;
  for (std::size_t k = 0; k < 6; ++k) {
    EXPECT_LT(plot.First[k], plot.Second[k]);
    // Difference takes the larger landmark number first, so the pair (First, Second) is looked up
    // as (Second, First).
    EXPECT_DOUBLE_EQ(plot.Estimate[k], with_ci.Result.Difference(plot.Second[k], plot.First[k]));
    pairs.emplace_back(plot.First[k], plot.Second[k]);
  }
  // Sorting compares the set of pairs whatever order they are plotted in, and shows that each pair
  // appears exactly once.
  std::sort(pairs.begin(), pairs.end());
  EXPECT_EQ(pairs,
            (std::vector<std::pair<int, int>>{{1, 2}, {1, 3}, {1, 4}, {2, 3}, {2, 4}, {3, 4}}));
  // Without bootstrap there is no probability, and no histogram page is built.
  EXPECT_FALSE(with_ci.Result.Plots.Histogram.has_value());
}

TEST(FormDifference, BootstrapFillsTheHistogramPage) {
  const Sample gorf = LoadExample("gorf.xyz"), gorm = LoadExample("gorm.xyz");
  const FormRun run = RunForm(gorf, gorm, Options(true, false, 300));
  ASSERT_TRUE(run.Result.Plots.Histogram.has_value());
  const HistogramPlot& h = *run.Result.Plots.Histogram;
  EXPECT_EQ(h.Title, "Bootstrap Distribution of T");
  EXPECT_EQ(h.StatisticName, "T");
  ASSERT_TRUE(h.Probability.has_value());
  EXPECT_DOUBLE_EQ(*h.Probability, *run.Result.Probability);
  // 20 adjacent classes: the mids step by the class width.
  ASSERT_GT(h.ClassWidth, 0.0);
  // The 20 classes are adjacent, so each midpoint is one class width past the previous one.
  for (std::size_t k = 1; k < 20; ++k) EXPECT_NEAR(h.Mids[k] - h.Mids[k - 1], h.ClassWidth, 1e-12);
  EXPECT_EQ(h.BottomTitle, "T*");
  EXPECT_EQ(h.LeftTitle, "Frequency (300 resamples)");
  ASSERT_EQ(h.Counts.size(), 20u);
  int total = 0;
  for (int c : h.Counts) total += c;
  // Every one of the 300 resamples lands in some class, so nothing is lost off the ends.
  EXPECT_EQ(total, 300);
  EXPECT_DOUBLE_EQ(h.ObservedX, run.Result.Statistic);
  EXPECT_EQ(run.Result.Plots.Caption, "Form");
  // Reference keeps its default in Options, which makes the numerator the bootstrap reference.
  EXPECT_NE(run.Report.find("The bootstrap reference sample is the NUMERATOR.\n"),
            std::string::npos);
}

TEST(FormDifference, SameSeedSameReportWhateverTheThreads) {
  const Sample gorf = LoadExample("gorf.xyz"), gorm = LoadExample("gorm.xyz");
  // Method 0 and method 1 both go through the same checks; the report texts elsewhere show these
  // as the nonparametric and the parametric resampling.
  for (int method : {0, 1}) {
    FormDifferenceOptions o = Options(true, true, 150, 150);
    o.Method = method;
    o.Reference = 1;
    o.Threads = 1;
    const FormRun one = RunForm(gorf, gorm, o, 4242);
    o.Threads = 2;
    const FormRun two = RunForm(gorf, gorm, o, 4242);
    // Repeating the 2-thread run checks that it is repeatable in itself, and not only equal to the
    // 1-thread run.
    const FormRun again = RunForm(gorf, gorm, o, 4242);
    const FormRun other = RunForm(gorf, gorm, o, 4243);
    EXPECT_EQ(one.Report, two.Report) << "method " << method;
    EXPECT_EQ(two.Report, again.Report);
    // A different seed must change the report, so the equality checks above are not met trivially.
    EXPECT_NE(one.Report, other.Report);
  }
}

TEST(FormDifference, BootstrapProbabilityBehaves) {
  // Clearly different forms (female and male gorillas): T is beyond every T*.
  const Sample gorf = LoadExample("gorf.xyz"), gorm = LoadExample("gorm.xyz");
  const int B = 200;
  const FormRun diff = RunForm(gorm, gorf, Options(true, false, B), 7);
  // With B = 200 the bound is 2/201 ≈ 0.00995.
  EXPECT_LE(*diff.Result.Probability, 2.0 / (B + 1));
  // Two samples from one population: the probability is not systematically
  // small.
  const Matrix config = Configuration(6, 2, 11);
  double sum = 0;
  int small = 0;
  // Six pairs of samples come from the same 6-landmark configuration with independent noise seeds.
  // The bounds (a mean above 0.2 and at most one p below 0.05) are loose, so chance variation
  // alone should not fail the test.
  for (unsigned seed = 1; seed <= 6; ++seed) {
    const Sample a = NoisySample(config, 25, 0.2, 100 + seed),
                 b = NoisySample(config, 25, 0.2, 200 + seed);
    const double p = *RunForm(a, b, Options(true, false, B), seed).Result.Probability;
    sum += p;
    if (p < 0.05) ++small;
  }
  EXPECT_GT(sum / 6, 0.2);
  EXPECT_LE(small, 1);
}

TEST(FormDifference, SavedMatrixReadsBackAndUnwritableFileIsANote) {
  const Sample gorf = LoadExample("gorf.xyz"), gorm = LoadExample("gorm.xyz");
  FormDifferenceOptions o = Options(false, false);
  o.SaveFDM = true;
  o.FDMFile = ::testing::TempDir() + "/form_test.fdm";
  const FormRun run = RunForm(gorf, gorm, o);
  std::string text;
  ASSERT_TRUE(LoadTextFile(o.FDMFile, text));
  // rfind with position 0 works as a starts-with check on the title line, the FDM keyword and the
  // 8-landmark header.
  EXPECT_EQ(text.rfind("Form-difference matrix\nFDM\n8L\n", 0), 0u);
  std::string title, keyword;
  int n = 0;
  std::vector<std::string> labels;
  Matrix m;
  const std::string_view kw[] = {"FDM"};
  ASSERT_TRUE(ReadMatrixFile(text, kw, "File type must be FDM", title, keyword, n, labels, m).ok());
  ASSERT_EQ(n, 8);
  for (int i = 2; i <= 8; ++i)
    for (int j = 1; j < i; ++j) EXPECT_NEAR(m(i, j), run.Result.Difference(i, j), 5e-6);
  // Removes the temporary file, so a later run starts without it.
  std::remove(o.FDMFile.c_str());

  // The folder does not exist, so the file cannot be opened. The run must still complete and
  // record exactly one note.
  o.FDMFile = ::testing::TempDir() + "/no-such-folder/x.fdm";
  const FormRun bad = RunForm(gorf, gorm, o);
  EXPECT_TRUE(bad.Result.Completed());
  ASSERT_EQ(bad.Result.Notes.size(), 1u);
  EXPECT_EQ(bad.Result.Notes[0].Text, "FDM file access error");
}

TEST(FormDifference, DegenerateInputsStopWithAMessage) {
  // Landmarks 2 and 3 coincide in every numerator observation.
  Sample a = NoisySample(Configuration(4, 2, 1), 8, 0.1, 5);
  for (int n = 1; n <= a.N; ++n)
    for (int c = 1; c <= 2; ++c) a.Obs[n](3, c) = a.Obs[n](2, c);
  const Sample b = NoisySample(Configuration(4, 2, 1), 8, 0.1, 6);
  const FormRun run = RunForm(a, b, Options(true, false));
  EXPECT_FALSE(run.Result.Completed());
  EXPECT_EQ(run.Result.End().Kind, Severity::Error);
  EXPECT_NE(run.Result.End().Text.find("LND_2 and LND_3"), std::string::npos)
      << run.Result.End().Text;
  // The run stops before any statistic is written, so no nan or inf reaches the report.
  EXPECT_EQ(run.Report.find("nan"), std::string::npos);
  EXPECT_EQ(run.Report.find("inf"), std::string::npos);
  EXPECT_EQ(run.Report.find("T statistic"), std::string::npos);

  // A variance far too large for the distances: the paragraph ends the report.
  Sample wild = NoisySample(Configuration(3, 2, 1), 6, 0.01, 7);
  // Shifts the x coordinate of landmark 3 in observations 1, 3 and 5 by 1000, 3000 and 5000.
  for (int n = 1; n <= wild.N; n += 2) wild.Obs[n](3, 1) += 1000.0 * n;
  // The denominator must also have 3 landmarks; b has 4, so a fresh 3-landmark sample is drawn
  // instead.
  const FormRun failed = RunForm(
      wild, b.K == 3 ? b : NoisySample(Configuration(3, 2, 1), 6, 0.01, 8), Options(false, false));
  EXPECT_FALSE(failed.Result.Completed());
  EXPECT_EQ(failed.Result.End().Text.rfind("Variance too large!  Problem is with landmark: ", 0),
            0u);
  EXPECT_NE(failed.Report.find("        Please check the data for outliers.\n\n"),
            std::string::npos);
  // The stop paragraph ends the report, so no coordinate listing follows it.
  EXPECT_EQ(failed.Report.find("XY(Z) coordinates"), std::string::npos);
}

// Records the progress calls of a run.
struct RecordingProgress : Progress {
  // Last holds the done count of the latest step, and reset puts it back to 0.
  int Steps = 0, Resets = 0, Last = 0;
  void step(int, int done) override {
    ++Steps;
    Last = done;
  }
  void reset() override {
    ++Resets;
    Last = 0;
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
    // Landmark 1 stays at the origin. Landmark 2 sits at (1, 0) in odd observations and at (√21,
    // 0) in even ones, giving squared distances of 1 and 21. Landmark 3 is fixed at (0, 10).
    s.Obs[n](2, 1) = n % 2 ? 1.0 : std::sqrt(21.0);
    s.Obs[n](3, 2) = 10.0;
  }
  const Sample other = NoisySample(Configuration(3, 2, 2), 20, 0.01, 2);
  RandomGenerators rng(5u);
  RecordingProgress progress;
  std::ostringstream report;
  // With B = 1000, at least one resample with too few wide observations is practically certain.
  FormDifferenceOptions o = Options(true, false, 1000);
  Sample a = s, b = other;
  PlainFileAccess files;
  const AnalysisResult r = RunFormDifference(a, b, o, rng, progress, report, files);
  EXPECT_FALSE(r.Completed());
  // The landmark label keeps its padding to 8 characters in the message.
  EXPECT_EQ(r.End().Text, "Variance too large!  Problem is with landmark: LND_2   ");
  const std::string text = report.str();
  // The observed statistic is written before resampling starts; the failure then stops the run
  // before any Probability line.
  EXPECT_NE(text.find("T statistic (max/min): "), std::string::npos);
  EXPECT_EQ(text.find("Probability:"), std::string::npos);
  const std::string tail = "        Please check the data for outliers.\n\n";
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
  // The failure resets the progress at least once, leaving the last count at 0.
  EXPECT_GE(progress.Resets, 1);
  EXPECT_EQ(progress.Last, 0);
  // A failed run produces no plot pages.
  EXPECT_TRUE(r.Plots.empty());
}

TEST(FormDifference, OptionAndSampleChecks) {
  struct Case {
    bool Bootstrap;
    int B;
    bool Intervals;
    int M;
    double Alpha;
    bool Ok;
  };
  // The cases cover these rules: bootstrap with B = 0 is refused; intervals refuse M = 0 or 10 but
  // accept 100; alpha must lie strictly between 0 and 1, and it is ignored when intervals are off.
  const Case cases[] = {
      {true, 1000, true, 1000, 0.1, true}, {true, 0, false, 1000, 0.1, false},
      {false, 0, false, 0, 0.0, true},     {false, 0, true, 0, 0.1, false},
      {false, 0, true, 1000, 0.0, false},  {false, 0, true, 1000, 1.0, false},
      {false, 0, true, 10, 0.1, false},    {false, 0, true, 100, 0.05, true},
  };
  for (const Case& c : cases) {
    DifferenceOptions o;
    o.Bootstrap = c.Bootstrap;
    o.B = c.B;
    o.Intervals = c.Intervals;
    o.M = c.M;
    o.Alpha = c.Alpha;
    EXPECT_EQ(CheckDifferenceOptions(o).ok(), c.Ok) << c.B << " " << c.M << " " << c.Alpha;
  }
  const Sample gorf = LoadExample("gorf.xyz"), mice = LoadExample("mice_c.xyz"),
               mac = LoadExample("macf.xyz");
  // Mismatched example samples are refused in either pairing.
  EXPECT_FALSE(CheckComparableSamples({&gorf, &mice}, {"NUMERATOR", "DENOMINATOR"}).ok());
  EXPECT_FALSE(CheckComparableSamples({&mac, &mice}, {"NUMERATOR", "DENOMINATOR"}).ok());
  Sample two = NoisySample(Configuration(2, 2, 1), 5, 0.1, 1);
  // A 2-landmark sample is refused even when it is paired with itself, so the check tests more
  // than whether the two samples match.
  EXPECT_FALSE(CheckComparableSamples({&two, &two}, {"NUMERATOR", "DENOMINATOR"}).ok());
  EXPECT_TRUE(CheckComparableSamples({&gorf, &gorf}, {"NUMERATOR", "DENOMINATOR"}).ok());
}

}  // namespace
}  // namespace dravina
