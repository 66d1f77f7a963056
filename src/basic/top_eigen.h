// The D largest eigenpairs of a real symmetric K x K matrix, for callers that
// use only those: principal coordinates keep the first D axes, so the mean
// form of a resample needs 2 or 3 eigenpairs of K.
//
// Method: subspace iteration with Rayleigh-Ritz on a block of D + 1 vectors
// (fewer when K is smaller), from a fixed start block, so the result is a
// deterministic function of the matrix. Each step multiplies the block by the
// matrix, solves the small projected problem and takes the Ritz vectors'
// images as the next block. The iteration stops when the residuals
// |A u - theta u| of the top D Ritz pairs, divided by a certified gap, bound
// the eigenvector error below kTopEigenVectorTolerance. The gap is certified
// without knowing eigenvalue D + 1: the eigenvalues not found satisfy
// sum lambda^2 = |A|_F^2 - sum theta_j^2, so none exceeds the root of that
// rest in magnitude.
//
// When the iteration cannot vouch for its answer (the gap between eigenvalue
// D and the rest, or between two of the top D, is poor; convergence is slow;
// the input is not finite; K is small) the full decomposition runs instead:
// Tridiagonalize, TridiagonalQL and SortEigen on a copy, exactly the steps and
// so exactly the numbers of a caller that decomposes the whole matrix.
//
// Eigenvector signs are arbitrary on both paths. Results of the iteration
// agree with the full decomposition to rounding level, not bit for bit.
#pragma once

#include "basic/eigen.h"
#include "basic/matrix.h"
#include "basic/status.h"

namespace dravina {

// Bound on the eigenvector error (sine of the angle to the true vector) that
// the iteration must reach before its result is taken.
inline constexpr double kTopEigenVectorTolerance = 1e-11;

// Smallest gap (relative to the largest eigenvalue's magnitude) that the
// iteration accepts between eigenvalue D and the rest and within the top D.
inline constexpr double kTopEigenGapTolerance = 1e-3;

// Below this order the full decomposition is as fast; it is always used.
inline constexpr int kTopEigenMinimumOrder = 16;

enum class TopEigenPath { Iteration, FullDecomposition };

// Why the full decomposition ran.
enum class TopEigenFallback {
  None,        // the iteration's result was taken
  SmallOrder,  // K below kTopEigenMinimumOrder, or D + 1 >= K
  PoorGap,     // a gap within the top D or below eigenvalue D is too small
  Slow,        // the iteration would not converge within its budget
  NotFinite,   // the matrix holds a value that is not finite
  Requested,   // the options asked for it
};

struct TopEigenInfo {
  TopEigenPath Path = TopEigenPath::Iteration;
  TopEigenFallback Reason = TopEigenFallback::None;
  int Iterations = 0;  // block multiplications done (also when falling back)
};

struct TopEigenOptions {
  int MaxIterations = 0;  // 0: a budget that keeps the worst case near the full cost
  int MinimumOrder = kTopEigenMinimumOrder;
  bool ForceFullDecomposition = false;
};

// Work buffers. Grows on demand and is then reused: once it has served the
// largest K and D of a run, a call allocates nothing. Keep one per thread.
struct TopEigenWorkspace {
  void Reserve(int K, int D);

  // Internal to TopEigenpairs; their contents between calls mean nothing.
  Matrix Block;      // K x p, the current orthonormal block (column r = vector r)
  Matrix Image;      // K x p, the matrix times the block
  Matrix Ritz;       // K x p, Ritz vectors
  Matrix RitzImage;  // K x p, the matrix times the Ritz vectors
  Matrix Projected;  // p x p, then its eigenvectors
  Vector ProjectedValues;
  Vector ProjectedOffdiag;
  Matrix Full;  // K x K, the fallback decomposition
  Vector FullValues;
  Vector FullOffdiag;
  EigenScratch EigenWork;  // scratch of the decompositions
};

// The D largest eigenvalues of the symmetric matrix a (leading K x K block;
// only its lower triangle is read) into values(1..D), decreasing, and their
// unit eigenvectors into columns 1..D of vectors (rows 1..K). values and
// vectors are sized by the caller (at least D, at least K x D). Requires
// 1 <= D <= K. Fails only when the full decomposition does not converge
// (kEigenNoConvergence), which non-finite input leads to.
Result<TopEigenInfo> TopEigenpairs(const Matrix& a, int K, int D, Vector& values, Matrix& vectors,
                                   TopEigenWorkspace& ws, const TopEigenOptions& options = {});

}  // namespace dravina
