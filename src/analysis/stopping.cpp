/*
 * Writes the report paragraph for an analysis that ends in an error, resets the progress bar, and
 * wraps the failure in a stopped AnalysisResult. Resample failures are routed by their detail's
 * Cause: a failure carrying a Cause gets the estimation paragraph, while Unspecified gets the
 * plain one.
 */
#include "analysis/stopping.h"

namespace dravina {

void WriteVarianceTooLargeReport(std::ostream& report, const std::string& label) {
  report << "ERROR:  The program has produced a \"Variance too large\" error\n"
         << "        in mean-form estimation and the analysis was terminated.\n"
         << "        The problem appears to be with landmark " << label << ".\n"
         << "\n"
         << "        This error often occurs because the variation in at least one\n"
         << "        observation is too large relative to the interlandmark\n"
         << "        distances (see Eq. xxx of Lele, 1993).\n"
         << "\n"
         << "        Please check the data for outliers.\n"
         << "\n";
}

void WriteEstimationFailure(std::ostream& report, const Status& failure) {
  // A variance-too-large failure gets its own paragraph instead of the generic text, naming the
  // landmark label carried in the failure's detail.
  if (failure.detail().Why == Cause::VarianceTooLarge) {
    WriteVarianceTooLargeReport(report, failure.detail().LandmarkLabel);
    return;
  }
  report << "ERROR:  " << failure.text() << '\n'
         << "        The mean-form estimation failed and the analysis was terminated.\n\n";
}

AnalysisResult StopOnEstimationFailure(std::ostream& report, Progress& progress,
                                       const Status& failure) {
  // The progress bar is reset before the paragraph is written, as StopAnalysis also does.
  progress.reset();
  WriteEstimationFailure(report, failure);
  return AnalysisResult::Stopped(failure);
}

AnalysisResult StopAnalysis(std::ostream& report, Progress& progress, const std::string& text) {
  // Wraps the text in an error Status, so both overloads write the same plain paragraph.
  return StopAnalysis(report, progress, Status::Error(text));
}

AnalysisResult StopAnalysis(std::ostream& report, Progress& progress, const Status& failure) {
  progress.reset();
  report << "ERROR:  " << failure.text() << "\n        The analysis was terminated.\n\n";
  return AnalysisResult::Stopped(failure);
}

AnalysisResult StopOnResampleFailure(std::ostream& report, Progress& progress,
                                     const Status& failure) {
  if (failure.detail().Why != Cause::Unspecified)
    return StopOnEstimationFailure(report, progress, failure);
  return StopAnalysis(report, progress, failure);
}

}  // namespace dravina
