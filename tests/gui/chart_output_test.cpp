// Chart pictures, picture export and the print layout, on the offscreen platform.
#include <QAreaSeries>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineSeries>
#include <QPrinter>
#include <QScatterSeries>
#include <QTemporaryDir>
#include <QValueAxis>
#include <QXmlStreamReader>
#include <QtTest>
#include <cmath>

#include "plots/chart_output.h"
#include "plots/charts.h"
#include "plots/print_layout.h"

using namespace dravina;

namespace {

// A five-bar histogram with mids 0.1 apart and a tallest count of 40. The observed value 1.5 lies
// past the last mid 1.45, so the axis range must reach beyond the last bar's edge to hold it.
HistogramPlot SampleHistogram() {
  HistogramPlot h;
  h.Title = "Bootstrap Distribition of T";
  h.BottomTitle = "T*";
  h.LeftTitle = "Frequency (100 resamples)";
  h.Mids = {1.05, 1.15, 1.25, 1.35, 1.45};
  h.Counts = {10, 40, 30, 15, 5};
  h.ObservedX = 1.5;  // beyond the last bar: must still lie inside the axis
  return h;
}

// Three intervals with each estimate between its lower and upper value. The largest value, 1.3, is
// what intervalChartGeometry requires the vertical axis to exceed.
IntervalPlot SampleIntervals() {
  IntervalPlot p;
  p.Title = "FDM Confidence Intervals";
  p.Estimate = {0.9, 1.0, 1.1};
  p.Lower = {0.8, 0.95, 1.02};
  p.Upper = {0.97, 1.06, 1.3};
  return p;
}

// Collects every series with the given name whose dynamic type is T. A series with the right name
// but another type is skipped, so a wrong kind shows up as a count mismatch rather than a bad
// cast.
template <typename T>
QList<T*> SeriesOf(QChart& chart, const char* name) {
  QList<T*> out;
  for (QAbstractSeries* s : chart.series()) {
    if (s->name() == QLatin1String(name)) {
      if (auto* t = qobject_cast<T*>(s)) out << t;
    }
  }
  return out;
}

// Returns the first axis of the orientation as a QValueAxis, or null when the chart has none or it
// is another axis type; callers QVERIFY the result before use.
QValueAxis* Axis(QChart& chart, Qt::Orientation o) {
  const auto axes = chart.axes(o);
  return axes.isEmpty() ? nullptr : qobject_cast<QValueAxis*>(axes.front());
}

// An unreadable file yields an empty array, which IsPdfWithPage rejects because it lacks the
// header.
QByteArray ReadAll(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

// Streams the XML, remembers whether the first start element is svg, and appends the full text of
// every text element, nested children included. Returns true only when the file opens, parses
// without error and has an svg root.
bool ParsesAsSvg(const QString& path, QStringList* texts) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return false;
  QXmlStreamReader xml(&f);
  bool root_is_svg = false;
  bool first = true;
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isStartElement()) {
      // Only the first start element decides the root; later ones just contribute text.
      if (first) root_is_svg = xml.name() == QLatin1String("svg");
      first = false;
      if (xml.name() == QLatin1String("text"))
        *texts << xml.readElementText(QXmlStreamReader::IncludeChildElements);
    }
  }
  return !xml.hasError() && root_is_svg;
}

// Needs the PDF header and at least one page object; the [^s] after /Page keeps the /Type /Pages
// tree node from counting as a page.
bool IsPdfWithPage(const QByteArray& bytes) {
  return bytes.startsWith("%PDF") && QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))
                                         .match(QString::fromLatin1(bytes))
                                         .hasMatch();
}

}  // namespace

class ChartOutputTest : public QObject {
  Q_OBJECT

 private slots:
  void printTargetRect_data();
  void printTargetRect();
  void pictureFormatByExtension_data();
  void pictureFormatByExtension();
  void extensionFromFilter_data();
  void extensionFromFilter();
  void histogramChartGeometry();
  void intervalChartGeometry();
  void savesEveryFormatAtChartSize();
  void refusesMetafilesAndUnknownExtensions();
  void printsToPdf();
  void exportsFilledPages();
  void exportReportsUnwritableFolder();
};

// Each row gives a page size in device pixels, the margin set to use and the expected rectangle.
// The corners lambda turns exclusive right and bottom edges into a QRect, and printTargetRect adds
// the one back when comparing.
void ChartOutputTest::printTargetRect_data() {
  QTest::addColumn<int>("width");
  QTest::addColumn<int>("height");
  QTest::addColumn<bool>("intervals");
  QTest::addColumn<QRect>("expected");  // QRect(left, top, w, h) of the hand-worked corners
  auto corners = [](int l, int t, int r, int b) {
    // QRect(QPoint, QPoint) takes inclusive corners, so r - 1 and b - 1 make right() + 1 and
    // bottom() + 1 equal r and b again.
    return QRect(QPoint(l, t), QPoint(r - 1, b - 1));
  };
  // 4800 x 0.125 = 600, 6600 x 0.318 = 2098.8, 4800 x 0.875 = 4200, 6600 x 0.682 = 4501.2
  QTest::newRow("portrait intervals") << 4800 << 6600 << true << corners(600, 2099, 4200, 4501);
  // 4800 x 0.05 = 240, 6600 x 0.30 = 1980, 4800 x 0.95 = 4560, 6600 x 0.70 = 4620
  QTest::newRow("portrait histogram") << 4800 << 6600 << false << corners(240, 1980, 4560, 4620);
  // 6600 x 0.09091 = 600.006, 4800 x 0.14706 = 705.888, 6600 x 0.90909 = 5999.994, 4800 x 0.85294 =
  // 4094.112
  QTest::newRow("landscape intervals") << 6600 << 4800 << true << corners(600, 706, 6000, 4094);
  // A square page is landscape; 454.5, 527.5, 4595.5, 4472.5 round halves to even.
  QTest::newRow("square histogram") << 5000 << 5000 << false << corners(454, 528, 4596, 4472);
}

void ChartOutputTest::printTargetRect() {
  QFETCH(int, width);
  QFETCH(int, height);
  QFETCH(bool, intervals);
  QFETCH(QRect, expected);
  // The margin set is chosen per row; the expected edges are the page sides times the fractional
  // margins, rounded as worked in the data rows.
  const PixelRect r =
      PrintTargetRect(width, height, intervals ? kIntervalPrintMargins : kHistogramPrintMargins);
  QCOMPARE(r.Left, expected.left());
  QCOMPARE(r.Top, expected.top());
  // PixelRect's Right and Bottom are exclusive edges, hence the + 1 on QRect's inclusive right()
  // and bottom().
  QCOMPARE(r.Right, expected.right() + 1);
  QCOMPARE(r.Bottom, expected.bottom() + 1);
}

// Rows pair a path with the expected format, or -1 with the exact refusal text, covering
// mixed-case extensions and a dotted folder above a file name without an extension.
void ChartOutputTest::pictureFormatByExtension_data() {
  QTest::addColumn<QString>("path");
  QTest::addColumn<int>("format");  // -1: refused
  QTest::addColumn<QString>("message");
  const QString metafiles = QStringLiteral(
      "Windows metafiles (.emf, .wmf) are not available on this platform; choose .svg or .pdf");
  QTest::newRow("png") << "a.png" << int(PictureFormat::Png) << "";
  QTest::newRow("JPG capitals") << "/x/a.JPG" << int(PictureFormat::Jpeg) << "";
  QTest::newRow("BMP capitals") << "A.BMP" << int(PictureFormat::Bmp) << "";
  QTest::newRow("svg") << "dir.d/a.Svg" << int(PictureFormat::Svg) << "";
  QTest::newRow("pdf") << "a.pdf" << int(PictureFormat::Pdf) << "";
  QTest::newRow("emf") << "a.emf" << -1 << metafiles;
  QTest::newRow("WMF capitals") << "a.WMF" << -1 << metafiles;
  QTest::newRow("gif")
      << "a.gif" << -1
      << "Pictures cannot be saved as .gif files; choose .png, .jpg, .bmp, .svg or .pdf";
  // The dot in dir.d must not count as an extension: the file name a has none, and the message
  // quotes the whole path.
  QTest::newRow("no extension")
      << "dir.d/a" << -1
      << "The picture file name dir.d/a has no extension; choose .png, .jpg, .bmp, "
         ".svg or .pdf";
}

void ChartOutputTest::pictureFormatByExtension() {
  QFETCH(QString, path);
  QFETCH(int, format);
  QFETCH(QString, message);
  PictureFormat got = PictureFormat::Png;
  const Status status = PictureFormatOf(path.toStdString(), &got);
  // A path is accepted exactly when its row gives a non-negative format; on refusal only the
  // message is compared, not got.
  QCOMPARE(status.ok(), format >= 0);
  if (format >= 0) {
    QCOMPARE(int(got), format);
  } else {
    QCOMPARE(QString::fromStdString(status.text()), message);
  }
}

// The filter is an index into the entries png, jpg, bmp, svg, pdf in that order, as the rows show.
// The values 5 and -1 fall outside it and leave the name as typed, and a name that already has any
// extension, even a refused one, is kept unchanged.
void ChartOutputTest::extensionFromFilter_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<int>("filter");
  QTest::addColumn<QString>("expected");
  QTest::newRow("png entry") << "chart" << 0 << "chart.png";
  QTest::newRow("jpg entry") << "chart" << 1 << "chart.jpg";
  QTest::newRow("bmp entry") << "chart" << 2 << "chart.bmp";
  QTest::newRow("svg entry") << "chart" << 3 << "chart.svg";
  // The dotted folder a.b checks that only the last path component is searched for an extension.
  QTest::newRow("pdf entry, dotted folder") << "/tmp/a.b/chart" << 4 << "/tmp/a.b/chart.pdf";
  QTest::newRow("has extension") << "chart.PNG" << 3 << "chart.PNG";
  QTest::newRow("foreign extension kept") << "chart.emf" << 0 << "chart.emf";
  QTest::newRow("unknown entry") << "chart" << 5 << "chart";
  QTest::newRow("no entry") << "chart" << -1 << "chart";
}

void ChartOutputTest::extensionFromFilter() {
  QFETCH(QString, name);
  QFETCH(int, filter);
  QFETCH(QString, expected);
  QCOMPARE(QString::fromStdString(WithPictureExtension(name.toStdString(), filter)), expected);
}

// A NaN mid and two extra counts are appended, leaving 6 mids and 7 counts. Only the five pairs
// with a finite mid may become bars, so the bar count must stay at 5.
void ChartOutputTest::histogramChartGeometry() {
  HistogramPlot h = SampleHistogram();
  h.Mids.push_back(std::nan(""));  // left out
  h.Counts.push_back(7);
  h.Counts.push_back(3);  // no mid: left out
  auto chart = MakeHistogramChart(h);

  // Each bar is its own QAreaSeries under the shared bar name.
  const auto bars = SeriesOf<QAreaSeries>(*chart, kBarSeriesName);
  QCOMPARE(bars.size(), 5);
  QValueAxis* x = Axis(*chart, Qt::Horizontal);
  QValueAxis* y = Axis(*chart, Qt::Vertical);
  QVERIFY(x && y);
  QCOMPARE(x->titleText(), QStringLiteral("T*"));
  QCOMPARE(y->titleText(), QStringLiteral("Frequency (100 resamples)"));
  for (int i = 0; i < 5; ++i) {
    const auto top = bars[i]->upperSeries()->points();
    const auto base = bars[i]->lowerSeries()->points();
    QCOMPARE(top.size(), 2);
    QCOMPARE(base.size(), 2);
    // Centred on the mid, as high as the count, standing on 0, narrower than a class.
    QVERIFY(std::abs((top[0].x() + top[1].x()) / 2 - h.Mids[i]) < 1e-12);
    QCOMPARE(top[0].y(), double(h.Counts[i]));
    QCOMPARE(base[0].y(), 0.0);
    // A width between 0.05 and 0.1 leaves a gap, since the mids are 0.1 apart; the picture test
    // samples that gap at mid + 0.05.
    QVERIFY(top[1].x() - top[0].x() > 0.05 && top[1].x() - top[0].x() < 0.1);
    // The inequalities are strict, so even the outermost bar edges must stay clear of the axis
    // ends.
    QVERIFY(x->min() < top[0].x() && top[1].x() < x->max());
    QVERIFY(h.Counts[i] < y->max());
  }
  const auto observed = SeriesOf<QScatterSeries>(*chart, kObservedSeriesName);
  QCOMPARE(observed.size(), 1);
  // The observed value is a single scatter point on the baseline y = 0.
  QCOMPARE(observed[0]->points(), QList<QPointF>{QPointF(1.5, 0.0)});
  QVERIFY(x->min() < 1.5 && 1.5 < x->max());
  // A free band of 10 percent of the left axis lies below 0.
  QVERIFY(y->min() < 0.0);
  // With a negative minimum, -min / (max - min) is the share of the axis below zero; for example
  // min -5 and max 45 give 5 / 50 = 0.1.
  QVERIFY(std::abs(-y->min() / (y->max() - y->min()) - 0.1) < 1e-12);
}

void ChartOutputTest::intervalChartGeometry() {
  IntervalPlot p = SampleIntervals();
  // A reference of 0.0 lies below every interval, so the vertical axis must stretch down to
  // include it.
  p.Reference = 0.0;
  p.LeftTitle.clear();  // falls back to the usual title
  auto chart = MakeIntervalChart(p);
  QValueAxis* x = Axis(*chart, Qt::Horizontal);
  QValueAxis* y = Axis(*chart, Qt::Vertical);
  QVERIFY(x && y);
  // Neither axis title is set in the sample, so both texts are the chart's defaults.
  QCOMPARE(x->titleText(), QStringLiteral("Distance"));
  QCOMPARE(y->titleText(), QStringLiteral("Form Difference"));

  const auto estimate = SeriesOf<QScatterSeries>(*chart, kEstimateSeriesName);
  const auto lower = SeriesOf<QLineSeries>(*chart, kLowerSeriesName);
  const auto upper = SeriesOf<QLineSeries>(*chart, kUpperSeriesName);
  const auto reference = SeriesOf<QLineSeries>(*chart, kReferenceSeriesName);
  QCOMPARE(estimate.size(), 1);
  QCOMPARE(lower.size(), 1);
  QCOMPARE(upper.size(), 1);
  QCOMPARE(reference.size(), 1);
  // Points are numbered 1 to n in vector order, and the reference line spans 0 to n + 1, matching
  // the 0 to 4 axis range checked below.
  QCOMPARE(estimate[0]->points(), (QList<QPointF>{{1, 0.9}, {2, 1.0}, {3, 1.1}}));
  QCOMPARE(lower[0]->points(), (QList<QPointF>{{1, 0.8}, {2, 0.95}, {3, 1.02}}));
  QCOMPARE(upper[0]->points(), (QList<QPointF>{{1, 0.97}, {2, 1.06}, {3, 1.3}}));
  QCOMPARE(reference[0]->points(), (QList<QPointF>{{0, 0.0}, {4, 0.0}}));
  QCOMPARE(estimate[0]->color(), QColor(Qt::red));
  QCOMPARE(lower[0]->color(), QColor(Qt::black));
  QCOMPARE(x->min(), 0.0);
  QCOMPARE(x->max(), 4.0);
  // Every value, the reference included, inside the axis with room to spare.
  QVERIFY(y->min() < 0.0 && y->max() > 1.3);
}

void ChartOutputTest::savesEveryFormatAtChartSize() {
  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  const HistogramPlot h = SampleHistogram();
  OffscreenChart picture(MakeHistogramChart(h), QSizeF(640, 400));

  for (const char* ext : {".png", ".jpg", ".BMP"}) {
    const QString path = dir.filePath(QStringLiteral("hist") + QLatin1String(ext));
    const Status status = SaveChartPicture(picture.chart(), path.toStdString());
    QVERIFY2(status.ok(), status.text().c_str());
    const QImage image(path);
    QCOMPARE(image.size(), QSize(640, 400));
  }

  // The bars stand at their mids: silver in the middle of each bar, white
  // halfway between two bars.
  const QImage image(dir.filePath(QStringLiteral("hist.png")));
  // mapToPosition needs a series to find the axes; all bars share the chart's axes, so the first
  // bar serves for every mid.
  auto* bar = SeriesOf<QAreaSeries>(picture.chart(), kBarSeriesName).front();
  for (size_t i = 0; i < h.Mids.size(); ++i) {
    // Half the count keeps the sampled point well inside the bar vertically; toPoint rounds to the
    // nearest pixel.
    const QPoint inside =
        picture.chart().mapToPosition(QPointF(h.Mids[i], h.Counts[i] / 2.0), bar).toPoint();
    QCOMPARE(image.pixelColor(inside), QColor(192, 192, 192));
    // mid + 0.05 is halfway to the next mid, and past the edge of the last bar, so the pixel must
    // be the white background.
    const QPoint gap =
        picture.chart().mapToPosition(QPointF(h.Mids[i] + 0.05, h.Counts[i] / 2.0), bar).toPoint();
    QCOMPARE(image.pixelColor(gap), QColor(Qt::white));
  }

  const QString svg = dir.filePath(QStringLiteral("hist.svg"));
  QVERIFY(SaveChartPicture(picture.chart(), svg.toStdString()).ok());
  QStringList texts;
  QVERIFY(ParsesAsSvg(svg, &texts));
  QVERIFY2(texts.contains(QStringLiteral("Frequency (100 resamples)")),
           qPrintable(texts.join('|')));

  // The mixed-case .Pdf checks that extension matching ignores case for the vector formats too.
  const QString pdf = dir.filePath(QStringLiteral("hist.Pdf"));
  QVERIFY(SaveChartPicture(picture.chart(), pdf.toStdString()).ok());
  QVERIFY(IsPdfWithPage(ReadAll(pdf)));
}

void ChartOutputTest::refusesMetafilesAndUnknownExtensions() {
  QTemporaryDir dir;
  OffscreenChart picture(MakeIntervalChart(SampleIntervals()), QSizeF(640, 400));
  // Each refused name must leave no file behind, and the empty listing afterwards shows nothing
  // else was created either.
  for (const char* name : {"ci.emf", "ci.WMF", "ci.gif", "ci"}) {
    const QString path = dir.filePath(QLatin1String(name));
    const Status status = SaveChartPicture(picture.chart(), path.toStdString());
    QVERIFY(!status.ok());
    QVERIFY(!status.text().empty());
    QVERIFY(!QFile::exists(path));
  }
  QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 0);

  // Accepted formats that cannot be written say so.
  for (const char* name : {"missing/ci.png", "missing/ci.svg", "missing/ci.pdf"}) {
    const Status status =
        SaveChartPicture(picture.chart(), dir.filePath(QLatin1String(name)).toStdString());
    QVERIFY2(!status.ok(), name);
    QVERIFY(status.text().find("Could not write the picture file") == 0);
  }
}

void ChartOutputTest::printsToPdf() {
  QTemporaryDir dir;
  OffscreenChart picture(MakeIntervalChart(SampleIntervals()), QSizeF(640, 400));
  // A PDF output file lets the print path run without a printer or a print dialog.
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  const QString path = dir.filePath(QStringLiteral("printed.pdf"));
  printer.setOutputFileName(path);
  const Status status = PrintChart(picture.chart(), printer, kIntervalPrintMargins);
  QVERIFY2(status.ok(), status.text().c_str());
  QVERIFY(IsPdfWithPage(ReadAll(path)));

  // A job that cannot start is a failure, not a silent success.
  printer.setOutputFileName(dir.filePath(QStringLiteral("missing/printed.pdf")));
  QVERIFY(!PrintChart(picture.chart(), printer, kIntervalPrintMargins).ok());
}

void ChartOutputTest::exportsFilledPages() {
  QTemporaryDir dir;
  GraphWindowData data;
  data.Caption = "Form";
  data.Histogram = SampleHistogram();
  data.Intervals = SampleIntervals();
  const QString folder = dir.filePath(QStringLiteral("new/plots"));  // created on the way
  std::vector<std::string> written;
  // One PNG and one SVG are written per plot, named after the given prefix, and written receives
  // one entry per file.
  const Status status = ExportGraphWindow(data, folder.toStdString(), "form", &written);
  QVERIFY2(status.ok(), status.text().c_str());

  QStringList expected{"form-histogram.png", "form-histogram.svg", "form-intervals.png",
                       "form-intervals.svg"};
  // QDir::Name sorts the listing by name, matching the order of the expected list.
  QCOMPARE(QDir(folder).entryList(QDir::Files, QDir::Name), expected);
  QCOMPARE(written.size(), size_t(4));
  for (const QString& name : expected) {
    const QString path = QDir(folder).filePath(name);
    if (name.endsWith(QLatin1String(".png"))) {
      // Exported PNGs come out at kChartWidth by kChartHeight.
      QCOMPARE(QImage(path).size(), QSize(kChartWidth, kChartHeight));
    } else {
      QStringList texts;
      QVERIFY(ParsesAsSvg(path, &texts));
    }
  }
}

void ChartOutputTest::exportReportsUnwritableFolder() {
  QTemporaryDir dir;
  // A plain file stands where a folder is needed, so creating the sub folder below it fails.
  const QString file = dir.filePath(QStringLiteral("plain-file"));
  QFile f(file);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.close();
  GraphWindowData data;
  data.Intervals = SampleIntervals();
  const Status status = ExportGraphWindow(data, (file + QStringLiteral("/sub")).toStdString(), "x");
  QVERIFY(!status.ok());
  // The phrase only has to appear somewhere in the text, not at its start.
  QVERIFY(status.text().find("Could not create the folder") != std::string::npos);
}

QTEST_MAIN(ChartOutputTest)
#include "chart_output_test.moc"
