// Samples for the analysis tests: real data from examples/ and synthetic
// samples drawn around a known configuration.
#pragma once

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "basic/landmark_file.h"
#include "basic/records.h"
#include "basic/text_input.h"

namespace dravina::testing {

inline Sample LoadExample(const std::string& name) {
  std::string text;
  EXPECT_TRUE(LoadTextFile(std::string(DRAVINA_EXAMPLES) + "/" + name, text)) << name;
  Sample s;
  SubsetInfo subset;
  const Status st = ReadSample(text, nullptr, s, subset);
  EXPECT_TRUE(st.ok()) << st.text();
  return s;
}

// N observations of a configuration (K x D) with independent normal noise of
// standard deviation sd on every coordinate.
inline Sample NoisySample(const Matrix& config, int N, double sd, unsigned seed) {
  Sample s;
  s.Title = "synthetic";
  s.K = config.rows();
  s.D = config.cols();
  s.N = N;
  s.SizeLabels();
  for (int i = 1; i <= s.K; ++i) s.LandmarkLabels[i] = LandmarkLabel(i);
  for (int n = 1; n <= N; ++n) s.ObsLabels[n] = ObservationLabel(n);
  s.SizeObservations();
  std::mt19937 gen(seed);
  std::normal_distribution<double> z(0.0, sd);
  for (int n = 1; n <= N; ++n)
    for (int i = 1; i <= s.K; ++i)
      for (int c = 1; c <= s.D; ++c) s.Obs[n](i, c) = config(i, c) + z(gen);
  return s;
}

inline Matrix Configuration(int K, int D, unsigned seed) {
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> u(-10.0, 10.0);
  Matrix m(K, D);
  for (int i = 1; i <= K; ++i)
    for (int c = 1; c <= D; ++c) m(i, c) = u(gen);
  return m;
}

}  // namespace dravina::testing
