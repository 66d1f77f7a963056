#include "analysis/estimation_analysis.h"

#include <fstream>
#include <functional>
#include <vector>

#include "analysis/comparison.h"
#include "basic/estimation.h"
#include "basic/matrix_file.h"
#include "basic/report.h"

namespace dravina {

void WriteEstimationHeader(std::ostream& report, const EstimationInputs& in, const Sample& s) {
  report << "Input file: " << in.InputFile << '\n' << "Output file: " << in.OutputFile << "\n\n";
  if (!in.SubsetFile.empty())
    report << "A subset of landmarks has been analyzed.\n"
           << "Subset file: " << in.SubsetFile << "\n\n";
  report << s.Title << "\n\n"
         << "Number of landmarks:    " << s.K << '\n'
         << "Number of dimensions:   " << s.D << '\n'
         << "Number of observations: " << s.N << "\n\n";
}

namespace {

// Writes one saved file; an access failure becomes a warning note.
void SaveFile(const std::string& path, const char* warning, std::vector<Message>& notes,
              const std::function<void(std::ostream&)>& write) {
  std::ofstream out(path, std::ios::out | std::ios::trunc);
  if (out) {
    write(out);
    out.close();
  }
  if (!out) notes.push_back(Message{Severity::Warning, warning});
}

}  // namespace

AnalysisResult RunEstimation(Sample& s, const EstimationOptions& o, std::ostream& report) {
  const int K = s.K, D = s.D;
  std::vector<Message> notes;
  s.SizeEstimates();
  EstimationWorkspace ws;

  if (MeanFormResult r = EstimateMeanForm(s, ws); !r.ok())
    return StopOnEstimationFailure(report, r);

  WriteKxD(report, "XY(Z) coordinates of mean form", s.MeanForm, K, D, 3, s.LandmarkLabels);
  WriteMatrix(report, "Mean form matrix", s.MeanFormMatrix, 'd', K, 3, s.LandmarkLabels);

  if (o.SaveMeanForm)
    SaveFile(o.MeanFormFile, "XYZ file access error", notes, [&](std::ostream& out) {
      WriteMeanFormFile(out, o.MeanFormTitle, s.MeanForm, K, D, s.LandmarkLabels);
    });
  if (o.SaveFormMatrix)
    SaveFile(o.FormMatrixFile, "FM file access error", notes, [&](std::ostream& out) {
      WriteMatrixFile(out, o.FormMatrixTitle, "FM", s.MeanFormMatrix, K, &s.LandmarkLabels);
    });

  if (s.N > 1) {
    int rank = 0;
    if (Status st = EstimateSigmaK(s, rank, ws); !st) {
      NullProgress none;
      return StopAnalysis(report, none, st.text());
    }
    WriteMatrix(report, "Improved estimate of Sigma K* (Lele 1993):", s.SigmaK, 'd', K, 5,
                s.LandmarkLabels);
    report << "  Rank of improved estimate = " << rank << '\n'
           << "  If rank<=K-2, use of further-improved estimate is suggested.\n\n";
    WriteMatrix(report, "Further-improved estimate of Sigma K*:", s.SigmaKFurther, 'd', K, 5,
                s.LandmarkLabels);
    if (o.SaveSigmaK)
      SaveFile(o.SigmaKFile, "VCV file access error", notes, [&](std::ostream& out) {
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
