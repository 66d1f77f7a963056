/*
 * Loads a whole file into memory under a size cap and reads it through TextInput. TextInput is a
 * cursor over a borrowed view that keeps the position, the line number and whether a final line
 * without a line end has been used up. Line reads and token reads share that cursor: ReadLine
 * takes the rest of a line, while ReadReal and ReadInteger first skip blanks and line ends,
 * counting lines, and then take one token. Free helpers check number and count tokens, trim text,
 * capitalise keywords and read label lists line by line through ReadLine.
 */
#include "basic/text_input.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace dravina {

bool LoadTextFile(const std::string& path, std::string& contents) {
  contents.clear();
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  if (ec || std::filesystem::is_directory(status)) return false;
  // Only a regular file has a size to check in advance; other readable files rely on the cap in
  // the chunk loop.
  if (std::filesystem::is_regular_file(status)) {
    const auto size = std::filesystem::file_size(path, ec);
    if (ec || size > kMaxTextFileBytes) return false;
    contents.reserve(static_cast<std::size_t>(size));
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  // Read in chunks so that files whose size is not known in advance (pipes,
  // devices) are still bounded.
  static constexpr std::size_t kChunk = 1 << 16;
  std::string chunk(kChunk, '\0');
  while (true) {
    in.read(chunk.data(), static_cast<std::streamsize>(kChunk));
    const auto got = static_cast<std::size_t>(in.gcount());
    // Checked before appending, so contents never grows past the cap; on refusal its memory is
    // released as well.
    if (contents.size() + got > kMaxTextFileBytes) {
      contents.clear();
      contents.shrink_to_fit();
      return false;
    }
    contents.append(chunk.data(), got);
    // A short read sets the stream's fail state after its bytes were appended above, ending the
    // loop at end of file.
    if (!in) break;
  }
  if (in.bad()) {
    contents.clear();
    return false;
  }
  return true;
}

bool TextInput::AtEndIgnoringBlanks() const {
  for (std::size_t i = pos_; i < text_.size(); ++i) {
    if (!IsSeparator(text_[i])) return false;
  }
  return true;
}

bool TextInput::AtLineEnd() const { return AtEnd() || IsLineEnd(pos_); }

bool TextInput::NoLineLeft() const {
  if (pos_ < text_.size()) return false;
  // After numbers that end the text "1 2" without a line end, pos_ is at the end, the last
  // character is no line end and the flag is clear, so one empty line is still left; an empty text
  // has none.
  return last_line_read_ || pos_ == 0 || IsLineEnd(pos_ - 1);
}

void TextInput::ConsumeLineEnd() {
  if (text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n') {
    pos_ += 2;
  } else {
    pos_ += 1;
  }
  ++line_;
}

bool TextInput::ReadLine(std::string_view& line) {
  line = {};
  if (NoLineLeft()) return false;
  const std::size_t start = pos_;
  while (pos_ < text_.size() && !IsLineEnd(pos_)) ++pos_;
  line = text_.substr(start, pos_ - start);
  if (pos_ < text_.size()) {
    ConsumeLineEnd();
  } else {
    last_line_read_ = true;  // a last line without line end is now used up
  }
  return true;
}

bool TextInput::SkipLine() {
  std::string_view ignored;
  return ReadLine(ignored);
}

bool TextInput::ReadChar(char& c) {
  if (AtLineEnd()) return false;
  c = text_[pos_++];
  return true;
}

void TextInput::SkipSeparators() {
  while (pos_ < text_.size() && IsSeparator(text_[pos_])) {
    if (IsLineEnd(pos_)) {
      ConsumeLineEnd();
    } else {
      ++pos_;
    }
  }
}

std::string_view TextInput::TakeToken() {
  const std::size_t start = pos_;
  while (pos_ < text_.size() && !IsSeparator(text_[pos_])) ++pos_;
  return text_.substr(start, pos_ - start);
}

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Sign, digits with an optional point (at least one digit in all), optional
// exponent with at least one digit; nothing else.
bool IsDecimalNumber(std::string_view t) {
  std::size_t i = 0;
  const std::size_t n = t.size();
  if (i < n && (t[i] == '+' || t[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < n && IsDigit(t[i])) ++i, ++digits;
  if (i < n && t[i] == '.') {
    ++i;
    while (i < n && IsDigit(t[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < n && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < n && (t[i] == '+' || t[i] == '-')) ++i;
    std::size_t exponent_digits = 0;
    while (i < n && IsDigit(t[i])) ++i, ++exponent_digits;
    if (exponent_digits == 0) return false;
  }
  return i == n;
}

// For a valid decimal token whose value is out of the range of a double:
// true when it is too small (it then reads as zero), false when too large.
bool Underflows(std::string_view t) {
  std::size_t i = (t.front() == '+' || t.front() == '-') ? 1 : 0;
  long long order = 0;  // decimal exponent of the first non-zero digit
  bool found = false;
  long long integer_digits = 0;
  for (; i < t.size() && IsDigit(t[i]); ++i, ++integer_digits) {
    if (!found && t[i] != '0') {
      found = true;
      // For "00123" the first non-zero digit sets order to -2; adding 5 - 1 below gives 2, as 123
      // is 1.23e2.
      order = -integer_digits;  // corrected by the integer digit count below
    }
  }
  if (found) order += integer_digits - 1;
  if (i < t.size() && t[i] == '.') {
    ++i;
    for (long long f = 1; i < t.size() && IsDigit(t[i]); ++i, ++f) {
      if (!found && t[i] != '0') {
        found = true;
        order = -f;
      }
    }
  }
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    const bool negative = t[i] == '-';
    if (t[i] == '+' || t[i] == '-') ++i;
    long long exponent = 0;
    // Clamped so that huge exponents cannot overflow: "0.0001e-400" ends at -404 and underflows,
    // while "12e400" ends at 401 and overflows.
    for (; i < t.size(); ++i) exponent = std::min(exponent * 10 + (t[i] - '0'), 1000000000LL);
    order += negative ? -exponent : exponent;
  }
  return order < 0;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

bool ParseReal(std::string_view token, double& value) {
  if (!IsDecimalNumber(token)) return false;
  if (token.front() == '+') token.remove_prefix(1);  // from_chars takes no '+'
  double parsed = 0.0;
  const auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), parsed,
                                         std::chars_format::general);
  // from_chars reports both overflow and underflow as out of range; Underflows tells them apart,
  // so only a value that is too small becomes a signed zero.
  if (ec == std::errc::result_out_of_range && Underflows(token)) {
    parsed = token.front() == '-' ? -0.0 : 0.0;
  } else if (ec != std::errc() || end != token.data() + token.size()) {
    return false;
  }
  value = parsed;
  return true;
}

ReadResult TextInput::ReadReal(double& value) {
  SkipSeparators();
  if (AtEnd()) return ReadResult::EndOfFile;
  // TakeToken consumes the token even when it is Invalid, so the next read starts after it.
  return ParseReal(TakeToken(), value) ? ReadResult::Ok : ReadResult::Invalid;
}

ReadResult TextInput::ReadInteger(int& value) {
  SkipSeparators();
  if (AtEnd()) return ReadResult::EndOfFile;
  const std::string_view token = TakeToken();
  std::size_t i = 0;
  bool negative = false;
  if (token[i] == '+' || token[i] == '-') negative = token[i++] == '-';
  if (i == token.size()) return ReadResult::Invalid;
  long long magnitude = 0;
  for (; i < token.size(); ++i) {
    if (!IsDigit(token[i])) return ReadResult::Invalid;
    magnitude = magnitude * 10 + (token[i] - '0');
    // Checked after each digit, so the long long cannot overflow; a magnitude above INT_MAX is
    // refused for both signs, which makes -INT_MAX the lowest value read.
    if (magnitude > INT_MAX) return ReadResult::Invalid;
  }
  value = static_cast<int>(negative ? -magnitude : magnitude);
  return ReadResult::Ok;
}

long long TextInput::CountLines(long long limit) const {
  if (NoLineLeft() || limit <= 0) return 0;
  // The current line counts as one, and each line end followed by more text adds one, so "a\nb\n"
  // read from the start gives 2.
  long long count = 1;
  std::size_t i = pos_;
  const std::size_t n = text_.size();
  while (i < n && count < limit) {
    if (IsLineEnd(i)) {
      i += (text_[i] == '\r' && i + 1 < n && text_[i + 1] == '\n') ? 2 : 1;
      if (i < n) ++count;
    } else {
      ++i;
    }
  }
  return count;
}

long long TextInput::CountTokens(long long limit) const {
  long long count = 0;
  bool in_token = false;
  for (std::size_t i = pos_; i < text_.size() && count < limit; ++i) {
    const bool separator = IsSeparator(text_[i]);
    if (!separator && !in_token) ++count;
    in_token = !separator;
  }
  return count;
}

std::string_view Trim(std::string_view text) {
  // Every character up to and including the space counts as blank, which covers tabs, line ends
  // and other control characters.
  auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

std::string NormaliseKeyword(std::string_view line) {
  std::string keyword(Trim(line));
  for (char& c : keyword) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return keyword;
}

bool ParseCount(std::string_view token, int& value) {
  value = 0;
  std::size_t i = 0;
  const std::size_t n = token.size();
  bool negative = false;
  if (i < n && (token[i] == '+' || token[i] == '-')) negative = token[i++] == '-';
  int base = 10;
  if (i < n && token[i] == '$') {
    base = 16;
    ++i;
  } else if (i + 1 < n && token[i] == '0' && (token[i + 1] == 'x' || token[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  long long magnitude = 0;
  for (; i < n; ++i) {
    // "$1F" gives 31, "-0x10" gives -16 and "12ab" gives 12; "0x" alone has no digits and gives 0.
    const int digit = base == 16 ? HexValue(token[i]) : (IsDigit(token[i]) ? token[i] - '0' : -1);
    if (digit < 0) break;
    magnitude = magnitude * base + digit;
    if (magnitude > INT_MAX) return false;
  }
  value = static_cast<int>(negative ? -magnitude : magnitude);
  return true;
}

LabelListResult ReadLabelList(TextInput& input, int count, std::vector<std::string>& labels) {
  if (count <= 0) return LabelListResult::Ok;
  // Index 0 is unused; labels only grows, and only when it cannot hold index count.
  if (labels.size() <= static_cast<std::size_t>(count)) {
    labels.resize(static_cast<std::size_t>(count) + 1);
  }
  std::string_view line;
  auto next_line = [&input, &line]() {
    std::string_view raw;
    if (!input.ReadLine(raw)) return LabelListResult::EndOfFile;
    if (raw.size() > kMaxLabelLine) return LabelListResult::LineTooLong;
    line = Trim(raw);
    return LabelListResult::Ok;
  };
  if (const auto r = next_line(); r != LabelListResult::Ok) return r;

  // Positions are 1-based as in the description of the list: p is the last
  // character taken; a position past the end of the line reads as a blank.
  std::size_t p = 0;
  for (int m = 1; m <= count; ++m) {
    std::string label;
    char c = ' ';
    // Characters are taken up to and including the next blank while the label has room, so "AB CD"
    // gives "AB " first; past the line end a blank is read, which ends the label.
    do {
      ++p;
      c = p <= line.size() ? line[p - 1] : ' ';
      if (label.size() < 8) label += c;
    } while (c != ' ');
    labels[static_cast<std::size_t>(m)] = std::move(label);
    // The last label stops here; ReadLine has already moved past its line, so the rest of that
    // line is not used.
    if (m == count) break;
    // From the terminating blank, p walks to the next label's first character: "AB  CD" moves p
    // from 3 to 5, and the decrement below leaves 4, so the next read takes 'C'.
    if (p < line.size()) {
      while (p <= line.size() && line[p - 1] == ' ') ++p;
    }
    --p;
    // p equal to the line length means the line is used up, including when a label ended at the
    // line end (p was length + 1), so the next label comes from the next line; an empty line
    // therefore gives one blank label.
    if (p == line.size()) {
      if (const auto r = next_line(); r != LabelListResult::Ok) return r;
      p = 0;
    }
  }
  return LabelListResult::Ok;
}

}  // namespace dravina
