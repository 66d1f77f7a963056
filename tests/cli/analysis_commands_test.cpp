// The analysis sub-commands end to end on real example files: exit status,
// messages on stderr, reports and saved files, reproducibility.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "basic/format.h"
#include "support/run_dravina.h"

namespace {

using dravina::testing::Dravina;
using dravina::testing::Result;
using dravina::testing::Slurp;
namespace fs = std::filesystem;

class AnalysisCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(::testing::TempDir()) /
           ("cmd_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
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
  const Result r =
      Dravina("estimate --input '" + Example("gorf.xyz") + "' --output '" + Path("est.txt") +
              "' --save-mean '" + Path("mean.xyz") + "' --save-form-matrix '" + Path("fm.txt") +
              "' --save-sigma '" + Path("sk.txt") + "'");
  EXPECT_EQ(r.ExitCode, 0) << r.Err;
  EXPECT_EQ(r.Err, "Analysis completed!\n");
  const std::string report = Slurp(Path("est.txt"));
  EXPECT_NE(report.find("OUTPUT FOR ESTIMATION PROCEDURE: \n\nInput file: "), std::string::npos);
  EXPECT_NE(report.find("  Rank of improved estimate = 7\n"), std::string::npos);
  EXPECT_EQ(Slurp(Path("mean.xyz")).rfind("XY(Z) coordinates of mean form\nMXYZ\n8L 2\n", 0), 0u);
  EXPECT_EQ(Slurp(Path("fm.txt")).rfind("Form matrix\nFM\n8L\n", 0), 0u);
  EXPECT_EQ(
      Slurp(Path("sk.txt")).rfind("Sigma K* matrix (further-improved estimate)\nSVCV\n8L\n", 0),
      0u);
  // The saved mean form is itself an input.
  const Result back = Dravina("estimate --check --input '" + Path("mean.xyz") + "' --output '" +
                              Path("x.txt") + "'");
  EXPECT_EQ(back.ExitCode, 0) << back.Err;
}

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
  for (const Case& c : cases) {
    const Result r = Dravina(c.Args);
    EXPECT_EQ(r.ExitCode, c.ExitCode) << c.Args << "\n" << r.Err;
    EXPECT_EQ(r.Err, c.Err) << c.Args;
    EXPECT_FALSE(fs::exists(Path("r.txt"))) << c.Args;
  }
}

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
    const auto p = s.find("OUTPUT FILE: ");
    return s.erase(p, s.find('\n', p) - p);
  };
  EXPECT_EQ(strip(ra), strip(rb));
  EXPECT_NE(ra.find("The bootstrap reference sample is the DENOMINATOR.\n"), std::string::npos);
  EXPECT_NE(ra.find("  Parametric (Monte Carlo) resampling was used.\n"), std::string::npos);
}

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
// Width, height and pixels per metre of a PNG file, read from its IHDR and
// pHYs chunks (zeros when missing).
struct PngSize {
  unsigned Width = 0, Height = 0, PerMetre = 0;
};

PngSize ReadPngSize(const std::string& bytes) {
  auto be32 = [&](std::size_t at) {
    unsigned v = 0;
    for (std::size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
    return v;
  };
  PngSize size;
  if (bytes.size() < 33 || bytes.compare(1, 3, "PNG") != 0) return size;
  size.Width = be32(16);
  size.Height = be32(20);
  const std::size_t phys = bytes.find("pHYs");
  if (phys != std::string::npos && phys + 13 <= bytes.size() && bytes[phys + 12] == 1)
    size.PerMetre = be32(phys + 4);
  return size;
}

std::vector<std::vector<std::string>> ReadCsv(const std::string& text) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    std::vector<std::string> fields;
    std::istringstream cells(line);
    std::string cell;
    while (std::getline(cells, cell, ',')) fields.push_back(cell);
    if (!line.empty() && line.back() == ',') fields.emplace_back();
    rows.push_back(fields);
  }
  return rows;
}

std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// The lines of a report section: from the line after `heading` and the empty
// line below it, up to the next empty line.
std::vector<std::string> Section(const std::string& report, const std::string& heading) {
  std::vector<std::string> lines;
  std::size_t at = report.find(heading);
  if (at == std::string::npos) return lines;
  at = report.find("\n\n", at) + 2;
  while (at < report.size() && report[at] != '\n') {
    const std::size_t end = report.find('\n', at);
    lines.push_back(report.substr(at, end - at));
    at = end + 1;
  }
  return lines;
}

// The form run of the gorilla skulls with --plots: pictures of one journal
// column, and tables whose numbers are the report's printed values.
TEST_F(AnalysisCommands, PlotsArePicturesAndTablesOnDisk) {
  const Result r =
      Dravina("form --numerator '" + Example("gorm.xyz") + "' --denominator '" +
              Example("gorf.xyz") + "' --output '" + Path("r.txt") +
              "' --bootstrap 200 --ci 200 --seed 3 --quiet --plots '" + Path("plots") + "'");
  EXPECT_EQ(r.ExitCode, 0) << r.Err;
  EXPECT_EQ(r.Err, "");
  for (const char* f : {"form-histogram.png", "form-histogram.svg", "form-histogram.csv",
                        "form-intervals.png", "form-intervals.svg", "form-intervals.csv"}) {
    ASSERT_TRUE(fs::exists(dir_ / "plots" / f)) << f;
    EXPECT_GT(fs::file_size(dir_ / "plots" / f), 500u) << f;
  }
  // 85 x 60 mm at 300 dpi: 1004 x 709 pixels, 11811 pixels per metre.
  const PngSize png = ReadPngSize(Slurp(dir_ / "plots" / "form-histogram.png"));
  EXPECT_EQ(png.Width, 1004u);
  EXPECT_EQ(png.Height, 709u);
  EXPECT_EQ(png.PerMetre, 11811u);

  const std::string report = Slurp(Path("r.txt"));
  // The histogram: each class's mid and count as the report's text
  // histogram prints them, and the observed T and its probability.
  const auto classes = ReadCsv(Slurp(dir_ / "plots" / "form-histogram.csv"));
  ASSERT_EQ(classes.size(), 21u);
  EXPECT_EQ(classes[0], (std::vector<std::string>{"class", "lower", "upper", "mid", "count",
                                                  "statistic", "observed", "probability"}));
  const std::vector<std::string> text = Section(report, "Probability: ");
  ASSERT_EQ(text.size(), 20u);
  for (std::size_t k = 1; k <= 20; ++k) {
    const std::vector<std::string>& row = classes[k];
    ASSERT_EQ(row.size(), 8u);
    const std::string& line = text[k - 1];
    EXPECT_EQ(dravina::FormatFixed(std::stod(row[3]), 8, 3), line.substr(0, 8)) << k;
    const auto stars = static_cast<std::size_t>(std::count(line.begin(), line.end(), '*'));
    EXPECT_EQ(row[4], std::to_string(stars)) << k;
    EXPECT_NEAR(std::stod(row[2]) - std::stod(row[1]),
                std::stod(classes[1][2]) - std::stod(classes[1][1]), 1e-12);
    EXPECT_EQ(row[5], "T");
  }
  EXPECT_NE(report.find("T statistic (max/min): " +
                        dravina::FormatFixed(std::stod(classes[1][6]), 5, 3) + "\n"),
            std::string::npos);
  EXPECT_NE(
      report.find("Probability: " + dravina::FormatFixed(std::stod(classes[1][7]), 8, 3) + "\n"),
      std::string::npos);

  // The intervals: the rows of the report's sorted section, in its order.
  const auto pairs = ReadCsv(Slurp(dir_ / "plots" / "form-intervals.csv"));
  const std::vector<std::string> sorted = Section(report, "Sorted form-difference matrix: ");
  ASSERT_EQ(sorted.size(), 28u);
  ASSERT_EQ(pairs.size(), 29u);
  EXPECT_EQ(pairs[0], (std::vector<std::string>{"position", "landmark_1", "landmark_2", "label_1",
                                                "label_2", "estimate", "lower", "upper", "alpha"}));
  for (std::size_t k = 1; k <= 28; ++k) {
    const std::vector<std::string>& row = pairs[k];
    const std::vector<std::string> words = Words(sorted[k - 1]);
    ASSERT_EQ(row.size(), 9u);
    ASSERT_EQ(words.size(), 5u);
    EXPECT_EQ(row[0], std::to_string(k));
    EXPECT_EQ(row[3], words[0]);
    EXPECT_EQ(row[4], words[1]);
    EXPECT_EQ("LND_" + row[1], words[0]);
    EXPECT_EQ("LND_" + row[2], words[1]);
    EXPECT_EQ(dravina::FormatFixed(std::stod(row[5]), 0, 3), words[2]) << k;
    EXPECT_EQ(dravina::FormatFixed(std::stod(row[6]), 0, 3), words[3]) << k;
    EXPECT_EQ(dravina::FormatFixed(std::stod(row[7]), 0, 3), words[4]) << k;
    EXPECT_NE(report.find("  Alpha level: " + dravina::FormatFixed(std::stod(row[8]), 3, 2) + "\n"),
              std::string::npos);
  }
}

TEST_F(AnalysisCommands, PlotSizeOptions) {
  const std::string growth = "growth --older-numerator '" + Example("mice_l.xyz") +
                             "' --younger-numerator '" + Example("mice_s.xyz") +
                             "' --older-denominator '" + Example("mice_c.xyz") +
                             "' --younger-denominator '" + Example("mice_s.xyz") + "' --output '" +
                             Path("g.txt") + "' --ci 100 --seed 3 --quiet --force";
  const Result r = Dravina(growth + " --plots '" + Path("plots") +
                           "' --plot-width 120 --plot-height 80 --dpi 200");
  EXPECT_EQ(r.ExitCode, 0) << r.Err;
  // 120 x 80 mm at 200 dpi: 945 x 630 pixels, 7874 pixels per metre.
  const PngSize png = ReadPngSize(Slurp(dir_ / "plots" / "growth-intervals.png"));
  EXPECT_EQ(png.Width, 945u);
  EXPECT_EQ(png.Height, 630u);
  EXPECT_EQ(png.PerMetre, 7874u);
  EXPECT_TRUE(fs::exists(dir_ / "plots" / "growth-intervals.csv"));
  EXPECT_NE(Slurp(dir_ / "plots" / "growth-intervals.svg").find("<svg width=\"120.0"),
            std::string::npos);

  // Sizes the pictures cannot have are refused before the analysis runs.
  struct Case {
    std::string Options;
    std::string Err;
  };
  const Case refused[] = {
      {" --plots '" + Path("p2") + "' --dpi 10",
       "error: --dpi: Value 10 not in range 50 to 2400\n"},
      {" --plot-width 100", "error: --plot-width requires --plots\n"},
      {" --plots '" + Path("p2") + "' --plot-width 500 --plot-height 500 --dpi 1200",
       "error: A picture of 500 x 500 mm at 1200 dpi would have 558 million pixels; choose a "
       "smaller size or "
       "resolution (at most 50 million)\n"},
  };
  for (const Case& c : refused) {
    fs::remove(Path("g.txt"));
    const Result bad = Dravina(growth + c.Options);
    EXPECT_EQ(bad.ExitCode, 2) << c.Options;
    EXPECT_EQ(bad.Err.substr(0, c.Err.size()), c.Err) << bad.Err;
    EXPECT_FALSE(fs::exists(Path("g.txt"))) << c.Options;
  }

  // Plots that cannot be written make the run a failure.
  std::ofstream(Path("taken")) << "a file, not a folder\n";
  const Result failed = Dravina(growth + " --plots '" + Path("taken") + "'");
  EXPECT_EQ(failed.ExitCode, 1);
  EXPECT_EQ(failed.Err, "error: Could not create the folder " + Path("taken") + "\n");
}
#endif

}  // namespace
