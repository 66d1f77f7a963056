// TPS files: LM= and LM3= blocks with their keywords. Options come
// from the last byte of the input; every accepted sample is converted to an
// XYZ file, read back and compared, and read again with a subset.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace dravina;
  const std::string text(reinterpret_cast<const char*>(data), size);
  fuzz::CheckImport(text, LandmarkFormat::Tps, fuzz::ImportOptionsFrom(data, size), "TPS");
  return 0;
}
