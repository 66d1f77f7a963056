// Qt Charts pictures of the plain plot data: the histogram of a resampling
// distribution with its observed value, and the confidence-interval chart.
// The charts carry no title (the window's page caption does).
//
// Each chart is built for one style (chart_style.h): the window builds it
// for the screen, export and print build it again from the same data for
// paper. The parts of a chart carry object names (series) or item data
// (labels) so that tests and callers can find them.
#pragma once

#include <QChart>
#include <QGraphicsScene>
#include <QPainter>
#include <QRectF>
#include <QSizeF>
#include <functional>
#include <memory>
#include <vector>

#include "analysis/plot_data.h"
#include "plots/chart_style.h"

class QGraphicsLineItem;
class QGraphicsSimpleTextItem;

namespace dravina {

// Builds a chart for a style; every chart of a plot window is one of these.
using ChartMaker = std::function<std::unique_ptr<QChart>(const ChartStyle&)>;

// Object names of the series.
inline constexpr const char* kBarSeriesName = "Series1";       // one area series per bar
inline constexpr const char* kObservedSeriesName = "Series2";  // the observed value at y = 0
inline constexpr const char* kObservedLineName = "ObservedLine";
inline constexpr const char* kEstimateSeriesName = "Series3";
inline constexpr const char* kIntervalLegendName = "IntervalLegend";  // the bars' legend entry
inline constexpr const char* kReferenceSeriesName = "Series6";
// Item data (key 0) of the interval bars, and of the mark and the label of
// the observed value.
inline constexpr const char* kIntervalBarName = "IntervalBar";
inline constexpr const char* kObservedMarkRole = "ObservedMark";
inline constexpr const char* kObservedLabelRole = "ObservedLabel";

// Names in the legend of the interval chart.
inline constexpr const char* kEstimateLegend = "Estimate";
inline constexpr const char* kReferenceLegend = "No difference";

// A histogram: adjacent silver bars over the classes (none for an empty
// class), a frequency axis from 0 with round ticks, the observed value as a
// white point on the bottom axis with a dashed line up through the bars,
// labelled "T = 1.310, p = 0.001" when the plot names its statistic.
// Classes with a non-finite mid or a count below 1 draw nothing.
std::unique_ptr<QChart> MakeHistogramChart(const HistogramPlot& plot,
                                           const ChartStyle& style = ScreenChartStyle());

// Intervals: for element k at x = k + 1 a red estimate point and a black
// vertical bar from the lower to the upper bound (an item of the chart, see
// IntervalBarItems); the bottom axis names the
// landmark pairs ("1-2"), rotated when they do not fit side by side and
// thinned when they do not fit rotated; a dashed reference line from
// (0, r) to (P + 1, r); a legend "Estimate", "90% interval", "No
// difference". Hovering an estimate or a bar shows "LND_1 - LND_2: 1.178
// [1.051, 1.302]". Elements beyond the shortest of the three vectors, and
// non-finite values, are left out.
std::unique_ptr<QChart> MakeIntervalChart(const IntervalPlot& plot,
                                          const ChartStyle& style = ScreenChartStyle());

// The label of the observed value of a histogram chart; nullptr without one.
QGraphicsSimpleTextItem* ObservedLabelItem(QChart& chart);

// The bars of an interval chart from left to right: graphics items whose
// tool tip is their hover text, and the two ends of each in the values of
// the chart's axes.
std::vector<QGraphicsLineItem*> IntervalBarItems(QChart& chart);
QPointF IntervalBarFrom(const QGraphicsLineItem& bar);
QPointF IntervalBarTo(const QGraphicsLineItem& bar);

// Draws a chart that sits in a graphics scene (a chart view's, or an
// OffscreenChart's), stretched from its own size into target.
void RenderChart(QChart& chart, QPainter& painter, const QRectF& target);

// A chart in a scene of its own, laid out at the size of its style, for
// drawing without a window. Needs a QApplication (see OffscreenApplication).
class OffscreenChart {
 public:
  OffscreenChart(const ChartMaker& make, const ChartStyle& style);
  OffscreenChart(const OffscreenChart&) = delete;
  OffscreenChart& operator=(const OffscreenChart&) = delete;

  QChart& chart() { return *chart_; }

 private:
  QGraphicsScene scene_;  // owns the chart
  QChart* chart_;
};

// Lays out a chart at `size` now (not at the next turn of the event loop),
// with every label placed.
void LayOutChart(QChart& chart, const QSizeF& size);

}  // namespace dravina
