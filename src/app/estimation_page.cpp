/*
 * Builds the estimation page as a PageSpec: one input file, an optional subset, one report output
 * and three saved-result switches, each paired with the file field it enables. Read parses the
 * input sample and refuses one with fewer than 2 landmarks. Run copies the switches and file names
 * into EstimationOptions, writes the header and passes the analysis result through ToOutcome,
 * which shows its notes and turns it into a RunOutcome.
 */
#include <string>

#include "analysis/estimation_analysis.h"
#include "app/pages.h"
#include "basic/landmark_file.h"

namespace dravina {

namespace {

// The records of this page. The cycle creates a fresh one for each Read Data and for each Run.
struct EstimationData {
  Sample Input;
};

}  // namespace

// The subset text is passed only when a subset file was loaded, which happens only for a non-blank
// subset name. The SubsetInfo that ReadSample fills is dropped.
Status ReadPageSample(const LoadedFiles& files, const std::string& field, Sample& sample) {
  SubsetInfo subset;
  const std::string* subset_text = files.Subset ? &files.Subset->Text : nullptr;
  return ReadSample(files.Input(field).Text, subset_text, sample, subset);
}

// Every note is shown first, in order. An incomplete result becomes a stopped run whose end text
// is shown as an error. Showing plots is deferred to the afterwards action only when a sink is
// given and there is at least one plot.
RunOutcome ToOutcome(AnalysisResult result, Dialogs& dialogs, const PlotSink& plots) {
  for (const Message& note : result.Notes) dialogs.Show(note);
  if (!result.Completed) return RunOutcome::Stopped(Status::Error(result.End.Text));
  std::function<void()> afterwards;
  if (plots && !result.Plots.empty())
    afterwards = [plots, data = std::move(result.Plots)] { plots(data); };
  return RunOutcome::Completed(result.End.Text, std::move(afterwards));
}

PageModel MakeEstimationPage() {
  PageSpec<EstimationData> spec;
  spec.Name = "estimate";
  spec.Title = "Est";
  spec.Heading = "OUTPUT FOR ESTIMATION PROCEDURE: ";
  spec.Inputs = {
      {"input", "Name of INPUT File:", "Input file name not specified", "Input file access error"}};
  spec.Subset = SubsetField{};
  spec.Outputs = {OutputField{}};
  spec.Options = {
      Hidden(SwitchOption("save-mean-check", "XY(Z) Coordinates of Mean Form", false)),
      Enabling(FileOption("save-mean", "File for the mean form (MXYZ)"), "save-mean-check"),
      Hidden(SwitchOption("save-form-matrix-check", "Form Matrix", false)),
      Enabling(FileOption("save-form-matrix", "File for the form matrix (FM)"),
               "save-form-matrix-check"),
      Hidden(SwitchOption("save-sigma-check", "Variance-Covariance Matrix", false)),
      Enabling(FileOption("save-sigma", "File for Sigma K (SVCV)"), "save-sigma-check"),
  };
  // The switches are checked in this order, and the first one that is on with a blank file name
  // refuses the run and focuses its file field. For example, save-mean-check on with save-mean "
  // " trims to empty and gives the XYZ warning.
  spec.Check = [](const PageValues& v) -> OptionCheck {
    if (v.Switch("save-mean-check") && v.File("save-mean").empty())
      return {Status::Warning("XYZ file name must be specified"), "save-mean"};
    if (v.Switch("save-form-matrix-check") && v.File("save-form-matrix").empty())
      return {Status::Warning("FM file name must be specified"), "save-form-matrix"};
    if (v.Switch("save-sigma-check") && v.File("save-sigma").empty())
      return {Status::Warning("VCV file name must be specified"), "save-sigma"};
    return {};
  };
  spec.Read = [](const LoadedFiles& files, const PageValues&, EstimationData& d) {
    if (Status s = ReadPageSample(files, "input", d.Input); !s) return s;
    // For example, a sample with K = 1 gives "... (the sample has 1)".
    if (d.Input.K < 2)
      return Status::Error(
          "At least 2 landmarks are needed to estimate a mean form (the sample has " +
          std::to_string(d.Input.K) + ")");
    return Status::Ok();
  };
  spec.Run = [](RunContext<EstimationData>& ctx) {
    const PageValues& v = ctx.Values;
    // The subset name is passed only when a subset file was actually loaded; otherwise it is an
    // empty string.
    EstimationInputs in{v.File("input"), v.File("output"),
                        ctx.Files.Subset ? v.File("subset") : std::string()};
    EstimationOptions o;
    o.SaveMeanForm = v.Switch("save-mean-check");
    o.SaveFormMatrix = v.Switch("save-form-matrix-check");
    o.SaveSigmaK = v.Switch("save-sigma-check");
    o.MeanFormFile = v.File("save-mean");
    o.FormMatrixFile = v.File("save-form-matrix");
    o.SigmaKFile = v.File("save-sigma");
    WriteEstimationHeader(ctx.Report, in, ctx.Data.Input);
    // The plot sink is empty, so this page never gets an afterwards action.
    return ToOutcome(RunEstimation(ctx.Data.Input, o, ctx.Report), ctx.UserDialogs, {});
  };
  return PageModel(std::move(spec));
}

}  // namespace dravina
