// Work buffers of the estimators (mean form, Sigma K) and of classical
// scaling.
//
// The estimators run inside resampling loops thousands of times. Every K x K
// buffer they need, the scratch of the eigen decomposition included, lives in
// an EstimationWorkspace that the caller keeps (one per thread); once it has
// served the largest K and N of a run, a successful call allocates nothing.
// The contents between calls mean nothing.
#pragma once

#include "basic/eigen.h"
#include "basic/matrix.h"

namespace dravina {

// Landmark pairs whose moments are accumulated together, in registers.
inline constexpr int kPairBlock = 8;

struct EstimationWorkspace {
  // Makes room for K landmarks (allocates only when growing).
  void Reserve(int K);
  // Makes room for the coordinates of N observations.
  void ReserveObservations(int K, int D, int N);

  Matrix Ebar;             // mean squared distances (lower triangle)
  Matrix Var;              // their variance (lower triangle)
  Matrix G;                // corrected squared distances
  Matrix Product;          // intermediate of the centring product, (K + 1) x K
  Matrix Decomposed;       // matrix decomposed in place, then its eigenvectors
  Vector Lambda;           // its eigenvalues
  Vector Offdiag;          // the sub-diagonal of its tridiagonal form
  EigenScratch EigenWork;  // scratch of the decomposition
  Matrix Coords;           // observations laid out by dimension: Coords((o - 1) D + c, k)
  Vector Block;            // squared distances of one block of pairs, all observations
  Matrix Scaled;           // eigenvector columns times root eigenvalues, transposed
};

}  // namespace dravina
