// Checks shared by the importer tests: an imported sample against the values
// written by hand for its fixture.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "basic/landmark_import.h"

namespace dravina::testing {

// Short alias so fixture coordinate rows can write kMissingCoordinate as a single letter.
constexpr double M = kMissingCoordinate;

// What a fixture must give. Observation labels are written trimmed; an
// empty list means every label is generated (OBS_i); landmark labels the
// same (LND_j).
struct Expected {
  int K = 0;
  int D = 0;
  // Each row must hold K * D values, landmark by landmark: with K = 2 and D = 3 the order is x1,
  // y1, z1, x2, y2, z2.
  std::vector<std::vector<double>> Obs = {};  // per specimen: x1, y1[, z1], x2, ...
  std::vector<std::string> ObsLabels = {};
  std::vector<std::string> LandmarkLabels = {};
  std::vector<std::string> Notes = {};
  // Compared with the importer's MissingLandmarks count.
  int Missing = 0;
};

struct AcceptedCase {
  const char* Name;
  std::string Text;
  // When empty, the importer gets default options with only Source set.
  std::function<void(ImportOptions&)> Options;  // may be empty
  Expected Want;
};

struct RefusedCase {
  const char* Name;
  std::string Text;
  std::function<void(ImportOptions&)> Options;
  std::string Message;
};

// Source is set before `change` runs, so a case may still override it; an empty function leaves
// every other option at its default.
inline ImportOptions OptionsFor(const std::function<void(ImportOptions&)>& change,
                                const std::string& source) {
  ImportOptions options;
  options.Source = source;
  if (change) change(options);
  return options;
}

// Cuts to 8 characters and pads with spaces, so "OBS_1" becomes "OBS_1   " and a 10-character
// label loses its last two.
inline std::string Padded(const std::string& label) {
  std::string out = label.substr(0, 8);
  out.resize(8, ' ');
  return out;
}

// The sample is laid out as the XYZ reader lays one out, with the values,
// labels and notes of `want`.
inline void ExpectSample(const ImportedSample& got, const Expected& want,
                         const std::string& title) {
  const Sample& s = got.Data;
  const int n = static_cast<int>(want.Obs.size());
  ASSERT_EQ(s.K, want.K);
  ASSERT_EQ(s.D, want.D);
  ASSERT_EQ(s.N, n);
  EXPECT_EQ(s.Title, title);
  // The sample's containers are indexed from 1 with slot 0 unused, hence n + 1 and K + 1 entries.
  ASSERT_EQ(s.Obs.size(), static_cast<std::size_t>(n) + 1);
  ASSERT_EQ(s.ObsLabels.size(), static_cast<std::size_t>(n) + 1);
  ASSERT_EQ(s.LandmarkLabels.size(), static_cast<std::size_t>(want.K) + 1);
  for (int i = 1; i <= n; ++i) {
    const auto& values = want.Obs[static_cast<std::size_t>(i - 1)];
    // Checks the fixture row itself before it is indexed, so a miswritten fixture fails here, not
    // by reading past its end.
    ASSERT_EQ(values.size(), static_cast<std::size_t>(want.K * want.D)) << "specimen " << i;
    ASSERT_EQ(s.Obs[i].rows(), want.K);
    ASSERT_EQ(s.Obs[i].cols(), want.D);
    for (int j = 1; j <= want.K; ++j) {
      for (int c = 1; c <= want.D; ++c) {
        // For landmark j and coordinate c the row index is (j - 1) * D + c - 1; with D = 3,
        // landmark 2 coordinate 1 is index 3.
        EXPECT_EQ(s.Obs[i](j, c), values[static_cast<std::size_t>((j - 1) * want.D + c - 1)])
            << "specimen " << i << ", landmark " << j << ", coordinate " << c;
      }
    }
    // Generated labels are numbered from 1, matching the 1-based slot.
    const std::string label = want.ObsLabels.empty()
                                  ? "OBS_" + std::to_string(i)
                                  : want.ObsLabels[static_cast<std::size_t>(i - 1)];
    EXPECT_EQ(s.ObsLabels[i], Padded(label)) << "specimen " << i;
  }
  // 'N' is expected when no observation labels were given, 'L' when the fixture lists them.
  EXPECT_EQ(s.ObsLabelMode, want.ObsLabels.empty() ? 'N' : 'L');
  for (int j = 1; j <= want.K; ++j) {
    const std::string label = want.LandmarkLabels.empty()
                                  ? "LND_" + std::to_string(j)
                                  : want.LandmarkLabels[static_cast<std::size_t>(j - 1)];
    EXPECT_EQ(s.LandmarkLabels[j], Padded(label)) << "landmark " << j;
  }
  EXPECT_EQ(s.LandmarkLabelMode, want.LandmarkLabels.empty() ? 'N' : 'L');
  EXPECT_EQ(got.Notes, want.Notes);
  EXPECT_EQ(got.MissingLandmarks, want.Missing);
}

using Importer = Result<ImportedSample> (*)(std::string_view, const ImportOptions&);

// ASSERT_TRUE returns from this function, so the first case that fails to import skips every case
// after it.
inline void RunAccepted(Importer import, const std::vector<AcceptedCase>& cases,
                        const std::string& source) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const ImportOptions options = OptionsFor(c.Options, source);
    const Result<ImportedSample> got = import(c.Text, options);
    ASSERT_TRUE(got.ok()) << got.status().text();
    // The expected title is the Title option when a case sets one, otherwise the source name.
    ExpectSample(*got, c.Want, options.Title.empty() ? source : options.Title);
  }
}

// A refused case must fail with Error severity and exactly the case's message text.
inline void RunRefused(Importer import, const std::vector<RefusedCase>& cases,
                       const std::string& source) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const Result<ImportedSample> got = import(c.Text, OptionsFor(c.Options, source));
    ASSERT_FALSE(got.ok());
    EXPECT_EQ(got.status().severity(), Severity::Error);
    EXPECT_EQ(got.status().text(), c.Message);
  }
}

}  // namespace dravina::testing
