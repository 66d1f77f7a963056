// Eigen decomposition of a real symmetric matrix in three fixed steps:
// Householder reduction to tridiagonal form, QL iteration with implicit
// shifts, and a sort of the eigenpairs by decreasing eigenvalue.
//
// Callers run the three steps in this order on a matrix they may destroy:
//
//   Tridiagonalize(a, n, d, e, scratch);
//   if (Status s = TridiagonalQL(d, e, n, a); !s) ...stop the run...
//   SortEigen(d, a, n);
//
// On return d(1..n) holds the eigenvalues (decreasing) and column j of a the
// unit eigenvector of d(j). Only the lower triangle of a's leading n x n block
// is read. Eigenvector signs are whatever the iteration produces.
#pragma once

#include <vector>

#include "basic/matrix.h"
#include "basic/status.h"

namespace dravina {

// Message of the error returned when one eigenvalue does not converge.
inline constexpr const char* kEigenNoConvergence =
    "Eigen decomposition failed to converge (too many iterations)";

// Iterations allowed for one eigenvalue before TridiagonalQL gives up.
inline constexpr int kEigenIterationLimit = 30;

// Work space of Tridiagonalize. It grows to the largest order it has served
// and is then reused without allocating; keep one per thread (the estimators
// keep theirs in their EstimationWorkspace).
struct EigenScratch {
  std::vector<double> Sums;  // the column sums of the accumulation step
};

// Reduces a to tridiagonal form: d(1..n) the diagonal, e(2..n) the
// sub-diagonal (e(1) = 0), a the orthogonal matrix of the transformation.
void Tridiagonalize(Matrix& a, int n, Vector& d, Vector& e, EigenScratch& scratch);

// Eigenvalues of the tridiagonal matrix (d, e) into d; starting from the
// matrix left by Tridiagonalize, the eigenvectors into the columns of a.
// e is destroyed. Fails (error status, kEigenNoConvergence) when one
// eigenvalue needs more than kEigenIterationLimit iterations, which is also
// what non-finite input leads to.
Status TridiagonalQL(Vector& d, Vector& e, int n, Matrix& a);

// Orders the eigenvalues decreasingly and the columns of a alike (selection
// sort; among equal values the one with the higher index comes first).
void SortEigen(Vector& d, Matrix& a, int n);

}  // namespace dravina
