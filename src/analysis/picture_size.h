// The size of an exported chart: width and height on paper in millimetres and
// the resolution of bitmaps in dots per inch. The default is one journal
// column, 85 x 60 mm at 300 dpi. No toolkit types here.
#pragma once

#include "basic/status.h"

namespace dravina {

struct PictureSize {
  double WidthMm = 85.0;
  double HeightMm = 60.0;
  int Dpi = 300;  // bitmaps only; vector pictures carry the size on paper

  friend bool operator==(const PictureSize&, const PictureSize&) = default;
};

inline constexpr double kMmPerInch = 25.4;
inline constexpr double kPointsPerInch = 72.0;

// The limits a picture size must keep.
inline constexpr double kMinPictureMm = 20.0;
inline constexpr double kMaxPictureMm = 1000.0;
inline constexpr int kMinPictureDpi = 50;
inline constexpr int kMaxPictureDpi = 2400;
inline constexpr double kMaxPicturePixels = 50e6;

// Pixels across `mm` at `dpi`, rounded to the nearest whole pixel
// (85 mm at 300 dpi: 1004).
int PixelsFor(double mm, int dpi);
// Points (1/72 inch) across `mm`.
double PointsFor(double mm);

// Refuses sizes outside 20..1000 mm, resolutions outside 50..2400 dpi and
// bitmaps of more than 50 million pixels, saying which value to change.
Status CheckPictureSize(const PictureSize& size);

}  // namespace dravina
