/*
 * WriteMatrix and WriteKxD choose which rows and columns to show and hand each row to WriteRow,
 * which pads the label and formats the values. WriteReportHeader and WriteLabelList write the
 * fixed header block and the label lines.
 */
#include "basic/report.h"

#include <algorithm>

#include "basic/format.h"
#include "basic/records.h"

namespace dravina {

namespace {

// Out-of-range indices yield a static empty string, which PadLabel turns into 8 blanks.
const std::string& LabelOrBlank(const std::vector<std::string>& labels, int i) {
  static const std::string kNone;
  return i >= 0 && static_cast<std::size_t>(i) < labels.size() ? labels[static_cast<std::size_t>(i)]
                                                               : kNone;
}

// Label, one blank, then m(i, first..last) as (d + 4):d each followed by a blank.
void WriteRow(std::ostream& out, const Matrix& m, int i, int last, int decimals,
              const std::vector<std::string>& labels) {
  out << PadLabel(LabelOrBlank(labels, i)) << ' ';
  for (int j = 1; j <= last; ++j) out << FormatFixed(m(i, j), decimals + 4, decimals) << ' ';
  out << '\n';
}

}  // namespace

std::string BannerLine(BannerVariant variant) {
  switch (variant) {
    case BannerVariant::FullYear:
      return "Dravina version 1.0.1 beta (5/31/2001)";
    case BannerVariant::Capitals:
      return "DRAVINA version 1.0.1 beta (5/31/01)";
    case BannerVariant::Standard:
      break;
  }
  // Standard, and any value outside the enumerators, reach this line.
  return "Dravina version 1.0.1 beta (5/31/01)";
}

void WriteReportHeader(std::ostream& report, BannerVariant variant, std::string_view heading,
                       std::string_view date_line) {
  report << BannerLine(variant) << '\n'
         << kBannerSubtitle << '\n'
         << '\n'
         << date_line << '\n'
         << '\n'
         << heading << '\n'
         << '\n';
}

void WriteMatrix(std::ostream& report, std::string_view title, const Matrix& m, char layout, int n,
                 int decimals, const std::vector<std::string>& labels) {
  int first_row = 1;
  // Example: for 'B', row 4 shows columns 1..3; for 'D', it shows columns 1..4.
  int below = 0;  // columns per row: i - below, or n for the full layout
  bool full = false;
  switch (layout) {
    case 'A':
    case 'a':
      full = true;
      break;
    case 'D':
    case 'd':
      break;
    case 'B':
    case 'b':
      first_row = 2;
      below = 1;
      break;
    default:
      // Unknown letters return before the title, so nothing at all is written.
      return;
  }
  // Clamping to the matrix keeps every m(i, j) inside its bounds.
  n = std::min({n, m.rows(), m.cols()});
  report << title << '\n' << '\n';
  for (int i = first_row; i <= n; ++i)
    WriteRow(report, m, i, full ? n : i - below, decimals, labels);
  report << '\n';
}

void WriteKxD(std::ostream& report, std::string_view title, const Matrix& m, int rows, int columns,
              int decimals, const std::vector<std::string>& labels) {
  rows = std::min(rows, m.rows());
  columns = std::min(columns, m.cols());
  report << title << '\n' << '\n';
  for (int i = 1; i <= rows; ++i) WriteRow(report, m, i, columns, decimals, labels);
  report << '\n';
}

void WriteLabelList(std::ostream& report, const std::vector<std::string>& labels, int n) {
  for (int i = 1; i <= n; ++i) {
    report << TrimLabel(LabelOrBlank(labels, i)) << ' ';
    // For n = 10, lines end after labels 8 and 10; n <= 0 writes nothing.
    if (i % 8 == 0 || i == n) report << '\n';
  }
}

}  // namespace dravina
