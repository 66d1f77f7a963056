// What an analysis returns to its page: whether it completed (the Outcome,
// a Status: success, or the error that stopped the run), the notes the page
// shows first, the end message of a completed run, and the data of the plot
// windows it fills.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "analysis/plot_data.h"
#include "basic/matrix.h"
#include "basic/status.h"

namespace dravina {

struct AnalysisResult {
  Status Outcome;              // success: the analysis completed
  std::string Completion;      // "Analysis complete!": the end message of a completed run
  std::vector<Message> Notes;  // warnings raised during the run, shown first
  GraphWindowData Plots;       // empty when the analysis draws nothing

  // The main numbers of a comparison, for callers that go on computing with
  // them: the difference matrix, its max/min statistic and, with the
  // bootstrap test, the probability.
  Matrix Difference;
  double Statistic = 0.0;
  std::optional<double> Probability;

  bool Completed() const { return Outcome.ok(); }
  // The message that ends the run: the completion, or the error that stopped it.
  Message End() const {
    return Completed() ? Message{Severity::Information, Completion} : Outcome.message();
  }

  static AnalysisResult Complete(std::string message) {
    AnalysisResult r;
    r.Completion = std::move(message);
    return r;
  }
  // `why` must be a failure (a programming error otherwise).
  static AnalysisResult Stopped(Status why) {
    if (why.ok()) throw std::logic_error("an analysis stopped without an error");
    AnalysisResult r;
    r.Outcome = std::move(why);
    return r;
  }
};

}  // namespace dravina
