// Percentile bounds of resampled ratio matrices by selection: for every pair
// only the two order statistics that bound the interval are found, in linear
// expected time, instead of sorting all M values.
#pragma once

#include "basic/matrix.h"

namespace dravina {

// stored is P x M: stored(p, b) is pair p of resampled matrix b (pair order).
// For every pair i > j: lower(i, j) and upper(i, j) are the l-th and h-th
// smallest of its M values (PercentileIndices), the values a full ascending
// sort would put there; every other element of lower and upper is set to 0.
// The bounds must lie inside 1..M (CheckPercentileOptions); the M values
// must not be NaN (ratios of distances never are). `scratch` (grown to M when smaller) serves the
// calling thread. The pairs are shared among `threads` threads: 1 runs them on the calling thread
// alone, 0 on the default team.
void PercentileBoundsBySelection(const Matrix& stored, int K, int M, double alpha, Matrix& lower,
                                 Matrix& upper, Vector& scratch, int threads);

}  // namespace dravina
