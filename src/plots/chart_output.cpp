/*
 * Turns charts into files and printed pages, and starts a windowless Qt application when the
 * command line needs charts. A picture's format is taken from its file extension only.
 * SaveChartPicture checks the extension and the chart size, then sends the chart to the raster,
 * SVG or PDF writer. Each writer draws through RenderChart into a rectangle of the chosen size.
 * ExportGraphWindow builds a chart for each filled page of the window data and saves each one as
 * PNG and SVG. It needs a QApplication, which OffscreenApplication can supply.
 */
#include "plots/chart_output.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include <fmt/core.h>

#include <QCoreApplication>
#include <QImage>
#include <QImageWriter>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "plots/charts.h"

namespace dravina {

namespace {

// The extension includes its dot and is lowered byte by byte, so "Chart.PNG" gives ".png". A name
// with no extension gives an empty string.
std::string LowerExtension(const std::string& path) {
  std::string ext = std::filesystem::path(path).extension().string();
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext;
}

// The chart's floating size is rounded to whole pixels, so 640.5 by 479.4 becomes 641 by 479.
QSize PictureSize(const QChart& chart) {
  const QSizeF size = chart.size();
  return {static_cast<int>(std::lround(size.width())),
          static_cast<int>(std::lround(size.height()))};
}

Status WriteError(const std::string& path, const std::string& why) {
  return Status::Error(fmt::format("Could not write the picture file {}: {}", path, why));
}

// The image is filled with white first, because RGB32 has no alpha and would otherwise start with
// undefined pixels.
Status SaveRaster(QChart& chart, const std::string& path, const QSize& size, const char* format) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    // The painter sits in its own scope, so painting has ended before the image is handed to the
    // writer.
    QPainter painter(&image);
    RenderChart(chart, painter, QRectF(QPointF(0, 0), QSizeF(size)));
  }
  QImageWriter writer(QString::fromStdString(path), format);
  // Only JPEG gets an explicit quality setting. The other raster formats keep the writer's
  // defaults.
  if (std::string(format) == "jpeg") writer.setQuality(95);
  if (!writer.write(image)) return WriteError(path, writer.errorString().toStdString());
  return Status::Ok();
}

Status SaveSvg(QChart& chart, const std::string& path, const QSize& size) {
  QSvgGenerator generator;
  generator.setFileName(QString::fromStdString(path));
  generator.setSize(size);
  generator.setResolution(96);  // one chart pixel per CSS pixel
  generator.setViewBox(QRect(QPoint(0, 0), size));
  generator.setTitle(chart.title());
  generator.setDescription(QStringLiteral("Dravina chart"));
  QPainter painter;
  if (!painter.begin(&generator)) return WriteError(path, "the file cannot be opened");
  RenderChart(chart, painter, QRectF(QPointF(0, 0), QSizeF(size)));
  if (!painter.end()) return WriteError(path, "drawing failed");
  return Status::Ok();
}

Status SavePdf(QChart& chart, const std::string& path, const QSize& size) {
  // One page the size of the chart, one point per pixel.
  QPdfWriter writer(QString::fromStdString(path));
  writer.setCreator(QStringLiteral("Dravina"));
  // At 72 dots per inch one device pixel is one point. writer.width() and writer.height() then
  // match the chart's pixel size.
  writer.setResolution(72);
  // ExactMatch keeps the page at the chart's own size instead of snapping it to the nearest
  // standard paper size.
  writer.setPageSize(QPageSize(QSizeF(size), QPageSize::Point, QString(), QPageSize::ExactMatch));
  writer.setPageMargins(QMarginsF(0, 0, 0, 0));
  QPainter painter;
  if (!painter.begin(&writer)) return WriteError(path, "the file cannot be opened");
  RenderChart(chart, painter, QRectF(0, 0, writer.width(), writer.height()));
  if (!painter.end()) return WriteError(path, "drawing failed");
  return Status::Ok();
}

}  // namespace

std::string WithPictureExtension(const std::string& name, int filter_index) {
  // Indices outside the five-entry table leave the name unchanged. That includes the -1 that a
  // lookup of an unknown filter label returns.
  if (filter_index < 0 || filter_index >= static_cast<int>(kPictureFilters.size())) return name;
  // An empty name, or one that already has any extension, is returned as it is. "plot" with index
  // 3 gives "plot.svg"; "plot.png" with index 3 stays "plot.png".
  if (name.empty() || !std::filesystem::path(name).extension().empty()) return name;
  return name + kPictureFilters[static_cast<size_t>(filter_index)].Extension;
}

Status PictureFormatOf(const std::string& path, PictureFormat* format) {
  const std::string ext = LowerExtension(path);
  // Only these five exact extensions are accepted. ".jpeg" and ".tif", for example, fall through
  // to the final error that names the choices. *format is written only on success.
  if (ext == ".png") {
    *format = PictureFormat::Png;
  } else if (ext == ".jpg") {
    *format = PictureFormat::Jpeg;
  } else if (ext == ".bmp") {
    *format = PictureFormat::Bmp;
  } else if (ext == ".svg") {
    *format = PictureFormat::Svg;
  } else if (ext == ".pdf") {
    *format = PictureFormat::Pdf;
  } else if (ext == ".emf" || ext == ".wmf") {
    return Status::Error(
        "Windows metafiles (.emf, .wmf) are not available on this platform; choose .svg or .pdf");
  } else if (ext.empty()) {
    return Status::Error(fmt::format(
        "The picture file name {} has no extension; choose .png, .jpg, .bmp, .svg or .pdf", path));
  } else {
    return Status::Error(fmt::format(
        "Pictures cannot be saved as {} files; choose .png, .jpg, .bmp, .svg or .pdf", ext));
  }
  return Status::Ok();
}

Status SaveChartPicture(QChart& chart, const std::string& path) {
  PictureFormat format{};
  // The extension is checked before anything else, so a refused name writes nothing and reports
  // the format error rather than a size error.
  if (Status status = PictureFormatOf(path, &format); !status) return status;
  const QSize size = PictureSize(chart);
  // A chart outside a scene, or one that rounds to under one pixel in either direction, is refused
  // before any file is opened.
  if (chart.scene() == nullptr || size.width() < 1 || size.height() < 1) {
    return WriteError(path, "the chart has no size to draw");
  }
  switch (format) {
    case PictureFormat::Png:
      return SaveRaster(chart, path, size, "png");
    case PictureFormat::Jpeg:
      return SaveRaster(chart, path, size, "jpeg");
    case PictureFormat::Bmp:
      return SaveRaster(chart, path, size, "bmp");
    case PictureFormat::Svg:
      return SaveSvg(chart, path, size);
    case PictureFormat::Pdf:
      return SavePdf(chart, path, size);
  }
  return Status::Ok();
}

Status PrintChart(QChart& chart, QPrinter& printer, const PrintMarginSet& margins) {
  if (chart.scene() == nullptr) return Status::Error("The chart cannot be printed");
  QPainter painter;
  // The printer's page size is only valid once painting has begun on it, so the target rectangle
  // is worked out after begin.
  if (!painter.begin(&printer)) return Status::Error("The print job could not be started");
  // The page size is known once the job has begun.
  const PixelRect r = PrintTargetRect(printer.width(), printer.height(), margins);
  RenderChart(chart, painter, QRectF(r.Left, r.Top, r.width(), r.height()));
  if (!painter.end()) return Status::Error("The print job failed");
  return Status::Ok();
}

Status ExportGraphWindow(const GraphWindowData& data, const std::string& dir,
                         const std::string& stem, std::vector<std::string>* written) {
  // The check is against QApplication, not just QCoreApplication, because drawing charts needs the
  // widget application.
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
    return Status::Error("Charts can be drawn only inside a Qt application");
  }
  std::error_code error;
  // The error_code overload reports failure instead of throwing. The is_directory check also
  // catches a plain file already at that path.
  std::filesystem::create_directories(dir, error);
  if (error || !std::filesystem::is_directory(dir)) {
    return Status::Error(fmt::format("Could not create the folder {}", dir));
  }
  struct Page {
    const char* Suffix;
    std::unique_ptr<QChart> Chart;
  };
  std::vector<Page> pages;
  // Pages are added only for data that is present, always in the order histogram, intervals,
  // second histogram.
  if (data.Histogram) pages.push_back({"-histogram", MakeHistogramChart(*data.Histogram)});
  if (data.Intervals) pages.push_back({"-intervals", MakeIntervalChart(*data.Intervals)});
  if (data.Histogram2) pages.push_back({"-histogram2", MakeHistogramChart(*data.Histogram2)});
  for (Page& page : pages) {
    // Each chart is laid out offscreen at the on-screen size, so the exported pictures match the
    // window.
    OffscreenChart picture(std::move(page.Chart), QSizeF(kChartWidth, kChartHeight));
    for (const char* ext : {".png", ".svg"}) {
      const std::string path = (std::filesystem::path(dir) / (stem + page.Suffix + ext)).string();
      // The first failure stops the export. *written then lists only the files saved before it.
      if (Status status = SaveChartPicture(picture.chart(), path); !status) return status;
      if (written != nullptr) written->push_back(path);
    }
  }
  return Status::Ok();
}

namespace {
// These are mutable arrays because QApplication takes char** arguments. The strings must outlive
// the application object that keeps pointers to them.
char kArgProgram[] = "dravina";
char kArgPlatform[] = "-platform";
char kArgOffscreen[] = "offscreen";
}  // namespace

OffscreenApplication::OffscreenApplication() {
  // When an application already exists, app_ stays empty and the destructor leaves that
  // application alone.
  if (QCoreApplication::instance() != nullptr) return;
  // Qt wants a private runtime folder; a command-line session (cron, ssh)
  // may have none. Give it one of our own instead of a warning on stderr.
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime == nullptr || *runtime == '\0') {
    // The fallback folder is per user, named with the numeric uid.
    const std::string dir = "/tmp/dravina-runtime-" + std::to_string(::getuid());
    struct stat st {};
    // The folder is used only when it exists as a real directory (lstat does not follow a
    // symlink), is owned by this user and has no group or other permission bits. Otherwise
    // XDG_RUNTIME_DIR stays unset.
    if ((::mkdir(dir.c_str(), 0700) == 0 || errno == EEXIST) && ::lstat(dir.c_str(), &st) == 0 &&
        S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & 0077) == 0)
      ::setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
  }
  // argc_ is 3 and the fourth slot is the null terminator that argv conventionally ends with.
  // "-platform offscreen" selects the windowless platform.
  argv_ = {kArgProgram, kArgPlatform, kArgOffscreen, nullptr};
  app_ = std::make_unique<QApplication>(argc_, argv_.data());
}

OffscreenApplication::~OffscreenApplication() = default;

}  // namespace dravina
