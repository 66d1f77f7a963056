// Unknowns (UNK) files through the one-call reader.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace dravina;
  const std::string text(reinterpret_cast<const char*>(data), size);
  Sample sample;
  SubsetInfo subset;
  // No subset is given. A failure must carry a message; a success is checked against its own
  // landmark count as the header count.
  const Status status = ReadUnknowns(text, nullptr, sample, subset);
  if (!status.ok()) {
    fuzz::Require(!status.text().empty());
    return 0;
  }
  fuzz::CheckSample(sample, sample.K);
  return 0;
}
