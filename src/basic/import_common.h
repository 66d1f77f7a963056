// Pieces shared by the landmark importers (landmark_import.h): messages that
// name file, line and specimen, the collection of specimens into a Sample,
// and small parsing helpers.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "basic/landmark_file.h"
#include "basic/landmark_import.h"
#include "basic/matrix.h"
#include "basic/text_input.h"

namespace dravina::import {

// Where a problem lies; zero or empty parts are left out of the message.
struct Place {
  int Line = 0;
  int Specimen = 0;
  std::string_view Label;
};

// The messages of one import: errors and notes.
class Messages {
 public:
  Messages(std::string_view format, const ImportOptions& options)
      : format_(format), source_(options.Source) {}

  // "Error in <format> file <source>, line <l>, specimen <i> (<label>): <what>"
  Status Error(const Place& at, std::string_view what) const;
  void Note(std::string text) { notes_.push_back(std::move(text)); }
  std::vector<std::string> TakeNotes() { return std::move(notes_); }

 private:
  std::string_view format_;
  std::string_view source_;
  std::vector<std::string> notes_;
};

// Collects specimens of K landmarks in D dimensions into a Sample.
class SampleBuilder {
 public:
  explicit SampleBuilder(const ImportOptions& options);

  // Fixes K and D; the limit problem when they break a limit, else empty.
  std::string Start(int k, int d);
  // The limit problem one more specimen would break, else empty.
  std::string RoomForOneMore() const;
  // Adds a specimen with zero coordinates and its label as found in the file
  // (empty: generated). Start and RoomForOneMore must have been satisfied.
  Matrix& Add(std::string_view label);

  int MissingCount() const { return missing_; }
  int K() const { return sample_.K; }
  int D() const { return sample_.D; }
  int Count() const { return sample_.N; }
  Matrix& Specimen(int i) { return sample_.Obs[static_cast<std::size_t>(i)]; }
  // The label of specimen i as it will be stored (padded).
  std::string Label(int i) const;
  // The label a specimen i with `label` as found in the file would get.
  static std::string LabelFor(int i, std::string_view label);

  // Landmark labels [1..K] as found in the file (empty entries: generated).
  void SetLandmarkLabels(const std::vector<std::string>& labels);
  // Sets every coordinate of landmark j of specimen i to the missing code.
  void MarkMissing(int i, int j);

  // The finished sample with the notes (and a note on labels that are the
  // same after cutting to 8 characters).
  ImportedSample Finish(Messages& messages);

 private:
  Sample sample_;
  int missing_ = 0;
};

// Words (separated by blanks, tabs and line ends) of a text, skipping lines
// whose first character that is not blank is one of `comment_starts`. With
// `sections`, a line that starts with "[" and ends with "]" ends the words.
class WordReader {
 public:
  WordReader(const TextInput& input, std::string_view comment_starts, bool sections = false)
      : input_(input), comments_(comment_starts), sections_(sections) {}

  // The next word; false at the end of the text (or of the section).
  bool Next(std::string_view& word);
  // The line of the last word read (or of the end).
  int Line() const { return line_; }
  // At least the number of words left, counting no further than `limit`
  // (comment lines and later sections count too).
  long long CountLeft(long long limit) const;

 private:
  TextInput input_;
  std::string_view comments_;
  bool sections_;
  std::string_view rest_;
  int line_ = 0;
  bool ended_ = false;
};

// True for a line "[name]" (after trimming).
bool IsSectionLine(std::string_view line);

// A label as found in a file, ready for PadLabel: control characters become
// blanks, the text is trimmed and cut to 8 characters.
std::string CleanLabel(std::string_view text);

// The text without a UTF-8 byte-order mark at its start.
std::string_view WithoutByteOrderMark(std::string_view text);

// A count written as decimal digits only; false when it is anything else or
// above 2147483647.
bool ParseCountText(std::string_view text, int& value);

// The next word of `rest` (words separated by blanks and tabs); false when
// only blanks and tabs are left. `rest` moves past the word.
bool NextWord(std::string_view& rest, std::string_view& word);

// At most 40 characters of a text for a message, in double quotes.
std::string Quoted(std::string_view text);

// True for "NA" in any case (a missing value in NTS and CSV files).
bool IsNotAvailable(std::string_view text);

// Column names of coordinates: the axis letter of a name ("x1", "X_2",
// "nas.y", "z") or 0 when it is none; `rest` receives the name without the
// axis letter and one separator next to it.
char AxisOf(std::string_view name, std::string_view& rest);
// 2 or 3 when the axis letters of the names go x, y (, z) over and over; 0
// otherwise.
int DimensionsFromAxes(const std::vector<std::string>& names);
// Landmark labels [1..K] from the names of K * d coordinate columns: the
// names without their axis letters, when those agree within each landmark,
// are not empty, and are not all just the landmark numbers; otherwise an
// empty vector (labels are generated).
std::vector<std::string> LandmarkNamesFromAxes(const std::vector<std::string>& names, int d);

// A keyword line "NAME=value" (blanks around "=" allowed): the name, letters
// and digits only, in capitals, and the trimmed value. False for any other
// line.
bool SplitKeyword(std::string_view line, std::string& name, std::string_view& value);
// True for the keyword names of TPS files (LM, LM3, CURVES, ...).
bool IsTpsKeyword(std::string_view name);
// True for a parameter line of an NTS matrix (see ImportNts).
bool IsNtsParameterLine(std::string_view line);

}  // namespace dravina::import
