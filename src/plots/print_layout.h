// Where a chart goes on a printed page: each print button carries the
// fractions of the printable page (left, top, right, bottom) for portrait and
// for landscape pages, and the target rectangle follows from the page size in
// device pixels. No toolkit types here, so the arithmetic is testable alone.
#pragma once

namespace dravina {

struct PrintMargins {
  double Left = 0.0;
  double Top = 0.0;
  double Right = 1.0;
  double Bottom = 1.0;
};

struct PrintMarginSet {
  PrintMargins Portrait;
  PrintMargins Landscape;
};

// Histogram pages.
inline constexpr PrintMarginSet kHistogramPrintMargins{{0.05, 0.30, 0.95, 0.70},
                                                       {0.0909, 0.1055, 0.9191, 0.8945}};
// Confidence-interval page (and the influence plot).
inline constexpr PrintMarginSet kIntervalPrintMargins{{0.125, 0.318, 0.875, 0.682},
                                                      {0.09091, 0.14706, 0.90909, 0.85294}};

// A rectangle in device pixels, from (left, top) to (right, bottom).
struct PixelRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;

  int width() const { return Right - Left; }
  int height() const { return Bottom - Top; }
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// The target rectangle on a page of pageWidth x pageHeight device pixels:
// portrait fractions when the page is taller than wide, landscape fractions
// otherwise (a square page included); every coordinate is rounded to the
// nearest integer, halves to even.
PixelRect PrintTargetRect(int page_width, int page_height, const PrintMarginSet& margins);

}  // namespace dravina
