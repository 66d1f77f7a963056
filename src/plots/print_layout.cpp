#include "plots/print_layout.h"

#include <cmath>

namespace dravina {

namespace {

// Round to nearest, halves to even, whatever the current rounding mode.
int RoundHalfEven(double value) {
  const double lower = std::floor(value);
  const double fraction = value - lower;
  double result = lower;
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(lower, 2.0) != 0.0)) result = lower + 1.0;
  return static_cast<int>(result);
}

}  // namespace

PixelRect PrintTargetRect(int pageWidth, int pageHeight, const PrintMarginSet& margins) {
  const PrintMargins& m = pageHeight > pageWidth ? margins.portrait : margins.landscape;
  const double w = pageWidth;
  const double h = pageHeight;
  return {RoundHalfEven(w * m.left), RoundHalfEven(h * m.top), RoundHalfEven(w * m.right),
          RoundHalfEven(h * m.bottom)};
}

}  // namespace dravina
