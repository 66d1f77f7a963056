// Everything a chart offers besides being shown: saving it as a picture for
// print (PNG, JPEG, BMP at a resolution; SVG and PDF as vectors with real
// text), saving the data behind it as CSV, printing it, and writing all the
// charts of a window into a folder without a display.
//
// A chart is described once as a ChartContent: how to build it for any
// style, its data table, its print margins and the name of its files. The
// plot windows (chart_panel.h) and the command line's --plots take the same
// contents, so a new chart gets export, data and print by providing one.
// All files go through WritePlotFile (plot_file.h).
#pragma once

#include <QApplication>
#include <QPrinter>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "analysis/picture_size.h"
#include "analysis/plot_data.h"
#include "basic/status.h"
#include "plots/charts.h"
#include "plots/print_layout.h"

namespace dravina {

enum class PictureFormat { Png, Jpeg, Bmp, Svg, Pdf };

// Whether a format stores pixels (and so a resolution).
inline bool IsBitmap(PictureFormat format) {
  return format == PictureFormat::Png || format == PictureFormat::Jpeg ||
         format == PictureFormat::Bmp;
}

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
inline constexpr const char* kDataFilter = "CSV (*.csv)";

// The name with the extension of filter entry filter_index (0-based) appended
// when its file name has no extension; other names, and indices outside the
// table, leave the name as it is.
std::string WithPictureExtension(const std::string& name, int filter_index);
// The name with ".csv" appended when its file name has no extension.
std::string WithDataExtension(const std::string& name);

// The picture format chosen by the extension of path (case-insensitive):
// .png, .jpg, .bmp, .svg, .pdf. Windows metafiles and any other extension are
// an error that says what to choose instead.
Status PictureFormatOf(const std::string& path, PictureFormat* format);

// One chart as every way of output sees it.
struct ChartContent {
  std::string Name;  // "histogram": the files STEM-histogram.png, .svg, .csv
  ChartMaker Make;
  std::string Csv;  // the data behind the chart, header row first
  PrintMarginSet Margins;
};

// The pages of a histogram and confidence-interval window in page order:
// "histogram", "intervals", "histogram2", each when filled.
std::vector<ChartContent> GraphWindowContents(const GraphWindowData& data);

// Saves a chart built for paper at `size` in the format the extension of
// path chooses: bitmaps of size at its resolution, recording it; SVG and PDF
// of size on paper with the text as text. Nothing is written when the
// extension or the size is refused.
Status SaveChartPicture(const ChartMaker& make, const std::string& path,
                        const PictureSize& size = {});

// Writes the data of a chart (CSV text) as the file path.
Status SaveChartData(const std::string& csv, const std::string& path);

// Prints a chart on one page of printer, built for paper at the size of the
// rectangle the margins give for the page's size in device pixels.
Status PrintChart(const ChartMaker& make, QPrinter& printer, const PrintMarginSet& margins);

// Writes every chart as DIR/STEM-NAME.png and .svg at `size` and its data as
// DIR/STEM-NAME.csv; creates DIR when missing. Needs a QApplication
// (OffscreenApplication will do). The paths written are added to *written
// when it is given.
Status ExportCharts(const std::vector<ChartContent>& charts, const std::string& dir,
                    const std::string& stem, const PictureSize& size = {},
                    std::vector<std::string>* written = nullptr);
Status ExportGraphWindow(const GraphWindowData& data, const std::string& dir,
                         const std::string& stem, const PictureSize& size = {},
                         std::vector<std::string>* written = nullptr);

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
