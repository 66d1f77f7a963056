// Percentile confidence bounds of resampled ratio matrices, and the two
// frequency tables of resampled statistics (a text histogram for the report,
// class mids and counts for the histogram window).
#pragma once

#include <ostream>
#include <string>

#include "basic/matrix.h"
#include "basic/status.h"

namespace dravina {

// Indices of the percentile bounds among M sorted values:
// l = trunc(alpha/2 * (M - 1)), h = trunc((1 - alpha/2) * (M + 1)).
void PercentileIndices(double alpha, int M, int& l, int& h);

// Whether alpha and M give bounds inside 1..M; the warning explains why the
// intervals cannot be computed otherwise.
Status CheckPercentileOptions(double alpha, int M);

// stored is P x M: stored(p, b) is pair p of resampled matrix b (pair order).
// For every pair i > j: lower(i,j) = v(l), upper(i,j) = v(h) of its sorted
// values. `scratch` (size >= M) is reused. Bounds must be valid (see above).
void PercentileBounds(const Matrix& stored, int K, int M, double alpha, Matrix& lower,
                      Matrix& upper, Vector& scratch);

// Twenty report lines "mid    |" + marker + one "*" per value; sorts values.
void TextHistogram(std::ostream& report, Vector& values, int n, char marker, double observed);

// C classes of equal width between the smallest and largest of the values and
// the observed value; observedClass is the last class holding the observed
// value, 0 if none. Class k holds the values in (mids(k) - w/2, mids(k) + w/2];
// w is stored in *width when it is given. Sorts values.
void HistogramClasses(Vector& values, int n, int C, double observed, Vector& mids, IVector& counts,
                      int& observed_class, double* width = nullptr);

}  // namespace dravina
