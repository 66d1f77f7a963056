// NTS files: a rectangular data matrix with one specimen per row.
#include <optional>

#include "basic/import_common.h"
#include "basic/landmark_import.h"
#include "basic/text_input.h"

namespace dravina {

namespace {

using import::Place;

// Lines and words that begin with a double or single quote are comments. This holds both when the
// parameter line is sought and for the data words.
constexpr std::string_view kComments = "\"'";

// Holds the parameter line. MissingCode is set only when the missing-value flag is 1.
struct Parameters {
  int Rows = 0;
  int Columns = 0;
  bool RowLabels = false;
  bool ColumnLabels = false;
  std::optional<double> MissingCode;
  int Dimensions = 0;  // from DIM=, 0 when not given
};

// A count with an optional "L" (labels follow).
bool ParseLabelledCount(std::string_view word, int& value, bool& labels) {
  // A trailing L or l is removed, and labels set, before the count is parsed. So "12L" gives 12
  // with labels. labels stays set even when the count fails.
  labels = !word.empty() && (word.back() == 'L' || word.back() == 'l');
  if (labels) word.remove_suffix(1);
  return import::ParseCountText(word, value);
}

// True for a word starting "DIM=" in any letter case, such as "dim=3".
bool StartsWithDim(std::string_view word) {
  return word.size() >= 4 && (word[0] == 'D' || word[0] == 'd') &&
         (word[1] == 'I' || word[1] == 'i') && (word[2] == 'M' || word[2] == 'm') && word[3] == '=';
}

// The parameter line; the problem text, or empty when it is well formed.
// With any_type the matrix type may be any whole number.
std::string ParseParameters(std::string_view line, Parameters& p, bool any_type = false) {
  // Words come in this order: type, rows and columns (each may end in L), then, in either order,
  // at most one missing flag and at most one DIM=. So "1 5L 24 1 -99 DIM=3" gives 5 labelled rows,
  // 24 columns, code -99 and 3 dimensions.
  std::string_view rest = line;
  std::string_view word;
  if (!import::NextWord(rest, word)) return "file holds no parameter line";
  int type = 0;
  // any_type accepts any whole-number type; within this file only IsNtsParameterLine passes it.
  if (!import::ParseCountText(word, type) || (type != 1 && !any_type)) {
    return "matrix type must be 1 (a rectangular data matrix), not " + import::Quoted(word);
  }
  if (!import::NextWord(rest, word) || !ParseLabelledCount(word, p.Rows, p.RowLabels)) {
    return "number of rows is not a count: " + import::Quoted(word);
  }
  if (!import::NextWord(rest, word) || !ParseLabelledCount(word, p.Columns, p.ColumnLabels)) {
    return "number of columns is not a count: " + import::Quoted(word);
  }
  bool flag_seen = false;
  while (import::NextWord(rest, word)) {
    if (StartsWithDim(word)) {
      if (p.Dimensions != 0) return "DIM= given twice";
      int d = 0;
      if (!import::ParseCountText(word.substr(4), d) || (d != 2 && d != 3)) {
        return "DIM= must be 2 or 3";
      }
      p.Dimensions = d;
    } else if (!flag_seen) {
      flag_seen = true;
      if (word == "1") {
        // A flag of 1 must be followed directly by the code, and a DIM= word cannot serve as the
        // code, so "1 DIM=2" fails.
        if (!import::NextWord(rest, word) || StartsWithDim(word)) {
          return "missing-value code is missing";
        }
        double code = 0.0;
        if (!ParseReal(word, code))
          return "missing-value code is not a number: " + import::Quoted(word);
        p.MissingCode = code;
      } else if (word != "0") {
        return "missing-value flag must be 0 or 1, not " + import::Quoted(word);
      }
    } else {
      return "unexpected " + import::Quoted(word) + " on the parameter line";
    }
  }
  return {};
}

}  // namespace

namespace import {

// Lines holding a comma or semicolon are refused. Any other line counts only when it parses whole,
// with any matrix type.
bool IsNtsParameterLine(std::string_view line) {
  if (line.find_first_of(",;") != std::string_view::npos) return false;
  Parameters p;
  return ParseParameters(line, p, true).empty();
}

}  // namespace import

Result<ImportedSample> ImportNts(std::string_view text, const ImportOptions& options) {
  import::Messages messages("NTS", options);
  import::SampleBuilder builder(options);
  TextInput input(import::WithoutByteOrderMark(text));

  std::string_view line;
  int parameter_line = 0;
  // The parameter line is the first line that is neither blank nor a comment. Its number is taken
  // before the read, for later messages.
  while (true) {
    parameter_line = input.LineNumber();
    if (!input.ReadLine(line)) return messages.Error({}, "file holds no parameter line");
    const std::string_view t = Trim(line);
    if (!t.empty() && kComments.find(t.front()) == std::string_view::npos) break;
  }
  Parameters p;
  if (std::string problem = ParseParameters(line, p); !problem.empty()) {
    return messages.Error(Place{parameter_line, 0, {}}, problem);
  }
  auto parameter_error = [&](std::string_view what) {
    return messages.Error(Place{parameter_line, 0, {}}, what);
  };

  // DIM= and the asked dimensions must agree when both are given. d comes from DIM= first, else
  // from the options.
  const int asked = options.Dimensions;
  if (p.Dimensions != 0 && asked != 0 && p.Dimensions != asked) {
    return parameter_error("DIM=" + std::to_string(p.Dimensions) + " in the file but " +
                           std::to_string(asked) + " dimensions asked");
  }
  int d = p.Dimensions != 0 ? p.Dimensions : asked;
  bool single = false;  // one configuration, a landmark per row
  // With no dimension given, 2 or 3 columns are read as one configuration with a landmark per row.
  // For example, 10 rows of 3 columns give one specimen of 10 landmarks in 3D. Any other width is
  // read as 2D, with a note.
  if (d == 0) {
    if (p.Columns == 2 || p.Columns == 3) {
      d = p.Columns;
      single = true;
    } else {
      d = 2;
      messages.Note("No DIM= on the parameter line: read as 2 dimensions");
    }
  } else {
    // Once d is known, a width equal to d also means one configuration.
    single = p.Columns == d;
  }
  // For example, 25 columns in 2D fail. In single mode the width equals d, so this test always
  // passes.
  if (p.Columns % d != 0) {
    return parameter_error(std::to_string(p.Columns) + " columns do not divide into landmarks of " +
                           std::to_string(d) + " coordinates");
  }
  // For example, 5 rows of 24 columns in 3D give 5 specimens of 8 landmarks.
  const int k = single ? p.Rows : p.Columns / d;
  const int n = single ? 1 : p.Rows;
  if (std::string problem = SampleCountsProblem(k, d, n); !problem.empty()) {
    return parameter_error(problem);
  }
  import::WordReader words(input, kComments);
  // Labels are counted too, and rows * columns is formed in long long against int overflow. The
  // check comes before builder.Start, so a short file builds nothing.
  const long long needed = (p.RowLabels ? p.Rows : 0LL) + (p.ColumnLabels ? p.Columns : 0LL) +
                           static_cast<long long>(p.Rows) * p.Columns;
  if (words.CountLeft(needed) < needed) {
    return parameter_error("file is too short for " + std::to_string(p.Rows) + " rows of " +
                           std::to_string(p.Columns) + " values and their labels");
  }
  if (std::string problem = builder.Start(k, d); !problem.empty()) return parameter_error(problem);

  std::string_view word;
  // `count` labels when the parameter line announces them.
  auto read_labels = [&](bool given, int count, std::string_view what,
                         std::vector<std::string>& labels) {
    if (!given) return Status::Ok();
    labels.reserve(static_cast<std::size_t>(count));
    for (int m = 1; m <= count; ++m) {
      if (!words.Next(word)) {
        return messages.Error(Place{words.Line(), 0, {}},
                              "file ends before all " + std::string(what) + " labels are read");
      }
      labels.emplace_back(word);
    }
    return Status::Ok();
  };
  std::vector<std::string> row_labels;
  std::vector<std::string> column_labels;
  // Labels come from the same word stream as the data, row labels first, then column labels,
  // before any value.
  if (Status s = read_labels(p.RowLabels, p.Rows, "row", row_labels); !s) return s;
  if (Status s = read_labels(p.ColumnLabels, p.Columns, "column", column_labels); !s) return s;

  auto row_label = [&](int r) {
    return p.RowLabels ? std::string_view(row_labels[static_cast<std::size_t>(r - 1)])
                       : std::string_view();
  };
  // In single mode the one specimen is added before the loop, and each row fills one of its
  // landmarks.
  if (single) builder.Add({});
  // Holds one flag per landmark, indexed 1..k. With many specimens the flags are applied and
  // cleared after each row. In single mode they collect over all rows and are applied once to
  // specimen 1.
  std::vector<bool> missing(static_cast<std::size_t>(k) + 1, false);
  for (int r = 1; r <= p.Rows; ++r) {
    const int specimen = single ? 1 : r;
    if (!single) builder.Add(row_label(r));
    Matrix& obs = builder.Specimen(specimen);
    const std::string label = builder.Label(specimen);
    for (int c = 1; c <= p.Columns; ++c) {
      // With d = 3, column 5 is landmark 2, axis 2. In single mode row r is landmark r and column
      // c is its axis.
      const int j = single ? r : (c - 1) / d + 1;
      const int axis = single ? c : (c - 1) % d + 1;
      if (!words.Next(word)) {
        return messages.Error(Place{words.Line(), specimen, label},
                              "file ends in the data of specimen " + std::to_string(specimen));
      }
      double value = 0.0;
      // A not-available word, or a value equal to the missing code, marks the whole landmark
      // missing, and that coordinate is not stored.
      if (import::IsNotAvailable(word)) {
        missing[static_cast<std::size_t>(j)] = true;
      } else if (!ParseReal(word, value)) {
        return messages.Error(Place{words.Line(), specimen, label},
                              import::Quoted(word) + " is not a number (row " + std::to_string(r) +
                                  ", column " + std::to_string(c) + ")");
      } else if (p.MissingCode && value == *p.MissingCode) {
        missing[static_cast<std::size_t>(j)] = true;
      } else {
        obs(j, axis) = value;
      }
    }
    if (!single) {
      for (int j = 1; j <= k; ++j) {
        if (missing[static_cast<std::size_t>(j)]) builder.MarkMissing(specimen, j);
        missing[static_cast<std::size_t>(j)] = false;
      }
    }
  }
  if (single) {
    for (int j = 1; j <= k; ++j) {
      if (missing[static_cast<std::size_t>(j)]) builder.MarkMissing(1, j);
    }
  }
  // Words beyond rows * columns values are an error.
  if (words.Next(word)) {
    return messages.Error(Place{words.Line(), 0, {}}, "more values than " + std::to_string(p.Rows) +
                                                          " rows of " + std::to_string(p.Columns) +
                                                          " columns");
  }

  // In single mode the row labels name the landmarks, copied into a vector indexed 1..k with slot
  // 0 unused. Otherwise the names come from the column labels together with d.
  if (single) {
    if (p.RowLabels) {
      std::vector<std::string> labels(static_cast<std::size_t>(k) + 1);
      for (int j = 1; j <= k; ++j) labels[static_cast<std::size_t>(j)] = row_labels[j - 1];
      builder.SetLandmarkLabels(labels);
    }
  } else if (p.ColumnLabels) {
    builder.SetLandmarkLabels(import::LandmarkNamesFromAxes(column_labels, d));
  }
  if (builder.MissingCount() > 0) {
    messages.Note(std::to_string(builder.MissingCount()) +
                  " landmarks with missing values read as missing (9999)");
  }
  return builder.Finish(messages);
}

}  // namespace dravina
