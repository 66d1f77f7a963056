#include "plots/charts.h"

#include <QAreaSeries>
#include <QFont>
#include <QGraphicsLayout>
#include <QLineSeries>
#include <QPen>
#include <QScatterSeries>
#include <QString>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace dravina {

namespace {

const QColor kSilver(192, 192, 192);
const QColor kBarOutline(96, 96, 96);
const QColor kAxisColor(0, 0, 0);

// A round tick step (1, 2 or 5 times a power of ten) giving about `ticks`
// intervals over span.
double NiceStep(double span, int ticks) {
  if (!(span > 0.0) || !std::isfinite(span)) return 1.0;
  const double raw = span / ticks;
  const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
  const double f = raw / magnitude;
  const double nice = f <= 1.0 ? 1.0 : f <= 2.0 ? 2.0 : f <= 5.0 ? 5.0 : 10.0;
  return nice * magnitude;
}

// printf-style label format with as many decimals as the tick step needs.
QString LabelFormat(double step) {
  const int decimals = std::clamp(static_cast<int>(-std::floor(std::log10(step) + 1e-9)), 0, 10);
  return QStringLiteral("%.%1f").arg(decimals);
}

void StyleChart(QChart& chart) {
  chart.legend()->hide();
  chart.setTitle(QString());
  chart.setBackgroundBrush(Qt::white);
  chart.setBackgroundPen(Qt::NoPen);
  chart.setBackgroundRoundness(0);
  chart.setDropShadowEnabled(false);
  chart.setAnimationOptions(QChart::NoAnimation);
  chart.setMargins(QMargins(10, 10, 18, 8));
  chart.layout()->setContentsMargins(0, 0, 0, 0);  // white up to the edges
}

QValueAxis* MakeAxis(const std::string& title) {
  auto* axis = new QValueAxis;
  axis->setTitleText(QString::fromStdString(title));
  axis->setGridLineVisible(false);
  axis->setMinorGridLineVisible(false);
  axis->setLinePen(QPen(kAxisColor, 1));
  axis->setLabelsColor(kAxisColor);
  axis->setTitleBrush(kAxisColor);
  // Pixel sizes keep the text in proportion to the chart on every device
  // (screen, printer, SVG, PDF); point sizes would follow each device's dpi.
  QFont labels = axis->labelsFont();
  labels.setPixelSize(12);
  axis->setLabelsFont(labels);
  QFont title_font = axis->titleFont();
  title_font.setPixelSize(13);
  title_font.setBold(true);
  axis->setTitleFont(title_font);
  return axis;
}

// Ticks at multiples of step, labelled with the decimals the step needs.
void SetTicks(QValueAxis& axis, double step) {
  axis.setTickType(QValueAxis::TicksDynamic);
  axis.setTickAnchor(0.0);
  axis.setTickInterval(step);
  axis.setLabelFormat(LabelFormat(step));
}

void Attach(QChart& chart, QAbstractSeries* series, QValueAxis* x, QValueAxis* y) {
  chart.addSeries(series);
  series->attachAxis(x);
  series->attachAxis(y);
}

struct Range {
  double Lo = std::numeric_limits<double>::infinity();
  double Hi = -std::numeric_limits<double>::infinity();
  void add(double v) {
    if (!std::isfinite(v)) return;
    Lo = std::min(Lo, v);
    Hi = std::max(Hi, v);
  }
  bool empty() const { return Lo > Hi; }
};

// The range widened by `fraction` of its span on both sides; a single value
// (or nothing) gets a band around it.
Range Padded(Range r, double fraction) {
  if (r.empty()) return {0.0, 1.0};
  double pad = (r.Hi - r.Lo) * fraction;
  if (!(pad > 0.0)) pad = std::max(std::abs(r.Lo) * 0.1, 0.5);
  return {r.Lo - pad, r.Hi + pad};
}

}  // namespace

std::unique_ptr<QChart> MakeHistogramChart(const HistogramPlot& plot) {
  auto chart = std::make_unique<QChart>();
  StyleChart(*chart);

  struct Bar {
    double Mid;
    int Count;
  };
  std::vector<Bar> bars;
  const size_t n = std::min(plot.Mids.size(), plot.Counts.size());
  for (size_t i = 0; i < n; ++i) {
    if (std::isfinite(plot.Mids[i]) && plot.Counts[i] >= 0)
      bars.push_back({plot.Mids[i], plot.Counts[i]});
  }

  // Class width: the smallest distance between distinct mids; without one,
  // a width in proportion to the value.
  std::vector<double> mids;
  for (const Bar& b : bars) mids.push_back(b.Mid);
  std::sort(mids.begin(), mids.end());
  double width = std::numeric_limits<double>::infinity();
  for (size_t i = 1; i < mids.size(); ++i) {
    if (mids[i] > mids[i - 1]) width = std::min(width, mids[i] - mids[i - 1]);
  }
  if (!std::isfinite(width)) width = mids.empty() || mids[0] == 0.0 ? 1.0 : std::abs(mids[0]) * 0.1;
  const double half = 0.35 * width;

  Range x;
  int max_count = 0;
  for (const Bar& b : bars) {
    x.add(b.Mid - half);
    x.add(b.Mid + half);
    max_count = std::max(max_count, b.Count);
  }
  x.add(plot.ObservedX);
  x = Padded(x, 0.05);
  // A few classes wide at least, so that a lone class still looks like a bar.
  if (!bars.empty() && x.Hi - x.Lo < 5.0 * width) {
    const double centre = (x.Lo + x.Hi) / 2.0;
    x = {centre - 2.5 * width, centre + 2.5 * width};
  }

  auto* axis_x = MakeAxis(plot.BottomTitle);
  auto* axis_y = MakeAxis(plot.LeftTitle.empty() ? std::string("Frequency") : plot.LeftTitle);
  axis_x->setRange(x.Lo, x.Hi);
  const double x_step = NiceStep(x.Hi - x.Lo, 6);
  SetTicks(*axis_x, x_step);

  // Counts from 0 up to a little above the highest bar; below 0 a free band
  // of 10 percent of the axis length, where the observed value sits.
  const double top = std::max(max_count, 1) * 1.08;
  const double length = top / 0.9;
  axis_y->setRange(-0.1 * length, top);
  SetTicks(*axis_y, std::max(1.0, std::round(NiceStep(top, 5))));
  axis_y->setLabelFormat(QStringLiteral("%.0f"));

  chart->addAxis(axis_x, Qt::AlignBottom);
  chart->addAxis(axis_y, Qt::AlignLeft);

  for (const Bar& b : bars) {
    auto* area = new QAreaSeries;
    auto* upper = new QLineSeries(area);
    auto* lower = new QLineSeries(area);
    upper->append(b.Mid - half, b.Count);
    upper->append(b.Mid + half, b.Count);
    lower->append(b.Mid - half, 0.0);
    lower->append(b.Mid + half, 0.0);
    area->setUpperSeries(upper);
    area->setLowerSeries(lower);
    area->setName(QString::fromUtf8(kBarSeriesName));
    area->setBrush(kSilver);
    area->setPen(QPen(kBarOutline, 1));
    Attach(*chart, area, axis_x, axis_y);
  }

  auto* observed = new QScatterSeries;
  observed->setName(QString::fromUtf8(kObservedSeriesName));
  observed->setMarkerShape(QScatterSeries::MarkerShapeCircle);
  observed->setMarkerSize(11);
  observed->setBrush(Qt::white);
  observed->setPen(QPen(Qt::black, 1.5));
  if (std::isfinite(plot.ObservedX)) observed->append(plot.ObservedX, 0.0);
  Attach(*chart, observed, axis_x, axis_y);
  return chart;
}

std::unique_ptr<QChart> MakeIntervalChart(const IntervalPlot& plot) {
  auto chart = std::make_unique<QChart>();
  StyleChart(*chart);

  const size_t p = std::min({plot.Estimate.size(), plot.Lower.size(), plot.Upper.size()});
  auto* estimate = new QScatterSeries;
  estimate->setName(QString::fromUtf8(kEstimateSeriesName));
  estimate->setMarkerShape(QScatterSeries::MarkerShapeCircle);
  // Smaller points when many intervals share the width, so that they stay apart.
  estimate->setMarkerSize(
      std::clamp(500.0 / std::max<double>(static_cast<double>(p), 1.0), 3.0, 7.0));
  estimate->setBrush(Qt::red);
  estimate->setPen(QPen(Qt::red, 1));
  auto* lower = new QLineSeries;
  lower->setName(QString::fromUtf8(kLowerSeriesName));
  auto* upper = new QLineSeries;
  upper->setName(QString::fromUtf8(kUpperSeriesName));
  auto* reference = new QLineSeries;
  reference->setName(QString::fromUtf8(kReferenceSeriesName));
  for (QLineSeries* line : {lower, upper}) {
    line->setPen(QPen(Qt::black, 1.5));
    line->setPointsVisible(p == 1);  // a line through one point draws nothing
  }
  reference->setPen(QPen(Qt::black, 1));

  Range y;
  for (size_t i = 0; i < p; ++i) {
    const double k = static_cast<double>(i + 1);
    if (std::isfinite(plot.Estimate[i])) estimate->append(k, plot.Estimate[i]);
    if (std::isfinite(plot.Lower[i])) lower->append(k, plot.Lower[i]);
    if (std::isfinite(plot.Upper[i])) upper->append(k, plot.Upper[i]);
    y.add(plot.Estimate[i]);
    y.add(plot.Lower[i]);
    y.add(plot.Upper[i]);
  }
  const double x_end = static_cast<double>(p) + 1.0;
  if (std::isfinite(plot.Reference)) {
    reference->append(0.0, plot.Reference);
    reference->append(x_end, plot.Reference);
    y.add(plot.Reference);
  }
  y = Padded(y, 0.08);

  auto* axis_x = MakeAxis(plot.BottomTitle.empty() ? std::string("Distance") : plot.BottomTitle);
  auto* axis_y = MakeAxis(plot.LeftTitle.empty() ? std::string("Form Difference") : plot.LeftTitle);
  axis_x->setRange(0.0, x_end);
  SetTicks(*axis_x, std::max(1.0, std::round(NiceStep(x_end, 8))));
  axis_y->setRange(y.Lo, y.Hi);
  SetTicks(*axis_y, NiceStep(y.Hi - y.Lo, 6));
  chart->addAxis(axis_x, Qt::AlignBottom);
  chart->addAxis(axis_y, Qt::AlignLeft);

  Attach(*chart, reference, axis_x, axis_y);
  Attach(*chart, lower, axis_x, axis_y);
  Attach(*chart, upper, axis_x, axis_y);
  Attach(*chart, estimate, axis_x, axis_y);
  return chart;
}

void RenderChart(QChart& chart, QPainter& painter, const QRectF& target) {
  QGraphicsScene* scene = chart.scene();
  if (scene == nullptr) return;
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  scene->render(&painter, target, chart.sceneBoundingRect(), Qt::IgnoreAspectRatio);
}

OffscreenChart::OffscreenChart(std::unique_ptr<QChart> chart, const QSizeF& size)
    : chart_(chart.release()) {
  scene_.addItem(chart_);
  chart_->setGeometry(QRectF(QPointF(0, 0), size));
}

}  // namespace dravina
