/*
 * Tests the reader and writers for the plain-text matrix format. The format is a title line, a
 * keyword line, a size line with an optional "L" that marks a label list, then lower-triangle
 * rows. Reads go through Read, which gathers ReadMatrixFile's Status and out-parameters into one
 * MatrixRead. Writes go to string streams and are often read back to check the round trip, with
 * mean-form files read back through ReadSample instead. Matrices and label vectors are 1-based,
 * and label slot 0 is left empty.
 */
#include "basic/matrix_file.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "basic/landmark_file.h"

namespace dravina {
namespace {

// Holds each out-parameter of ReadMatrixFile beside its Status, so a failed read can still be
// checked for the values it stored before stopping.
struct MatrixRead {
  Status Outcome;
  std::string Title, Keyword;
  int N = 0;
  std::vector<std::string> Labels;
  Matrix M;
};

// The defaults are the ordination keyword list and its refusal message. Tests pass other lists to
// show that both the accepted keywords and the message come from the caller.
MatrixRead Read(const std::string& text,
                std::span<const std::string_view> keywords = kOrdinationMatrixKeywords,
                std::string_view message = kOrdinationMatrixMessage) {
  MatrixRead r;
  r.Outcome = ReadMatrixFile(text, keywords, message, r.Title, r.Keyword, r.N, r.Labels, r.M);
  return r;
}

// std::getline yields no empty element after a final line end, so the count equals the number of
// written lines.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(MatrixFileTest, DissimilaritiesWithoutLabels) {
  // Each row takes only as many values as its index. Row 3 reads 2 3 0 and drops "extra 9", while
  // row 4 finds 4, 5 6 and 0 on three lines and reads on until it has four. The size " 4 " is
  // accepted with its spaces, and the keyword comes back upper-cased.
  const MatrixRead r = Read("Distances\ndist\n 4 \n0\n1 0\n2 3 0 extra 9\n4\n5 6\n0\n");
  ASSERT_TRUE(r.Outcome) << r.Outcome.text();
  EXPECT_EQ(r.Title, "Distances");
  EXPECT_EQ(r.Keyword, "DIST");
  EXPECT_EQ(r.N, 4);
  // With no "L" on the size line, labels are generated as OBS_i padded to eight characters.
  EXPECT_EQ(r.Labels,
            (std::vector<std::string>{"", "OBS_1   ", "OBS_2   ", "OBS_3   ", "OBS_4   "}));
  // Row 4 continues on the following lines: 4, 5, 6, 0.
  const double lower[4][4] = {{0, 0, 0, 0}, {1, 0, 0, 0}, {2, 3, 0, 0}, {4, 5, 6, 0}};
  // Only the lower triangle is in the file and the reader mirrors it, so both M(i, j) and M(j, i)
  // must match.
  for (int i = 1; i <= 4; ++i) {
    for (int j = 1; j <= i; ++j) {
      EXPECT_EQ(r.M(i, j), lower[i - 1][j - 1]) << i << " " << j;
      EXPECT_EQ(r.M(j, i), lower[i - 1][j - 1]) << i << " " << j;
    }
  }
}

TEST(MatrixFileTest, LabelListOverTwoLines) {
  // The size "3L" makes the reader collect three labels before the values, across as many lines as
  // needed. "  ear" loses its leading spaces, and every label is padded to eight characters.
  const MatrixRead r = Read("t\nFDM\n3L\nnose chin\n  ear\n1\n2 3\n4 5 6\n");
  ASSERT_TRUE(r.Outcome) << r.Outcome.text();
  EXPECT_EQ(r.Labels, (std::vector<std::string>{"", "nose    ", "chin    ", "ear     "}));
  EXPECT_EQ(r.M(3, 2), 5.0);
  EXPECT_EQ(r.M(2, 3), 5.0);
  EXPECT_EQ(r.M(3, 3), 6.0);
}

TEST(MatrixFileTest, KeywordListsArePerPage) {
  const std::string fm = "Form matrix\n fm\n2l\na b\n0\n5 0\n";
  // The keyword " fm" is trimmed and upper-cased to FM, which the default list refuses. A keyword
  // refusal is a Warning, not an Error, and its text is the caller's message unchanged.
  const MatrixRead refused = Read(fm);
  EXPECT_EQ(refused.Outcome.severity(), Severity::Warning);
  EXPECT_EQ(refused.Outcome.text(), "File type must be DIST,,DDM,,GDM,,FDM,, or SDM");

  static constexpr std::array<std::string_view, 3> kTransform = {"FM", "GM", "TRANS"};
  const MatrixRead accepted = Read(fm, kTransform, "Transformation file type wrong");
  ASSERT_TRUE(accepted.Outcome);
  EXPECT_EQ(accepted.Keyword, "FM");
  EXPECT_EQ(accepted.M(1, 2), 5.0);
  // DIST fits the default list but not kTransform, so the caller's message comes back.
  const MatrixRead other = Read("t\nDIST\n1\n0\n", kTransform, "Transformation file type wrong");
  EXPECT_EQ(other.Outcome.text(), "Transformation file type wrong");
  EXPECT_EQ(other.Outcome.severity(), Severity::Warning);

  // Keyword matching ignores case, and with size 1 the single value 7 fills the whole matrix.
  for (const char* keyword : {"DIST", "ddm", "Gdm", "FDM", "sdm"}) {
    EXPECT_TRUE(Read(std::string("t\n") + keyword + "\n1\n7\n").Outcome) << keyword;
  }
}

TEST(MatrixFileTest, BadInputGivesItsMessage) {
  const std::string e = "Error in matrix file format!  ";
  // Every size failure shares this message: zero, negative, a bare L, text, above 5000, or too
  // large for an int.
  const std::string size = e + "Matrix size must be between 1 and 5000";
  struct Case {
    const char* Name;
    std::string Text;
    std::string Message;
  };
  // "long type" is DIST plus 252 spaces, 256 characters, one past the limit, and "long size line"
  // is 101 characters. "numbers run out" holds four numbers where a size-2 triangle needs three.
  // Row 1 keeps only its first value and drops both 9s, so row 2 ends after one value.
  const Case cases[] = {
      {"empty", "", "File type must be DIST,,DDM,,GDM,,FDM,, or SDM"},
      {"long type", "t\nDIST" + std::string(252, ' ') + "\n1\n1\n",
       e + "Type line is longer than 255 characters"},
      {"no size line", "t\nDIST\n", e + "Size line is missing"},
      {"long size line", "t\nDIST\n1" + std::string(100, ' ') + "\n1\n",
       e + "Size line is longer than 100 characters"},
      {"size zero", "t\nDIST\n0\n", size},
      {"size negative", "t\nDIST\n-2\n1\n2 3\n", size},
      {"size only L", "t\nDIST\nL\na\n1\n", size},
      {"size not a number", "t\nDIST\nx\n1\n", size},
      {"size above cap", "t\nDIST\n5001\n1\n", size},
      {"size overflow", "t\nDIST\n99999999999\n1\n", size},
      {"too few lines", "t\nDIST\n3\n1\n2 3 4 5 6\n",
       e + "File is too short for a matrix of size 3"},
      {"too few numbers", "t\nDIST\n3\n1\n2\n3\n", e + "File is too short for a matrix of size 3"},
      {"label line too long", "t\nDIST\n1L\n" + std::string(257, 'a') + "\n1\n",
       e + "Label line is longer than 256 characters"},
      {"value not a number", "t\nDIST\n2\n1\n2 1,5\n", "Error in matrix file format!"},
      {"infinite value", "t\nDIST\n1\n-1e999\n", "Error in matrix file format!"},
      {"numbers run out", "t\nDIST\n2\n1 9 9\n2\n", e + "File ends in row 2"},
  };
  // Only the empty input, refused at the keyword check, is a Warning; every format failure is an
  // Error.
  for (const auto& c : cases) {
    const MatrixRead r = Read(c.Text);
    EXPECT_FALSE(r.Outcome.ok()) << c.Name;
    EXPECT_EQ(r.Outcome.text(), c.Message) << c.Name;
    EXPECT_EQ(r.Outcome.severity(),
              c.Name == std::string("empty") ? Severity::Warning : Severity::Error)
        << c.Name;
  }
  // Values read before an unreadable one remain.
  const MatrixRead partial = Read("t\nDIST\n3\n1\n2 3\n4 x 6\n");
  // Row 3 stops at "x", yet its first value 4 is already stored and mirrored, and rows 1 and 2 are
  // complete.
  EXPECT_EQ(partial.Outcome.text(), "Error in matrix file format!");
  EXPECT_EQ(partial.M(3, 1), 4.0);
  EXPECT_EQ(partial.M(1, 3), 4.0);
  EXPECT_EQ(partial.M(2, 2), 3.0);
}

// The lower-level routines check their own arguments. A 1 by 1 matrix cannot take order 2, a
// negative order is refused like a bad size line, and an 'L' list holding one label for two ends
// early.
TEST(MatrixFileTest, RoutinesRefuseUnsizedOrUnreasonableArguments) {
  TextInput in("1\n");
  Matrix small(1, 1);
  EXPECT_EQ(ReadMatrixData(in, small, 2).text(), "Matrix is not sized for the order of the file");
  std::vector<std::string> labels;
  EXPECT_EQ(ReadMatrixLabels(in, -1, 'N', labels).text(),
            "Error in matrix file format!  Matrix size must be between 1 and 5000");
  TextInput list("a\n");
  EXPECT_EQ(ReadMatrixLabels(list, 2, 'L', labels).text(),
            "Error in matrix file format!  File ends before all labels are read");
}

std::vector<std::string> NumberedLabels(int n, const char* stem) {
  // Slot 0 stays empty so the vector indexes like the reader's 1-based label lists.
  std::vector<std::string> labels(static_cast<std::size_t>(n) + 1);
  for (int i = 1; i <= n; ++i) labels[static_cast<std::size_t>(i)] = stem + std::to_string(i);
  return labels;
}

// Each label takes a nine-character field, eight for the label and one space. A line ends after
// every eighth label and after the last, but never twice: eight labels give one line, nine give
// two, and none give nothing.
TEST(MatrixFileTest, LabelBlockEndsWithExactlyOneLineEnd) {
  auto block = [](int n) {
    std::ostringstream out;
    WriteLabelBlock(out, NumberedLabels(n, "L"), n);
    return out.str();
  };
  const std::string eight =
      "L1       L2       L3       L4       L5       L6       L7       L8       \n";
  EXPECT_EQ(block(0), "");
  EXPECT_EQ(block(1), "L1       \n");
  EXPECT_EQ(block(8), eight);
  EXPECT_EQ(block(9), eight + "L9       \n");
  EXPECT_EQ(Lines(block(16)).size(), 2u);
  EXPECT_EQ(Lines(block(17)).size(), 3u);
  // Labels longer than 8 characters are cut.
  std::ostringstream out;
  // Only the first eight characters of a longer label are written.
  WriteLabelBlock(out, {"", "abcdefghij"}, 1);
  EXPECT_EQ(out.str(), "abcdefgh \n");
}

// A matrix file holds the title, keyword, size (with "L" when labels are passed), label block,
// then row i with its first i values. A mean-form file uses keyword MXYZ and size line "kL d", and
// writes all d columns of each row. Values use five decimals in an eight-character field, and
// 12345.67800 runs wider.
TEST(MatrixFileTest, WrittenLayouts) {
  Matrix m(2, 2);
  m(1, 1) = 1.0;
  m(2, 1) = m(1, 2) = -2.5;
  m(2, 2) = 12345.678;
  const std::vector<std::string> labels = {"", "a", "bb"};
  std::ostringstream fdm, dist, mean;
  WriteMatrixFile(fdm, "Form-difference matrix", "FDM", m, 2, &labels);
  EXPECT_EQ(fdm.str(),
            "Form-difference matrix\nFDM\n2L\na        bb       \n"
            " 1.00000 \n"
            "-2.50000 12345.67800 \n");
  WriteMatrixFile(dist, "D", "DIST", m, 2, nullptr);
  EXPECT_EQ(dist.str(), "D\nDIST\n2\n 1.00000 \n-2.50000 12345.67800 \n");
  WriteMeanFormFile(mean, "XY(Z) coordinates of mean form", m, 2, 2, labels);
  EXPECT_EQ(mean.str(),
            "XY(Z) coordinates of mean form\nMXYZ\n2L 2\na        bb       \n"
            " 1.00000 -2.50000 \n"
            "-2.50000 12345.67800 \n");
}

// Expected rounding error of a value written as 8:5 and read back.
constexpr double kWritten = 0.5e-5 + 1e-12;

// The sine values fill a symmetric matrix with a unit diagonal. The corner value is far wider than
// the eight-character field, to show that wide values survive the round trip within kWritten.
TEST(MatrixFileTest, FormDifferenceMatrixForSevenLandmarksReadsBack) {
  const int k = 7;
  Matrix m(k, k);
  for (int i = 1; i <= k; ++i) {
    for (int j = 1; j <= i; ++j) m(i, j) = m(j, i) = i == j ? 1.0 : std::sin(i * 7.0 + j) * 3.0;
  }
  m(7, 1) = m(1, 7) = -123456.7891234;
  const auto labels = NumberedLabels(k, "lm");
  std::ostringstream out;
  WriteMatrixFile(out, "Form-difference matrix", "FDM", m, k, &labels);
  const auto lines = Lines(out.str());
  ASSERT_EQ(lines.size(), 3u + 1u + 7u);  // one label line, ended by a line end
  // Seven labels fit on one line.
  EXPECT_EQ(lines[3], "lm1      lm2      lm3      lm4      lm5      lm6      lm7      ");
  EXPECT_EQ(out.str().back(), '\n');

  const MatrixRead r = Read(out.str());
  ASSERT_TRUE(r.Outcome) << r.Outcome.text();
  EXPECT_EQ(r.Title, "Form-difference matrix");
  EXPECT_EQ(r.Keyword, "FDM");
  EXPECT_EQ(r.N, k);
  for (int i = 1; i <= k; ++i) {
    EXPECT_EQ(r.Labels[static_cast<std::size_t>(i)], "lm" + std::to_string(i) + "     ");
    for (int j = 1; j <= k; ++j) EXPECT_NEAR(r.M(i, j), m(i, j), kWritten) << i << " " << j;
  }
}

TEST(MatrixFileTest, LabelledMatrixOfEightAndDissimilaritiesOfNineReadBack) {
  // Eight labels exactly fill one label line. The unlabelled nine-by-nine case has no label line
  // and gets generated labels, so the line count and last label tell the two paths apart.
  for (const bool with_labels : {true, false}) {
    const int n = with_labels ? 8 : 9;
    Matrix m(n, n);
    for (int i = 1; i <= n; ++i) {
      for (int j = 1; j <= i; ++j) m(i, j) = m(j, i) = (i - j) * 0.123456789;
    }
    const auto labels = NumberedLabels(n, "unit_");
    std::ostringstream out;
    WriteMatrixFile(out, "t", with_labels ? "SVCV" : "DIST", m, n, with_labels ? &labels : nullptr);
    // SVCV is not in the default list, so the test passes its own.
    static constexpr std::array<std::string_view, 2> kTypes = {"SVCV", "DIST"};
    const MatrixRead r = Read(out.str(), kTypes, "wrong type");
    ASSERT_TRUE(r.Outcome) << r.Outcome.text();
    EXPECT_EQ(Lines(out.str()).size(), 3u + (with_labels ? 1u : 0u) + static_cast<unsigned>(n));
    EXPECT_EQ(r.Labels[static_cast<std::size_t>(n)], with_labels ? "unit_8  " : "OBS_9   ");
    for (int i = 1; i <= n; ++i) {
      for (int j = 1; j <= n; ++j) EXPECT_NEAR(r.M(i, j), m(i, j), kWritten);
    }
  }
}

TEST(MatrixFileTest, MeanFormFilesOfEightAndNineLandmarksReadBack) {
  for (const int k : {8, 9}) {
    for (const int d : {2, 3}) {
      Matrix coords(k, d);
      for (int j = 1; j <= k; ++j) {
        for (int c = 1; c <= d; ++c) coords(j, c) = std::cos(j * 3.0 + c) * 50.0 - c;
      }
      const auto labels = NumberedLabels(k, "P");
      std::ostringstream out;
      WriteMeanFormFile(out, "XY(Z) coordinates of mean form", coords, k, d, labels);
      const auto lines = Lines(out.str());
      // Eight labels fit on one label line, and a ninth starts a second.
      const std::size_t label_lines = k == 8 ? 1 : 2;
      ASSERT_EQ(lines.size(), 3u + label_lines + static_cast<std::size_t>(k));
      EXPECT_EQ(lines[2], std::to_string(k) + "L " + std::to_string(d));

      Sample s;
      SubsetInfo subset;
      std::string type;
      // ReadSample takes the written file as a sample of one specimen. Its landmark labels are
      // padded as PadLabel pads them, and its coordinates sit in Obs[1].
      const Status st = ReadSample(out.str(), nullptr, s, subset, &type);
      ASSERT_TRUE(st) << st.text();
      EXPECT_EQ(type, "MXYZ");
      EXPECT_EQ(s.K, k);
      EXPECT_EQ(s.D, d);
      EXPECT_EQ(s.N, 1);
      for (int j = 1; j <= k; ++j) {
        EXPECT_EQ(s.LandmarkLabels[static_cast<std::size_t>(j)], PadLabel("P" + std::to_string(j)));
        for (int c = 1; c <= d; ++c) EXPECT_NEAR(s.Obs[1](j, c), coords(j, c), kWritten);
      }
    }
  }
}

}  // namespace
}  // namespace dravina
