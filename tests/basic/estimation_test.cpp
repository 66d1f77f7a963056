#include "basic/estimation.h"

#include <gtest/gtest.h>

#include <Eigen/Dense>
#include <cmath>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace dravina {
namespace {

// Takes the rank of a successful Sigma K estimation; false when it failed.
bool Rank(const Result<int>& estimated, int& rank) {
  if (!estimated) return false;
  rank = *estimated;
  return true;
}

Sample MakeSample(int K, int D, int N) {
  Sample s;
  s.K = K;
  s.D = D;
  s.N = N;
  s.SizeLabels();
  s.SizeObservations();
  s.SizeEstimates();
  for (int i = 1; i <= K; ++i) s.LandmarkLabels[static_cast<std::size_t>(i)] = LandmarkLabel(i);
  return s;
}

Matrix& Obs(Sample& s, int n) { return s.Obs[static_cast<std::size_t>(n)]; }

double Distance(const Matrix& x, int i, int j, int D) {
  double sum = 0;
  for (int c = 1; c <= D; ++c) sum += (x(i, c) - x(j, c)) * (x(i, c) - x(j, c));
  return std::sqrt(sum);
}

Matrix RandomConfiguration(int K, int D, std::mt19937& rng, double spread) {
  std::uniform_real_distribution<double> u(-spread, spread);
  Matrix x(K, D);
  for (int i = 1; i <= K; ++i)
    for (int c = 1; c <= D; ++c) x(i, c) = u(rng);
  return x;
}

// x rotated (and possibly reflected) by a random orthogonal matrix, then
// translated.
Matrix Moved(const Matrix& x, int K, int D, std::mt19937& rng) {
  std::normal_distribution<double> z;
  Eigen::MatrixXd g(D, D);
  for (int i = 0; i < D; ++i)
    for (int j = 0; j < D; ++j) g(i, j) = z(rng);
  const Eigen::MatrixXd q = Eigen::HouseholderQR<Eigen::MatrixXd>(g).householderQ();
  Matrix out(K, D);
  for (int i = 1; i <= K; ++i)
    for (int c = 1; c <= D; ++c) {
      double v = 5.0 * c - 3.0;  // translation
      for (int k = 1; k <= D; ++k) v += q(c - 1, k - 1) * x(i, k);
      out(i, c) = v;
    }
  return out;
}

// Three landmarks, two observations, worked by hand. Pair (1,2): squared
// distances 1 and 4, mean 2.5, variance 2.25. Pair (1,3): 1 and 1. Pair
// (2,3): 2 and 5, mean 3.5, variance 2.25. Corrected squared distances
// sqrt(mean^2 - (D/2) variance): D = 2 gives 2, 1, sqrt(10); D = 3 gives
// sqrt(2.875), 1, sqrt(8.875). The mean form reproduces them.
TEST(EstimateMeanForm, CorrectionFactorOnAHandWorkedCase) {
  struct Case {
    int D;
    double G12, G13, G23;
  };
  for (const Case& c :
       {Case{2, 2.0, 1.0, std::sqrt(10.0)}, Case{3, std::sqrt(2.875), 1.0, std::sqrt(8.875)}}) {
    Sample s = MakeSample(3, c.D, 2);
    const double points[2][3][2] = {{{0, 0}, {1, 0}, {0, 1}}, {{0, 0}, {2, 0}, {0, 1}}};
    for (int n = 1; n <= 2; ++n)
      for (int i = 1; i <= 3; ++i)
        for (int k = 1; k <= 2; ++k) Obs(s, n)(i, k) = points[n - 1][i - 1][k - 1] + 10 * k;
    const Status r = EstimateMeanForm(s);
    ASSERT_TRUE(r.ok()) << r.text();
    EXPECT_NEAR(s.MeanFormMatrix(1, 2), std::sqrt(c.G12), 1e-12) << "D = " << c.D;
    EXPECT_NEAR(s.MeanFormMatrix(1, 3), std::sqrt(c.G13), 1e-12) << "D = " << c.D;
    EXPECT_NEAR(s.MeanFormMatrix(2, 3), std::sqrt(c.G23), 1e-12) << "D = " << c.D;
    EXPECT_NEAR(s.MeanFormMatrix(3, 2), s.MeanFormMatrix(2, 3), 0.0);
    EXPECT_EQ(s.MeanFormMatrix(2, 2), 0.0);
    for (int i = 1; i <= 3; ++i)
      for (int j = 1; j <= 3; ++j)
        EXPECT_NEAR(Distance(s.MeanForm, i, j, c.D), s.MeanFormMatrix(i, j), 1e-12);
    // The observations were centred in place: the landmark mean of every
    // coordinate is 0 (translation removed, distances kept).
    for (int n = 1; n <= 2; ++n)
      for (int k = 1; k <= c.D; ++k)
        EXPECT_NEAR(Obs(s, n)(1, k) + Obs(s, n)(2, k) + Obs(s, n)(3, k), 0.0, 1e-12);
    EXPECT_NEAR(Distance(Obs(s, 2), 1, 2, c.D), 2.0, 1e-12);
  }
}

// Every observation a rotated and translated copy of one configuration: no
// variance, so the mean form has exactly that configuration's distances and
// Sigma K is zero with rank 0. N = 1 and N = 2 are the smallest such samples;
// two landmarks in three dimensions leave the third axis empty.
TEST(EstimateMeanForm, NoiseFreeSamplesReproduceTheConfiguration) {
  std::mt19937 rng(99);
  for (int D : {2, 3}) {
    for (const auto& [K, N] :
         {std::pair{7, 1}, std::pair{7, 2}, std::pair{7, 6}, std::pair{2, 4}}) {
      const Matrix base = RandomConfiguration(K, D, rng, 4.0);
      Sample s = MakeSample(K, D, N);
      for (int n = 1; n <= N; ++n) Obs(s, n) = Moved(base, K, D, rng);
      EstimationWorkspace ws;
      const Status r = EstimateMeanForm(s, ws);
      ASSERT_TRUE(r.ok()) << r.text();
      for (int i = 1; i <= K; ++i)
        for (int j = 1; j <= K; ++j) {
          EXPECT_NEAR(s.MeanFormMatrix(i, j), Distance(base, i, j, D), 1e-10);
          EXPECT_NEAR(Distance(s.MeanForm, i, j, D), Distance(base, i, j, D), 1e-10);
        }
      // Principal axes: centred, spread decreasing from the first axis. An axis
      // without spread gets the root of a round-off eigenvalue (about 1e-8 of
      // the scale) along the centring direction, hence the looser bound.
      std::vector<double> spread(static_cast<std::size_t>(D) + 1, 0.0);
      for (int c = 1; c <= D; ++c) {
        double mean = 0;
        for (int i = 1; i <= K; ++i) {
          mean += s.MeanForm(i, c);
          spread[static_cast<std::size_t>(c)] += s.MeanForm(i, c) * s.MeanForm(i, c);
        }
        EXPECT_NEAR(mean, 0.0, 1e-6);
      }
      for (int c = 2; c <= D; ++c)
        EXPECT_GE(spread[static_cast<std::size_t>(c - 1)], spread[static_cast<std::size_t>(c)]);
      if (K < D) {
        for (int i = 1; i <= K; ++i) EXPECT_EQ(s.MeanForm(i, D), 0.0);
      }

      int rank = -1;
      ASSERT_TRUE(Rank(EstimateSigmaK(s, ws), rank));
      EXPECT_EQ(rank, 0) << "D = " << D << ", N = " << N;
      for (int i = 1; i <= K; ++i)
        for (int j = 1; j <= K; ++j) {
          EXPECT_NEAR(s.SigmaK(i, j), 0.0, 1e-12);
          EXPECT_EQ(s.SigmaKFurther(i, j), 0.0);
        }
    }
  }
}

// The moments are accumulated on the fly; they must equal, to the last bit,
// the definition through stored per-observation matrices.
TEST(EstimateMeanForm, MomentsEqualTheStoredMatrixDefinition) {
  std::mt19937 rng(5);
  std::normal_distribution<double> noise(0.0, 0.2);
  for (int D : {2, 3}) {
    const int K = 9, N = 11;
    const Matrix base = RandomConfiguration(K, D, rng, 30.0);
    Sample s = MakeSample(K, D, N);
    for (int n = 1; n <= N; ++n) {
      Obs(s, n) = Moved(base, K, D, rng);
      for (int i = 1; i <= K; ++i)
        for (int c = 1; c <= D; ++c) Obs(s, n)(i, c) += noise(rng);
    }
    // Stored route, from the sample's own copy.
    std::vector<Matrix> outer(N + 1, Matrix(K, K)), sq(N + 1, Matrix(K, K));
    for (int n = 1; n <= N; ++n) {
      Matrix x = Obs(s, n);
      CentreConfiguration(x, K, D);
      OuterProduct(x, K, D, outer[n]);
      SquaredDistanceMatrix(x, K, D, sq[n]);
    }
    Matrix mean_outer(K, K), ebar(K, K), v(K, K, 0.0), g(K, K, 0.0);
    MeanOfMatrices(outer, K, N, mean_outer);
    MeanOfMatrices(sq, K, N, ebar);
    for (int n = 1; n <= N; ++n)
      for (int i = 1; i <= K; ++i)
        for (int j = 1; j <= K; ++j)
          v(i, j) += (sq[n](i, j) - ebar(i, j)) * (sq[n](i, j) - ebar(i, j));
    for (int i = 1; i <= K; ++i)
      for (int j = 1; j <= K; ++j) v(i, j) /= N;
    for (int i = 1; i <= K; ++i)
      for (int j = 1; j <= K; ++j) g(i, j) = std::sqrt(ebar(i, j) * ebar(i, j) - D / 2.0 * v(i, j));
    Matrix coords(K, K);
    Vector lambda(K);
    ASSERT_TRUE(PrincipalCoordinates(g, K, coords, lambda).ok());

    ASSERT_TRUE(EstimateMeanForm(s).ok());
    EXPECT_EQ(s.MeanOuter, mean_outer) << "D = " << D;
    for (int i = 1; i <= K; ++i)
      for (int c = 1; c <= D; ++c) EXPECT_EQ(s.MeanForm(i, c), coords(i, c));
  }
}

Sample NoisySample(int K, int D, int N, unsigned seed) {
  std::mt19937 rng(seed);
  std::normal_distribution<double> noise(0.0, 0.3);
  const Matrix base = RandomConfiguration(K, D, rng, 25.0);
  Sample s = MakeSample(K, D, N);
  for (int n = 1; n <= N; ++n) {
    Obs(s, n) = Moved(base, K, D, rng);
    for (int i = 1; i <= K; ++i)
      for (int c = 1; c <= D; ++c) Obs(s, n)(i, c) += noise(rng);
  }
  return s;
}

// A workspace carried from sample to sample (other sizes in between) gives
// the same bits as a fresh one, and the resampling variant that skips the
// mean outer product gives the same mean form without touching it.
TEST(EstimateMeanForm, ReusedWorkspaceAndLoopVariantGiveTheSameBits) {
  EstimationWorkspace shared;
  for (const auto& [K, D, N] :
       {std::tuple{12, 3, 9}, std::tuple{5, 2, 4}, std::tuple{17, 2, 23}, std::tuple{12, 3, 9}}) {
    Sample fresh = NoisySample(K, D, N, 40u + static_cast<unsigned>(K));
    Sample reused = fresh;
    Sample loop = fresh;
    ASSERT_TRUE(EstimateMeanForm(fresh).ok());
    ASSERT_TRUE(EstimateMeanForm(reused, shared).ok());
    loop.MeanOuter.fill(-1.0);
    ASSERT_TRUE(EstimateMeanForm(loop, shared, MeanFormParts::WithoutMeanOuter).ok());
    EXPECT_EQ(reused.MeanForm, fresh.MeanForm);
    EXPECT_EQ(reused.MeanFormMatrix, fresh.MeanFormMatrix);
    EXPECT_EQ(reused.MeanOuter, fresh.MeanOuter);
    EXPECT_EQ(loop.MeanForm, fresh.MeanForm);
    EXPECT_EQ(loop.MeanFormMatrix, fresh.MeanFormMatrix);
    EXPECT_EQ(loop.MeanOuter, Matrix(K, K, -1.0));
    int rank_fresh = -1, rank_reused = -2;
    ASSERT_TRUE(Rank(EstimateSigmaK(fresh), rank_fresh));
    ASSERT_TRUE(Rank(EstimateSigmaK(reused, shared), rank_reused));
    EXPECT_EQ(rank_reused, rank_fresh);
    EXPECT_EQ(reused.SigmaK, fresh.SigmaK);
    EXPECT_EQ(reused.SigmaKFurther, fresh.SigmaKFurther);
  }
}

TEST(EstimateSigmaK, ImprovedAndFurtherImprovedAgainstEigen) {
  std::mt19937 rng(17);
  std::normal_distribution<double> noise(0.0, 0.5);
  for (int D : {2, 3}) {
    const int K = 6, N = 12;
    const Matrix base = RandomConfiguration(K, D, rng, 20.0);
    Sample s = MakeSample(K, D, N);
    for (int n = 1; n <= N; ++n) {
      Obs(s, n) = Moved(base, K, D, rng);
      for (int i = 1; i <= K; ++i)
        for (int c = 1; c <= D; ++c) Obs(s, n)(i, c) += noise(rng);
    }
    ASSERT_TRUE(EstimateMeanForm(s).ok());
    int rank = -1;
    ASSERT_TRUE(Rank(EstimateSigmaK(s), rank));

    Eigen::MatrixXd outer(K, K), m(K, D);
    for (int i = 0; i < K; ++i) {
      for (int j = 0; j < K; ++j) outer(i, j) = s.MeanOuter(i + 1, j + 1);
      for (int c = 0; c < D; ++c) m(i, c) = s.MeanForm(i + 1, c + 1);
    }
    const Eigen::MatrixXd sigma = (outer - m * m.transpose()) / D;
    const Eigen::SelfAdjointEigenSolver<Eigen::MatrixXd> eig(sigma);
    const double cut = 1e-12 * std::max(1.0, eig.eigenvalues().maxCoeff());
    Eigen::VectorXd kept = eig.eigenvalues();
    int expected_rank = 0;
    for (int j = 0; j < K; ++j) {
      if (kept(j) > cut)
        ++expected_rank;
      else
        kept(j) = 0;
    }
    const Eigen::MatrixXd further =
        eig.eigenvectors() * kept.asDiagonal() * eig.eigenvectors().transpose();
    EXPECT_EQ(rank, expected_rank);
    EXPECT_LT(rank, K);  // centred data: the landmark sum direction has no variance
    for (int i = 1; i <= K; ++i)
      for (int j = 1; j <= K; ++j) {
        EXPECT_NEAR(s.SigmaK(i, j), sigma(i - 1, j - 1), 1e-10);
        EXPECT_NEAR(s.SigmaKFurther(i, j), further(i - 1, j - 1), 1e-10);
        EXPECT_EQ(s.SigmaKFurther(i, j), s.SigmaKFurther(j, i));
      }
  }
}

// Sigma K = MeanOuter / D when the mean form is all zero, so the eigenvalues
// can be set directly.
TEST(EstimateSigmaK, RankCutFollowsTheScale) {
  struct Case {
    std::vector<double> Eigenvalues;
    int Rank;
  };
  const Case cases[] = {
      {{1.1e-12, 1e-12, 0.5e-12}, 1},  // exactly 1e-12 is cut, 1.1e-12 stays
      {{2.0, 1e-12, -3.0}, 1},         // negative ones are cut
      {{1e6, 1e-5, 1e-7}, 2},          // cut at 1e-12 * 1e6 = 1e-6
      {{0.0, 0.0, 0.0}, 0},
  };
  for (const Case& c : cases) {
    Sample s = MakeSample(3, 2, 1);
    for (int i = 1; i <= 3; ++i)
      s.MeanOuter(i, i) = 2.0 * c.Eigenvalues[static_cast<std::size_t>(i - 1)];
    int rank = -1;
    ASSERT_TRUE(Rank(EstimateSigmaK(s), rank));
    EXPECT_EQ(rank, c.Rank);
    for (int i = 1; i <= 3; ++i) {
      const double value = c.Eigenvalues[static_cast<std::size_t>(i - 1)];
      EXPECT_EQ(s.SigmaK(i, i), value);
      EXPECT_DOUBLE_EQ(s.SigmaKFurther(i, i), i <= c.Rank ? value : 0.0);
    }
  }
}

// Female gorilla skulls (8 landmarks in 2D, 30 specimens, coordinates in the
// hundreds). Centred data make Sigma K singular along the landmark-sum
// direction, and only there: rank 7.
TEST(EstimateSigmaK, GorillaSampleHasRankSeven) {
  std::ifstream in(std::string(DRAVINA_EXAMPLES) + "/gorf.xyz");
  ASSERT_TRUE(in) << "examples/gorf.xyz";
  std::string title, type;
  std::getline(in, title);
  std::getline(in, type);
  EXPECT_EQ(type.substr(0, 3), "XYZ");
  int K = 0, D = 0, N = 0;
  in >> K >> D >> N;
  ASSERT_EQ(K, 8);
  ASSERT_EQ(D, 2);
  ASSERT_EQ(N, 30);
  Sample s = MakeSample(K, D, N);
  for (int n = 1; n <= N; ++n)
    for (int i = 1; i <= K; ++i)
      for (int c = 1; c <= D; ++c) ASSERT_TRUE(in >> Obs(s, n)(i, c));

  const Status r = EstimateMeanForm(s);
  ASSERT_TRUE(r.ok()) << r.text();
  int rank = -1;
  ASSERT_TRUE(Rank(EstimateSigmaK(s), rank));
  EXPECT_EQ(rank, 7);

  Eigen::MatrixXd sigma(K, K);
  for (int i = 0; i < K; ++i)
    for (int j = 0; j < K; ++j) sigma(i, j) = s.SigmaK(i + 1, j + 1);
  const Eigen::VectorXd values =
      Eigen::SelfAdjointEigenSolver<Eigen::MatrixXd>(sigma).eigenvalues();
  EXPECT_GT(values(1), 1e-3 * values(K - 1));  // seven clearly positive directions
  EXPECT_LT(std::fabs(values(0)), 1e-12 * values(K - 1));
}

// Landmark pairs (1,4) and (2,3) coincide in two observations and separate in
// the third: both radicands are negative. A row-by-row scan over whole rows
// (D = 3) meets pair (1,4) in row 1; over j <= i (D = 2) it meets (3,2) in
// row 3 before (4,1) in row 4.
TEST(EstimateMeanForm, VarianceTooLargeNamesTheLandmarkOfTheScan) {
  for (const auto& [D, landmark] : {std::pair{3, 1}, std::pair{2, 3}}) {
    Sample s = MakeSample(4, D, 3);
    s.LandmarkLabels[1] = "Nasion  ";
    s.LandmarkLabels[3] = "Bregma  ";
    const double points[3][4][2] = {{{0, 0}, {100, 0}, {100, 0}, {0, 0}},
                                    {{0, 0}, {100, 0}, {100, 0}, {0, 0}},
                                    {{0, 0}, {100, 0}, {100, 1}, {1, 0}}};
    for (int n = 1; n <= 3; ++n)
      for (int i = 1; i <= 4; ++i)
        for (int c = 1; c <= 2; ++c) Obs(s, n)(i, c) = points[n - 1][i - 1][c - 1];
    s.MeanForm.fill(7.0);
    s.MeanFormMatrix.fill(7.0);

    const Status r = EstimateMeanForm(s);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.detail().Why, Cause::VarianceTooLarge);
    EXPECT_EQ(r.detail().Landmark, landmark) << "D = " << D;
    const std::string label = landmark == 1 ? "Nasion  " : "Bregma  ";
    EXPECT_EQ(r.detail().LandmarkLabel, label);
    EXPECT_EQ(r.text(), "Variance too large!  Problem is with landmark: " + label);
    EXPECT_EQ(s.MeanForm, Matrix(4, D, 0.0));
    EXPECT_EQ(s.MeanFormMatrix, Matrix(4, 4, 0.0));
    EXPECT_EQ(s.MeanOuter, Matrix(4, 4, 0.0));
  }
}

TEST(EstimateMeanForm, UnusableSamplesFailWithoutTouchingMemoryTheyDoNotHave) {
  struct Case {
    const char* What;
    void (*Spoil)(Sample&);
  };
  const Case cases[] = {
      {"N = 0", [](Sample& s) { s.N = 0; }},
      {"K = 1", [](Sample& s) { s.K = 1; }},
      {"D = 4", [](Sample& s) { s.D = 4; }},
      {"D = 1", [](Sample& s) { s.D = 1; }},
      {"N larger than the observations held", [](Sample& s) { s.N = 9; }},
      {"K larger than the observations hold", [](Sample& s) { s.K = 5; }},
      {"estimates not sized", [](Sample& s) { s.MeanFormMatrix = Matrix(); }},
      {"NaN coordinate",
       [](Sample& s) { s.Obs[2](3, 1) = std::numeric_limits<double>::quiet_NaN(); }},
      {"infinite coordinate",
       [](Sample& s) { s.Obs[1](1, 2) = std::numeric_limits<double>::infinity(); }},
  };
  for (const Case& c : cases) {
    Sample s = MakeSample(4, 2, 3);
    std::mt19937 rng(1);
    for (int n = 1; n <= 3; ++n) Obs(s, n) = RandomConfiguration(4, 2, rng, 10.0);
    c.Spoil(s);
    const Status r = EstimateMeanForm(s);
    EXPECT_FALSE(r.ok()) << c.What;
    EXPECT_EQ(r.detail().Why, Cause::InvalidSample) << c.What;
    EXPECT_FALSE(r.text().empty()) << c.What;
  }
  Sample s = MakeSample(4, 2, 3);
  s.D = 5;
  EXPECT_FALSE(EstimateSigmaK(s).ok());
}

// Landmarks of a 3-4-5 right triangle plus a fourth point: classical scaling
// reproduces the distances; eigenvalues against Eigen on -1/2 H E H.
TEST(PrincipalCoordinates, OfDistancesReproducesTheConfiguration) {
  const int K = 4;
  const double pts[K][2] = {{0, 0}, {3, 0}, {0, 4}, {1, 1}};
  Matrix a(K, K);
  Eigen::MatrixXd e(K, K);
  for (int i = 1; i <= K; ++i)
    for (int j = 1; j <= K; ++j) {
      const double dx = pts[i - 1][0] - pts[j - 1][0], dy = pts[i - 1][1] - pts[j - 1][1];
      a(i, j) = std::sqrt(dx * dx + dy * dy);
      e(i - 1, j - 1) = dx * dx + dy * dy;
    }
  EXPECT_EQ(a(2, 3), 5.0);
  Matrix c(K, K);
  Vector lambda(K), percent(K);
  double total = 0;
  ASSERT_TRUE(PrincipalCoordinatesOfDistances(a, K, c, total, percent, lambda).ok());
  EXPECT_EQ(a(2, 3), 25.0);  // squared in place

  const Eigen::MatrixXd h =
      Eigen::MatrixXd::Identity(K, K) - Eigen::MatrixXd::Constant(K, K, 1.0 / K);
  const Eigen::VectorXd ref =
      Eigen::SelfAdjointEigenSolver<Eigen::MatrixXd>(-0.5 * h * e * h).eigenvalues();
  EXPECT_NEAR(lambda(1), ref(3), 1e-12);
  EXPECT_NEAR(lambda(2), ref(2), 1e-12);
  EXPECT_GE(lambda(3), 0.0);  // planar: the rest is round-off, clipped at 0
  EXPECT_NEAR(lambda(3), 0.0, 1e-12);
  EXPECT_NEAR(lambda(4), 0.0, 1e-12);
  EXPECT_NEAR(total, ref(3) + ref(2), 1e-12);
  EXPECT_NEAR(percent(1) + percent(2), 100.0, 1e-10);
  EXPECT_NEAR(percent(1), lambda(1) / total * 100, 1e-12);
  for (int i = 1; i <= K; ++i)
    for (int j = 1; j <= K; ++j) EXPECT_NEAR(Distance(c, i, j, K), std::sqrt(a(i, j)), 1e-12);

  // All landmarks in one place: no spread, no percentages, no NaN.
  Matrix zero(3, 3, 0.0), c3(3, 3);
  Vector l3(3), p3(3);
  ASSERT_TRUE(PrincipalCoordinatesOfDistances(zero, 3, c3, total, p3, l3).ok());
  EXPECT_EQ(total, 0.0);
  for (int j = 1; j <= 3; ++j) EXPECT_EQ(p3(j), 0.0);

  // A decomposition that cannot converge is reported, not hidden.
  Matrix bad(3, 3, 1.0);
  bad(1, 2) = bad(2, 1) = std::numeric_limits<double>::quiet_NaN();
  const Status st = PrincipalCoordinates(bad, 3, c3, l3);
  EXPECT_FALSE(st.ok());
  EXPECT_EQ(st.text(), "Eigen decomposition failed to converge (too many iterations)");
}

}  // namespace
}  // namespace dravina
