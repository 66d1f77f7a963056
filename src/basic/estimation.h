// Mean form and Sigma K of one sample by the method of moments (Lele 1993),
// with the form matrix and principal-coordinates routines they rest on.
//
// The mean form comes from the inter-landmark distances only: the moments of
// each squared distance across the observations give a squared distance of
// the mean form corrected for the perturbation variance; principal
// coordinates turn that matrix back into coordinates. Sigma K follows from the
// mean outer-product matrix and the mean form.
//
// The estimators run inside resampling loops thousands of times. Every K x K
// buffer they need lives in an EstimationWorkspace that the caller keeps (one
// per thread); once it has served the largest K and N of a run, a successful
// call allocates nothing. Overloads without a workspace create one per call.
//
// Nothing here writes a report or shows a message: failures come back as
// values carrying the exact text for the user.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "basic/matrix.h"
#include "basic/records.h"
#include "basic/status.h"

namespace dravina {

// Work buffers of the estimators. Grows on demand; keep one per thread.
struct EstimationWorkspace {
  // Makes room for K landmarks (allocates only when growing).
  void Reserve(int K);
  // Makes room for the coordinates of N observations.
  void ReserveObservations(int K, int D, int N);

  // The buffers are internal to the estimators; their contents between calls
  // mean nothing.
  Matrix Ebar;        // mean squared distances (lower triangle)
  Matrix Var;         // their variance (lower triangle)
  Matrix G;           // corrected squared distances
  Matrix Product;     // intermediate of the centring product, (K + 1) x K
  Matrix Decomposed;  // matrix decomposed in place, then its eigenvectors
  Vector Lambda;
  Vector Offdiag;
  Matrix Coords;  // observations laid out by dimension: coords((o - 1) D + c, k)
  Vector Block;   // squared distances of one block of pairs, all observations
  Matrix Scaled;  // eigenvector columns times root eigenvalues, transposed
};

// Subtracts from every coordinate column of x (K x D) its mean over the K
// landmarks.
void CentreConfiguration(Matrix& x, int K, int D);

// b(i, j) = sum over c = 1..D of x(i, c) * x(j, c), all i, j = 1..K.
void OuterProduct(const Matrix& x, int K, int D, Matrix& b);

// e(i, j) = squared Euclidean distance between landmarks i and j (coordinates
// 1..3 when D = 3, 1..2 otherwise).
void SquaredDistanceMatrix(const Matrix& x, int K, int D, Matrix& e);

// f(i, j) = Euclidean distance between landmarks i and j: the form matrix.
void FormMatrix(const Matrix& x, int K, int D, Matrix& f);

// m = element-wise mean of list[1..N] (element 0 unused, as in Sample::Obs);
// only the lower triangles are read, m is written whole (symmetric).
void MeanOfMatrices(const std::vector<Matrix>& list, int K, int N, Matrix& m);

// Classical scaling of a matrix of squared distances e (K x K): c(i, j) is
// coordinate j of landmark i (axes in decreasing order of eigenvalue),
// lambda(1..K) the eigenvalues with negative ones set to 0. Fails only when
// the eigen decomposition does not converge.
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

enum class EstimationFailure {
  None,
  VarianceTooLarge,  // a corrected squared distance has a negative radicand
  NoConvergence,     // the eigen decomposition did not converge
  InvalidSample,     // N < 1, K < 2, D not 2 or 3, unsized arrays, non-finite data
};

struct MeanFormResult {
  bool Failed = false;
  EstimationFailure Failure = EstimationFailure::None;
  int Landmark = 0;     // VarianceTooLarge: the landmark the method names
  std::string Label;    // its label as stored in the sample
  std::string Message;  // the text to show the user (error)

  bool ok() const { return !Failed; }
};

// What EstimateMeanForm fills. Resampling loops that only use the mean form
// and its form matrix skip the mean outer product (needed only by
// EstimateSigmaK) and so half of the divisions over the observations.
enum class MeanFormParts { All, WithoutMeanOuter };

// Estimates the mean form: centres every observation in place, then fills
// MeanForm, MeanFormMatrix and (unless told otherwise) MeanOuter, all sized by
// the caller (Sample::SizeEstimates). With WithoutMeanOuter, MeanOuter is not
// touched on success. On failure the three are cleared to 0 and the result
// says why; the caller stops its analysis and, for VarianceTooLarge, writes
// WriteVarianceTooLargeReport into its report.
MeanFormResult EstimateMeanForm(Sample& sample, EstimationWorkspace& ws,
                                MeanFormParts parts = MeanFormParts::All);
MeanFormResult EstimateMeanForm(Sample& sample);

// Estimates Sigma K from MeanForm and MeanOuter (EstimateMeanForm first):
// SigmaK the improved estimate, SigmaKFurther the further-improved
// (positive semi-definite) one, rank the number of eigenvalues of the improved
// estimate kept. An eigenvalue counts as 0 when it is not greater than
// 1e-12 * max(1, largest eigenvalue). On failure both matrices are cleared,
// rank is 0 and the status carries the message.
Status EstimateSigmaK(Sample& sample, int& rank, EstimationWorkspace& ws);
Status EstimateSigmaK(Sample& sample, int& rank);

// "Variance too large!  Problem is with landmark: " followed by the label.
std::string VarianceTooLargeMessage(const std::string& label);

// The error paragraph a report carries when the mean form estimation stopped
// at the given landmark label.
void WriteVarianceTooLargeReport(std::ostream& report, const std::string& label);

}  // namespace dravina
