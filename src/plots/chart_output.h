// Printing a chart and saving it as a picture file, and writing the pages of
// a histogram and confidence-interval window as pictures without a display.
#pragma once

#include <QApplication>
#include <QChart>
#include <QPrinter>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "analysis/plot_data.h"
#include "basic/status.h"
#include "plots/print_layout.h"

namespace dravina {

enum class PictureFormat { Png, Jpeg, Bmp, Svg, Pdf };

// The entries of a save-picture dialog's filter, in order, with the
// extension each gives to a name typed without one.
struct PictureFilter {
  const char* Label;
  const char* Extension;
};
inline constexpr std::array<PictureFilter, 5> kPictureFilters{{{"PNG (*.png)", ".png"},
                                                               {"JPEG (*.jpg)", ".jpg"},
                                                               {"Bitmap (*.bmp)", ".bmp"},
                                                               {"SVG (*.svg)", ".svg"},
                                                               {"PDF (*.pdf)", ".pdf"}}};

// The name with the extension of filter entry filterIndex (0-based) appended
// when its file name has no extension; other names, and indices outside the
// table, leave the name as it is.
std::string WithPictureExtension(const std::string& name, int filter_index);

// The picture format chosen by the extension of path (case-insensitive):
// .png, .jpg, .bmp, .svg, .pdf. Windows metafiles and any other extension are
// an error that says what to choose instead.
Status PictureFormatOf(const std::string& path, PictureFormat* format);

// Saves a chart (sitting in a scene) at its own size in the format its
// extension chooses. Nothing is written when the extension is refused.
Status SaveChartPicture(QChart& chart, const std::string& path);

// Prints a chart on one page of printer, stretched into the rectangle the
// margins give for the page's size in device pixels.
Status PrintChart(QChart& chart, QPrinter& printer, const PrintMarginSet& margins);

// Writes every filled page of a window as DIR/STEM-histogram, -intervals and
// -histogram2, each as .png and .svg at the on-screen chart size; creates DIR
// when missing. Needs a QApplication (OffscreenApplication will do). The paths
// written are added to *written when it is given.
Status ExportGraphWindow(const GraphWindowData& data, const std::string& dir,
                         const std::string& stem, std::vector<std::string>* written = nullptr);

// A QApplication on the offscreen platform, for drawing charts in a program
// without windows; does nothing when an application object already exists.
class OffscreenApplication {
 public:
  OffscreenApplication();
  ~OffscreenApplication();
  OffscreenApplication(const OffscreenApplication&) = delete;
  OffscreenApplication& operator=(const OffscreenApplication&) = delete;

 private:
  int argc_ = 3;
  std::array<char*, 4> argv_{};
  std::unique_ptr<QApplication> app_;
};

}  // namespace dravina
