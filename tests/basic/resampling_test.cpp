/*
 * Tests the resampling routines: a symmetric matrix root that must square back to its input and
 * zero out negative eigen-directions, a bootstrap that copies whole source observations in the
 * order a seeded generator picks them, and a Monte Carlo draw that perturbs the mean form through
 * a root of SigmaK. The helpers build a repeatable positive semidefinite matrix and a source whose
 * observations are easy to tell apart, so a copy can be traced back to where it came from. The
 * last test checks that drawing the deviates and building the sample as two steps matches the
 * one-call path for the same seed.
 */
#include "basic/resampling.h"

#include <gtest/gtest.h>

#include <Eigen/Dense>

#include "basic/random.h"

namespace dravina {
namespace {

// F times its transpose is positive semidefinite, with rank at most `rank`. srand fixes the
// std::rand sequence behind Eigen's Random, so each seed always gives the same matrix.
Matrix RandomSpd(int K, int rank, unsigned seed) {
  Eigen::MatrixXd A = Eigen::MatrixXd::Zero(K, K);
  srand(seed);
  Eigen::MatrixXd F = Eigen::MatrixXd::Random(K, rank);
  A = F * F.transpose();
  Matrix S(K, K);
  // Matrix is indexed from 1 and Eigen from 0, so each copied index is shifted by one.
  for (int i = 1; i <= K; ++i)
    for (int j = 1; j <= K; ++j) S(i, j) = A(i - 1, j - 1);
  return S;
}

TEST(Resampling, SymmetricRootSquaresBackAndDropsNegativeDirections) {
  const int K = 5;
  Matrix S = RandomSpd(K, 3, 1);
  Matrix R;
  ASSERT_TRUE(SymmetricRoot(S, K, R).ok());
  for (int i = 1; i <= K; ++i)
    for (int j = 1; j <= K; ++j) {
      double rr = 0;
      // This forms entry (i, j) of R times R by hand. It must give back S, and R must also be
      // symmetric.
      for (int k = 1; k <= K; ++k) rr += R(i, k) * R(k, j);
      EXPECT_NEAR(rr, S(i, j), 1e-10);
      EXPECT_NEAR(R(i, j), R(j, i), 1e-12);
    }
  // diag(4, -9): the negative direction is removed, the root is diag(2, 0).
  Matrix N(2, 2, 0.0);
  N(1, 1) = 4.0;
  N(2, 2) = -9.0;
  ASSERT_TRUE(SymmetricRoot(N, 2, R).ok());
  EXPECT_NEAR(R(1, 1), 2.0, 1e-14);
  EXPECT_NEAR(R(2, 2), 0.0, 1e-14);
  EXPECT_NEAR(R(1, 2), 0.0, 1e-14);
  // Reduced root: order K - 1, last row and column zero.
  ASSERT_TRUE(SymmetricRootReduced(S, K, R).ok());
  // The reduced root has order K - 1, so landmark K's row and column must be exact zeros, not just
  // small values.
  for (int i = 1; i <= K; ++i) {
    EXPECT_EQ(R(K, i), 0.0);
    EXPECT_EQ(R(i, K), 0.0);
  }
}

// Entry (n, i, c) holds 100n + 10i + c, so observation 2, landmark 3, coordinate 1 holds 231. With
// the small K and D used here, every observation is distinct, and a copy shows which source it
// came from. MeanForm(i, c) = i * c.
Sample MakeSource(int K, int D, int N) {
  Sample s;
  s.K = K;
  s.D = D;
  s.N = N;
  s.SizeObservations();
  s.SizeLabels();
  s.SizeEstimates();
  for (int n = 1; n <= N; ++n)
    for (int i = 1; i <= K; ++i)
      for (int c = 1; c <= D; ++c) s.Obs[n](i, c) = 100.0 * n + 10.0 * i + c;
  for (int i = 1; i <= K; ++i)
    for (int c = 1; c <= D; ++c) s.MeanForm(i, c) = i * c;
  return s;
}

TEST(Resampling, BootstrapCopiesDrawnObservations) {
  Sample source = MakeSource(4, 3, 5), dest;
  PreparePseudoSample(source, 7, dest);
  // Two generators share a seed, so `copy` replays the indices the test expects BootstrapResample
  // to draw, one RandomIndex(5) per pseudo observation and in order.
  RandomGenerators rng(99u), copy(99u);
  BootstrapResample(rng, source, dest);
  for (int n = 1; n <= 7; ++n) {
    // The 0-based draw is shifted to a 1-based observation number.
    const int r = copy.RandomIndex(5) + 1;
    EXPECT_EQ(dest.Obs[n], source.Obs[r]);
  }
  // A one-observation source repeats that observation.
  Sample one = MakeSource(4, 3, 1), d1;
  PreparePseudoSample(one, 3, d1);
  // `rng` has already moved on, but with one source observation every draw must still pick
  // observation 1.
  BootstrapResample(rng, one, d1);
  for (int n = 1; n <= 3; ++n) EXPECT_EQ(d1.Obs[n], one.Obs[1]);
}

TEST(Resampling, MonteCarloClosesThePerturbationsAndMatchesSigmaK) {
  // 40000 pseudo observations keep the sample covariance inside the 5 % tolerance used below.
  const int K = 3, D = 2, N = 40000;
  Sample source = MakeSource(K, D, N);
  source.SigmaK = RandomSpd(K, K, 7);
  Matrix R;
  // The reduced root gives landmark K no perturbation of its own, which is what lets it close the
  // column sums.
  ASSERT_TRUE(SymmetricRootReduced(source.SigmaK, K, R).ok());
  Sample dest;
  PreparePseudoSample(source, N, dest);
  RandomGenerators rng(2u);
  MonteCarloResample(rng, source, R, dest);
  // Column sums of the perturbations are zero: landmark K closes them.
  for (int n = 1; n <= 50; ++n)
    for (int c = 1; c <= D; ++c) {
      double s = 0;
      for (int i = 1; i <= K; ++i) s += dest.Obs[n](i, c) - source.MeanForm(i, c);
      EXPECT_NEAR(s, 0.0, 1e-12);
    }
  // The perturbations of landmarks 1..K-1 have covariance Sigma K's block,
  // in each coordinate.
  for (int c = 1; c <= D; ++c)
    for (int i = 1; i < K; ++i)
      for (int j = 1; j < K; ++j) {
        double s = 0;
        for (int n = 1; n <= N; ++n)
          s += (dest.Obs[n](i, c) - source.MeanForm(i, c)) *
               (dest.Obs[n](j, c) - source.MeanForm(j, c));
        // The tolerance is 0.05 absolute plus 5 % of the entry's size.
        EXPECT_NEAR(s / N, source.SigmaK(i, j), 0.05 * (1.0 + std::abs(source.SigmaK(i, j))));
      }
}

TEST(Resampling, SplitDrawAndBuildEqualsOneCall) {
  const int K = 4, D = 3, N = 6;
  Sample source = MakeSource(K, D, N);
  source.SigmaK = RandomSpd(K, 2, 3);
  Matrix R;
  // This uses the full root, not the reduced one, so all K landmarks get drawn perturbations.
  ASSERT_TRUE(SymmetricRoot(source.SigmaK, K, R).ok());
  Sample a, b;
  PreparePseudoSample(source, N, a);
  PreparePseudoSample(source, N, b);
  RandomGenerators r1(5u), r2(5u);
  MonteCarloResampleFull(r1, source, R, a);
  // This holds one deviate for each observation, landmark and coordinate: 6 * 4 * 3 = 72 here.
  std::vector<double> z(static_cast<std::size_t>(N * K * D));
  DrawNormalDeviates(r2, N, K, D, z.data());
  BuildMonteCarloSample(source, R, false, z.data(), N, b);
  // The results must match exactly, so the one-call path must use the deviates in the same order
  // as DrawNormalDeviates.
  for (int n = 1; n <= N; ++n) EXPECT_EQ(a.Obs[n], b.Obs[n]);
}

}  // namespace
}  // namespace dravina
