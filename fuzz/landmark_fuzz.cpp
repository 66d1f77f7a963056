// Landmark coordinate files (XYZ, MXYZ) through the one-call reader; every
// accepted sample is checked and written back as a mean form.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace dravina;
  const std::string text(reinterpret_cast<const char*>(data), size);
  Sample sample;
  SubsetInfo subset;
  std::string type;
  const Status status = ReadSample(text, nullptr, sample, subset, &type);
  if (!status.ok()) {
    fuzz::Require(!status.text().empty());
    return 0;
  }
  fuzz::Require(type == "XYZ" || type == "MXYZ");
  fuzz::Require(!subset.InUse);
  fuzz::CheckSample(sample, sample.K);
  fuzz::CheckMeanFormRoundTrip(sample);
  return 0;
}
