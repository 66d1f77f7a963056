#include "plots/charts.h"

#include <QAreaSeries>
#include <QCategoryAxis>
#include <QCoreApplication>
#include <QCursor>
#include <QFontMetricsF>
#include <QGraphicsEllipseItem>
#include <QGraphicsLayout>
#include <QGraphicsLineItem>
#include <QGraphicsSimpleTextItem>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPen>
#include <QScatterSeries>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QToolTip>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "analysis/plot_text.h"

namespace dravina {

namespace {

const QColor kSilver(192, 192, 192);
const QColor kBarOutline(96, 96, 96);

QString Text(const std::string& text) { return QString::fromStdString(text); }

void Attach(QChart& chart, QAbstractSeries* series, QAbstractAxis* x, QAbstractAxis* y) {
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

// The width of a histogram's classes: the plot's own, else the smallest
// distance between distinct mids, else a width in proportion to the value.
double ClassWidthOf(const HistogramPlot& plot, std::vector<double> mids) {
  if (plot.ClassWidth > 0.0 && std::isfinite(plot.ClassWidth)) return plot.ClassWidth;
  std::sort(mids.begin(), mids.end());
  double width = std::numeric_limits<double>::infinity();
  for (std::size_t i = 1; i < mids.size(); ++i)
    if (mids[i] > mids[i - 1]) width = std::min(width, mids[i] - mids[i - 1]);
  if (std::isfinite(width)) return width;
  return mids.empty() || mids[0] == 0.0 ? 1.0 : std::abs(mids[0]) * 0.1;
}

// The mark of the observed value: a white circle centred on the bottom axis
// (drawn over the axis, where a series' points would be cut in half), and its
// label at the top of the dashed line, right of the line when it fits there,
// otherwise left of it, inside the plot area.
void PlaceObservedMark(QChart& chart, QGraphicsEllipseItem* mark, QGraphicsSimpleTextItem* label,
                       QAbstractSeries* line, double x, double gap) {
  const QRectF area = chart.plotArea();
  if (area.isEmpty()) return;
  const QPointF at = chart.mapToPosition(QPointF(x, 0.0), line);
  mark->setPos(at);
  if (label == nullptr) return;
  const QRectF box = label->boundingRect();
  double left = at.x() + gap;
  if (left + box.width() > area.right()) left = at.x() - gap - box.width();
  left = std::max(left, area.left() + gap);
  label->setPos(left, area.top() + gap);
}

void ShowHoverText(bool state, const QString& text) {
  if (state)
    QToolTip::showText(QCursor::pos(), text);
  else
    QToolTip::hideText();
}

// A vertical interval bar of a chart: from (x, lower) to (x, upper) in the
// values of the chart's axes, with its hover text as the item's tool tip.
// Easy to point at: its shape is wider than its line.
class IntervalBarItem : public QGraphicsLineItem {
 public:
  IntervalBarItem(const QPointF& from, const QPointF& to, const QPen& pen, const QString& hover,
                  QGraphicsItem* parent)
      : QGraphicsLineItem(parent) {
    setPen(pen);
    setToolTip(hover);
    setData(0, QString::fromLatin1(kIntervalBarName));
    setData(1, from);
    setData(2, to);
    // Over the axes, under the series (the estimate points).
    setZValue(3.5);
  }

  void place(QChart& chart, QAbstractSeries* series) {
    setLine(QLineF(chart.mapToPosition(IntervalBarFrom(*this), series),
                   chart.mapToPosition(IntervalBarTo(*this), series)));
  }

  QPainterPath shape() const override {
    QPainterPath path;
    path.moveTo(line().p1());
    path.lineTo(line().p2());
    QPainterPathStroker stroker;
    stroker.setWidth(std::max(pen().widthF(), 7.0));
    return stroker.createStroke(path);
  }
};

}  // namespace

std::unique_ptr<QChart> MakeHistogramChart(const HistogramPlot& plot, const ChartStyle& style) {
  auto chart = std::make_unique<QChart>();
  StyleChart(*chart, style);

  struct Bar {
    double Mid;
    int Count;
  };
  std::vector<Bar> bars;
  std::vector<double> mids;
  const std::size_t n = std::min(plot.Mids.size(), plot.Counts.size());
  for (std::size_t i = 0; i < n; ++i) {
    if (!std::isfinite(plot.Mids[i])) continue;
    mids.push_back(plot.Mids[i]);
    if (plot.Counts[i] > 0) bars.push_back({plot.Mids[i], plot.Counts[i]});
  }
  const double width = ClassWidthOf(plot, mids);
  const double half = width / 2.0;

  // The bottom axis spans every class, empty ones included, and the observed value.
  Range x;
  for (double mid : mids) {
    x.add(mid - half);
    x.add(mid + half);
  }
  x.add(plot.ObservedX);
  x = Padded(x, 0.03);

  int max_count = 0;
  for (const Bar& b : bars) max_count = std::max(max_count, b.Count);

  auto* axis_x = new QValueAxis;
  StyleAxis(*axis_x, Text(plot.BottomTitle), style);
  axis_x->setRange(x.Lo, x.Hi);
  SetNiceTicks(*axis_x,
               NiceStep(x.Hi - x.Lo, TickCountFor(style.Size.width(), Qt::Horizontal, style)));

  // Frequencies from 0 to a round value with room above the highest bar for
  // the label of the observed value.
  auto* axis_y = new QValueAxis;
  StyleAxis(*axis_y, Text(plot.LeftTitle.empty() ? std::string("Frequency") : plot.LeftTitle),
            style);
  const double headroom = std::max(max_count, 1) * 1.2;
  const int y_ticks = std::clamp(TickCountFor(style.Size.height(), Qt::Vertical, style), 3, 6);
  const double y_step = std::max(1.0, NiceStep(headroom, y_ticks));
  const double top = std::ceil(headroom / y_step) * y_step;
  axis_y->setRange(0.0, top);
  SetNiceTicks(*axis_y, y_step);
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
    area->setObjectName(QString::fromLatin1(kBarSeriesName));
    area->setBrush(kSilver);
    area->setPen(QPen(kBarOutline, style.AxisWidth));
    Attach(*chart, area, axis_x, axis_y);
  }

  if (!std::isfinite(plot.ObservedX)) return chart;

  auto* line = new QLineSeries;
  line->setObjectName(QString::fromLatin1(kObservedLineName));
  QPen dashed(Qt::black, style.LineWidth, Qt::DashLine);
  line->setPen(dashed);
  line->append(plot.ObservedX, 0.0);
  line->append(plot.ObservedX, top);
  Attach(*chart, line, axis_x, axis_y);

  // The observed value as a point of the chart's data; its mark is drawn by
  // the item below.
  auto* observed = new QScatterSeries;
  observed->setObjectName(QString::fromLatin1(kObservedSeriesName));
  observed->setName(Text(ObservedLabel(plot)));
  observed->setMarkerSize(style.ObservedMarkerSize);
  observed->setBrush(Qt::transparent);
  observed->setPen(Qt::NoPen);
  observed->append(plot.ObservedX, 0.0);
  Attach(*chart, observed, axis_x, axis_y);

  const double r = style.ObservedMarkerSize / 2.0;
  auto* mark = new QGraphicsEllipseItem(-r, -r, 2.0 * r, 2.0 * r, chart.get());
  mark->setData(0, QString::fromLatin1(kObservedMarkRole));
  mark->setBrush(Qt::white);
  mark->setPen(QPen(Qt::black, style.LineWidth));
  mark->setZValue(10);  // above the axis line and the bars

  QGraphicsSimpleTextItem* label = nullptr;
  if (const std::string text = ObservedLabel(plot); !text.empty()) {
    label = new QGraphicsSimpleTextItem(Text(text), chart.get());
    label->setData(0, QString::fromLatin1(kObservedLabelRole));
    label->setFont(ChartFont(style.LabelSize));
    label->setBrush(Qt::black);
    label->setZValue(10);
  }
  QChart* c = chart.get();
  QObject::connect(c, &QChart::plotAreaChanged, c,
                   [c, mark, label, line, x = plot.ObservedX, gap = style.Gap] {
                     PlaceObservedMark(*c, mark, label, line, x, gap);
                   });
  return chart;
}

std::unique_ptr<QChart> MakeIntervalChart(const IntervalPlot& plot, const ChartStyle& style) {
  auto chart = std::make_unique<QChart>();
  StyleChart(*chart, style);
  const std::size_t p = std::min({plot.Estimate.size(), plot.Lower.size(), plot.Upper.size()});
  const double x_end = static_cast<double>(p) + 1.0;

  // The bottom axis names the pairs. Side by side when the widest name fits
  // the room of one element, else rotated, and then every step-th name when
  // the rotated names do not fit either.
  auto* axis_x = new QCategoryAxis;
  StyleAxis(*axis_x, Text(plot.BottomTitle.empty() ? std::string("Distance") : plot.BottomTitle),
            style);
  axis_x->setRange(0.0, x_end);
  axis_x->setStartValue(0.0);
  axis_x->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
  const QFontMetricsF metrics(ChartFont(style.LabelSize));
  QStringList names;
  double widest = 0.0;
  for (std::size_t k = 0; k < p; ++k) {
    names << Text(PairAxisLabel(plot, k));
    widest = std::max(widest, metrics.horizontalAdvance(names.back()));
  }
  const double room = std::max(1.0, style.Size.width() - 10.0 * style.LabelSize) / x_end;
  std::size_t step = 1;
  if (widest + style.LabelSize > room) {
    axis_x->setLabelsAngle(-90);
    step = static_cast<std::size_t>(std::ceil(1.3 * metrics.height() / room));
    step = std::max<std::size_t>(step, 1);
  }
  QSet<QString> used;  // a category axis needs distinct names
  for (std::size_t k = 0; k < p; k += step) {
    QString name = names[static_cast<qsizetype>(k)];
    while (used.contains(name)) name += QChar(0x200B);  // an invisible difference
    used.insert(name);
    axis_x->append(name, static_cast<double>(k) + 1.0);
  }

  auto* estimate = new QScatterSeries;
  estimate->setObjectName(QString::fromLatin1(kEstimateSeriesName));
  estimate->setName(QString::fromLatin1(kEstimateLegend));
  estimate->setMarkerShape(QScatterSeries::MarkerShapeCircle);
  estimate->setMarkerSize(std::clamp(0.8 * room, 1.0, style.MarkerSize));
  estimate->setColor(Qt::red);
  estimate->setBorderColor(Qt::red);

  auto* reference = new QLineSeries;
  reference->setObjectName(QString::fromLatin1(kReferenceSeriesName));
  reference->setName(QString::fromLatin1(kReferenceLegend));
  reference->setPen(QPen(Qt::black, style.AxisWidth, Qt::DashLine));
  reference->setMarkerSize(style.MarkerSize);  // the height of its legend entry

  // The legend's entry of the bars: a series without points drawn like them.
  // Narrower bars and points when many intervals share the width, so that
  // they stay apart.
  const QPen bar_pen(Qt::black, std::clamp(0.5 * room, 0.25, style.LineWidth), Qt::SolidLine,
                     Qt::FlatCap);
  auto* bar_legend = new QLineSeries;
  bar_legend->setObjectName(QString::fromLatin1(kIntervalLegendName));
  bar_legend->setName(Text(IntervalLevelLabel(plot.Alpha)));
  bar_legend->setPen(bar_pen);
  bar_legend->setMarkerSize(style.MarkerSize);

  std::vector<IntervalBarItem*> bars;
  QStringList estimate_texts;
  Range y;
  for (std::size_t k = 0; k < p; ++k) {
    const double at = static_cast<double>(k) + 1.0;
    const QString hover = Text(IntervalPointText(plot, k));
    if (std::isfinite(plot.Estimate[k])) {
      estimate->append(at, plot.Estimate[k]);
      estimate_texts << hover;
    }
    if (std::isfinite(plot.Lower[k]) && std::isfinite(plot.Upper[k]))
      bars.push_back(new IntervalBarItem(QPointF(at, plot.Lower[k]), QPointF(at, plot.Upper[k]),
                                         bar_pen, hover, chart.get()));
    y.add(plot.Estimate[k]);
    y.add(plot.Lower[k]);
    y.add(plot.Upper[k]);
  }
  if (std::isfinite(plot.Reference)) {
    reference->append(0.0, plot.Reference);
    reference->append(x_end, plot.Reference);
    y.add(plot.Reference);
  }
  y = Padded(y, 0.08);

  auto* axis_y = new QValueAxis;
  StyleAxis(*axis_y, Text(plot.LeftTitle.empty() ? std::string("Form Difference") : plot.LeftTitle),
            style);
  axis_y->setRange(y.Lo, y.Hi);
  SetNiceTicks(*axis_y,
               NiceStep(y.Hi - y.Lo,
                        std::clamp(TickCountFor(style.Size.height(), Qt::Vertical, style), 3, 8)));
  chart->addAxis(axis_x, Qt::AlignBottom);
  chart->addAxis(axis_y, Qt::AlignLeft);

  Attach(*chart, estimate, axis_x, axis_y);
  Attach(*chart, bar_legend, axis_x, axis_y);
  Attach(*chart, reference, axis_x, axis_y);
  QObject::connect(estimate, &QScatterSeries::hovered, estimate,
                   [estimate, estimate_texts](const QPointF& point, bool state) {
                     const auto points = estimate->points();
                     for (qsizetype i = 0; i < points.size() && i < estimate_texts.size(); ++i)
                       if (points[i] == point) return ShowHoverText(state, estimate_texts[i]);
                   });
  // The bars are items of the chart (many series would make the chart slow
  // to lay out), put in place whenever the plot area changes.
  QChart* c = chart.get();
  QObject::connect(c, &QChart::plotAreaChanged, c, [c, estimate, bars] {
    for (IntervalBarItem* bar : bars) bar->place(*c, estimate);
  });
  if (!std::isfinite(plot.Reference))
    for (QLegendMarker* marker : chart->legend()->markers(reference)) marker->setVisible(false);
  chart->legend()->setAlignment(Qt::AlignTop);
  chart->legend()->show();
  return chart;
}

std::vector<QGraphicsLineItem*> IntervalBarItems(QChart& chart) {
  std::vector<QGraphicsLineItem*> bars;
  for (QGraphicsItem* item : chart.childItems())
    if (item->data(0).toString() == QLatin1String(kIntervalBarName))
      if (auto* bar = dynamic_cast<QGraphicsLineItem*>(item)) bars.push_back(bar);
  std::sort(bars.begin(), bars.end(), [](const QGraphicsLineItem* a, const QGraphicsLineItem* b) {
    return IntervalBarFrom(*a).x() < IntervalBarFrom(*b).x();
  });
  return bars;
}

QPointF IntervalBarFrom(const QGraphicsLineItem& bar) { return bar.data(1).toPointF(); }

QPointF IntervalBarTo(const QGraphicsLineItem& bar) { return bar.data(2).toPointF(); }

QGraphicsSimpleTextItem* ObservedLabelItem(QChart& chart) {
  for (QGraphicsItem* item : chart.childItems())
    if (item->data(0).toString() == QLatin1String(kObservedLabelRole))
      return dynamic_cast<QGraphicsSimpleTextItem*>(item);
  return nullptr;
}

void RenderChart(QChart& chart, QPainter& painter, const QRectF& target) {
  QGraphicsScene* scene = chart.scene();
  if (scene == nullptr) return;
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  scene->render(&painter, target, chart.sceneBoundingRect(), Qt::IgnoreAspectRatio);
}

void LayOutChart(QChart& chart, const QSizeF& size) {
  chart.setGeometry(QRectF(QPointF(0, 0), size));
  // Changes made while laying out (axis labels, the plot area) ask for
  // another layout at the next turn of the event loop; do it now.
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    if (chart.layout() != nullptr) chart.layout()->activate();
  }
}

OffscreenChart::OffscreenChart(const ChartMaker& make, const ChartStyle& style)
    : chart_(make(style).release()) {
  scene_.addItem(chart_);
  LayOutChart(*chart_, style.Size);
}

}  // namespace dravina
