// A small page for exercising the page cycle: two inputs, a subset, a report
// and options of every kind. Its "analysis" counts the lines of the inputs.
//
// Input texts starting with "BAD" make the read fail with a format error;
// resamples "fail" makes the run stop with an error.
#pragma once

#include <string>
#include <vector>

#include "app/page.h"
#include "basic/format.h"

namespace dravina::testing {

struct CountData {
  std::vector<int> lines;  // per input
  bool subset = false;
};

inline int CountLines(const std::string& text) {
  int n = 0;
  for (char c : text) n += c == '\n';
  return n;
}

inline PageSpec<CountData> CountPageSpec() {
  PageSpec<CountData> spec;
  spec.name = "count";
  spec.title = "Count";
  spec.heading = "OUTPUT FOR COUNT PROCEDURE: ";
  spec.inputs = {
      {"first", "Name of FIRST Input File:", "First input file name not specified",
       "FIRST input file access error"},
      {"second", "Name of SECOND Input File:", "Second input file name not specified",
       "SECOND input file access error"},
  };
  spec.subset = SubsetField{};
  spec.outputs = {OutputField{}};
  spec.options = {
      SwitchOption("square", "Square Matrix", true),
      ChoiceOption("reference", "Bootstrap Reference Sample:",
                   {{"numerator", "Numerator"}, {"denominator", "Denominator"}}),
      TextOption("resamples", "# Resamples:", "1000"),
      TextOption("alpha", "Alpha Level:", "0.1", "0.10"),
      SwitchOption("save", "Save Counts", false),
      FileOption("save-file", "File:"),
  };
  spec.check = [](const PageValues& v) -> OptionCheck {
    if (v.Switch("save") && v.File("save-file").empty())
      return {Status::Warning("Counts file name must be specified"), "save-file"};
    return {};
  };
  spec.read = [](const LoadedFiles& files, const PageValues&, CountData& data) {
    for (const auto& input : files.inputs) {
      if (input.text.rfind("BAD", 0) == 0) return Status::Error("Error in input file format");
      data.lines.push_back(CountLines(input.text));
    }
    data.subset = files.subset.has_value();
    return Status::Ok();
  };
  spec.run = [](RunContext<CountData>& run) {
    auto& out = run.report;
    out << "FIRST FILE: " << run.values.File("first") << '\n'
        << "Lines: " << FormatInt(run.data.lines[0]) << ' ' << FormatInt(run.data.lines[1]) << '\n';
    if (run.data.subset) out << "SUBSET FILE: " << run.files.subset->name << '\n';
    out << "Reference: " << run.values.Choice("reference") << '\n';
    if (run.values.Text("resamples") == "fail") {
      out << "Variance too large\n";
      return RunOutcome::Stopped(Status::Error("Variance too large"));
    }
    run.progress.start(kBootstrapBar, 3);
    for (int b = 1; b <= 3; ++b) run.progress.step(kBootstrapBar, b);
    return RunOutcome::Completed("Analysis completed!");
  };
  return spec;
}

}  // namespace dravina::testing
