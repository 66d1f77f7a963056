// Readers of landmark coordinate files ("XYZ" samples, "MXYZ" single
// configurations), of subset files and of unknowns ("UNK") files, and the
// writer of XYZ sample files.
//
// The readers never show anything: they return a Status carrying the exact
// message text and its kind. Every message they can return:
//
// Warnings (wrong file type):
//   "File type must be XYZ or MXYZ"
//   "File type must be UNK"
//
// Errors in a landmark or unknowns file ("Error in input file format!  " then):
//   "Problem is with <label>"      a data token that is not a number (the label
//                                  of the observation being read, trimmed)
//   "File ends in the data of <label>"
//                                  the text ends inside that observation's data
//   "File ends before the label of observation <i>"
//                                  per-observation labels ("A"), line missing
//   "Label line of observation <i> is longer than 256 characters"
//   "Type line is longer than 255 characters"
//   "Count line is missing"
//   "Count line is longer than 100 characters"
//   "Number of landmarks must be between 1 and 4999"
//   "Number of dimensions must be 2 or 3"
//   "Number of observations must be between 1 and 1000000"
//   "Too many coordinates (at most 33554432)"       N * K * D
//   "File is too short for the numbers of landmarks and observations given"
//                                  fewer lines or number tokens left than the
//                                  counts need; checked before anything is sized
//   "File ends before all landmark labels are read"
//   "File ends before all observation labels are read"
//   "Landmark label line is longer than 256 characters"
//   "Observation label line is longer than 256 characters"
//
// Errors in a subset file ("Error in subset file format!  " then):
//   "File ends before the mode line"
//   "Type line is longer than 255 characters"
//   "Mode must be K or D"
//   "File ends before the number of landmarks listed"
//   "Number of landmarks listed is not an integer"
//   "Number of landmarks listed must be between 0 and <K>"
//   "The subset must keep at least one landmark"
//   "File ends before all <n> landmark numbers are read"
//   "Entry <m> of the landmark list is not an integer"
//   "Landmark number <j> is outside 1 to <K>"
//   "Landmark number <j> is listed twice"
//
// Error returned only when a caller did not size the arrays between the
// routines (never for a file): "Sample arrays are not sized for the header counts"
//
// (Matrix-file messages are listed in matrix_file.h.)
//
// A subset in mode "D" drops exactly the listed landmarks and keeps every
// other landmark, whatever K is. Numbers in a subset file are checked against
// the K of the input file they are used with.
#pragma once

#include <ostream>
#include <string>

#include "basic/records.h"
#include "basic/status.h"
#include "basic/text_input.h"

namespace dravina {

// Hard limits of the readers, far above real data, so that a damaged header
// can never make the program allocate without bound.
inline constexpr int kMaxLandmarks = kSubsetCapacity - 1;  // 4999
inline constexpr int kMaxObservations = 1000000;
inline constexpr long long kMaxCoordinates = 1LL << 25;  // N * K * D

// The first limit that K landmarks of D coordinates in N observations break,
// as the text of its message ("Number of landmarks must be between 1 and
// 4999", ...); empty when the counts are within the limits.
std::string SampleCountsProblem(int k, int d, long long n);

// Lines 1 to 3 of an XYZ or MXYZ file: fills Title, K, D, N and the two label
// modes, returns the normalised keyword in `type`, and checks the counts and
// that the rest of the text is long enough for them. With a subset input the
// subset file is read too (and checked against K); subset.InUse is set to
// whether a subset input was given.
Status ReadSampleHeader(TextInput& input, TextInput* subset_input, Sample& sample,
                        std::string& type, SubsetInfo& subset);

// The landmark and observation label lists (or the generated labels). The
// caller has sized the label arrays K + 1 and N + 1 (Sample::SizeLabels).
Status ReadLabels(TextInput& input, Sample& sample);

// The N observations into Obs (sized by Sample::SizeObservations), the
// per-observation labels in mode "A", the padding of every label to 8
// characters (also after an error), and, when a subset is in use and no error
// occurred, the subset: Kept is set, the kept labels move to 1..Kept and K
// becomes Kept.
Status ReadSampleData(TextInput& input, Sample& sample, SubsetInfo& subset);

// A subset file: Title, Mode, Count, Listed and Keep (5000 entries; in mode
// "K" the listed landmarks are 1, in mode "D" every landmark but the listed
// ones is 1). `landmarkCount` is the K of the input file the subset is used
// with. InUse and Kept are left alone.
Status ReadSubsetFile(TextInput& input, SubsetInfo& subset, int landmark_count);

// Unknowns files: ReadSampleHeader with the keyword "UNK" (the count line in
// the XYZ form), followed by sizing the labels and ReadLabels; and the data,
// read exactly as ReadSampleData.
Status ReadUnknownHeader(TextInput& input, TextInput* subset_input, Sample& sample,
                         SubsetInfo& subset);
Status ReadUnknownData(TextInput& input, Sample& sample, SubsetInfo& subset);

// One call for a page: header (with the subset when subsetText is given),
// sizing, labels and data, from whole file contents. `typeOut` receives the
// normalised keyword.
Status ReadSample(const std::string& input_text, const std::string* subset_text, Sample& sample,
                  SubsetInfo& subset, std::string* type_out = nullptr);
Status ReadUnknowns(const std::string& input_text, const std::string* subset_text, Sample& sample,
                    SubsetInfo& subset);

// An XYZ sample file that ReadSample reads back into the same sample: the
// title (line ends turned into blanks), "XYZ", the count line, the landmark
// label block when the landmark labels are listed ("L" or "l"), and for each
// observation its label line (unless the observation labels are generated,
// "N") and K lines of D coordinates. Numbers are written in their shortest
// exact form, so they read back unchanged. A landmark label list cannot hold
// a blank inside a label: blanks and control characters in a landmark label
// are written as '_', and an empty landmark label as its generated label.
void WriteSampleFile(std::ostream& out, const Sample& sample);

}  // namespace dravina
