// Where a chart goes on a printed page: each print button carries the
// fractions of the printable page (left, top, right, bottom) for portrait and
// for landscape pages, and the target rectangle follows from the page size in
// device pixels. No toolkit types here, so the arithmetic is testable alone.
#pragma once

namespace dravina {

struct PrintMargins {
  double left = 0.0;
  double top = 0.0;
  double right = 1.0;
  double bottom = 1.0;
};

struct PrintMarginSet {
  PrintMargins portrait;
  PrintMargins landscape;
};

// Histogram pages.
inline constexpr PrintMarginSet kHistogramPrintMargins{{0.05, 0.30, 0.95, 0.70},
                                                       {0.0909, 0.1055, 0.9191, 0.8945}};
// Confidence-interval page (and the influence plot).
inline constexpr PrintMarginSet kIntervalPrintMargins{{0.125, 0.318, 0.875, 0.682},
                                                      {0.09091, 0.14706, 0.90909, 0.85294}};

// A rectangle in device pixels, from (left, top) to (right, bottom).
struct PixelRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  int width() const { return right - left; }
  int height() const { return bottom - top; }
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// The target rectangle on a page of pageWidth x pageHeight device pixels:
// portrait fractions when the page is taller than wide, landscape fractions
// otherwise (a square page included); every coordinate is rounded to the
// nearest integer, halves to even.
PixelRect PrintTargetRect(int pageWidth, int pageHeight, const PrintMarginSet& margins);

}  // namespace dravina
