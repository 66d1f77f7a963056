/*
 * Classical scaling from squared distances. ScaleSquaredDistances builds -1/2 H E H in the
 * workspace, and DecomposeInWorkspace turns it into decreasing eigenvalues and eigenvector
 * columns. ScaledAxes then multiplies each column by the root of its eigenvalue. The public
 * routines reserve the workspace, run those steps and copy the eigenvalues out; the overloads
 * without a workspace make a temporary one per call.
 */
#include "basic/principal_coordinates.h"

#include <cmath>

#include "basic/eigen.h"
#include "basic/linalg.h"

namespace dravina {

Status DecomposeInWorkspace(EstimationWorkspace& ws, int K) {
  Tridiagonalize(ws.Decomposed, K, ws.Lambda, ws.Offdiag, ws.EigenWork);
  Status status = TridiagonalQL(ws.Lambda, ws.Offdiag, K, ws.Decomposed);
  // A failed QL step returns before sorting, leaving ws.Lambda and ws.Decomposed unsorted.
  if (!status) return status;
  SortEigen(ws.Lambda, ws.Decomposed, K);
  return status;
}

Status ScaleSquaredDistances(const Matrix& e, int K, EstimationWorkspace& ws) {
  CentringTripleProduct(e, K, ws.Decomposed, ws.Product);
  MatScale(ws.Decomposed, K, ws.Decomposed, -0.5);
  Status status = DecomposeInWorkspace(ws, K);
  if (!status) return status;
  // Clamping after the sort keeps the order non-increasing and lets ScaledAxes take square roots.
  for (int j = 1; j <= K; ++j)
    if (ws.Lambda(j) < 0.0) ws.Lambda(j) = 0.0;
  return status;
}

void ScaledAxes(const EstimationWorkspace& ws, int K, int columns, Matrix& c) {
  for (int j = 1; j <= columns; ++j) {
    const double root = std::sqrt(ws.Lambda(j));
    for (int i = 1; i <= K; ++i) c(i, j) = root * ws.Decomposed(i, j);
  }
}

Status PrincipalCoordinates(const Matrix& e, int K, Matrix& c, Vector& lambda,
                            EstimationWorkspace& ws) {
  ws.Reserve(K);
  Status status = ScaleSquaredDistances(e, K, ws);
  if (!status) return status;
  for (int j = 1; j <= K; ++j) lambda(j) = ws.Lambda(j);
  ScaledAxes(ws, K, K, c);
  return status;
}

Status PrincipalCoordinates(const Matrix& e, int K, Matrix& c, Vector& lambda) {
  EstimationWorkspace ws;
  return PrincipalCoordinates(e, K, c, lambda, ws);
}

Status PrincipalCoordinatesOfDistances(Matrix& a, int K, Matrix& c, double& total, Vector& percent,
                                       Vector& lambda, EstimationWorkspace& ws) {
  // The caller's matrix is overwritten with the squares.
  for (int i = 1; i <= K; ++i)
    for (int j = 1; j <= K; ++j) a(i, j) = a(i, j) * a(i, j);
  ws.Reserve(K);
  // Zeroed first, so a failed decomposition leaves total at 0.
  total = 0.0;
  Status status = ScaleSquaredDistances(a, K, ws);
  if (!status) return status;
  for (int j = 1; j <= K; ++j) {
    lambda(j) = ws.Lambda(j);
    total += lambda(j);
  }
  // Example: eigenvalues 6, 3 and 1 give total 10 and percents 60, 30 and 10.
  for (int j = 1; j <= K; ++j) percent(j) = total != 0.0 ? lambda(j) / total * 100 : 0.0;
  ScaledAxes(ws, K, K, c);
  return status;
}

Status PrincipalCoordinatesOfDistances(Matrix& a, int K, Matrix& c, double& total, Vector& percent,
                                       Vector& lambda) {
  EstimationWorkspace ws;
  return PrincipalCoordinatesOfDistances(a, K, c, total, percent, lambda, ws);
}

}  // namespace dravina
