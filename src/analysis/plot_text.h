// The words and tables of the plots: the label of an observed statistic, the
// level of an interval chart, the names of landmark pairs, the hover text of
// an interval, and the data behind every chart as CSV text for redrawing it
// elsewhere (R, Python). Numbers in labels and hover texts have the report's
// 3 decimals; numbers in CSV tables are written with the shortest digits that
// read back as the same double, so that rounding them as the report does
// gives the report's printed values.
#pragma once

#include <cstddef>
#include <string>

#include "analysis/plot_data.h"

namespace dravina {

// "T = 1.310, p = 0.001"; "T = 1.310" without a probability; empty without
// a statistic name.
std::string ObservedLabel(const HistogramPlot& plot);

// "90% interval" for alpha = 0.1, "97.5% interval" for 0.025.
std::string IntervalLevelLabel(double alpha);

// The full name of element k (from 0) of an interval plot: "LND_1 - LND_2";
// "Element 3" (k + 1) when the plot names no landmark pairs.
std::string PairName(const IntervalPlot& plot, std::size_t k);

// The short name of element k on a chart's axis: "1-2" for the default labels
// LND_1 and LND_2, otherwise the two labels joined by "-"; k + 1 when the plot
// names no landmark pairs.
std::string PairAxisLabel(const IntervalPlot& plot, std::size_t k);

// "LND_1 - LND_2: 1.178 [1.051, 1.302]".
std::string IntervalPointText(const IntervalPlot& plot, std::size_t k);

// A number as a CSV field: the shortest text that reads back as the same
// double; "NA" for values that are not finite.
std::string CsvNumber(double value);

// One CSV field: quoted (with inner quotes doubled) when it holds a comma, a
// quote, a line break or leading or trailing blanks.
std::string CsvField(const std::string& text);

// The classes of a histogram, one row per class:
// class,lower,upper,mid,count,statistic,observed,probability
// (the last three repeat on every row; probability empty without a test).
std::string HistogramCsv(const HistogramPlot& plot);

// The elements of an interval chart in the chart's order, one row each:
// position,landmark_1,landmark_2,label_1,label_2,estimate,lower,upper,alpha
// (landmark and label columns empty when the plot names no pairs).
std::string IntervalCsv(const IntervalPlot& plot);

}  // namespace dravina
