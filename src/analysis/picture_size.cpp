/*
 * Converts a picture's size on paper into pixels and points, and checks a PictureSize in a fixed
 * order: width, then height, then resolution, then total pixel count. The first failed check is
 * returned as the error.
 */
#include "analysis/picture_size.h"

#include <fmt/format.h>

#include <cmath>

namespace dravina {

// std::lround rounds halves away from zero. For example, 60 mm at 300 dpi is 2.362 in, which is
// 708.66 px, so the result is 709.
int PixelsFor(double mm, int dpi) { return static_cast<int>(std::lround(mm / kMmPerInch * dpi)); }

double PointsFor(double mm) { return mm / kMmPerInch * kPointsPerInch; }

Status CheckPictureSize(const PictureSize& size) {
  auto in_range = [](double mm) {
    return std::isfinite(mm) && mm >= kMinPictureMm && mm <= kMaxPictureMm;
  };
  if (!in_range(size.WidthMm))
    return Status::Error(
        fmt::format("The picture width must be from {} to {} mm", kMinPictureMm, kMaxPictureMm));
  if (!in_range(size.HeightMm))
    return Status::Error(
        fmt::format("The picture height must be from {} to {} mm", kMinPictureMm, kMaxPictureMm));
  if (size.Dpi < kMinPictureDpi || size.Dpi > kMaxPictureDpi)
    return Status::Error(
        fmt::format("The resolution must be from {} to {} dpi", kMinPictureDpi, kMaxPictureDpi));
  // The product is taken in double because 1000 mm at 2400 dpi is 94488 px a side, and its square
  // is beyond the int range.
  const double pixels = static_cast<double>(PixelsFor(size.WidthMm, size.Dpi)) *
                        static_cast<double>(PixelsFor(size.HeightMm, size.Dpi));
  if (pixels > kMaxPicturePixels)
    return Status::Error(fmt::format(
        "A picture of {} x {} mm at {} dpi would have {:.0f} million pixels; choose a smaller "
        "size or resolution (at most {:.0f} million)",
        size.WidthMm, size.HeightMm, size.Dpi, pixels / 1e6, kMaxPicturePixels / 1e6));
  return Status::Ok();
}

}  // namespace dravina
