/*
 * Builds the Est page model: one input sample, a subset field, one output field, and three save
 * switches, each enabling the file option that follows it. Check refuses a save switched on with a
 * blank file name. Read loads the sample and needs at least two landmarks. Run copies the values
 * into EstimationOptions, writes the report header and turns the RunEstimation result into an
 * outcome with an empty plot sink.
 */
#include "app/pages/estimation_page.h"

#include <string>
#include <vector>

#include "analysis/estimation_analysis.h"
#include "app/page_helpers.h"
#include "app/page_table.h"

namespace dravina {

namespace {

using namespace estimation_page;

// Filled by Read and then handed to Run through ctx.Data.
struct EstimationData {
  Sample Input;
};

}  // namespace

// The sink is ignored; the page draws no plots, and Run passes an empty sink to ToOutcome.
PageModel MakeEstimationPage(PlotSink) {
  PageSpec<EstimationData> spec;
  spec.Name = "estimate";
  spec.Title = "Est";
  spec.Summary = "Estimation: mean form and Sigma K of one sample";
  spec.Heading = "OUTPUT FOR ESTIMATION PROCEDURE: ";
  spec.Inputs = {
      {kInput, "Name of INPUT File:", "Input file name not specified", "Input file access error"}};
  spec.Subset = SubsetField{};
  spec.Outputs = {OutputField{}};
  spec.Options = {
      Hidden(SwitchOption(kSaveMeanCheck, "XY(Z) Coordinates of Mean Form", false)),
      Enabling(FileOption(kSaveMean, "File for the mean form (MXYZ)", FileKind::Landmark),
               kSaveMeanCheck),
      Hidden(SwitchOption(kSaveFormMatrixCheck, "Form Matrix", false)),
      Enabling(FileOption(kSaveFormMatrix, "File for the form matrix (FM)"), kSaveFormMatrixCheck),
      Hidden(SwitchOption(kSaveSigmaCheck, "Variance-Covariance Matrix", false)),
      Enabling(FileOption(kSaveSigma, "File for Sigma K (SVCV)"), kSaveSigmaCheck),
  };
  spec.Check = [](const PageValues& v) {
    // File trims outer blanks, so a name of only blanks counts as empty and is refused.
    if (v.Get(kSaveMeanCheck) && v.File(kSaveMean).empty())
      return Refusal(kSaveMean, "XYZ file name must be specified");
    if (v.Get(kSaveFormMatrixCheck) && v.File(kSaveFormMatrix).empty())
      return Refusal(kSaveFormMatrix, "FM file name must be specified");
    if (v.Get(kSaveSigmaCheck) && v.File(kSaveSigma).empty())
      return Refusal(kSaveSigma, "VCV file name must be specified");
    return Status::Ok();
  };
  spec.Read = [](const LoadedFiles& files, const PageValues&, EstimationData& d) {
    if (Status s = ReadPageSample(files, kInput, d.Input); !s) return s;
    // For a sample with K = 1, the message ends "(the sample has 1)".
    if (d.Input.K < 2)
      return Status::Error(
          "At least 2 landmarks are needed to estimate a mean form (the sample has " +
          std::to_string(d.Input.K) + ")");
    return Status::Ok();
  };
  spec.Describe = [](const LoadedFiles& files, const EstimationData& d) {
    return std::vector<std::string>{DescribeSample(files, kInput, d.Input)};
  };
  spec.Run = [](RunContext<EstimationData>& ctx) {
    const PageValues& v = ctx.Values;
    // Names are taken trimmed, as they were used to load the files.
    EstimationInputs in{v.File(kInput), v.File(kOutputField), SubsetFileName(ctx)};
    EstimationOptions o;
    o.SaveMeanForm = v.Get(kSaveMeanCheck);
    o.SaveFormMatrix = v.Get(kSaveFormMatrixCheck);
    o.SaveSigmaK = v.Get(kSaveSigmaCheck);
    // File names are copied even when their switch is off; the Save flags carry whether each is
    // written.
    o.MeanFormFile = v.File(kSaveMean);
    o.FormMatrixFile = v.File(kSaveFormMatrix);
    o.SigmaKFile = v.File(kSaveSigma);
    WriteEstimationHeader(ctx.Report, in, ctx.Data.Input);
    return ToOutcome(RunEstimation(ctx.Data.Input, o, ctx.Report, ctx.Files), ctx.UserDialogs, {});
  };
  return PageModel(std::move(spec));
}

}  // namespace dravina
