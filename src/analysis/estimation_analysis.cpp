/*
 * Runs the single-sample estimation. It writes the header lines, estimates the mean form and, when
 * there is more than one observation, Sigma K*, and writes each result to the report. Each
 * requested file goes through SaveFile, which adds an access warning to the notes rather than
 * ending the run. The notes travel to the caller inside the completed result.
 */
#include "analysis/estimation_analysis.h"

#include <vector>

#include "analysis/saved_file.h"
#include "analysis/stopping.h"
#include "basic/estimation.h"
#include "basic/matrix_file.h"
#include "basic/report.h"

namespace dravina {

void WriteEstimationHeader(std::ostream& report, const EstimationInputs& in, const Sample& s) {
  report << "Input file: " << in.InputFile << '\n' << "Output file: " << in.OutputFile << "\n\n";
  // The subset lines appear only when a subset file was named; an empty name means every landmark
  // was analyzed.
  if (!in.SubsetFile.empty())
    report << "A subset of landmarks has been analyzed.\n"
           << "Subset file: " << in.SubsetFile << "\n\n";
  report << s.Title << "\n\n"
         << "Number of landmarks:    " << s.K << '\n'
         << "Number of dimensions:   " << s.D << '\n'
         << "Number of observations: " << s.N << "\n\n";
}

AnalysisResult RunEstimation(Sample& s, const EstimationOptions& o, std::ostream& report,
                             FileAccess& files) {
  const int K = s.K, D = s.D;
  std::vector<Message> notes;
  // The estimation fields are sized before EstimateMeanForm and EstimateSigmaK fill them.
  s.SizeEstimates();
  EstimationWorkspace ws;

  // This function takes no progress argument, so the stop helpers get a NullProgress.
  NullProgress no_progress;
  if (Status estimated = EstimateMeanForm(s, ws); !estimated)
    return StopOnEstimationFailure(report, no_progress, estimated);

  WriteKxD(report, "XY(Z) coordinates of mean form", s.MeanForm, K, D, 3, s.LandmarkLabels);
  WriteMatrix(report, "Mean form matrix", s.MeanFormMatrix, 'd', K, 3, s.LandmarkLabels);

  if (o.SaveMeanForm)
    SaveFile(files, o.MeanFormFile, "XYZ file access error", notes, [&](std::ostream& out) {
      WriteMeanFormFile(out, o.MeanFormTitle, s.MeanForm, K, D, s.LandmarkLabels);
    });
  if (o.SaveFormMatrix)
    SaveFile(files, o.FormMatrixFile, "FM file access error", notes, [&](std::ostream& out) {
      WriteMatrixFile(out, o.FormMatrixTitle, "FM", s.MeanFormMatrix, K, &s.LandmarkLabels);
    });

  // Sigma K* is estimated only for N > 1. With N = 1, a requested VCV save becomes a warning note
  // and the run still completes.
  if (s.N > 1) {
    const Result<int> rank = EstimateSigmaK(s, ws);
    if (!rank) return StopAnalysis(report, no_progress, rank.status());
    WriteMatrix(report, "Improved estimate of Sigma K* (Lele 1993):", s.SigmaK, 'd', K, 5,
                s.LandmarkLabels);
    report << "  Rank of improved estimate = " << *rank << '\n'
           << "  If rank<=K-2, use of further-improved estimate is suggested.\n\n";
    WriteMatrix(report, "Further-improved estimate of Sigma K*:", s.SigmaKFurther, 'd', K, 5,
                s.LandmarkLabels);
    if (o.SaveSigmaK)
      SaveFile(files, o.SigmaKFile, "VCV file access error", notes, [&](std::ostream& out) {
        // The saved VCV file holds the further-improved estimate, not the improved estimate that
        // is reported first.
        WriteMatrixFile(out, o.SigmaKTitle, "SVCV", s.SigmaKFurther, K, &s.LandmarkLabels);
      });
  } else if (o.SaveSigmaK) {
    notes.push_back(Message{
        Severity::Warning,
        "There is no estimate of Sigma K* for a single observation: the VCV file was not written"});
  }

  AnalysisResult result = AnalysisResult::Complete("Analysis completed!");
  result.Notes = std::move(notes);
  return result;
}

}  // namespace dravina
