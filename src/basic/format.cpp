#include "basic/format.h"

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

#include <fmt/format.h>

namespace dravina {

namespace {

// True when the exact binary value lies exactly halfway between two numbers
// of `decimals` decimals (its exact decimal expansion ends in a 5 at digit
// decimals + 1). Doubles close to a tie differ from it within 17 significant
// digits, so 25 further digits tell ties apart for every magnitude where a
// tie is possible.
bool IsExactTie(double value, int decimals) {
  const std::string digits = fmt::format("{:.{}f}", std::fabs(value), decimals + 25);
  const std::size_t point = digits.find('.');
  if (point == std::string::npos) return false;
  const std::size_t at = point + 1 + static_cast<std::size_t>(decimals);
  if (at >= digits.size() || digits[at] != '5') return false;
  return digits.find_first_not_of('0', at + 1) == std::string::npos;
}

}  // namespace

std::string FormatFixed(double value, int width, int decimals) {
  if (value == 0.0) value = 0.0;  // an exact negative zero prints as 0
  if (width < 0) width = 0;
  if (decimals < 0) decimals = 0;
  // Halves round away from zero (0.125 as 0:2 is 0.13), not to even.
  if (std::isfinite(value) && IsExactTie(value, decimals))
    value = std::nextafter(value, value > 0 ? HUGE_VAL : -HUGE_VAL);
  return fmt::format("{:>{}.{}f}", value, width, decimals);
}

std::string FormatInt(long long value) { return fmt::format("{}", value); }

std::string FormatExact(double value) {
  char buffer[32];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (ec != std::errc()) return fmt::format("{}", value);  // cannot happen for 32 characters
  return std::string(buffer, end);
}

}  // namespace dravina
