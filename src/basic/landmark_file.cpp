/*
 * Reads and writes the text landmark format: a title line, a type line, a count line with optional
 * label-mode letters, optional label lists, then for each observation an optional label line and
 * one line per landmark. Reading runs header, label sizing and labels, observation sizing, then
 * data, and ReadSample and ReadUnknowns chain those steps. The header step also reads an optional
 * subset file that decides which landmarks are kept. The data step packs the kept landmarks into
 * the first rows, pads the labels and shrinks K to the kept count. WriteSampleFile emits the XYZ
 * form with exactly reproducible numbers.
 */
#include "basic/landmark_file.h"

#include <algorithm>
#include <optional>
#include <ostream>
#include <string_view>
#include <vector>

#include "basic/format.h"
#include "basic/matrix_file.h"

namespace dravina {

namespace {

const std::string kInputError = "Error in input file format!  ";
const std::string kSubsetError = "Error in subset file format!  ";

Status InputError(std::string_view what) { return Status::Error(kInputError + std::string(what)); }
Status SubsetError(std::string_view what) {
  return Status::Error(kSubsetError + std::string(what));
}

bool IsLabelMode(char c, std::string_view modes) { return modes.find(c) != std::string_view::npos; }

// Splits off the text up to the first blank (tabs do not separate tokens of
// the count line); `rest` becomes the remainder, trimmed.
std::string_view SplitToken(std::string_view text, std::string_view& rest) {
  // Example: "12L 3 20A" splits into "12L" with rest "3 20A"; a text without a blank is all token
  // and leaves rest empty.
  const auto blank = text.find(' ');
  if (blank == std::string_view::npos) {
    rest = {};
    return text;
  }
  rest = Trim(text.substr(blank));
  return text.substr(0, blank);
}

// Removes a trailing label-mode letter listed in `modes` from the token and
// stores it in `mode`.
void TakeModeSuffix(std::string_view& token, std::string_view modes, char& mode) {
  // Example: "12L" with modes "Ll" becomes "12" with mode 'L'; a token without a listed letter
  // leaves mode as it was, so the reset value 'N' stays.
  if (!token.empty() && IsLabelMode(token.back(), modes)) {
    mode = token.back();
    token.remove_suffix(1);
  }
}

// A count read from its leading digits; a value out of the 32-bit range
// becomes -1 so that the range checks refuse it.
int CountValue(std::string_view token) {
  int value = 0;
  return ParseCount(token, value) ? value : -1;
}

Status CheckCounts(const Sample& s) {
  const std::string problem = SampleCountsProblem(s.K, s.D, s.N);
  return problem.empty() ? Status::Ok() : InputError(problem);
}

bool IsKeepMode(char mode) { return mode == 'K' || mode == 'k'; }
bool IsDropMode(char mode) { return mode == 'D' || mode == 'd'; }

// Landmarks a checked subset keeps out of K.
int KeptCount(const SubsetInfo& subset, int k) {
  // Keep mode lists the kept landmarks and drop mode the dropped ones; for example K = 10 with 3
  // dropped keeps 7.
  if (IsKeepMode(subset.Mode)) return subset.Count;
  if (IsDropMode(subset.Mode)) return k - subset.Count;
  return 0;
}

// Returned only when a caller skipped the sizing between the routines.
const Status kArraysMisfit = Status::Error("Sample arrays are not sized for the header counts");

const Status kTooShort = Status::Error(
    kInputError + "File is too short for the numbers of landmarks and observations given");

Status ReadHeader(TextInput& input, TextInput* subset_input, Sample& sample, std::string& type,
                  SubsetInfo& subset, bool unknowns) {
  // The modes and counts are reset so that every field is defined even when the header fails
  // early; 'N' stands when no letter follows a count.
  sample.LandmarkLabelMode = 'N';
  sample.ObsLabelMode = 'N';
  sample.K = sample.D = sample.N = 0;

  std::string_view line;
  input.ReadLine(line);  // a missing title or type line reads as empty
  sample.Title = std::string(line);
  input.ReadLine(line);
  if (line.size() > kMaxTypeLine) return InputError("Type line is longer than 255 characters");
  type = NormaliseKeyword(line);
  const bool mean = !unknowns && type == "MXYZ";
  if (unknowns) {
    if (type != "UNK") return Status::Warning("File type must be UNK");
  } else if (type != "XYZ" && !mean) {
    return Status::Warning("File type must be XYZ or MXYZ");
  }

  if (!input.ReadLine(line)) return InputError("Count line is missing");
  if (line.size() > kMaxCountLine) return InputError("Count line is longer than 100 characters");
  std::string_view rest;
  std::string_view first = SplitToken(Trim(line), rest);
  // A mean file holds one configuration: its count line is K, optionally followed by A or L in
  // either case, then D, and N is fixed at 1.
  if (mean) {
    TakeModeSuffix(first, "ALal", sample.LandmarkLabelMode);
    sample.K = CountValue(first);
    sample.D = CountValue(rest);
    sample.N = 1;
  } else {
    // Otherwise the count line is K with an optional L, then D, then N with an optional A or L;
    // for example "12L 3 20A" gives K = 12, D = 3, N = 20 with a landmark list and a label line
    // per observation.
    TakeModeSuffix(first, "Ll", sample.LandmarkLabelMode);
    sample.K = CountValue(first);
    std::string_view third;
    const std::string_view second = SplitToken(rest, third);
    sample.D = CountValue(second);
    TakeModeSuffix(third, "ALal", sample.ObsLabelMode);
    sample.N = CountValue(third);
  }
  if (Status s = CheckCounts(sample); !s) return s;

  // Every label list takes at least one line, every landmark (and every
  // per-observation label) exactly one line or more, so a text with fewer
  // lines left cannot hold the data the counts announce.
  const bool landmark_list = sample.LandmarkLabelMode == 'L' || sample.LandmarkLabelMode == 'l';
  const bool obs_list = sample.ObsLabelMode == 'L' || sample.ObsLabelMode == 'l';
  const bool obs_lines = sample.ObsLabelMode == 'A' || sample.ObsLabelMode == 'a';
  // Example: K = 12, N = 20, a landmark list and A labels need 1 + 20 * (12 + 1) = 261 lines.
  const long long lines_needed =
      (landmark_list ? 1 : 0) + (obs_list ? 1 : 0) +
      static_cast<long long>(sample.N) * (sample.K + (obs_lines ? 1 : 0));
  // This runs before ReadSample sizes any array from the counts, so a file too short for them is
  // refused before memory is taken for it.
  if (input.CountLines(lines_needed) < lines_needed) return kTooShort;

  subset.InUse = subset_input != nullptr;
  int kept = sample.K;
  if (subset.InUse) {
    if (Status s = ReadSubsetFile(*subset_input, subset, sample.K); !s) return s;
    kept = KeptCount(subset, sample.K);
  }
  // Only the kept landmarks' coordinates are counted, because the data step reads numbers only for
  // them; for example N = 20, 7 kept and D = 3 need 420 numbers.
  const long long numbers_needed = static_cast<long long>(sample.N) * kept * sample.D;
  if (input.CountTokens(numbers_needed) < numbers_needed) return kTooShort;
  return Status::Ok();
}

// Guards the routines that write into the caller's arrays against counts or
// sizes that the header routine would never have let through.
bool ArraysFit(const Sample& s) {
  if (!CheckCounts(s)) return false;
  const auto k = static_cast<std::size_t>(s.K);
  const auto n = static_cast<std::size_t>(s.N);
  return s.LandmarkLabels.size() > k && s.ObsLabels.size() > n;
}

}  // namespace

// The coordinate product is formed in long long because n is long long, so it is not computed in
// int.
std::string SampleCountsProblem(int k, int d, long long n) {
  if (k < 1 || k > kMaxLandmarks) {
    return "Number of landmarks must be between 1 and " + std::to_string(kMaxLandmarks);
  }
  if (d != 2 && d != 3) return "Number of dimensions must be 2 or 3";
  if (n < 1 || n > kMaxObservations) {
    return "Number of observations must be between 1 and " + std::to_string(kMaxObservations);
  }
  if (n * k * d > kMaxCoordinates) {
    return "Too many coordinates (at most " + std::to_string(kMaxCoordinates) + ")";
  }
  return {};
}

Status ReadSampleHeader(TextInput& input, TextInput* subset_input, Sample& sample,
                        std::string& type, SubsetInfo& subset) {
  return ReadHeader(input, subset_input, sample, type, subset, false);
}

Status ReadLabels(TextInput& input, Sample& sample) {
  if (Status s = CheckCounts(sample); !s) return s;
  const auto k = static_cast<std::size_t>(sample.K);
  const auto n = static_cast<std::size_t>(sample.N);
  // The vectors only grow here, to K + 1 and N + 1 entries, because index 0 is unused.
  if (sample.LandmarkLabels.size() <= k) sample.LandmarkLabels.resize(k + 1);
  if (sample.ObsLabels.size() <= n) sample.ObsLabels.resize(n + 1);

  if (sample.LandmarkLabelMode == 'L' || sample.LandmarkLabelMode == 'l') {
    switch (ReadLabelList(input, sample.K, sample.LandmarkLabels)) {
      case LabelListResult::Ok:
        break;
      case LabelListResult::EndOfFile:
        return InputError("File ends before all landmark labels are read");
      case LabelListResult::LineTooLong:
        return InputError("Landmark label line is longer than 256 characters");
    }
  } else {
    // Without a list, landmarks get generated labels; observation labels in A mode are left to
    // ReadSampleData, which reads them from the line before each observation.
    for (int j = 1; j <= sample.K; ++j)
      sample.LandmarkLabels[static_cast<std::size_t>(j)] = LandmarkLabel(j);
  }

  if (sample.ObsLabelMode == 'L' || sample.ObsLabelMode == 'l') {
    switch (ReadLabelList(input, sample.N, sample.ObsLabels)) {
      case LabelListResult::Ok:
        break;
      case LabelListResult::EndOfFile:
        return InputError("File ends before all observation labels are read");
      case LabelListResult::LineTooLong:
        return InputError("Observation label line is longer than 256 characters");
    }
  }
  if (sample.ObsLabelMode == 'N' || sample.ObsLabelMode == 'n') {
    for (int i = 1; i <= sample.N; ++i)
      sample.ObsLabels[static_cast<std::size_t>(i)] = ObservationLabel(i);
  }
  return Status::Ok();
}

Status ReadSampleData(TextInput& input, Sample& sample, SubsetInfo& subset) {
  if (!ArraysFit(sample) || sample.Obs.size() <= static_cast<std::size_t>(sample.N)) {
    return kArraysMisfit;
  }
  for (int i = 1; i <= sample.N; ++i) {
    const Matrix& obs = sample.Obs[static_cast<std::size_t>(i)];
    if (obs.rows() < sample.K || obs.cols() < sample.D) {
      return kArraysMisfit;
    }
  }
  if (subset.InUse && subset.Keep.size() < sample.K) {
    return kArraysMisfit;
  }

  const bool obs_lines = sample.ObsLabelMode == 'A' || sample.ObsLabelMode == 'a';
  Status status;
  // A break inside the landmark loops leaves only those loops, and the status test in this
  // condition then ends the observation loop.
  for (int i = 1; i <= sample.N && status; ++i) {
    auto& label = sample.ObsLabels[static_cast<std::size_t>(i)];
    if (obs_lines) {
      std::string_view line;
      if (!input.ReadLine(line)) {
        status = InputError("File ends before the label of observation " + std::to_string(i));
        break;
      }
      if (line.size() > kMaxLabelLine) {
        status = InputError("Label line of observation " + std::to_string(i) +
                            " is longer than 256 characters");
        break;
      }
      // Only the first kLabelWidth characters are kept; longer lines up to kMaxLabelLine are
      // accepted and cut.
      label = std::string(line.substr(0, kLabelWidth));
    }
    Matrix& obs = sample.Obs[static_cast<std::size_t>(i)];
    // m counts the kept landmarks, so kept coordinates are packed into rows 1..kept in file order
    // and dropped landmarks leave no gap.
    int m = 0;
    for (int j = 1; j <= sample.K; ++j) {
      const bool read = !subset.InUse || subset.Keep(j) == 1;
      if (read) {
        ++m;
        for (int c = 1; c <= sample.D; ++c) {
          double value = 0.0;
          const ReadResult r = input.ReadReal(value);
          if (r == ReadResult::Ok) {
            obs(m, c) = value;
          } else {
            status = InputError(
                (r == ReadResult::EndOfFile ? "File ends in the data of " : "Problem is with ") +
                TrimLabel(label));
            break;
          }
        }
        if (!status) break;
      }
      // Each landmark takes its own line: after its numbers, or unread for a dropped landmark, the
      // rest of the line is skipped, so extra text after the coordinates is ignored.
      if (!input.SkipLine()) {
        status = InputError("File ends in the data of " + TrimLabel(label));
        break;
      }
    }
  }

  // Labels are padded even after a failed read, so they are in stored form whatever the status.
  for (int j = 1; j <= sample.K; ++j) {
    auto& l = sample.LandmarkLabels[static_cast<std::size_t>(j)];
    l = PadLabel(l);
  }
  for (int i = 1; i <= sample.N; ++i) {
    auto& l = sample.ObsLabels[static_cast<std::size_t>(i)];
    l = PadLabel(l);
  }
  if (!status || !subset.InUse) return status;

  // Landmark labels are compacted like the coordinates: kept labels move to 1..Kept in order and
  // the others become a single blank; for example K = 5 keeping 2 and 4 puts those labels at 1 and
  // 2 and sets K = 2.
  subset.Kept = KeptCount(subset, sample.K);
  std::vector<std::string> kept;
  kept.reserve(static_cast<std::size_t>(std::max(subset.Kept, 0)));
  for (int j = 1; j <= sample.K; ++j) {
    if (subset.Keep(j) == 1) kept.push_back(sample.LandmarkLabels[static_cast<std::size_t>(j)]);
  }
  for (int j = 1; j <= sample.K; ++j)
    sample.LandmarkLabels[static_cast<std::size_t>(j)].assign(1, ' ');
  for (std::size_t j = 0; j < kept.size() && j < static_cast<std::size_t>(subset.Kept); ++j) {
    sample.LandmarkLabels[j + 1] = kept[j];
  }
  sample.K = subset.Kept;
  return status;
}

Status ReadSubsetFile(TextInput& input, SubsetInfo& subset, int landmark_count) {
  // Listed numbers may exceed neither K nor kSubsetCapacity - 1.
  const int limit = std::min(landmark_count, kSubsetCapacity - 1);
  std::string_view line;
  if (!input.ReadLine(line)) return SubsetError("File ends before the mode line");
  subset.Title = std::string(line);
  if (!input.ReadLine(line)) return SubsetError("File ends before the mode line");
  if (line.size() > kMaxTypeLine) return SubsetError("Type line is longer than 255 characters");
  if (input.NoLineLeft()) return SubsetError("File ends before the mode line");

  char mode = ' ';
  // The mode letter is read first, then the count, and the rest of that line is skipped after
  // both.
  if (!input.ReadChar(mode) || (!IsKeepMode(mode) && !IsDropMode(mode))) {
    return SubsetError("Mode must be K or D");
  }
  int count = 0;
  switch (input.ReadInteger(count)) {
    case ReadResult::Ok:
      break;
    case ReadResult::EndOfFile:
      return SubsetError("File ends before the number of landmarks listed");
    case ReadResult::Invalid:
      return SubsetError("Number of landmarks listed is not an integer");
  }
  if (count < 0 || count > limit) {
    return SubsetError("Number of landmarks listed must be between 0 and " + std::to_string(limit));
  }
  const bool keep_mode = IsKeepMode(mode);
  // Example: with limit 10, mode D with count 10 would drop every landmark and is refused; mode K
  // with count 0 is refused as well.
  if ((keep_mode ? count : limit - count) < 1) {
    return SubsetError("The subset must keep at least one landmark");
  }
  input.SkipLine();

  subset.Mode = mode;
  subset.Count = count;
  // Keep starts at 0 for every landmark in keep mode and at 1 in drop mode; each listed number
  // flips its entry, so a number listed twice finds its entry already flipped.
  subset.Keep.assign(kSubsetCapacity, keep_mode ? 0 : 1);
  subset.Listed.clear();
  subset.Listed.reserve(static_cast<std::size_t>(count));
  const int listed_value = keep_mode ? 1 : 0;
  for (int m = 1; m <= count; ++m) {
    int j = 0;
    switch (input.ReadInteger(j)) {
      case ReadResult::Ok:
        break;
      case ReadResult::EndOfFile:
        return SubsetError("File ends before all " + std::to_string(count) +
                           " landmark numbers are read");
      case ReadResult::Invalid:
        return SubsetError("Entry " + std::to_string(m) +
                           " of the landmark list is not an integer");
    }
    if (j < 1 || j > limit) {
      return SubsetError("Landmark number " + std::to_string(j) + " is outside 1 to " +
                         std::to_string(limit));
    }
    if (subset.Keep(j) == listed_value) {
      return SubsetError("Landmark number " + std::to_string(j) + " is listed twice");
    }
    subset.Keep(j) = listed_value;
    subset.Listed.push_back(j);
  }
  return Status::Ok();
}

Status ReadUnknownHeader(TextInput& input, TextInput* subset_input, Sample& sample,
                         SubsetInfo& subset) {
  std::string type;
  // Unknowns share the header and label steps, except that the type must be UNK, and the type is
  // not passed back.
  if (Status s = ReadHeader(input, subset_input, sample, type, subset, true); !s) return s;
  sample.SizeLabels();
  return ReadLabels(input, sample);
}

Status ReadUnknownData(TextInput& input, Sample& sample, SubsetInfo& subset) {
  return ReadSampleData(input, sample, subset);
}

Status ReadSample(const std::string& input_text, const std::string* subset_text, Sample& sample,
                  SubsetInfo& subset, std::string* type_out) {
  TextInput input(input_text);
  std::optional<TextInput> subset_input;
  if (subset_text != nullptr) subset_input.emplace(*subset_text);
  std::string type;
  Status status =
      ReadSampleHeader(input, subset_input ? &*subset_input : nullptr, sample, type, subset);
  // The type is passed out even when the header fails, so a caller can tell which type line was
  // found.
  if (type_out != nullptr) *type_out = type;
  if (!status) return status;
  // Labels are sized before they are read, and the observation matrices only after the header and
  // the labels have passed, each from the counts just checked.
  sample.SizeLabels();
  if (status = ReadLabels(input, sample); !status) return status;
  sample.SizeObservations();
  return ReadSampleData(input, sample, subset);
}

Status ReadUnknowns(const std::string& input_text, const std::string* subset_text, Sample& sample,
                    SubsetInfo& subset) {
  TextInput input(input_text);
  std::optional<TextInput> subset_input;
  if (subset_text != nullptr) subset_input.emplace(*subset_text);
  Status status = ReadUnknownHeader(input, subset_input ? &*subset_input : nullptr, sample, subset);
  if (!status) return status;
  sample.SizeObservations();
  return ReadUnknownData(input, sample, subset);
}

namespace {

// A title is one line of the file.
std::string OneLine(std::string_view text) {
  std::string line(text);
  for (char& c : line) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  return line;
}

// A landmark label as it can stand in a label list: blanks and control
// characters inside it would split or end the list, so they become '_'; an
// empty label becomes the generated one.
std::string ListableLabel(std::string_view label, int j) {
  // Example: a label "le ft" becomes "le_ft", padded; an all-blank label becomes LandmarkLabel(j).
  std::string core = TrimLabel(PadLabel(label));
  for (char& c : core) {
    if (static_cast<unsigned char>(c) <= ' ') c = '_';
  }
  return core.empty() ? LandmarkLabel(j) : PadLabel(core);
}

// A label line of one observation holds the label as it is, apart from line
// ends, which would end it early.
std::string LabelLine(std::string_view label) {
  std::string line = PadLabel(label);
  for (char& c : line) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  return line;
}

}  // namespace

void WriteSampleFile(std::ostream& out, const Sample& s) {
  // Negative counts are written as 0 and produce no data lines.
  const int k = std::max(s.K, 0);
  const int d = std::max(s.D, 0);
  const int n = std::max(s.N, 0);
  const bool landmarkList = s.LandmarkLabelMode == 'L' || s.LandmarkLabelMode == 'l';
  // Any observation label mode other than N, L included, is written as label lines per observation
  // (A), since this writer never writes an observation label list.
  const bool obsLines = s.ObsLabelMode != 'N' && s.ObsLabelMode != 'n';
  out << OneLine(s.Title) << '\n'
      << "XYZ" << '\n'
      << FormatInt(k) << (landmarkList ? "L" : "") << ' ' << FormatInt(d) << ' ' << FormatInt(n)
      << (obsLines ? "A" : "") << '\n';
  if (landmarkList) {
    std::vector<std::string> labels(static_cast<std::size_t>(k) + 1);
    for (int j = 1; j <= k; ++j) {
      const auto index = static_cast<std::size_t>(j);
      labels[index] = ListableLabel(
          index < s.LandmarkLabels.size() ? s.LandmarkLabels[index] : std::string(), j);
    }
    WriteLabelBlock(out, labels, k);
  }
  for (int i = 1; i <= n; ++i) {
    const auto index = static_cast<std::size_t>(i);
    if (obsLines) {
      out << LabelLine(index < s.ObsLabels.size() ? s.ObsLabels[index] : std::string()) << '\n';
    }
    const Matrix* obs = index < s.Obs.size() ? &s.Obs[index] : nullptr;
    for (int j = 1; j <= k; ++j) {
      for (int c = 1; c <= d; ++c) {
        // A missing observation or a matrix smaller than K x D writes 0.0 for each absent
        // coordinate, so every observation still gets K lines of D numbers.
        const bool present = obs != nullptr && j <= obs->rows() && c <= obs->cols();
        // FormatExact writes the shortest text that reads back as the same double.
        out << (c > 1 ? " " : "") << FormatExact(present ? (*obs)(j, c) : 0.0);
      }
      out << '\n';
    }
  }
}

}  // namespace dravina
