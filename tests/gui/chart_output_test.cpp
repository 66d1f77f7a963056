// Charts built and read back, picture and data export and the print layout,
// on the offscreen platform.
#include <QAreaSeries>
#include <QCategoryAxis>
#include <QDir>
#include <QFile>
#include <QGraphicsEllipseItem>
#include <QGraphicsSimpleTextItem>
#include <QImage>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPrinter>
#include <QScatterSeries>
#include <QTemporaryDir>
#include <QValueAxis>
#include <QXmlStreamReader>
#include <QtTest>
#include <cmath>
#include <limits>
#include <stack>

#include "analysis/plot_text.h"
#include "plots/chart_output.h"
#include "plots/charts.h"
#include "plots/plot_file.h"
#include "plots/print_layout.h"

using namespace dravina;

namespace {

// Twenty classes of width 0.05 from 1.0, two of them empty; T = 1.31.
HistogramPlot SampleHistogram() {
  HistogramPlot h;
  h.Title = "Bootstrap Distribution of T";
  h.BottomTitle = "T*";
  h.LeftTitle = "Frequency (1000 resamples)";
  for (int k = 0; k < 20; ++k) {
    h.Mids.push_back(1.0 + 0.05 * k);
    h.Counts.push_back(k == 3 || k == 17 ? 0 : 10 + 13 * (k % 5));
  }
  h.ClassWidth = 0.05;
  h.ObservedX = 1.31;
  h.StatisticName = "T";
  h.Probability = 0.001;
  return h;
}

IntervalPlot SampleIntervals(double alpha = 0.1) {
  IntervalPlot p;
  p.Title = "FDM Confidence Intervals";
  p.Estimate = {0.9, 1.0, 1.178};
  p.Lower = {0.8, 0.95, 1.051};
  p.Upper = {0.97, 1.06, 1.302};
  p.First = {1, 2, 1};
  p.Second = {3, 3, 2};
  p.LandmarkLabels = {"LND_1", "LND_2", "LND_3"};
  p.Alpha = alpha;
  return p;
}

ChartMaker HistogramMaker(const HistogramPlot& h = SampleHistogram()) {
  return [h](const ChartStyle& style) { return MakeHistogramChart(h, style); };
}

ChartMaker IntervalMaker(const IntervalPlot& p = SampleIntervals()) {
  return [p](const ChartStyle& style) { return MakeIntervalChart(p, style); };
}

template <typename T>
QList<T*> SeriesOf(QChart& chart, const char* name) {
  QList<T*> out;
  for (QAbstractSeries* s : chart.series())
    if (s->objectName() == QLatin1String(name))
      if (auto* t = qobject_cast<T*>(s)) out << t;
  return out;
}

template <typename T>
T* AxisOf(QChart& chart, Qt::Orientation o) {
  const auto axes = chart.axes(o);
  return axes.isEmpty() ? nullptr : qobject_cast<T*>(axes.front());
}

QStringList VisibleLegend(QChart& chart) {
  QStringList labels;
  for (QLegendMarker* marker : chart.legend()->markers())
    if (marker->isVisible()) labels << marker->label();
  return labels;
}

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

// The text of an SVG file with the size of every piece of text in points on
// paper: its font size, times the scale of the transforms around it, times
// the points per unit of the view box that the width in millimetres gives.
struct SvgText {
  QString Text;
  QString Family;
  double Points = 0.0;
};

struct SvgPicture {
  bool Valid = false;
  double WidthMm = 0.0;
  double HeightMm = 0.0;
  QList<SvgText> Texts;
};

double MatrixScale(const QString& transform) {
  static const QRegularExpression matrix(QStringLiteral("matrix\\(([^)]*)\\)"));
  const QRegularExpressionMatch m = matrix.match(transform);
  if (!m.hasMatch()) return 1.0;
  const QStringList v = m.captured(1).split(QLatin1Char(','));
  if (v.size() != 6) return 1.0;
  return std::sqrt(std::abs(v[0].toDouble() * v[3].toDouble() - v[1].toDouble() * v[2].toDouble()));
}

SvgPicture ReadSvg(const QString& path) {
  SvgPicture picture;
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return picture;
  QXmlStreamReader xml(&f);
  std::stack<double> scales;
  double points_per_unit = 0.0;
  bool first = true;
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isEndElement() && !scales.empty()) scales.pop();
    if (!xml.isStartElement()) continue;
    const auto attributes = xml.attributes();
    if (first) {
      first = false;
      if (xml.name() != QLatin1String("svg")) return picture;
      QString width = attributes.value(QLatin1String("width")).toString();
      QString height = attributes.value(QLatin1String("height")).toString();
      const QStringList box =
          attributes.value(QLatin1String("viewBox")).toString().split(QLatin1Char(' '));
      if (!width.endsWith(QLatin1String("mm")) || !height.endsWith(QLatin1String("mm")) ||
          box.size() != 4)
        return picture;
      picture.WidthMm = width.chopped(2).toDouble();
      picture.HeightMm = height.chopped(2).toDouble();
      points_per_unit = picture.WidthMm / 25.4 * 72.0 / box[2].toDouble();
    }
    const double outer = scales.empty() ? 1.0 : scales.top();
    scales.push(outer * MatrixScale(attributes.value(QLatin1String("transform")).toString()));
    if (xml.name() == QLatin1String("text")) {
      SvgText t;
      t.Family = attributes.value(QLatin1String("font-family")).toString();
      t.Points =
          attributes.value(QLatin1String("font-size")).toDouble() * scales.top() * points_per_unit;
      t.Text = xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
      scales.pop();  // readElementText consumed the end of the element
      picture.Texts << t;
    }
  }
  picture.Valid = !xml.hasError();
  return picture;
}

bool IsPdfWithPage(const QByteArray& bytes) {
  return bytes.startsWith("%PDF") && QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))
                                         .match(QString::fromLatin1(bytes))
                                         .hasMatch();
}

// The rows of a CSV file without quoted fields.
QList<QStringList> ReadCsv(const QString& path) {
  QList<QStringList> rows;
  for (const QByteArray& line : ReadAll(path).split('\n'))
    if (!line.isEmpty()) rows << QString::fromUtf8(line).split(QLatin1Char(','));
  return rows;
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
  void pictureSizeLimits_data();
  void pictureSizeLimits();
  void histogramReadsBack();
  void histogramBarsOnThePicture();
  void intervalChartReadsBack();
  void crowdedPairNamesAreRotatedAndThinned();
  void emptyAndUndefinedDataDrawWithoutFailing();
  void bitmapsHaveTheirSizeAndResolution_data();
  void bitmapsHaveTheirSizeAndResolution();
  void vectorPicturesHaveRealTextOfPrintSize();
  void refusesMetafilesUnknownExtensionsAndUnwritableFiles();
  void writeReplacesWholeFiles();
  void printsToPdf();
  void exportsPicturesAndDataOfFilledPages();
  void exportReportsUnwritableFolder();
};

void ChartOutputTest::printTargetRect_data() {
  QTest::addColumn<int>("width");
  QTest::addColumn<int>("height");
  QTest::addColumn<bool>("intervals");
  QTest::addColumn<QRect>("expected");  // QRect(left, top, w, h) of the hand-worked corners
  auto corners = [](int l, int t, int r, int b) {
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
  const PixelRect r =
      PrintTargetRect(width, height, intervals ? kIntervalPrintMargins : kHistogramPrintMargins);
  QCOMPARE(r.Left, expected.left());
  QCOMPARE(r.Top, expected.top());
  QCOMPARE(r.Right, expected.right() + 1);
  QCOMPARE(r.Bottom, expected.bottom() + 1);
}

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
  QCOMPARE(status.ok(), format >= 0);
  if (format >= 0) {
    QCOMPARE(int(got), format);
  } else {
    QCOMPARE(QString::fromStdString(status.text()), message);
  }
}

void ChartOutputTest::extensionFromFilter_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<int>("filter");
  QTest::addColumn<QString>("expected");
  QTest::newRow("png entry") << "chart" << 0 << "chart.png";
  QTest::newRow("jpg entry") << "chart" << 1 << "chart.jpg";
  QTest::newRow("bmp entry") << "chart" << 2 << "chart.bmp";
  QTest::newRow("svg entry") << "chart" << 3 << "chart.svg";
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
  QCOMPARE(WithDataExtension("/tmp/a.b/data"), std::string("/tmp/a.b/data.csv"));
  QCOMPARE(WithDataExtension("data.txt"), std::string("data.txt"));
}

void ChartOutputTest::pictureSizeLimits_data() {
  QTest::addColumn<double>("width");
  QTest::addColumn<double>("height");
  QTest::addColumn<int>("dpi");
  QTest::addColumn<QString>("message");  // empty: accepted
  QTest::newRow("one column") << 85.0 << 60.0 << 300 << "";
  QTest::newRow("smallest") << 20.0 << 20.0 << 50 << "";
  QTest::newRow("too narrow") << 19.9 << 60.0 << 300
                              << "The picture width must be from 20 to 1000 mm";
  QTest::newRow("too high") << 85.0 << 1000.5 << 300
                            << "The picture height must be from 20 to 1000 mm";
  QTest::newRow("not a number") << std::nan("") << 60.0 << 300
                                << "The picture width must be from 20 to 1000 mm";
  QTest::newRow("coarse") << 85.0 << 60.0 << 49 << "The resolution must be from 50 to 2400 dpi";
  // 500 mm at 1200 dpi: 23622 x 23622 pixels, 558 million.
  QTest::newRow("too many pixels") << 500.0 << 500.0 << 1200
                                   << "A picture of 500 x 500 mm at 1200 dpi would have 558 "
                                      "million pixels; choose a smaller size or "
                                      "resolution (at most 50 million)";
}

void ChartOutputTest::pictureSizeLimits() {
  QFETCH(double, width);
  QFETCH(double, height);
  QFETCH(int, dpi);
  QFETCH(QString, message);
  const Status status = CheckPictureSize(PictureSize{width, height, dpi});
  QCOMPARE(status.ok(), message.isEmpty());
  if (!message.isEmpty()) QCOMPARE(QString::fromStdString(status.text()), message);
}

void ChartOutputTest::histogramReadsBack() {
  const HistogramPlot h = SampleHistogram();
  OffscreenChart picture(HistogramMaker(h), ScreenChartStyle());
  QChart& chart = picture.chart();

  // One bar per class with a count, adjacent: each spans its class exactly.
  const auto bars = SeriesOf<QAreaSeries>(chart, kBarSeriesName);
  QCOMPARE(bars.size(), 18);
  int b = 0;
  for (std::size_t k = 0; k < h.Mids.size(); ++k) {
    if (h.Counts[k] == 0) continue;
    const auto top = bars[b]->upperSeries()->points();
    const auto base = bars[b++]->lowerSeries()->points();
    QCOMPARE(top.size(), 2);
    QVERIFY(std::abs(top[0].x() - (h.Mids[k] - 0.025)) < 1e-12);
    QVERIFY(std::abs(top[1].x() - (h.Mids[k] + 0.025)) < 1e-12);
    QCOMPARE(top[0].y(), double(h.Counts[k]));
    QCOMPARE(base[0].y(), 0.0);
  }

  auto* x = AxisOf<QValueAxis>(chart, Qt::Horizontal);
  auto* y = AxisOf<QValueAxis>(chart, Qt::Vertical);
  QVERIFY(x && y);
  QCOMPARE(x->titleText(), QStringLiteral("T*"));
  QCOMPARE(y->titleText(), QStringLiteral("Frequency (1000 resamples)"));
  // Frequencies from 0 (no band below it) to a round value above the highest bar.
  QCOMPARE(y->min(), 0.0);
  QVERIFY(y->max() > 62.0);
  QCOMPARE(y->tickType(), QValueAxis::TicksDynamic);
  const double step = y->tickInterval();
  QVERIFY(step == 10.0 || step == 20.0);
  QCOMPARE(std::fmod(y->max(), step), 0.0);
  QVERIFY(x->min() <= 0.975 && 1.975 <= x->max());

  // The observed value: a point on the bottom axis, its mark and its label.
  const auto observed = SeriesOf<QScatterSeries>(chart, kObservedSeriesName);
  QCOMPARE(observed.size(), 1);
  QCOMPARE(observed[0]->points(), QList<QPointF>{QPointF(1.31, 0.0)});
  QGraphicsSimpleTextItem* label = ObservedLabelItem(chart);
  QVERIFY(label);
  QCOMPARE(label->text(), QStringLiteral("T = 1.310, p = 0.001"));
  QVERIFY(chart.plotArea().contains(label->sceneBoundingRect()));
  const QPointF on_axis = chart.mapToPosition(QPointF(1.31, 0.0), observed[0]);
  bool mark_on_axis = false;
  for (QGraphicsItem* item : chart.childItems())
    if (item->data(0).toString() == QLatin1String(kObservedMarkRole))
      mark_on_axis = (item->pos() - on_axis).manhattanLength() < 0.5;
  QVERIFY(mark_on_axis);

  // Without a statistic name there is no label; all classes empty, no bars.
  HistogramPlot bare = h;
  bare.StatisticName.clear();
  std::fill(bare.Counts.begin(), bare.Counts.end(), 0);
  OffscreenChart empty(HistogramMaker(bare), ScreenChartStyle());
  QVERIFY(!ObservedLabelItem(empty.chart()));
  QVERIFY(SeriesOf<QAreaSeries>(empty.chart(), kBarSeriesName).isEmpty());
  QCOMPARE(AxisOf<QValueAxis>(empty.chart(), Qt::Vertical)->min(), 0.0);
}

void ChartOutputTest::histogramBarsOnThePicture() {
  QTemporaryDir dir;
  const HistogramPlot h = SampleHistogram();
  const QString path = dir.filePath(QStringLiteral("hist.png"));
  const PictureSize size{85, 60, 300};
  QVERIFY(SaveChartPicture(HistogramMaker(h), path.toStdString(), size).ok());
  const QImage image(path);
  // The same chart laid out for paper tells where the classes are.
  OffscreenChart chart(HistogramMaker(h), PaperChartStyle(QSizeF(PointsFor(85), PointsFor(60))));
  const double scale = 300.0 / 72.0;
  auto* bar = SeriesOf<QAreaSeries>(chart.chart(), kBarSeriesName).front();
  auto pixel = [&](double value, double count) {
    return (chart.chart().mapToPosition(QPointF(value, count), bar) * scale).toPoint();
  };
  // Silver inside a bar, also next to the border of two adjacent bars; white
  // above an empty class.
  QCOMPARE(image.pixelColor(pixel(h.Mids[1], 5)), QColor(192, 192, 192));
  QCOMPARE(image.pixelColor(pixel(h.Mids[1] + 0.02, 5)), QColor(192, 192, 192));
  QCOMPARE(image.pixelColor(pixel(h.Mids[2] - 0.02, 5)), QColor(192, 192, 192));
  QCOMPARE(image.pixelColor(pixel(h.Mids[3], 5)), QColor(Qt::white));
}

void ChartOutputTest::intervalChartReadsBack() {
  for (const auto& [alpha, level] :
       {std::pair{0.1, "90% interval"}, std::pair{0.05, "95% interval"}}) {
    IntervalPlot p = SampleIntervals(alpha);
    p.LeftTitle = "Growth Difference";
    OffscreenChart picture(IntervalMaker(p), ScreenChartStyle());
    QChart& chart = picture.chart();
    auto* x = AxisOf<QCategoryAxis>(chart, Qt::Horizontal);
    auto* y = AxisOf<QValueAxis>(chart, Qt::Vertical);
    QVERIFY(x && y);
    QCOMPARE(x->titleText(), QStringLiteral("Distance"));
    QCOMPARE(y->titleText(), QStringLiteral("Growth Difference"));
    // The pairs name their places on the bottom axis, side by side.
    QCOMPARE(x->categoriesLabels(), (QStringList{"1-3", "2-3", "1-2"}));
    QCOMPARE(x->endValue(QStringLiteral("2-3")), 2.0);
    QCOMPARE(x->labelsAngle(), 0);
    QVERIFY(!x->labelsTruncated());

    // One vertical bar per distance from its lower to its upper bound, where
    // the axes put those values, with the pair's hover text.
    const auto estimate = SeriesOf<QScatterSeries>(chart, kEstimateSeriesName);
    QCOMPARE(estimate.size(), 1);
    const auto bars = IntervalBarItems(chart);
    QCOMPARE(bars.size(), size_t(3));
    for (int k = 0; k < 3; ++k) {
      const QPointF from(k + 1.0, p.Lower[k]), to(k + 1.0, p.Upper[k]);
      QCOMPARE(IntervalBarFrom(*bars[k]), from);
      QCOMPARE(IntervalBarTo(*bars[k]), to);
      QVERIFY((bars[k]->line().p1() - chart.mapToPosition(from, estimate[0])).manhattanLength() <
              1e-6);
      QVERIFY((bars[k]->line().p2() - chart.mapToPosition(to, estimate[0])).manhattanLength() <
              1e-6);
      QCOMPARE(bars[k]->toolTip(),
               QString::fromStdString(IntervalPointText(p, static_cast<std::size_t>(k))));
    }
    QCOMPARE(bars[2]->toolTip(), QStringLiteral("LND_1 - LND_2: 1.178 [1.051, 1.302]"));
    QCOMPARE(estimate[0]->points(), (QList<QPointF>{{1, 0.9}, {2, 1.0}, {3, 1.178}}));
    QCOMPARE(estimate[0]->color(), QColor(Qt::red));
    const auto reference = SeriesOf<QLineSeries>(chart, kReferenceSeriesName);
    QCOMPARE(reference.size(), 1);
    QCOMPARE(reference[0]->points(), (QList<QPointF>{{0, 1.0}, {4, 1.0}}));

    // The legend names each kind of mark once, with the level of the intervals.
    QVERIFY(chart.legend()->isVisible());
    QCOMPARE(VisibleLegend(chart),
             (QStringList{"Estimate", QString::fromLatin1(level), "No difference"}));
    QVERIFY(y->min() < 0.8 && y->max() > 1.302);
  }
}

void ChartOutputTest::crowdedPairNamesAreRotatedAndThinned() {
  // 30 landmarks, 435 distances, on one journal column.
  IntervalPlot p;
  for (int i = 2; i <= 30; ++i)
    for (int j = 1; j < i; ++j) {
      p.First.push_back(j);
      p.Second.push_back(i);
      p.Estimate.push_back(1.0 + 0.001 * static_cast<double>(p.Estimate.size()));
      p.Lower.push_back(p.Estimate.back() - 0.01);
      p.Upper.push_back(p.Estimate.back() + 0.01);
    }
  for (int k = 1; k <= 30; ++k) p.LandmarkLabels.push_back("LND_" + std::to_string(k));
  OffscreenChart picture(IntervalMaker(p), PaperChartStyle(QSizeF(PointsFor(85), PointsFor(60))));
  auto* x = AxisOf<QCategoryAxis>(picture.chart(), Qt::Horizontal);
  QCOMPARE(x->labelsAngle(), -90);
  const QStringList labels = x->categoriesLabels();
  QVERIFY2(labels.size() >= 10 && labels.size() <= 40, qPrintable(QString::number(labels.size())));
  // Every step-th pair from the first, each at its own place.
  const int step = static_cast<int>(std::round(x->endValue(labels[1]) - x->endValue(labels[0])));
  for (int i = 0; i < labels.size(); ++i) {
    const std::size_t k = static_cast<std::size_t>(i * step);
    QCOMPARE(labels[i], QString::fromStdString(PairAxisLabel(p, k)));
    QCOMPARE(x->endValue(labels[i]), static_cast<double>(k) + 1.0);
  }
  QVERIFY(!x->labelsTruncated());
  QCOMPARE(IntervalBarItems(picture.chart()).size(), size_t(435));
}

// Charts of nothing, or of values that are not numbers, still draw: an empty
// plot area, no marks, no failure.
void ChartOutputTest::emptyAndUndefinedDataDrawWithoutFailing() {
  QTemporaryDir dir;
  HistogramPlot noClasses;
  noClasses.ObservedX = std::nan("");
  HistogramPlot allEqual;  // every value and the observed one coincide: width 0
  allEqual.Mids.assign(20, 1.0);
  allEqual.Counts.assign(20, 0);
  allEqual.ObservedX = 1.0;
  allEqual.StatisticName = "T";
  IntervalPlot noPairs;
  IntervalPlot undefined = SampleIntervals();
  undefined.Estimate[1] = std::nan("");
  undefined.Upper[2] = std::numeric_limits<double>::infinity();
  undefined.Reference = std::nan("");
  const ChartMaker makers[] = {HistogramMaker(noClasses), HistogramMaker(allEqual),
                               IntervalMaker(noPairs), IntervalMaker(undefined)};
  int n = 0;
  for (const ChartMaker& make : makers) {
    for (const char* ext : {".png", ".svg"}) {
      const QString path = dir.filePath(QString::number(n) + QLatin1String(ext));
      const Status status = SaveChartPicture(make, path.toStdString());
      QVERIFY2(status.ok(), status.text().c_str());
    }
    ++n;
  }
  OffscreenChart equal(HistogramMaker(allEqual), ScreenChartStyle());
  QVERIFY(SeriesOf<QAreaSeries>(equal.chart(), kBarSeriesName).isEmpty());
  QCOMPARE(ObservedLabelItem(equal.chart())->text(), QStringLiteral("T = 1.000"));
  OffscreenChart partly(IntervalMaker(undefined), ScreenChartStyle());
  QCOMPARE(IntervalBarItems(partly.chart()).size(), size_t(2));  // the third has no upper bound
  QCOMPARE(SeriesOf<QScatterSeries>(partly.chart(), kEstimateSeriesName)[0]->count(), 2);
  QCOMPARE(VisibleLegend(partly.chart()), (QStringList{"Estimate", "90% interval"}));
}

void ChartOutputTest::bitmapsHaveTheirSizeAndResolution_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<double>("width");
  QTest::addColumn<double>("height");
  QTest::addColumn<int>("dpi");
  QTest::addColumn<QSize>("pixels");  // mm / 25.4 x dpi, rounded
  QTest::newRow("one column png") << "a.png" << 85.0 << 60.0 << 300 << QSize(1004, 709);
  QTest::newRow("two columns png") << "b.png" << 170.0 << 100.0 << 150 << QSize(1004, 591);
  QTest::newRow("jpeg") << "c.jpg" << 40.0 << 30.0 << 600 << QSize(945, 709);
  QTest::newRow("bmp") << "d.BMP" << 85.0 << 60.0 << 96 << QSize(321, 227);
}

void ChartOutputTest::bitmapsHaveTheirSizeAndResolution() {
  QFETCH(QString, name);
  QFETCH(double, width);
  QFETCH(double, height);
  QFETCH(int, dpi);
  QFETCH(QSize, pixels);
  QTemporaryDir dir;
  const QString path = dir.filePath(name);
  const Status status =
      SaveChartPicture(IntervalMaker(), path.toStdString(), PictureSize{width, height, dpi});
  QVERIFY2(status.ok(), status.text().c_str());
  const QImage image(path);
  QCOMPARE(image.size(), pixels);
  // The file records its resolution: dots per metre that read as dpi again.
  QCOMPARE(static_cast<int>(std::lround(image.dotsPerMeterX() * 0.0254)), dpi);
  QCOMPARE(static_cast<int>(std::lround(image.dotsPerMeterY() * 0.0254)), dpi);
}

void ChartOutputTest::vectorPicturesHaveRealTextOfPrintSize() {
  QTemporaryDir dir;
  for (const auto& [name, make] :
       {std::pair{"hist.svg", HistogramMaker()}, std::pair{"ci.svg", IntervalMaker()}}) {
    const QString path = dir.filePath(QLatin1String(name));
    QVERIFY(SaveChartPicture(make, path.toStdString()).ok());
    const SvgPicture svg = ReadSvg(path);
    QVERIFY2(svg.Valid, name);
    QVERIFY(std::abs(svg.WidthMm - 85.0) < 0.05 && std::abs(svg.HeightMm - 60.0) < 0.05);
    QVERIFY(svg.Texts.size() >= 8);
    for (const SvgText& t : svg.Texts) {
      QVERIFY2(t.Points >= 7.0 - 1e-3 && t.Points <= 9.0,
               qPrintable(t.Text + " " + QString::number(t.Points)));
      QCOMPARE(t.Family, QStringLiteral("DejaVu Sans"));
    }
    QStringList words;
    for (const SvgText& t : svg.Texts) words << t.Text;
    if (QLatin1String(name) == QLatin1String("hist.svg")) {
      QVERIFY2(words.contains(QStringLiteral("T = 1.310, p = 0.001")), qPrintable(words.join('|')));
      QVERIFY(words.contains(QStringLiteral("Frequency (1000 resamples)")));
    } else {
      QVERIFY2(words.contains(QStringLiteral("90% interval")), qPrintable(words.join('|')));
      QVERIFY(words.contains(QStringLiteral("1-2")));
    }
  }
  // PDF: one page of 85 x 60 mm (241 x 170 points) with the font embedded.
  const QString pdf = dir.filePath(QStringLiteral("hist.Pdf"));
  QVERIFY(SaveChartPicture(HistogramMaker(), pdf.toStdString()).ok());
  const QByteArray bytes = ReadAll(pdf);
  QVERIFY(IsPdfWithPage(bytes));
  const QRegularExpressionMatch box =
      QRegularExpression(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]"))
          .match(QString::fromLatin1(bytes));
  QVERIFY(box.hasMatch());
  QVERIFY(std::abs(box.captured(1).toDouble() - 85.0 / 25.4 * 72.0) < 0.5);
  QVERIFY(std::abs(box.captured(2).toDouble() - 60.0 / 25.4 * 72.0) < 0.5);
  QVERIFY(bytes.contains("/FontFile2"));
  QVERIFY(bytes.contains("DejaVuSans"));
}

void ChartOutputTest::refusesMetafilesUnknownExtensionsAndUnwritableFiles() {
  QTemporaryDir dir;
  for (const char* name : {"ci.emf", "ci.WMF", "ci.gif", "ci"}) {
    const QString path = dir.filePath(QLatin1String(name));
    const Status status = SaveChartPicture(IntervalMaker(), path.toStdString());
    QVERIFY(!status.ok());
    QVERIFY(!status.text().empty());
  }
  // A refused size writes nothing either.
  QVERIFY(!SaveChartPicture(IntervalMaker(), dir.filePath(QStringLiteral("ci.png")).toStdString(),
                            PictureSize{85, 60, 10})
               .ok());
  QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 0);

  // Accepted formats that cannot be written say so.
  for (const char* name : {"missing/ci.png", "missing/ci.svg", "missing/ci.pdf"}) {
    const Status status =
        SaveChartPicture(IntervalMaker(), dir.filePath(QLatin1String(name)).toStdString());
    QVERIFY2(!status.ok(), name);
    QVERIFY(status.text().find("Could not write the picture file") == 0);
  }
  const Status data =
      SaveChartData("a\n", dir.filePath(QStringLiteral("missing/ci.csv")).toStdString());
  QVERIFY(data.text().find("Could not write the data file") == 0);
}

void ChartOutputTest::writeReplacesWholeFiles() {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("data.csv"));
  QVERIFY(
      WritePlotFile(path.toStdString(), QByteArray("a long first version\n"), "data file").ok());
  QVERIFY(WritePlotFile(path.toStdString(), QByteArray("b\n"), "data file").ok());
  QCOMPARE(ReadAll(path), QByteArray("b\n"));
  QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"data.csv"});
  // A folder in the way: nothing written, and said so.
  QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("taken.png")));
  const Status status = WritePlotFile(dir.filePath(QStringLiteral("taken.png")).toStdString(), "x");
  QVERIFY(!status.ok());
  QVERIFY(QFileInfo(dir.filePath(QStringLiteral("taken.png"))).isDir());
}

void ChartOutputTest::printsToPdf() {
  QTemporaryDir dir;
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  const QString path = dir.filePath(QStringLiteral("printed.pdf"));
  printer.setOutputFileName(path);
  const Status status = PrintChart(IntervalMaker(), printer, kIntervalPrintMargins);
  QVERIFY2(status.ok(), status.text().c_str());
  QVERIFY(IsPdfWithPage(ReadAll(path)));

  // A job that cannot start is a failure, not a silent success.
  printer.setOutputFileName(dir.filePath(QStringLiteral("missing/printed.pdf")));
  QVERIFY(!PrintChart(IntervalMaker(), printer, kIntervalPrintMargins).ok());
}

void ChartOutputTest::exportsPicturesAndDataOfFilledPages() {
  QTemporaryDir dir;
  GraphWindowData data;
  data.Caption = "Form";
  data.Histogram = SampleHistogram();
  data.Intervals = SampleIntervals();
  const QString folder = dir.filePath(QStringLiteral("new/plots"));  // created on the way
  std::vector<std::string> written;
  const Status status =
      ExportGraphWindow(data, folder.toStdString(), "form", PictureSize{100, 70, 200}, &written);
  QVERIFY2(status.ok(), status.text().c_str());

  const QStringList expected{"form-histogram.csv", "form-histogram.png", "form-histogram.svg",
                             "form-intervals.csv", "form-intervals.png", "form-intervals.svg"};
  QCOMPARE(QDir(folder).entryList(QDir::Files, QDir::Name), expected);
  QCOMPARE(written.size(), size_t(6));
  // 100 mm at 200 dpi: 787 pixels.
  QCOMPARE(QImage(QDir(folder).filePath(QStringLiteral("form-intervals.png"))).width(), 787);
  QVERIFY(ReadSvg(QDir(folder).filePath(QStringLiteral("form-histogram.svg"))).Valid);

  // The data: a header row and one row per class or distance.
  const auto classes = ReadCsv(QDir(folder).filePath(QStringLiteral("form-histogram.csv")));
  QCOMPARE(classes.size(), 21);
  QCOMPARE(classes[0].join(','),
           QStringLiteral("class,lower,upper,mid,count,statistic,observed,probability"));
  QCOMPARE(classes[4][4], QStringLiteral("0"));  // the empty fourth class
  const auto pairs = ReadCsv(QDir(folder).filePath(QStringLiteral("form-intervals.csv")));
  QCOMPARE(pairs.size(), 4);
  QCOMPARE(pairs[3].join(','), QStringLiteral("3,1,2,LND_1,LND_2,1.178,1.051,1.302,0.1"));
}

void ChartOutputTest::exportReportsUnwritableFolder() {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("plain-file"));
  QFile f(file);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.close();
  GraphWindowData data;
  data.Intervals = SampleIntervals();
  const Status status = ExportGraphWindow(data, (file + QStringLiteral("/sub")).toStdString(), "x");
  QVERIFY(!status.ok());
  QVERIFY(status.text().find("Could not create the folder") != std::string::npos);
}

QTEST_MAIN(ChartOutputTest)
#include "chart_output_test.moc"
