#include "basic/top_eigen.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "basic/eigen.h"

namespace dravina {

namespace {

// Vectors in the block beyond the D wanted: the wanted pairs then converge
// at the rate |lambda(D + 2) / lambda(j)| per step.
constexpr int kExtraVectors = 1;
constexpr int kMaxBlock = 8;

// Residuals below this fraction of the scale have settled the Ritz values
// well enough to judge the gaps.
constexpr double kSettled = 1e-6;

// A step that reduces the residual by less than this is not converging.
constexpr double kStalled = 0.9;

// Once the eigenvector error bound is below kTopEigenVectorTolerance the
// iteration goes on, within its budget, until the bound is below this or a
// step gains less than kFloorGain (the residual has reached its rounding
// floor), so that the result is as close to the exact eigenvectors as
// rounding lets it be.
constexpr double kTargetTolerance = 1e-14;
constexpr double kFloorGain = 4.0;

// Entry i of start vector r: a fixed pseudo-random value in [-1, 1).
double StartEntry(int i, int r) {
  std::uint32_t h =
      static_cast<std::uint32_t>(i) * 0x9E3779B1u ^ static_cast<std::uint32_t>(r) * 0x85EBCA77u;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return static_cast<double>(h) * (2.0 / 4294967296.0) - 1.0;
}

// z = A x for the K x P block x, A symmetric given by its lower triangle.
// Each element of A is read once and serves all P vectors, for its own row
// and (mirrored) for its column.
template <int P>
void BlockProductOf(const Matrix& a, int K, const Matrix& x, Matrix& z) {
  for (int i = 1; i <= K; ++i) {
    double* zi = z.row(i);
    for (int r = 0; r < P; ++r) zi[r] = 0.0;
  }
  for (int i = 1; i <= K; ++i) {
    const double* __restrict ai = a.row(i);
    const double* __restrict xi = x.row(i);
    double sum[P] = {};
    for (int k = 1; k < i; ++k) {
      const double aik = ai[k - 1];
      const double* __restrict xk = x.row(k);
      double* __restrict zk = z.row(k);
      for (int r = 0; r < P; ++r) {
        sum[r] += aik * xk[r];
        zk[r] += aik * xi[r];
      }
    }
    double* zi = z.row(i);
    const double aii = ai[i - 1];
    for (int r = 0; r < P; ++r) zi[r] += sum[r] + aii * xi[r];
  }
}

void BlockProduct(const Matrix& a, int K, int p, const Matrix& x, Matrix& z) {
  switch (p) {
    case 1:
      return BlockProductOf<1>(a, K, x, z);
    case 2:
      return BlockProductOf<2>(a, K, x, z);
    case 3:
      return BlockProductOf<3>(a, K, x, z);
    case 4:
      return BlockProductOf<4>(a, K, x, z);
    case 5:
      return BlockProductOf<5>(a, K, x, z);
    case 6:
      return BlockProductOf<6>(a, K, x, z);
    case 7:
      return BlockProductOf<7>(a, K, x, z);
    default:
      return BlockProductOf<kMaxBlock>(a, K, x, z);
  }
}

double ColumnDot(const Matrix& x, int K, int r, const Matrix& y, int s) {
  double sum = 0.0;
  for (int i = 1; i <= K; ++i) sum += x(i, r) * y(i, s);
  return sum;
}

// Orthonormalizes columns 1..p of x (Gram-Schmidt, each projection done
// twice). A column that vanishes against the ones before it is replaced by a
// fresh start vector.
void Orthonormalize(Matrix& x, int K, int p) {
  for (int r = 1; r <= p; ++r) {
    for (int attempt = 0;; ++attempt) {
      const double before = std::sqrt(ColumnDot(x, K, r, x, r));
      for (int pass = 0; pass < 2; ++pass)
        for (int s = 1; s < r; ++s) {
          const double dot = ColumnDot(x, K, s, x, r);
          for (int i = 1; i <= K; ++i) x(i, r) -= dot * x(i, s);
        }
      const double norm = std::sqrt(ColumnDot(x, K, r, x, r));
      if (norm > 1e-8 * before && norm > 0.0) {
        for (int i = 1; i <= K; ++i) x(i, r) /= norm;
        break;
      }
      if (attempt == 3) {  // cannot happen for r <= K; keep the column defined
        for (int i = 1; i <= K; ++i) x(i, r) = 0.0;
        break;
      }
      for (int i = 1; i <= K; ++i) x(i, r) = StartEntry(i, r + (attempt + 1) * kMaxBlock);
    }
  }
}

// c = x w: c(i, j) = sum over r = 1..p of x(i, r) w(r, j), for j = 1..p.
void TimesSmall(const Matrix& x, int K, int p, const Matrix& w, Matrix& c) {
  for (int i = 1; i <= K; ++i) {
    const double* xi = x.row(i);
    double* ci = c.row(i);
    for (int j = 0; j < p; ++j) ci[j] = 0.0;
    for (int r = 0; r < p; ++r) {
      const double* wr = w.row(r + 1);
      for (int j = 0; j < p; ++j) ci[j] += xi[r] * wr[j];
    }
  }
}

// Steps a full decomposition would cost, in block steps of p vectors: the
// budget keeps a run that ends in the fallback within about twice its cost.
int DefaultBudget(int K, int p) { return std::max(16, 3 * K / p); }

}  // namespace

void TopEigenWorkspace::Reserve(int K, int D) {
  const int p = std::min(K, D + kExtraVectors);
  auto fit = [](Matrix& m, int rows, int cols) {
    if (m.rows() != rows || m.cols() != cols) m.resize(rows, cols);
  };
  fit(Block, K, p);
  fit(Image, K, p);
  fit(Ritz, K, p);
  fit(RitzImage, K, p);
  fit(Projected, p, p);
  if (ProjectedValues.size() != p) ProjectedValues.resize(p);
  if (ProjectedOffdiag.size() != p) ProjectedOffdiag.resize(p);
}

Result<TopEigenInfo> TopEigenpairs(const Matrix& a, int K, int D, Vector& values, Matrix& vectors,
                                   TopEigenWorkspace& ws, const TopEigenOptions& options) {
  if (D < 1 || D > K || D > kMaxBlock - kExtraVectors)
    throw std::invalid_argument("TopEigenpairs: D must lie in 1..K and be small");
  ws.Reserve(K, D);
  TopEigenInfo info;

  auto full = [&](TopEigenFallback why) -> Result<TopEigenInfo> {
    info.Path = TopEigenPath::FullDecomposition;
    info.Reason = why;
    if (ws.Full.rows() != K || ws.Full.cols() != K) ws.Full.resize(K, K);
    if (ws.FullValues.size() != K) ws.FullValues.resize(K);
    if (ws.FullOffdiag.size() != K) ws.FullOffdiag.resize(K);
    for (int i = 1; i <= K; ++i) std::copy_n(a.row(i), K, ws.Full.row(i));
    Tridiagonalize(ws.Full, K, ws.FullValues, ws.FullOffdiag, ws.EigenWork);
    if (Status s = TridiagonalQL(ws.FullValues, ws.FullOffdiag, K, ws.Full); !s) return s;
    SortEigen(ws.FullValues, ws.Full, K);
    for (int j = 1; j <= D; ++j) {
      values(j) = ws.FullValues(j);
      for (int i = 1; i <= K; ++i) vectors(i, j) = ws.Full(i, j);
    }
    return info;
  };

  if (options.ForceFullDecomposition) return full(TopEigenFallback::Requested);
  const int p = std::min(K, D + kExtraVectors);
  if (K < options.MinimumOrder || p <= D) return full(TopEigenFallback::SmallOrder);

  // |A|_F^2 from the lower triangle; also screens the input.
  double frobenius2 = 0.0;
  for (int i = 1; i <= K; ++i) {
    const double* ai = a.row(i);
    double off = 0.0;
    for (int k = 0; k < i - 1; ++k) off += ai[k] * ai[k];
    frobenius2 += 2.0 * off + ai[i - 1] * ai[i - 1];
  }
  if (!std::isfinite(frobenius2)) return full(TopEigenFallback::NotFinite);
  if (frobenius2 == 0.0) return full(TopEigenFallback::PoorGap);

  const int budget = options.MaxIterations > 0 ? options.MaxIterations : DefaultBudget(K, p);
  for (int i = 1; i <= K; ++i)
    for (int r = 1; r <= p; ++r) ws.Block(i, r) = StartEntry(i, r);
  Orthonormalize(ws.Block, K, p);

  double previous = 0.0;  // largest residual of the step before
  for (int step = 1;; ++step) {
    info.Iterations = step;
    BlockProduct(a, K, p, ws.Block, ws.Image);

    // Rayleigh-Ritz: the projected matrix X' A X and its eigenpairs.
    for (int r = 1; r <= p; ++r)
      for (int s = 1; s <= r; ++s) {
        const double h =
            0.5 * (ColumnDot(ws.Block, K, r, ws.Image, s) + ColumnDot(ws.Block, K, s, ws.Image, r));
        ws.Projected(r, s) = h;
        ws.Projected(s, r) = h;
      }
    Tridiagonalize(ws.Projected, p, ws.ProjectedValues, ws.ProjectedOffdiag, ws.EigenWork);
    if (!TridiagonalQL(ws.ProjectedValues, ws.ProjectedOffdiag, p, ws.Projected))
      return full(TopEigenFallback::NotFinite);
    SortEigen(ws.ProjectedValues, ws.Projected, p);
    const Vector& theta = ws.ProjectedValues;
    TimesSmall(ws.Block, K, p, ws.Projected, ws.Ritz);
    TimesSmall(ws.Image, K, p, ws.Projected, ws.RitzImage);

    double residual = 0.0;
    double found2 = 0.0;
    for (int j = 1; j <= D; ++j) {
      double r2 = 0.0;
      for (int i = 1; i <= K; ++i) {
        const double d = ws.RitzImage(i, j) - theta(j) * ws.Ritz(i, j);
        r2 += d * d;
      }
      residual = std::max(residual, std::sqrt(r2));
      found2 += theta(j) * theta(j);
    }
    if (!std::isfinite(residual)) return full(TopEigenFallback::NotFinite);

    // No eigenvalue outside the D found exceeds `rest` in magnitude.
    const double rest = std::sqrt(std::max(0.0, frobenius2 - found2));
    double gap = theta(D) - rest;
    for (int j = 1; j < D; ++j) gap = std::min(gap, theta(j) - theta(j + 1));
    const double scale = std::max(std::fabs(theta(1)), std::fabs(theta(p)));
    const bool gap_ok = gap > kTopEigenGapTolerance * scale;

    const bool at_floor = step > 1 && residual * kFloorGain > previous;
    if (gap_ok && residual <= kTopEigenVectorTolerance * gap &&
        (residual <= kTargetTolerance * gap || at_floor || step >= budget)) {
      for (int j = 1; j <= D; ++j) {
        values(j) = theta(j);
        for (int i = 1; i <= K; ++i) vectors(i, j) = ws.Ritz(i, j);
      }
      return info;
    }
    if (!gap_ok && residual <= kSettled * scale) return full(TopEigenFallback::PoorGap);
    if (step >= budget) return full(gap_ok ? TopEigenFallback::Slow : TopEigenFallback::PoorGap);
    if (step >= 3 && gap_ok) {
      // Steps still needed at the rate of the last one.
      const double rate = residual / previous;
      if (!(rate < kStalled)) return full(TopEigenFallback::Slow);
      const double needed = std::log(kTopEigenVectorTolerance * gap / residual) / std::log(rate);
      if (step + needed > budget) return full(TopEigenFallback::Slow);
    }
    previous = residual;

    // Next block: the images of the Ritz vectors.
    std::swap(ws.Block, ws.RitzImage);
    Orthonormalize(ws.Block, K, p);
  }
}

}  // namespace dravina
