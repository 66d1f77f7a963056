/*
 * Tests the report writers. WriteMatrix and WriteKxD write a title, a blank line, labelled rows of
 * fixed-width values and a closing blank line. WriteLabelList writes bare labels eight to a line,
 * and WriteReportHeader writes the banner block around a given time string. ReportClock takes that
 * time from a source-date-epoch string read as UTC, or from the current clock when the string is
 * not a plain count of seconds. FormatReportTime turns the result into text.
 */
#include "basic/report.h"
#include "basic/report_clock.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <ctime>
#include <sstream>
#include <string>
#include <vector>

namespace dravina {
namespace {

Matrix Square3() {
  Matrix m(3, 3);
  const double values[3][3] = {{1.0, 2.0, 3.0}, {4.26, -5.5, 6.0}, {7.0, 8.0, 9.87654}};
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) m(i, j) = values[i - 1][j - 1];
  return m;
}

// Labels as they come from the readers (padded) and unpadded: both are
// written in their 8-character form.
const std::vector<std::string> kLabels = {"", "A", "LND_2   ", "nasion"};

// Layout 'D' or 'd' writes each row up to the diagonal, 'A' or 'a' full rows, and 'B' or 'b' only
// values below the diagonal. n limits the order and decimals the digits.
std::string Matrix3(char layout, int n, int decimals) {
  std::ostringstream out;
  WriteMatrix(out, "Title", Square3(), layout, n, decimals, kLabels);
  return out.str();
}

TEST(WriteMatrix, LowerTriangleWithDiagonalWritesOneToThreeValuesPerRow) {
  // Each label takes a nine-character field, and each value takes decimals plus four characters
  // and a trailing space. Three decimals therefore give a field of seven, and 9.87654 is rounded
  // to 9.877.
  const std::string expected =
      "Title\n"
      "\n"
      "A        "
      "  1.000 \n"
      "LND_2    "
      "  4.260  -5.500 \n"
      "nasion   "
      "  7.000   8.000   9.877 \n"
      "\n";
  EXPECT_EQ(Matrix3('D', 3, 3), expected);
  EXPECT_EQ(Matrix3('d', 3, 3), expected);
}

TEST(WriteMatrix, FullAndBelowDiagonalLayouts) {
  // With one decimal the field is five wide and 4.26 is written as 4.3; order 2 drops the third
  // row and column.
  EXPECT_EQ(Matrix3('a', 2, 1),
            "Title\n\n"
            "A          1.0   2.0 \n"
            "LND_2      4.3  -5.5 \n"
            "\n");
  EXPECT_EQ(Matrix3('B', 3, 3),
            "Title\n\n"
            "LND_2      4.260 \n"
            "nasion     7.000   8.000 \n"
            "\n");
}

TEST(WriteMatrix, BelowDiagonalOfOrderOneHasNoRows) {
  // Order 1 has no value below the diagonal, leaving only the title and the two blank lines.
  EXPECT_EQ(Matrix3('B', 1, 3), "Title\n\n\n");
  EXPECT_EQ(Matrix3('b', 1, 5), "Title\n\n\n");
}

TEST(WriteMatrix, UnknownLayoutWritesNothing) {
  // An unrecognised layout writes nothing, not even the title.
  for (char layout : {'X', 'L', ' ', '\0', 'c'}) EXPECT_EQ(Matrix3(layout, 3, 3), "") << layout;
}

TEST(WriteMatrix, WideValueWidensItsField) {
  Matrix m(1, 1, -1234.5);
  std::ostringstream out;
  WriteMatrix(out, "T", m, 'A', 1, 3, {"", "X"});
  // 7:3 cannot hold -1234.500: the value takes its 9 characters.
  EXPECT_EQ(out.str(), "T\n\nX        -1234.500 \n\n");
}

TEST(WriteMatrix, OrderBeyondTheMatrixWritesOnlyExistingRows) {
  std::ostringstream out;
  // With order 4 but a 1 by 1 matrix, only row 1 is written. Its empty label gives nine spaces,
  // and with no decimals the value field is four wide.
  WriteMatrix(out, "T", Matrix(1, 1, 2.0), 'D', 4, 0, {""});
  EXPECT_EQ(out.str(), "T\n\n            2 \n\n");
}

TEST(WriteKxD, WritesRowsByColumnsWithLabels) {
  Matrix m(2, 3);
  m(1, 1) = 0.12345;
  m(1, 2) = -10.0;
  m(1, 3) = 3.0;
  m(2, 1) = 100.0;
  m(2, 2) = 0.0;
  m(2, 3) = -0.5;
  std::ostringstream out;
  WriteKxD(out, "XY(Z) coordinates of mean form", m, 2, 3, 3, {"", "LND_1", "LND_2"});
  EXPECT_EQ(out.str(),
            "XY(Z) coordinates of mean form\n"
            "\n"
            "LND_1      0.123 -10.000   3.000 \n"
            "LND_2    100.000   0.000  -0.500 \n"
            "\n");

  std::ostringstream two;
  WriteKxD(two, "T", m, 1, 2, 5, {"", "P"});
  // Five decimals widen each field to nine characters.
  EXPECT_EQ(two.str(), "T\n\nP          0.12345 -10.00000 \n\n");
}

std::vector<std::string> Labels(int n) {
  std::vector<std::string> labels(1);
  // The labels carry surrounding spaces, so the expected output shows they are trimmed before
  // writing.
  for (int i = 1; i <= n; ++i) labels.push_back(" L" + std::to_string(i) + "     ");
  return labels;
}

TEST(WriteLabelList, EndsALineAfterEveryEighthLabelAndAfterTheLast) {
  struct Case {
    int N;
    std::string Expected;
  } cases[] = {
      {0, ""},
      {1, "L1 \n"},
      {8, "L1 L2 L3 L4 L5 L6 L7 L8 \n"},
      {9, "L1 L2 L3 L4 L5 L6 L7 L8 \nL9 \n"},
      {16, "L1 L2 L3 L4 L5 L6 L7 L8 \nL9 L10 L11 L12 L13 L14 L15 L16 \n"},
  };
  for (const auto& c : cases) {
    std::ostringstream out;
    WriteLabelList(out, Labels(c.N), c.N);
    EXPECT_EQ(out.str(), c.Expected) << c.N;
  }
}

class ReportHeader : public ::testing::Test {
 protected:
  // Setting LC_TIME to the C locale keeps time formatting independent of the machine's locale.
  void SetUp() override { std::setlocale(LC_TIME, "C"); }
};

TEST_F(ReportHeader, BlockForEachBannerVariant) {
  const struct {
    BannerVariant Variant;
    const char* Banner;
  } cases[] = {
      {BannerVariant::Standard, "Dravina version 1.0.1 beta (5/31/01)"},
      {BannerVariant::FullYear, "Dravina version 1.0.1 beta (5/31/2001)"},
      {BannerVariant::Capitals, "DRAVINA version 1.0.1 beta (5/31/01)"},
  };
  for (const auto& c : cases) {
    std::ostringstream out;
    // The procedure title is written as given, trailing space included.
    WriteReportHeader(out, c.Variant, "OUTPUT FOR FORM PROCEDURE: ", "1/2/03 04:05:06");
    EXPECT_EQ(out.str(), std::string(c.Banner) +
                             "\n"
                             "Euclidean Distance Matrix Analysis of biological form\n"
                             "\n"
                             "1/2/03 04:05:06\n"
                             "\n"
                             "OUTPUT FOR FORM PROCEDURE: \n"
                             "\n");
  }
}

TEST_F(ReportHeader, SourceDateEpochFixesTheDateInUtc) {
  const ReportClock clock =
      ReportClock::FromSourceDateEpoch("1700000000");  // 2023-11-14 22:13:20 UTC
  EXPECT_TRUE(clock.fixed());
  std::ostringstream out;
  WriteReportHeader(out, BannerVariant::Standard, "OUTPUT FOR GROWTH PROCEDURE",
                    FormatReportTime(clock.Now()));
  EXPECT_EQ(out.str(),
            "Dravina version 1.0.1 beta (5/31/01)\n"
            "Euclidean Distance Matrix Analysis of biological form\n"
            "\n"
            "11/14/23 22:13:20\n"
            "\n"
            "OUTPUT FOR GROWTH PROCEDURE\n"
            "\n");

  // Zero seconds give the first second of the epoch, with every field two digits and zero-padded.
  EXPECT_EQ(FormatReportTime(ReportClock::FromSourceDateEpoch("0").Now()), "01/01/70 00:00:00");
}

TEST_F(ReportHeader, InvalidSourceDateEpochFallsBackToTheClock) {
  // The clock stays unfixed for null, empty text, non-digits, an exponent, a sign, surrounding
  // characters, and a value too large to hold.
  for (const char* value : {static_cast<const char*>(nullptr), "", "abc", "17e8", "-5",
                            " 1700000000", "1700000000x", "99999999999999999999999"}) {
    const ReportClock clock = ReportClock::FromSourceDateEpoch(value);
    EXPECT_FALSE(clock.fixed()) << (value ? value : "(null)");
    std::tm when = clock.Now();
    // mktime reads the returned time as local time, and the check requires it to lie within two
    // minutes of now.
    const double apart = std::difftime(std::mktime(&when), std::time(nullptr));
    EXPECT_LT(std::abs(apart), 120.0) << '"' << (value ? value : "(null)") << '"';
  }
}

}  // namespace
}  // namespace dravina
