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
  Status status;
  Vector d;
  Matrix v;
};

Decomposition Decompose(const Matrix& a, int n) {
  Decomposition out{Status::Ok(), Vector(n), a};
  Vector e(n);
  Tridiagonalize(out.v, n, out.d, e);
  out.status = TridiagonalQL(out.d, e, n, out.v);
  if (out.status) SortEigen(out.d, out.v, n);
  return out;
}

Eigen::MatrixXd RandomOrthogonal(int n, std::mt19937& rng) {
  std::normal_distribution<double> z;
  Eigen::MatrixXd g(n, n);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) g(i, j) = z(rng);
  return Eigen::HouseholderQR<Eigen::MatrixXd>(g).householderQ();
}

Matrix FromEigen(const Eigen::MatrixXd& m) {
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
  ASSERT_TRUE(got.status.ok()) << what;
  const Eigen::SelfAdjointEigenSolver<Eigen::MatrixXd> ref(sym);
  const double scale = std::max(1.0, sym.norm());
  for (int j = 1; j <= n; ++j) {
    EXPECT_NEAR(got.d(j), ref.eigenvalues()(n - j), 1e-12 * scale) << what << " eigenvalue " << j;
    if (j > 1) {
      EXPECT_GE(got.d(j - 1), got.d(j)) << what;
    }
  }
  Eigen::MatrixXd v(n, n);
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) v(i - 1, j - 1) = got.v(i, j);
  EXPECT_LT((v.transpose() * v - Eigen::MatrixXd::Identity(n, n)).norm(), 1e-12 * n) << what;
  for (int j = 0; j < n; ++j) {
    const Eigen::VectorXd residual = sym * v.col(j) - got.d(j + 1) * v.col(j);
    EXPECT_LT(residual.norm(), 1e-12 * scale) << what << " column " << j + 1;
  }
}

TEST(Eigen, RandomSymmetricMatricesOfSeveralOrders) {
  std::mt19937 rng(2024);
  std::uniform_real_distribution<double> u(-5, 5);
  for (int n : {1, 2, 3, 4, 7, 12, 30, 64}) {
    Eigen::MatrixXd a(n, n);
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
    a = 0.5 * (a + a.transpose()).eval();
    CheckAgainstEigen(a, "spectrum of order " + std::to_string(n));
  }
}

TEST(Eigen, OrderOneAndDiagonalNeedNoIteration) {
  Matrix one(1, 1, -4.5);
  Decomposition got = Decompose(one, 1);
  ASSERT_TRUE(got.status.ok());
  EXPECT_EQ(got.d(1), -4.5);
  EXPECT_EQ(got.v(1, 1), 1.0);

  // A diagonal matrix comes back exactly: its diagonal sorted decreasingly,
  // unit vectors as eigenvectors. Only the leading 4 x 4 block is used.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  Matrix diag(5, 5, nan);
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= 4; ++j) diag(i, j) = 0.0;
  diag(1, 1) = 2, diag(2, 2) = -1, diag(3, 3) = 7, diag(4, 4) = 0.5;
  got = Decompose(diag, 4);
  ASSERT_TRUE(got.status.ok());
  const double values[] = {7, 2, 0.5, -1};
  const int from[] = {3, 1, 4, 2};
  for (int j = 1; j <= 4; ++j) {
    EXPECT_EQ(got.d(j), values[j - 1]);
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(std::fabs(got.v(i, j)), i == from[j - 1] ? 1.0 : 0.0);
  }
}

TEST(SortEigen, TiesPutTheHigherOriginalIndexFirst) {
  Vector d(4);
  d(1) = 1, d(2) = 3, d(3) = 3, d(4) = 2;
  Matrix a(4, 4, 0.0);
  for (int j = 1; j <= 4; ++j)
    for (int i = 1; i <= 4; ++i) a(i, j) = 10 * j + i;  // column j tagged by 10 j
  SortEigen(d, a, 4);
  const double values[] = {3, 3, 2, 1};
  const int from[] = {3, 2, 4, 1};
  for (int j = 1; j <= 4; ++j) {
    EXPECT_EQ(d(j), values[j - 1]);
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(a(i, j), 10 * from[j - 1] + i);
  }
}

TEST(Eigen, NonFiniteInputFailsInsteadOfLooping) {
  for (double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
    Matrix a(3, 3, 1.0);
    a(2, 1) = a(1, 2) = bad;
    const Decomposition got = Decompose(a, 3);
    EXPECT_FALSE(got.status.ok());
    EXPECT_EQ(got.status.severity(), Severity::Error);
    EXPECT_EQ(got.status.text(), "Eigen decomposition failed to converge (too many iterations)");
  }
}

}  // namespace
}  // namespace dravina
