// Dense matrix and vector primitives, the sorts and the median.
//
// Plain procedures over Matrix / Vector / IVector (1-based, see matrix.h).
// Inputs come first, then the order(s), then the destination. The caller
// sizes every destination; no routine resizes a caller's matrix. The order
// passed (n, or n and m) may be smaller than the allocation: only the leading
// block is touched.
//
// Sums of products are accumulated term by term in increasing index order
// into a destination element that starts at 0, so results are reproducible to
// the last bit. The loops are arranged for contiguous row access without
// changing that per-element order.
#pragma once

#include <type_traits>

#include "basic/matrix.h"

namespace dravina {

void ZeroSquare(Matrix& a, int n);
void ZeroRect(Matrix& a, int n, int m);
void ZeroVector(Vector& v, int n);

void CopySquare(const Matrix& a, int n, Matrix& b);
void CopyRect(const Matrix& a, int n, int m, Matrix& b);
// b(i, j) = a(j, i); b must not be a.
void TransposeSquare(const Matrix& a, int n, Matrix& b);

// c(i, j) = a(i, j) - b(i, j), n x n.
void MatSubtract(const Matrix& a, const Matrix& b, int n, Matrix& c);
// c(i, j) = a(i, j) * b(i, j), n x n.
void MatElementProduct(const Matrix& a, const Matrix& b, int n, Matrix& c);
// b(i, j) = a(i, j) * s, n x n (b may be a).
void MatScale(const Matrix& a, int n, Matrix& b, double s);
// b(i, j) = a(i, j) * s, n x m (b may be a).
void MatScaleRect(const Matrix& a, int n, int m, Matrix& b, double s);

// c (n x m) = a (n x n) * b (n x m); each c(i, j) is the sum over k = 1..n in
// that order. c must not be a or b.
void MatMultiply(const Matrix& a, const Matrix& b, int n, Matrix& c, int m);

// d = (a * b) * c, all n x n, the intermediate product held in `scratch`
// (at least n x n; resized when smaller). d must not be a, b, c or scratch.
void MatTripleProduct(const Matrix& a, const Matrix& b, const Matrix& c, Matrix& d, int n,
                      Matrix& scratch);
// As above with a scratch matrix of its own (allocates; not for inner loops).
void MatTripleProduct(const Matrix& a, const Matrix& b, const Matrix& c, Matrix& d, int n);

// d = (H e) H with H the centring matrix of order n (H(i, i) = 1 - 1/n,
// H(i, j) = -1/n), to the last bit equal to MatTripleProduct(H, e, H, d, n)
// with that H, in half the operations: the products -e(k, j)/n are shared
// between rows and so are the partial sums before the diagonal term.
// `scratch` is resized to (n + 1) x n when smaller. d must not be e.
void CentringTripleProduct(const Matrix& e, int n, Matrix& d, Matrix& scratch);

// Pearson product-moment correlation of x(1..n) and y(1..n). When either
// vector has no spread (or n < 1) the coefficient is undefined; r is then 0.
void Correlation(const Vector& x, const Vector& y, int n, double& r);

// Sorts a(1..n) ascending in place: diminishing-increment insertion sort with
// halving gaps (the order of the passes fixes where equal values end up).
void ShellSort(int n, Vector& a);

// idx(1..n) = the permutation listing a ascending (heap sort on the index; a
// is not changed). Equal values come out in the order this heap sort leaves.
void IndexSort(int n, const Vector& a, IVector& idx);

// Scratch storage for the companion sorts; keep one per loop to avoid
// allocating on every call. Grows on demand.
struct SortScratch {
  IVector Idx;
  Vector Real;
  IVector Integer;
  void Reserve(int n);
};

namespace detail {
// v(j) = copy(idx(j)), j = 1..n, through the scratch copy of v's type.
void ApplyOrder(int n, const IVector& idx, Vector& v, SortScratch& s);
void ApplyOrder(int n, const IVector& idx, IVector& v, SortScratch& s);
}  // namespace detail

// Sorts a(1..n) ascending (order of IndexSort) and applies the same
// permutation to every companion. Companions are Vector or IVector.
template <typename B, typename C>
void SortCarry2(int n, Vector& a, B& b, C& c, SortScratch& s) {
  if (n < 1) return;
  s.Reserve(n);
  IndexSort(n, a, s.Idx);
  detail::ApplyOrder(n, s.Idx, a, s);
  detail::ApplyOrder(n, s.Idx, b, s);
  detail::ApplyOrder(n, s.Idx, c, s);
}
template <typename B, typename C>
void SortCarry2(int n, Vector& a, B& b, C& c) {
  SortScratch s;
  SortCarry2(n, a, b, c, s);
}

template <typename B, typename C, typename D, typename E>
void SortCarry4(int n, Vector& a, B& b, C& c, D& d, E& e, SortScratch& s) {
  if (n < 1) return;
  s.Reserve(n);
  IndexSort(n, a, s.Idx);
  detail::ApplyOrder(n, s.Idx, a, s);
  detail::ApplyOrder(n, s.Idx, b, s);
  detail::ApplyOrder(n, s.Idx, c, s);
  detail::ApplyOrder(n, s.Idx, d, s);
  detail::ApplyOrder(n, s.Idx, e, s);
}
template <typename B, typename C, typename D, typename E>
void SortCarry4(int n, Vector& a, B& b, C& c, D& d, E& e) {
  SortScratch s;
  SortCarry4(n, a, b, c, d, e, s);
}

// Median of v(1..n); v is left sorted ascending (ShellSort). An empty vector
// (n < 1) has no median; result is then 0.
void MedianOf(Vector& v, int n, double& result);

}  // namespace dravina
