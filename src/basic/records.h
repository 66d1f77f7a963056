// The records shared by every analysis: a sample of landmark configurations
// with the estimates computed from it, and the landmark subset chosen by an
// optional subset file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "basic/matrix.h"

namespace dravina {

// Labels are at most 8 characters; after reading they are padded with blanks
// to exactly 8 so that report columns line up.
inline constexpr int kLabelWidth = 8;

// Cuts or pads a label to `width` characters with `pad`.
std::string PadLabel(std::string_view label, char pad = ' ', int width = kLabelWidth);

// "LND_7", "OBS_12": generated default labels (cut to 8 like any label).
std::string LandmarkLabel(int number);
std::string ObservationLabel(int number);

// Label with leading and trailing blanks removed (for messages and lists).
std::string TrimLabel(std::string_view label);

// A landmark whose first coordinate is exactly this value is missing; the
// importers write it into every coordinate of a missing landmark.
inline constexpr double kMissingCoordinate = 9999.0;

// The number of entries of SubsetInfo::Keep: landmark numbers in subset files
// must lie below this.
inline constexpr int kSubsetCapacity = 5000;

struct SubsetInfo {
  bool InUse = false;
  std::string Title;
  char Mode = ' ';          // 'K' keep the listed landmarks, 'D' drop them (either case)
  int Count = 0;            // landmark numbers listed in the file
  int Kept = 0;             // landmarks kept after reading the data
  IVector Keep;             // Keep(j) = 1 when landmark j of the input belongs to the subset
  std::vector<int> Listed;  // the landmark numbers in the order of the file
};

struct Sample {
  std::string Title;
  int K = 0;  // landmarks (after a subset: the kept ones)
  int D = 0;  // coordinates per landmark, 2 or 3
  int N = 0;  // observations; 1 for a mean-form file

  // Obs[i] for i = 1..N (element 0 unused): K x D coordinates of observation i.
  std::vector<Matrix> Obs;

  char LandmarkLabelMode = 'N';  // 'L' listed, 'N' generated, 'A' (mean-form file) treated as 'N'
  char ObsLabelMode = 'N';       // 'L' listed, 'A' one label line per observation, 'N' generated
  std::vector<std::string> ObsLabels;       // [1..N], element 0 unused
  std::vector<std::string> LandmarkLabels;  // [1..K], element 0 unused

  // Estimates (sized by the caller before estimation).
  Matrix MeanForm;        // K x D
  Matrix MeanFormMatrix;  // K x K
  Matrix MeanOuter;       // K x K
  Matrix SigmaK;          // K x K, improved estimate
  Matrix SigmaKFurther;   // K x K, further-improved estimate

  // Sizes the label arrays from the header counts.
  void SizeLabels();
  // Sizes Obs for N observations of K x D.
  void SizeObservations();
  // Sizes the five estimation fields for the current K and D.
  void SizeEstimates();
};

}  // namespace dravina
