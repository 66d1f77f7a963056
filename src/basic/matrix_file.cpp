/*
 * Reads and writes square symmetric matrices as text: a title line, a keyword line checked against
 * the caller's list, a size line with an optional trailing L, an optional label list, then the
 * lower triangle row by row. ReadMatrixFile runs ReadMatrixHeader, ReadMatrixLabels and
 * ReadMatrixData in that order over one TextInput, each starting where the previous one stopped.
 * WriteMatrixFile writes the same layout, and WriteMeanFormFile writes a K x D coordinate table
 * under the MXYZ keyword.
 */
#include "basic/matrix_file.h"

#include <algorithm>

#include "basic/format.h"
#include "basic/records.h"

namespace dravina {

namespace {

const std::string kMatrixError = "Error in matrix file format!";

// Every specific problem is appended to the common text after two blanks; an unreadable number
// gives the common text alone.
Status MatrixError(std::string_view what) {
  return Status::Error(kMatrixError + "  " + std::string(what));
}

// An index past the end of the vector gives a padded empty label, so the writers accept a label
// vector shorter than n + 1.
std::string LabelAt(const std::vector<std::string>& labels, int i) {
  const auto index = static_cast<std::size_t>(i);
  return PadLabel(index < labels.size() ? std::string_view(labels[index]) : std::string_view());
}

}  // namespace

Status ReadMatrixHeader(TextInput& input, std::string& title, std::string& keyword, int& n,
                        char& label_mode, std::span<const std::string_view> keywords,
                        std::string_view message) {
  label_mode = 'N';
  n = 0;
  std::string_view line;
  input.ReadLine(line);  // a missing title or type line reads as empty
  title = std::string(line);
  input.ReadLine(line);
  if (line.size() > kMaxTypeLine) return MatrixError("Type line is longer than 255 characters");
  keyword = NormaliseKeyword(line);
  // An unknown keyword is a warning carrying the caller's message rather than an error; n is then
  // still 0 and label_mode 'N'.
  if (std::find(keywords.begin(), keywords.end(), keyword) == keywords.end()) {
    return Status::Warning(std::string(message));
  }

  if (!input.ReadLine(line)) return MatrixError("Size line is missing");
  if (line.size() > kMaxCountLine) return MatrixError("Size line is longer than 100 characters");
  std::string_view size = Trim(line);
  // The size is trimmed before the suffix test, so " 12L " gives label_mode 'L' and the count text
  // "12".
  if (!size.empty() && (size.back() == 'L' || size.back() == 'l')) {
    label_mode = 'L';
    size.remove_suffix(1);
  }
  int value = 0;
  if (!ParseCount(size, value) || value < 1 || value > kMaxMatrixOrder) {
    return MatrixError("Matrix size must be between 1 and " + std::to_string(kMaxMatrixOrder));
  }
  n = value;

  // Each row takes at least one line and i number tokens; the label list at
  // least one line.
  const long long lines_needed = n + (label_mode == 'L' ? 1 : 0);
  // The lower triangle has n (n + 1) / 2 values, so n = 4 needs 10 tokens, and with labels 5
  // lines. The product is formed in long long, and both checks come before anything is sized from
  // n.
  const long long numbers_needed = static_cast<long long>(n) * (n + 1) / 2;
  if (input.CountLines(lines_needed) < lines_needed ||
      input.CountTokens(numbers_needed) < numbers_needed) {
    return MatrixError("File is too short for a matrix of size " + std::to_string(n));
  }
  return Status::Ok();
}

Status ReadMatrixLabels(TextInput& input, int n, char label_mode,
                        std::vector<std::string>& labels) {
  if (n < 1 || n > kMaxMatrixOrder) {
    return MatrixError("Matrix size must be between 1 and " + std::to_string(kMaxMatrixOrder));
  }
  const auto size = static_cast<std::size_t>(n) + 1;
  // The vector only grows; slot 0 is never filled, and slots past n keep their contents.
  if (labels.size() < size) labels.resize(size);
  if (label_mode == 'L' || label_mode == 'l') {
    switch (ReadLabelList(input, n, labels)) {
      case LabelListResult::Ok:
        break;
      case LabelListResult::EndOfFile:
        return MatrixError("File ends before all labels are read");
      case LabelListResult::LineTooLong:
        return MatrixError("Label line is longer than 256 characters");
    }
  } else {
    for (int i = 1; i <= n; ++i) labels[static_cast<std::size_t>(i)] = ObservationLabel(i);
  }
  for (int i = 1; i <= n; ++i) {
    auto& label = labels[static_cast<std::size_t>(i)];
    label = PadLabel(label);
  }
  return Status::Ok();
}

Status ReadMatrixData(TextInput& input, Matrix& matrix, int n) {
  if (n < 1 || n > kMaxMatrixOrder) {
    return MatrixError("Matrix size must be between 1 and " + std::to_string(kMaxMatrixOrder));
  }
  // The matrix is never resized here; ReadMatrixFile assigns it n x n before calling.
  if (matrix.rows() < n || matrix.cols() < n) {
    return Status::Error("Matrix is not sized for the order of the file");
  }
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= i; ++j) {
      double value = 0.0;
      switch (input.ReadReal(value)) {
        case ReadResult::Ok:
          break;
        case ReadResult::EndOfFile:
          return MatrixError("File ends in row " + std::to_string(i));
        case ReadResult::Invalid:
          return Status::Error(kMatrixError);
      }
      // One value fills both (i, j) and (j, i), which keeps the result symmetric; the diagonal is
      // simply written twice.
      matrix(i, j) = value;
      matrix(j, i) = value;
    }
    // Each row must end at a line end; if that end cannot be reached, the file is treated as
    // ending inside row i.
    if (!input.SkipLine()) return MatrixError("File ends in row " + std::to_string(i));
  }
  return Status::Ok();
}

Status ReadMatrixFile(const std::string& text, std::span<const std::string_view> keywords,
                      std::string_view message, std::string& title, std::string& keyword, int& n,
                      std::vector<std::string>& labels, Matrix& matrix) {
  TextInput input(text);
  char label_mode = 'N';
  if (Status s = ReadMatrixHeader(input, title, keyword, n, label_mode, keywords, message); !s) {
    return s;
  }
  // Labels are reset to n + 1 empty strings, so nothing from an earlier read survives.
  labels.assign(static_cast<std::size_t>(n) + 1, std::string());
  if (Status s = ReadMatrixLabels(input, n, label_mode, labels); !s) return s;
  matrix.assign(n, n, 0.0);
  return ReadMatrixData(input, matrix, n);
}

void WriteLabelBlock(std::ostream& out, const std::vector<std::string>& labels, int n) {
  for (int i = 1; i <= n; ++i) {
    out << LabelAt(labels, i) << ' ';
    // A line break follows every eighth label.
    if (i % 8 == 0) out << '\n';
  }
  // The closing break is written only for a partial last line: with n = 10, breaks come after
  // labels 8 and 10.
  if (n > 0 && n % 8 != 0) out << '\n';
}

void WriteMatrixFile(std::ostream& out, std::string_view title, std::string_view keyword,
                     const Matrix& matrix, int n, const std::vector<std::string>* labels) {
  // The order is clamped to the matrix, and the L after the size appears only when labels follow,
  // as the reader expects.
  n = std::min({n, matrix.rows(), matrix.cols()});
  out << title << '\n' << keyword << '\n' << FormatInt(n) << (labels ? "L" : "") << '\n';
  if (labels != nullptr) WriteLabelBlock(out, *labels, n);
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= i; ++j) out << FormatFixed(matrix(i, j), 8, 5) << ' ';
    out << '\n';
  }
}

void WriteMeanFormFile(std::ostream& out, std::string_view title, const Matrix& coords, int k,
                       int d, const std::vector<std::string>& labels) {
  k = std::min(k, coords.rows());
  d = std::min(d, coords.cols());
  // The size line holds K with L and then D, for example "5L 2".
  out << title << '\n' << "MXYZ" << '\n' << FormatInt(k) << "L " << FormatInt(d) << '\n';
  WriteLabelBlock(out, labels, k);
  for (int j = 1; j <= k; ++j) {
    for (int c = 1; c <= d; ++c) out << FormatFixed(coords(j, c), 8, 5) << ' ';
    out << '\n';
  }
}

}  // namespace dravina
