/*
 * Checks that landmark text in the TPS, NTS, Morphologika and CSV layouts, written here from each
 * shipped XYZ example, is detected by content and imports to the same sample the XYZ reader gives,
 * and that writing it back as XYZ keeps it. The layout writers walk a Sample's 1-based
 * observations and labels, and ExpectSameSample compares counts, coordinates bit for bit and label
 * arrays. Further tests cover content detection, format names, the message for unknown content,
 * the exact XYZ output layout, and that a subset file acts the same on an imported TPS file as on
 * an XYZ file.
 */
#include "basic/landmark_import.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "basic/landmark_file.h"
#include "basic/text_input.h"

namespace dravina {
namespace {

// Numbers as the test writes them: 17 significant digits read back exactly.
std::string Number(double v) {
  char buffer[64];
  // %.17g gives enough significant digits that parsing the text returns the same double, which is
  // what lets the round trips below demand bit-for-bit equality.
  std::snprintf(buffer, sizeof buffer, "%.17g", v);
  return buffer;
}

std::string Coordinates(const Sample& s, int i, const char* between, const char* after) {
  std::string out;
  // Landmarks j, then coordinates c, of observation i: `between` follows each coordinate but a
  // landmark's last, which gets `after`; with " " and "\n" each landmark is one line, with " " and
  // " " the whole specimen is one row.
  for (int j = 1; j <= s.K; ++j) {
    for (int c = 1; c <= s.D; ++c) {
      out += Number(s.Obs[i](j, c));
      out += (c < s.D) ? between : after;
    }
  }
  return out;
}

// Sample labels are held padded, as PadLabel makes them in the first test, while the written
// layouts carry the trimmed name.
std::string Trimmed(const std::string& label) { return TrimLabel(label); }

// The four layouts written from a sample, by hand, as other programs write them.
std::string TpsText(const Sample& s) {
  std::string out;
  for (int i = 1; i <= s.N; ++i) {
    // Three-dimensional samples take the LM3= tag and the others LM=, each followed by the
    // landmark count K.
    out += (s.D == 3 ? "LM3=" : "LM=") + std::to_string(s.K) + "\n";
    out += Coordinates(s, i, " ", "\n");
    out += "IMAGE=scans/" + Trimmed(s.ObsLabels[i]) + ".jpg\nID=" + Trimmed(s.ObsLabels[i]) + "\n";
  }
  return out;
}

std::string NtsText(const Sample& s) {
  // The quote line is a comment; the header gives the N rows and the K*D columns, and the rows
  // follow after the N label lines as one flattened specimen each.
  std::string out = "\" written by the test\n1 " + std::to_string(s.N) + "L " +
                    std::to_string(s.K * s.D) + " 0 DIM=" + std::to_string(s.D) + "\n";
  for (int i = 1; i <= s.N; ++i) out += Trimmed(s.ObsLabels[i]) + "\n";
  for (int i = 1; i <= s.N; ++i) out += Coordinates(s, i, " ", " ") + "\n";
  return out;
}

std::string MorphologikaText(const Sample& s) {
  std::string out = "[individuals]\n" + std::to_string(s.N) + "\n[landmarks]\n" +
                    std::to_string(s.K) + "\n[dimensions]\n" + std::to_string(s.D) + "\n[names]\n";
  for (int i = 1; i <= s.N; ++i) out += Trimmed(s.ObsLabels[i]) + "\n";
  out += "[rawpoints]\n";
  for (int i = 1; i <= s.N; ++i)
    out += "'#" + std::to_string(i) + "\n" + Coordinates(s, i, " ", "\n");
  return out;
}

std::string CsvText(const Sample& s) {
  std::string out = "specimen";
  for (int j = 1; j <= s.K; ++j) {
    // Column names index "xyz" by c - 1, giving x1,y1,x2,y2,... for D = 2 and a z column as well
    // for D = 3.
    for (int c = 1; c <= s.D; ++c) out += std::string(",") + "xyz"[c - 1] + std::to_string(j);
  }
  out += "\n";
  for (int i = 1; i <= s.N; ++i) {
    out += Trimmed(s.ObsLabels[i]) + "," + Coordinates(s, i, ",", ",");
    // With `after` set to "," the row ends in a comma, which becomes the newline; this assumes K*D
    // is at least 1.
    out.back() = '\n';
  }
  return out;
}

Sample ReadXyz(const std::string& text) {
  Sample s;
  SubsetInfo none;
  // No subset is applied; a failed read is recorded as a test failure, and the sample is still
  // returned.
  const Status status = ReadSample(text, nullptr, s, none);
  EXPECT_TRUE(status.ok()) << status.text();
  return s;
}

std::vector<std::string> Examples() {
  std::vector<std::string> paths;
  // Only .xyz files in the DRAVINA_EXAMPLES directory are taken, sorted so the order and the
  // traces are the same on every run.
  for (const auto& entry : std::filesystem::directory_iterator(DRAVINA_EXAMPLES)) {
    if (entry.path().extension() == ".xyz") paths.push_back(entry.path().string());
  }
  std::sort(paths.begin(), paths.end());
  return paths;
}

// Same counts, coordinates (bit for bit) and label arrays.
void ExpectSameSample(const Sample& got, const Sample& want) {
  ASSERT_EQ(got.K, want.K);
  ASSERT_EQ(got.D, want.D);
  ASSERT_EQ(got.N, want.N);
  ASSERT_EQ(got.Obs.size(), want.Obs.size());
  for (int i = 1; i <= want.N; ++i) {
    EXPECT_EQ(got.Obs[i], want.Obs[i]) << "observation " << i;
  }
  EXPECT_EQ(got.LandmarkLabels, want.LandmarkLabels);
  EXPECT_EQ(got.ObsLabels, want.ObsLabels);
}

TEST(LandmarkImportTest, ShippedExamplesGiveTheSameCoordinatesInEveryFormat) {
  const auto paths = Examples();
  // A different number of examples fails here, before any layout is checked.
  ASSERT_EQ(paths.size(), 7u);
  for (const auto& path : paths) {
    SCOPED_TRACE(path);
    std::string xyz;
    ASSERT_TRUE(LoadTextFile(path, xyz));
    Sample original = ReadXyz(xyz);
    // Name every specimen so that the labels travel too.
    for (int i = 1; i <= original.N; ++i) original.ObsLabels[i] = PadLabel("s" + std::to_string(i));

    ImportOptions keep;
    keep.Source = "example";
    // Negative coordinates stay values here, so they compare equal to the originals; Source
    // becomes the imported Title, checked below.
    keep.NegativeAsMissing = false;
    const struct {
      const char* Name;
      std::string Text;
      LandmarkFormat Format;
    } written[] = {{"tps", TpsText(original), LandmarkFormat::Tps},
                   {"nts", NtsText(original), LandmarkFormat::Nts},
                   {"morphologika", MorphologikaText(original), LandmarkFormat::Morphologika},
                   {"csv", CsvText(original), LandmarkFormat::Csv}};
    for (const auto& w : written) {
      SCOPED_TRACE(w.Name);
      EXPECT_EQ(DetectLandmarkFormat(w.Text), w.Format);
      // With no format given, ImportLandmarks picks the layout from the content.
      const Result<ImportedSample> imported = ImportLandmarks(w.Text, std::nullopt, keep);
      ASSERT_TRUE(imported.ok()) << imported.status().text();
      ExpectSameSample(imported->Data, original);
      EXPECT_EQ(imported->Data.Title, "example");

      // Converted to XYZ and read back: the same sample again.
      std::ostringstream out;
      WriteSampleFile(out, imported->Data);
      ExpectSameSample(ReadXyz(out.str()), original);
    }

    // By default a TPS landmark with a negative coordinate is missing, and
    // only those.
    ImportOptions defaults;
    const Result<ImportedSample> tps = ImportTps(TpsText(original), defaults);
    ASSERT_TRUE(tps.ok());
    int negative = 0;
    for (int i = 1; i <= original.N; ++i) {
      for (int j = 1; j <= original.K; ++j) {
        bool any = false;
        // A landmark counts as missing when any of its coordinates is negative; then every
        // coordinate reads 9999 and MissingLandmarks grows by one per landmark, so a 2D landmark
        // (-1, 3) becomes (9999, 9999) and adds 1.
        for (int c = 1; c <= original.D; ++c) any = any || original.Obs[i](j, c) < 0;
        negative += any ? 1 : 0;
        for (int c = 1; c <= original.D; ++c) {
          EXPECT_EQ(tps->Data.Obs[i](j, c), any ? 9999.0 : original.Obs[i](j, c));
        }
      }
    }
    EXPECT_EQ(tps->MissingLandmarks, negative);
  }
}

TEST(LandmarkImportTest, FormatDetectedFromTheContent) {
  // The cases include leading bytes and blank lines before a TPS tag, an NTS header with no quote
  // comment, semicolon- and tab-separated rows taken as CSV, and text that matches nothing or is
  // empty, which gives no format.
  const struct {
    const char* Text;
    std::optional<LandmarkFormat> Format;
  } cases[] = {
      {"title\n  xyz \n2 2 1\n1 2\n3 4\n", LandmarkFormat::Xyz},
      {"mean\nMXYZ\n2 2\n1 2\n3 4\n", LandmarkFormat::Xyz},
      {"\xEF\xBB\xBF\n\nlm = 2\n1 2\n", LandmarkFormat::Tps},
      {"LM3=1\n1 2 3\n", LandmarkFormat::Tps},
      {"' comment\n[individuals]\n1\n", LandmarkFormat::Morphologika},
      {"\" comment\n1 30L 16L 0 DIM=2\n", LandmarkFormat::Nts},
      {"1 4 6 1 -999\n", LandmarkFormat::Nts},
      {"# comment\nid,x1,y1\n", LandmarkFormat::Csv},
      {"a;1,5;2\n", LandmarkFormat::Csv},
      {"1\t2\t3\t4\t5\t6\t7\n", LandmarkFormat::Csv},
      {"just words\nand more\n", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DetectLandmarkFormat(c.Text), c.Format) << c.Text;
  }
}

TEST(LandmarkImportTest, FormatNames) {
  std::optional<LandmarkFormat> format = LandmarkFormat::Xyz;
  // "Auto" parses to an empty optional, which leaves the format to detection.
  EXPECT_TRUE(ParseLandmarkFormatName("Auto", format));
  EXPECT_FALSE(format.has_value());
  for (const auto f : {LandmarkFormat::Xyz, LandmarkFormat::Tps, LandmarkFormat::Nts,
                       LandmarkFormat::Morphologika, LandmarkFormat::Csv}) {
    EXPECT_TRUE(ParseLandmarkFormatName(LandmarkFormatName(f), format));
    EXPECT_EQ(format, f);
  }
  // The uppercase "TPS" is accepted, while "xlsx" is rejected and returns false.
  EXPECT_TRUE(ParseLandmarkFormatName("TPS", format));
  EXPECT_EQ(format, LandmarkFormat::Tps);
  EXPECT_FALSE(ParseLandmarkFormatName("xlsx", format));
}

TEST(LandmarkImportTest, ContentOfNoKnownFormatGetsTheXyzReadersMessage) {
  // Content of no known layout falls to the XYZ reader, so its warning-level message comes back.
  const Result<ImportedSample> got = ImportLandmarks("just words\nand more\n", std::nullopt, {});
  ASSERT_FALSE(got.ok());
  EXPECT_EQ(got.status().severity(), Severity::Warning);
  EXPECT_EQ(got.status().text(), "File type must be XYZ or MXYZ");
}

TEST(LandmarkImportTest, WrittenXyzFileLayout) {
  Sample s;
  s.Title = "two\nlines";
  s.K = 2;
  s.D = 2;
  s.N = 2;
  s.LandmarkLabelMode = 'L';
  s.ObsLabelMode = 'L';
  s.LandmarkLabels = {"", "na sion ", "        "};
  s.ObsLabels = {"", "spec one", "b       "};
  s.SizeObservations();
  s.Obs[1](1, 1) = 0.1;
  s.Obs[1](1, 2) = -0.0;
  s.Obs[1](2, 1) = 1e-7;
  s.Obs[1](2, 2) = 9999;
  s.Obs[2](1, 1) = 123456789.125;
  s.Obs[2](1, 2) = -2.5e300;
  s.Obs[2](2, 1) = 1.0 / 3.0;
  s.Obs[2](2, 2) = 12;
  std::ostringstream out;
  WriteSampleFile(out, s);
  // The newline in the title becomes a space, the space inside a label becomes an underscore, a
  // blank landmark label becomes LND_2, -0.0 prints as -0, and numbers take their shortest
  // round-tripping digits such as 0.3333333333333333.
  EXPECT_EQ(out.str(),
            "two lines\nXYZ\n2L 2 2A\nna_sion  LND_2    \n"
            "spec one\n0.1 -0\n1e-07 9999\n"
            "b       \n123456789.125 -2.5e+300\n0.3333333333333333 12\n");
  const Sample back = ReadXyz(out.str());
  for (int i = 1; i <= 2; ++i) EXPECT_EQ(back.Obs[i], s.Obs[i]);
  // EXPECT_EQ treats -0 and 0 as equal, so the sign of the zero read back is checked on its own.
  EXPECT_TRUE(std::signbit(back.Obs[1](1, 2)));
  EXPECT_EQ(back.LandmarkLabels[1], "na_sion ");
  EXPECT_EQ(back.ObsLabels[1], "spec one");
}

TEST(LandmarkImportTest, SubsetAppliedToAnImportAsToAnXyzFile) {
  // Landmark j of specimen i at (10 i + j, -j) in both layouts.
  std::string tps;
  // The XYZ text gets exactly the same coordinate lines as the TPS text, so both readers see the
  // same numbers.
  std::string xyz = "t\nXYZ\n5 2 3\n";
  for (int i = 1; i <= 3; ++i) {
    tps += "LM=5\n";
    for (int j = 1; j <= 5; ++j) {
      const std::string line = std::to_string(10 * i + j) + " " + std::to_string(-j) + "\n";
      tps += line;
      xyz += line;
    }
  }
  ImportOptions options;
  options.Source = "t";
  options.NegativeAsMissing = false;
  // The K file lists landmarks 4 and 2 to keep, and they come out in ascending order; the D file
  // lists 1 and 5 to drop, leaving 2, 3 and 4.
  for (const std::string subset_text : {"s\nSUB\nK 2\n4 2\n", "s\nSUB\nD 2\n1 5\n"}) {
    SCOPED_TRACE(subset_text);
    Sample from_tps;
    SubsetInfo tps_subset;
    std::vector<std::string> notes;
    ASSERT_TRUE(
        ReadLandmarkSample(tps, std::nullopt, options, &subset_text, from_tps, tps_subset, &notes)
            .ok());
    Sample from_xyz;
    SubsetInfo xyz_subset;
    ASSERT_TRUE(
        ReadLandmarkSample(xyz, std::nullopt, options, &subset_text, from_xyz, xyz_subset).ok());
    ExpectSameSample(from_tps, from_xyz);
    EXPECT_EQ(tps_subset.Kept, xyz_subset.Kept);
    EXPECT_EQ(tps_subset.Listed, xyz_subset.Listed);
    // Hand check of the kept landmarks: 2 and 4 in the first subset, 2..4 in the second.
    const std::vector<int> kept =
        subset_text[6] == 'K' ? std::vector<int>{2, 4} : std::vector<int>{2, 3, 4};
    ASSERT_EQ(from_tps.K, static_cast<int>(kept.size()));
    for (std::size_t m = 0; m < kept.size(); ++m) {
      // Specimen 3's landmark j has x = 30 + j, so each kept row shows which original landmark it
      // came from.
      EXPECT_EQ(from_tps.Obs[3](static_cast<int>(m) + 1, 1), 30 + kept[m]);
      EXPECT_EQ(from_tps.LandmarkLabels[m + 1], LandmarkLabel(kept[m]));
    }
    // Row 5 still exists after the subset but reads 0 rather than the old value 35.
    EXPECT_EQ(from_tps.Obs[3](5, 1), 0.0);
    EXPECT_TRUE(notes.empty());
  }

  // A subset that does not fit the imported K gives the subset reader's message.
  const std::string too_far = "s\nSUB\nK 1\n6\n";
  Sample s;
  SubsetInfo subset;
  // Landmark 6 against an imported K of 5 gives the subset reader's range error.
  const Status status = ReadLandmarkSample(tps, LandmarkFormat::Tps, options, &too_far, s, subset);
  EXPECT_EQ(status.text(), "Error in subset file format!  Landmark number 6 is outside 1 to 5");
}

}  // namespace
}  // namespace dravina
