// Checks shared by the fuzz targets: what every successful read guarantees.
// A broken guarantee stops the run with a trap so that libFuzzer keeps the
// input.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "basic/landmark_file.h"
#include "basic/landmark_import.h"
#include "basic/matrix_file.h"

namespace dravina::fuzz {

inline void Require(bool condition) {
  if (!condition) __builtin_trap();
}

// Written as 8:5 and read back, a value moves by at most half a unit of the
// fifth decimal (plus the rounding of very large values).
inline bool CloseAfterWriting(double written, double read) {
  return std::fabs(written - read) <= 0.5e-5 + 1e-14 * std::fabs(written);
}

// A label survives a written label block when, apart from its padding, it
// is not empty and holds no blank, tab or control character (trimming the
// lines of the block would remove them).
inline bool WritableLabel(const std::string& label) {
  const std::string core = TrimLabel(label);
  if (core.empty()) return false;
  for (const char c : core) {
    if (static_cast<unsigned char>(c) <= ' ') return false;
  }
  return true;
}

// What a successfully read sample always satisfies.
inline void CheckSample(const Sample& s, int header_k) {
  Require(s.K >= 1 && s.K <= header_k && header_k <= kMaxLandmarks);
  Require(s.D == 2 || s.D == 3);
  Require(s.N >= 1 && s.N <= kMaxObservations);
  Require(s.Obs.size() == static_cast<std::size_t>(s.N) + 1);
  Require(s.LandmarkLabels.size() == static_cast<std::size_t>(header_k) + 1);
  Require(s.ObsLabels.size() == static_cast<std::size_t>(s.N) + 1);
  for (int j = 1; j <= s.K; ++j) Require(s.LandmarkLabels[static_cast<std::size_t>(j)].size() == 8);
  for (int i = 1; i <= s.N; ++i) {
    Require(s.ObsLabels[static_cast<std::size_t>(i)].size() == 8);
    const Matrix& obs = s.Obs[static_cast<std::size_t>(i)];
    Require(obs.rows() == header_k && obs.cols() == s.D);
    for (int j = 1; j <= s.K; ++j) {
      for (int c = 1; c <= s.D; ++c) Require(std::isfinite(obs(j, c)));
    }
  }
}

// Writes the first observation as a mean-form file and reads it back.
inline void CheckMeanFormRoundTrip(const Sample& s) {
  for (int j = 1; j <= s.K; ++j) {
    if (!WritableLabel(s.LandmarkLabels[static_cast<std::size_t>(j)])) return;
  }
  std::ostringstream out;
  WriteMeanFormFile(out, s.Title, s.Obs[1], s.K, s.D, s.LandmarkLabels);
  Sample back;
  SubsetInfo none;
  std::string type;
  Require(ReadSample(out.str(), nullptr, back, none, &type).ok());
  Require(type == "MXYZ" && back.K == s.K && back.D == s.D && back.N == 1);
  Require(back.Title == s.Title);
  for (int j = 1; j <= s.K; ++j) {
    Require(back.LandmarkLabels[static_cast<std::size_t>(j)] ==
            s.LandmarkLabels[static_cast<std::size_t>(j)]);
    for (int c = 1; c <= s.D; ++c) Require(CloseAfterWriting(s.Obs[1](j, c), back.Obs[1](j, c)));
  }
}

// Importer options chosen by the last byte of the input, so that every
// option is exercised.
inline ImportOptions ImportOptionsFrom(const std::uint8_t* data, std::size_t size) {
  ImportOptions options;
  options.Source = "fuzz";
  // A text ending in a line end reads with the default options.
  const unsigned bits = size > 0 ? (data[size - 1] ^ static_cast<unsigned>('\n')) : 0u;
  options.ApplyScale = (bits & 1u) == 0;
  options.KeepCurvePoints = (bits & 2u) != 0;
  options.NegativeAsMissing = (bits & 4u) == 0;
  options.Dimensions = ((bits >> 3) & 3u) == 1 ? 2 : ((bits >> 3) & 3u) == 2 ? 3 : 0;
  const unsigned column = (bits >> 5) & 3u;
  if (column == 1) options.LabelColumn = true;
  if (column == 2) options.LabelColumn = false;
  return options;
}

// What every import guarantees: a failure is an error naming the format; a
// sample is laid out as the XYZ reader lays one out, its missing landmarks
// carry the missing code, it converts to an XYZ file that reads back exactly,
// and a subset keeping landmark 1 leaves that landmark in row 1.
inline void CheckImport(const std::string& text, LandmarkFormat format,
                        const ImportOptions& options, std::string_view format_name) {
  Result<ImportedSample> got = ImportLandmarks(text, format, options);
  (void)DetectLandmarkFormat(text);
  if (!got.ok()) {
    Require(got.status().severity() == Severity::Error);
    Require(got.status().text().rfind("Error in " + std::string(format_name) + " file", 0) == 0);
    return;
  }
  const Sample& s = got->Data;
  CheckSample(s, s.K);
  Require(s.Title == options.Source);
  Require(s.LandmarkLabelMode == 'L' || s.LandmarkLabelMode == 'N');
  Require(s.ObsLabelMode == 'L' || s.ObsLabelMode == 'N');
  if (options.Dimensions != 0) Require(s.D == options.Dimensions);
  int coded = 0;
  for (int i = 1; i <= s.N; ++i) {
    for (int j = 1; j <= s.K; ++j)
      coded += s.Obs[static_cast<std::size_t>(i)](j, 1) == kMissingCoordinate;
  }
  Require(got->MissingLandmarks >= 0 && got->MissingLandmarks <= coded);

  std::ostringstream out;
  WriteSampleFile(out, s);
  Sample back;
  SubsetInfo none;
  std::string type;
  Require(ReadSample(out.str(), nullptr, back, none, &type).ok());
  Require(type == "XYZ" && back.K == s.K && back.D == s.D && back.N == s.N);
  Require(back.Title == s.Title);
  Require(back.LandmarkLabels == s.LandmarkLabels && back.ObsLabels == s.ObsLabels);
  for (int i = 1; i <= s.N; ++i) {
    Require(back.Obs[static_cast<std::size_t>(i)] == s.Obs[static_cast<std::size_t>(i)]);
  }

  const std::string keep_first = "s\nSUB\nK 1\n1\n";
  Sample reduced;
  SubsetInfo subset;
  Require(ReadLandmarkSample(text, format, options, &keep_first, reduced, subset).ok());
  Require(reduced.K == 1 && subset.Kept == 1 && reduced.N == s.N);
  Require(reduced.LandmarkLabels[1] == s.LandmarkLabels[1]);
  for (int i = 1; i <= s.N; ++i) {
    const Matrix& row = reduced.Obs[static_cast<std::size_t>(i)];
    Require(row.rows() == s.K);
    for (int c = 1; c <= s.D; ++c) {
      Require(row(1, c) == s.Obs[static_cast<std::size_t>(i)](1, c));
      for (int j = 2; j <= s.K; ++j) Require(row(j, c) == 0.0);
    }
  }
}

}  // namespace dravina::fuzz
