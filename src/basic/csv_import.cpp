// CSV files: one specimen per row, an optional label column, then x1, y1[, z1], ...
#include "basic/import_common.h"
#include "basic/landmark_file.h"
#include "basic/landmark_import.h"
#include "basic/text_input.h"

namespace dravina {

namespace {

using import::Place;

// A label column and three coordinates of every landmark the limits allow.
constexpr std::size_t kMaxFields = 1 + 3 * static_cast<std::size_t>(kMaxLandmarks);

// The separator of the first row that is neither empty nor a comment: a tab
// when it has one outside quotes, else a semicolon, else a comma.
char DetectSeparator(std::string_view text) {
  // Only one row decides the separator. For example, "a;1,5;2" gives ';' because it has no tab,
  // and the comma there can then serve as a decimal comma.
  TextInput input(text);
  std::string_view line;
  while (input.ReadLine(line)) {
    const std::string_view t = Trim(line);
    if (t.empty() || t.front() == '#') continue;
    bool quoted = false;
    bool semicolon = false;
    // The untrimmed line is scanned. Each quote toggles the quoted state, so a tab or semicolon
    // inside "..." is ignored, and the first tab outside quotes wins at once.
    for (const char c : line) {
      if (c == '"') quoted = !quoted;
      if (quoted) continue;
      if (c == '\t') return '\t';
      if (c == ';') semicolon = true;
    }
    return semicolon ? ';' : ',';
  }
  return ',';
}

// Unclosed means a quote ran to the end of the text. TooManyFields means a row went past
// kMaxFields.
enum class RecordResult { Ok, End, Unclosed, TooManyFields };

// Records of a CSV text, fields unquoted and trimmed.
class Records {
 public:
  Records(std::string_view text, char separator) : text_(text), separator_(separator) {}

  // The next record and the line it starts on.
  RecordResult Next(std::vector<std::string>& fields, int& line);

 private:
  // Callers must have pos_ < text_.size().
  bool AtLineEnd() const { return text_[pos_] == '\n' || text_[pos_] == '\r'; }
  // A "\r\n" pair counts as one break, as does a lone '\r' or '\n'. line_ is counted so that
  // messages can name the line where a record starts.
  void ConsumeLineEnd() {
    if (text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n') ++pos_;
    ++pos_;
    ++line_;
  }

  std::string_view text_;
  char separator_;
  std::size_t pos_ = 0;
  int line_ = 1;
};

RecordResult Records::Next(std::vector<std::string>& fields, int& line) {
  fields.clear();
  // "1,2\n" gives one record and then End. "1,2\n\n" gives an extra record of one empty field,
  // which the caller skips as blank.
  if (pos_ >= text_.size()) return RecordResult::End;
  line = line_;
  std::string field;
  while (true) {
    field.clear();
    bool was_quoted = false;
    // Blanks before an opening quote do not count.
    std::size_t start = pos_;
    // The separator test matters when the separator is a tab, so that a tab is not skipped as a
    // blank and an empty field is not lost.
    while (start < text_.size() && (text_[start] == ' ' || text_[start] == '\t') &&
           text_[start] != separator_) {
      ++start;
    }
    // Without a quote, pos_ stays put, so the leading blanks go into the field and are trimmed
    // below.
    if (start < text_.size() && text_[start] == '"') {
      was_quoted = true;
      pos_ = start + 1;
      while (true) {
        if (pos_ >= text_.size()) return RecordResult::Unclosed;
        const char c = text_[pos_];
        if (c == '"') {
          // Inside quotes, a doubled quote stands for one literal quote.
          if (pos_ + 1 < text_.size() && text_[pos_ + 1] == '"') {
            field += '"';
            pos_ += 2;
            continue;
          }
          ++pos_;
          break;
        }
        // A break inside quotes becomes one '\n' in the field and still advances line_, so a
        // record can span several lines.
        if (c == '\n' || c == '\r') {
          field += '\n';
          ConsumeLineEnd();
          continue;
        }
        field += c;
        ++pos_;
      }
    }
    // The rest of the field up to the separator or the line end.
    const std::size_t from = pos_;
    while (pos_ < text_.size() && text_[pos_] != separator_ && !AtLineEnd()) ++pos_;
    // Text after a closing quote is appended up to the separator, so `"ab" c` reads as `ab c`.
    field.append(text_.substr(from, pos_ - from));
    // Only unquoted fields are trimmed. ParseNumber and IsMissing trim again, so blanks kept in
    // quotes do not stop a number from being read.
    fields.emplace_back(was_quoted ? std::string(field) : std::string(Trim(field)));
    // The size is checked after each field, so an oversized row stops at kMaxFields + 1 fields.
    if (fields.size() > kMaxFields) return RecordResult::TooManyFields;
    // A last record with no final line break ends here.
    if (pos_ >= text_.size()) return RecordResult::Ok;
    if (text_[pos_] == separator_) {
      ++pos_;
      continue;
    }
    ConsumeLineEnd();
    return RecordResult::Ok;
  }
}

// A record such as ",,," or " , " is skipped just like an empty line.
bool IsBlankRecord(const std::vector<std::string>& fields) {
  for (const auto& f : fields) {
    if (!Trim(f).empty()) return false;
  }
  return true;
}

// A number; with a separator other than the comma, a decimal comma is taken
// too ("12,5").
bool ParseNumber(std::string_view field, char separator, double& value) {
  field = Trim(field);
  if (ParseReal(field, value)) return true;
  if (separator == ',') return false;
  // With ';' or a tab as separator, "12,5" reads as 12.5. A second comma, or a comma together with
  // a point ("1,234.5"), is refused.
  const auto comma = field.find(',');
  if (comma == std::string_view::npos || field.find(',', comma + 1) != std::string_view::npos ||
      field.find('.') != std::string_view::npos) {
    return false;
  }
  std::string pointed(field);
  pointed[comma] = '.';
  return ParseReal(pointed, value);
}

// An empty field or a not-available marker makes its landmark missing rather than failing the row.
bool IsMissing(std::string_view field) {
  field = Trim(field);
  return field.empty() || import::IsNotAvailable(field);
}

}  // namespace

// The separator is detected, then the first real row decides the header, the label column and the
// counts K and D. Every later row is then read into the builder, which counts the rows and marks
// missing landmarks.
Result<ImportedSample> ImportCsv(std::string_view text, const ImportOptions& options) {
  text = import::WithoutByteOrderMark(text);
  import::Messages messages("CSV", options);
  import::SampleBuilder builder(options);
  const char separator = DetectSeparator(text);
  Records records(text, separator);

  std::vector<std::string> fields;
  int line = 0;
  // The next record that is neither blank nor a comment.
  auto next = [&]() -> Result<bool> {
    while (true) {
      switch (records.Next(fields, line)) {
        case RecordResult::End:
          return false;
        case RecordResult::Unclosed:
          return messages.Error(Place{line, 0, {}}, "quoted field is not closed");
        case RecordResult::TooManyFields:
          return messages.Error(Place{line, 0, {}},
                                "row has more than " + std::to_string(kMaxFields) + " fields");
        case RecordResult::Ok:
          break;
      }
      // Fields are already unquoted here, so a row whose first field starts with '#' is a comment,
      // quoted or not.
      if (IsBlankRecord(fields) || (!fields.empty() && !fields[0].empty() && fields[0][0] == '#')) {
        continue;
      }
      return true;
    }
  };

  Result<bool> got = next();
  if (!got) return got.status();
  if (!*got) return messages.Error({}, "file holds no rows");
  // Every later row must have exactly this many fields.
  const std::size_t width = fields.size();
  // A header holds names: no number after the first field, and not only
  // empty fields (a damaged data row is refused later rather than taken for
  // a header).
  bool numbers = false;
  bool names = false;
  // Field 0 is left out because it may be a label. "id,x1,y1" has names and no numbers, so it is a
  // header. "s1,1.5,2" has numbers, so it is data.
  for (std::size_t f = 1; f < width; ++f) {
    double v = 0.0;
    if (ParseNumber(fields[f], separator, v)) numbers = true;
    if (!IsMissing(fields[f])) names = true;
  }
  const bool header = names && !numbers;
  std::string_view rest;
  double first_value = 0.0;
  // When the options leave it open, a header's first name marks a label column if AxisOf gives 0
  // for it. Without a header, "s1,1,2" has a label and ",1,2" has none.
  const bool label_column = options.LabelColumn.value_or(
      header ? import::AxisOf(fields[0], rest) == 0
             : !IsMissing(fields[0]) && !ParseNumber(fields[0], separator, first_value));
  const std::size_t first = label_column ? 1 : 0;
  // A first row that holds only a label leaves no coordinates.
  if (width <= first) return messages.Error(Place{line, 0, {}}, "no coordinate columns");
  const auto columns = width - first;
  std::vector<std::string> column_names;
  if (header)
    column_names.assign(fields.begin() + static_cast<std::ptrdiff_t>(first), fields.end());

  // Without a header, shown is 0, so the dimensions must come from the options.
  const int shown = header ? import::DimensionsFromAxes(column_names) : 0;
  int d = options.Dimensions;
  if (d != 0 && shown != 0 && d != shown) {
    return messages.Error(Place{line, 0, {}}, "header shows " + std::to_string(shown) +
                                                  " dimensions but " + std::to_string(d) +
                                                  " are asked");
  }
  if (d == 0) d = shown;
  if (d == 0) {
    return messages.Error(Place{line, 0, {}},
                          "dimensions not given and the header does not show them (x1,y1,z1,...)");
  }
  // With d = 2, seven coordinate columns are refused. With d = 3, six columns give k = 2.
  if (columns % static_cast<std::size_t>(d) != 0) {
    return messages.Error(Place{line, 0, {}},
                          std::to_string(columns) +
                              " coordinate columns do not divide into landmarks of " +
                              std::to_string(d) + " coordinates");
  }
  const int k = static_cast<int>(columns / static_cast<std::size_t>(d));
  if (std::string problem = builder.Start(k, d); !problem.empty()) {
    return messages.Error(Place{line, 0, {}}, problem);
  }
  if (header) {
    builder.SetLandmarkLabels(import::LandmarkNamesFromAxes(column_names, d));
    // Once the header is used, move on to the first specimen row.
    got = next();
    if (!got) return got.status();
    if (!*got) return messages.Error(Place{line, 0, {}}, "header row but no specimen rows");
  }

  // Indexed 1..k like the landmarks; slot 0 is unused.
  std::vector<bool> missing(static_cast<std::size_t>(k) + 1);
  do {
    // The 1-based number this row will get, used in messages before Add.
    const int i = builder.Count() + 1;
    const std::string_view label = label_column ? std::string_view(fields[0]) : std::string_view();
    if (fields.size() != width) {
      return messages.Error(Place{line, i, import::SampleBuilder::LabelFor(i, label)},
                            "row has " + std::to_string(fields.size()) +
                                " fields where the first row has " + std::to_string(width));
    }
    if (std::string problem = builder.RoomForOneMore(); !problem.empty()) {
      return messages.Error(Place{line, i, import::SampleBuilder::LabelFor(i, label)}, problem);
    }
    Matrix& obs = builder.Add(label);
    for (int j = 1; j <= k; ++j) {
      missing[static_cast<std::size_t>(j)] = false;
      for (int c = 1; c <= d; ++c) {
        // Landmark j, coordinate c lies at field first + (j-1)*d + c-1. With a label column and d
        // = 2, x2 (j = 2, c = 1) is field 3.
        const std::size_t f = first + static_cast<std::size_t>((j - 1) * d + c - 1);
        double value = 0.0;
        // Any missing coordinate marks its whole landmark. The other coordinates are still
        // checked, and the missing one is left unwritten in obs.
        if (IsMissing(fields[f])) {
          missing[static_cast<std::size_t>(j)] = true;
        } else if (ParseNumber(fields[f], separator, value)) {
          obs(j, c) = value;
        } else {
          std::string column = "column " + std::to_string(f + 1);
          // column_names starts at the first coordinate column, hence the offset.
          if (header) column += " " + import::Quoted(column_names[f - first]);
          return messages.Error(Place{line, i, builder.Label(i)},
                                import::Quoted(fields[f]) + " is not a number (" + column + ")");
        }
      }
    }
    // Marks are applied only after the whole row has parsed, so a bad field later in the row stops
    // the import before any mark is set.
    for (int j = 1; j <= k; ++j) {
      if (missing[static_cast<std::size_t>(j)]) builder.MarkMissing(i, j);
    }
    got = next();
    if (!got) return got.status();
  } while (*got);

  // The count is of landmarks, not of fields: a landmark with two empty coordinates counts once.
  if (builder.MissingCount() > 0) {
    messages.Note(std::to_string(builder.MissingCount()) +
                  " landmarks with empty or NA fields read as missing (9999)");
  }
  return builder.Finish(messages);
}

}  // namespace dravina
