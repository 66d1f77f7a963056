#include <string>

#include "analysis/estimation_analysis.h"
#include "app/pages.h"
#include "basic/landmark_file.h"

namespace dravina {

namespace {

struct EstimationData {
  Sample sample;
};

}  // namespace

Status ReadPageSample(const LoadedFiles& files, const std::string& field, Sample& sample) {
  SubsetInfo subset;
  const std::string* subsetText = files.subset ? &files.subset->text : nullptr;
  return ReadSample(files.Input(field).text, subsetText, sample, subset);
}

RunOutcome ToOutcome(AnalysisResult result, Dialogs& dialogs, const PlotSink& plots) {
  for (const Message& note : result.notes) dialogs.Show(note);
  if (!result.completed) return RunOutcome::Stopped(Status::Error(result.end.text));
  std::function<void()> afterwards;
  if (plots && !result.plots.empty())
    afterwards = [plots, data = std::move(result.plots)] { plots(data); };
  return RunOutcome::Completed(result.end.text, std::move(afterwards));
}

PageModel MakeEstimationPage() {
  PageSpec<EstimationData> spec;
  spec.name = "estimate";
  spec.title = "Est";
  spec.heading = "OUTPUT FOR ESTIMATION PROCEDURE: ";
  spec.inputs = {{"input", "Name of INPUT File:", "Input file name not specified", "Input file access error"}};
  spec.subset = SubsetField{};
  spec.outputs = {OutputField{}};
  spec.options = {
      Hidden(SwitchOption("save-mean-check", "XY(Z) Coordinates of Mean Form", false)),
      Enabling(FileOption("save-mean", "File for the mean form (MXYZ)"), "save-mean-check"),
      Hidden(SwitchOption("save-form-matrix-check", "Form Matrix", false)),
      Enabling(FileOption("save-form-matrix", "File for the form matrix (FM)"), "save-form-matrix-check"),
      Hidden(SwitchOption("save-sigma-check", "Variance-Covariance Matrix", false)),
      Enabling(FileOption("save-sigma", "File for Sigma K (SVCV)"), "save-sigma-check"),
  };
  spec.check = [](const PageValues& v) -> OptionCheck {
    if (v.Switch("save-mean-check") && v.File("save-mean").empty())
      return {Status::Warning("XYZ file name must be specified"), "save-mean"};
    if (v.Switch("save-form-matrix-check") && v.File("save-form-matrix").empty())
      return {Status::Warning("FM file name must be specified"), "save-form-matrix"};
    if (v.Switch("save-sigma-check") && v.File("save-sigma").empty())
      return {Status::Warning("VCV file name must be specified"), "save-sigma"};
    return {};
  };
  spec.read = [](const LoadedFiles& files, const PageValues&, EstimationData& d) {
    if (Status s = ReadPageSample(files, "input", d.sample); !s) return s;
    if (d.sample.K < 2)
      return Status::Error("At least 2 landmarks are needed to estimate a mean form (the sample has " +
                           std::to_string(d.sample.K) + ")");
    return Status::Ok();
  };
  spec.run = [](RunContext<EstimationData>& ctx) {
    const PageValues& v = ctx.values;
    EstimationInputs in{v.File("input"), v.File("output"), ctx.files.subset ? v.File("subset") : std::string()};
    EstimationOptions o;
    o.saveMeanForm = v.Switch("save-mean-check");
    o.saveFormMatrix = v.Switch("save-form-matrix-check");
    o.saveSigmaK = v.Switch("save-sigma-check");
    o.meanFormFile = v.File("save-mean");
    o.formMatrixFile = v.File("save-form-matrix");
    o.sigmaKFile = v.File("save-sigma");
    WriteEstimationHeader(ctx.report, in, ctx.data.sample);
    return ToOutcome(RunEstimation(ctx.data.sample, o, ctx.report), ctx.dialogs, {});
  };
  return PageModel(std::move(spec));
}

}  // namespace dravina
