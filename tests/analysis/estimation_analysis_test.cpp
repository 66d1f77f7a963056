/*
 * Runs RunEstimation end to end on four inputs: a hand-checked report for a sample with no
 * variation, saved files read back and compared with the sample, a failing run that must leave an
 * existing save file unchanged, and a single observation with a save path that cannot be written.
 * ExpectReport compares reports line by line through Lines, Tokens and IsZero. It allows a sign
 * difference only on zero values and inside the coordinate block.
 */
#include "analysis/estimation_analysis.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "basic/landmark_file.h"
#include "basic/matrix_file.h"
#include "basic/report.h"
#include "basic/report_clock.h"
#include "test_samples.h"

namespace dravina {
namespace {

// Both reports are split the same way; a trailing newline adds no final empty line.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// A whitespace split loses the column positions, so ExpectReport checks line lengths separately.
std::vector<std::string> Tokens(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  for (std::string t; in >> t;) out.push_back(t);
  return out;
}

// Example: "-0.000", "0" and "0.00000" count as zero; "-.", "." and "-0.001" do not.
bool IsZero(const std::string& t) {
  return t.find_first_not_of("-0.") == std::string::npos && t.find('0') != std::string::npos;
}

// Compares a report with the hand-written expectation line by line, to the
// character, except that (a) a value that rounds to zero may carry a minus
// sign and (b) inside the coordinate block the sign of a coordinate is free
// (principal axes have no preferred direction). Lines must keep their length.
void ExpectReport(const std::string& actual, const std::string& expected) {
  const auto a = Lines(actual), e = Lines(expected);
  ASSERT_EQ(a.size(), e.size()) << actual;
  bool coordinates = false;
  for (std::size_t k = 0; k < e.size(); ++k) {
    if (e[k].rfind("XY(Z) coordinates", 0) == 0) coordinates = true;
    if (e[k].empty() && k > 0 && e[k - 1].empty()) coordinates = false;
    if (a[k] == e[k]) continue;
    const auto ta = Tokens(a[k]), te = Tokens(e[k]);
    // Tokens must match in number, and the line must keep its length unless its last expected
    // token is zero.
    bool same = ta.size() == te.size() && (a[k].size() == e[k].size() || IsZero(te.back()));
    for (std::size_t t = 0; same && t < te.size(); ++t) {
      if (ta[t] == te[t]) continue;
      // One leading minus is removed from each side before comparing. Example: "-2.000" against
      // "2.000" passes only inside the coordinate block; "-0.000" against "0.000" passes anywhere;
      // "-4.000" against "4.000" fails in a matrix.
      const std::string ua = ta[t][0] == '-' ? ta[t].substr(1) : ta[t];
      const std::string ue = te[t][0] == '-' ? te[t].substr(1) : te[t];
      same = ua == ue && (coordinates || IsZero(te[t]));
    }
    EXPECT_TRUE(same) << "line " << k + 1 << "\n  actual:   [" << a[k] << "]\n  expected: [" << e[k]
                      << "]";
    // This step is reached only for lines that differ; a differing line whose expected text is
    // empty also ends the coordinate block.
    if (coordinates) coordinates = !e[k].empty();
  }
}

// The header reads 4 landmarks, 2 dimensions and 2 observations. The second rectangle is the first
// shifted by (5, 5), for example (2, 1) to (7, 6), so both have one form and no variance.
const char* kRectangle =
    "Rectangle\nXYZ\n4 2 2\n"
    "2 1\n-2 1\n-2 -1\n2 -1\n"
    "7 6\n3 6\n3 4\n7 4\n";

TEST(EstimationAnalysis, HandCheckedReport) {
  Sample s;
  SubsetInfo subset;
  ASSERT_TRUE(ReadSample(kRectangle, nullptr, s, subset).ok());
  // The date line of a fixed clock (in UTC), as in reproducible runs.
  std::ostringstream report;
  // A fixed clock makes the date line of the header the same on every run.
  WriteReportHeader(report, BannerVariant::Standard, "OUTPUT FOR ESTIMATION PROCEDURE: ",
                    FormatReportTime(ReportClock::Fixed(1700000000).Now()));
  WriteEstimationHeader(report, {"rect.xyz", "rect.out", ""}, s);
  PlainFileAccess files;
  const AnalysisResult r = RunEstimation(s, EstimationOptions{}, report, files);
  ASSERT_TRUE(r.Completed());
  EXPECT_EQ(r.End().Text, "Analysis completed!");
  EXPECT_TRUE(r.Notes.empty());
  // Two copies of one rectangle: V = 0, the mean form is the rectangle in its
  // principal axes (x spread 16, y spread 4), Sigma K is 0 with rank 0.
  const std::string zero5 = "  0.00000 ";
  // Mean form matrix entries are landmark distances. Example: LND_1 (2, 1) to LND_3 (-2, -1) is
  // sqrt(16 + 4) = 4.472.
  ExpectReport(
      report.str(),
      std::string("Dravina version 1.0.1 beta (5/31/01)\n") + std::string(kBannerSubtitle) +
          "\n\n11/14/23 22:13:20\n\nOUTPUT FOR ESTIMATION PROCEDURE: \n\n"
          "Input file: rect.xyz\nOutput file: rect.out\n\n"
          "Rectangle\n\n"
          "Number of landmarks:    4\nNumber of dimensions:   2\nNumber of observations: 2\n\n"
          "XY(Z) coordinates of mean form\n\n"
          "LND_1      2.000   1.000 \n"
          "LND_2     -2.000   1.000 \n"
          "LND_3     -2.000  -1.000 \n"
          "LND_4      2.000  -1.000 \n\n"
          "Mean form matrix\n\n"
          "LND_1      0.000 \n"
          "LND_2      4.000   0.000 \n"
          "LND_3      4.472   2.000   0.000 \n"
          "LND_4      2.000   4.472   4.000   0.000 \n\n"
          "Improved estimate of Sigma K* (Lele 1993):\n\n"
          "LND_1   " +
          zero5 +
          "\n"
          "LND_2   " +
          zero5 + zero5 +
          "\n"
          "LND_3   " +
          zero5 + zero5 + zero5 +
          "\n"
          "LND_4   " +
          zero5 + zero5 + zero5 + zero5 +
          "\n\n"
          "  Rank of improved estimate = 0\n"
          "  If rank<=K-2, use of further-improved estimate is suggested.\n\n"
          "Further-improved estimate of Sigma K*:\n\n"
          "LND_1   " +
          zero5 +
          "\n"
          "LND_2   " +
          zero5 + zero5 +
          "\n"
          "LND_3   " +
          zero5 + zero5 + zero5 +
          "\n"
          "LND_4   " +
          zero5 + zero5 + zero5 + zero5 + "\n\n");
}

// Saves the mean form, form matrix and Sigma K for the gorf.xyz example, then parses each file
// back and compares it with the sample within 5e-6.
TEST(EstimationAnalysis, SavedFilesReadBack) {
  Sample s = testing::LoadExample("gorf.xyz");
  EstimationOptions o;
  o.SaveMeanForm = o.SaveFormMatrix = o.SaveSigmaK = true;
  o.MeanFormFile = ::testing::TempDir() + "/est_mean.xyz";
  o.FormMatrixFile = ::testing::TempDir() + "/est.fm";
  o.SigmaKFile = ::testing::TempDir() + "/est.svcv";
  std::ostringstream report;
  PlainFileAccess files;
  const AnalysisResult r = RunEstimation(s, o, report, files);
  ASSERT_TRUE(r.Completed());
  EXPECT_TRUE(r.Notes.empty());
  // The gorilla skulls (coordinates in the hundreds): rank 7 of 8.
  EXPECT_NE(report.str().find("  Rank of improved estimate = 7\n"), std::string::npos);

  std::string text;
  ASSERT_TRUE(LoadTextFile(o.MeanFormFile, text));
  Sample mean;
  SubsetInfo none;
  ASSERT_TRUE(ReadSample(text, nullptr, mean, none).ok());
  EXPECT_EQ(mean.N, 1);
  EXPECT_EQ(mean.K, 8);
  // Labels are indexed from 1 and padded to eight characters.
  EXPECT_EQ(mean.LandmarkLabels[8], "LND_8   ");
  for (int i = 1; i <= 8; ++i)
    for (int c = 1; c <= 2; ++c) EXPECT_NEAR(mean.Obs[1](i, c), s.MeanForm(i, c), 5e-6);

  // Each tuple pairs a file with its keyword and the matrix it must reproduce. The SVCV file is
  // checked against the further-improved estimate.
  for (const auto& [file, keyword, m] : {std::tuple{o.FormMatrixFile, "FM", &s.MeanFormMatrix},
                                         std::tuple{o.SigmaKFile, "SVCV", &s.SigmaKFurther}}) {
    ASSERT_TRUE(LoadTextFile(file, text));
    std::string title, kw;
    int n = 0;
    std::vector<std::string> labels;
    Matrix read;
    const std::string_view keywords[] = {keyword};
    ASSERT_TRUE(ReadMatrixFile(text, keywords, "wrong type", title, kw, n, labels, read).ok())
        << file;
    ASSERT_EQ(n, 8);
    // Only the lower triangle, j <= i, is compared.
    for (int i = 1; i <= 8; ++i)
      for (int j = 1; j <= i; ++j) EXPECT_NEAR(read(i, j), (*m)(i, j), 5e-6);
    std::remove(file.c_str());
  }
  std::remove(o.MeanFormFile.c_str());
}

// Landmark 3's x coordinate runs 5, 500, 5, -700 across the four observations while the others
// stay fixed. The run must fail before writing and leave the file's "precious" content in place.
TEST(EstimationAnalysis, FailureLeavesSaveFilesUntouched) {
  // Landmark 3 jumps far between observations: variance too large.
  const char* wild =
      "Wild\nXYZ\n3 2 4\n0 0\n10 0\n5 8\n0 0\n10 0\n500 8\n0 0\n10 0\n5 8\n0 0\n10 0\n-700 8\n";
  Sample s;
  SubsetInfo subset;
  ASSERT_TRUE(ReadSample(wild, nullptr, s, subset).ok());
  EstimationOptions o;
  o.SaveMeanForm = true;
  o.MeanFormFile = ::testing::TempDir() + "/keep_me.xyz";
  {
    std::ofstream existing(o.MeanFormFile);
    existing << "precious\n";
  }
  std::ostringstream report;
  PlainFileAccess files;
  const AnalysisResult r = RunEstimation(s, o, report, files);
  EXPECT_FALSE(r.Completed());
  EXPECT_EQ(r.End().Kind, Severity::Error);
  EXPECT_EQ(r.End().Text.rfind("Variance too large!  Problem is with landmark: ", 0), 0u);
  EXPECT_NE(report.str().find("ERROR:  The program has produced a \"Variance too large\" error\n"),
            std::string::npos);
  // The report stops at the error, before the mean form matrix.
  EXPECT_EQ(report.str().find("Mean form matrix"), std::string::npos);
  std::string text;
  ASSERT_TRUE(LoadTextFile(o.MeanFormFile, text));
  EXPECT_EQ(text, "precious\n");
  std::remove(o.MeanFormFile.c_str());
}

TEST(EstimationAnalysis, SingleObservationAndUnwritableSaveFile) {
  Sample s;
  SubsetInfo subset;
  // The MXYZ header gives landmarks and dimensions with no observation count, and one form
  // follows.
  ASSERT_TRUE(ReadSample("Mean\nMXYZ\n3 2\n0 0\n3 0\n0 4\n", nullptr, s, subset).ok());
  EstimationOptions o;
  o.SaveFormMatrix = true;
  o.FormMatrixFile = ::testing::TempDir() + "/no-such-dir/x.fm";
  o.SaveSigmaK = true;
  o.SigmaKFile = ::testing::TempDir() + "/never.svcv";
  std::ostringstream report;
  PlainFileAccess files;
  const AnalysisResult r = RunEstimation(s, o, report, files);
  ASSERT_TRUE(r.Completed());
  // The first note is the form matrix write failure; the second is not checked here.
  ASSERT_EQ(r.Notes.size(), 2u);
  EXPECT_EQ(r.Notes[0].Text, "FM file access error");
  EXPECT_EQ(report.str().find("Sigma K"), std::string::npos);
  // Row LND_3 holds the distances from (0, 4) to (0, 0) and to (3, 0), 4 and 5.
  EXPECT_NE(report.str().find("LND_3      4.000   5.000   0.000 \n"), std::string::npos);
  std::string text;
  // The Sigma K file must not exist, because the report has no Sigma K section for a single
  // observation.
  EXPECT_FALSE(LoadTextFile(o.SigmaKFile, text));
}

}  // namespace
}  // namespace dravina
