/*
 * Chooses between a fixed UTC instant and the local system clock. FromSourceDateEpoch yields Fixed
 * only for digit strings within the range of time_t.
 */
#include "basic/report_clock.h"

#include <cerrno>
#include <cstdlib>
#include <limits>

namespace dravina {

ReportClock ReportClock::Fixed(std::time_t seconds) {
  ReportClock clock;
  clock.fixed_ = seconds;
  return clock;
}

ReportClock ReportClock::FromSourceDateEpoch(const char* text) {
  if (text == nullptr || *text == '\0') return System();
  for (const char* p = text; *p != '\0'; ++p) {
    // Rejecting signs and blanks here keeps strtoull from accepting text such as "-1".
    if (*p < '0' || *p > '9') return System();
  }
  errno = 0;
  char* end = nullptr;
  const unsigned long long value = std::strtoull(text, &end, 10);
  // errno catches a value beyond the range of unsigned long long.
  if (errno != 0 || *end != '\0') return System();
  if (value > static_cast<unsigned long long>(std::numeric_limits<std::time_t>::max()))
    return System();
  return Fixed(static_cast<std::time_t>(value));
}

std::tm ReportClock::Now() const {
  std::tm when{};
  if (fixed_) {
    // If gmtime_r fails, the fixed clock falls back to local system time.
    if (gmtime_r(&*fixed_, &when) != nullptr) return when;
  }
  const std::time_t seconds = std::time(nullptr);
  if (localtime_r(&seconds, &when) == nullptr) when = std::tm{};
  return when;
}

std::string FormatReportTime(const std::tm& when) {
  char buffer[256];
  // strftime returns 0 when the text does not fit, which gives an empty string.
  const std::size_t length = std::strftime(buffer, sizeof buffer, "%x %X", &when);
  return std::string(buffer, length);
}

}  // namespace dravina
