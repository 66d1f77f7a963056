#include "basic/linalg.h"

#include <cmath>
#include <utility>

namespace dravina {

void ZeroSquare(Matrix& a, int n) { ZeroRect(a, n, n); }

void ZeroRect(Matrix& a, int n, int m) {
  for (int i = 1; i <= n; ++i) {
    double* r = a.row(i);
    for (int j = 0; j < m; ++j) r[j] = 0.0;
  }
}

void ZeroVector(Vector& v, int n) {
  for (int i = 1; i <= n; ++i) v(i) = 0.0;
}

void CopySquare(const Matrix& a, int n, Matrix& b) { CopyRect(a, n, n, b); }

void CopyRect(const Matrix& a, int n, int m, Matrix& b) {
  for (int i = 1; i <= n; ++i) {
    const double* s = a.row(i);
    double* t = b.row(i);
    for (int j = 0; j < m; ++j) t[j] = s[j];
  }
}

void TransposeSquare(const Matrix& a, int n, Matrix& b) {
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) b(i, j) = a(j, i);
}

void MatSubtract(const Matrix& a, const Matrix& b, int n, Matrix& c) {
  for (int i = 1; i <= n; ++i) {
    const double* x = a.row(i);
    const double* y = b.row(i);
    double* z = c.row(i);
    for (int j = 0; j < n; ++j) z[j] = x[j] - y[j];
  }
}

void MatElementProduct(const Matrix& a, const Matrix& b, int n, Matrix& c) {
  for (int i = 1; i <= n; ++i) {
    const double* x = a.row(i);
    const double* y = b.row(i);
    double* z = c.row(i);
    for (int j = 0; j < n; ++j) z[j] = x[j] * y[j];
  }
}

void MatScale(const Matrix& a, int n, Matrix& b, double s) { MatScaleRect(a, n, n, b, s); }

void MatScaleRect(const Matrix& a, int n, int m, Matrix& b, double s) {
  for (int i = 1; i <= n; ++i) {
    const double* x = a.row(i);
    double* y = b.row(i);
    for (int j = 0; j < m; ++j) y[j] = x[j] * s;
  }
}

namespace {

// c(i, 1..m) = sum over k = 1..n of a(i, k) * b(k, 1..m). The k loop is outside
// the j loop so rows are read contiguously; every c(i, j) still receives its
// terms in the order k = 1..n, starting from 0.
void MultiplyRows(const Matrix& a, const Matrix& b, int n, Matrix& c, int m) {
  for (int i = 1; i <= n; ++i) {
    double* __restrict ci = c.row(i);
    for (int j = 0; j < m; ++j) ci[j] = 0.0;
    const double* ai = a.row(i);
    for (int k = 1; k <= n; ++k) {
      const double aik = ai[k - 1];
      const double* __restrict bk = b.row(k);
      for (int j = 0; j < m; ++j) ci[j] += aik * bk[j];
    }
  }
}

}  // namespace

void MatMultiply(const Matrix& a, const Matrix& b, int n, Matrix& c, int m) {
  MultiplyRows(a, b, n, c, m);
}

void MatTripleProduct(const Matrix& a, const Matrix& b, const Matrix& c, Matrix& d, int n,
                      Matrix& scratch) {
  if (scratch.rows() < n || scratch.cols() < n) scratch.resize(n, n);
  MultiplyRows(a, b, n, scratch, n);
  MultiplyRows(scratch, c, n, d, n);
}

void MatTripleProduct(const Matrix& a, const Matrix& b, const Matrix& c, Matrix& d, int n) {
  Matrix scratch(n, n);
  MatTripleProduct(a, b, c, d, n, scratch);
}

void CentringTripleProduct(const Matrix& e, int n, Matrix& d, Matrix& scratch) {
  if (n < 1) return;
  if (scratch.rows() < n + 1 || scratch.cols() < n) scratch.resize(n + 1, n);
  const double off = -1.0 / n;
  const double diagonal = 1.0 - 1.0 / n;
  constexpr int kBlock = 8;  // columns whose partial sums stay in registers

  // T = H e. Every off-diagonal term of column j is off * e(k, j) whatever the
  // row, so these products are formed once (held in d for now), and the sum
  // of the terms before the diagonal, k = 1..i - 1, is a running prefix
  // shared by all rows. Row i then continues with its diagonal term and the
  // terms k = i + 1..n in order.
  for (int k = 1; k <= n; ++k) {
    const double* ek = e.row(k);
    double* pk = d.row(k);
    for (int j = 0; j < n; ++j) pk[j] = off * ek[j];
  }
  double* __restrict prefix = scratch.row(n + 1);
  for (int j = 0; j < n; ++j) prefix[j] = 0.0;
  for (int i = 1; i <= n; ++i) {
    double* __restrict t = scratch.row(i);
    const double* ei = e.row(i);
    int j0 = 0;
    for (; j0 + kBlock <= n; j0 += kBlock) {
      double acc[kBlock];
      for (int j = 0; j < kBlock; ++j) acc[j] = prefix[j0 + j] + diagonal * ei[j0 + j];
      for (int k = i + 1; k <= n; ++k) {
        const double* pk = d.row(k) + j0;
        for (int j = 0; j < kBlock; ++j) acc[j] += pk[j];
      }
      for (int j = 0; j < kBlock; ++j) t[j0 + j] = acc[j];
    }
    for (; j0 < n; ++j0) {
      double acc = prefix[j0] + diagonal * ei[j0];
      for (int k = i + 1; k <= n; ++k) acc += d.row(k)[j0];
      t[j0] = acc;
    }
    const double* __restrict pi = d.row(i);
    for (int j = 0; j < n; ++j) prefix[j] += pi[j];
  }

  // d = T H, row by row, with the same sharing along the row: q[k] = off *
  // T(i, k) is the term of every column but k; column j starts with the sum
  // of q[0..j - 1], takes its diagonal term, then q[j + 1..n - 1] in order.
  double* __restrict q = scratch.row(n + 1);
  for (int i = 1; i <= n; ++i) {
    const double* __restrict t = scratch.row(i);
    double* __restrict di = d.row(i);
    double sum = 0.0;
    for (int j = 0; j < n; ++j) {
      di[j] = sum + t[j] * diagonal;
      q[j] = t[j] * off;
      sum += q[j];
    }
    int j0 = 0;
    for (; j0 + kBlock <= n; j0 += kBlock) {
      double acc[kBlock];
      for (int j = 0; j < kBlock; ++j) acc[j] = di[j0 + j];
      for (int k = j0 + 1; k < j0 + kBlock; ++k)  // inside the block: columns left of k
        for (int j = 0; j < k - j0; ++j) acc[j] += q[k];
      for (int k = j0 + kBlock; k < n; ++k)
        for (int j = 0; j < kBlock; ++j) acc[j] += q[k];
      for (int j = 0; j < kBlock; ++j) di[j0 + j] = acc[j];
    }
    for (; j0 < n; ++j0)
      for (int k = j0 + 1; k < n; ++k) di[j0] += q[k];
  }
}

void Correlation(const Vector& x, const Vector& y, int n, double& r) {
  r = 0.0;
  if (n < 1) return;
  double mx = 0.0, my = 0.0;
  for (int i = 1; i <= n; ++i) {
    mx += x(i);
    my += y(i);
  }
  mx /= n;
  my /= n;
  double sxx = 0.0, syy = 0.0, sxy = 0.0;
  for (int i = 1; i <= n; ++i) {
    const double dx = x(i) - mx;
    const double dy = y(i) - my;
    sxx += dx * dx;
    syy += dy * dy;
    sxy += dx * dy;
  }
  const double denominator = std::sqrt(sxx * syy);
  if (denominator > 0.0) r = sxy / denominator;
}

void ShellSort(int n, Vector& a) {
  if (n < 2) return;
  const int passes = static_cast<int>(std::log(static_cast<double>(n)) * 1.442695022 + 0.00001);
  int m = n;
  for (int pass = 1; pass <= passes; ++pass) {
    m /= 2;
    for (int j = 1; j <= n - m; ++j) {
      int i = j;
      do {
        const int l = i + m;
        if (a(l) < a(i)) {
          std::swap(a(i), a(l));
          i -= m;
        } else {
          break;
        }
      } while (i >= 1);
    }
  }
}

void IndexSort(int n, const Vector& a, IVector& idx) {
  for (int j = 1; j <= n; ++j) idx(j) = j;
  if (n < 2) return;
  int l = n / 2 + 1;
  int ir = n;
  for (;;) {
    int t;
    if (l > 1) {
      --l;
      t = idx(l);
    } else {
      t = idx(ir);
      idx(ir) = idx(1);
      if (--ir == 1) {
        idx(1) = t;
        return;
      }
    }
    const double q = a(t);
    int i = l;
    int j = l + l;
    while (j <= ir) {
      if (j < ir && a(idx(j)) < a(idx(j + 1))) ++j;
      if (q < a(idx(j))) {
        idx(i) = idx(j);
        i = j;
        j += j;
      } else {
        j = ir + 1;
      }
    }
    idx(i) = t;
  }
}

void SortScratch::Reserve(int n) {
  if (Idx.size() < n) Idx.resize(n);
  if (Real.size() < n) Real.resize(n);
  if (Integer.size() < n) Integer.resize(n);
}

namespace detail {

void ApplyOrder(int n, const IVector& idx, Vector& v, SortScratch& s) {
  for (int j = 1; j <= n; ++j) s.Real(j) = v(j);
  for (int j = 1; j <= n; ++j) v(j) = s.Real(idx(j));
}

void ApplyOrder(int n, const IVector& idx, IVector& v, SortScratch& s) {
  for (int j = 1; j <= n; ++j) s.Integer(j) = v(j);
  for (int j = 1; j <= n; ++j) v(j) = s.Integer(idx(j));
}

}  // namespace detail

void MedianOf(Vector& v, int n, double& result) {
  result = 0.0;
  if (n < 1) return;
  ShellSort(n, v);
  const int h = n / 2;
  result = (n % 2 == 1) ? v(h + 1) : (v(h) + v(h + 1)) * 0.5;
}

}  // namespace dravina
