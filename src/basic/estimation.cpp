#include "basic/estimation.h"

#include <algorithm>
#include <cmath>
#include <ostream>

#include "basic/eigen.h"
#include "basic/lanes.h"
#include "basic/linalg.h"

namespace dravina {

namespace {
// Landmark pairs whose moments are accumulated together, in registers.
constexpr int kPairBlock = 8;
}  // namespace

void EstimationWorkspace::Reserve(int K) {
  auto square = [K](Matrix& m) {
    if (m.rows() != K || m.cols() != K) m.resize(K, K);
  };
  square(Ebar);
  square(Var);
  square(G);
  if (Product.rows() != K + 1 || Product.cols() != K) Product.resize(K + 1, K);
  square(Decomposed);
  square(Scaled);
  if (Lambda.size() != K) Lambda.resize(K);
  if (Offdiag.size() != K) Offdiag.resize(K);
}

void EstimationWorkspace::ReserveObservations(int K, int D, int N) {
  if (Coords.rows() != N * D || Coords.cols() != K) Coords.resize(N * D, K);
  const int needed = N * kPairBlock;
  if (Block.size() < needed) Block.resize(needed);
}

void CentreConfiguration(Matrix& x, int K, int D) {
  for (int c = 1; c <= D; ++c) {
    double sum = 0.0;
    for (int i = 1; i <= K; ++i) sum += x(i, c);
    const double mean = sum / K;
    for (int i = 1; i <= K; ++i) x(i, c) -= mean;
  }
}

void OuterProduct(const Matrix& x, int K, int D, Matrix& b) {
  for (int i = 1; i <= K; ++i) {
    for (int j = 1; j <= i; ++j) {
      double sum = 0.0;
      for (int c = 1; c <= D; ++c) sum += x(i, c) * x(j, c);
      b(i, j) = sum;
      b(j, i) = sum;
    }
  }
}

namespace {

inline double SquaredDistance(const Matrix& x, int i, int j, int D) {
  const double d1 = x(i, 1) - x(j, 1);
  const double d2 = x(i, 2) - x(j, 2);
  if (D == 3) {
    const double d3 = x(i, 3) - x(j, 3);
    return d1 * d1 + d2 * d2 + d3 * d3;
  }
  return d1 * d1 + d2 * d2;
}

}  // namespace

void SquaredDistanceMatrix(const Matrix& x, int K, int D, Matrix& e) {
  for (int i = 1; i <= K; ++i) {
    for (int j = 1; j <= i; ++j) {
      const double value = SquaredDistance(x, i, j, D);
      e(i, j) = value;
      e(j, i) = value;
    }
  }
}

void FormMatrix(const Matrix& x, int K, int D, Matrix& f) {
  for (int i = 1; i <= K; ++i) {
    for (int j = 1; j <= i; ++j) {
      const double value = std::sqrt(SquaredDistance(x, i, j, D));
      f(i, j) = value;
      f(j, i) = value;
    }
  }
}

void MeanOfMatrices(const std::vector<Matrix>& list, int K, int N, Matrix& m) {
  ZeroSquare(m, K);
  for (int n = 1; n <= N; ++n) {
    const Matrix& x = list[static_cast<std::size_t>(n)];
    for (int i = 1; i <= K; ++i) {
      for (int j = 1; j <= i; ++j) {
        m(i, j) = m(i, j) + x(i, j) / N;
        m(j, i) = m(i, j);
      }
    }
  }
}

namespace {

// Eigen decomposition of ws.decomposed (order K): eigenvalues decreasing into
// ws.lambda, eigenvectors into the columns of ws.decomposed.
Status DecomposeWorkspace(EstimationWorkspace& ws, int K) {
  Tridiagonalize(ws.Decomposed, K, ws.Lambda, ws.Offdiag);
  Status status = TridiagonalQL(ws.Lambda, ws.Offdiag, K, ws.Decomposed);
  if (!status) return status;
  SortEigen(ws.Lambda, ws.Decomposed, K);
  return status;
}

// Classical scaling up to the eigenvalues: B = -0.5 * ((H E) H), H the
// centring matrix, decomposed in
// ws.decomposed, negative eigenvalues set to 0 in ws.lambda.
Status ScaleSquaredDistances(const Matrix& e, int K, EstimationWorkspace& ws) {
  CentringTripleProduct(e, K, ws.Decomposed, ws.Product);
  MatScale(ws.Decomposed, K, ws.Decomposed, -0.5);
  Status status = DecomposeWorkspace(ws, K);
  if (!status) return status;
  for (int j = 1; j <= K; ++j)
    if (ws.Lambda(j) < 0.0) ws.Lambda(j) = 0.0;
  return status;
}

// c(i, j) = sqrt(lambda(j)) * v(i, j) for j = 1..columns.
void Coordinates(const EstimationWorkspace& ws, int K, int columns, Matrix& c) {
  for (int j = 1; j <= columns; ++j) {
    const double root = std::sqrt(ws.Lambda(j));
    for (int i = 1; i <= K; ++i) c(i, j) = root * ws.Decomposed(i, j);
  }
}

}  // namespace

Status PrincipalCoordinates(const Matrix& e, int K, Matrix& c, Vector& lambda,
                            EstimationWorkspace& ws) {
  ws.Reserve(K);
  Status status = ScaleSquaredDistances(e, K, ws);
  if (!status) return status;
  for (int j = 1; j <= K; ++j) lambda(j) = ws.Lambda(j);
  Coordinates(ws, K, K, c);
  return status;
}

Status PrincipalCoordinates(const Matrix& e, int K, Matrix& c, Vector& lambda) {
  EstimationWorkspace ws;
  return PrincipalCoordinates(e, K, c, lambda, ws);
}

Status PrincipalCoordinatesOfDistances(Matrix& a, int K, Matrix& c, double& total, Vector& percent,
                                       Vector& lambda, EstimationWorkspace& ws) {
  for (int i = 1; i <= K; ++i)
    for (int j = 1; j <= K; ++j) a(i, j) = a(i, j) * a(i, j);
  ws.Reserve(K);
  total = 0.0;
  Status status = ScaleSquaredDistances(a, K, ws);
  if (!status) return status;
  for (int j = 1; j <= K; ++j) {
    lambda(j) = ws.Lambda(j);
    total += lambda(j);
  }
  for (int j = 1; j <= K; ++j) percent(j) = total != 0.0 ? lambda(j) / total * 100 : 0.0;
  Coordinates(ws, K, K, c);
  return status;
}

Status PrincipalCoordinatesOfDistances(Matrix& a, int K, Matrix& c, double& total, Vector& percent,
                                       Vector& lambda) {
  EstimationWorkspace ws;
  return PrincipalCoordinatesOfDistances(a, K, c, total, percent, lambda, ws);
}

std::string VarianceTooLargeMessage(const std::string& label) {
  return "Variance too large!  Problem is with landmark: " + label;
}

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

namespace {

bool Holds(const Matrix& m, int rows, int cols) { return m.rows() >= rows && m.cols() >= cols; }

// Why the sample cannot be estimated, or an empty string.
std::string CheckDimensions(const Sample& s) {
  if (s.K < 2) return "Mean form estimation needs at least two landmarks.";
  if (s.D != 2 && s.D != 3) return "Mean form estimation needs 2 or 3 dimensions.";
  return {};
}

std::string CheckSample(const Sample& s) {
  if (s.N < 1) return "Mean form estimation needs at least one observation.";
  if (std::string dims = CheckDimensions(s); !dims.empty()) return dims;
  if (s.Obs.size() < static_cast<std::size_t>(s.N) + 1)
    return "Mean form estimation: the sample holds fewer observations than N.";
  for (int n = 1; n <= s.N; ++n) {
    const Matrix& x = s.Obs[static_cast<std::size_t>(n)];
    if (!Holds(x, s.K, s.D))
      return "Mean form estimation: observation " + std::to_string(n) +
             " does not hold K landmarks in D dimensions.";
    for (int i = 1; i <= s.K; ++i)
      for (int c = 1; c <= s.D; ++c)
        if (!std::isfinite(x(i, c)))
          return "Mean form estimation: observation " + std::to_string(n) +
                 " has a coordinate that is not a finite number.";
  }
  if (!Holds(s.MeanForm, s.K, s.D) || !Holds(s.MeanFormMatrix, s.K, s.K) ||
      !Holds(s.MeanOuter, s.K, s.K))
    return "Mean form estimation: the estimate arrays are not sized for the sample.";
  return {};
}

MeanFormResult Failure(Sample& s, EstimationFailure kind, std::string message) {
  s.MeanForm.fill(0.0);
  s.MeanFormMatrix.fill(0.0);
  s.MeanOuter.fill(0.0);
  MeanFormResult r;
  r.Failed = true;
  r.Failure = kind;
  r.Message = std::move(message);
  return r;
}

// Copies every observation into ws.coords laid out by dimension: row
// (o - 1) * D + c holds coordinate c of observation o for landmarks 1..K, so
// the landmark loops below read contiguous rows.
void LoadCoordinates(const Sample& s, EstimationWorkspace& ws) {
  for (int o = 1; o <= s.N; ++o) {
    const Matrix& x = s.Obs[static_cast<std::size_t>(o)];
    for (int c = 1; c <= s.D; ++c) {
      double* row = ws.Coords.row((o - 1) * s.D + c);
      for (int k = 1; k <= s.K; ++k) row[k - 1] = x(k, c);
    }
  }
}

// A block of pairs is kLanes two-lane vectors, kept in registers.
constexpr int kLanes = kPairBlock / 2;
using Pair = Lanes2;

// The moments of the pairs (i, j0 + 1 .. j0 + kPairBlock), lower triangle:
//   ebar(i, j) = sum over observations o of e_o(i, j) / N  (from 0, o in order)
//   outer(i, j) = sum over o of b_o(i, j) / N              (WithOuter)
//   var(i, j) = (sum over o of (e_o(i, j) - ebar(i, j))^2) / N
// exactly as the stored per-observation matrices would give them. The
// squared distances of the block are kept in buf (N x kPairBlock) between the
// two passes instead of being recomputed.
template <int D, bool WithOuter>
void FullBlockMoments(const EstimationWorkspace& ws, int N, int i, int j0, Matrix& outer,
                      Matrix& ebar, Matrix& var, double* __restrict buf) {
  const double n = N;
  const Pair nn = Broadcast(n);
  Pair eb[kLanes] = {};
  Pair mo[kLanes] = {};
  for (int o = 0; o < N; ++o) {
    const double* x1 = ws.Coords.row(o * D + 1) + j0;
    const double* x2 = ws.Coords.row(o * D + 2) + j0;
    const double* x3 = (D == 3 ? ws.Coords.row(o * D + 3) : ws.Coords.row(o * D + 2)) + j0;
    const double a1 = x1[i - 1 - j0];
    const double a2 = x2[i - 1 - j0];
    const double a3 = x3[i - 1 - j0];
    const Pair p1 = Broadcast(a1);
    const Pair p2 = Broadcast(a2);
    const Pair p3 = Broadcast(a3);
    double* bo = buf + o * kPairBlock;
    for (int q = 0; q < kLanes; ++q) {
      const Pair y1 = LoadLanes(x1 + 2 * q);
      const Pair y2 = LoadLanes(x2 + 2 * q);
      const Pair d1 = p1 - y1;
      const Pair d2 = p2 - y2;
      Pair e = d1 * d1 + d2 * d2;
      Pair b = p1 * y1 + p2 * y2;
      if constexpr (D == 3) {
        const Pair y3 = LoadLanes(x3 + 2 * q);
        const Pair d3 = p3 - y3;
        e += d3 * d3;
        b += p3 * y3;
      }
      StoreLanes(bo + 2 * q, e);
      eb[q] += e / nn;
      if constexpr (WithOuter) mo[q] += b / nn;
    }
  }
  Pair v[kLanes] = {};
  for (int o = 0; o < N; ++o) {
    const double* bo = buf + o * kPairBlock;
    for (int q = 0; q < kLanes; ++q) {
      const Pair diff = LoadLanes(bo + 2 * q) - eb[q];
      v[q] += diff * diff;
    }
  }
  for (int q = 0; q < kLanes; ++q) {
    StoreLanes(ebar.row(i) + j0 + 2 * q, eb[q]);
    StoreLanes(var.row(i) + j0 + 2 * q, v[q] / nn);
    if constexpr (WithOuter) StoreLanes(outer.row(i) + j0 + 2 * q, mo[q]);
  }
}

// The same for the last width < kPairBlock pairs of row i.
template <int D, bool WithOuter>
void PartialBlockMoments(const EstimationWorkspace& ws, int N, int i, int j0, int width,
                         Matrix& outer, Matrix& ebar, Matrix& var, double* __restrict buf) {
  const double n = N;
  double eb[kPairBlock] = {};
  double mo[kPairBlock] = {};
  for (int o = 0; o < N; ++o) {
    const double* x1 = ws.Coords.row(o * D + 1);
    const double* x2 = ws.Coords.row(o * D + 2);
    const double* x3 = D == 3 ? ws.Coords.row(o * D + 3) : x2;
    const double a1 = x1[i - 1];
    const double a2 = x2[i - 1];
    const double a3 = x3[i - 1];
    double* bo = buf + o * kPairBlock;
    for (int k = 0; k < width; ++k) {
      const int j = j0 + k;
      const double d1 = a1 - x1[j];
      const double d2 = a2 - x2[j];
      double e = d1 * d1 + d2 * d2;
      double b = a1 * x1[j] + a2 * x2[j];
      if constexpr (D == 3) {
        const double d3 = a3 - x3[j];
        e += d3 * d3;
        b += a3 * x3[j];
      }
      bo[k] = e;
      eb[k] += e / n;
      if constexpr (WithOuter) mo[k] += b / n;
    }
  }
  double v[kPairBlock] = {};
  for (int o = 0; o < N; ++o) {
    const double* bo = buf + o * kPairBlock;
    for (int k = 0; k < width; ++k) {
      const double diff = bo[k] - eb[k];
      v[k] += diff * diff;
    }
  }
  for (int k = 0; k < width; ++k) {
    ebar.row(i)[j0 + k] = eb[k];
    var.row(i)[j0 + k] = v[k] / n;
    if constexpr (WithOuter) outer.row(i)[j0 + k] = mo[k];
  }
}

template <int D, bool WithOuter>
void Moments(EstimationWorkspace& ws, int K, int N, Matrix& outer) {
  double* buf = ws.Block.data();
  for (int i = 1; i <= K; ++i) {
    int j0 = 0;
    for (; j0 + kPairBlock <= i; j0 += kPairBlock)
      FullBlockMoments<D, WithOuter>(ws, N, i, j0, outer, ws.Ebar, ws.Var, buf);
    if (j0 < i)
      PartialBlockMoments<D, WithOuter>(ws, N, i, j0, i - j0, outer, ws.Ebar, ws.Var, buf);
  }
}

}  // namespace

MeanFormResult EstimateMeanForm(Sample& s, EstimationWorkspace& ws, MeanFormParts parts) {
  if (std::string problem = CheckSample(s); !problem.empty())
    return Failure(s, EstimationFailure::InvalidSample, std::move(problem));
  const int K = s.K;
  const int D = s.D;
  const int N = s.N;
  ws.Reserve(K);

  for (int o = 1; o <= N; ++o) CentreConfiguration(s.Obs[static_cast<std::size_t>(o)], K, D);

  // Moments over the observations (mean outer product, mean squared
  // distance Ebar, variance V with divisor N), pair block by pair block.
  const bool with_outer = parts == MeanFormParts::All;
  Matrix& outer = s.MeanOuter;
  ws.ReserveObservations(K, D, N);
  LoadCoordinates(s, ws);
  if (D == 3) {
    if (with_outer)
      Moments<3, true>(ws, K, N, outer);
    else
      Moments<3, false>(ws, K, N, outer);
  } else {
    if (with_outer)
      Moments<2, true>(ws, K, N, outer);
    else
      Moments<2, false>(ws, K, N, outer);
  }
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
    const std::string label = static_cast<std::size_t>(failing) < s.LandmarkLabels.size()
                                  ? s.LandmarkLabels[static_cast<std::size_t>(failing)]
                                  : LandmarkLabel(failing);
    MeanFormResult r =
        Failure(s, EstimationFailure::VarianceTooLarge, VarianceTooLargeMessage(label));
    r.Landmark = failing;
    r.Label = label;
    return r;
  }

  Status status = ScaleSquaredDistances(ws.G, K, ws);
  if (!status) return Failure(s, EstimationFailure::NoConvergence, status.text());

  // The first D principal axes are the mean form (with K < D the remaining
  // coordinates are 0).
  const int axes = std::min(D, K);
  Coordinates(ws, K, axes, s.MeanForm);
  for (int c = axes + 1; c <= D; ++c)
    for (int i = 1; i <= K; ++i) s.MeanForm(i, c) = 0.0;
  FormMatrix(s.MeanForm, K, D, s.MeanFormMatrix);
  return {};
}

MeanFormResult EstimateMeanForm(Sample& sample) {
  EstimationWorkspace ws;
  return EstimateMeanForm(sample, ws);
}

Status EstimateSigmaK(Sample& s, int& rank, EstimationWorkspace& ws) {
  rank = 0;
  std::string problem = CheckDimensions(s);
  if (problem.empty() && (!Holds(s.MeanForm, s.K, s.D) || !Holds(s.MeanOuter, s.K, s.K) ||
                          !Holds(s.SigmaK, s.K, s.K) || !Holds(s.SigmaKFurther, s.K, s.K)))
    problem = "Sigma K estimation: the estimate arrays are not sized for the sample.";
  if (!problem.empty()) {
    s.SigmaK.fill(0.0);
    s.SigmaKFurther.fill(0.0);
    return Status::Error(problem);
  }
  const int K = s.K;
  const int D = s.D;
  ws.Reserve(K);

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
  if (Status status = DecomposeWorkspace(ws, K); !status) {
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
  return Status::Ok();
}

Status EstimateSigmaK(Sample& sample, int& rank) {
  EstimationWorkspace ws;
  return EstimateSigmaK(sample, rank, ws);
}

}  // namespace dravina
