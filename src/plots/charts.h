// Qt Charts pictures of the plain plot data: the histogram of a resampling
// distribution with its observed value, and the confidence-interval plot.
// The charts carry no title (the window's page caption does) and no legend.
#pragma once

#include <QChart>
#include <QGraphicsScene>
#include <QPainter>
#include <QRectF>
#include <QSizeF>
#include <memory>

#include "analysis/plot_data.h"

namespace dravina {

// Size of a chart on screen and in exported pictures.
inline constexpr int kChartWidth = 760;
inline constexpr int kChartHeight = 480;

// Series names (the legend is hidden; the names identify the series).
inline constexpr const char* kBarSeriesName = "Series1";       // one area series per bar
inline constexpr const char* kObservedSeriesName = "Series2";  // the observed value at y = 0
inline constexpr const char* kEstimateSeriesName = "Series3";
inline constexpr const char* kLowerSeriesName = "Series4";
inline constexpr const char* kUpperSeriesName = "Series5";
inline constexpr const char* kReferenceSeriesName = "Series6";

// Silver bars at the class mids with the class counts (each bar 70 percent of
// the class width), the observed value as a white point with a dark outline at
// (observedX, 0), a free band of 10 percent at the bottom of the left axis.
// Classes with a non-finite mid or a negative count are left out.
std::unique_ptr<QChart> MakeHistogramChart(const HistogramPlot& plot);

// Red estimate points, black lines along the lower and upper bounds and a
// black reference line from (0, r) to (P + 1, r). Elements beyond the
// shortest of the three vectors, and non-finite values, are left out.
std::unique_ptr<QChart> MakeIntervalChart(const IntervalPlot& plot);

// Draws a chart that sits in a graphics scene (a chart view's, or an
// OffscreenChart's), stretched from its own size into target.
void RenderChart(QChart& chart, QPainter& painter, const QRectF& target);

// A chart in a scene of its own, laid out at a given size, for drawing
// without a window. Needs a QApplication (see OffscreenApplication).
class OffscreenChart {
 public:
  OffscreenChart(std::unique_ptr<QChart> chart, const QSizeF& size);
  OffscreenChart(const OffscreenChart&) = delete;
  OffscreenChart& operator=(const OffscreenChart&) = delete;

  QChart& chart() { return *chart_; }

 private:
  QGraphicsScene scene_;  // owns the chart
  QChart* chart_;
};

}  // namespace dravina
