/*
 * Tests the landmark text reader. ReadSample takes a title line, a type line, and a count line of
 * K, D and N with optional label suffixes. Optional landmark and observation labels follow, then D
 * numbers per landmark for each observation; a subset file can keep or drop listed landmarks.
 * ReadUnknowns reads the same layout under type UNK. Cases cover label modes, loose number syntax,
 * CRLF line ends, renumbering under subsets, and the exact message and severity for each malformed
 * input or subset file. The step functions are also called one by one, with the caller sizing the
 * sample between them.
 */
#include "basic/landmark_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dravina {
namespace {

// Loads a file from the test data folder. A failed load is reported under the file name, but the
// test goes on with the empty text, which then fails in the reader.
std::string Fixture(const std::string& name) {
  std::string text;
  EXPECT_TRUE(LoadTextFile(std::string(DRAVINA_TEST_DATA) + "/" + name, text)) << name;
  return text;
}

// Label vectors are 1-based with an unused slot 0, so this copies entries 1..n for comparison.
std::vector<std::string> Labels(const std::vector<std::string>& labels, int n) {
  return std::vector<std::string>(labels.begin() + 1, labels.begin() + 1 + n);
}

// Landmark j of a generated sample file lies at (10 * i + j, -j) for
// observation i (third coordinate 100 * i + j when D = 3).
std::string GeneratedFile(int k, int d, int n) {
  // The count line carries no label suffixes, so these files get generated LND_ and OBS_ labels
  // and are checked by coordinate values.
  std::string text = "generated\nXYZ\n" + std::to_string(k) + " " + std::to_string(d) + " " +
                     std::to_string(n) + "\n";
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= k; ++j) {
      text += std::to_string(10 * i + j) + " " + std::to_string(-j);
      if (d == 3) text += " " + std::to_string(100 * i + j);
      text += "\n";
    }
  }
  return text;
}

TEST(LandmarkFileTest, PlainSampleWithGeneratedLabels) {
  // The type line is matched regardless of case and surrounding blanks. Loose number forms are
  // accepted: "-1.5e1" gives -15, "+2." gives 2, ".25" gives 0.25, "-0" gives 0 and "1E2" gives
  // 100.
  const std::string text =
      "My sample\n  xyz \n5 2 3\n"
      "1 2\n3 4\n5 6\n7 8\n9 10\n"
      "11 12 13\n\t14  15\n17 18\n19 20\n21 22\n"  // a third value on a line is ignored
      "-1.5e1 +2.\n.25 -0\n1E2 3\n4\n5\n6 7\n";    // a short line takes the next line's value
  Sample s;
  SubsetInfo subset;
  std::string type;
  // On failure the call is repeated without the type pointer only to print its status text.
  ASSERT_TRUE(ReadSample(text, nullptr, s, subset, &type))
      << ReadSample(text, nullptr, s, subset).text();
  EXPECT_EQ(type, "XYZ");
  EXPECT_EQ(s.Title, "My sample");
  EXPECT_EQ(s.K, 5);
  EXPECT_EQ(s.D, 2);
  EXPECT_EQ(s.N, 3);
  // 'N' marks labels that were generated rather than read; generated labels are padded with blanks
  // to 8 characters.
  EXPECT_EQ(s.LandmarkLabelMode, 'N');
  EXPECT_EQ(s.ObsLabelMode, 'N');
  EXPECT_EQ(Labels(s.LandmarkLabels, 5),
            (std::vector<std::string>{"LND_1   ", "LND_2   ", "LND_3   ", "LND_4   ", "LND_5   "}));
  EXPECT_EQ(Labels(s.ObsLabels, 3), (std::vector<std::string>{"OBS_1   ", "OBS_2   ", "OBS_3   "}));
  EXPECT_FALSE(subset.InUse);
  const double expected[3][5][2] = {{{1, 2}, {3, 4}, {5, 6}, {7, 8}, {9, 10}},
                                    {{11, 12}, {14, 15}, {17, 18}, {19, 20}, {21, 22}},
                                    {{-15, 2}, {0.25, 0}, {100, 3}, {4, 5}, {6, 7}}};
  for (int i = 1; i <= 3; ++i) {
    for (int j = 1; j <= 5; ++j) {
      for (int c = 1; c <= 2; ++c) {
        EXPECT_EQ(s.Obs[i](j, c), expected[i - 1][j - 1][c - 1]) << i << " " << j << " " << c;
      }
    }
  }
}

TEST(LandmarkFileTest, ListedLandmarkLabelsAndOneLabelLinePerObservation) {
  Sample s;
  SubsetInfo subset;
  ASSERT_TRUE(ReadSample(Fixture("ten_landmarks.xyz"), nullptr, s, subset));
  // The mode keeps the case of the count line's suffix letter, as the "2a" case further down also
  // shows. 'l' reads a list of landmark labels, and 'a' reads a label line before each
  // observation.
  EXPECT_EQ(s.LandmarkLabelMode, 'l');
  EXPECT_EQ(s.ObsLabelMode, 'a');
  EXPECT_EQ(s.K, 10);
  EXPECT_EQ(s.N, 2);
  EXPECT_EQ(Labels(s.LandmarkLabels, 10),
            (std::vector<std::string>{"nas     ", "bre     ", "lam     ", "opi     ", "bas     ",
                                      "zyg     ", "por     ", "orb     ", "max     ", "pal     "}));
  // The first 8 characters of each label line.
  EXPECT_EQ(Labels(s.ObsLabels, 2), (std::vector<std::string>{"specimen", "specimen"}));
  EXPECT_EQ(s.Obs[2](10, 1), 20.0);
  EXPECT_EQ(s.Obs[2](10, 2), -10.0);
}

TEST(LandmarkFileTest, ObservationLabelListAndCrLfLineEnds) {
  // Both label lists use 'L'. The observation list spreads over two lines, with a leading blank on
  // " beta" that must not reach the label. CRLF ends must leave no carriage return in labels or
  // numbers, and the last data line has no line end at all.
  const std::string text =
      "t\r\nXYZ\r\n2L 3 2L\r\nfirst second\r\nalpha\r\n beta\r\n"
      "1 2 3\r\n4 5 6\r\n7 8 9\r\n10 11 12";
  Sample s;
  SubsetInfo subset;
  ASSERT_TRUE(ReadSample(text, nullptr, s, subset));
  EXPECT_EQ(Labels(s.LandmarkLabels, 2), (std::vector<std::string>{"first   ", "second  "}));
  EXPECT_EQ(Labels(s.ObsLabels, 2), (std::vector<std::string>{"alpha   ", "beta    "}));
  EXPECT_EQ(s.Obs[2](2, 3), 12.0);
  EXPECT_EQ(s.Obs[1](2, 1), 4.0);
}

TEST(LandmarkFileTest, MeanFormFile) {
  // An MXYZ count line has only K and D; N is set to 1, and the type is reported upper-cased.
  const std::string text = "Mean\nmxyz\n4L 3\na b c d\n1 2 3\n4 5 6\n7 8 9\n10 11 12\n";
  Sample s;
  SubsetInfo subset;
  std::string type;
  ASSERT_TRUE(ReadSample(text, nullptr, s, subset, &type));
  EXPECT_EQ(type, "MXYZ");
  EXPECT_EQ(s.K, 4);
  EXPECT_EQ(s.D, 3);
  EXPECT_EQ(s.N, 1);
  EXPECT_EQ(Labels(s.LandmarkLabels, 4),
            (std::vector<std::string>{"a       ", "b       ", "c       ", "d       "}));
  EXPECT_EQ(s.ObsLabels[1], "OBS_1   ");
  EXPECT_EQ(s.Obs[1](4, 3), 12.0);

  // "A" on a mean-form count line is accepted and generates labels.
  ASSERT_TRUE(ReadSample("Mean\nMXYZ\n2a 2\n1 2\n3 4\n", nullptr, s, subset));
  EXPECT_EQ(s.LandmarkLabelMode, 'a');
  EXPECT_EQ(s.LandmarkLabels[2], "LND_2   ");
}

TEST(LandmarkFileTest, CountTokensReadFromTheirLeadingDigits) {
  Sample s;
  SubsetInfo subset;
  // "$2" is hexadecimal, "2x" stops at the x, the remainder "1 junk" is the
  // third token and gives N = 1.
  ASSERT_TRUE(ReadSample("t\nXYZ\n$2   2x   1 junk\n1 2\n3 4\n", nullptr, s, subset));
  EXPECT_EQ(s.K, 2);
  EXPECT_EQ(s.D, 2);
  EXPECT_EQ(s.N, 1);
}

TEST(LandmarkFileTest, ExampleFileReadsCompletely) {
  Sample s;
  SubsetInfo subset;
  std::string text;
  ASSERT_TRUE(LoadTextFile(std::string(DRAVINA_EXAMPLES) + "/gorf.xyz", text));
  ASSERT_TRUE(ReadSample(text, nullptr, s, subset));
  EXPECT_EQ(s.K, 8);
  EXPECT_EQ(s.D, 2);
  EXPECT_EQ(s.N, 30);
  // First landmark of the first specimen, as in the file.
  EXPECT_EQ(s.Obs[1](1, 1), 5.0);
  EXPECT_EQ(s.Obs[1](1, 2), 193.0);
  // Last landmark of the last specimen: the last two numbers of the file.
  TextInput in(text);
  std::vector<double> all;
  std::string_view skip;
  // Skipping the title, type and count lines leaves only numbers, since this file has no label
  // lines.
  for (int i = 0; i < 3; ++i) in.ReadLine(skip);
  double v = 0;
  while (in.ReadReal(v) == ReadResult::Ok) all.push_back(v);
  // There are exactly K * D * N numbers, so the last two belong to landmark 8 of observation 30.
  ASSERT_EQ(all.size(), 8u * 2u * 30u);
  EXPECT_EQ(s.Obs[30](8, 1), all[all.size() - 2]);
  EXPECT_EQ(s.Obs[30](8, 2), all.back());
}

TEST(LandmarkFileTest, SubsetKeepsListedLandmarks) {
  Sample s;
  SubsetInfo subset;
  const std::string sub = Fixture("keep_three.sub");
  ASSERT_TRUE(ReadSample(Fixture("ten_landmarks.xyz"), &sub, s, subset));
  EXPECT_TRUE(subset.InUse);
  EXPECT_EQ(subset.Title, "keep three");
  EXPECT_EQ(subset.Mode, 'K');
  EXPECT_EQ(subset.Count, 3);
  EXPECT_EQ(subset.Kept, 3);
  EXPECT_EQ(subset.Listed, (std::vector<int>{2, 5, 7}));
  EXPECT_EQ(s.K, 3);
  // Kept labels move to slots 1..3 in landmark order, and every slot left over becomes a single
  // blank.
  EXPECT_EQ(Labels(s.LandmarkLabels, 10),
            (std::vector<std::string>{"bre     ", "bas     ", "por     ", " ", " ", " ", " ", " ",
                                      " ", " "}));
  EXPECT_EQ(s.Obs[1](1, 1), 2.0);
  EXPECT_EQ(s.Obs[1](2, 1), 5.0);
  EXPECT_EQ(s.Obs[2](3, 1), 17.0);
  EXPECT_EQ(s.Obs[2](3, 2), -7.0);
  // The arrays keep the size of the header; rows past Kept stay as sized.
  EXPECT_EQ(s.Obs[2].rows(), 10);
  EXPECT_EQ(s.Obs[2](4, 1), 0.0);
  EXPECT_EQ(s.Obs[2](10, 2), 0.0);
}

TEST(LandmarkFileTest, SubsetDropsListedLandmarks) {
  Sample s;
  SubsetInfo subset;
  const std::string sub = Fixture("drop_two.sub");
  ASSERT_TRUE(ReadSample(Fixture("ten_landmarks.xyz"), &sub, s, subset));
  EXPECT_EQ(subset.Mode, 'd');
  EXPECT_EQ(subset.Kept, 8);
  EXPECT_EQ(s.K, 8);
  EXPECT_EQ(s.LandmarkLabels[1], "bre     ");
  EXPECT_EQ(s.LandmarkLabels[8], "max     ");
  EXPECT_EQ(s.LandmarkLabels[9], " ");
  // Landmarks 1 and 10 are dropped, as the labels show, so slot j holds original landmark j + 1.
  // Its second coordinate in observation 2 is therefore -(j + 1).
  for (int j = 1; j <= 8; ++j) EXPECT_EQ(s.Obs[2](j, 2), -(j + 1)) << j;
}

TEST(LandmarkFileTest, DropSubsetAboveOneHundredLandmarksKeepsEveryUnlistedLandmark) {
  Sample s;
  SubsetInfo subset;
  // The subset count line may carry trailing words, and its list may run over several lines with
  // blank lines in between.
  const std::string sub = "big\nSUB\nD 3 trailing words\n\n 1 105\n\n120\n";
  ASSERT_TRUE(ReadSample(GeneratedFile(120, 3, 2), &sub, s, subset));
  EXPECT_EQ(subset.Kept, 117);
  EXPECT_EQ(s.K, 117);
  // Kept landmarks in order: 2..104, 106..119.
  EXPECT_EQ(s.LandmarkLabels[1], "LND_2   ");
  EXPECT_EQ(s.LandmarkLabels[104], "LND_106 ");
  EXPECT_EQ(s.LandmarkLabels[117], "LND_119 ");
  // Slot 104 is landmark 106, and GeneratedFile puts its x in observation 2 at 10 * 2 + 106. Slot
  // 117 is landmark 119, with z = 100 * 2 + 119 and y = -119.
  EXPECT_EQ(s.Obs[2](104, 1), 20.0 + 106);
  EXPECT_EQ(s.Obs[2](117, 3), 200.0 + 119);
  EXPECT_EQ(s.Obs[1](117, 2), -119.0);
}

TEST(LandmarkFileTest, UnknownsFile) {
  const std::string text = "To classify\n unk\n3 2 2\n1 2\n3 4\n5 6\n7 8\n9 10\n11 12\n";
  Sample s;
  SubsetInfo subset;
  ASSERT_TRUE(ReadUnknowns(text, nullptr, s, subset));
  EXPECT_EQ(s.K, 3);
  EXPECT_EQ(s.N, 2);
  EXPECT_EQ(s.Obs[2](3, 2), 12.0);
  EXPECT_EQ(s.ObsLabels[2], "OBS_2   ");

  // Landmarks 3 and 1 are listed but stored in landmark order. So observation 2's first and second
  // kept x values are 7 (landmark 1) and 11 (landmark 3).
  const std::string sub = "s\nSUB\nk 2\n3 1\n";
  ASSERT_TRUE(ReadUnknowns(text, &sub, s, subset));
  EXPECT_EQ(s.K, 2);
  EXPECT_EQ(s.Obs[2](1, 1), 7.0);
  EXPECT_EQ(s.Obs[2](2, 1), 11.0);

  const Status wrong = ReadUnknowns("t\nXYZ\n3 2 2\n", nullptr, s, subset);
  // A wrong file type is a warning rather than an error, as it also is for ReadSample in the bad
  // input cases.
  EXPECT_EQ(wrong.severity(), Severity::Warning);
  EXPECT_EQ(wrong.text(), "File type must be UNK");
  // An unknowns file is not a sample file, and MXYZ is not an unknowns form.
  EXPECT_EQ(ReadSample(text, nullptr, s, subset).text(), "File type must be XYZ or MXYZ");
  EXPECT_EQ(ReadUnknowns("t\nMXYZ\n1 2\n1 2\n", nullptr, s, subset).text(),
            "File type must be UNK");
  // With generated labels, the message for an unreadable value names the observation as OBS_1.
  EXPECT_EQ(ReadUnknowns("t\nUNK\n3 2 1\n1 2\n3 4\n5 x\n", nullptr, s, subset).text(),
            "Error in input file format!  Problem is with OBS_1");
}

TEST(LandmarkFileTest, UnreadableNumberNamesTheObservationAndKeepsWhatWasRead) {
  // The value "12,5" in observation 4 cannot be read. The values before it stay stored, and its
  // own slot is left at 0.
  const std::string data = "1 2\n3 4\n5 6\n7 8\n9 10\n11 12\n13 14\n12,5 1\n";
  Sample s;
  SubsetInfo subset;
  Status st = ReadSample("t\nXYZ\n2 2 4\n" + data, nullptr, s, subset);
  EXPECT_EQ(st.severity(), Severity::Error);
  EXPECT_EQ(st.text(), "Error in input file format!  Problem is with OBS_4");
  EXPECT_EQ(s.Obs[3](2, 2), 12.0);
  EXPECT_EQ(s.Obs[4](1, 2), 14.0);
  EXPECT_EQ(s.Obs[4](2, 1), 0.0);

  // Listed labels are trimmed in the message; the subset is not applied.
  const std::string sub = "s\nSUB\nK 1\n2\n";
  st = ReadSample("t\nXYZ\n2 2 4L\n a b c  long_name_x\n" + data, &sub, s, subset);
  // Listed observation labels are cut to their first 8 characters, so long_name_x becomes
  // long_nam.
  EXPECT_EQ(st.text(), "Error in input file format!  Problem is with long_nam");
  EXPECT_EQ(s.K, 2);
  EXPECT_EQ(s.ObsLabels[4], "long_nam");
  EXPECT_EQ(s.LandmarkLabels[2], "LND_2   ");
  EXPECT_EQ(s.Obs[3](1, 1), 11.0);  // landmark 2 stored as the first kept one

  // A per-observation label line is the label of the message.
  st = ReadSample("t\nXYZ\n1 2 2A\n  spec one  \n1 2\nspec two\n1 x\n", nullptr, s, subset);
  // The message trims the label, while the stored label keeps its blanks.
  EXPECT_EQ(st.text(), "Error in input file format!  Problem is with spec two");
  EXPECT_EQ(s.ObsLabels[1], "  spec o");  // the first 8 characters, kept as they are
}

// One malformed input, with the severity and exact message the reader must return for it.
struct BadCase {
  const char* Name;
  std::string Text;
  Severity Kind;
  std::string Message;
};

TEST(LandmarkFileTest, BadInputGivesItsMessage) {
  const std::string e = "Error in input file format!  ";
  // Length limits are tested one character over. "XYZ" plus 253 blanks is 256 characters against a
  // limit of 255, "1 2 1" plus 96 blanks is 101 against 100, and labels of 257 exceed 256. "too
  // many values" has 4999 * 3 * 10000 = 149,970,000 coordinates, above the cap. Overflowing,
  // negative and unreadable K all give the same range message as a K above 4999.
  const BadCase cases[] = {
      {"empty file", "", Severity::Warning, "File type must be XYZ or MXYZ"},
      {"wrong type", "t\nXY Z\n1 2 1\n1 2\n", Severity::Warning, "File type must be XYZ or MXYZ"},
      {"long type", "t\nXYZ" + std::string(253, ' ') + "\n1 2 1\n1 2\n", Severity::Error,
       e + "Type line is longer than 255 characters"},
      {"no count line", "t\nXYZ\n", Severity::Error, e + "Count line is missing"},
      {"long count line", "t\nXYZ\n1 2 1" + std::string(96, ' ') + "\n1 2\n", Severity::Error,
       e + "Count line is longer than 100 characters"},
      {"K zero", "t\nXYZ\n0 2 1\n1 2\n", Severity::Error,
       e + "Number of landmarks must be between 1 and 4999"},
      {"K not a number", "t\nXYZ\nx 2 1\n1 2\n", Severity::Error,
       e + "Number of landmarks must be between 1 and 4999"},
      {"K negative", "t\nXYZ\n-3 2 1\n1 2\n", Severity::Error,
       e + "Number of landmarks must be between 1 and 4999"},
      {"K overflow", "t\nXYZ\n99999999999 2 1\n1 2\n", Severity::Error,
       e + "Number of landmarks must be between 1 and 4999"},
      {"K above cap", "t\nXYZ\n5000 2 1\n1 2\n", Severity::Error,
       e + "Number of landmarks must be between 1 and 4999"},
      {"absurd counts", "t\nXYZ\n999999999 3 999999999\n1 2 3\n", Severity::Error,
       e + "Number of landmarks must be between 1 and 4999"},
      {"D one", "t\nXYZ\n1 1 1\n1\n", Severity::Error, e + "Number of dimensions must be 2 or 3"},
      {"D four", "t\nMXYZ\n1 4\n1 2 3 4\n", Severity::Error,
       e + "Number of dimensions must be 2 or 3"},
      {"D missing", "t\nXYZ\n1\n1 2\n", Severity::Error, e + "Number of dimensions must be 2 or 3"},
      {"N zero", "t\nXYZ\n1 2 0\n1 2\n", Severity::Error,
       e + "Number of observations must be between 1 and 1000000"},
      {"N label suffix only", "t\nXYZ\n1 2 L\nx\n1 2\n", Severity::Error,
       e + "Number of observations must be between 1 and 1000000"},
      {"N huge", "t\nXYZ\n1 2 1000001\n1 2\n", Severity::Error,
       e + "Number of observations must be between 1 and 1000000"},
      {"too many values", "t\nXYZ\n4999 3 10000\n1 2 3\n", Severity::Error,
       e + "Too many coordinates (at most 33554432)"},
      {"too few lines", "t\nXYZ\n3 2 2\n1 2\n3 4\n5 6\n7 8\n9 10\n", Severity::Error,
       e + "File is too short for the numbers of landmarks and observations given"},
      {"too few numbers", "t\nXYZ\n2 2 2\n1 2\n3\n5 6\n7 8\n", Severity::Error,
       e + "File is too short for the numbers of landmarks and observations given"},
      {"lines for label lines", "t\nXYZ\n1L 2 1A\nlab\n", Severity::Error,
       e + "File is too short for the numbers of landmarks and observations given"},
      {"numbers run out", "t\nXYZ\n2 2 2\n1 2\n3\n4 5\n6 7 8\n\n", Severity::Error,
       e + "File ends in the data of OBS_2"},
      {"landmark labels end", "t\nXYZ\n3L 2 1\na b\n", Severity::Error,
       e + "File is too short for the numbers of landmarks and observations given"},
      {"landmark label line too long", "t\nXYZ\n1L 2 1\n" + std::string(257, 'a') + "\n1 2\n",
       Severity::Error, e + "Landmark label line is longer than 256 characters"},
      {"observation label line too long", "t\nXYZ\n1 2 1L\n" + std::string(257, 'a') + "\n1 2\n",
       Severity::Error, e + "Observation label line is longer than 256 characters"},
      {"label line of an observation missing", "t\nXYZ\n1 2 2A\na\n1\n\n\n2 3 4", Severity::Error,
       e + "File ends before the label of observation 2"},
      {"label line of an observation too long",
       "t\nXYZ\n1 2 1A\n" + std::string(257, 'a') + "\n1 2\n", Severity::Error,
       e + "Label line of observation 1 is longer than 256 characters"},
      {"infinite value", "t\nXYZ\n1 2 1\n1e400 2\n", Severity::Error, e + "Problem is with OBS_1"},
  };
  // Each case starts from a new sample and subset, so nothing from an earlier case can carry into
  // the next.
  for (const auto& c : cases) {
    Sample s;
    SubsetInfo subset;
    const Status st = ReadSample(c.Text, nullptr, s, subset);
    EXPECT_FALSE(st.ok()) << c.Name;
    EXPECT_EQ(st.severity(), c.Kind) << c.Name;
    EXPECT_EQ(st.text(), c.Message) << c.Name;
  }
}

TEST(LandmarkFileTest, BadSubsetGivesItsMessage) {
  const std::string e = "Error in subset file format!  ";
  const std::string input = GeneratedFile(10, 2, 1);
  // Every case runs against a generated file with 10 landmarks, so 10 is the upper bound in the
  // range messages. The mode letter must be the first character of its line, and either case is
  // read: "d" reaches the repeat check. The count may run from 0 to K, but keeping 0 or dropping
  // all 10 leaves no landmark.
  const BadCase cases[] = {
      {"empty", "", Severity::Error, e + "File ends before the mode line"},
      {"no mode line", "t\nSUB\n", Severity::Error, e + "File ends before the mode line"},
      {"long type", "t\n" + std::string(256, 'S') + "\nK 1\n1\n", Severity::Error,
       e + "Type line is longer than 255 characters"},
      {"empty mode line", "t\nSUB\n\nK 1\n1\n", Severity::Error, e + "Mode must be K or D"},
      {"mode X", "t\nSUB\nX 1\n1\n", Severity::Error, e + "Mode must be K or D"},
      {"mode after a blank", "t\nSUB\n K 1\n1\n", Severity::Error, e + "Mode must be K or D"},
      {"count missing", "t\nSUB\nK", Severity::Error,
       e + "File ends before the number of landmarks listed"},
      {"count not integer", "t\nSUB\nK 1.0\n1\n", Severity::Error,
       e + "Number of landmarks listed is not an integer"},
      {"count negative", "t\nSUB\nD -1\n", Severity::Error,
       e + "Number of landmarks listed must be between 0 and 10"},
      {"count above K", "t\nSUB\nK 11\n1 2 3 4 5 6 7 8 9 10 11\n", Severity::Error,
       e + "Number of landmarks listed must be between 0 and 10"},
      {"keep nothing", "t\nSUB\nK 0\n", Severity::Error,
       e + "The subset must keep at least one landmark"},
      {"drop everything", "t\nSUB\nD 10\n1 2 3 4 5 6 7 8 9 10\n", Severity::Error,
       e + "The subset must keep at least one landmark"},
      {"list ends", "t\nSUB\nK 3\n1 2\n", Severity::Error,
       e + "File ends before all 3 landmark numbers are read"},
      {"entry not integer", "t\nSUB\nK 3\n1 x 2\n", Severity::Error,
       e + "Entry 2 of the landmark list is not an integer"},
      {"number zero", "t\nSUB\nK 2\n1 0\n", Severity::Error,
       e + "Landmark number 0 is outside 1 to 10"},
      {"number above K", "t\nSUB\nD 1\n11\n", Severity::Error,
       e + "Landmark number 11 is outside 1 to 10"},
      {"number far above", "t\nSUB\nK 1\n5000\n", Severity::Error,
       e + "Landmark number 5000 is outside 1 to 10"},
      {"repeated keep", "t\nSUB\nK 3\n4 2 4\n", Severity::Error,
       e + "Landmark number 4 is listed twice"},
      {"repeated drop", "t\nSUB\nd 2\n3\n3\n", Severity::Error,
       e + "Landmark number 3 is listed twice"},
  };
  for (const auto& c : cases) {
    Sample s;
    SubsetInfo subset;
    // The input file is valid, so the subset text alone decides each outcome.
    const Status st = ReadSample(input, &c.Text, s, subset);
    EXPECT_FALSE(st.ok()) << c.Name;
    EXPECT_EQ(st.severity(), c.Kind) << c.Name;
    EXPECT_EQ(st.text(), c.Message) << c.Name;
  }
}

TEST(LandmarkFileTest, SubsetNumbersAreCheckedAgainstTheLandmarkCap) {
  // The landmark numbers of a subset must stay below 5000 even for a caller
  // that passes a larger K.
  SubsetInfo subset;
  TextInput in("t\nSUB\nK 1\n4999\n");
  // Landmark 4999 is accepted and Keep maps it to 1, the first kept slot; 5000 is refused although
  // K is 100000.
  ASSERT_TRUE(ReadSubsetFile(in, subset, 100000));
  EXPECT_EQ(subset.Keep(4999), 1);
  TextInput over("t\nSUB\nK 1\n5000\n");
  EXPECT_EQ(ReadSubsetFile(over, subset, 100000).text(),
            "Error in subset file format!  Landmark number 5000 is outside 1 to 4999");
}

TEST(LandmarkFileTest, RoutinesCalledOneByOne) {
  // The sequence a page runs by hand, with its own sizing between the steps.
  const std::string text = "t\nXYZ\n3L 2 2\nx y z\n1 2\n3 4\n5 6\n7 8\n9 10\n11 12\n";
  const std::string subset_text = "s\nSUB\nK 1\n3\n";
  TextInput in(text);
  TextInput sub(subset_text);
  Sample s;
  SubsetInfo subset;
  std::string type;
  ASSERT_TRUE(ReadSampleHeader(in, &sub, s, type, subset));
  EXPECT_TRUE(subset.InUse);
  EXPECT_EQ(subset.Kept, 0);  // set once the data are read
  // Unsized arrays are refused rather than written past their end.
  EXPECT_EQ(ReadSampleData(in, s, subset).text(),
            "Sample arrays are not sized for the header counts");
  // Labels are read before the observation arrays are sized, in the order they appear in the file.
  s.SizeLabels();
  ASSERT_TRUE(ReadLabels(in, s));
  s.SizeObservations();
  ASSERT_TRUE(ReadSampleData(in, s, subset));
  // K drops to 1 only once ReadSampleData applies the subset, which moves the kept label z from
  // slot 3 to slot 1.
  EXPECT_EQ(s.K, 1);
  EXPECT_EQ(subset.Kept, 1);
  EXPECT_EQ(s.LandmarkLabels[1], "z       ");
  EXPECT_EQ(s.Obs[2](1, 2), 12.0);
}

TEST(LandmarkFileTest, LabelListsEndingEarlyWhenReadWithoutTheHeaderChecks) {
  // Behind ReadSampleHeader the line check makes these unreachable; a caller
  // that sets the counts itself still gets a message, not a read past the end.
  Sample s;
  s.K = 3;
  s.D = 2;
  s.N = 2;
  s.LandmarkLabelMode = 'L';
  s.SizeLabels();
  // Only two of the three landmark labels are present, so the list runs out.
  TextInput landmarks("a\nb\n");
  EXPECT_EQ(ReadLabels(landmarks, s).text(),
            "Error in input file format!  File ends before all landmark labels are read");
  s.LandmarkLabelMode = 'N';
  // Landmark labels are switched off, leaving only the observation list, which holds one of the
  // two labels.
  s.ObsLabelMode = 'l';
  TextInput observations("one\n");
  EXPECT_EQ(ReadLabels(observations, s).text(),
            "Error in input file format!  File ends before all observation labels are read");
}

}  // namespace
}  // namespace dravina
