// The analysis sub-commands end to end on real example files: exit status,
// messages on stderr, reports and saved files, reproducibility.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/run_dravina.h"

namespace {

using dravina::testing::Dravina;
using dravina::testing::Result;
using dravina::testing::Slurp;
namespace fs = std::filesystem;

// Fixture giving each test an empty directory, named after the test, under the gtest temporary
// directory; it is removed again afterwards, so files of different tests never meet. Example joins
// a name to DRAVINA_EXAMPLES, the directory of the example data files.
class AnalysisCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(::testing::TempDir()) /
           ("cmd_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clearing before creating removes leftovers of an earlier run that ended before TearDown, so
    // every existence check starts from nothing.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  static std::string Example(const std::string& name) {
    return std::string(DRAVINA_EXAMPLES) + "/" + name;
  }
  fs::path dir_;
};

TEST_F(AnalysisCommands, EstimateWritesReportAndSavedFiles) {
  // One run of estimate writes the report and three saved matrices; on success, stderr must hold
  // only the completion message.
  const Result r =
      Dravina("estimate --input '" + Example("gorf.xyz") + "' --output '" + Path("est.txt") +
              "' --save-mean '" + Path("mean.xyz") + "' --save-form-matrix '" + Path("fm.txt") +
              "' --save-sigma '" + Path("sk.txt") + "'");
  EXPECT_EQ(r.ExitCode, 0) << r.Err;
  EXPECT_EQ(r.Err, "Analysis completed!\n");
  const std::string report = Slurp(Path("est.txt"));
  EXPECT_NE(report.find("OUTPUT FOR ESTIMATION PROCEDURE: \n\nInput file: "), std::string::npos);
  EXPECT_NE(report.find("  Rank of improved estimate = 7\n"), std::string::npos);
  // rfind(prefix, 0) == 0 holds only when the file starts with the prefix, so these lines check
  // the headers. 8L agrees with the 8 landmarks of gorf.xyz that the mice_c case below reports.
  EXPECT_EQ(Slurp(Path("mean.xyz")).rfind("XY(Z) coordinates of mean form\nMXYZ\n8L 2\n", 0), 0u);
  EXPECT_EQ(Slurp(Path("fm.txt")).rfind("Form matrix\nFM\n8L\n", 0), 0u);
  EXPECT_EQ(
      Slurp(Path("sk.txt")).rfind("Sigma K* matrix (further-improved estimate)\nSVCV\n8L\n", 0),
      0u);
  // The saved mean form is itself an input.
  const Result back = Dravina("estimate --check --input '" + Path("mean.xyz") + "' --output '" +
                              Path("x.txt") + "'");
  // --check reads the input without writing a report, so exit 0 shows that the saved mean form
  // parses as an input file.
  EXPECT_EQ(back.ExitCode, 0) << back.Err;
}

// Each case is a command with one thing wrong. Exit 2 with "warning:" covers missing names,
// unreadable inputs and bad option values. Exit 1 with "error:" covers data that cannot be
// analysed, such as gorf.xyz with 8 landmarks against mice_c.xyz with 6.
TEST_F(AnalysisCommands, PageChecksAndMessages) {
  struct Case {
    std::string Args;
    int ExitCode;
    std::string Err;
  };
  const std::string gorf = "'" + Example("gorf.xyz") + "'", out = "'" + Path("r.txt") + "'";
  const Case cases[] = {
      {"form --denominator " + gorf + " --output " + out, 2,
       "warning: Numerator input file name not specified\n"},
      {"form --numerator " + gorf + " --output " + out, 2,
       "warning: Denominator input file name not specified\n"},
      {"form --numerator " + gorf + " --denominator " + gorf, 2,
       "warning: Output file name not specified\n"},
      {"form --numerator '" + Path("none.xyz") + "' --denominator " + gorf + " --output " + out, 2,
       "warning: NUMERATOR input file access error\n"},
      {"form --numerator " + gorf + " --denominator " + gorf + " --output " + out +
           " --bootstrap 0",
       2, "warning: Number of bootstrap resamples must be at least 1\n"},
      {"form --numerator " + gorf + " --denominator " + gorf + " --output " + out + " --ci 10", 2,
       "warning: Too few resamples for this alpha level: the percentile bounds fall outside the 10 "
       "resampled "
       "values\n"},
      {"form --numerator " + gorf + " --denominator " + gorf + " --output " + out +
           " --ci 100 --alpha 1.5",
       2, "warning: Alpha level must be greater than 0 and less than 1\n"},
      {"form --numerator " + gorf + " --denominator '" + Example("mice_c.xyz") + "' --output " +
           out,
       1,
       "error: The DENOMINATOR sample has 6 landmarks but the NUMERATOR sample has 8; the samples "
       "must have the "
       "same landmarks\n"},
      {"estimate --input " + gorf + " --output " + out + " --save-mean ''", 2,
       "warning: XYZ file name must be specified\n"},
      {"growth --older-numerator " + gorf + " --younger-numerator " + gorf +
           " --older-denominator " + gorf + " --output " + out,
       2, "warning: Younger denominator input file name not specified\n"},
  };
  // No case may create r.txt. If one did, later cases would meet an existing report and stop at
  // the overwrite question instead of their own check.
  for (const Case& c : cases) {
    const Result r = Dravina(c.Args);
    EXPECT_EQ(r.ExitCode, c.ExitCode) << c.Args << "\n" << r.Err;
    EXPECT_EQ(r.Err, c.Err) << c.Args;
    EXPECT_FALSE(fs::exists(Path("r.txt"))) << c.Args;
  }
}

// Without --force the run exits 2 and the old text stays. With --force the report is overwritten,
// and --quiet drops the completion message, so stderr is empty.
TEST_F(AnalysisCommands, ExistingReportIsKeptWithoutConsent) {
  {
    std::ofstream keep(Path("r.txt"));
    keep << "keep me\n";
  }
  const std::string args = "form --numerator '" + Example("gorm.xyz") + "' --denominator '" +
                           Example("gorf.xyz") + "' --output '" + Path("r.txt") + "'";
  const Result refused = Dravina(args);
  EXPECT_EQ(refused.ExitCode, 2);
  EXPECT_EQ(Slurp(Path("r.txt")), "keep me\n");
  const Result forced = Dravina(args + " --force --quiet");
  EXPECT_EQ(forced.ExitCode, 0) << forced.Err;
  EXPECT_EQ(forced.Err, "");
  EXPECT_NE(Slurp(Path("r.txt")).find("T statistic (max/min): "), std::string::npos);
}

// With one seed, bootstrap and parametric interval resampling must give the same report on 1 or 2
// threads, so results cannot depend on how the work is split.
TEST_F(AnalysisCommands, SameSeedSameReportOnAnyNumberOfThreads) {
  const std::string base =
      "form --numerator '" + Example("macm.xyz") + "' --denominator '" + Example("macf.xyz") +
      "' --bootstrap 200 --ci 200 --ci-method parametric --reference denominator --seed 99 "
      "--quiet --output ";
  const Result a = Dravina(base + "'" + Path("a.txt") + "' --threads 1");
  const Result b = Dravina(base + "'" + Path("b.txt") + "' --threads 2");
  ASSERT_EQ(a.ExitCode, 0) << a.Err;
  ASSERT_EQ(b.ExitCode, 0) << b.Err;
  const std::string ra = Slurp(Path("a.txt")), rb = Slurp(Path("b.txt"));
  // The reports differ only in the output file name line.
  const auto strip = [](std::string s) {
    // Removes from "OUTPUT FILE: " up to, but not including, the end of that line; this is the
    // only line where the two runs differ.
    const auto p = s.find("OUTPUT FILE: ");
    return s.erase(p, s.find('\n', p) - p);
  };
  EXPECT_EQ(strip(ra), strip(rb));
  // These lines show that --reference denominator and --ci-method parametric reached the report.
  EXPECT_NE(ra.find("The bootstrap reference sample is the DENOMINATOR.\n"), std::string::npos);
  EXPECT_NE(ra.find("  Parametric (Monte Carlo) resampling was used.\n"), std::string::npos);
}

// Growth takes four samples. The 6L headers of the saved matrices match the 6 landmarks of
// mice_c.xyz.
TEST_F(AnalysisCommands, GrowthSavesItsMatrices) {
  const Result r =
      Dravina("growth --older-numerator '" + Example("mice_l.xyz") + "' --younger-numerator '" +
              Example("mice_c.xyz") + "' --older-denominator '" + Example("mice_s.xyz") +
              "' --younger-denominator '" + Example("mice_c.xyz") + "' --output '" + Path("g.txt") +
              "' --save-gdm '" + Path("g.gdm") + "' --save-gm-numerator '" + Path("n.gm") +
              "' --save-gm-denominator '" + Path("d.gm") + "' --bootstrap 50 --seed 1 --quiet");
  EXPECT_EQ(r.ExitCode, 0) << r.Err;
  EXPECT_NE(Slurp(Path("g.txt")).find("OUTPUT FOR GROWTH PROCEDURE\n"), std::string::npos);
  EXPECT_EQ(Slurp(Path("g.gdm")).rfind("Growth-difference matrix\nGDM\n6L\n", 0), 0u);
  EXPECT_EQ(Slurp(Path("n.gm")).rfind("Growth matrix for the NUMERATOR\nGM\n6L\n", 0), 0u);
  EXPECT_EQ(Slurp(Path("d.gm")).rfind("Growth matrix for the DENOMINATOR\nGM\n6L\n", 0), 0u);
}

// A sample with a single landmark must be refused with exit 1 before estimation, and no report
// file may appear.
TEST_F(AnalysisCommands, OneLandmarkNeverReachesTheEstimator) {
  {
    std::ofstream one(Path("one.xyz"));
    one << "One\nXYZ\n1 2 3\n1 2\n3 4\n5 6\n";
  }
  const Result r =
      Dravina("estimate --input '" + Path("one.xyz") + "' --output '" + Path("r.txt") + "'");
  EXPECT_EQ(r.ExitCode, 1);
  EXPECT_EQ(r.Err,
            "error: At least 2 landmarks are needed to estimate a mean form (the sample has 1)\n");
  EXPECT_FALSE(fs::exists(Path("r.txt")));
}

// A non-numeric coordinate ("x") must end in a format error with exit 1 rather than a crash. Only
// the start of the message is fixed by the test.
TEST_F(AnalysisCommands, MalformedInputIsAnErrorNotACrash) {
  {
    std::ofstream bad(Path("bad.xyz"));
    bad << "Bad\nXYZ\n3 2 2\n1 2\n3 4\n5 x\n";
  }
  const Result r =
      Dravina("estimate --input '" + Path("bad.xyz") + "' --output '" + Path("r.txt") + "'");
  EXPECT_EQ(r.ExitCode, 1);
  EXPECT_EQ(r.Err.rfind("error: Error in input file format!  ", 0), 0u) << r.Err;
  EXPECT_FALSE(fs::exists(Path("r.txt")));
}

#ifdef DRAVINA_WITH_GUI
// Built only with the GUI. --plots writes each plot as PNG and as SVG into the given directory,
// and the size over 1000 bytes rules out empty files.
TEST_F(AnalysisCommands, PlotsArePicturesOnDisk) {
  const Result r =
      Dravina("form --numerator '" + Example("gorm.xyz") + "' --denominator '" +
              Example("gorf.xyz") + "' --output '" + Path("r.txt") +
              "' --bootstrap 100 --ci 100 --seed 3 --quiet --plots '" + Path("plots") + "'");
  EXPECT_EQ(r.ExitCode, 0) << r.Err;
  EXPECT_EQ(r.Err, "");
  for (const char* f :
       {"form-histogram.png", "form-histogram.svg", "form-intervals.png", "form-intervals.svg"}) {
    ASSERT_TRUE(fs::exists(dir_ / "plots" / f)) << f;
    EXPECT_GT(fs::file_size(dir_ / "plots" / f), 1000u) << f;
  }
  // A PNG file starts with the byte 0x89 followed by "PNG", so bytes 1 to 3 confirm the format.
  EXPECT_EQ(Slurp(dir_ / "plots" / "form-histogram.png").substr(1, 3), "PNG");
}
#endif

}  // namespace
