/*
 * Maps a page size in device pixels to a pixel rectangle. It picks the portrait or landscape
 * fractions by page shape and rounds each product half to even.
 */
#include "plots/print_layout.h"

#include <cmath>

namespace dravina {

namespace {

// Round to nearest, halves to even, whatever the current rounding mode.
int RoundHalfEven(double value) {
  const double lower = std::floor(value);
  const double fraction = value - lower;
  double result = lower;
  // Example: 2.5 has an even floor and stays 2; 3.5 has an odd floor and becomes 4; 3.6 becomes 4.
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(lower, 2.0) != 0.0)) result = lower + 1.0;
  return static_cast<int>(result);
}

}  // namespace

PixelRect PrintTargetRect(int page_width, int page_height, const PrintMarginSet& margins) {
  // A square page fails this test, so it takes the landscape fractions.
  const PrintMargins& m = page_height > page_width ? margins.Portrait : margins.Landscape;
  const double w = page_width;
  const double h = page_height;
  return {RoundHalfEven(w * m.Left), RoundHalfEven(h * m.Top), RoundHalfEven(w * m.Right),
          RoundHalfEven(h * m.Bottom)};
}

}  // namespace dravina
