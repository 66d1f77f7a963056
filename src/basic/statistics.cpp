/*
 * Works on the strict lower triangle of K x K matrices in pair order. It forms ratios of two form
 * matrices, flattens a matrix to a vector, computes the max/min ratio with or without sorting
 * along with its bootstrap tail probability, detects zero or coincident pairs, and builds
 * per-observation distance vectors. The max/min routines divide by the smallest entry, so a
 * positive minimum has to be established first.
 */
#include "basic/statistics.h"

#include <algorithm>
#include <cmath>

#include "basic/linalg.h"

namespace dravina {

void FormRatioMatrix(const Matrix& A, const Matrix& B, int K, Matrix& C) {
  for (int i = 1; i <= K; ++i)
    for (int j = 1; j <= K; ++j) {
      const double a = A(i, j), b = B(i, j);
      C(i, j) = (a > 0.0 && b > 0.0) ? a / b : 0.0;
    }
}

// v is not resized here, so it must already hold K(K-1)/2 entries.
int PairVector(const Matrix& M, int K, Vector& v) {
  int p = 0;
  for (int i = 1; i <= K; ++i)
    for (int j = 1; j < i; ++j) v(++p) = M(i, j);
  return p;
}

double MaxMinStatistic(const Matrix& M, int K) {
  // The loop revisits both seed entries, which leaves the bounds unchanged; distances 2, 3 and 6
  // give 3.
  const double a = M(2, 1), b = M(3, 1);
  double mx = a >= b ? a : b;
  double mn = a >= b ? b : a;
  for (int i = 1; i <= K; ++i)
    for (int j = 1; j < i; ++j) {
      const double x = M(i, j);
      if (x <= mn) mn = x;
      if (x >= mx) mx = x;
    }
  return mx / mn;
}

double SortedMaxMin(Vector& v, int P) {
  ShellSort(P, v);
  return v(P) / v(1);
}

double PairMaxOverMin(const Matrix& M, int K) {
  double mx = M(2, 1), mn = M(2, 1);
  for (int i = 2; i <= K; ++i) {
    const double* row = M.row(i);
    for (int j = 0; j < i - 1; ++j) {
      mx = std::max(mx, row[j]);
      mn = std::min(mn, row[j]);
    }
  }
  return mx / mn;
}

// Counting the observed value as one more resample keeps the result above zero: B = 99 and c = 4
// give 5/100 = 0.05.
double TailProbability(double observed, const Vector& s, int B) {
  int c = 0;
  for (int b = 1; b <= B; ++b)
    if (s(b) >= observed) ++c;
  return static_cast<double>(c + 1) / static_cast<double>(B + 1);
}

bool FindZeroPair(const Matrix& M, int K, int& i, int& j) {
  for (int r = 1; r <= K; ++r)
    for (int c = 1; c < r; ++c)
      if (!(M(r, c) > 0.0)) {
        i = r;
        j = c;
        return true;
      }
  return false;
}

bool FindCoincidentPair(const Matrix& form, int K, int& i, int& j) {
  double largest = 0.0;
  for (int r = 1; r <= K; ++r)
    for (int c = 1; c < r; ++c) largest = std::max(largest, std::fabs(form(r, c)));
  // The limit is relative: a largest distance of 10 gives 1e-8. When every distance is 0 the limit
  // is 0 and pair (2,1) is returned.
  const double limit = 1e-9 * largest;
  for (int r = 1; r <= K; ++r)
    for (int c = 1; c < r; ++c)
      if (!(form(r, c) > limit)) {
        i = r;
        j = c;
        return true;
      }
  return false;
}

void FormDistanceVectors(const Sample& sample, Matrix& out) {
  // Any other dimension leaves out untouched.
  if (sample.D != 2 && sample.D != 3) return;
  for (int n = 1; n <= sample.N; ++n) {
    const Matrix& X = sample.Obs[static_cast<std::size_t>(n)];
    int p = 0;
    for (int i = 1; i <= sample.K; ++i)
      for (int j = 1; j < i; ++j) {
        double s = 0.0;
        for (int c = 1; c <= sample.D; ++c) {
          const double d = X(i, c) - X(j, c);
          s += d * d;
        }
        out(n, ++p) = std::sqrt(s);
      }
  }
}

}  // namespace dravina
