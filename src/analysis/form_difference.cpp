/*
 * Runs the two-sample form difference. It finds the mean forms and Sigma K* estimates, computes
 * the form matrices and their ratio matrix, and reports and optionally saves that matrix. It then
 * computes T, runs the optional bootstrap test and confidence intervals through the shared
 * resampling steps, and ends with FinishComparison. Any failure returns at once through a stop
 * helper, so later sections are never written.
 */
#include "analysis/form_difference.h"

#include "analysis/saved_file.h"
#include "analysis/stopping.h"

#include "basic/format.h"
#include "basic/matrix_file.h"
#include "basic/report.h"
#include "basic/statistics.h"

namespace dravina {

void WriteFormHeader(std::ostream& report, const FormDifferenceInputs& in, const Sample& num,
                     const Sample& den) {
  report << "NUMERATOR FILE: " << in.NumeratorFile << '\n'
         << "DENOMINATOR FILE: " << in.DenominatorFile << '\n'
         << "OUTPUT FILE: " << in.OutputFile << "\n\n";
  if (!in.SubsetFile.empty())
    report << "A subset of landmarks has been analyzed.\n"
           << "SUBSET FILE: " << in.SubsetFile << "\n\n";
  report << "NUMERATOR SAMPLE:   " << num.Title << '\n'
         << "DENOMINATOR SAMPLE: " << den.Title << "\n\n"
         << "Number of landmarks:    " << num.K << '\n'
         << "Number of dimensions:   " << num.D << "\n\n"
         << "Number of NUMERATOR observations: " << num.N << '\n'
         << "Number of DENOMINATOR observations: " << den.N << "\n\n";
}

namespace {

// Reports both Sigma K* estimates of one sample, or a single line when N = 1 because no estimate
// exists.
void WriteSigmaK(std::ostream& report, const Sample& s, const std::string& name) {
  if (s.N > 1) {
    WriteMatrix(report, "Improved estimate of Sigma K* (Lele 1993) for the " + name, s.SigmaK, 'd',
                s.K, 5, s.LandmarkLabels);
    WriteMatrix(report, "Further-improved estimate of Sigma K* for the " + name, s.SigmaKFurther,
                'd', s.K, 5, s.LandmarkLabels);
  } else {
    report << "There is no estimate of Sigma K* for the " << name << " (N=1)\n\n";
  }
}

}  // namespace

AnalysisResult RunFormDifference(Sample& num, Sample& den, const FormDifferenceOptions& options,
                                 RandomGenerators& rng, Progress& progress, std::ostream& report,
                                 FileAccess& files) {
  const int K = num.K, D = num.D;
  num.SizeEstimates();
  den.SizeEstimates();
  EstimationWorkspace ws;
  std::vector<Message> notes;

  // Mean forms.
  for (Sample* s : {&num, &den})
    if (Status estimated = ObservedMeanForm(*s, ws); !estimated)
      return StopOnEstimationFailure(report, progress, estimated);

  WriteKxD(report, "XY(Z) coordinates of the NUMERATOR mean: ", num.MeanForm, K, D, 3,
           num.LandmarkLabels);
  WriteKxD(report, "XY(Z) coordinates of the DENOMINATOR mean: ", den.MeanForm, K, D, 3,
           den.LandmarkLabels);

  // Both Sigma K* estimates are made before either is written, so a failed denominator estimate
  // leaves no Sigma K* section in the report.
  for (Sample* s : {&num, &den})
    if (s->N > 1) {
      if (const Result<int> rank = EstimateSigmaK(*s, ws); !rank)
        return StopAnalysis(report, progress, rank.status());
    }
  WriteSigmaK(report, num, "NUMERATOR");
  WriteSigmaK(report, den, "DENOMINATOR");

  // The form matrices are rebuilt from the mean forms for both samples, whatever N is.
  FormMatrix(num.MeanForm, K, D, num.MeanFormMatrix);
  FormMatrix(den.MeanForm, K, D, den.MeanFormMatrix);
  WriteMatrix(report, "Form matrix for the NUMERATOR", num.MeanFormMatrix, 'd', K, 3,
              num.LandmarkLabels);
  WriteMatrix(report, "Form matrix for the DENOMINATOR", den.MeanFormMatrix, 'd', K, 3,
              den.LandmarkLabels);

  Matrix fdm(K, K, 0.0);
  FormRatioMatrix(num.MeanFormMatrix, den.MeanFormMatrix, K, fdm);
  // The coincidence check follows the ratio but comes before the matrix is reported, saved or
  // summarised. A coincident pair in either mean form therefore stops the run with nothing of the
  // difference written.
  for (const auto& [s, name] :
       {std::pair{&num, "the NUMERATOR mean form"}, std::pair{&den, "the DENOMINATOR mean form"}})
    if (int i = 0, j = 0; FindCoincidentPair(s->MeanFormMatrix, K, i, j))
      return StopAnalysis(report, progress,
                          CoincidentLandmarksMessage(s->LandmarkLabels, i, j, name));
  if (options.Square)
    WriteMatrix(report, "Form difference matrix:", fdm, 'd', K, 3, num.LandmarkLabels);

  // The saved FDM is the full observed matrix, written whether or not the square section was
  // shown.
  if (options.SaveFDM)
    SaveFile(files, options.FDMFile, "FDM file access error", notes, [&](std::ostream& out) {
      WriteMatrixFile(out, options.FDMTitle, "FDM", fdm, K, &num.LandmarkLabels);
    });

  const double T = MaxMinStatistic(fdm, K);
  report << "T statistic (max/min): " << FormatFixed(T, 5, 3) << "\n\n";

  // Reads only the two pseudo-samples' mean form matrices, in spec order, and ignores the scratch
  // argument.
  auto ratio_of_pair = [](const std::vector<Sample>& p, int k, Matrix& out, ResampleScratch&) {
    FormRatioMatrix(p[0].MeanFormMatrix, p[1].MeanFormMatrix, k, out);
  };

  GraphWindowData plots;
  plots.Caption = "Form";

  std::optional<double> probability;
  if (options.Bootstrap) {
    // Both pseudo-samples come from the reference sample, with the numerator's
    // and the denominator's sizes.
    const Sample& ref = options.Reference == 0 ? num : den;
    // Under the bootstrap both pseudo-samples share one source but keep the observed sizes. For
    // example, with reference numerator, N = 12 and 8, both are drawn from the numerator, with 12
    // and 8 observations.
    const std::vector<PseudoSampleSpec> specs = {{&ref, num.N, nullptr}, {&ref, den.N, nullptr}};
    if (Status tested = RunBootstrapTest(specs, ratio_of_pair, K, options, T, 'T', rng, progress,
                                         report, plots, probability);
        !tested)
      return StopOnResampleFailure(report, progress, tested);
  }

  std::optional<PairBounds> bounds;
  if (options.Intervals) {
    PairBounds pb;
    // Here each pseudo-sample is drawn from its own observed sample, numerator first, so the
    // bounds describe the observed difference.
    if (Status resampled =
            ResampleIntervals({&num, &den}, ratio_of_pair, K, options, rng, progress, pb);
        !resampled)
      return StopOnResampleFailure(report, progress, resampled);
    bounds = std::move(pb);
  }

  // The matrix, bounds, plots and notes are moved in; T and the optional probability go into the
  // result.
  return FinishComparison(report, progress, std::move(fdm), K, num.LandmarkLabels, options,
                          std::move(bounds), "FDM Confidence Intervals", "Form Difference", T,
                          probability, std::move(plots), std::move(notes));
}

}  // namespace dravina
