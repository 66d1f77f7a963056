#include "basic/top_eigen.h"

#include <gtest/gtest.h>

#include <Eigen/Dense>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "basic/eigen.h"
#include "support/synthetic_sample.h"

namespace dravina {
namespace {

struct Full {
  Vector d;
  Matrix v;
};

// The whole decomposition, as callers that need every eigenpair run it.
Full Decompose(const Matrix& a, int n) {
  Full out{Vector(n), a};
  Vector e(n);
  EigenScratch scratch;
  Tridiagonalize(out.v, n, out.d, e, scratch);
  EXPECT_TRUE(TridiagonalQL(out.d, e, n, out.v).ok());
  SortEigen(out.d, out.v, n);
  return out;
}

// Q diag(spectrum) Q' with a random orthogonal Q.
Matrix WithSpectrum(const std::vector<double>& spectrum, std::mt19937& rng) {
  const int n = static_cast<int>(spectrum.size());
  std::normal_distribution<double> z;
  Eigen::MatrixXd g(n, n);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) g(i, j) = z(rng);
  const Eigen::MatrixXd q = Eigen::HouseholderQR<Eigen::MatrixXd>(g).householderQ();
  Eigen::VectorXd lambda(n);
  for (int i = 0; i < n; ++i) lambda(i) = spectrum[static_cast<std::size_t>(i)];
  const Eigen::MatrixXd a = q * lambda.asDiagonal() * q.transpose();
  Matrix out(n, n);
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) out(i, j) = 0.5 * (a(i - 1, j - 1) + a(j - 1, i - 1));
  return out;
}

enum class Shape {
  Wide,
  Moderate,
  EdmaLike,
  BelowGapNarrow,
  TopPairNarrow,
  BigNegative,
  ManyModerate
};

// A spectrum of n values whose top `top` follow the shape, the rest spread
// below them.
std::vector<double> Spectrum(Shape shape, int n, int top, std::mt19937& rng) {
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  std::vector<double> s(static_cast<std::size_t>(n));
  for (double& x : s) x = u(rng);
  auto set = [&](int j, double x) {
    if (j < n) s[static_cast<std::size_t>(j)] = x;
  };
  switch (shape) {
    case Shape::Wide:  // top eigenvalues far above the rest and apart
      for (int j = 0; j < top; ++j) set(j, 100.0 / (j + 1));
      break;
    case Shape::Moderate:  // 10 % steps, the rest of total size 0.3
      for (int j = 0; j < top; ++j) set(j, 1.0 - 0.1 * j);
      for (int j = top; j < n; ++j) s[static_cast<std::size_t>(j)] *= 0.5 / std::sqrt(n);
      break;
    case Shape::EdmaLike:  // a form's spread over noise of both signs
      for (int j = 0; j < top; ++j) set(j, 5e4 * (top - j));
      for (int j = top; j < n; ++j) s[static_cast<std::size_t>(j)] *= 30.0;
      break;
    case Shape::BelowGapNarrow:  // eigenvalue D + 1 next to eigenvalue D
      for (int j = 0; j < top; ++j) set(j, 10.0 - j);
      set(top, 10.0 - (top - 1) - 1e-7);
      break;
    case Shape::TopPairNarrow:  // two of the top D nearly equal
      for (int j = 0; j < top; ++j) set(j, 10.0 - j);
      set(1, 10.0 - 1e-9);
      break;
    case Shape::BigNegative:  // a negative eigenvalue larger in size than the top
      for (int j = 0; j < top; ++j) set(j, 10.0 - j);
      set(n - 1, -50.0);
      break;
    case Shape::ManyModerate:  // a clear gap, but the rest too large in sum to prove it
      for (int j = 0; j < top; ++j) set(j, 10.0 - j);
      for (int j = top; j < n; ++j) s[static_cast<std::size_t>(j)] *= 6.0;
      break;
  }
  return s;
}

double LargestMagnitude(const std::vector<double>& s) {
  double m = 0.0;
  for (double x : s) m = std::max(m, std::fabs(x));
  return m;
}

// Largest difference of column j of a and b after matching their signs.
double VectorDifference(const Matrix& a, const Matrix& b, int K, int j) {
  double dot = 0.0;
  for (int i = 1; i <= K; ++i) dot += a(i, j) * b(i, j);
  const double sign = dot < 0.0 ? -1.0 : 1.0;
  double worst = 0.0;
  for (int i = 1; i <= K; ++i) worst = std::max(worst, std::fabs(a(i, j) - sign * b(i, j)));
  return worst;
}

struct Case {
  Shape shape;
  TopEigenPath expected;
  const char* name;
};

TEST(TopEigenpairs, AgreesWithTheFullDecomposition) {
  const Case cases[] = {
      {Shape::Wide, TopEigenPath::Iteration, "wide gaps"},
      {Shape::Moderate, TopEigenPath::Iteration, "10 % gaps"},
      {Shape::EdmaLike, TopEigenPath::Iteration, "form over noise"},
      {Shape::BelowGapNarrow, TopEigenPath::FullDecomposition, "eigenvalue D + 1 within 1e-7"},
      {Shape::TopPairNarrow, TopEigenPath::FullDecomposition, "two top values within 1e-9"},
      {Shape::BigNegative, TopEigenPath::FullDecomposition, "large negative eigenvalue"},
      {Shape::ManyModerate, TopEigenPath::FullDecomposition, "many moderate eigenvalues"},
  };
  std::mt19937 rng(20240611);
  TopEigenWorkspace ws;  // one workspace through all sizes
  for (int K : {3, 5, 12, 30, 100, 300}) {
    for (int D : {2, 3}) {
      for (const Case& c : cases) {
        const std::string what =
            std::string(c.name) + ", K = " + std::to_string(K) + ", D = " + std::to_string(D);
        const std::vector<double> spectrum = Spectrum(c.shape, K, D, rng);
        const Matrix a = WithSpectrum(spectrum, rng);
        const Full full = Decompose(a, K);
        Vector values(D);
        Matrix vectors(K, D);
        const Result<TopEigenInfo> got = TopEigenpairs(a, K, D, values, vectors, ws);
        ASSERT_TRUE(got.ok()) << what;
        // Small orders always take the full decomposition; with D + 1 >= K
        // there is no room for the block either.
        const bool small = K < kTopEigenMinimumOrder;
        EXPECT_EQ(got->Path, small ? TopEigenPath::FullDecomposition : c.expected)
            << what << " (reason " << static_cast<int>(got->Reason) << ", " << got->Iterations
            << " steps)";

        std::vector<double> sorted = spectrum;
        std::sort(sorted.rbegin(), sorted.rend());
        const double scale = LargestMagnitude(spectrum);
        for (int j = 1; j <= D; ++j) {
          EXPECT_NEAR(values(j), full.d(j), 1e-12 * scale) << what << ", eigenvalue " << j;
          EXPECT_NEAR(values(j), sorted[static_cast<std::size_t>(j - 1)], 1e-12 * scale)
              << what << ", eigenvalue " << j << " against the constructed one";
          if (c.shape != Shape::TopPairNarrow || j > 2) {
            EXPECT_LE(VectorDifference(vectors, full.v, K, j), 1e-10) << what << ", vector " << j;
          }
        }
        // The fallback is the full decomposition itself, to the bit.
        if (got->Path == TopEigenPath::FullDecomposition) {
          for (int j = 1; j <= D; ++j) {
            EXPECT_EQ(values(j), full.d(j)) << what;
            for (int i = 1; i <= K; ++i) EXPECT_EQ(vectors(i, j), full.v(i, j)) << what;
          }
        }
      }
    }
  }
}

TEST(TopEigenpairs, IterationRunsOnSmallOrdersWhenAllowed) {
  // With the order limit lifted the iteration itself handles K = 3..11.
  std::mt19937 rng(7);
  TopEigenOptions options;
  options.MinimumOrder = 0;
  TopEigenWorkspace ws;
  for (int K = 3; K < kTopEigenMinimumOrder; ++K) {
    const int D = 2;
    const std::vector<double> spectrum = Spectrum(Shape::Wide, K, D, rng);
    const Matrix a = WithSpectrum(spectrum, rng);
    const Full full = Decompose(a, K);
    Vector values(D);
    Matrix vectors(K, D);
    const Result<TopEigenInfo> got = TopEigenpairs(a, K, D, values, vectors, ws, options);
    ASSERT_TRUE(got.ok());
    EXPECT_EQ(got->Path, TopEigenPath::Iteration) << "K = " << K;
    for (int j = 1; j <= D; ++j) {
      EXPECT_NEAR(values(j), full.d(j), 1e-12 * 100.0) << "K = " << K;
      EXPECT_LE(VectorDifference(vectors, full.v, K, j), 1e-10) << "K = " << K;
    }
  }
}

TEST(TopEigenpairs, FallbackReasons) {
  std::mt19937 rng(11);
  const int K = 40, D = 3;
  TopEigenWorkspace ws;
  Vector values(D);
  Matrix vectors(K, D);

  Matrix narrow = WithSpectrum(Spectrum(Shape::BelowGapNarrow, K, D, rng), rng);
  Result<TopEigenInfo> got = TopEigenpairs(narrow, K, D, values, vectors, ws);
  ASSERT_TRUE(got.ok());
  EXPECT_EQ(got->Reason, TopEigenFallback::PoorGap);

  // A budget of two steps cannot reach the tolerance.
  const Matrix moderate = WithSpectrum(Spectrum(Shape::Moderate, K, D, rng), rng);
  TopEigenOptions tight;
  tight.MaxIterations = 2;
  got = TopEigenpairs(moderate, K, D, values, vectors, ws, tight);
  ASSERT_TRUE(got.ok());
  EXPECT_EQ(got->Path, TopEigenPath::FullDecomposition);
  EXPECT_EQ(got->Reason, TopEigenFallback::Slow);
  EXPECT_EQ(got->Iterations, 2);

  TopEigenOptions forced;
  forced.ForceFullDecomposition = true;
  got = TopEigenpairs(moderate, K, D, values, vectors, ws, forced);
  ASSERT_TRUE(got.ok());
  EXPECT_EQ(got->Reason, TopEigenFallback::Requested);

  // The zero matrix: every eigenvalue 0, unit vectors.
  const Matrix zero(K, K, 0.0);
  got = TopEigenpairs(zero, K, D, values, vectors, ws);
  ASSERT_TRUE(got.ok());
  EXPECT_EQ(got->Path, TopEigenPath::FullDecomposition);
  for (int j = 1; j <= D; ++j) {
    EXPECT_EQ(values(j), 0.0);
    double norm = 0.0;
    for (int i = 1; i <= K; ++i) norm += vectors(i, j) * vectors(i, j);
    EXPECT_DOUBLE_EQ(norm, 1.0);
  }

  // A value that is not finite ends in the full decomposition's failure.
  narrow(5, 2) = std::numeric_limits<double>::quiet_NaN();
  got = TopEigenpairs(narrow, K, D, values, vectors, ws);
  ASSERT_FALSE(got.ok());
  EXPECT_EQ(got.status().text(), kEigenNoConvergence);
}

TEST(TopEigenpairs, ReadsOnlyTheLowerTriangleAndReusesItsWorkspace) {
  std::mt19937 rng(3);
  const int D = 3;
  TopEigenWorkspace shared;
  for (int K : {60, 20, 60}) {
    const Matrix a = WithSpectrum(Spectrum(Shape::EdmaLike, K, D, rng), rng);
    Matrix lower = a;
    for (int i = 1; i <= K; ++i)
      for (int j = i + 1; j <= K; ++j) lower(i, j) = -1e30;  // must not be read
    Vector fresh_values(D), reused_values(D);
    Matrix fresh_vectors(K, D), reused_vectors(K, D);
    TopEigenWorkspace fresh;
    ASSERT_TRUE(TopEigenpairs(a, K, D, fresh_values, fresh_vectors, fresh).ok());
    ASSERT_TRUE(TopEigenpairs(lower, K, D, reused_values, reused_vectors, shared).ok());
    EXPECT_EQ(reused_values, fresh_values) << "K = " << K;
    EXPECT_EQ(reused_vectors, fresh_vectors) << "K = " << K;
  }
}

TEST(TopEigenpairs, MeanFormDistancesMatchTheFullDecomposition) {
  // The distances between the rows of sqrt(lambda_j) v_j, j = 1..D, as the
  // form matrix of a mean form is built, from either path.
  TopEigenWorkspace ws;
  int iterated = 0;
  for (int K : {16, 30, 100}) {
    for (int D : {2, 3}) {
      for (double noise : {0.25, 0.75}) {
        // Landmarks spread so that neighbours stay apart at every K.
        const Matrix b = DecomposedMatrixOf(SyntheticSample(K, D, 40, 40.0 * std::sqrt(K), noise,
                                                            static_cast<unsigned>(7 * K + D)));
        ASSERT_EQ(b.rows(), K) << "the synthetic sample must be estimable";
        const Full full = Decompose(b, K);
        Vector values(D);
        Matrix vectors(K, D);
        const Result<TopEigenInfo> got = TopEigenpairs(b, K, D, values, vectors, ws);
        ASSERT_TRUE(got.ok());
        if (got->Path == TopEigenPath::Iteration) ++iterated;
        double worst = 0.0;
        for (int i = 1; i <= K; ++i)
          for (int k = 1; k < i; ++k) {
            double top2 = 0.0, full2 = 0.0;
            for (int j = 1; j <= D; ++j) {
              const double dt = std::sqrt(values(j)) * (vectors(i, j) - vectors(k, j));
              const double df = std::sqrt(full.d(j)) * (full.v(i, j) - full.v(k, j));
              top2 += dt * dt;
              full2 += df * df;
            }
            worst =
                std::max(worst, std::fabs(std::sqrt(top2) - std::sqrt(full2)) / std::sqrt(full2));
          }
        EXPECT_LE(worst, 1e-12) << "K = " << K << ", D = " << D << ", noise " << noise;
      }
    }
  }
  EXPECT_EQ(iterated, 12);  // all of them took the iteration
}

}  // namespace
}  // namespace dravina
