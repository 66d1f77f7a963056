/*
 * Three generators share one object. RandomIndex steps a 32-bit congruential state,
 * SubtractiveUniform steps a 55-entry lagged table set up by InitSubtractive, and NormalDeviate
 * turns pairs of uniforms into two deviates and keeps one as a spare. Seed resets all three, so
 * the draws after it depend only on the seed and the order of calls.
 */
#include "basic/random.h"

#include <chrono>
#include <cmath>

namespace dravina {

namespace {
constexpr double kMBig = 4000000.0;
constexpr double kMSeed = 1618033.0;
constexpr double kMZ = 0.0;
constexpr double kFac = 2.5e-7;
}  // namespace

RandomGenerators::RandomGenerators() { Seed(ClockSeed()); }

std::uint32_t RandomGenerators::ClockSeed() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count();
  // The epoch count is reduced modulo one day, so the seed stays below 86400000.
  return static_cast<std::uint32_t>(ms % (24LL * 60 * 60 * 1000));
}

void RandomGenerators::Seed(std::uint32_t seed) {
  initial_seed_ = seed;
  lcg_ = seed;
  InitSubtractive(seed);
  have_spare_ = false;
  spare_ = 0.0;
}

int RandomGenerators::RandomIndex(int n) {
  // The state advances even for n <= 0, so every call consumes exactly one step.
  lcg_ = lcg_ * 134775813u + 1u;
  if (n <= 0) return 0;
  // A 64-bit product scales the state to 0..n-1; for example n = 10 and state 2^31 give 5.
  return static_cast<int>((static_cast<std::uint64_t>(static_cast<std::uint32_t>(n)) * lcg_) >> 32);
}

void RandomGenerators::InitSubtractive(std::int64_t value) {
  // mj = MSEED - |idum| with idum = -|value|, reduced modulo MBIG into 0..MBIG.
  const double magnitude = std::fabs(static_cast<double>(value));
  double mj = std::fmod(kMSeed - magnitude, kMBig);
  if (mj < kMZ) mj += kMBig;
  ma_[55] = mj;
  double mk = 1.0;
  for (int i = 1; i <= 54; ++i) {
    // 21 and 55 share no factor, so ii visits each of 1..54 once, in a scattered order.
    const int ii = (21 * i) % 55;
    ma_[ii] = mk;
    mk = mj - mk;
    if (mk < kMZ) mk += kMBig;
    mj = ma_[ii];
  }
  for (int k = 1; k <= 4; ++k) {
    for (int i = 1; i <= 55; ++i) {
      ma_[i] -= ma_[1 + ((i + 30) % 55)];
      if (ma_[i] < kMZ) ma_[i] += kMBig;
    }
  }
  // The two cursors stay 31 apart (mod 55) as SubtractiveUniform advances them.
  inext_ = 0;
  inextp_ = 31;
}

double RandomGenerators::SubtractiveUniform() {
  if (++inext_ == 56) inext_ = 1;
  if (++inextp_ == 56) inextp_ = 1;
  double mj = ma_[inext_] - ma_[inextp_];
  if (mj < kMZ) mj += kMBig;
  ma_[inext_] = mj;
  return mj * kFac;
}

double RandomGenerators::NormalDeviate() {
  if (have_spare_) {
    have_spare_ = false;
    return spare_;
  }
  double x = 0.0, y = 0.0, r = 0.0;
  // r = 0 would take the logarithm of zero; such a pair is drawn again.
  do {
    x = 2.0 * SubtractiveUniform() - 1.0;
    y = 2.0 * SubtractiveUniform() - 1.0;
    r = x * x + y * y;
  } while (r >= 1.0 || r == 0.0);
  const double f = std::sqrt(-2.0 * std::log(r) / r);
  spare_ = x * f;
  have_spare_ = true;
  return y * f;
}

}  // namespace dravina
