// Subset files, applied to a fixed sample of 120 landmarks in two dimensions
// and two observations whose landmark j lies at (j, -j) and (j + 1000, j).
// Whatever the subset, an accepted read must have kept exactly the landmarks
// the subset marks, in landmark order.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_checks.h"

namespace {

constexpr int kLandmarks = 120;

const std::string& SampleText() {
  static const std::string text = [] {
    std::string t = "fixed sample\nXYZ\n" + std::to_string(kLandmarks) + " 2 2\n";
    for (int i = 1; i <= 2; ++i) {
      for (int j = 1; j <= kLandmarks; ++j) {
        t += i == 1 ? std::to_string(j) + " " + std::to_string(-j)
                    : std::to_string(j + 1000) + " " + std::to_string(j);
        t += "\n";
      }
    }
    return t;
  }();
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace dravina;
  using fuzz::Require;
  const std::string subset_text(reinterpret_cast<const char*>(data), size);
  Sample sample;
  SubsetInfo subset;
  const Status status = ReadSample(SampleText(), &subset_text, sample, subset);
  if (!status.ok()) {
    Require(!status.text().empty());
    return 0;
  }
  Require(subset.InUse);
  fuzz::CheckSample(sample, kLandmarks);
  Require(sample.K == subset.Kept);
  Require(subset.Listed.size() == static_cast<std::size_t>(subset.Count));
  int m = 0;
  for (int j = 1; j <= kLandmarks; ++j) {
    if (subset.Keep(j) != 1) continue;
    ++m;
    Require(m <= sample.K);
    Require(sample.Obs[1](m, 1) == j && sample.Obs[1](m, 2) == -j);
    Require(sample.Obs[2](m, 1) == j + 1000 && sample.Obs[2](m, 2) == j);
    Require(sample.LandmarkLabels[static_cast<std::size_t>(m)] == LandmarkLabel(j));
  }
  Require(m == sample.K);
  return 0;
}
