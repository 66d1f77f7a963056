// Importers of landmark data as other programs write it: TPS, NTS,
// Morphologika and CSV files. Each fills a Sample as ReadSample fills one from
// an XYZ file (Title, K, D, N, Obs sized N + 1 of K x D, both label arrays
// sized K + 1 and N + 1 with every label padded to 8 characters, label modes
// 'L' when the file gives labels and 'N' when they are generated), so a
// sample reads the same whichever format it came in. WriteSampleFile
// (landmark_file.h) writes it as an XYZ file that reads back unchanged.
//
// Common reading rules:
//   - a UTF-8 byte-order mark at the start is ignored; lines end with "\n",
//     "\r\n" or "\r";
//   - numbers follow the rules of the XYZ reader (point as decimal separator,
//     optional sign and exponent; CSV also takes a decimal comma when its
//     fields are not separated by commas);
//   - labels from the file (observation labels, landmark names) have control
//     characters turned into blanks, are trimmed and cut to 8 characters; an
//     empty one is replaced by its generated label (OBS_i, LND_j);
//   - a missing landmark gets kMissingCoordinate (9999) in every coordinate;
//   - the limits of the XYZ reader hold (K 1..4999, D 2 or 3, N 1..1000000,
//     N * K * D at most 33554432) and are checked before anything is sized
//     from a count in the file;
//   - what the reader skipped or changed is listed in ImportedSample::Notes.
//
// Messages. Every failure is an error whose text names the format, the file
// (ImportOptions::Source), and where known the line, the specimen (its number
// and label) and the problem:
//   Error in <FORMAT> file <source>, line <l>, specimen <i> (<label>): <what>
// with the parts that do not apply left out. The limit problems use the texts
// of the XYZ reader ("Number of landmarks must be between 1 and 4999", ...).
// The problems of each format are listed with its reader below.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "basic/records.h"
#include "basic/status.h"

namespace dravina {

enum class LandmarkFormat { Xyz, Tps, Nts, Morphologika, Csv };

// "xyz", "tps", "nts", "morphologika", "csv".
std::string_view LandmarkFormatName(LandmarkFormat format);

// The format of a name as above, in any case; "auto" gives an empty
// `format` (detect from the content). False for any other name.
bool ParseLandmarkFormatName(std::string_view name, std::optional<LandmarkFormat>& format);

// The format a text is written in, judged by its content: XYZ when its second
// line is the keyword XYZ or MXYZ; TPS when its first line that is not blank
// is a TPS keyword (LM=, LM3=, ...); Morphologika when its first line that is
// neither blank nor a comment (') is a section name in brackets; NTS when its
// first such line (comments also ") is a parameter line (matrix type, rows
// and columns with optional "L", missing-value flag 0 or 1 and code, DIM=);
// CSV when that line holds commas, semicolons or tabs. Empty when none fits.
std::optional<LandmarkFormat> DetectLandmarkFormat(std::string_view text);

struct ImportOptions {
  std::string Source;            // the file name as given: named in messages, and the default title
  std::string Title;             // title of the sample; empty: Source
  int Dimensions = 0;            // 2 or 3; 0: taken from the file (NTS, CSV; a clash is an error)
  bool ApplyScale = true;        // TPS: multiply by SCALE= when every specimen has one
  bool KeepCurvePoints = false;  // TPS: append the points of CURVES= as landmarks
  bool NegativeAsMissing = true;    // TPS: a landmark with a negative coordinate is missing
  std::optional<bool> LabelColumn;  // CSV: first column holds labels; empty: judged from the file
};

struct ImportedSample {
  Sample Data;
  std::vector<std::string> Notes;  // what was skipped or changed, one sentence each
  int MissingLandmarks = 0;        // landmarks set to the missing code
};

// TPS: specimens start with LM=n (2D) or LM3=n (3D) followed by n lines of 2
// or 3 numbers. After them, in any order: ID= (observation label), IMAGE=
// (observation label when there is no ID=: the file name without folders and
// extension), SCALE= (a positive factor), CURVES=c followed by c blocks of
// POINTS=m and m point lines (semilandmarks: skipped, or appended after the
// landmarks with KeepCurvePoints), OUTLINES=c in the same form (always
// skipped), COMMENT= and VARIABLES= (skipped with any lines that follow them
// up to the next keyword). Other keywords are skipped the same way with a
// note. Keywords in any case, blanks around "=" allowed; blank lines
// anywhere. SCALE= multiplies the coordinates when every specimen has one and
// ApplyScale is set; when only some specimens have one that is an error
// unless ApplyScale is off. With NegativeAsMissing a landmark with a negative
// coordinate is missing (missing landmarks are not scaled).
// Problems (<what>):
//   "<text>" is not a number
//   <kw> needs a count (a whole number from 0 to 2147483647)
//   LM=<n>: Number of landmarks must be between 1 and 4999 (also for the
//     landmarks with kept curve points)
//   point line holds <m> numbers where <kw> needs <d>
//   <kw> announces <n> point lines but <kw2> follows after <m>
//   file ends after <m> of the <n> point lines of <kw>
//   CURVES=<c> announces <c> POINTS= blocks but line holds "<text>"
//   file ends before POINTS= block <b> of <kw>
//   POINTS= outside CURVES= or OUTLINES=
//   <kw> before the first LM= or LM3=
//   second <kw> in one specimen
//   SCALE= must be a positive number
//   line "<text>" is neither a keyword nor a point line (does LM= give too few?)
//   no specimen (LM= or LM3=) in the file
//   specimen has no landmarks
//   specimen has <k> landmarks where specimen 1 has <k1>
//   specimen is 3D (LM3=) where specimen 1 is 2D (LM=), or the reverse
//   dimensions asked are <d> but the file is <d'>D
//   specimen has no SCALE= while specimen <j> has one (turn scaling off to
//     read the coordinates unscaled)
//   coordinate times SCALE= is too large
//   the limit texts of the XYZ reader
Result<ImportedSample> ImportTps(std::string_view text, const ImportOptions& options);

// NTS: comment lines start with " or '. The parameter line: matrix type (1,
// a rectangular matrix), rows and columns (each followed by "L" when labels
// for them follow), the missing-value flag (0 none, 1 followed by the code
// that marks a missing value; flag and code may be left out) and optionally
// DIM=2 or DIM=3. Then the row labels, the column labels, and the rows x
// columns values, all separated by blanks, tabs or line ends. Each row is
// one specimen with x1 y1 [z1] x2 ...; the dimension comes from DIM=, from
// ImportOptions::Dimensions, or is 2 with a note. A matrix of 2 or 3 columns
// without DIM= (or with columns equal to the dimension) is one configuration
// with a landmark per row (row labels are then landmark labels). A value
// equal to the missing code or "NA" makes its landmark missing. Column labels
// name the landmarks when they are axis names of one landmark ("nas_x nas_y"
// or "x_nas y_nas"); otherwise they are read and not used.
// Problems (<what>):
//   file holds no parameter line
//   matrix type must be 1 (a rectangular data matrix), not "<t>"
//   number of rows is not a count: "<t>" / number of columns is not a count: "<t>"
//   missing-value flag must be 0 or 1, not "<t>"
//   missing-value code is not a number: "<t>" / missing-value code is missing
//   DIM= must be 2 or 3 / DIM= given twice / unexpected "<t>" on the parameter line
//   DIM=<d> in the file but <d'> dimensions asked
//   <c> columns do not divide into landmarks of <d> coordinates
//   file is too short for <r> rows of <c> values and their labels
//   file ends before all row labels are read / ... all column labels ...
//   "<text>" is not a number (with the specimen, its label and the column)
//   file ends in the data of specimen <i>
//   more values than <r> rows of <c> columns
//   the limit texts of the XYZ reader
Result<ImportedSample> ImportNts(std::string_view text, const ImportOptions& options);

// Morphologika: sections headed by a name in brackets, in any case and order;
// lines starting with ' are comments. [individuals] N, [landmarks] K,
// [dimensions] D (each one whole number), [names] N lines of observation
// labels (optional), [rawpoints] the N x K x D coordinates, landmark after
// landmark, individual after individual, separated by blanks, tabs or line
// ends. [labels] with [labelvalues] (variables of the individuals), [groups],
// [wireframe], [polygons] and any other section are skipped with a note.
// Problems (<what>):
//   line "<text>" comes before the first section
//   section [<name>] given twice / more than 100 sections
//   section [<name>] is missing
//   [<name>] must hold one whole number, not "<text>" / [<name>] is empty
//   [dimensions] must be 2 or 3 / dimensions asked are <d> but the file is <d'>D
//   [names] holds <m> names for <n> individuals
//   [rawpoints] is too short for <n> individuals of <k> landmarks in <d> dimensions
//   "<text>" is not a number (with the individual, its label and the landmark)
//   [rawpoints] ends in individual <i>
//   [rawpoints] holds more than <n> individuals of <k> landmarks
//   the limit texts of the XYZ reader
Result<ImportedSample> ImportMorphologika(std::string_view text, const ImportOptions& options);

// CSV: one specimen per row; fields separated by tabs when the first row has
// a tab, else by semicolons when it has a semicolon, else by commas; fields
// may be quoted ("..." with "" for a quote, line ends allowed inside). Empty
// rows and rows starting with # are skipped. The first row is a header when
// none of its fields after the first is a number and not all of them are
// empty or "NA".
// An optional first column of labels (ImportOptions::LabelColumn, else
// present when the header's first field is not an axis name, or without a
// header when the first field of the first row is not a number); then the
// coordinates x1, y1[, z1], x2, ... The dimension is ImportOptions::Dimensions
// or is read from a header whose names go x, y[, z] over and over ("x1",
// "Y_1", "nas.x", ...); the names without their axis letter become landmark
// labels when they agree within each landmark and are not just its number.
// An empty field or "NA" makes its landmark missing.
// Problems (<what>):
//   file holds no rows
//   header row but no specimen rows
//   row has <m> fields where the first row has <n>
//   no coordinate columns
//   dimensions not given and the header does not show them (x1,y1,z1,...)
//   header shows <d> dimensions but <d'> are asked
//   <c> coordinate columns do not divide into landmarks of <d> coordinates
//   "<text>" is not a number (with the specimen, its label and the column)
//   quoted field is not closed / row has more than 14998 fields
//   the limit texts of the XYZ reader
Result<ImportedSample> ImportCsv(std::string_view text, const ImportOptions& options);

// Any format (empty: detected from the content); XYZ through ReadSample
// without a subset, also when detection finds nothing (the XYZ reader then
// gives its message, "File type must be XYZ or MXYZ").
Result<ImportedSample> ImportLandmarks(const std::string& text,
                                       std::optional<LandmarkFormat> format,
                                       const ImportOptions& options);

// One call for a page, for any format: like ReadSample, with the subset file
// (when subset_text is given) read against the K of the imported sample and
// applied as ReadSampleData applies it (kept landmarks move to rows 1..Kept,
// their labels to 1..Kept, the rows after them are zero and the labels one
// blank, K becomes Kept; the arrays keep their sizes). The notes of an
// import are appended to `notes` when given.
Status ReadLandmarkSample(const std::string& text, std::optional<LandmarkFormat> format,
                          const ImportOptions& options, const std::string* subset_text,
                          Sample& sample, SubsetInfo& subset,
                          std::vector<std::string>* notes = nullptr);

}  // namespace dravina
