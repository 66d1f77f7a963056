#include "basic/estimation.h"

#include <algorithm>
#include <cmath>

#include "basic/linalg.h"
#include "basic/moments.h"

namespace dravina {

namespace {

bool Holds(const Matrix& m, int rows, int cols) { return m.rows() >= rows && m.cols() >= cols; }

Status Invalid(std::string text) {
  return Status::Error(std::move(text)).WithCause(Cause::InvalidSample);
}

Status CheckDimensions(const Sample& s) {
  if (s.K < 2) return Invalid("Mean form estimation needs at least two landmarks.");
  if (s.D != 2 && s.D != 3) return Invalid("Mean form estimation needs 2 or 3 dimensions.");
  return Status::Ok();
}

// Whether the estimators can take the sample: counts, sizes and finite data.
Status CheckSample(const Sample& s) {
  if (s.N < 1) return Invalid("Mean form estimation needs at least one observation.");
  if (Status dims = CheckDimensions(s); !dims) return dims;
  if (s.Obs.size() < static_cast<std::size_t>(s.N) + 1)
    return Invalid("Mean form estimation: the sample holds fewer observations than N.");
  for (int n = 1; n <= s.N; ++n) {
    const Matrix& x = s.Obs[static_cast<std::size_t>(n)];
    if (!Holds(x, s.K, s.D))
      return Invalid("Mean form estimation: observation " + std::to_string(n) +
                     " does not hold K landmarks in D dimensions.");
    for (int i = 1; i <= s.K; ++i)
      for (int c = 1; c <= s.D; ++c)
        if (!std::isfinite(x(i, c)))
          return Invalid("Mean form estimation: observation " + std::to_string(n) +
                         " has a coordinate that is not a finite number.");
  }
  if (!Holds(s.MeanForm, s.K, s.D) || !Holds(s.MeanFormMatrix, s.K, s.K) ||
      !Holds(s.MeanOuter, s.K, s.K))
    return Invalid("Mean form estimation: the estimate arrays are not sized for the sample.");
  return Status::Ok();
}

// Clears the estimates of a failed estimation and passes the failure on.
Status Failed(Sample& s, Status why) {
  s.MeanForm.fill(0.0);
  s.MeanFormMatrix.fill(0.0);
  s.MeanOuter.fill(0.0);
  return why;
}

}  // namespace

std::string VarianceTooLargeMessage(const std::string& label) {
  return "Variance too large!  Problem is with landmark: " + label;
}

Status EstimateMeanForm(Sample& s, EstimationWorkspace& ws, MeanFormParts parts) {
  if (Status problem = CheckSample(s); !problem) return Failed(s, std::move(problem));
  const int K = s.K;
  const int D = s.D;
  const int N = s.N;
  ws.Reserve(K);

  for (int o = 1; o <= N; ++o) CentreConfiguration(s.Obs[static_cast<std::size_t>(o)], K, D);

  // Moments over the observations (mean outer product, mean squared
  // distance Ebar, variance V with divisor N), pair block by pair block.
  const bool with_outer = parts == MeanFormParts::All;
  Matrix& outer = s.MeanOuter;
  SquaredDistanceMoments(s, ws, with_outer, outer);
  if (with_outer)
    for (int i = 1; i <= K; ++i)
      for (int j = 1; j < i; ++j) outer(j, i) = outer(i, j);

  // Corrected squared distances sqrt(Ebar^2 - (D / 2) V). A negative radicand
  // stops the estimation. The landmark named is the row at which a row-by-row
  // scan meets the first failing pair: with D = 3 the scan covers whole rows,
  // so that is the smaller landmark of the pair; with D = 2 it covers j <= i,
  // so it is the larger one. (A NaN radicand, from overflow, fails too.)
  const double factor = D == 3 ? 1.5 : 1.0;
  int failing = 0;
  for (int i = 1; i <= K && !(D == 2 && failing != 0); ++i) {
    const double* eb = ws.Ebar.row(i);
    const double* v = ws.Var.row(i);
    for (int j = 1; j <= i; ++j) {
      const double radicand = eb[j - 1] * eb[j - 1] - factor * v[j - 1];
      if (!(radicand >= 0.0)) {
        const int row = D == 3 ? j : i;
        if (failing == 0 || row < failing) failing = row;
        if (D == 2) break;
        continue;
      }
      const double root = std::sqrt(radicand);
      ws.G(i, j) = root;
      ws.G(j, i) = root;
    }
  }
  if (failing != 0) {
    std::string label = static_cast<std::size_t>(failing) < s.LandmarkLabels.size()
                            ? s.LandmarkLabels[static_cast<std::size_t>(failing)]
                            : LandmarkLabel(failing);
    Status why = Status::Error(VarianceTooLargeMessage(label))
                     .WithCause(Cause::VarianceTooLarge)
                     .WithLandmark(failing, std::move(label));
    return Failed(s, std::move(why));
  }

  if (Status status = ScaleSquaredDistances(ws.G, K, ws); !status)
    return Failed(s, std::move(status).WithCause(Cause::NoConvergence));

  // The first D principal axes are the mean form (with K < D the remaining
  // coordinates are 0).
  const int axes = std::min(D, K);
  ScaledAxes(ws, K, axes, s.MeanForm);
  for (int c = axes + 1; c <= D; ++c)
    for (int i = 1; i <= K; ++i) s.MeanForm(i, c) = 0.0;
  FormMatrix(s.MeanForm, K, D, s.MeanFormMatrix);
  return Status::Ok();
}

Status EstimateMeanForm(Sample& sample) {
  EstimationWorkspace ws;
  return EstimateMeanForm(sample, ws);
}

Result<int> EstimateSigmaK(Sample& s, EstimationWorkspace& ws) {
  Status problem = CheckDimensions(s);
  if (problem.ok() && (!Holds(s.MeanForm, s.K, s.D) || !Holds(s.MeanOuter, s.K, s.K) ||
                       !Holds(s.SigmaK, s.K, s.K) || !Holds(s.SigmaKFurther, s.K, s.K)))
    problem = Invalid("Sigma K estimation: the estimate arrays are not sized for the sample.");
  if (!problem) {
    s.SigmaK.fill(0.0);
    s.SigmaKFurther.fill(0.0);
    return problem;
  }
  const int K = s.K;
  const int D = s.D;
  ws.Reserve(K);
  int rank = 0;

  // Improved estimate S = (MeanOuter - M M') / D.
  Matrix& sigma = s.SigmaK;
  for (int i = 1; i <= K; ++i) {
    for (int j = 1; j <= i; ++j) {
      double mm = 0.0;
      for (int c = 1; c <= D; ++c) mm += s.MeanForm(i, c) * s.MeanForm(j, c);
      const double value = (s.MeanOuter(i, j) - mm) / D;
      sigma(i, j) = value;
      sigma(j, i) = value;
    }
  }

  CopySquare(sigma, K, ws.Decomposed);
  if (Status status = DecomposeInWorkspace(ws, K); !status) {
    s.SigmaK.fill(0.0);
    s.SigmaKFurther.fill(0.0);
    return status;
  }
  // Eigenvalues at round-off level count as 0; the cut follows the scale of
  // the matrix so that data in large units keep their true rank.
  const double cut = 1e-12 * std::max(1.0, ws.Lambda(1));
  for (int j = 1; j <= K; ++j) {
    if (!(ws.Lambda(j) > cut)) ws.Lambda(j) = 0.0;
    if (ws.Lambda(j) > 0.0) ++rank;
  }

  // Further-improved estimate W W' with W = eigenvector columns 1..rank
  // scaled by their root eigenvalues. W is held transposed so the sum over
  // j = 1..rank runs over contiguous rows, in that order for every element.
  for (int j = 1; j <= rank; ++j) {
    const double root = std::sqrt(ws.Lambda(j));
    double* w = ws.Scaled.row(j);
    for (int k = 1; k <= K; ++k) w[k - 1] = root * ws.Decomposed(k, j);
  }
  Matrix& further = s.SigmaKFurther;
  for (int i = 1; i <= K; ++i) {
    double* __restrict out = further.row(i);
    for (int k = 0; k < i; ++k) out[k] = 0.0;
    for (int j = 1; j <= rank; ++j) {
      const double* w = ws.Scaled.row(j);
      const double wi = w[i - 1];
      for (int k = 0; k < i; ++k) out[k] += wi * w[k];
    }
    for (int k = 1; k < i; ++k) further(k, i) = out[k - 1];
  }
  return rank;
}

Result<int> EstimateSigmaK(Sample& sample) {
  EstimationWorkspace ws;
  return EstimateSigmaK(sample, ws);
}

}  // namespace dravina
