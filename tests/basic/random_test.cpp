/*
 * Tests RandomGenerators, which holds two generators. A 32-bit congruential state drives
 * RandomIndex, and a subtractive generator drives SubtractiveUniform. NormalDeviate turns those
 * uniforms into normal pairs by the polar method and keeps the second of each pair for the next
 * call. Each part is checked against an independent computation, and Seed is shown to restart the
 * draws and drop a kept deviate.
 */
#include "basic/random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace dravina {
namespace {

// Knuth's subtractive generator written independently in integer arithmetic:
// returns the first `count` raw values (0..3999999) for a given seed.
std::vector<long> ReferenceSubtractive(long seed, int count) {
  const long mbig = 4000000, mseed = 1618033;
  // Slot 0 is unused; the table is indexed 1 to 55.
  long ma[56] = {};
  // Adding mbig before the second modulo keeps the start value in 0..mbig-1 for seeds larger than
  // mseed.
  long mj = ((mseed - seed) % mbig + mbig) % mbig;
  ma[55] = mj;
  long mk = 1;
  for (int i = 1; i <= 54; ++i) {
    // 21 and 55 share no factor, so i from 1 to 54 visits every slot from 1 to 54 once; slot 55
    // was set just above.
    const int ii = (21 * i) % 55;
    ma[ii] = mk;
    mk = mj - mk;
    if (mk < 0) mk += mbig;
    mj = ma[ii];
  }
  for (int k = 0; k < 4; ++k)
    for (int i = 1; i <= 55; ++i) {
      ma[i] -= ma[1 + (i + 30) % 55];
      if (ma[i] < 0) ma[i] += mbig;
    }
  // The two indices stay 31 apart around the table, and each output overwrites the slot at inext.
  int inext = 0, inextp = 31;
  std::vector<long> out;
  for (int c = 0; c < count; ++c) {
    if (++inext == 56) inext = 1;
    if (++inextp == 56) inextp = 1;
    long v = ma[inext] - ma[inextp];
    if (v < 0) v += mbig;
    ma[inext] = v;
    out.push_back(v);
  }
  return out;
}

TEST(RandomGenerators, CongruentialRecurrenceAndIndexRange) {
  RandomGenerators rng(12345u);
  std::uint32_t state = 12345u;
  for (int k = 0; k < 1000; ++k) {
    const int n = 1 + k % 37;
    const int idx = rng.RandomIndex(n);
    state = state * 134775813u + 1u;
    EXPECT_EQ(rng.congruentialState(), state);
    // The top 32 bits of n times the state map it into 0..n-1 without a modulo. For n = 1 the
    // product stays below 2^32, so the index is 0.
    EXPECT_EQ(idx, static_cast<int>((static_cast<std::uint64_t>(n) * state) >> 32));
    EXPECT_GE(idx, 0);
    EXPECT_LT(idx, n);
  }
  // A one-observation sample always gives index 0.
  for (int k = 0; k < 50; ++k) EXPECT_EQ(rng.RandomIndex(1), 0);
}

TEST(RandomGenerators, SubtractiveMatchesIndependentProgram) {
  for (long seed : {1L, 977L, 1618033L, 5000000L, 86399999L}) {
    RandomGenerators rng(static_cast<std::uint32_t>(seed));
    const auto expected = ReferenceSubtractive(seed, 200);
    for (int c = 0; c < 200; ++c) {
      const double u = rng.SubtractiveUniform();
      // Raw values lie in 0..3999999, so scaling by 2.5e-7 gives uniforms in [0, 1).
      ASSERT_DOUBLE_EQ(u, static_cast<double>(expected[c]) * 2.5e-7)
          << "seed " << seed << " draw " << c;
      ASSERT_GE(u, 0.0);
      ASSERT_LT(u, 1.0);
    }
  }
}

TEST(RandomGenerators, PolarMethodKeepsTheSpare) {
  RandomGenerators rng(2024u), copy(2024u);
  for (int pair = 0; pair < 20; ++pair) {
    double x, y, r;
    // copy draws the same uniforms as rng, so the polar method can be redone by hand; points
    // outside the unit circle or at its centre are rejected.
    do {
      x = 2.0 * copy.SubtractiveUniform() - 1.0;
      y = 2.0 * copy.SubtractiveUniform() - 1.0;
      r = x * x + y * y;
    } while (r >= 1.0 || r == 0.0);
    const double f = std::sqrt(-2.0 * std::log(r) / r);
    EXPECT_DOUBLE_EQ(rng.NormalDeviate(), y * f);  // returned first
    EXPECT_DOUBLE_EQ(rng.NormalDeviate(), x * f);  // the spare
  }
}

TEST(RandomGenerators, SameSeedSameDrawsAndReseedDropsSpare) {
  RandomGenerators a(77u), b(77u);
  for (int k = 0; k < 100; ++k) {
    EXPECT_EQ(a.RandomIndex(1000), b.RandomIndex(1000));
    EXPECT_EQ(a.NormalDeviate(), b.NormalDeviate());
  }
  RandomGenerators c(5u);
  const double first = c.NormalDeviate();
  c.NormalDeviate();
  // After three deviates the second pair's spare is waiting. Seed must drop it, or the next
  // deviate would be that spare instead of first.
  c.NormalDeviate();  // leaves a spare behind
  c.Seed(5u);
  EXPECT_EQ(c.NormalDeviate(), first);
}

TEST(RandomGenerators, NormalDeviatesHaveUnitMoments) {
  RandomGenerators rng(31337u);
  const int n = 200000;
  double sum = 0, sum2 = 0;
  for (int k = 0; k < n; ++k) {
    const double z = rng.NormalDeviate();
    sum += z;
    sum2 += z * z;
  }
  // With 200000 draws the standard error of the mean is about 0.0022 and that of the mean square
  // about 0.0032, so both tolerances allow several standard errors.
  EXPECT_NEAR(sum / n, 0.0, 0.01);
  EXPECT_NEAR(sum2 / n, 1.0, 0.02);
}

}  // namespace
}  // namespace dravina
