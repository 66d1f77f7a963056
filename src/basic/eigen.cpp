#include "basic/eigen.h"

#include <cmath>
#include <utility>

namespace dravina {

namespace {

// |x| with the sign of y (y = 0 counts as positive).
inline double Sign(double x, double y) { return y >= 0.0 ? std::fabs(x) : -std::fabs(x); }

// Swaps the leading n x n block of a with its transpose.
void TransposeInPlace(Matrix& a, int n) {
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j < i; ++j) std::swap(a(i, j), a(j, i));
}

}  // namespace

void Tridiagonalize(Matrix& a, int n, Vector& d, Vector& e) {
  for (int i = n; i >= 2; --i) {
    const int l = i - 1;
    double h = 0.0;
    if (l > 1) {
      double* ai = a.row(i);  // ai[k - 1] == a(i, k)
      double scale = 0.0;
      for (int k = 0; k < l; ++k) scale += std::fabs(ai[k]);
      if (scale == 0.0) {
        e(i) = ai[l - 1];
      } else {
        for (int k = 0; k < l; ++k) {
          ai[k] /= scale;
          h += ai[k] * ai[k];
        }
        double f = ai[l - 1];
        double g = -Sign(std::sqrt(h), f);
        e(i) = scale * g;
        h -= f * g;
        ai[l - 1] = f - g;
        f = 0.0;
        for (int j = 1; j <= l; ++j) {
          a(j, i) = ai[j - 1] / h;
          g = 0.0;
          const double* aj = a.row(j);
          for (int k = 1; k <= j; ++k) g += aj[k - 1] * ai[k - 1];
          for (int k = j + 1; k <= l; ++k) g += a(k, j) * ai[k - 1];
          e(j) = g / h;
          f += e(j) * ai[j - 1];
        }
        const double hh = f / (h + h);
        for (int j = 1; j <= l; ++j) {
          f = ai[j - 1];
          g = e(j) - hh * f;
          e(j) = g;
          double* aj = a.row(j);
          for (int k = 1; k <= j; ++k) aj[k - 1] -= (f * e(k) + g * ai[k - 1]);
        }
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
  for (int i = 1; i <= n; ++i) {
    const int l = i - 1;
    if (d(i) != 0.0) {
      for (int j = 1; j <= l; ++j) {
        double g = 0.0;
        for (int k = 1; k <= l; ++k) g += a(i, k) * a(k, j);
        for (int k = 1; k <= l; ++k) a(k, j) -= g * a(k, i);
      }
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

  // The rotations below combine two columns of a at a time; working on the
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
        const long double sum = static_cast<long double>(std::fabs(e(m))) + static_cast<long double>(dd);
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
        double f = s * e(i);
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
        // Column i and i + 1 of the eigenvector matrix (rows of the transpose).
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
