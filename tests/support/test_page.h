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
  std::vector<int> Lines;  // per input
  bool Subset = false;
};

inline int CountLines(const std::string& text) {
  int n = 0;
  for (char c : text) n += c == '\n';
  return n;
}

inline PageSpec<CountData> CountPageSpec() {
  PageSpec<CountData> spec;
  spec.Name = "count";
  spec.Title = "Count";
  spec.Heading = "OUTPUT FOR COUNT PROCEDURE: ";
  spec.Inputs = {
      {"first", "Name of FIRST Input File:", "First input file name not specified",
       "FIRST input file access error"},
      {"second", "Name of SECOND Input File:", "Second input file name not specified",
       "SECOND input file access error"},
  };
  spec.Subset = SubsetField{};
  spec.Outputs = {OutputField{}};
  spec.Options = {
      SwitchOption("square", "Square Matrix", true),
      ChoiceOption("reference", "Bootstrap Reference Sample:",
                   {{"numerator", "Numerator"}, {"denominator", "Denominator"}}),
      TextOption("resamples", "# Resamples:", "1000"),
      TextOption("alpha", "Alpha Level:", "0.1", "0.10"),
      SwitchOption("save", "Save Counts", false),
      FileOption("save-file", "File:"),
  };
  spec.Check = [](const PageValues& v) -> OptionCheck {
    if (v.Switch("save") && v.File("save-file").empty())
      return {Status::Warning("Counts file name must be specified"), "save-file"};
    return {};
  };
  spec.Read = [](const LoadedFiles& files, const PageValues&, CountData& data) {
    for (const auto& input : files.Inputs) {
      if (input.Text.rfind("BAD", 0) == 0) return Status::Error("Error in input file format");
      data.Lines.push_back(CountLines(input.Text));
    }
    data.Subset = files.Subset.has_value();
    return Status::Ok();
  };
  spec.Run = [](RunContext<CountData>& run) {
    auto& out = run.Report;
    out << "FIRST FILE: " << run.Values.File("first") << '\n'
        << "Lines: " << FormatInt(run.Data.Lines[0]) << ' ' << FormatInt(run.Data.Lines[1]) << '\n';
    if (run.Data.Subset) out << "SUBSET FILE: " << run.Files.Subset->Name << '\n';
    out << "Reference: " << run.Values.Choice("reference") << '\n';
    if (run.Values.Text("resamples") == "fail") {
      out << "Variance too large\n";
      return RunOutcome::Stopped(Status::Error("Variance too large"));
    }
    run.RunProgress.start(kBootstrapBar, 3);
    for (int b = 1; b <= 3; ++b) run.RunProgress.step(kBootstrapBar, b);
    return RunOutcome::Completed("Analysis completed!");
  };
  return spec;
}

}  // namespace dravina::testing
