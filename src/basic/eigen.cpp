#include "basic/eigen.h"

#include <cmath>
#include <utility>
#include <vector>

#include "basic/lanes.h"

namespace dravina {

namespace {

// |x| with the sign of y (y = 0 counts as positive).
inline double Sign(double x, double y) { return y >= 0.0 ? std::fabs(x) : -std::fabs(x); }

// Swaps the leading n x n block of a with its transpose.
void TransposeInPlace(Matrix& a, int n) {
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j < i; ++j) std::swap(a(i, j), a(j, i));
}

// out[j] = sum over k = 1..rows of coef[k - 1] * m(k, j + 1) for
// j = 0..cols - 1, every sum formed from 0 in increasing k. Columns go in
// blocks whose partial sums stay in registers while the rows stream past.
void WeightedRowSums(const Matrix& m, int rows, int cols, const double* coef, double* out) {
  constexpr int kBlock = 8;
  int j0 = 0;
  for (; j0 + kBlock <= cols; j0 += kBlock) {
    double acc[kBlock] = {};
    for (int k = 1; k <= rows; ++k) {
      const double ck = coef[k - 1];
      const double* r = m.row(k) + j0;
      for (int j = 0; j < kBlock; ++j) acc[j] += ck * r[j];
    }
    for (int j = 0; j < kBlock; ++j) out[j0 + j] = acc[j];
  }
  for (; j0 < cols; ++j0) {
    double acc = 0.0;
    for (int k = 1; k <= rows; ++k) acc += coef[k - 1] * m.row(k)[j0];
    out[j0] = acc;
  }
}

constexpr int kColumnBlock = 8;
constexpr int kLanes = kColumnBlock / 2;

// a(j, k + 1) -= u[j - 1] * p[k] + p[j - 1] * u[k] for j = 1..l, k = 0..l - 1.
// Columns go in blocks whose p and u stay in registers while the rows stream.
void RankTwoUpdate(Matrix& a, int l, const double* u, const double* p) {
  int k0 = 0;
  for (; k0 + kColumnBlock <= l; k0 += kColumnBlock) {
    Lanes2 pk[kLanes], uk[kLanes];
    for (int q = 0; q < kLanes; ++q) {
      pk[q] = LoadLanes(p + k0 + 2 * q);
      uk[q] = LoadLanes(u + k0 + 2 * q);
    }
    for (int j = 1; j <= l; ++j) {
      const Lanes2 fj = Broadcast(u[j - 1]);
      const Lanes2 gj = Broadcast(p[j - 1]);
      double* aj = a.row(j) + k0;
      for (int q = 0; q < kLanes; ++q)
        StoreLanes(aj + 2 * q, LoadLanes(aj + 2 * q) - (fj * pk[q] + gj * uk[q]));
    }
  }
  for (int j = 1; j <= l; ++j) {
    const double fj = u[j - 1];
    const double gj = p[j - 1];
    double* aj = a.row(j);
    for (int k = k0; k < l; ++k) aj[k] -= (fj * p[k] + gj * u[k]);
  }
}

// a(k, j + 1) -= g[j] * a(k, i) for k = 1..l, j = 0..l - 1, in column blocks.
void RankOneUpdate(Matrix& a, int l, int i, const double* g) {
  int j0 = 0;
  for (; j0 + kColumnBlock <= l; j0 += kColumnBlock) {
    Lanes2 gj[kLanes];
    for (int q = 0; q < kLanes; ++q) gj[q] = LoadLanes(g + j0 + 2 * q);
    for (int k = 1; k <= l; ++k) {
      double* ak = a.row(k);
      const Lanes2 aki = Broadcast(ak[i - 1]);
      for (int q = 0; q < kLanes; ++q)
        StoreLanes(ak + j0 + 2 * q, LoadLanes(ak + j0 + 2 * q) - gj[q] * aki);
    }
  }
  for (int k = 1; k <= l; ++k) {
    double* ak = a.row(k);
    const double aki = ak[i - 1];
    for (int j = j0; j < l; ++j) ak[j] -= g[j] * aki;
  }
}

}  // namespace

void Tridiagonalize(Matrix& a, int n, Vector& d, Vector& e, EigenScratch& scratch) {
  // The loops below keep every element's sequence of operations as in the
  // textbook Householder reduction but read rows instead of columns: the
  // leading block is kept symmetric (each update is applied to both
  // triangles, which gives the mirrored element bit for bit), so a column of
  // the lower triangle can be read as a row of the upper one.
  for (int i = 2; i <= n; ++i)
    for (int j = 1; j < i; ++j) a(j, i) = a(i, j);

  for (int i = n; i >= 2; --i) {
    const int l = i - 1;
    double h = 0.0;
    if (l > 1) {
      double* __restrict u = a.row(i);  // u[k - 1] == a(i, k)
      double scale = 0.0;
      for (int k = 0; k < l; ++k) scale += std::fabs(u[k]);
      if (scale == 0.0) {
        e(i) = u[l - 1];
      } else {
        for (int k = 0; k < l; ++k) {
          u[k] /= scale;
          h += u[k] * u[k];
        }
        double f = u[l - 1];
        const double g = -Sign(std::sqrt(h), f);
        e(i) = scale * g;
        h -= f * g;
        u[l - 1] = f - g;
        // p = A u over the leading block, summed over k = 1..l for every
        // element, held in e(1..l).
        double* __restrict p = e.data();  // p[j - 1] == e(j)
        WeightedRowSums(a, l, l, u, p);
        f = 0.0;
        for (int j = 1; j <= l; ++j) {
          a(j, i) = u[j - 1] / h;
          p[j - 1] = p[j - 1] / h;
          f += p[j - 1] * u[j - 1];
        }
        const double hh = f / (h + h);
        for (int j = 0; j < l; ++j) p[j] = p[j] - hh * u[j];
        RankTwoUpdate(a, l, u, p);
      }
    } else {
      e(i) = a(i, l);
    }
    d(i) = h;
  }
  if (n >= 1) {
    d(1) = 0.0;
    e(1) = 0.0;
  }
  // Accumulate the transformation. For column j the sum g(j) only involves
  // column j, so all sums are formed first (row by row, k = 1..l for every
  // element) and the columns updated afterwards.
  std::vector<double>& g = scratch.Sums;
  if (g.size() < static_cast<std::size_t>(n)) g.resize(static_cast<std::size_t>(n));
  for (int i = 1; i <= n; ++i) {
    const int l = i - 1;
    if (d(i) != 0.0) {
      double* __restrict gp = g.data();
      WeightedRowSums(a, l, l, a.row(i), gp);
      RankOneUpdate(a, l, i, gp);
    }
    d(i) = a(i, i);
    a(i, i) = 1.0;
    for (int j = 1; j <= l; ++j) {
      a(j, i) = 0.0;
      a(i, j) = 0.0;
    }
  }
}

Status TridiagonalQL(Vector& d, Vector& e, int n, Matrix& a) {
  for (int i = 2; i <= n; ++i) e(i - 1) = e(i);
  if (n >= 1) e(n) = 0.0;

  // The rotations combine two columns of a at a time; working on the
  // transpose makes them two contiguous rows. Every element still sees the
  // same operations, so the result is unchanged.
  TransposeInPlace(a, n);
  Status status;
  for (int l = 1; l <= n && status.ok(); ++l) {
    int iter = 0;
    for (;;) {
      int m = l;
      for (; m <= n - 1; ++m) {
        const double dd = std::fabs(d(m)) + std::fabs(d(m + 1));
        // The sum is formed at extended precision so that the test is exactly
        // "e(m) is negligible next to dd", independent of compiler rounding.
        const long double sum =
            static_cast<long double>(std::fabs(e(m))) + static_cast<long double>(dd);
        if (sum == static_cast<long double>(dd)) break;
      }
      if (m == l) break;
      if (iter == kEigenIterationLimit) {
        status = Status::Error(kEigenNoConvergence);
        break;
      }
      ++iter;
      double g = (d(l + 1) - d(l)) / (2.0 * e(l));
      double r = std::sqrt(g * g + 1.0);
      g = d(m) - d(l) + e(l) / (g + Sign(r, g));
      double s = 1.0;
      double c = 1.0;
      double p = 0.0;
      for (int i = m - 1; i >= l; --i) {
        const double f = s * e(i);
        const double b = c * e(i);
        if (std::fabs(f) >= std::fabs(g)) {
          c = g / f;
          r = std::sqrt(c * c + 1.0);
          e(i + 1) = f * r;
          s = 1.0 / r;
          c *= s;
        } else {
          s = f / g;
          r = std::sqrt(s * s + 1.0);
          e(i + 1) = g * r;
          c = 1.0 / r;
          s *= c;
        }
        g = d(i + 1) - p;
        r = (d(i) - g) * s + 2.0 * c * b;
        p = s * r;
        d(i + 1) = g + p;
        g = c * r - b;
        double* __restrict vi = a.row(i);
        double* __restrict vn = a.row(i + 1);
        for (int k = 0; k < n; ++k) {
          const double t = vn[k];
          vn[k] = s * vi[k] + c * t;
          vi[k] = c * vi[k] - s * t;
        }
      }
      d(l) -= p;
      e(l) = g;
      e(m) = 0.0;
    }
  }
  TransposeInPlace(a, n);
  return status;
}

void SortEigen(Vector& d, Matrix& a, int n) {
  for (int i = 1; i < n; ++i) {
    int k = i;
    double p = d(i);
    for (int j = i + 1; j <= n; ++j) {
      if (d(j) >= p) {
        k = j;
        p = d(j);
      }
    }
    if (k != i) {
      d(k) = d(i);
      d(i) = p;
      for (int j = 1; j <= n; ++j) std::swap(a(j, i), a(j, k));
    }
  }
}

}  // namespace dravina
