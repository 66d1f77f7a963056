/*
 * Builds the shared look of the program's charts: a style with screen defaults or smaller paper
 * sizes, a font helper, functions that apply a style to a QChart and its axes, and tick
 * arithmetic. StyleChart and StyleAxis take every font from ChartFont at the style's label or
 * title size. NiceStep turns a span and an interval count into a round step, and SetNiceTicks
 * applies that step and formats the labels to match it. TickCountFor estimates how many intervals
 * fit along an axis, which is the kind of count NiceStep takes.
 */
#include "plots/chart_style.h"

#include <QAbstractAxis>
#include <QChart>
#include <QGraphicsLayout>
#include <QLegend>
#include <QPen>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

namespace dravina {

ChartStyle ScreenChartStyle() {
  ChartStyle style;
  // Only the size changes; every other field keeps the ChartStyle default, which gives 12 px
  // labels and 13 px titles.
  style.Size = QSizeF(kChartWidth, kChartHeight);
  return style;
}

ChartStyle PaperChartStyle(const QSizeF& points) {
  ChartStyle style;
  style.Size = points;
  // These sizes are points, because a paper chart is laid out at its size on paper with one scene
  // unit per point.
  style.LabelSize = 7;
  style.TitleSize = 8;
  style.AxisWidth = 0.5;
  style.LineWidth = 0.75;
  style.MarkerSize = 3.5;
  style.ObservedMarkerSize = 5;
  style.Gap = 3;
  style.Margins = QMarginsF(3, 4, 8, 2);
  return style;
}

QFont ChartFont(int size) {
  QFont font(QString::fromLatin1(kChartFontFamily));
  font.setStyleHint(QFont::SansSerif);
  // Clamped so that a zero or negative size still yields a valid pixel size of 1.
  font.setPixelSize(std::max(size, 1));
  font.setBold(false);
  return font;
}

void StyleChart(QChart& chart, const ChartStyle& style) {
  // The legend is styled even though it is hidden, so a chart that shows it later already has the
  // label font and zero margins.
  chart.legend()->hide();
  chart.legend()->setFont(ChartFont(style.LabelSize));
  chart.legend()->setLabelColor(Qt::black);
  chart.legend()->setMarkerShape(QLegend::MarkerShapeFromSeries);
  chart.legend()->setContentsMargins(0, 0, 0, 0);
  if (QGraphicsLayout* layout = chart.legend()->layout()) layout->setContentsMargins(0, 0, 0, 0);
  chart.setTitle(QString());
  chart.setBackgroundBrush(Qt::white);
  chart.setBackgroundPen(Qt::NoPen);
  chart.setBackgroundRoundness(0);
  chart.setDropShadowEnabled(false);
  chart.setAnimationOptions(QChart::NoAnimation);
  // QMarginsF to QMargins rounds each side to an integer, so fractional margins are lost here.
  chart.setMargins(style.Margins.toMargins());
  chart.layout()->setContentsMargins(0, 0, 0, 0);  // white up to the edges
}

void StyleAxis(QAbstractAxis& axis, const QString& title, const ChartStyle& style) {
  axis.setTitleText(title);
  axis.setGridLineVisible(false);
  axis.setMinorGridLineVisible(false);
  axis.setLinePen(QPen(Qt::black, style.AxisWidth));
  axis.setLabelsColor(Qt::black);
  axis.setTitleBrush(Qt::black);
  axis.setLabelsFont(ChartFont(style.LabelSize));
  axis.setTitleFont(ChartFont(style.TitleSize));
  axis.setTruncateLabels(false);  // a label is shown whole or not at all
}

double NiceStep(double span, int ticks) {
  // The negated comparison also catches NaN, and this guard keeps log10 from seeing zero, a
  // negative value or infinity.
  if (!(span > 0.0) || !std::isfinite(span) || ticks < 1) return 1.0;
  const double raw = span / ticks;
  // Example: span 37 over 6 ticks gives raw 6.17, magnitude 1 and f 6.17, so the step is 10. Span
  // 0.9 over 5 gives raw 0.18, magnitude 0.1 and f 1.8, so the step is 0.2.
  const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
  const double f = raw / magnitude;
  const double nice = f <= 1.0 ? 1.0 : f <= 2.0 ? 2.0 : f <= 5.0 ? 5.0 : 10.0;
  return nice * magnitude;
}

void SetNiceTicks(QValueAxis& axis, double step) {
  // Step 0.2 gives log10 of -0.70, floor -1, so 1 decimal; step 10 gives -1, clamped to 0. The
  // 1e-9 keeps a log10(0.1) that lands just under -1 from flooring to -2.
  const int decimals = std::clamp(static_cast<int>(-std::floor(std::log10(step) + 1e-9)), 0, 10);
  axis.setTickType(QValueAxis::TicksDynamic);
  // Anchoring at 0 puts ticks at whole multiples of step, so 0 is a tick whenever it lies in
  // range.
  axis.setTickAnchor(0.0);
  axis.setTickInterval(step);
  axis.setLabelFormat(QStringLiteral("%.%1f").arg(decimals));
}

int TickCountFor(double length, Qt::Orientation orientation, const ChartStyle& style) {
  // A label such as "1.250" is about four label sizes wide and one and a half
  // high; leave as much again between two labels.
  const double pitch = (orientation == Qt::Horizontal ? 8.0 : 3.0) * style.LabelSize;
  // Example with 12 px labels: 600 units horizontally gives pitch 96 and 6 intervals; 400 units
  // vertically gives pitch 36 and 11.
  return std::max(2, static_cast<int>(length / pitch));
}

}  // namespace dravina
