// Classical scaling (principal coordinates): from a matrix of squared
// inter-landmark distances back to coordinates, the step that turns the
// corrected squared distances of the estimators into a mean form.
//
// The matrix decomposed is B = -1/2 H E H (H the centring matrix); its
// eigenvalues come in decreasing order with negative ones set to 0, and the
// coordinates on axis j are the eigenvector of eigenvalue j times its root.
// Every routine fails only when the eigen decomposition does not converge;
// the failure carries kEigenNoConvergence.
#pragma once

#include "basic/estimation_workspace.h"
#include "basic/matrix.h"
#include "basic/status.h"

namespace dravina {

// Classical scaling of a matrix of squared distances e (K x K): c(i, j) is
// coordinate j of landmark i, lambda(1..K) the eigenvalues.
Status PrincipalCoordinates(const Matrix& e, int K, Matrix& c, Vector& lambda);
Status PrincipalCoordinates(const Matrix& e, int K, Matrix& c, Vector& lambda,
                            EstimationWorkspace& ws);

// As PrincipalCoordinates from plain distances a, which are squared in place
// first. total = sum of the eigenvalues, percent(j) = lambda(j) / total * 100
// (0 when total is 0).
Status PrincipalCoordinatesOfDistances(Matrix& a, int K, Matrix& c, double& total, Vector& percent,
                                       Vector& lambda);
Status PrincipalCoordinatesOfDistances(Matrix& a, int K, Matrix& c, double& total, Vector& percent,
                                       Vector& lambda, EstimationWorkspace& ws);

// The steps above on the workspace, for the estimators (ws reserved for K):

// Eigen decomposition of ws.Decomposed (order K): eigenvalues decreasing
// into ws.Lambda, eigenvectors into the columns of ws.Decomposed.
Status DecomposeInWorkspace(EstimationWorkspace& ws, int K);

// B = -1/2 H E H decomposed in ws.Decomposed, negative eigenvalues set to 0
// in ws.Lambda.
Status ScaleSquaredDistances(const Matrix& e, int K, EstimationWorkspace& ws);

// c(i, j) = sqrt(ws.Lambda(j)) * ws.Decomposed(i, j) for j = 1..columns.
void ScaledAxes(const EstimationWorkspace& ws, int K, int columns, Matrix& c);

}  // namespace dravina
