/*
 * Small functions shared by page read and run functions: reading a landmark sample with the
 * optional subset, describing what was read, naming the subset for the report, turning an
 * AnalysisResult into a RunOutcome, and making the run's random generators.
 */
#include "app/page_helpers.h"

#include <filesystem>
#include <functional>
#include <string>
#include <utility>

#include "basic/landmark_file.h"

namespace dravina {

Status ReadPageSample(const LoadedFiles& files, FileKey field, Sample& sample) {
  SubsetInfo subset;
  // A null subset text tells ReadSample there is no subset; the SubsetInfo it fills is dropped
  // here.
  const std::string* subset_text = files.Subset ? &files.Subset->Text : nullptr;
  return ReadSample(files.Input(field).Text, subset_text, sample, subset);
}

std::string DescribeSample(const LoadedFiles& files, FileKey field, const Sample& sample) {
  // The singular is used only for exactly one, so 0 gives "0 landmarks" and 1 gives "1 landmark".
  auto count = [](int n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
  };
  return std::filesystem::path(files.Input(field).Name).filename().string() + ": " +
         count(sample.K, "landmark", "landmarks") + ", " +
         count(sample.D, "dimension", "dimensions") + ", " +
         count(sample.N, "observation", "observations");
}

std::string SubsetFileName(const RunEnvironment& run) {
  // Load sets Subset only for a non-blank subset name, so the name is reported only when a subset
  // was really read.
  return run.Loaded.Subset ? run.Values.File(kSubsetField) : std::string();
}

RunOutcome ToOutcome(AnalysisResult result, Dialogs& dialogs, const PlotSink& plots) {
  for (const Message& note : result.Notes) dialogs.Show(note);
  // Notes are shown even when the run stopped; the outcome's text becomes the error that is shown
  // after the report is closed.
  if (!result.Completed()) return RunOutcome::Stopped(Status::Error(result.Outcome.text()));
  std::function<void()> afterwards;
  if (plots && !result.Plots.empty())
    afterwards = [plots, data = std::move(result.Plots)] { plots(data); };
  return RunOutcome::Completed(result.Completion, std::move(afterwards));
}

RandomGenerators MakeGenerators(const RunSettings& settings) {
  if (settings.Seed) return RandomGenerators(*settings.Seed);
  return RandomGenerators();
}

}  // namespace dravina
