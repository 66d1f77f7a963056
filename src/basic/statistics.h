// Ratio matrices of form matrices, the canonical pair order, the max/min
// statistic and its bootstrap tail probability, and per-observation distance
// vectors.
//
// Pair order: the strict lower triangle, row i = 1..K outer, column
// j = 1..i-1 inner: (2,1), (3,1), (3,2), (4,1), ...
#pragma once

#include "basic/matrix.h"
#include "basic/records.h"

namespace dravina {

inline int PairCount(int K) { return K * (K - 1) / 2; }

// C(i,j) = A(i,j) / B(i,j) when both are positive, otherwise 0.
void FormRatioMatrix(const Matrix& A, const Matrix& B, int K, Matrix& C);

// v(1..P) = strict lower triangle of M in pair order; returns P.
int PairVector(const Matrix& M, int K, Vector& v);

// max/min over the strict lower triangle, seeded from M(2,1) and M(3,1).
// Needs K >= 3 and a positive minimum (see FindZeroPair).
double MaxMinStatistic(const Matrix& M, int K);

// Shell-sorts v(1..P) ascending and returns v(P) / v(1).
double SortedMaxMin(Vector& v, int P);

// The largest over the smallest pair entry of M in one pass: the value of
// SortedMaxMin of M's pair vector without sorting it (resampling loops).
double PairMaxOverMin(const Matrix& M, int K);

// (c + 1) / (B + 1), c = number of s(b) >= observed.
double TailProbability(double observed, const Vector& s, int B);

// Finds the first pair (in pair order) whose entry is not positive; returns
// false when every pair is positive.
bool FindZeroPair(const Matrix& M, int K, int& i, int& j);

// Finds the first pair (in pair order) of a form matrix whose distance is so
// small against the largest distance of the form (at most 1e-9 of it) that
// the two landmarks coincide up to round-off; ratios of such a distance are
// meaningless. Returns false when no pair coincides.
bool FindCoincidentPair(const Matrix& form, int K, int& i, int& j);

// Row n (1..N) of out (N x P) is the pair vector of the distances of
// observation n, from coordinates 1..2 (D = 2) or 1..3 (D = 3).
void FormDistanceVectors(const Sample& sample, Matrix& out);

}  // namespace dravina
