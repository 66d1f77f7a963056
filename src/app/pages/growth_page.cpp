/*
 * Builds the Grow page model from four input samples, older and younger numerator and denominator,
 * in kSamples order. Its options are the shared difference options, with the interval count's
 * first value changed, followed by GDM and GM save options. ReadOptions is used twice, by Check
 * before loading and again by Run. Read loads the four samples and checks them against each other.
 * Run fills GrowthDifferenceInputs and options, writes the header, and sends the result and its
 * plots through ToOutcome.
 */
#include "app/pages/growth_page.h"

#include <array>
#include <string>
#include <vector>

#include "analysis/growth_difference.h"
#include "app/page_helpers.h"
#include "app/page_table.h"
#include "app/pages/difference_options.h"

namespace dravina {

namespace {

using namespace growth_page;

// Indexed like kSamples and kGrowthSampleNames; Read, Describe and Run all rely on that order.
struct GrowthData {
  std::array<Sample, 4> Samples;
};

// Reads and checks the options of a run (the names of the saved files included).
Status ReadOptions(const PageValues& v, GrowthDifferenceOptions& o) {
  // false: an empty resample count gets the whole-number message, not the "must be specified" one.
  if (Status s = difference_options::Read(v, false, o); !s) return s;
  // A file name is taken only when its switch is on; otherwise GDMFile keeps its default.
  if (v.Get(kSaveGDMCheck)) {
    o.GDMFile = v.File(kSaveGDM);
    if (o.GDMFile.empty()) return Refusal(kSaveGDM, "GDM file name must be specified");
  }
  if (v.Get(kSaveGMCheck)) {
    o.NumeratorGMFile = v.File(kSaveGMNumerator);
    o.DenominatorGMFile = v.File(kSaveGMDenominator);
    // Only two empty names are refused; one GM name is enough, and the refusal points at the
    // numerator field.
    if (o.NumeratorGMFile.empty() && o.DenominatorGMFile.empty())
      return Refusal(kSaveGMNumerator, "GM file names must be specified");
  }
  return Status::Ok();
}

}  // namespace

PageModel MakeGrowthPage(PlotSink plots) {
  PageSpec<GrowthData> spec;
  spec.Name = "growth";
  spec.Title = "Grow";
  spec.Summary =
      "Growth difference of two groups between two ages, with bootstrap test and intervals";
  spec.Heading = "OUTPUT FOR GROWTH PROCEDURE";
  spec.Inputs = {
      {kOlderNumerator, "Name of OLDER NUMERATOR Input File:",
       "Older numerator input file name not specified", "OLDER NUMERATOR input file access error"},
      {kYoungerNumerator,
       "Name of YOUNGER NUMERATOR Input File:", "Younger numerator input file name not specified",
       "YOUNGER NUMERATOR input file access error"},
      {kOlderDenominator,
       "Name of OLDER DENOMINATOR Input File:", "Older denominator input file name not specified",
       "OLDER DENOMINATOR input file access error"},
      {kYoungerDenominator, "Name of YOUNGER DENOMINATOR Input File:",
       "Younger denominator input file name not specified",
       "YOUNGER DENOMINATOR input file access error"},
  };
  spec.Subset = SubsetField{};
  OutputField output;
  // The output field is the default except for this flag.
  output.AskAgainInRun = true;
  spec.Outputs = {output};
  // The loop below matches the interval-count option by name in the shared specs and replaces only
  // its first value.
  spec.Options = difference_options::Specs("Growth Difference Test");
  // The growth page first shows its interval count with a leading blank (it
  // is read as 1000); Reset puts back "1000".
  for (OptionSpec& option : spec.Options)
    if (option.Name == difference_options::kIntervals.Name) option.Initial = std::string(" 1000");
  // The save options are appended after the shared ones, so they follow them in page order.
  spec.Options.push_back(Hidden(SwitchOption(kSaveGDMCheck, "Save GDM", false)));
  spec.Options.push_back(Described(Enabling(FileOption(kSaveGDM, "GDM file:"), kSaveGDMCheck),
                                   "Save the growth difference matrix as a GDM matrix file"));
  spec.Options.push_back(Hidden(SwitchOption(kSaveGMCheck, "Save GMs", false)));
  spec.Options.push_back(
      Described(Enabling(FileOption(kSaveGMNumerator, "Numerator GM File:"), kSaveGMCheck),
                "Save the numerator's growth matrix as a GM matrix file"));
  spec.Options.push_back(
      Described(Enabling(FileOption(kSaveGMDenominator, "Denominator GM File:"), kSaveGMCheck),
                "Save the denominator's growth matrix as a GM matrix file"));
  spec.UsesSeed = true;
  spec.UsesThreads = true;
  spec.DrawsPlots = true;
  spec.Check = [](const PageValues& v) {
    GrowthDifferenceOptions o;
    return ReadOptions(v, o);
  };
  spec.Read = [](const LoadedFiles& files, const PageValues&, GrowthData& d) {
    // Stops at the first sample that fails to read, so later samples are left unread.
    for (int k = 0; k < 4; ++k)
      if (Status s = ReadPageSample(files, kSamples[k], d.Samples[k]); !s) return s;
    // The four pointers and the four names pair up by position in kSamples order.
    return CheckComparableSamples({&d.Samples[0], &d.Samples[1], &d.Samples[2], &d.Samples[3]},
                                  {kGrowthSampleNames.begin(), kGrowthSampleNames.end()});
  };
  spec.Describe = [](const LoadedFiles& files, const GrowthData& d) {
    std::vector<std::string> lines;
    // One summary line per sample, in the same order as the inputs.
    for (int k = 0; k < 4; ++k) lines.push_back(DescribeSample(files, kSamples[k], d.Samples[k]));
    return lines;
  };
  spec.Run = [plots](RunContext<GrowthData>& ctx) {
    const PageValues& v = ctx.Values;
    GrowthDifferenceOptions o;
    // A refusal here stops the run before anything is written to the report.
    if (Status s = ReadOptions(v, o); !s) return RunOutcome::Stopped(s);
    o.Threads = ctx.Settings.Threads;
    GrowthDifferenceInputs in;
    // in.Files is indexed like kSamples, so each name lines up with its sample.
    for (int k = 0; k < 4; ++k) in.Files[k] = v.File(kSamples[k]);
    in.SubsetFile = SubsetFileName(ctx);
    auto& s = ctx.Data.Samples;
    // The header and the run receive the same four pointers into ctx.Data.Samples, in the same
    // order.
    WriteGrowthHeader(ctx.Report, in, {&s[0], &s[1], &s[2], &s[3]});
    // Fresh generators from the settings on each run, as for Form.
    RandomGenerators rng = MakeGenerators(ctx.Settings);
    return ToOutcome(RunGrowthDifference({&s[0], &s[1], &s[2], &s[3]}, o, rng, ctx.RunProgress,
                                         ctx.Report, ctx.Files),
                     ctx.UserDialogs, plots);
  };
  return PageModel(std::move(spec));
}

}  // namespace dravina
