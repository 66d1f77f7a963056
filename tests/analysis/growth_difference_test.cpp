/*
 * Tests the growth-difference analysis, which takes four samples in the order older numerator,
 * younger numerator, older denominator, younger denominator. RunGrowth runs it with a seeded
 * generator and captures the report. The tests check unit growth for identical samples, that
 * growth reduces to a form difference when the two older samples are equal, the saved GDM and GM
 * files, and a report that stays the same whatever the thread count.
 */
#include "analysis/growth_difference.h"

#include <gtest/gtest.h>

#include <sstream>

#include "analysis/form_difference.h"
#include "basic/matrix_file.h"
#include "test_samples.h"

namespace dravina {
namespace {

using testing::Configuration;
using testing::LoadExample;
using testing::NoisySample;

struct GrowthRun {
  AnalysisResult Result;
  std::string Report;
};

// The array is taken by value, and the pointers handed over point into this copy, which lives
// until the function returns.
GrowthRun RunGrowth(std::array<Sample, 4> s, const GrowthDifferenceOptions& o,
                    std::uint32_t seed = 3) {
  RandomGenerators rng(seed);
  NullProgress progress;
  std::ostringstream report;
  GrowthRun run;
  PlainFileAccess files;
  run.Result = RunGrowthDifference({&s[0], &s[1], &s[2], &s[3]}, o, rng, progress, report, files);
  run.Report = report.str();
  return run;
}

TEST(GrowthDifference, FourIdenticalSamplesGiveUnitGrowth) {
  const Sample m = LoadExample("mice_c.xyz");
  GrowthDifferenceOptions o;
  o.Bootstrap = true;
  o.B = 100;
  o.Threads = 2;
  const GrowthRun run = RunGrowth({m, m, m, m}, o);
  ASSERT_TRUE(run.Result.Completed()) << run.Result.End().Text;
  for (int i = 2; i <= m.K; ++i)
    for (int j = 1; j < i; ++j) EXPECT_NEAR(run.Result.Difference(i, j), 1.0, 1e-12);
  EXPECT_NE(run.Report.find("G statistic (max/min): 1.000\n"), std::string::npos);
  EXPECT_NE(run.Report.find("Probability:    1.000\n"), std::string::npos);
  std::ostringstream header;
  // The header is written on its own, from four file names and a subset name, to check its
  // wording; mice_c contributes 30 observations.
  WriteGrowthHeader(header, GrowthDifferenceInputs{{"a", "b", "c", "d"}, "s"}, {&m, &m, &m, &m});
  EXPECT_NE(header.str().find(
                "YOUNGER DENOMINATOR FILE: d\n\nA subset of landmarks has been analyzed: \n"),
            std::string::npos);
  EXPECT_NE(header.str().find("Number of YOUGER DENOMINATOR observations: 30\n\n"),
            std::string::npos);
  EXPECT_EQ(run.Result.Plots.Caption, "Growth");
  EXPECT_EQ(run.Result.Plots.Histogram->Title, "Bootstrap Distribution of G");
  EXPECT_EQ(run.Result.Plots.Histogram->StatisticName, "G");
  EXPECT_EQ(run.Result.Plots.Histogram->BottomTitle, "G*");
}

TEST(GrowthDifference, GrowthOfEqualFormsIsTheRatioOfFormDifferences) {
  // Older numerator = older denominator: the GDM is younger denominator over
  // younger numerator, the form difference of the two younger samples.
  const Sample older = LoadExample("mice_l.xyz"), y1 = LoadExample("mice_c.xyz"),
               y2 = LoadExample("mice_s.xyz");
  GrowthDifferenceOptions o;
  o.Threads = 1;
  o.GDMFile = ::testing::TempDir() + "/growth.gdm";
  o.NumeratorGMFile = ::testing::TempDir() + "/growth_num.gm";
  // Passing the same older sample as both older numerator and older denominator makes the older
  // forms cancel.
  const GrowthRun run = RunGrowth({older, y1, older, y2}, o);
  ASSERT_TRUE(run.Result.Completed());

  Sample a = y2, b = y1;
  RandomGenerators rng(1);
  NullProgress progress;
  std::ostringstream sink;
  FormDifferenceOptions fo;
  PlainFileAccess files;
  // The younger denominator is passed as the form numerator and the younger numerator as the form
  // denominator, so the form matrix should equal the GDM.
  const AnalysisResult form = RunFormDifference(a, b, fo, rng, progress, sink, files);
  for (int i = 2; i <= older.K; ++i)
    for (int j = 1; j < i; ++j)
      EXPECT_NEAR(run.Result.Difference(i, j), form.Difference(i, j), 1e-12);

  std::string text, title, keyword;
  ASSERT_TRUE(LoadTextFile(o.GDMFile, text));
  int n = 0;
  std::vector<std::string> labels;
  Matrix m;
  const std::string_view gdm[] = {"GDM"};
  ASSERT_TRUE(
      ReadMatrixFile(text, gdm, "File type must be GDM", title, keyword, n, labels, m).ok());
  EXPECT_EQ(title, "Growth-difference matrix");
  // The tolerance of 5e-6 allows for the rounding of the numbers written as text.
  EXPECT_NEAR(m(3, 2), run.Result.Difference(3, 2), 5e-6);
  ASSERT_TRUE(LoadTextFile(o.NumeratorGMFile, text));
  const std::string_view gm[] = {"GM"};
  // The numerator growth matrix is written as its own file under the keyword GM.
  EXPECT_TRUE(ReadMatrixFile(text, gm, "File type must be GM", title, keyword, n, labels, m).ok());
}

TEST(GrowthDifference, ThreadsDoNotChangeTheReport) {
  const Matrix c = Configuration(5, 3, 4);
  std::array<Sample, 4> s = {NoisySample(c, 12, 0.1, 1), NoisySample(c, 10, 0.1, 2),
                             NoisySample(c, 9, 0.1, 3), NoisySample(c, 11, 0.1, 4)};
  GrowthDifferenceOptions o;
  o.Bootstrap = true;
  o.B = 64;
  o.Reference = 1;
  o.Intervals = true;
  o.Method = 1;
  o.M = 80;
  o.Threads = 1;
  const GrowthRun one = RunGrowth(s, o, 9);
  o.Threads = 2;
  const GrowthRun two = RunGrowth(s, o, 9);
  ASSERT_TRUE(one.Result.Completed()) << one.Result.End().Text;
  EXPECT_EQ(one.Report, two.Report);
  // Reference = 1 makes the denominator the bootstrap reference.
  EXPECT_NE(one.Report.find("The bootstrap reference sample is the DENOMINATOR.\n"),
            std::string::npos);
  EXPECT_NE(one.Report.find("  Parametric (Monte Carlo) resampling was used.\n"),
            std::string::npos);
  EXPECT_EQ(one.Result.Plots.Intervals->Title, "GDM Confidence Intervals");
  EXPECT_EQ(one.Result.Plots.Intervals->LeftTitle, "Growth Difference");
}

}  // namespace
}  // namespace dravina
