/*
 * Runs the four-sample growth difference. Each sample's mean form and Sigma K* are estimated and
 * reported in kGrowthSampleNames order. From the four form matrices come two growth matrices and
 * their ratio, the GDM, which is checked, reported, saved and summarised by G. The bootstrap test
 * and the confidence intervals then run through the shared comparison steps, and FinishComparison
 * writes the closing sections. Every failure returns at once through a stop helper.
 */
#include "analysis/growth_difference.h"

#include "analysis/saved_file.h"
#include "analysis/stopping.h"

#include "basic/format.h"
#include "basic/matrix_file.h"
#include "basic/report.h"
#include "basic/statistics.h"

namespace dravina {

void WriteGrowthHeader(std::ostream& report, const GrowthDifferenceInputs& in,
                       const std::array<const Sample*, 4>& s) {
  report << "OLDER NUMERATOR FILE:     " << in.Files[0] << '\n'
         << "YOUNGER NUMERATOR FILE:   " << in.Files[1] << '\n'
         << "OLDER DENOMINATOR FILE:   " << in.Files[2] << '\n'
         << "YOUNGER DENOMINATOR FILE: " << in.Files[3] << "\n\n";
  // An empty subset name means every landmark was analyzed, and these lines are skipped.
  if (!in.SubsetFile.empty())
    report << "A subset of landmarks has been analyzed: \n"
           << "SUBSET FILE: " << in.SubsetFile << "\n\n";
  report << "OLDER NUMERATOR SAMPLE:     " << s[0]->Title << '\n'
         << "YOUNGER NUMERATOR SAMPLE:   " << s[1]->Title << '\n'
         << "OLDER DENOMINATOR SAMPLE:   " << s[2]->Title << '\n'
         << "YOUNGER DENOMINATOR SAMPLE: " << s[3]->Title << "\n\n"
         << "Number of landmarks:    " << s[0]->K << '\n'
         << "Number of dimensions:   " << s[0]->D << "\n\n"
         << "Number of OLDER NUMERATOR observations: " << s[0]->N << '\n'
         << "Number of YOUNGER NUMERATOR observations: " << s[1]->N << '\n'
         << "Number of OLDER DENOMINATOR observations: " << s[2]->N << '\n'
         << "Number of YOUGER DENOMINATOR observations: " << s[3]->N << "\n\n";
}

namespace {

// GMn = F1 / F2, GMd = F3 / F4, GDM = GMn / GMd.
void GrowthDifference(const Matrix& f1, const Matrix& f2, const Matrix& f3, const Matrix& f4, int K,
                      Matrix& gmn, Matrix& gmd, Matrix& gdm) {
  FormRatioMatrix(f1, f2, K, gmn);
  FormRatioMatrix(f3, f4, K, gmd);
  // The GDM is a ratio of two ratios. For example, with distances of one pair at 12 and 10 for the
  // numerator group and 9 and 10 for the denominator group: GMn = 1.2, GMd = 0.9 and GDM ≈ 1.333.
  FormRatioMatrix(gmn, gmd, K, gdm);
}

void SaveMatrix(FileAccess& files, const std::string& file, const std::string& title,
                const char* keyword, const char* what, const Matrix& m, int K,
                const std::vector<std::string>& labels, std::vector<Message>& notes) {
  // An empty file name means no save and no warning. Otherwise the access warning reads `what`
  // plus " file access error", e.g. "Numerator GM file access error".
  if (file.empty()) return;
  SaveFile(files, file, std::string(what) + " file access error", notes,
           [&](std::ostream& out) { WriteMatrixFile(out, title, keyword, m, K, &labels); });
}

}  // namespace

AnalysisResult RunGrowthDifference(const std::array<Sample*, 4>& s,
                                   const GrowthDifferenceOptions& options, RandomGenerators& rng,
                                   Progress& progress, std::ostream& report, FileAccess& files) {
  // K, D and the landmark labels come from the older numerator. The samples are taken to share K
  // and D (CheckComparableSamples), and its labels head every growth matrix.
  const int K = s[0]->K, D = s[0]->D;
  const std::vector<std::string>& labels = s[0]->LandmarkLabels;
  EstimationWorkspace ws;
  std::vector<Message> notes;
  for (Sample* x : s) x->SizeEstimates();

  // Samples are estimated in array order; the first failure stops the run, and later samples are
  // not estimated.
  for (Sample* x : s)
    if (Status estimated = ObservedMeanForm(*x, ws); !estimated)
      return StopOnEstimationFailure(report, progress, estimated);

  for (int k = 0; k < 4; ++k)
    WriteKxD(report,
             "XY(Z) coordinates of the " + kGrowthSampleNames[k] + " mean: ", s[k]->MeanForm, K, D,
             3, s[k]->LandmarkLabels);

  // Estimation and reporting alternate per sample here. A failure at the third sample leaves the
  // first two Sigma K* sections already in the report.
  for (int k = 0; k < 4; ++k) {
    Sample& x = *s[k];
    const std::string& name = kGrowthSampleNames[k];
    if (x.N > 1) {
      if (const Result<int> rank = EstimateSigmaK(x, ws); !rank)
        return StopAnalysis(report, progress, rank.status());
      WriteMatrix(report, "Improved estimate of Sigma K* (Lele 1993) for the " + name, x.SigmaK,
                  'd', K, 5, x.LandmarkLabels);
      WriteMatrix(report, "Further-improved estimate of Sigma K* for the " + name, x.SigmaKFurther,
                  'd', K, 5, x.LandmarkLabels);
    } else {
      report << "There is no estimate of Sigma K* for the " << name << " (N=1)\n\n";
    }
  }

  for (int k = 0; k < 4; ++k) {
    FormMatrix(s[k]->MeanForm, K, D, s[k]->MeanFormMatrix);
    WriteMatrix(report, "Form matrix for the " + kGrowthSampleNames[k], s[k]->MeanFormMatrix, 'd',
                K, 3, s[k]->LandmarkLabels);
  }

  Matrix gmn(K, K, 0.0), gmd(K, K, 0.0), gdm(K, K, 0.0);
  GrowthDifference(s[0]->MeanFormMatrix, s[1]->MeanFormMatrix, s[2]->MeanFormMatrix,
                   s[3]->MeanFormMatrix, K, gmn, gmd, gdm);
  // The check follows the ratios but comes before any growth matrix is written, saved or
  // summarised. The first sample in array order with a coincident pair ends the run.
  for (int k = 0; k < 4; ++k)
    if (int i = 0, j = 0; FindCoincidentPair(s[k]->MeanFormMatrix, K, i, j))
      return StopAnalysis(
          report, progress,
          CoincidentLandmarksMessage(labels, i, j, "the " + kGrowthSampleNames[k] + " mean form"));
  if (options.Square) {
    WriteMatrix(report, "Growth matrix for the NUMERATOR:", gmn, 'd', K, 3, labels);
    WriteMatrix(report, "Growth matrix for the DENOMINATOR:", gmd, 'd', K, 3, labels);
    WriteMatrix(report, "Growth difference matrix:", gdm, 'd', K, 3, labels);
  }
  // Saves happen whether or not the square sections were shown; each is skipped only when its file
  // name is empty.
  SaveMatrix(files, options.GDMFile, "Growth-difference matrix", "GDM", "GDM", gdm, K, labels,
             notes);
  SaveMatrix(files, options.NumeratorGMFile, "Growth matrix for the NUMERATOR", "GM",
             "Numerator GM", gmn, K, labels, notes);
  SaveMatrix(files, options.DenominatorGMFile, "Growth matrix for the DENOMINATOR", "GM",
             "Denominator GM", gmd, K, labels, notes);

  const double G = MaxMinStatistic(gdm, K);
  report << "G statistic (max/min): " << FormatFixed(G, 5, 3) << "\n\n";

  // The intermediate growth matrices go into the caller's scratch (First, Second); only the GDM
  // lands in `out`.
  auto growth_of_four = [](const std::vector<Sample>& p, int k, Matrix& out, ResampleScratch& sc) {
    GrowthDifference(p[0].MeanFormMatrix, p[1].MeanFormMatrix, p[2].MeanFormMatrix,
                     p[3].MeanFormMatrix, k, sc.First, sc.Second, out);
  };

  GraphWindowData plots;
  plots.Caption = "Growth";

  std::optional<double> probability;
  if (options.Bootstrap) {
    // With reference numerator the older pseudo-samples (1 and 3) come from
    // the older numerator and the younger ones (2 and 4) from the younger
    // numerator; with reference denominator from the denominator group.
    const Sample& older = options.Reference == 0 ? *s[0] : *s[2];
    const Sample& younger = options.Reference == 0 ? *s[1] : *s[3];
    // The pseudo-samples keep the four observed sizes, but only two sources are used. For example,
    // with reference numerator, N = 20 for the older numerator and 15 for the older denominator,
    // pseudo-samples 1 and 3 both come from the older numerator, with 20 and 15 observations.
    const std::vector<PseudoSampleSpec> specs = {{&older, s[0]->N, nullptr},
                                                 {&younger, s[1]->N, nullptr},
                                                 {&older, s[2]->N, nullptr},
                                                 {&younger, s[3]->N, nullptr}};
    if (Status tested = RunBootstrapTest(specs, growth_of_four, K, options, G, 'G', rng, progress,
                                         report, plots, probability);
        !tested)
      return StopOnResampleFailure(report, progress, tested);
  }

  std::optional<PairBounds> bounds;
  if (options.Intervals) {
    PairBounds pb;
    // For the intervals, pseudo-sample k is drawn from sample k itself, in the same four-sample
    // order as the growth ratio.
    if (Status resampled = ResampleIntervals({s[0], s[1], s[2], s[3]}, growth_of_four, K, options,
                                             rng, progress, pb);
        !resampled)
      return StopOnResampleFailure(report, progress, resampled);
    bounds = std::move(pb);
  }

  // The GDM, bounds, plots and notes are moved in; G and the optional probability go into the
  // completed result.
  return FinishComparison(report, progress, std::move(gdm), K, labels, options, std::move(bounds),
                          "GDM Confidence Intervals", "Growth Difference", G, probability,
                          std::move(plots), std::move(notes));
}

}  // namespace dravina
