// Writers shared by every report: the header block that opens a report, the
// labelled matrix layouts and the label list. Layout rules (blank lines,
// label padding, number widths) live here and nowhere else.
//
// Numbers are written in the w:d notation of FormatFixed; a value with d
// decimals takes a field of d + 4 characters followed by one blank. Labels
// are written in their 8-character padded form. Lines end with '\n'.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "basic/matrix.h"

namespace dravina {

// The first line of the header block differs between pages.
enum class BannerVariant {
  Standard,  // "Dravina version 1.0.1 beta (5/31/01)"
  FullYear,  // "Dravina version 1.0.1 beta (5/31/2001)" (Form page, matrix-mode ordination)
  Capitals,  // "DRAVINA version 1.0.1 beta (5/31/01)" (scaling utility)
};

// The banner line of a variant, without line end.
std::string BannerLine(BannerVariant variant);

// The second banner line.
inline constexpr std::string_view kBannerSubtitle =
    "Euclidean Distance Matrix Analysis of biological form";

// The header block: banner, second banner line, blank line, the date line
// (FormatReportTime of the run's ReportClock), blank line, the page heading
// (written exactly as given), blank line.
void WriteReportHeader(std::ostream& report, BannerVariant variant, std::string_view heading,
                       std::string_view date_line);

// A labelled square matrix of order n: the title, a blank line, one line per
// row (label, one blank, values as (d + 4):d each followed by a blank) and a
// closing blank line. Layout, upper or lower case:
//   'A' all elements, rows 1..n, columns 1..n;
//   'D' lower triangle with the diagonal, rows 1..n, columns 1..i;
//   'B' below the diagonal, rows 2..n, columns 1..i-1.
// Any other letter writes nothing at all. labels[1..n] (element 0 unused).
// Only the part of the matrix that exists is written when n exceeds its
// order; a missing label is written as blanks.
void WriteMatrix(std::ostream& report, std::string_view title, const Matrix& m, char layout, int n,
                 int decimals, const std::vector<std::string>& labels);

// A labelled rows-by-columns matrix (a configuration): the title, a blank
// line, for each row its label, one blank, the values as (d + 4):d each
// followed by a blank, then a blank line. labels[1..rows] (element 0 unused).
void WriteKxD(std::ostream& report, std::string_view title, const Matrix& m, int rows, int columns,
              int decimals, const std::vector<std::string>& labels);

// labels[1..n] with leading and trailing blanks removed, each followed by one
// blank; a line ends after every eighth label and after the last one.
void WriteLabelList(std::ostream& report, const std::vector<std::string>& labels, int n);

}  // namespace dravina
