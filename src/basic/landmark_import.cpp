/*
 * Turns landmark text in several formats into a Sample. DetectLandmarkFormat guesses the format
 * from the first meaningful lines, and ImportLandmarks hands the text to the matching importer or
 * to the XYZ reader. The import helpers are shared by those importers: Messages builds error text;
 * SampleBuilder collects specimens one at a time (Start, then RoomForOneMore and Add per specimen,
 * then Finish); WordReader streams blank-separated words across lines. ReadLandmarkSample adds the
 * subset step, so that every format leaves the sample in the state the XYZ reader leaves it after
 * a subset.
 */
#include "basic/landmark_import.h"

#include <algorithm>
#include <climits>
#include <unordered_set>

#include "basic/import_common.h"
#include "basic/landmark_file.h"
#include "basic/text_input.h"

namespace dravina {

namespace import {

Status Messages::Error(const Place& at, std::string_view what) const {
  std::string text = "Error in " + std::string(format_) + " file";
  if (!source_.empty()) text += " " + std::string(source_);
  if (at.Line > 0) text += ", line " + std::to_string(at.Line);
  if (at.Specimen > 0) {
    text += ", specimen " + std::to_string(at.Specimen);
    const std::string label = TrimLabel(at.Label);
    if (!label.empty()) text += " (" + label + ")";
  }
  text += ": ";
  text += what;
  return Status::Error(std::move(text));
}

// Every array gets a placeholder entry 0, so observations and landmarks are indexed from 1. Both
// label modes start as generated ('N'); the first non-empty label raises a mode to 'L'.
SampleBuilder::SampleBuilder(const ImportOptions& options) {
  sample_.Title = options.Title.empty() ? options.Source : options.Title;
  sample_.LandmarkLabelMode = 'N';
  sample_.ObsLabelMode = 'N';
  sample_.Obs.resize(1);
  sample_.ObsLabels.resize(1);
  sample_.LandmarkLabels.resize(1);
}

// Checks K and D against the XYZ reader's limits as if for one observation and returns the message
// text. It must come before Add, because Add sizes every matrix by K and D.
std::string SampleBuilder::Start(int k, int d) {
  std::string problem = SampleCountsProblem(k, d, 1);
  if (!problem.empty()) return problem;
  sample_.K = k;
  sample_.D = d;
  sample_.LandmarkLabels.assign(static_cast<std::size_t>(k) + 1, std::string());
  return {};
}

// Empty while one more observation keeps N and N * K * D within the limits. Add itself checks
// nothing.
std::string SampleBuilder::RoomForOneMore() const {
  return SampleCountsProblem(sample_.K, sample_.D, static_cast<long long>(sample_.N) + 1);
}

// Appends a K by D matrix of zeros and returns it for the caller to fill. An empty cleaned label
// stays empty and is replaced by the generated label in Finish.
Matrix& SampleBuilder::Add(std::string_view label) {
  std::string clean = CleanLabel(label);
  if (!clean.empty()) sample_.ObsLabelMode = 'L';
  sample_.ObsLabels.push_back(std::move(clean));
  sample_.Obs.emplace_back(sample_.K, sample_.D, 0.0);
  ++sample_.N;
  return sample_.Obs.back();
}

// The label as Finish will store it: padded, or generated when empty.
std::string SampleBuilder::Label(int i) const {
  const std::string& label = sample_.ObsLabels[static_cast<std::size_t>(i)];
  return label.empty() ? ObservationLabel(i) : PadLabel(label);
}

// Same rule as Label, for a label that has not been stored.
std::string SampleBuilder::LabelFor(int i, std::string_view label) {
  const std::string clean = CleanLabel(label);
  return clean.empty() ? ObservationLabel(i) : PadLabel(clean);
}

// Entry 0 is skipped, entries past K are ignored, and landmarks without an entry keep their label.
// CleanLabel has already turned control characters into blanks, so they become '_' too: "left eye"
// becomes "left_eye".
void SampleBuilder::SetLandmarkLabels(const std::vector<std::string>& labels) {
  for (int j = 1; j <= sample_.K && static_cast<std::size_t>(j) < labels.size(); ++j) {
    std::string clean = CleanLabel(labels[static_cast<std::size_t>(j)]);
    // A landmark label stands in a blank-separated list in an XYZ file.
    std::replace(clean.begin(), clean.end(), ' ', '_');
    if (!clean.empty()) sample_.LandmarkLabelMode = 'L';
    sample_.LandmarkLabels[static_cast<std::size_t>(j)] = std::move(clean);
  }
}

// The count feeds MissingLandmarks in the result of Finish.
void SampleBuilder::MarkMissing(int i, int j) {
  Matrix& obs = Specimen(i);
  for (int c = 1; c <= sample_.D; ++c) obs(j, c) = kMissingCoordinate;
  ++missing_;
}

namespace {

// The first label that is the same as an earlier one, or empty.
std::string FirstRepeated(const std::vector<std::string>& labels, int n) {
  // Compares entries 1..n exactly as stored; Finish calls it after padding.
  std::unordered_set<std::string> seen;
  for (int i = 1; i <= n; ++i) {
    const std::string& label = labels[static_cast<std::size_t>(i)];
    if (!seen.insert(label).second) return TrimLabel(label);
  }
  return {};
}

}  // namespace

// Labels are padded or generated first, so repeats are judged on the final 8-character forms. A
// repeat gives only a note, and only in a mode 'L' list. Because sample_ is moved out, Finish is
// meant to run once.
ImportedSample SampleBuilder::Finish(Messages& messages) {
  for (int j = 1; j <= sample_.K; ++j) {
    auto& label = sample_.LandmarkLabels[static_cast<std::size_t>(j)];
    label = label.empty() ? LandmarkLabel(j) : PadLabel(label);
  }
  for (int i = 1; i <= sample_.N; ++i) {
    sample_.ObsLabels[static_cast<std::size_t>(i)] = Label(i);
  }
  if (sample_.ObsLabelMode == 'L') {
    if (const std::string same = FirstRepeated(sample_.ObsLabels, sample_.N); !same.empty()) {
      messages.Note("Observation labels (8 characters) are not all different: \"" + same +
                    "\" is repeated");
    }
  }
  if (sample_.LandmarkLabelMode == 'L') {
    if (const std::string same = FirstRepeated(sample_.LandmarkLabels, sample_.K); !same.empty()) {
      messages.Note("Landmark labels (8 characters) are not all different: \"" + same +
                    "\" is repeated");
    }
  }
  ImportedSample result;
  result.Data = std::move(sample_);
  result.Notes = messages.TakeNotes();
  result.MissingLandmarks = missing_;
  return result;
}

// Reads new lines only while the current one has no words left. A line whose first non-blank
// character is one of comments_ gives no words. With sections on, a line such as "[curves]" ends
// the stream. ended_ then makes every later call return false without reading.
bool WordReader::Next(std::string_view& word) {
  while (!NextWord(rest_, word)) {
    if (ended_) return false;
    line_ = input_.LineNumber();
    std::string_view line;
    if (!input_.ReadLine(line)) {
      ended_ = true;
      return false;
    }
    const std::string_view t = Trim(line);
    if (sections_ && IsSectionLine(t)) {
      ended_ = true;
      return false;
    }
    rest_ = (!t.empty() && comments_.find(t.front()) != std::string_view::npos) ? std::string_view()
                                                                                : line;
  }
  return true;
}

// Counts without consuming: first the words left on the current line, then up to the remaining
// limit through input_.CountTokens.
long long WordReader::CountLeft(long long limit) const {
  if (ended_) return 0;
  long long count = 0;
  std::string_view rest = rest_;
  std::string_view word;
  while (count < limit && NextWord(rest, word)) ++count;
  return count + input_.CountTokens(limit - count);
}

// "[landmarks]" counts; "[]" counts as well, since only the two brackets are needed.
bool IsSectionLine(std::string_view line) {
  line = Trim(line);
  return line.size() >= 2 && line.front() == '[' && line.back() == ']';
}

// Control characters and DEL become blanks. The text is trimmed and cut to kLabelWidth characters,
// then trimmed again, so a cut that ends on a blank leaves no trailing blank.
std::string CleanLabel(std::string_view text) {
  std::string label(text);
  for (char& c : label) {
    const auto u = static_cast<unsigned char>(c);
    if (u < ' ' || u == 0x7f) c = ' ';
  }
  std::string_view core = Trim(label);
  core = core.substr(0, kLabelWidth);
  return std::string(Trim(core));
}

// Drops a UTF-8 byte order mark so that the keyword and first-line tests see the real text.
std::string_view WithoutByteOrderMark(std::string_view text) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  return text;
}

// Only plain digits are accepted: a sign, a blank or an empty text fails and leaves value 0. The
// loop stops as soon as the value passes INT_MAX, so a long digit string cannot overflow.
bool ParseCountText(std::string_view text, int& value) {
  value = 0;
  if (text.empty()) return false;
  long long v = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
    if (v > INT_MAX) return false;
  }
  value = static_cast<int>(v);
  return true;
}

// Splits on blanks and tabs only. rest is advanced past the word, so repeated calls walk a line;
// the call returns false when only blanks remain.
bool NextWord(std::string_view& rest, std::string_view& word) {
  std::size_t i = 0;
  while (i < rest.size() && (rest[i] == ' ' || rest[i] == '\t')) ++i;
  std::size_t j = i;
  while (j < rest.size() && rest[j] != ' ' && rest[j] != '\t') ++j;
  word = rest.substr(i, j - i);
  rest.remove_prefix(j);
  return !word.empty();
}

// For messages: at most 40 characters with control characters blanked, and "..." inside the quotes
// when the text was longer.
std::string Quoted(std::string_view text) {
  constexpr std::size_t kShown = 40;
  std::string shown(text.substr(0, kShown));
  for (char& c : shown) {
    if (static_cast<unsigned char>(c) < ' ') c = ' ';
  }
  return "\"" + shown + (text.size() > kShown ? "...\"" : "\"");
}

// "NA" in any mix of case.
bool IsNotAvailable(std::string_view text) {
  return text.size() == 2 && (text[0] == 'N' || text[0] == 'n') &&
         (text[1] == 'A' || text[1] == 'a');
}

namespace {

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
char AxisLetter(char c) {
  const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  return (lower == 'x' || lower == 'y' || lower == 'z') ? lower : 0;
}
bool IsNameSeparator(char c) { return c == '_' || c == '.' || c == '-' || c == ' '; }

}  // namespace

// Takes an axis letter at the front when no letter follows it ("x1", "X_p3"), otherwise at the end
// when no letter precedes it. One separator is dropped from rest. Example: "lm3_Y" gives 'y' with
// rest "lm3"; "xylem" gives 0.
char AxisOf(std::string_view name, std::string_view& rest) {
  name = Trim(name);
  rest = {};
  if (name.empty()) return 0;
  if (const char axis = AxisLetter(name.front());
      axis && (name.size() == 1 || !IsLetter(name[1]))) {
    rest = name.substr(1);
    if (!rest.empty() && IsNameSeparator(rest.front())) rest.remove_prefix(1);
    return axis;
  }
  if (const char axis = AxisLetter(name.back());
      axis && name.size() >= 2 && !IsLetter(name[name.size() - 2])) {
    rest = name.substr(0, name.size() - 1);
    if (!rest.empty() && IsNameSeparator(rest.back())) rest.remove_suffix(1);
    return axis;
  }
  return 0;
}

// Every name must carry an axis, and the axes must cycle in order. Three is tried first:
// x,y,z,x,y,z gives 3. For x,y,x,y,x,y the third axis fails the check for z, so it gives 2.
int DimensionsFromAxes(const std::vector<std::string>& names) {
  if (names.empty()) return 0;
  std::string axes;
  axes.reserve(names.size());
  std::string_view rest;
  for (const auto& name : names) {
    const char axis = AxisOf(name, rest);
    if (axis == 0) return 0;
    axes += axis;
  }
  for (const int d : {3, 2}) {
    if (axes.size() % static_cast<std::size_t>(d) != 0) continue;
    bool fits = true;
    for (std::size_t c = 0; c < axes.size() && fits; ++c) fits = axes[c] == "xyz"[c % d];
    if (fits) return d;
  }
  return 0;
}

// Names are grouped by D. Within a group every name must leave the same non-empty rest, and the
// cleaned rests must be distinct. When the labels are exactly "1".."k", for example from
// "1x","1y","2x","2y", the result is empty so the generated labels are used.
std::vector<std::string> LandmarkNamesFromAxes(const std::vector<std::string>& names, int d) {
  if (d < 1 || names.empty() || names.size() % static_cast<std::size_t>(d) != 0) return {};
  const std::size_t k = names.size() / static_cast<std::size_t>(d);
  std::vector<std::string> labels(k + 1);
  std::unordered_set<std::string> seen;
  bool all_numbers = true;
  for (std::size_t j = 1; j <= k; ++j) {
    std::string_view first;
    for (std::size_t c = 0; c < static_cast<std::size_t>(d); ++c) {
      std::string_view rest;
      if (AxisOf(names[(j - 1) * static_cast<std::size_t>(d) + c], rest) == 0) return {};
      if (c == 0) first = rest;
      if (rest.empty() || rest != first) return {};
    }
    const std::string label = CleanLabel(first);
    if (label.empty() || !seen.insert(label).second) return {};
    if (label != std::to_string(j)) all_numbers = false;
    labels[j] = label;
  }
  if (all_numbers) return {};
  return labels;
}

// Example: " lm = 12" gives "LM" and "12". The key may hold only letters and digits, so "ID_X=3"
// is rejected.
bool SplitKeyword(std::string_view line, std::string& name, std::string_view& value) {
  line = Trim(line);
  const auto eq = line.find('=');
  if (eq == std::string_view::npos) return false;
  const std::string_view key = Trim(line.substr(0, eq));
  if (key.empty()) return false;
  for (const char c : key) {
    if (!IsLetter(c) && !(c >= '0' && c <= '9')) return false;
  }
  name.assign(key);
  for (char& c : name) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  value = Trim(line.substr(eq + 1));
  return true;
}

}  // namespace import

// An enum value outside the cases falls back to "xyz".
std::string_view LandmarkFormatName(LandmarkFormat format) {
  switch (format) {
    case LandmarkFormat::Xyz:
      return "xyz";
    case LandmarkFormat::Tps:
      return "tps";
    case LandmarkFormat::Nts:
      return "nts";
    case LandmarkFormat::Morphologika:
      return "morphologika";
    case LandmarkFormat::Csv:
      return "csv";
  }
  return "xyz";
}

// Trimmed and matched in any case. "auto" clears format, which means detect; an unknown name
// returns false and leaves format unchanged.
bool ParseLandmarkFormatName(std::string_view name, std::optional<LandmarkFormat>& format) {
  const std::string lower = [&] {
    std::string s(Trim(name));
    for (char& c : s) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return s;
  }();
  if (lower == "auto") {
    format.reset();
    return true;
  }
  for (const auto f : {LandmarkFormat::Xyz, LandmarkFormat::Tps, LandmarkFormat::Nts,
                       LandmarkFormat::Morphologika, LandmarkFormat::Csv}) {
    if (lower == LandmarkFormatName(f)) {
      format = f;
      return true;
    }
  }
  return false;
}

std::optional<LandmarkFormat> DetectLandmarkFormat(std::string_view text) {
  text = import::WithoutByteOrderMark(text);
  std::string_view line;
  {
    TextInput input(text);
    input.ReadLine(line);
    if (input.ReadLine(line) && line.size() <= kMaxTypeLine) {
      const std::string keyword = NormaliseKeyword(line);
      if (keyword == "XYZ" || keyword == "MXYZ") return LandmarkFormat::Xyz;
    }
  }
  // The first line that is neither blank nor a comment of the given kinds.
  auto first_line = [text](std::string_view comments) {
    TextInput input(text);
    std::string_view l;
    while (input.ReadLine(l)) {
      const std::string_view t = Trim(l);
      if (t.empty() || comments.find(t.front()) != std::string_view::npos) continue;
      return t;
    }
    return std::string_view();
  };
  // The tests run in a fixed order and the first match wins: TPS, then Morphologika, NTS and CSV,
  // each skipping its own comment characters. So "[a],b" is taken as Morphologika, not CSV.
  line = first_line("");
  std::string name;
  std::string_view value;
  if (import::SplitKeyword(line, name, value) && import::IsTpsKeyword(name)) {
    return LandmarkFormat::Tps;
  }
  line = first_line("'");
  if (!line.empty() && line.front() == '[' && line.find(']') != std::string_view::npos) {
    return LandmarkFormat::Morphologika;
  }
  line = first_line("'\"");
  if (import::IsNtsParameterLine(line)) return LandmarkFormat::Nts;
  line = first_line("#");
  if (line.find_first_of(",;\t") != std::string_view::npos) return LandmarkFormat::Csv;
  return std::nullopt;
}

Result<ImportedSample> ImportLandmarks(const std::string& text,
                                       std::optional<LandmarkFormat> format,
                                       const ImportOptions& options) {
  // Text that matches no format falls through to the XYZ reader, so its messages are the ones
  // reported.
  if (!format) format = DetectLandmarkFormat(text);
  switch (format.value_or(LandmarkFormat::Xyz)) {
    case LandmarkFormat::Tps:
      return ImportTps(text, options);
    case LandmarkFormat::Nts:
      return ImportNts(text, options);
    case LandmarkFormat::Morphologika:
      return ImportMorphologika(text, options);
    case LandmarkFormat::Csv:
      return ImportCsv(text, options);
    case LandmarkFormat::Xyz:
      break;
  }
  ImportedSample result;
  SubsetInfo none;
  // The XYZ path leaves Notes and MissingLandmarks at their defaults and reads no subset.
  if (Status s = ReadSample(text, nullptr, result.Data, none); !s) return s;
  return result;
}

namespace {

// Moves the kept landmarks of every observation to rows 1..Kept and their
// labels to 1..Kept, as the XYZ reader leaves a sample read with a subset.
void ApplySubset(Sample& sample, SubsetInfo& subset) {
  // Example: K=5 with Keep 1 for landmarks 2 and 4 moves row 2 to row 1 and row 4 to row 2, zeroes
  // rows 3..5, and sets K to 2. Since m never exceeds j, copying upward never overwrites a kept
  // row that is still to be read.
  const bool keep_mode = subset.Mode == 'K' || subset.Mode == 'k';
  subset.Kept = keep_mode ? subset.Count : sample.K - subset.Count;
  for (int i = 1; i <= sample.N; ++i) {
    Matrix& obs = sample.Obs[static_cast<std::size_t>(i)];
    int m = 0;
    for (int j = 1; j <= sample.K; ++j) {
      if (subset.Keep(j) != 1) continue;
      ++m;
      if (m != j) std::copy(obs.row(j), obs.row(j) + sample.D, obs.row(m));
    }
    for (int j = m + 1; j <= sample.K; ++j) std::fill(obs.row(j), obs.row(j) + sample.D, 0.0);
  }
  std::vector<std::string> kept;
  for (int j = 1; j <= sample.K; ++j) {
    if (subset.Keep(j) == 1) kept.push_back(sample.LandmarkLabels[static_cast<std::size_t>(j)]);
  }
  // Label slots past Kept are left holding " ".
  for (int j = 1; j <= sample.K; ++j) sample.LandmarkLabels[static_cast<std::size_t>(j)] = " ";
  for (std::size_t j = 0; j < kept.size(); ++j) sample.LandmarkLabels[j + 1] = kept[j];
  sample.K = subset.Kept;
}

}  // namespace

// XYZ and undetected text go through ReadSample, which reads the subset itself. For other formats
// the subset file is checked against the imported K. If it fails, sample already holds the
// imported data.
Status ReadLandmarkSample(const std::string& text, std::optional<LandmarkFormat> format,
                          const ImportOptions& options, const std::string* subset_text,
                          Sample& sample, SubsetInfo& subset, std::vector<std::string>* notes) {
  if (!format) format = DetectLandmarkFormat(text);
  if (!format || *format == LandmarkFormat::Xyz) {
    return ReadSample(text, subset_text, sample, subset);
  }
  Result<ImportedSample> imported = ImportLandmarks(text, format, options);
  if (!imported) return imported.status();
  sample = std::move(imported->Data);
  if (notes != nullptr) {
    notes->insert(notes->end(), imported->Notes.begin(), imported->Notes.end());
  }
  subset.InUse = subset_text != nullptr;
  if (!subset.InUse) return Status::Ok();
  TextInput subset_input(*subset_text);
  if (Status s = ReadSubsetFile(subset_input, subset, sample.K); !s) return s;
  ApplySubset(sample, subset);
  return Status::Ok();
}

}  // namespace dravina
