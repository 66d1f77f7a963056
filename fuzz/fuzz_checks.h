// Checks shared by the fuzz targets: what every successful read guarantees.
// A broken guarantee stops the run with a trap so that libFuzzer keeps the
// input.
#pragma once

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>

#include "basic/landmark_file.h"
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

}  // namespace dravina::fuzz
