// What an analysis returns to its page: whether it completed, the messages
// the page shows (in order: notes during the run, then the end message or the
// error that stopped it), and the data of the plot windows it fills.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "analysis/plot_data.h"
#include "basic/matrix.h"
#include "basic/status.h"

namespace dravina {

struct AnalysisResult {
  bool Completed = false;
  std::vector<Message> Notes;  // warnings raised during the run, shown first
  Message End;                 // "Analysis complete!" or the error that stopped the run
  GraphWindowData Plots;       // empty when the analysis draws nothing

  // The main numbers of a comparison, for callers that go on computing with
  // them: the difference matrix, its max/min statistic and, with the
  // bootstrap test, the probability.
  Matrix Difference;
  double Statistic = 0.0;
  std::optional<double> Probability;

  static AnalysisResult Complete(std::string message) {
    AnalysisResult r;
    r.Completed = true;
    r.End = Message{Severity::Information, std::move(message)};
    return r;
  }
  static AnalysisResult Stopped(Message why) {
    AnalysisResult r;
    r.End = std::move(why);
    return r;
  }
  static AnalysisResult Stopped(const Status& why) { return Stopped(why.message()); }
};

}  // namespace dravina
