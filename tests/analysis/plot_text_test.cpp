/*
 * Tests the text helpers behind the plot pages: the observed-statistic and interval-level labels,
 * the names and axis labels of landmark pairs, and the CSV export of histogram and interval data.
 * ThreePairs builds a 3-landmark interval plot whose pairs are (1,2), (1,3) and (2,3), and the
 * tests change its labels or index vectors to reach each fallback.
 */
#include "analysis/plot_text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <string>

namespace dravina {
namespace {

IntervalPlot ThreePairs() {
  IntervalPlot p;
  p.Estimate = {1.1777, 0.9, 1.0};
  p.Lower = {1.0514, 0.8, 0.95};
  p.Upper = {1.3019, 0.97, 1.06};
  p.First = {1, 1, 2};
  p.Second = {2, 3, 3};
  p.LandmarkLabels = {"LND_1", "LND_2", "LND_3"};
  p.Alpha = 0.1;
  return p;
}

TEST(PlotText, ObservedLabel) {
  HistogramPlot h;
  h.ObservedX = 1.3096;
  EXPECT_EQ(ObservedLabel(h), "");  // no statistic named
  h.StatisticName = "T";
  EXPECT_EQ(ObservedLabel(h), "T = 1.310");
  // 0.0009995 rounded to three decimals gives 0.001.
  h.Probability = 0.0009995;  // rounds as the report rounds
  EXPECT_EQ(ObservedLabel(h), "T = 1.310, p = 0.001");
  h.Probability = 1.0;
  EXPECT_EQ(ObservedLabel(h), "T = 1.310, p = 1.000");
}

TEST(PlotText, IntervalLevelFromAlpha) {
  const struct {
    double Alpha;
    const char* Label;
  } cases[] = {{0.1, "90% interval"},
               {0.05, "95% interval"},
               {0.025, "97.5% interval"},
               {0.001, "99.9% interval"},
               {0.5, "50% interval"}};
  // The level is (1 − alpha)·100 with trailing zeros dropped, so 0.025 gives 97.5%.
  for (const auto& c : cases) EXPECT_EQ(IntervalLevelLabel(c.Alpha), c.Label) << c.Alpha;
}

TEST(PlotText, PairNamesAndHoverText) {
  IntervalPlot p = ThreePairs();
  EXPECT_EQ(PairName(p, 0), "LND_1 - LND_2");
  EXPECT_EQ(PairAxisLabel(p, 2), "2-3");
  EXPECT_EQ(IntervalPointText(p, 0), "LND_1 - LND_2: 1.178 [1.051, 1.302]");
  // Labels of the user's own are shown as they are; a missing one by number.
  p.LandmarkLabels = {"NAS", "LND_X"};
  EXPECT_EQ(PairAxisLabel(p, 0), "NAS-LND_X");
  EXPECT_EQ(PairName(p, 1), "NAS - 3");
  EXPECT_EQ(PairAxisLabel(p, 2), "LND_X-3");
  // Elements that are not distances are numbered.
  p.First.clear();
  EXPECT_EQ(PairName(p, 1), "Element 2");
  EXPECT_EQ(PairAxisLabel(p, 1), "2");
}

TEST(PlotText, CsvFieldsAndNumbers) {
  EXPECT_EQ(CsvField("LND_1"), "LND_1");
  EXPECT_EQ(CsvField("a,b"), "\"a,b\"");
  // Inner quotes are doubled and the whole field is wrapped in quotes.
  EXPECT_EQ(CsvField("say \"x\""), "\"say \"\"x\"\"\"");
  // A leading space also causes the field to be quoted, so it survives being read back.
  EXPECT_EQ(CsvField(" pad"), "\" pad\"");
  EXPECT_EQ(CsvNumber(0.1), "0.1");
  EXPECT_EQ(CsvNumber(std::numeric_limits<double>::infinity()), "NA");
  // The shortest text that reads back as the same double.
  for (double v : {1.0 / 3.0, 1.1777000000000002, 2.5e-7, -1234567.891}) {
    const std::string text = CsvNumber(v);
    EXPECT_EQ(std::strtod(text.c_str(), nullptr), v) << text;
    EXPECT_LE(text.size(), 24u);
  }
}

TEST(PlotText, HistogramTable) {
  HistogramPlot h;
  h.Mids = {1.0, 1.5, 2.0};
  h.Counts = {3, 0, 1};
  h.ClassWidth = 0.5;
  h.ObservedX = 2.0;
  h.StatisticName = "T";
  // Each class bound lies half a width from its midpoint: for example 1.0 − 0.25 = 0.75. An unset
  // probability leaves the last column empty.
  EXPECT_EQ(HistogramCsv(h),
            "class,lower,upper,mid,count,statistic,observed,probability\n"
            "1,0.75,1.25,1,3,T,2,\n"
            "2,1.25,1.75,1.5,0,T,2,\n"
            "3,1.75,2.25,2,1,T,2,\n");
  h.Probability = 0.25;
  EXPECT_NE(HistogramCsv(h).find("\n3,1.75,2.25,2,1,T,2,0.25\n"), std::string::npos);
}

TEST(PlotText, IntervalTable) {
  IntervalPlot p = ThreePairs();
  p.LandmarkLabels[2] = "a,b";
  EXPECT_EQ(IntervalCsv(p),
            "position,landmark_1,landmark_2,label_1,label_2,estimate,lower,upper,alpha\n"
            "1,1,2,LND_1,LND_2,1.1777,1.0514,1.3019,0.1\n"
            "2,1,3,LND_1,\"a,b\",0.9,0.8,0.97,0.1\n"
            "3,2,3,LND_2,\"a,b\",1,0.95,1.06,0.1\n");
  p.First.clear();
  // The row count follows the shortest of Estimate, Lower and Upper; with First cleared, the
  // landmark and label columns stay empty.
  p.Estimate.resize(1);  // rows for the shortest of the three vectors
  EXPECT_EQ(IntervalCsv(p),
            "position,landmark_1,landmark_2,label_1,label_2,estimate,lower,upper,alpha\n"
            "1,,,,,1.1777,1.0514,1.3019,0.1\n");
}

}  // namespace
}  // namespace dravina
