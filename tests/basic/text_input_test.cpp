/*
 * Tests TextInput, a reader over text in memory. It splits lines at "\r\n", "\r" or "\n", keeps a
 * line number, and reads strictly checked real and integer tokens, moving past blanks, tabs and
 * line ends to find them. It reads single characters only within a line, and counts the remaining
 * lines or tokens up to a limit without moving the read position. The file also tests ParseCount,
 * NormaliseKeyword and Trim, ReadLabelList (which splits lines into labels of at most eight
 * characters), and LoadTextFile with its size limit, using a temporary directory for each test.
 */
#include "basic/text_input.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace dravina {
namespace {

// This reads lines until ReadLine fails, and expects NoLineLeft to agree at that point.
std::vector<std::string> AllLines(std::string_view text) {
  TextInput in(text);
  std::vector<std::string> lines;
  std::string_view line;
  while (in.ReadLine(line)) lines.emplace_back(line);
  EXPECT_TRUE(in.NoLineLeft());
  return lines;
}

TEST(TextInputTest, LineEndsOfEveryKindAndAFinalLineWithoutEnd) {
  using Lines = std::vector<std::string>;
  EXPECT_EQ(AllLines(""), Lines{});
  EXPECT_EQ(AllLines("a"), Lines{"a"});
  EXPECT_EQ(AllLines("a\n"), Lines{"a"});
  EXPECT_EQ(AllLines("a\r\nb\rc\nd"), (Lines{"a", "b", "c", "d"}));
  // The ends "\n", "\r\n" and "\r" make three empty lines. A final line end does not add an empty
  // fourth line.
  EXPECT_EQ(AllLines("\n\r\n\r"), (Lines{"", "", ""}));
  EXPECT_EQ(AllLines("a\n\rb"), (Lines{"a", "", "b"}));  // "\n\r" is two line ends
}

TEST(TextInputTest, LineNumbersFollowLineEndsAlsoWhileSkippingBeforeNumbers) {
  TextInput in("t\r\n\r\n  \n 7\r\n8");
  EXPECT_EQ(in.LineNumber(), 1);
  ASSERT_TRUE(in.SkipLine());
  EXPECT_EQ(in.LineNumber(), 2);
  int v = 0;
  ASSERT_EQ(in.ReadInteger(v), ReadResult::Ok);
  EXPECT_EQ(v, 7);
  EXPECT_EQ(in.LineNumber(), 4);
  ASSERT_EQ(in.ReadInteger(v), ReadResult::Ok);
  EXPECT_EQ(v, 8);
  EXPECT_EQ(in.LineNumber(), 5);
}

TEST(TextInputTest, RealTokens) {
  struct Case {
    const char* Token;
    double Value;
  };
  // Values too small to represent become 0, a subnormal like 1e-310 is kept, and the largest
  // double is accepted.
  const Case valid[] = {{"1", 1.0},         {"-2.5", -2.5},
                        {"+3.", 3.0},       {".5", 0.5},
                        {"1e3", 1000.0},    {"1.5E-2", 0.015},
                        {"-0.0", 0.0},      {"007", 7.0},
                        {"2.5e+1", 25.0},   {"123456.789", 123456.789},
                        {"1e-400", 0.0},    {"-0.00001e-99999999999999", 0.0},
                        {"1e-310", 1e-310}, {"1.7976931348623157e308", 1.7976931348623157e308}};
  for (const auto& c : valid) {
    TextInput in(c.Token);
    double v = -99.0;
    ASSERT_EQ(in.ReadReal(v), ReadResult::Ok) << c.Token;
    EXPECT_DOUBLE_EQ(v, c.Value) << c.Token;
  }
  // Anything that is not a plain decimal real is refused, as is any value beyond the double range,
  // such as 1e999 or 100000e308.
  const char* invalid[] = {"1,5",
                           "x",
                           "1e",
                           "--1",
                           ".",
                           "1.2.3",
                           "1e5x",
                           "inf",
                           "nan",
                           "0x10",
                           "+",
                           "e5",
                           "1e+",
                           "1.5f",
                           "1e999",
                           "-1e400",
                           "0.000001e400000",
                           "100000e308"};
  for (const char* token : invalid) {
    TextInput in(token);
    double v = -99.0;
    EXPECT_EQ(in.ReadReal(v), ReadResult::Invalid) << token;
    // The output is left untouched when a token is refused.
    EXPECT_EQ(v, -99.0) << token;
  }
}

TEST(TextInputTest, NumbersSkipBlanksTabsAndLineEndsAndFailAtTheEnd) {
  TextInput in(" \t1\t-2\r\n\n  3e1 \n \t ");
  double a = 0, b = 0, c = 0, d = 0;
  EXPECT_EQ(in.ReadReal(a), ReadResult::Ok);
  EXPECT_EQ(in.ReadReal(b), ReadResult::Ok);
  EXPECT_EQ(in.ReadReal(c), ReadResult::Ok);
  EXPECT_EQ(a, 1.0);
  EXPECT_EQ(b, -2.0);
  EXPECT_EQ(c, 30.0);
  // Only blanks and line ends remain. AtEnd stays false until a read actually reaches the end, and
  // that read returns EndOfFile, not Invalid.
  EXPECT_TRUE(in.AtEndIgnoringBlanks());
  EXPECT_FALSE(in.AtEnd());
  EXPECT_EQ(in.ReadReal(d), ReadResult::EndOfFile);
  EXPECT_TRUE(in.AtEnd());
  int i = 0;
  EXPECT_EQ(TextInput("").ReadInteger(i), ReadResult::EndOfFile);
}

TEST(TextInputTest, IntegerTokens) {
  const std::pair<const char*, int> valid[] = {
      {"12", 12}, {"-3", -3}, {"+4", 4}, {"2147483647", 2147483647}, {"0", 0}};
  for (const auto& [token, value] : valid) {
    TextInput in(token);
    int v = -99;
    ASSERT_EQ(in.ReadInteger(v), ReadResult::Ok) << token;
    EXPECT_EQ(v, value);
  }
  // Both 2147483648 and -2147483648 are refused, so accepted values lie within ±2147483647.
  // Trailing letters or a fraction also make the token invalid.
  for (const char* token :
       {"1.0", "2147483648", "-2147483648", "12a", "-", "$10", "99999999999999999999999"}) {
    TextInput in(token);
    int v = -99;
    EXPECT_EQ(in.ReadInteger(v), ReadResult::Invalid) << token;
    EXPECT_EQ(v, -99);
  }
}

TEST(TextInputTest, SkipLineAfterNumbersEndingTheText) {
  // Numbers that end the text leave the rest of their line, which counts
  // once; after it no line is left.
  TextInput in("1 2");
  double v = 0;
  ASSERT_EQ(in.ReadReal(v), ReadResult::Ok);
  EXPECT_FALSE(in.NoLineLeft());
  // The rest of the line, " 2", counts as one line even though it has no line end.
  EXPECT_EQ(in.CountLines(10), 1);
  EXPECT_TRUE(in.SkipLine());
  EXPECT_TRUE(in.NoLineLeft());
  EXPECT_FALSE(in.SkipLine());
  std::string_view line = "x";
  EXPECT_FALSE(in.ReadLine(line));
  EXPECT_TRUE(line.empty());

  TextInput ended("1\n");
  ASSERT_EQ(ended.ReadReal(v), ReadResult::Ok);
  EXPECT_TRUE(ended.SkipLine());
  EXPECT_FALSE(ended.SkipLine());
}

TEST(TextInputTest, ReadCharStopsAtLineEnds) {
  // ReadChar fails at a line end without moving past it, so SkipLine is needed to reach the next
  // line.
  TextInput in("K3\n\nD");
  char c = 0;
  ASSERT_TRUE(in.ReadChar(c));
  EXPECT_EQ(c, 'K');
  ASSERT_TRUE(in.ReadChar(c));
  EXPECT_EQ(c, '3');
  EXPECT_FALSE(in.ReadChar(c));
  EXPECT_TRUE(in.AtLineEnd());
  ASSERT_TRUE(in.SkipLine());
  EXPECT_FALSE(in.ReadChar(c));  // empty line
  ASSERT_TRUE(in.SkipLine());
  ASSERT_TRUE(in.ReadChar(c));
  EXPECT_EQ(c, 'D');
  EXPECT_FALSE(in.ReadChar(c));
}

TEST(TextInputTest, CountsOfRemainingLinesAndTokensStopAtTheLimit) {
  TextInput in("a b\r\n\r\nc\n");
  // The lines are "a b", "" and "c", and the final "\n" adds none. The tokens are a, b and c.
  // Repeating the counts gives the same answers, so counting does not move the reader.
  EXPECT_EQ(in.CountLines(100), 3);
  EXPECT_EQ(in.CountLines(2), 2);
  EXPECT_EQ(in.CountTokens(100), 3);
  EXPECT_EQ(in.CountTokens(2), 2);
  EXPECT_EQ(in.CountLines(0), 0);
  EXPECT_EQ(TextInput("").CountLines(5), 0);
  EXPECT_EQ(TextInput("x").CountLines(5), 1);
  EXPECT_EQ(TextInput("\n").CountLines(5), 1);
}

TEST(TextInputTest, CountTokenValues) {
  struct Case {
    const char* Token;
    bool Ok;
    int Value;
  };
  // ParseCount reads a leading number and ignores the rest. A "$" or "0x" prefix means
  // hexadecimal. Text with no digits, including a leading blank, succeeds with 0. Overflow fails
  // and sets 0.
  const Case cases[] = {{"12", true, 12},
                        {"12abc", true, 12},
                        {"-3", true, -3},
                        {"+7", true, 7},
                        {"$1F", true, 31},
                        {"0x1f", true, 31},
                        {"-$10", true, -16},
                        {"0X", true, 0},
                        {"abc", true, 0},
                        {"", true, 0},
                        {"+", true, 0},
                        {" 5", true, 0},
                        {"2147483647", true, 2147483647},
                        {"2147483648", false, 0},
                        {"99999999999999999999", false, 0},
                        {"$FFFFFFFF", false, 0},
                        {"999999999", true, 999999999}};
  for (const auto& c : cases) {
    int v = -1;
    EXPECT_EQ(ParseCount(c.Token, v), c.Ok) << c.Token;
    EXPECT_EQ(v, c.Value) << c.Token;
  }
}

TEST(TextInputTest, KeywordsAreTrimmedAndCapitalised) {
  // Blanks and tabs are trimmed from both ends, and only the ASCII letters a to z are capitalised.
  EXPECT_EQ(NormaliseKeyword("  xyz  "), "XYZ");
  EXPECT_EQ(NormaliseKeyword("\tmXyZ\t"), "MXYZ");
  EXPECT_EQ(NormaliseKeyword("un k"), "UN K");
  EXPECT_EQ(NormaliseKeyword("\xc3\xa4"), "\xc3\xa4");  // only a to z change
  // Trim also removes the control character at the end.
  EXPECT_EQ(Trim(" \t a b \x01"), "a b");
  EXPECT_EQ(Trim("   "), "");
}

// One label-list case: the source text, how many labels to read, the labels expected, and the line
// the reader must be on after the list.
struct LabelCase {
  const char* Text;
  int Count;
  std::vector<std::string> Labels;  // [1..count]
  const char* NextLine;             // the first line after the list
};

TEST(TextInputTest, LabelLists) {
  // Labels are split at blanks. A label longer than eight characters is cut to eight. A shorter
  // one gets one trailing blank. Reading continues across lines until Count labels are read, then
  // the rest of that line is skipped. A tab at the end of a line is dropped, but a tab inside a
  // label is kept.
  const LabelCase cases[] = {
      {"a b c\nd e\nnext", 5, {"a ", "b ", "c ", "d ", "e "}, "next"},
      {"a b c d\nnext", 2, {"a ", "b "}, "next"},  // surplus of the line is lost
      {"  one   two\t\n three\nnext", 3, {"one ", "two ", "three "}, "next"},
      {"\nb\nnext", 2, {" ", "b "}, "next"},  // an empty line is one blank label
      {"abcdefghijk xy\nnext", 2, {"abcdefgh", "xy "}, "next"},
      {"abcdefgh\nnext", 1, {"abcdefgh"}, "next"},
      {"a\tb c\nnext", 2, {"a\tb ", "c "}, "next"},  // tabs inside a label stay
  };
  for (const auto& c : cases) {
    TextInput in(c.Text);
    std::vector<std::string> labels;
    ASSERT_EQ(ReadLabelList(in, c.Count, labels), LabelListResult::Ok) << c.Text;
    // The label vector is 1-based: element 0 is unused, so its size is Count + 1.
    ASSERT_EQ(labels.size(), static_cast<std::size_t>(c.Count) + 1);
    EXPECT_EQ(std::vector<std::string>(labels.begin() + 1, labels.end()), c.Labels) << c.Text;
    std::string_view line;
    ASSERT_TRUE(in.ReadLine(line));
    EXPECT_EQ(line, c.NextLine) << c.Text;
  }
}

TEST(TextInputTest, LabelListsThatEndEarlyOrHaveOverlongLines) {
  std::vector<std::string> labels;
  TextInput short_list("a b\nc");
  // The text ends before enough labels are read, which gives EndOfFile.
  EXPECT_EQ(ReadLabelList(short_list, 4, labels), LabelListResult::EndOfFile);
  TextInput empty("");
  EXPECT_EQ(ReadLabelList(empty, 1, labels), LabelListResult::EndOfFile);

  // A line of 256 characters is accepted. A line of 257 on the second line of the list is refused
  // as LineTooLong.
  const std::string longest(256, 'x');
  const std::string fits_text = longest + "\n";
  TextInput fits(fits_text);
  EXPECT_EQ(ReadLabelList(fits, 1, labels), LabelListResult::Ok);
  const std::string too_long_text = "a\n" + longest + "y\n";
  TextInput too_long(too_long_text);
  EXPECT_EQ(ReadLabelList(too_long, 2, labels), LabelListResult::LineTooLong);
}

// Each test gets its own directory, named after the run's random seed and the test's name, and the
// directory is removed afterwards.
class LoadTextFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("dravina_load_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

TEST_F(LoadTextFileTest, ReadsBytesExactlyAndRefusesWhatIsNotAReadableFile) {
  // The explicit length of 15 keeps the embedded NUL and the 0xff byte, so the file must be read
  // byte for byte.
  const std::string bytes("title\r\nXYZ\n\0x\xff", 15);
  const auto path = dir_ / "f.xyz";
  std::ofstream(path, std::ios::binary) << bytes;
  std::string contents = "old";
  ASSERT_TRUE(LoadTextFile(path.string(), contents));
  EXPECT_EQ(contents, bytes);

  const auto empty_path = dir_ / "empty.xyz";
  std::ofstream(empty_path, std::ios::binary).flush();
  EXPECT_TRUE(LoadTextFile(empty_path.string(), contents));
  EXPECT_EQ(contents, "");

  contents = "old";
  EXPECT_FALSE(LoadTextFile((dir_ / "missing.xyz").string(), contents));
  // A failed load leaves the output empty, not with its old contents.
  EXPECT_EQ(contents, "");
  // A directory is not a readable file.
  EXPECT_FALSE(LoadTextFile(dir_.string(), contents));
}

TEST_F(LoadTextFileTest, RefusesFilesAboveTheLimit) {
  const auto path = dir_ / "huge.xyz";
  std::ofstream(path, std::ios::binary).flush();
  // The file is one byte over kMaxTextFileBytes.
  std::filesystem::resize_file(path, kMaxTextFileBytes + 1);  // sparse, costs no disk
  std::string contents;
  EXPECT_FALSE(LoadTextFile(path.string(), contents));
  EXPECT_TRUE(contents.empty());
}

}  // namespace
}  // namespace dravina
