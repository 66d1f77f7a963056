// Sequential reading of a text file held in memory, by lines and by number
// tokens, plus the small parsing helpers shared by every file reader.
//
// Lines end with "\n", "\r\n" or "\r"; a last line without a line end still
// counts as a line. A number token is a run of characters other than blanks,
// tabs and line ends; before a number, blanks, tabs and line ends are skipped.
// Nothing here allocates in proportion to the input except the copies callers
// ask for, and every routine stops at the end of the text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dravina {

// Largest file LoadTextFile accepts.
inline constexpr std::uintmax_t kMaxTextFileBytes = 256u * 1024u * 1024u;

// Longest lines of the file formats (without the line end): the type keyword
// line, the count (or matrix size) line, and lines of label lists.
inline constexpr std::size_t kMaxTypeLine = 255;
inline constexpr std::size_t kMaxCountLine = 100;
inline constexpr std::size_t kMaxLabelLine = 256;

// Reads a whole file into `contents`. False when the file cannot be opened or
// read, or is larger than kMaxTextFileBytes (contents is then empty).
bool LoadTextFile(const std::string& path, std::string& contents);

enum class ReadResult {
  Ok,
  EndOfFile,  // nothing but separators (or nothing at all) before the end
  Invalid,    // a token that is not a valid number of the requested kind
};

class TextInput {
 public:
  // Reads from `text`, which must outlive this object (it is not copied).
  explicit TextInput(std::string_view text) : text_(text) {}
  explicit TextInput(const char* text) : text_(text) {}
  // A temporary string would be gone before the first read.
  explicit TextInput(std::string&&) = delete;

  // True when no character is left.
  bool AtEnd() const { return pos_ >= text_.size(); }
  // True when only blanks, tabs and line ends are left.
  bool AtEndIgnoringBlanks() const;
  // True at a line end or at the end of the text.
  bool AtLineEnd() const;
  // True when no line is left: the end of the text has been reached and the
  // last line has been read or skipped (or the text is empty). After numbers
  // that end the text without a line end, the rest of that line still counts
  // as one (empty) line.
  bool NoLineLeft() const;

  // 1-based number of the line holding the current position.
  int LineNumber() const { return line_; }

  // The rest of the current line (without its line end); moves to the start
  // of the next line. False, with an empty `line`, when no line is left.
  bool ReadLine(std::string_view& line);
  // Discards the rest of the current line and its line end. False when no
  // line is left.
  bool SkipLine();
  // Takes the next character of the current line. False at a line end or at
  // the end of the text (nothing is consumed then).
  bool ReadChar(char& c);

  // Skips blanks, tabs and line ends, then reads one token as a real number:
  // optional sign, digits with an optional decimal point, optional exponent
  // ("E" or "e", optional sign, digits). A token that is not entirely such a
  // number, or whose value overflows a double, is Invalid and is consumed; a
  // value too small for a double reads as zero.
  ReadResult ReadReal(double& value);
  // The same for an integer token: optional sign and decimal digits, with a
  // value that fits in 32 bits.
  ReadResult ReadInteger(int& value);

  // Lines left from the current position (the current partial line counts),
  // counting no further than `limit`.
  long long CountLines(long long limit) const;
  // Tokens left from the current position, counting no further than `limit`.
  long long CountTokens(long long limit) const;

 private:
  bool IsLineEnd(std::size_t i) const { return text_[i] == '\n' || text_[i] == '\r'; }
  // Consumes the line end at pos_ ("\r\n" as one).
  void ConsumeLineEnd();
  void SkipSeparators();
  std::string_view TakeToken();

  std::string_view text_;
  std::size_t pos_ = 0;
  int line_ = 1;
  bool last_line_read_ = false;
};

// True for the characters that separate number tokens.
constexpr bool IsSeparator(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// A whole token as a real number by the rules of TextInput::ReadReal: false
// when it is not entirely such a number or its value overflows a double (a
// value too small for a double reads as zero).
bool ParseReal(std::string_view token, double& value);

// The text without leading and trailing blanks, tabs and other control
// characters.
std::string_view Trim(std::string_view text);

// A type keyword as compared by the readers: trimmed, letters a to z turned
// into capitals.
std::string NormaliseKeyword(std::string_view line);

// The value of a count token: an optional sign, then decimal digits, or
// hexadecimal digits after "$" or "0x"; reading stops at the first other
// character and a token without digits gives 0. False (value 0) when the
// value does not fit in a 32-bit signed integer.
bool ParseCount(std::string_view token, int& value);

// Reads `count` labels separated by blanks over one or more lines into
// labels[1..count] (labels is enlarged when it is too short). The first line
// is read and trimmed; each label is cut to 8 characters; when the last label
// is read the rest of its line is discarded; an empty line gives one blank
// label. Labels are returned as read, not padded.
enum class LabelListResult { Ok, EndOfFile, LineTooLong };
LabelListResult ReadLabelList(TextInput& input, int count, std::vector<std::string>& labels);

}  // namespace dravina
