/*
 * Turns plain plot data into the text the chart layer shows and exports. Labels and hover texts
 * pass through FormatFixed with three decimals, while the CSV writers route each number through
 * CsvNumber and each free text through CsvField. Landmark numbers in First and Second are 1-based
 * indices into LandmarkLabels, and each lookup falls back to the number when the label list is
 * short or empty.
 */
#include "analysis/plot_text.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "basic/format.h"

namespace dravina {

namespace {

const std::string& LabelOf(const IntervalPlot& plot, int landmark) {
  // A function-local static, so the empty reference returned for an out-of-range landmark stays
  // valid after the call.
  static const std::string kNone;
  if (landmark < 1 || static_cast<std::size_t>(landmark) > plot.LandmarkLabels.size()) return kNone;
  return plot.LandmarkLabels[static_cast<std::size_t>(landmark - 1)];
}

bool HasPair(const IntervalPlot& plot, std::size_t k) {
  // Both First and Second must reach k; if either is shorter, the element is treated as having no
  // pair.
  return k < plot.First.size() && k < plot.Second.size();
}

// The label of a landmark, or its number when the plot has no label for it.
std::string LandmarkName(const IntervalPlot& plot, int landmark) {
  const std::string& label = LabelOf(plot, landmark);
  return label.empty() ? std::to_string(landmark) : label;
}

// "7" for the default label "LND_7" (or a missing label); the label itself
// otherwise.
std::string ShortLandmarkName(const IntervalPlot& plot, int landmark) {
  const std::string& label = LabelOf(plot, landmark);
  if (label.empty()) return std::to_string(landmark);
  // Requires at least one character after the prefix, all of them digits: "LND_12" gives "12",
  // while "LND_" and "LND_3a" are kept whole.
  if (label.size() > 4 && label.compare(0, 4, "LND_") == 0 &&
      std::all_of(label.begin() + 4, label.end(),
                  [](unsigned char c) { return std::isdigit(c) != 0; }))
    return label.substr(4);
  return label;
}

double At(const std::vector<double>& values, std::size_t k) {
  // Returns NaN for a missing entry, so hover text can still be built when Estimate, Lower and
  // Upper differ in length.
  return k < values.size() ? values[k] : std::nan("");
}

}  // namespace

std::string ObservedLabel(const HistogramPlot& plot) {
  if (plot.StatisticName.empty()) return {};
  std::string text = plot.StatisticName + " = " + FormatFixed(plot.ObservedX, 0, 3);
  if (plot.Probability) text += ", p = " + FormatFixed(*plot.Probability, 0, 3);
  return text;
}

std::string IntervalLevelLabel(double alpha) {
  // Two decimals at most, without trailing zeros: 90, 97.5, 99.95.
  std::string level = fmt::format("{:.2f}", (1.0 - alpha) * 100.0);
  // Trims trailing zeros, then any dangling point. Alpha 0.025 gives "97.50", then "97.5"; alpha
  // 0.1 gives "90.00", then "90.", then "90". The point stops the trim, so the zeros of the
  // integer part are kept.
  level.erase(level.find_last_not_of('0') + 1);
  if (!level.empty() && level.back() == '.') level.pop_back();
  return level + "% interval";
}

std::string PairName(const IntervalPlot& plot, std::size_t k) {
  if (!HasPair(plot, k)) return "Element " + std::to_string(k + 1);
  return LandmarkName(plot, plot.First[k]) + " - " + LandmarkName(plot, plot.Second[k]);
}

std::string PairAxisLabel(const IntervalPlot& plot, std::size_t k) {
  if (!HasPair(plot, k)) return std::to_string(k + 1);
  return ShortLandmarkName(plot, plot.First[k]) + "-" + ShortLandmarkName(plot, plot.Second[k]);
}

std::string IntervalPointText(const IntervalPlot& plot, std::size_t k) {
  return PairName(plot, k) + ": " + FormatFixed(At(plot.Estimate, k), 0, 3) + " [" +
         FormatFixed(At(plot.Lower, k), 0, 3) + ", " + FormatFixed(At(plot.Upper, k), 0, 3) + "]";
}

std::string CsvNumber(double value) {
  if (!std::isfinite(value)) return "NA";
  return fmt::format("{}", value);
}

std::string CsvField(const std::string& text) {
  const bool quote = text.find_first_of(",\"\r\n") != std::string::npos ||
                     (!text.empty() && (text.front() == ' ' || text.back() == ' '));
  if (!quote) return text;
  std::string out = "\"";
  for (char c : text) {
    // Doubles each inner quote, so the text a"b is written as "a""b" inside the outer quotes.
    if (c == '"') out += '"';
    out += c;
  }
  return out + '"';
}

std::string HistogramCsv(const HistogramPlot& plot) {
  std::string out = "class,lower,upper,mid,count,statistic,observed,probability\n";
  // Rows stop at the shorter of Mids and Counts, so a count with no mid is dropped.
  const std::size_t n = std::min(plot.Mids.size(), plot.Counts.size());
  // Class bounds are the mid plus or minus half the class width: mid 1.25 with width 0.5 gives 1
  // to 1.5.
  const double half = plot.ClassWidth / 2.0;
  // The statistic name, observed value and probability are the same on every row, so they are
  // formatted once and appended to each row.
  const std::string tail = "," + CsvField(plot.StatisticName) + "," + CsvNumber(plot.ObservedX) +
                           "," + (plot.Probability ? CsvNumber(*plot.Probability) : std::string());
  for (std::size_t k = 0; k < n; ++k) {
    const double mid = plot.Mids[k];
    out += fmt::format("{},{},{},{},{}", k + 1, CsvNumber(mid - half), CsvNumber(mid + half),
                       CsvNumber(mid), plot.Counts[k]) +
           tail + '\n';
  }
  return out;
}

std::string IntervalCsv(const IntervalPlot& plot) {
  std::string out = "position,landmark_1,landmark_2,label_1,label_2,estimate,lower,upper,alpha\n";
  // Only positions that have an estimate and both bounds are written.
  const std::size_t p = std::min({plot.Estimate.size(), plot.Lower.size(), plot.Upper.size()});
  for (std::size_t k = 0; k < p; ++k) {
    // Four empty fields stand in for the two landmark numbers and the two labels when the element
    // has no pair.
    std::string pair = ",,,";
    if (HasPair(plot, k))
      pair = fmt::format("{},{},{},{}", plot.First[k], plot.Second[k],
                         CsvField(LabelOf(plot, plot.First[k])),
                         CsvField(LabelOf(plot, plot.Second[k])));
    out += fmt::format("{},{},{},{},{},{}\n", k + 1, pair, CsvNumber(plot.Estimate[k]),
                       CsvNumber(plot.Lower[k]), CsvNumber(plot.Upper[k]), CsvNumber(plot.Alpha));
  }
  return out;
}

}  // namespace dravina
