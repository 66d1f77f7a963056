#include "plots/chart_output.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include <fmt/core.h>

#include <QBuffer>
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

#include "analysis/plot_text.h"
#include "plots/plot_file.h"

namespace dravina {

namespace {

std::string LowerExtension(const std::string& path) {
  std::string ext = std::filesystem::path(path).extension().string();
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext;
}

Status DrawError(const std::string& path, const std::string& why) {
  return Status::Error(fmt::format("Could not write the picture file {}: {}", path, why));
}

// Pixels per metre of a resolution in dots per inch, as bitmaps record it.
int DotsPerMetre(int dpi) { return static_cast<int>(std::lround(dpi / (kMmPerInch / 1000.0))); }

Status SaveBitmap(QChart& chart, const std::string& path, const PictureSize& size,
                  const char* format) {
  QImage image(PixelsFor(size.WidthMm, size.Dpi), PixelsFor(size.HeightMm, size.Dpi),
               QImage::Format_RGB32);
  if (image.isNull()) return DrawError(path, "not enough memory for the picture");
  image.setDotsPerMeterX(DotsPerMetre(size.Dpi));
  image.setDotsPerMeterY(DotsPerMetre(size.Dpi));
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    RenderChart(chart, painter, QRectF(image.rect()));
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  if (std::string(format) == "jpeg") writer.setQuality(95);
  if (!writer.write(image)) return DrawError(path, writer.errorString().toStdString());
  return WritePlotFile(path, bytes);
}

Status SaveSvg(QChart& chart, const std::string& path, const PictureSize& size) {
  // Drawn in points (the chart's own units); the file says how large that is
  // on paper.
  const QSizeF points = chart.size();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator generator;
  generator.setOutputDevice(&buffer);
  generator.setResolution(size.Dpi);
  generator.setSize(QSize(PixelsFor(size.WidthMm, size.Dpi), PixelsFor(size.HeightMm, size.Dpi)));
  generator.setViewBox(QRectF(QPointF(0, 0), points));
  generator.setTitle(chart.title());
  generator.setDescription(QStringLiteral("Dravina chart"));
  QPainter painter;
  if (!painter.begin(&generator)) return DrawError(path, "the picture cannot be drawn");
  RenderChart(chart, painter, QRectF(QPointF(0, 0), points));
  if (!painter.end()) return DrawError(path, "drawing failed");
  buffer.close();
  return WritePlotFile(path, bytes);
}

Status SavePdf(QChart& chart, const std::string& path, const PictureSize& size) {
  // One page the size of the picture.
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    writer.setCreator(QStringLiteral("Dravina"));
    writer.setResolution(1200);
    writer.setPageSize(QPageSize(QSizeF(size.WidthMm, size.HeightMm), QPageSize::Millimeter,
                                 QString(), QPageSize::ExactMatch));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter;
    if (!painter.begin(&writer)) return DrawError(path, "the picture cannot be drawn");
    RenderChart(chart, painter, QRectF(0, 0, writer.width(), writer.height()));
    if (!painter.end()) return DrawError(path, "drawing failed");
  }
  buffer.close();
  return WritePlotFile(path, bytes);
}

ChartContent HistogramContent(const char* name, const HistogramPlot& plot,
                              const char* bar_name = nullptr, const char* point_name = nullptr) {
  ChartContent content;
  content.Name = name;
  content.Make = [plot, bar_name, point_name](const ChartStyle& style) {
    auto chart = MakeHistogramChart(plot, style);
    // A second histogram names its series after its own page.
    if (bar_name != nullptr && point_name != nullptr)
      for (QAbstractSeries* series : chart->series()) {
        if (series->objectName() == QLatin1String(kBarSeriesName))
          series->setObjectName(QString::fromLatin1(bar_name));
        else if (series->objectName() == QLatin1String(kObservedSeriesName))
          series->setObjectName(QString::fromLatin1(point_name));
      }
    return chart;
  };
  content.Csv = HistogramCsv(plot);
  content.Margins = kHistogramPrintMargins;
  return content;
}

}  // namespace

std::string WithPictureExtension(const std::string& name, int filter_index) {
  if (filter_index < 0 || filter_index >= static_cast<int>(kPictureFilters.size())) return name;
  if (name.empty() || !std::filesystem::path(name).extension().empty()) return name;
  return name + kPictureFilters[static_cast<size_t>(filter_index)].Extension;
}

std::string WithDataExtension(const std::string& name) {
  if (name.empty() || !std::filesystem::path(name).extension().empty()) return name;
  return name + ".csv";
}

Status PictureFormatOf(const std::string& path, PictureFormat* format) {
  const std::string ext = LowerExtension(path);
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

std::vector<ChartContent> GraphWindowContents(const GraphWindowData& data) {
  std::vector<ChartContent> contents;
  if (data.Histogram) contents.push_back(HistogramContent("histogram", *data.Histogram));
  if (data.Intervals) {
    ChartContent content;
    content.Name = "intervals";
    content.Make = [plot = *data.Intervals](const ChartStyle& style) {
      return MakeIntervalChart(plot, style);
    };
    content.Csv = IntervalCsv(*data.Intervals);
    content.Margins = kIntervalPrintMargins;
    contents.push_back(std::move(content));
  }
  if (data.Histogram2)
    contents.push_back(
        HistogramContent("histogram2", *data.Histogram2, "BarSeries1", "PointSeries1"));
  return contents;
}

Status SaveChartPicture(const ChartMaker& make, const std::string& path, const PictureSize& size) {
  PictureFormat format{};
  if (Status status = PictureFormatOf(path, &format); !status) return status;
  if (Status status = CheckPictureSize(size); !status) return status;
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr)
    return Status::Error("Charts can be drawn only inside a Qt application");
  OffscreenChart picture(
      make, PaperChartStyle(QSizeF(PointsFor(size.WidthMm), PointsFor(size.HeightMm))));
  switch (format) {
    case PictureFormat::Png:
      return SaveBitmap(picture.chart(), path, size, "png");
    case PictureFormat::Jpeg:
      return SaveBitmap(picture.chart(), path, size, "jpeg");
    case PictureFormat::Bmp:
      return SaveBitmap(picture.chart(), path, size, "bmp");
    case PictureFormat::Svg:
      return SaveSvg(picture.chart(), path, size);
    case PictureFormat::Pdf:
      return SavePdf(picture.chart(), path, size);
  }
  return Status::Ok();
}

Status SaveChartData(const std::string& csv, const std::string& path) {
  return WritePlotFile(path, QByteArray::fromStdString(csv), "data file");
}

Status PrintChart(const ChartMaker& make, QPrinter& printer, const PrintMarginSet& margins) {
  QPainter painter;
  if (!painter.begin(&printer)) return Status::Error("The print job could not be started");
  // The page size is known once the job has begun.
  const PixelRect r = PrintTargetRect(printer.width(), printer.height(), margins);
  const double to_points = kPointsPerInch / std::max(printer.resolution(), 1);
  OffscreenChart picture(make,
                         PaperChartStyle(QSizeF(r.width() * to_points, r.height() * to_points)));
  RenderChart(picture.chart(), painter, QRectF(r.Left, r.Top, r.width(), r.height()));
  if (!painter.end()) return Status::Error("The print job failed");
  return Status::Ok();
}

Status ExportCharts(const std::vector<ChartContent>& charts, const std::string& dir,
                    const std::string& stem, const PictureSize& size,
                    std::vector<std::string>* written) {
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr)
    return Status::Error("Charts can be drawn only inside a Qt application");
  if (Status status = CheckPictureSize(size); !status) return status;
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  if (error || !std::filesystem::is_directory(dir))
    return Status::Error(fmt::format("Could not create the folder {}", dir));
  auto path_of = [&](const ChartContent& chart, const char* ext) {
    return (std::filesystem::path(dir) / (stem + "-" + chart.Name + ext)).string();
  };
  for (const ChartContent& chart : charts) {
    for (const char* ext : {".png", ".svg"}) {
      const std::string path = path_of(chart, ext);
      if (Status status = SaveChartPicture(chart.Make, path, size); !status) return status;
      if (written != nullptr) written->push_back(path);
    }
    const std::string path = path_of(chart, ".csv");
    if (Status status = SaveChartData(chart.Csv, path); !status) return status;
    if (written != nullptr) written->push_back(path);
  }
  return Status::Ok();
}

Status ExportGraphWindow(const GraphWindowData& data, const std::string& dir,
                         const std::string& stem, const PictureSize& size,
                         std::vector<std::string>* written) {
  return ExportCharts(GraphWindowContents(data), dir, stem, size, written);
}

namespace {
char kArgProgram[] = "dravina";
char kArgPlatform[] = "-platform";
char kArgOffscreen[] = "offscreen";
}  // namespace

OffscreenApplication::OffscreenApplication() {
  if (QCoreApplication::instance() != nullptr) return;
  // Qt wants a private runtime folder; a command-line session (cron, ssh)
  // may have none. Give it one of our own instead of a warning on stderr.
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime == nullptr || *runtime == '\0') {
    const std::string dir = "/tmp/dravina-runtime-" + std::to_string(::getuid());
    struct stat st {};
    if ((::mkdir(dir.c_str(), 0700) == 0 || errno == EEXIST) && ::lstat(dir.c_str(), &st) == 0 &&
        S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & 0077) == 0)
      ::setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
  }
  argv_ = {kArgProgram, kArgPlatform, kArgOffscreen, nullptr};
  app_ = std::make_unique<QApplication>(argc_, argv_.data());
}

OffscreenApplication::~OffscreenApplication() = default;

}  // namespace dravina
