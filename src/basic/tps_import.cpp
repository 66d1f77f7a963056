// TPS files: specimens of LM= or LM3= blocks with their keywords.
#include <array>
#include <cmath>
#include <optional>
#include <set>

#include "basic/import_common.h"
#include "basic/landmark_import.h"
#include "basic/text_input.h"

namespace dravina {

namespace import {

// Names are compared exactly and case-sensitively. Keyword sends any other name to unknown_ and
// skips the lines under it.
bool IsTpsKeyword(std::string_view name) {
  static constexpr std::array<std::string_view, 10> kKeywords = {
      "LM", "LM3", "CURVES", "POINTS", "OUTLINES", "ID", "IMAGE", "SCALE", "COMMENT", "VARIABLES"};
  for (const auto k : kKeywords) {
    if (name == k) return true;
  }
  return false;
}

}  // namespace import

namespace {

using import::Place;

// An observation label from IMAGE=: the file name without its folders and
// its extension.
std::string_view ImageStem(std::string_view image) {
  // Both slash kinds count as folder separators, so "a/b\\img.01.jpg" gives "img.01": only the
  // last dot is cut. The dot > 0 test keeps ".tif" whole instead of returning an empty stem.
  const auto slash = image.find_last_of("/\\");
  if (slash != std::string_view::npos) image.remove_prefix(slash + 1);
  const auto dot = image.rfind('.');
  if (dot != std::string_view::npos && dot > 0) image = image.substr(0, dot);
  return image;
}

// Coords is flat with D values per point. When curve points are kept, Coords.size() / D exceeds
// Landmarks, which counts only the LM= points.
struct Specimen {
  int Line = 0;    // line of its LM= or LM3=
  int Number = 0;  // 1-based
  int D = 0;
  int Landmarks = 0;              // from LM=
  std::vector<double> Coords;     // landmarks, then kept curve points, D values each
  std::optional<std::string> Id;  // values of ID= and IMAGE=
  std::optional<std::string> Image;
  std::optional<double> Scale;
  int ScaleLine = 0;
};

// Read sees only keyword lines and skipped text. Keyword consumes the point lines of a counted
// keyword itself through ReadPoints and ReadCurves. A specimen is built in current_ until the next
// LM=/LM3= or the end of the file, when FinishSpecimen moves it into builder_.
class TpsReader {
 public:
  TpsReader(std::string_view text, const ImportOptions& options)
      : input_(text), options_(options), messages_("TPS", options), builder_(options) {}

  Result<ImportedSample> Read();

 private:
  // The next line that is not blank, with its number; false at the end.
  bool NextLine(std::string_view& line, int& number);
  // A message outside a specimen, or after FinishSpecimen has reset current_, carries specimen
  // number 0.
  Status Error(int line, std::string_view what) const {
    return messages_.Error(Place{line, current_ ? current_->Number : 0, {}}, what);
  }
  Status Keyword(const std::string& name, std::string_view value, int line);
  // Reads `count` point lines of `keyword` into `coords` (nullptr: skipped).
  Status ReadPoints(int count, std::string_view keyword, std::vector<double>* coords);
  // CURVES= or OUTLINES=: `count` blocks of POINTS=.
  Status ReadCurves(int count, std::string_view keyword, bool keep);
  Status FinishSpecimen();
  Status ApplyScales();

  TextInput input_;
  const ImportOptions& options_;
  import::Messages messages_;
  import::SampleBuilder builder_;
  // This is empty before the first LM=, after FinishSpecimen, and after a rejected LM= count.
  std::optional<Specimen> current_;
  int specimens_ = 0;
  bool skipping_ = false;  // in the lines after COMMENT=, VARIABLES= or an unknown keyword
  // scales_ and lines_ are pushed only when FinishSpecimen succeeds, so entry i - 1 belongs to
  // builder specimen i.
  std::vector<std::optional<double>> scales_;  // per specimen
  std::vector<int> lines_;                     // line of each specimen's LM=
  // There are K entries per specimen in specimen order. ApplyScales indexes them as (i - 1) * K +
  // j - 1, which holds because FinishSpecimen makes every specimen have K landmarks.
  std::vector<bool> missing_;                  // per specimen and landmark
  // A set reports each unknown keyword once, in sorted order.
  std::set<std::string> unknown_;
  long long curve_points_skipped_ = 0;
  long long curve_points_kept_ = 0;
  long long outline_points_ = 0;
};

// Blank and whitespace-only lines are skipped for every caller, so they never count among the
// announced point lines.
bool TpsReader::NextLine(std::string_view& line, int& number) {
  while (true) {
    number = input_.LineNumber();
    if (!input_.ReadLine(line)) return false;
    if (!Trim(line).empty()) return true;
  }
}

Result<ImportedSample> TpsReader::Read() {
  std::string_view line;
  int number = 0;
  std::string name;
  std::string_view value;
  while (NextLine(line, number)) {
    if (!import::SplitKeyword(line, name, value)) {
      // Free lines are allowed only under COMMENT=, VARIABLES= or an unknown keyword. Anywhere
      // else, a stray point line most often means LM= announced fewer points than follow, hence
      // the hint.
      if (skipping_) continue;
      return Error(number, "line " + import::Quoted(Trim(line)) +
                               " is neither a keyword nor a point line (does LM= give too few?)");
    }
    // Any keyword ends the skipped text, so a comment runs up to the next KEY= line.
    skipping_ = false;
    if (Status s = Keyword(name, value, number); !s) return s;
  }
  // The last specimen has no later LM= to close it.
  if (current_) {
    if (Status s = FinishSpecimen(); !s) return s;
  }
  if (specimens_ == 0) return messages_.Error({}, "no specimen (LM= or LM3=) in the file");
  // This waits until every specimen is in, because it has to know whether all or only some of them
  // gave SCALE=.
  if (Status s = ApplyScales(); !s) return s;

  if (curve_points_skipped_ > 0) {
    messages_.Note("Semilandmarks of CURVES= skipped (" + std::to_string(curve_points_skipped_) +
                   " points)");
  }
  if (curve_points_kept_ > 0) {
    messages_.Note("Semilandmarks of CURVES= kept as landmarks after the LM= landmarks (" +
                   std::to_string(curve_points_kept_) + " points)");
  }
  if (outline_points_ > 0) {
    messages_.Note("Points of OUTLINES= skipped (" + std::to_string(outline_points_) + " points)");
  }
  for (const auto& keyword : unknown_) messages_.Note("Keyword " + keyword + "= skipped");
  if (builder_.MissingCount() > 0) {
    messages_.Note(std::to_string(builder_.MissingCount()) +
                   " landmarks with negative coordinates read as missing (9999)");
  }
  return builder_.Finish(messages_);
}

// COMMENT= and VARIABLES= are handled before the known-keyword test so they are not reported as
// unknown.
Status TpsReader::Keyword(const std::string& name, std::string_view value, int line) {
  if (name == "COMMENT" || name == "VARIABLES") {
    skipping_ = true;
    return Status::Ok();
  }
  if (!import::IsTpsKeyword(name)) {
    unknown_.insert(name);
    skipping_ = true;
    return Status::Ok();
  }
  int count = 0;
  const bool counted =
      name == "LM" || name == "LM3" || name == "CURVES" || name == "OUTLINES" || name == "POINTS";
  // For example "LM=12": the keyword as written, used in messages and by ReadCurves.
  const std::string keyword = name + "=" + std::string(value);
  if (counted && !import::ParseCountText(value, count)) {
    return Error(line, name + "= needs a count (a whole number from 0 to 2147483647)");
  }
  if (name == "LM" || name == "LM3") {
    // The previous specimen is closed first, so its errors are reported before the new count is
    // checked.
    if (current_) {
      if (Status s = FinishSpecimen(); !s) return s;
    }
    if (count > kMaxLandmarks) {
      current_.reset();
      // The rejected specimen is numbered specimens_ + 1 in the message, but specimens_ is not
      // advanced.
      return messages_.Error(Place{line, specimens_ + 1, {}},
                             keyword + ": " + SampleCountsProblem(count, 2, 1));
    }
    current_.emplace();
    current_->Line = line;
    current_->Number = ++specimens_;
    current_->D = name == "LM" ? 2 : 3;
    current_->Landmarks = count;
    // Three values per point are reserved so that 2D and 3D need no branch.
    current_->Coords.reserve(static_cast<std::size_t>(count) * 3);
    return ReadPoints(count, keyword, &current_->Coords);
  }
  // Valid POINTS= lines are consumed inside ReadCurves, so one reaching here stands alone.
  if (name == "POINTS") return Error(line, "POINTS= outside CURVES= or OUTLINES=");
  if (!current_) return Error(line, name + "= before the first LM= or LM3=");
  if (name == "CURVES") return ReadCurves(count, keyword, options_.KeepCurvePoints);
  // Outline points are always read and discarded, whatever KeepCurvePoints says.
  if (name == "OUTLINES") return ReadCurves(count, keyword, false);
  if (name == "ID" || name == "IMAGE") {
    // slot refers to whichever optional the keyword fills; the same reference then serves the
    // duplicate test and the assignment.
    auto& slot = name == "ID" ? current_->Id : current_->Image;
    if (slot) return Error(line, "second " + name + "= in one specimen");
    slot = std::string(value);
    return Status::Ok();
  }
  // SCALE
  if (current_->Scale) return Error(line, "second SCALE= in one specimen");
  double scale = 0.0;
  // !(scale > 0.0) also rejects NaN, and isfinite rejects infinity.
  if (!ParseReal(value, scale) || !(scale > 0.0) || !std::isfinite(scale)) {
    return Error(line, "SCALE= must be a positive number");
  }
  current_->Scale = scale;
  current_->ScaleLine = line;
  return Status::Ok();
}

Status TpsReader::ReadPoints(int count, std::string_view keyword, std::vector<double>* coords) {
  // This reads current_, so a specimen must be open; Keyword and ReadCurves guarantee it.
  const int d = current_->D;
  std::string_view line;
  int number = 0;
  std::string name;
  std::string_view ignored;
  for (int m = 0; m < count; ++m) {
    if (!NextLine(line, number)) {
      return Error(number, "file ends after " + std::to_string(m) + " of the " +
                               std::to_string(count) + " point lines of " + std::string(keyword));
    }
    // A keyword line among the point lines means the count was too large.
    if (import::SplitKeyword(line, name, ignored)) {
      return Error(number, std::string(keyword) + " announces " + std::to_string(count) +
                               " point lines but " + name + "= follows after " + std::to_string(m));
    }
    std::string_view rest = line;
    std::string_view word;
    int found = 0;
    double values[3] = {0.0, 0.0, 0.0};
    while (import::NextWord(rest, word)) {
      double v = 0.0;
      if (!ParseReal(word, v)) return Error(number, import::Quoted(word) + " is not a number");
      // Numbers beyond the third are still counted, so a line of four numbers is reported as
      // holding 4.
      if (found < 3) values[found] = v;
      ++found;
    }
    if (found != d) {
      return Error(number, "point line holds " + std::to_string(found) + " numbers where " +
                               std::string(keyword) + " needs " + std::to_string(d));
    }
    // With nullptr each line is still checked for d numbers, but nothing is stored.
    if (coords != nullptr) coords->insert(coords->end(), values, values + d);
  }
  return Status::Ok();
}

Status TpsReader::ReadCurves(int count, std::string_view keyword, bool keep) {
  // keyword is like "CURVES=3" or "OUTLINES=2", so its first six characters tell the two apart.
  const bool curves = keyword.substr(0, 6) == "CURVES";
  std::string_view line;
  int number = 0;
  std::string name;
  std::string_view value;
  for (int b = 1; b <= count; ++b) {
    if (!NextLine(line, number)) {
      return Error(number, "file ends before POINTS= block " + std::to_string(b) + " of " +
                               std::string(keyword));
    }
    if (!import::SplitKeyword(line, name, value) || name != "POINTS") {
      return Error(number, std::string(keyword) + " announces " + std::to_string(count) +
                               " POINTS= blocks but line holds " + import::Quoted(Trim(line)));
    }
    int points = 0;
    if (!import::ParseCountText(value, points)) {
      return Error(number, "POINTS= needs a count (a whole number from 0 to 2147483647)");
    }
    const std::string points_keyword = "POINTS=" + std::string(value);
    if (keep) {
      // The points so far (landmarks plus earlier kept blocks) are added to this block in long
      // long, so a count up to 2147483647 cannot overflow. For example, LM=10 with an earlier kept
      // block of 5 and POINTS=20 gives 35.
      const long long total =
          static_cast<long long>(current_->Coords.size()) / current_->D + points;
      if (total > kMaxLandmarks) {
        return Error(number, "LM=" + std::to_string(current_->Landmarks) +
                                 " with the kept curve points: " +
                                 SampleCountsProblem(static_cast<int>(total), 2, 1));
      }
      if (Status s = ReadPoints(points, points_keyword, &current_->Coords); !s) return s;
      // The count is added only after ReadPoints succeeds.
      curve_points_kept_ += points;
    } else {
      if (Status s = ReadPoints(points, points_keyword, nullptr); !s) return s;
      (curves ? curve_points_skipped_ : outline_points_) += points;
    }
  }
  return Status::Ok();
}

Status TpsReader::FinishSpecimen() {
  // current_ is cleared before any check, so a failed specimen is never finished twice.
  Specimen s = std::move(*current_);
  current_.reset();
  // k includes kept curve points, so it can exceed LM=.
  const int k = static_cast<int>(s.Coords.size() / static_cast<std::size_t>(s.D));
  std::string label;
  // An ID= that CleanLabel empties falls back to the IMAGE= stem. With neither, label stays empty
  // and LabelFor builds the shown name from the number.
  if (s.Id && !import::CleanLabel(*s.Id).empty()) {
    label = *s.Id;
  } else if (s.Image) {
    label = std::string(ImageStem(Trim(*s.Image)));
  }
  const std::string shown = import::SampleBuilder::LabelFor(s.Number, label);
  const Place at{s.Line, s.Number, shown};
  // The hint about skipped curve points is added only when LM=0 and curve points are not kept.
  if (k == 0) {
    return messages_.Error(at, s.Landmarks == 0 && !options_.KeepCurvePoints
                                   ? "specimen has no landmarks (its curve points are skipped)"
                                   : "specimen has no landmarks");
  }
  // The first specimen fixes K and D in the builder, and every later specimen must match both.
  if (s.Number == 1) {
    if (options_.Dimensions != 0 && options_.Dimensions != s.D) {
      return messages_.Error(at, "dimensions asked are " + std::to_string(options_.Dimensions) +
                                     " but the file is " + std::to_string(s.D) + "D");
    }
    if (std::string problem = builder_.Start(k, s.D); !problem.empty()) {
      return messages_.Error(at, problem);
    }
  } else {
    if (s.D != builder_.D()) {
      return messages_.Error(at, s.D == 3 ? "specimen is 3D (LM3=) where specimen 1 is 2D (LM=)"
                                          : "specimen is 2D (LM=) where specimen 1 is 3D (LM3=)");
    }
    if (k != builder_.K()) {
      return messages_.Error(at, "specimen has " + std::to_string(k) +
                                     " landmarks where specimen 1 has " +
                                     std::to_string(builder_.K()));
    }
  }
  if (std::string problem = builder_.RoomForOneMore(); !problem.empty()) {
    return messages_.Error(at, problem);
  }
  Matrix& obs = builder_.Add(label);
  // Count is taken after Add, so i is the index of the specimen just added.
  const int i = builder_.Count();
  for (int j = 1; j <= k; ++j) {
    bool negative = false;
    for (int c = 1; c <= s.D; ++c) {
      const double v = s.Coords[static_cast<std::size_t>((j - 1) * s.D + c - 1)];
      obs(j, c) = v;
      // A single negative coordinate marks the whole landmark.
      negative = negative || v < 0.0;
    }
    const bool missing = options_.NegativeAsMissing && negative;
    if (missing) builder_.MarkMissing(i, j);
    // An entry is pushed for every landmark, missing or not, to keep missing_ flat.
    missing_.push_back(missing);
  }
  scales_.push_back(s.Scale);
  lines_.push_back(s.Line);
  return Status::Ok();
}

Status TpsReader::ApplyScales() {
  const int n = builder_.Count();
  int scaled = 0;
  for (const auto& scale : scales_) scaled += scale ? 1 : 0;
  // With no SCALE= at all, nothing is noted even when scaling is off.
  if (scaled == 0) return Status::Ok();
  if (!options_.ApplyScale) {
    messages_.Note("SCALE= ignored: scaling is turned off");
    return Status::Ok();
  }
  // Scaling is all or none. The first specimen with and the first without SCALE= are found for the
  // message.
  if (scaled < n) {
    int with = 0;
    int without = 0;
    for (int i = 1; i <= n; ++i) {
      if (scales_[static_cast<std::size_t>(i - 1)] && with == 0) with = i;
      if (!scales_[static_cast<std::size_t>(i - 1)] && without == 0) without = i;
    }
    const std::string label = builder_.Label(without);
    return messages_.Error(Place{lines_[static_cast<std::size_t>(without - 1)], without, label},
                           "specimen has no SCALE= while specimen " + std::to_string(with) +
                               " has one (turn scaling off to read the coordinates unscaled)");
  }
  const int k = builder_.K();
  const int d = builder_.D();
  for (int i = 1; i <= n; ++i) {
    // The dereference holds because scaled == n here.
    const double scale = *scales_[static_cast<std::size_t>(i - 1)];
    Matrix& obs = builder_.Specimen(i);
    for (int j = 1; j <= k; ++j) {
      // Missing landmarks keep their values unscaled.
      if (missing_[static_cast<std::size_t>((i - 1) * k + j - 1)]) continue;
      for (int c = 1; c <= d; ++c) {
        const double v = obs(j, c) * scale;
        // The product is checked because a huge coordinate times the scale can overflow to
        // infinity.
        if (!std::isfinite(v)) {
          return messages_.Error(
              Place{lines_[static_cast<std::size_t>(i - 1)], i, builder_.Label(i)},
              "coordinate times SCALE= is too large");
        }
        obs(j, c) = v;
      }
    }
  }
  messages_.Note("Coordinates multiplied by the SCALE= of each specimen");
  return Status::Ok();
}

}  // namespace

Result<ImportedSample> ImportTps(std::string_view text, const ImportOptions& options) {
  // The byte order mark is stripped so the first keyword line splits normally.
  TpsReader reader(import::WithoutByteOrderMark(text), options);
  return reader.Read();
}

}  // namespace dravina
