/*
 * Builds the Form page model from two input samples, a subset and an output field. Its options are
 * the shared difference options followed by an FDM save switch and file. ReadOptions serves two
 * callers: Check, which refuses bad options before any file is loaded, and Run, which reads them
 * again from the current values. Read loads both samples and checks that they can be compared. Run
 * adds the thread count and random generators from the settings, writes the header, and sends the
 * result and its plots through ToOutcome.
 */
#include "app/pages/form_page.h"

#include <string>
#include <vector>

#include "analysis/form_difference.h"
#include "app/page_helpers.h"
#include "app/page_table.h"
#include "app/pages/difference_options.h"

namespace dravina {

namespace {

using namespace form_page;

// Filled by Read in numerator-then-denominator order and used by Run.
struct FormData {
  Sample Numerator, Denominator;
};

// Reads and checks the options of a run (the FDM file name included).
Status ReadOptions(const PageValues& v, FormDifferenceOptions& o) {
  // true: an empty bootstrap count of a selected test gets "# resamples must be specified!".
  if (Status s = difference_options::Read(v, true, o); !s) return s;
  o.SaveFDM = v.Get(kSaveFDMCheck);
  o.FDMFile = v.File(kSaveFDM);
  // The FDM name is checked only after every shared option passes, so a shared refusal is reported
  // first.
  if (o.SaveFDM && o.FDMFile.empty()) return Refusal(kSaveFDM, "FDM file name must be specified");
  return Status::Ok();
}

}  // namespace

PageModel MakeFormPage(PlotSink plots) {
  PageSpec<FormData> spec;
  spec.Name = "form";
  spec.Title = "Form";
  spec.Summary = "Form difference of two samples, with bootstrap test and intervals";
  spec.Heading = "OUTPUT FOR FORM PROCEDURE: ";
  spec.Banner = BannerVariant::FullYear;
  spec.Inputs = {
      {kNumerator, "Name of NUMERATOR Input File:", "Numerator input file name not specified",
       "NUMERATOR input file access error"},
      {kDenominator, "Name of DENOMINATOR Input File:", "Denominator input file name not specified",
       "DENOMINATOR input file access error"},
  };
  spec.Subset = SubsetField{};
  spec.Outputs = {OutputField{}};
  // The FDM switch and file are appended after the shared options, so they come last in page
  // order.
  spec.Options = difference_options::Specs("Form Difference Test");
  spec.Options.push_back(Hidden(SwitchOption(kSaveFDMCheck, "Save FDM", false)));
  spec.Options.push_back(Described(Enabling(FileOption(kSaveFDM, "File:"), kSaveFDMCheck),
                                   "Save the form difference matrix as an FDM matrix file"));
  spec.UsesSeed = true;
  spec.UsesThreads = true;
  spec.DrawsPlots = true;
  spec.Check = [](const PageValues& v) {
    // A throwaway options object: Check only needs the status.
    FormDifferenceOptions o;
    return ReadOptions(v, o);
  };
  spec.Read = [](const LoadedFiles& files, const PageValues&, FormData& d) {
    if (Status s = ReadPageSample(files, kNumerator, d.Numerator); !s) return s;
    // The denominator is read only if the numerator loaded, so the first failure is the one
    // returned.
    if (Status s = ReadPageSample(files, kDenominator, d.Denominator); !s) return s;
    // The labels match the samples by position and name the sample in any message.
    return CheckComparableSamples({&d.Numerator, &d.Denominator}, {"NUMERATOR", "DENOMINATOR"});
  };
  spec.Describe = [](const LoadedFiles& files, const FormData& d) {
    return std::vector<std::string>{DescribeSample(files, kNumerator, d.Numerator),
                                    DescribeSample(files, kDenominator, d.Denominator)};
  };
  // The sink is captured by value, so every run of this model hands its plots to the same sink.
  spec.Run = [plots](RunContext<FormData>& ctx) {
    const PageValues& v = ctx.Values;
    FormDifferenceOptions o;
    // Options are read again from the run's own values, and a refusal stops the run before the
    // header is written.
    if (Status s = ReadOptions(v, o); !s) return RunOutcome::Stopped(s);
    // The thread count comes from the program settings, not from a page option.
    o.Threads = ctx.Settings.Threads;
    FormDifferenceInputs in{v.File(kNumerator), v.File(kDenominator), v.File(kOutputField),
                            SubsetFileName(ctx)};
    WriteFormHeader(ctx.Report, in, ctx.Data.Numerator, ctx.Data.Denominator);
    // The generators are built from ctx.Settings for each run; the page sets UsesSeed.
    RandomGenerators rng = MakeGenerators(ctx.Settings);
    return ToOutcome(RunFormDifference(ctx.Data.Numerator, ctx.Data.Denominator, o, rng,
                                       ctx.RunProgress, ctx.Report, ctx.Files),
                     ctx.UserDialogs, plots);
  };
  return PageModel(std::move(spec));
}

}  // namespace dravina
