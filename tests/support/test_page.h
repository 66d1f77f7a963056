// A small page for exercising the page cycle: two inputs, a subset, a report
// and options of every kind. Its "analysis" counts the lines of the inputs.
//
// Input texts starting with "BAD" make the read fail with a format error;
// resamples "fail" makes the run stop with an error.
#pragma once

#include <string>
#include <vector>

#include "app/page_description.h"
#include "app/page_model.h"
#include "basic/format.h"

namespace dravina::testing {

// Read appends one entry to Lines per input, in input order; Subset records whether a subset file
// was loaded.
struct CountData {
  std::vector<int> Lines;  // per input
  bool Subset = false;
};

// Counts '\n' characters only, so "a\nb" gives 1 and an empty text gives 0.
inline int CountLines(const std::string& text) {
  int n = 0;
  for (char c : text) n += c == '\n';
  return n;
}

// The keys of the count page.
namespace count_page {
inline constexpr FileKey kFirst{"first"};
inline constexpr FileKey kSecond{"second"};
inline constexpr SwitchKey kSquare{"square"};
inline constexpr ChoiceKey kReference{"reference"};
inline constexpr TextKey kResamples{"resamples"};
inline constexpr TextKey kAlpha{"alpha"};
inline constexpr SwitchKey kSave{"save"};
inline constexpr FileKey kSaveFile{"save-file"};
}  // namespace count_page

using namespace count_page;

inline PageSpec<CountData> CountPageSpec() {
  PageSpec<CountData> spec;
  spec.Name = "count";
  spec.Title = "Count";
  spec.Summary = "Count lines";
  spec.Heading = "OUTPUT FOR COUNT PROCEDURE: ";
  // Run reads Lines[0] and Lines[1], so it depends on both inputs having been read.
  spec.Inputs = {
      {kFirst, "Name of FIRST Input File:", "First input file name not specified",
       "FIRST input file access error"},
      {kSecond, "Name of SECOND Input File:", "Second input file name not specified",
       "SECOND input file access error"},
  };
  spec.Subset = SubsetField{};
  spec.Outputs = {OutputField{}};
  spec.Options = {
      SwitchOption(kSquare, "Square Matrix", true),
      ChoiceOption(kReference, "Bootstrap Reference Sample:",
                   {{"numerator", "Numerator"}, {"denominator", "Denominator"}}),
      TextOption(kResamples, "# Resamples:", "1000"),
      TextOption(kAlpha, "Alpha Level:", "0.1", "0.10"),
      SwitchOption(kSave, "Save Counts", false),
      FileOption(kSaveFile, "File:"),
  };
  spec.UsesSeed = true;
  spec.UsesThreads = true;
  // Refuses only when the save switch is on and no file is named, and ties the refusal to the
  // save-file field.
  spec.Check = [](const PageValues& v) {
    if (v.Get(kSave) && v.File(kSaveFile).empty())
      return Refusal(kSaveFile, "Counts file name must be specified");
    return Status::Ok();
  };
  // rfind with position 0 is a prefix test; the first input starting with "BAD" stops the read,
  // leaving Lines only partly filled.
  spec.Read = [](const LoadedFiles& files, const PageValues&, CountData& data) {
    for (const auto& input : files.Inputs) {
      if (input.Text.rfind("BAD", 0) == 0) return Status::Error("Error in input file format");
      data.Lines.push_back(CountLines(input.Text));
    }
    data.Subset = files.Subset.has_value();
    return Status::Ok();
  };
  // Emits one line per input, pairing each input's Field with its line count from Read.
  spec.Describe = [](const LoadedFiles& files, const CountData& data) {
    std::vector<std::string> lines;
    for (std::size_t k = 0; k < files.Inputs.size(); ++k)
      lines.push_back(files.Inputs[k].Field + ": " + FormatInt(data.Lines[k]) + " lines");
    return lines;
  };
  // The report lines are written before the "fail" check, so a stopped run still carries its
  // header lines and the error text.
  spec.Run = [](RunContext<CountData>& run) {
    auto& out = run.Report;
    out << "FIRST FILE: " << run.Values.File(kFirst) << '\n'
        << "Lines: " << FormatInt(run.Data.Lines[0]) << ' ' << FormatInt(run.Data.Lines[1]) << '\n';
    // Subset is dereferenced only when Read saw a subset file.
    if (run.Data.Subset) out << "SUBSET FILE: " << run.Loaded.Subset->Name << '\n';
    out << "Reference: " << run.Values.Get(kReference) << '\n';
    if (run.Values.Get(kResamples) == "fail") {
      out << "Variance too large\n";
      return RunOutcome::Stopped(Status::Error("Variance too large"));
    }
    // The bar is started with a total of 3, then stepped through 1, 2 and 3, ending at its total.
    run.RunProgress.start(kBootstrapBar, 3);
    for (int b = 1; b <= 3; ++b) run.RunProgress.step(kBootstrapBar, b);
    return RunOutcome::Completed("Analysis completed!");
  };
  return spec;
}

}  // namespace dravina::testing
