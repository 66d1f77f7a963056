// The look every chart of the program shares, for the screen and for paper.
//
// A chart is always built for one size: the size it is laid out at, in
// scene units. On screen a scene unit is a pixel of the window; for paper
// (exported pictures and print) it is a point, 1/72 inch, and the chart is
// laid out at its size on paper, so that text keeps its size in points
// whatever the picture's size. Text is DejaVu Sans (installed with the
// program's dependencies), in pixel sizes of the scene unit.
#pragma once

#include <QFont>
#include <QMarginsF>
#include <QSizeF>
#include <QString>

class QAbstractAxis;
class QChart;
class QValueAxis;

namespace dravina {

inline constexpr const char* kChartFontFamily = "DejaVu Sans";

// On-screen size of the charts of the plot windows, in pixels.
inline constexpr int kChartWidth = 760;
inline constexpr int kChartHeight = 480;

struct ChartStyle {
  QSizeF Size;             // the chart's size in scene units
  int LabelSize = 12;      // tick labels, legend, annotations
  int TitleSize = 13;      // axis titles
  double AxisWidth = 1;    // axis lines, bar outlines
  double LineWidth = 1.5;  // interval bars, reference and observed lines
  double MarkerSize = 7;   // points of an estimate
  double ObservedMarkerSize = 11;
  double Gap = 4;  // between a mark and its label
  QMarginsF Margins{10, 10, 18, 8};
};

// The plot windows' charts: kChartWidth x kChartHeight pixels, 12 and 13 px text.
ChartStyle ScreenChartStyle();
// A chart on paper, `points` in size: tick labels and legend 7 pt, titles 8 pt.
ChartStyle PaperChartStyle(const QSizeF& points);

// The chart font at a size in scene units.
QFont ChartFont(int size);

// White, flat, no title, the style's margins, the legend (hidden until a
// chart shows it) in the label font.
void StyleChart(QChart& chart, const ChartStyle& style);
// Black axis line, labels and title in the chart font, no grid lines.
void StyleAxis(QAbstractAxis& axis, const QString& title, const ChartStyle& style);

// A round tick step (1, 2 or 5 times a power of ten) giving at most about
// `ticks` intervals over span; 1 for an empty or undefined span.
double NiceStep(double span, int ticks);
// Dynamic ticks at multiples of step, labelled with the decimals step needs.
void SetNiceTicks(QValueAxis& axis, double step);
// How many tick intervals fit along an axis of `length` scene units with
// labels of the style's size (at least 2): side by side on a horizontal
// axis, one above the other on a vertical one.
int TickCountFor(double length, Qt::Orientation orientation, const ChartStyle& style);

}  // namespace dravina
