#include "basic/format.h"

#include <fmt/format.h>

namespace dravina {

std::string FormatFixed(double value, int width, int decimals) {
  if (value == 0.0) value = 0.0;  // an exact negative zero prints as 0
  return fmt::format("{:>{}.{}f}", value, width < 0 ? 0 : width, decimals < 0 ? 0 : decimals);
}

std::string FormatInt(long long value) { return fmt::format("{}", value); }

}  // namespace dravina
