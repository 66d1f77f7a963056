// Matrix files: a title, a type keyword, the order n (followed by "L" when a
// label list follows), the label list, then the lower triangle with the
// diagonal, row i holding values 1..i. Read into a symmetric n x n Matrix.
// Also the writers of matrix files and of mean-form (MXYZ) landmark files.
//
// Messages the readers return:
//   Warning: the message given with the keyword list; by default
//     "File type must be DIST,,DDM,,GDM,,FDM,, or SDM"
//   Errors:
//     "Error in matrix file format!"      a value that is not a number
//   and, after "Error in matrix file format!  ":
//     "Type line is longer than 255 characters"
//     "Size line is missing"
//     "Size line is longer than 100 characters"
//     "Matrix size must be between 1 and 5000"
//     "File is too short for a matrix of size <n>"
//                                          fewer lines or number tokens left
//                                          than n rows need; checked before
//                                          anything is sized
//     "File ends before all labels are read"
//     "Label line is longer than 256 characters"
//     "File ends in row <i>"
//   and, only when a caller did not size the matrix (never for a file):
//     "Matrix is not sized for the order of the file"
#pragma once

#include <array>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "basic/matrix.h"
#include "basic/status.h"
#include "basic/text_input.h"

namespace dravina {

// The keywords the ordination reads, and the warning for any other keyword.
inline constexpr std::array<std::string_view, 5> kOrdinationMatrixKeywords = {"DIST", "DDM", "GDM",
                                                                              "FDM", "SDM"};
inline constexpr std::string_view kOrdinationMatrixMessage =
    "File type must be DIST,,DDM,,GDM,,FDM,, or SDM";

// Largest matrix order the readers accept.
inline constexpr int kMaxMatrixOrder = 5000;

// Lines 1 to 3: the title, the normalised keyword (checked against
// `keywords`; any other gives the warning `message` and line 3 is not read),
// the order n and the label mode ('L' when a label list follows, else 'N').
// Also checks that the rest of the text is long enough for n rows.
Status ReadMatrixHeader(TextInput& input, std::string& title, std::string& keyword, int& n,
                        char& label_mode,
                        std::span<const std::string_view> keywords = kOrdinationMatrixKeywords,
                        std::string_view message = kOrdinationMatrixMessage);

// labels[1..n] (labels is enlarged when it is too short): the label list in
// mode 'L', else OBS_1 .. OBS_n; every label padded to 8 characters.
Status ReadMatrixLabels(TextInput& input, int n, char label_mode, std::vector<std::string>& labels);

// The n rows into matrix(i, j) and matrix(j, i); the caller has sized the
// matrix to at least n x n. On an error the values read so far remain.
Status ReadMatrixData(TextInput& input, Matrix& matrix, int n);

// The three routines above on whole file contents, sizing labels (n + 1) and
// matrix (n x n) between them.
Status ReadMatrixFile(const std::string& text, std::span<const std::string_view> keywords,
                      std::string_view message, std::string& title, std::string& keyword, int& n,
                      std::vector<std::string>& labels, Matrix& matrix);

// labels[1..n] in their padded 8-character form, each followed by one blank;
// a line end after every eighth label and after the last when n is not a
// multiple of 8.
void WriteLabelBlock(std::ostream& out, const std::vector<std::string>& labels, int n);

// A matrix file: title, keyword, n (followed directly by "L" with labels),
// the label block (with labels only), then n rows of values (i, 1..i), each
// as 8:5 followed by one blank. Without labels (nullptr) no "L" and no label
// block are written, as in dissimilarity (DIST) files.
void WriteMatrixFile(std::ostream& out, std::string_view title, std::string_view keyword,
                     const Matrix& matrix, int n, const std::vector<std::string>* labels);

// A mean-form landmark file: title, "MXYZ", K then "L " then D, the label
// block, then K lines of the D coordinates, each as 8:5 followed by one blank.
void WriteMeanFormFile(std::ostream& out, std::string_view title, const Matrix& coords, int k,
                       int d, const std::vector<std::string>& labels);

}  // namespace dravina
