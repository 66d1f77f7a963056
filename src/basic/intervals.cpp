/*
 * Turns stored resampled values into percentile bounds and frequency tables. PercentileIndices
 * fixes which ranks of the sorted values become the bounds, and CheckPercentileOptions refuses
 * alpha and M that put them outside 1..M. PercentileBounds sorts each landmark pair's M values, in
 * parallel, and reads those ranks. Both histogram routines use a range covering the values and the
 * observed value, split into C equal classes stepped from its low end.
 */
#include "basic/intervals.h"

#include <omp.h>

#include <cmath>
#include <string>

#include "basic/format.h"
#include "basic/linalg.h"

namespace dravina {

void PercentileIndices(double alpha, int M, int& l, int& h) {
  // Example: alpha = 0.05 and M = 1000 give l = trunc(0.025 * 999) = 24 and h = trunc(0.975 *
  // 1001) = 975.
  l = static_cast<int>(std::trunc(alpha / 2.0 * (M - 1)));
  h = static_cast<int>(std::trunc((1.0 - alpha / 2.0) * (M + 1)));
}

Status CheckPercentileOptions(double alpha, int M) {
  if (!(alpha > 0.0 && alpha < 1.0))
    return Status::Warning("Alpha level must be greater than 0 and less than 1");
  if (M < 1) return Status::Warning("Number of confidence-interval resamples must be at least 1");
  int l = 0, h = 0;
  PercentileIndices(alpha, M, l, h);
  if (l < 1 || h > M)
    return Status::Warning(
        "Too few resamples for this alpha level: the percentile bounds fall outside the " +
        FormatInt(M) + " resampled values");
  return Status::Ok();
}

void PercentileBounds(const Matrix& stored, int K, int M, double alpha, Matrix& lower,
                      Matrix& upper, Vector& scratch) {
  int l = 0, h = 0;
  PercentileIndices(alpha, M, l, h);
  // Only the strictly lower triangle receives bounds, so zeroing first leaves the diagonal and the
  // upper triangle at zero.
  for (int i = 1; i <= K; ++i)
    for (int j = 1; j <= K; ++j) lower(i, j) = upper(i, j) = 0.0;
  if (scratch.size() < M) scratch.resize(M);
  // Pairs are independent: each thread sorts its pairs in its own vector.
  const int P = K * (K - 1) / 2;
#pragma omp parallel if (P > 16)
  {
    Vector own;
    // Thread 0 reuses the caller's scratch, and every other thread sorts in a vector of its own,
    // so no two threads write the same storage.
    Vector& v = omp_get_thread_num() == 0 ? scratch : own;
    if (v.size() < M) v.resize(M);
#pragma omp for schedule(static)
    for (int p = 1; p <= P; ++p) {
      // Row i and column j of pair p in pair order.
      int i = 2, first = 1;
      // Row i holds pairs first .. first + i - 2; for p = 4 the walk passes rows 2 and 3, ends
      // with first = 4 and i = 4, and gives j = 1, the pair (4, 1).
      while (first + (i - 1) <= p) {
        first += i - 1;
        ++i;
      }
      const int j = p - first + 1;
      const double* row = stored.row(p);
      for (int b = 1; b <= M; ++b) v(b) = row[b - 1];
      ShellSort(M, v);
      upper(i, j) = v(h);
      lower(i, j) = v(l);
    }
  }
}

namespace {

// Class mids by stepping from lo, as the tables are defined.
void ClassMids(double lo, double w, int C, Vector& mids) {
  double start = lo - w / 2.0;
  for (int k = 1; k <= C; ++k) {
    mids(k) = start + w / 2.0;
    start = start + w;
  }
}

void Range(Vector& values, int n, double observed, double& lo, double& hi) {
  ShellSort(n, values);
  lo = n >= 1 ? values(1) : observed;
  hi = n >= 1 ? values(n) : observed;
  if (observed < lo) lo = observed;
  if (observed > hi) hi = observed;
}

}  // namespace

void TextHistogram(std::ostream& report, Vector& values, int n, char marker, double observed) {
  constexpr int C = 20;
  double lo = 0, hi = 0;
  Range(values, n, observed, lo, hi);
  // C - 1 widths span lo to hi, so the first mid is lo and the last is hi; when every value equals
  // the observed one, w is 0 and every class stays empty.
  const double w = (hi - lo) / (C - 1);
  Vector mids(C);
  ClassMids(lo, w, C, mids);
  int observed_class = 0;
  for (int k = 1; k <= C; ++k) {
    const double a = mids(k) - w / 2.0, b = mids(k) + w / 2.0;
    int count = 0;
    for (int v = 1; v <= n; ++v)
      if (a < values(v) && values(v) <= b) ++count;
    if (n >= 1 && a < observed && observed <= b && observed_class == 0) observed_class = k;
    report << FormatFixed(mids(k), 8, 3) << "    |";
    if (k == observed_class) report << marker;
    report << std::string(static_cast<std::size_t>(count), '*') << '\n';
  }
}

void HistogramClasses(Vector& values, int n, int C, double observed, Vector& mids, IVector& counts,
                      int& observed_class, double* width) {
  double lo = 0, hi = 0;
  Range(values, n, observed, lo, hi);
  const double w = C > 1 ? (hi - lo) / (C - 1) : 0.0;
  if (width != nullptr) *width = w;
  if (mids.size() < C) mids.resize(C);
  if (counts.size() < C) counts.resize(C);
  ClassMids(lo, w, C, mids);
  observed_class = 0;
  for (int k = 1; k <= C; ++k) {
    const double a = mids(k) - w / 2.0, b = mids(k) + w / 2.0;
    int count = 0;
    for (int v = 1; v <= n; ++v)
      if (a < values(v) && values(v) <= b) ++count;
    counts(k) = count;
    if (a < observed && observed <= b) observed_class = k;
  }
}

}  // namespace dravina
