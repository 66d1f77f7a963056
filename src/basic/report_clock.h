// The instant a report is dated with. The program decides once, where it
// starts, which clock its reports use (SOURCE_DATE_EPOCH is read there and
// nowhere else) and passes the clock down to the page cycle, which writes the
// date line of every report header from it. Nothing below the faces reads the
// environment or the system clock for a report.
#pragma once

#include <ctime>
#include <optional>
#include <string>

namespace dravina {

class ReportClock {
 public:
  // The system clock in local time.
  static ReportClock System() { return ReportClock(); }
  // A fixed instant, seconds since 1970, taken in UTC (reports of repeated
  // runs then compare byte for byte).
  static ReportClock Fixed(std::time_t seconds);
  // The clock a value of SOURCE_DATE_EPOCH asks for: Fixed for a
  // non-negative integer (digits only) that time_t can hold, System for
  // anything else, a null pointer and an empty text included.
  static ReportClock FromSourceDateEpoch(const char* text);

  std::tm Now() const;
  bool fixed() const { return fixed_.has_value(); }

 private:
  ReportClock() = default;
  std::optional<std::time_t> fixed_;
};

// "date time" in the short date and long time formats of the LC_TIME locale
// ("%x %X"); the program's main selects the user's locale at start-up.
std::string FormatReportTime(const std::tm& when);

}  // namespace dravina
