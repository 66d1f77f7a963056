/*
 * Tests the symmetric eigen-decomposition of basic/eigen.h on 1-based Matrix and Vector.
 * Tridiagonalize reduces the matrix to a diagonal d and a subdiagonal e and keeps the
 * transformation in the matrix; TridiagonalQL turns these into eigenvalues in d and eigenvectors
 * in the matrix's columns; SortEigen orders them by decreasing value. Decompose runs the three in
 * that order. Results are compared with Eigen's own solver, with a plain element-by-element
 * statement of the method bit for bit, and on repeated, diagonal, tied and non-finite cases.
 */
#include "basic/eigen.h"

#include <gtest/gtest.h>

#include <Eigen/Dense>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace dravina {
namespace {

struct Decomposition {
  Status Outcome;
  Vector D;
  Matrix V;
};

Decomposition Decompose(const Matrix& a, int n) {
  // V starts as a copy of the input and is overwritten in place by both stages.
  Decomposition out{Status::Ok(), Vector(n), a};
  Vector e(n);
  EigenScratch scratch;
  Tridiagonalize(out.V, n, out.D, e, scratch);
  out.Outcome = TridiagonalQL(out.D, e, n, out.V);
  // Sorting is done only when the iteration converged; after a failure D and V are left as the
  // iteration stopped.
  if (out.Outcome) SortEigen(out.D, out.V, n);
  return out;
}

Eigen::MatrixXd RandomOrthogonal(int n, std::mt19937& rng) {
  std::normal_distribution<double> z;
  Eigen::MatrixXd g(n, n);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) g(i, j) = z(rng);
  // The Q factor of a matrix of normal samples is orthogonal, which lets a chosen spectrum be
  // hidden behind random eigenvectors.
  return Eigen::HouseholderQR<Eigen::MatrixXd>(g).householderQ();
}

Matrix FromEigen(const Eigen::MatrixXd& m) {
  // Shifts 0-based Eigen indices to the 1-based indices of Matrix.
  Matrix out(static_cast<int>(m.rows()), static_cast<int>(m.cols()));
  for (int i = 1; i <= out.rows(); ++i)
    for (int j = 1; j <= out.cols(); ++j) out(i, j) = m(i - 1, j - 1);
  return out;
}

// Eigenvalues against Eigen's solver, decreasing order, orthonormal columns
// and A v = lambda v.
void CheckAgainstEigen(const Eigen::MatrixXd& sym, const std::string& what) {
  const int n = static_cast<int>(sym.rows());
  const Decomposition got = Decompose(FromEigen(sym), n);
  ASSERT_TRUE(got.Outcome.ok()) << what;
  // Eigen lists eigenvalues increasing, so the j-th decreasing value is its entry n - j; for n =
  // 3, j = 1 compares with entry 2, the largest.
  const Eigen::SelfAdjointEigenSolver<Eigen::MatrixXd> ref(sym);
  // Tolerances grow with the Frobenius norm, but never drop below absolute 1e-12.
  const double scale = std::max(1.0, sym.norm());
  for (int j = 1; j <= n; ++j) {
    EXPECT_NEAR(got.D(j), ref.eigenvalues()(n - j), 1e-12 * scale) << what << " eigenvalue " << j;
    if (j > 1) {
      EXPECT_GE(got.D(j - 1), got.D(j)) << what;
    }
  }
  Eigen::MatrixXd v(n, n);
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) v(i - 1, j - 1) = got.V(i, j);
  // Columns must be orthonormal: V transposed times V within 1e-12 n of the identity.
  EXPECT_LT((v.transpose() * v - Eigen::MatrixXd::Identity(n, n)).norm(), 1e-12 * n) << what;
  for (int j = 0; j < n; ++j) {
    const Eigen::VectorXd residual = sym * v.col(j) - got.D(j + 1) * v.col(j);
    EXPECT_LT(residual.norm(), 1e-12 * scale) << what << " column " << j + 1;
  }
}

// The reduction and the QL iteration written out plainly, element by
// element and column by column as the method is stated. The library reorders
// loops for speed; its results must be the same to the last bit.
double SignOf(double x, double y) { return y >= 0.0 ? std::fabs(x) : -std::fabs(x); }

void PlainTridiagonalize(Matrix& a, int n, Vector& d, Vector& e) {
  // Works from the last row up; row i is reduced using only its first l = i - 1 entries.
  for (int i = n; i >= 2; --i) {
    const int l = i - 1;
    double h = 0.0, scale = 0.0;
    if (l > 1) {
      for (int k = 1; k <= l; ++k) scale += std::fabs(a(i, k));
      // A zero row left of the diagonal needs no reflection; h stays 0, and that 0 in d(i) later
      // tells the second pass to skip row i.
      if (scale == 0.0) {
        e(i) = a(i, l);
      } else {
        for (int k = 1; k <= l; ++k) {
          // Dividing by the row's absolute sum keeps h, the sum of squares, from overflowing or
          // underflowing.
          a(i, k) /= scale;
          h += a(i, k) * a(i, k);
        }
        double f = a(i, l);
        // g takes the sign opposite to f, so f - g adds magnitudes instead of cancelling.
        double g = -SignOf(std::sqrt(h), f);
        e(i) = scale * g;
        h -= f * g;
        a(i, l) = f - g;
        f = 0.0;
        for (int j = 1; j <= l; ++j) {
          // The upper triangle stores u / h for the accumulation below.
          a(j, i) = a(i, j) / h;
          g = 0.0;
          for (int k = 1; k <= j; ++k) g += a(j, k) * a(i, k);
          for (int k = j + 1; k <= l; ++k) g += a(k, j) * a(i, k);
          e(j) = g / h;
          f += e(j) * a(i, j);
        }
        // hh corrects e so that the update below stays symmetric.
        const double hh = f / (h + h);
        for (int j = 1; j <= l; ++j) {
          f = a(i, j);
          g = e(j) - hh * f;
          e(j) = g;
          for (int k = 1; k <= j; ++k) a(j, k) -= (f * e(k) + g * a(i, k));
        }
      }
    } else {
      e(i) = a(i, l);
    }
    // d(i) holds h until the second pass, marking whether row i was transformed.
    d(i) = h;
  }
  d(1) = 0.0;
  e(1) = 0.0;
  // Second pass: builds the transformation in the matrix, then moves the diagonal into d and sets
  // the row and column of i to the identity.
  for (int i = 1; i <= n; ++i) {
    const int l = i - 1;
    if (d(i) != 0.0) {
      for (int j = 1; j <= l; ++j) {
        double g = 0.0;
        for (int k = 1; k <= l; ++k) g += a(i, k) * a(k, j);
        for (int k = 1; k <= l; ++k) a(k, j) -= g * a(k, i);
      }
    }
    d(i) = a(i, i);
    a(i, i) = 1.0;
    for (int j = 1; j <= l; ++j) a(j, i) = a(i, j) = 0.0;
  }
}

bool PlainQL(Vector& d, Vector& e, int n, Matrix& z) {
  // Shifts e so that e(i) couples i and i + 1 instead of i and i - 1.
  for (int i = 2; i <= n; ++i) e(i - 1) = e(i);
  e(n) = 0.0;
  for (int l = 1; l <= n; ++l) {
    int iter = 0, m;
    do {
      for (m = l; m <= n - 1; ++m) {
        const double dd = std::fabs(d(m)) + std::fabs(d(m + 1));
        // e(m) counts as negligible when adding it to its neighbours' size leaves that size
        // unchanged; the sum and the comparison are made in long double.
        if (static_cast<long double>(std::fabs(e(m))) + dd == static_cast<long double>(dd)) break;
      }
      if (m != l) {
        // Each eigenvalue gets at most 30 iterations; beyond that the routine gives up and reports
        // failure.
        if (iter++ == 30) return false;
        // The shift is taken from the leading 2 x 2 block of the unreduced part.
        double g = (d(l + 1) - d(l)) / (2.0 * e(l));
        double r = std::sqrt(g * g + 1.0);
        g = d(m) - d(l) + e(l) / (g + SignOf(r, g));
        double s = 1.0, c = 1.0, p = 0.0;
        for (int i = m - 1; i >= l; --i) {
          double f = s * e(i);
          const double b = c * e(i);
          // Dividing by the larger of f and g keeps the rotation's quotient at most 1 in size.
          if (std::fabs(f) >= std::fabs(g)) {
            c = g / f;
            r = std::sqrt(c * c + 1.0);
            e(i + 1) = f * r;
            s = 1.0 / r;
            c *= s;
          } else {
            s = f / g;
            r = std::sqrt(s * s + 1.0);
            e(i + 1) = g * r;
            c = 1.0 / r;
            s *= c;
          }
          g = d(i + 1) - p;
          r = (d(i) - g) * s + 2.0 * c * b;
          p = s * r;
          d(i + 1) = g + p;
          g = c * r - b;
          // The same rotation is applied to columns i and i + 1, accumulating the eigenvectors.
          for (int k = 1; k <= n; ++k) {
            f = z(k, i + 1);
            z(k, i + 1) = s * z(k, i) + c * f;
            z(k, i) = c * z(k, i) - s * f;
          }
        }
        d(l) -= p;
        e(l) = g;
        // Zeroing e(m) splits the problem at m, so the search above ends there next time.
        e(m) = 0.0;
      }
    } while (m != l);
  }
  return true;
}

TEST(Eigen, SameBitsAsThePlainStatementOfTheMethod) {
  // Fixed seeds make every test repeat exactly; order 1 is included, where neither stage does any
  // work.
  std::mt19937 rng(31);
  std::uniform_real_distribution<double> u(-3, 3);
  for (int n : {1, 2, 3, 5, 9, 16, 33, 70}) {
    Matrix a(n, n);
    for (int i = 1; i <= n; ++i)
      for (int j = 1; j <= n; ++j)
        a(i, j) = u(rng);  // upper triangle differs: only the lower is read
    Matrix fast = a, plain = a;
    Vector d1(n), e1(n), d2(n), e2(n);
    EigenScratch scratch;
    Tridiagonalize(fast, n, d1, e1, scratch);
    PlainTridiagonalize(plain, n, d2, e2);
    // Exact equality, not a tolerance: d, e and the matrix must match bit for bit after each
    // stage.
    ASSERT_EQ(d1, d2) << "n = " << n;
    ASSERT_EQ(e1, e2) << "n = " << n;
    ASSERT_EQ(fast, plain) << "n = " << n;
    ASSERT_TRUE(TridiagonalQL(d1, e1, n, fast).ok());
    ASSERT_TRUE(PlainQL(d2, e2, n, plain));
    EXPECT_EQ(d1, d2) << "n = " << n;
    EXPECT_EQ(fast, plain) << "n = " << n;
  }
}

TEST(Eigen, RandomSymmetricMatricesOfSeveralOrders) {
  std::mt19937 rng(2024);
  std::uniform_real_distribution<double> u(-5, 5);
  for (int n : {1, 2, 3, 4, 7, 12, 30, 64}) {
    Eigen::MatrixXd a(n, n);
    // Only the lower triangle is drawn and mirrored, so the matrix is exactly symmetric.
    for (int i = 0; i < n; ++i)
      for (int j = 0; j <= i; ++j) a(i, j) = a(j, i) = u(rng);
    CheckAgainstEigen(a, "order " + std::to_string(n));
  }
}

TEST(Eigen, RepeatedEigenvalues) {
  std::mt19937 rng(5);
  const std::vector<std::vector<double>> spectra = {
      {3, 3, 1, 1, -2}, {2, 2, 2, 2}, {0, 0, 0, 5, 5, 5, -1}, {1e3, 1e3, 1e-9, 0, 0}};
  for (const auto& spectrum : spectra) {
    const int n = static_cast<int>(spectrum.size());
    const Eigen::MatrixXd q = RandomOrthogonal(n, rng);
    Eigen::VectorXd lambda(n);
    for (int i = 0; i < n; ++i) lambda(i) = spectrum[static_cast<std::size_t>(i)];
    Eigen::MatrixXd a = q * lambda.asDiagonal() * q.transpose();
    // Averaging with the transpose removes the rounding asymmetry of the product, making the input
    // exactly symmetric.
    a = 0.5 * (a + a.transpose()).eval();
    CheckAgainstEigen(a, "spectrum of order " + std::to_string(n));
  }
}

TEST(Eigen, OrderOneAndDiagonalNeedNoIteration) {
  // An order-1 matrix is its own eigenvalue, with eigenvector 1.
  Matrix one(1, 1, -4.5);
  Decomposition got = Decompose(one, 1);
  ASSERT_TRUE(got.Outcome.ok());
  EXPECT_EQ(got.D(1), -4.5);
  EXPECT_EQ(got.V(1, 1), 1.0);

  // A diagonal matrix comes back exactly: its diagonal sorted decreasingly,
  // unit vectors as eigenvectors. Only the leading 4 x 4 block is used.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Row and column 5 are NaN; a result free of NaN shows that only the leading n x n block is
  // read.
  Matrix diag(5, 5, nan);
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= 4; ++j) diag(i, j) = 0.0;
  diag(1, 1) = 2, diag(2, 2) = -1, diag(3, 3) = 7, diag(4, 4) = 0.5;
  got = Decompose(diag, 4);
  ASSERT_TRUE(got.Outcome.ok());
  const double values[] = {7, 2, 0.5, -1};
  // The original index of each sorted value: 7 came from row 3, 2 from row 1, 0.5 from row 4, -1
  // from row 2.
  const int from[] = {3, 1, 4, 2};
  for (int j = 1; j <= 4; ++j) {
    EXPECT_EQ(got.D(j), values[j - 1]);
    // Signs are not fixed, so only absolute values are compared with the unit vectors.
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(std::fabs(got.V(i, j)), i == from[j - 1] ? 1.0 : 0.0);
  }
}

TEST(SortEigen, TiesPutTheHigherOriginalIndexFirst) {
  Vector d(4);
  // The two 3s tie: original column 3 must come before column 2, so the order is 3, 2, 4, 1.
  d(1) = 1, d(2) = 3, d(3) = 3, d(4) = 2;
  Matrix a(4, 4, 0.0);
  for (int j = 1; j <= 4; ++j)
    for (int i = 1; i <= 4; ++i) a(i, j) = 10 * j + i;  // column j tagged by 10 j
  SortEigen(d, a, 4);
  const double values[] = {3, 3, 2, 1};
  const int from[] = {3, 2, 4, 1};
  for (int j = 1; j <= 4; ++j) {
    EXPECT_EQ(d(j), values[j - 1]);
    // The tag 10 j + i shows that whole columns moved with their values.
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(a(i, j), 10 * from[j - 1] + i);
  }
}

TEST(Eigen, NonFiniteInputFailsInsteadOfLooping) {
  for (double bad :
       {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
    Matrix a(3, 3, 1.0);
    // One non-finite off-diagonal pair is enough; the run must end with a convergence error rather
    // than iterate forever.
    a(2, 1) = a(1, 2) = bad;
    const Decomposition got = Decompose(a, 3);
    EXPECT_FALSE(got.Outcome.ok());
    EXPECT_EQ(got.Outcome.severity(), Severity::Error);
    EXPECT_EQ(got.Outcome.text(), "Eigen decomposition failed to converge (too many iterations)");
  }
}

}  // namespace
}  // namespace dravina
