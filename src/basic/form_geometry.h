// Geometry of one configuration (K landmarks in D dimensions, a K x D
// matrix): centring, the outer-product matrix, squared distances and the form
// matrix of inter-landmark distances, and the element-wise mean of matrices.
//
// Distances use coordinates 1..3 when D = 3 and 1..2 otherwise. Nothing here
// fails: the caller sizes every matrix.
#pragma once

#include <vector>

#include "basic/matrix.h"

namespace dravina {

// Subtracts from every coordinate column of x (K x D) its mean over the K
// landmarks.
void CentreConfiguration(Matrix& x, int K, int D);

// b(i, j) = sum over c = 1..D of x(i, c) * x(j, c), all i, j = 1..K.
void OuterProduct(const Matrix& x, int K, int D, Matrix& b);

// e(i, j) = squared Euclidean distance between landmarks i and j.
void SquaredDistanceMatrix(const Matrix& x, int K, int D, Matrix& e);

// f(i, j) = Euclidean distance between landmarks i and j: the form matrix.
void FormMatrix(const Matrix& x, int K, int D, Matrix& f);

// m = element-wise mean of list[1..N] (element 0 unused, as in Sample::Obs);
// only the lower triangles are read, m is written whole (symmetric).
void MeanOfMatrices(const std::vector<Matrix>& list, int K, int N, Matrix& m);

}  // namespace dravina
