// The random generators of a run, held in one object that the run creates and
// seeds once:
//   - a 32-bit linear congruential generator for bootstrap indices,
//   - a subtractive (lagged-difference) uniform generator in floating point,
//   - the polar normal generator on top of it, with its spare deviate.
// The same seed gives the same sequence of draws, so runs are reproducible.
#pragma once

#include <cstdint>

namespace dravina {

class RandomGenerators {
 public:
  // Seeds from the clock: milliseconds since midnight, UTC.
  RandomGenerators();
  explicit RandomGenerators(std::uint32_t seed) { Seed(seed); }

  // Milliseconds since midnight of the system clock in UTC.
  static std::uint32_t ClockSeed();

  // Seeds every generator from one value: the congruential state becomes
  // `seed`, the subtractive table is initialised from it, the spare normal
  // deviate is dropped.
  void Seed(std::uint32_t seed);
  std::uint32_t seed() const { return initial_seed_; }

  // Linear congruential step seed = seed * 134775813 + 1 (mod 2^32), then
  // floor(n * seed / 2^32): a value in 0..n-1 (0 for n <= 0).
  int RandomIndex(int n);
  std::uint32_t congruentialState() const { return lcg_; }

  // Re-initialises the subtractive table from an integer (the classic idum < 0
  // initialisation with idum = -value).
  void InitSubtractive(std::int64_t value);
  // Uniform deviate in [0, 1): a multiple of 2.5e-7.
  double SubtractiveUniform();
  // Standard normal deviate (polar method; one spare is kept for the next call).
  double NormalDeviate();

 private:
  std::uint32_t initial_seed_ = 0;
  std::uint32_t lcg_ = 0;
  double ma_[56] = {};  // ma_[1..55]
  int inext_ = 0;
  int inextp_ = 0;
  bool have_spare_ = false;
  double spare_ = 0.0;
};

}  // namespace dravina
