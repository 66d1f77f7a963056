// Percentile bounds of M = 1000 resampled ratio matrices: a Shell sort of
// every pair's values (PercentileBounds) against selection of the two order
// statistics (PercentileBoundsBySelection), both on one thread.
#include <benchmark/benchmark.h>
#include <omp.h>

#include <random>

#include "basic/intervals.h"
#include "basic/percentile_select.h"

namespace dravina {
namespace {

// One row per landmark pair (K(K-1)/2, e.g. 45 for K = 10) and one column per resample. The values
// are lognormal around 1, and seeding by K makes each size repeatable.
Matrix StoredRatios(int K, int M) {
  std::mt19937 rng(static_cast<unsigned>(K));
  std::lognormal_distribution<double> ratio(0.0, 0.05);
  Matrix stored(K * (K - 1) / 2, M);
  for (int p = 1; p <= stored.rows(); ++p)
    for (int b = 1; b <= M; ++b) stored(p, b) = ratio(rng);
  return stored;
}

void BM_PercentileShellSort(benchmark::State& state) {
  const int K = static_cast<int>(state.range(0)), M = static_cast<int>(state.range(1));
  const Matrix stored = StoredRatios(K, M);
  Matrix lower(K, K), upper(K, K);
  Vector scratch(M);
  // The thread count is set to one so the sort runs on one thread, as the selection does through
  // its last argument. The setting stays in force for the rest of the process.
  omp_set_num_threads(1);
  for (auto _ : state) {
    // An alpha of 0.1, the same in both benchmarks.
    PercentileBounds(stored, K, M, 0.1, lower, upper, scratch);
    benchmark::DoNotOptimize(lower.data());
  }
}

void BM_PercentileSelection(benchmark::State& state) {
  const int K = static_cast<int>(state.range(0)), M = static_cast<int>(state.range(1));
  const Matrix stored = StoredRatios(K, M);
  Matrix lower(K, K), upper(K, K);
  Vector scratch(M);
  for (auto _ : state) {
    PercentileBoundsBySelection(stored, K, M, 0.1, lower, upper, scratch, 1);
    benchmark::DoNotOptimize(lower.data());
  }
}

// K of 10, 30 and 100, each with M = 1000 resamples.
void Sizes(benchmark::internal::Benchmark* b) {
  for (int K : {10, 30, 100}) b->Args({K, 1000});
  b->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_PercentileShellSort)->Apply(Sizes);
BENCHMARK(BM_PercentileSelection)->Apply(Sizes);

}  // namespace
}  // namespace dravina

BENCHMARK_MAIN();
