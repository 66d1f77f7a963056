// A whole form-difference run with the bootstrap test and confidence
// intervals (B = M = 1000) on two synthetic samples of (K, D, N) =
// (30, 3, 50), on 1 and 2 threads.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <vector>

#include "analysis/form_difference.h"

namespace {

using namespace dravina;

// The configuration has its own generator seeded 1, so both samples share it, while the noise
// follows `seed`. Seed 2 scales the configuration by 1.02, making the denominator's form 2%
// larger.
Sample Synthetic(int K, int D, int N, unsigned seed) {
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> u(-50.0, 50.0);
  std::normal_distribution<double> z(0.0, 1.0);
  Matrix config(K, D);
  std::mt19937 cgen(1);
  for (int i = 1; i <= K; ++i)
    for (int c = 1; c <= D; ++c) config(i, c) = u(cgen);
  Sample s;
  s.K = K;
  s.D = D;
  s.N = N;
  s.SizeLabels();
  for (int i = 1; i <= K; ++i) s.LandmarkLabels[i] = LandmarkLabel(i);
  s.SizeObservations();
  for (int n = 1; n <= N; ++n)
    for (int i = 1; i <= K; ++i)
      for (int c = 1; c <= D; ++c)
        s.Obs[n](i, c) = config(i, c) * (seed == 2 ? 1.02 : 1.0) + z(gen);
  return s;
}

// range(0) is the thread count and range(1) the method. Each iteration copies both samples because
// the run takes them by non-const reference. It also reseeds the generators with 12345, so every
// repetition draws the same resamples.
void BM_FormDifferenceRun(benchmark::State& state) {
  const Sample num = Synthetic(30, 3, 50, 1), den = Synthetic(30, 3, 50, 2);
  FormDifferenceOptions o;
  o.Bootstrap = true;
  o.B = 1000;
  o.Intervals = true;
  o.M = 1000;
  o.Method = static_cast<int>(state.range(1));
  o.Threads = static_cast<int>(state.range(0));
  for (auto _ : state) {
    Sample a = num, b = den;
    RandomGenerators rng(12345u);
    NullProgress progress;
    std::ostringstream report;
    PlainFileAccess files;
    const AnalysisResult r = RunFormDifference(a, b, o, rng, progress, report, files);
    if (!r.Completed()) state.SkipWithError(r.End().Text.c_str());
    benchmark::DoNotOptimize(r.Statistic);
  }
}
// Each run takes one iteration, repeated five times, and only the aggregates and their minimum are
// reported. Wall time is measured, so one-thread and two-thread runs are compared by elapsed time.
BENCHMARK(BM_FormDifferenceRun)
    ->ArgNames({"threads", "parametric"})
    ->Args({1, 0})
    ->Args({2, 0})
    ->Args({1, 1})
    ->Args({2, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ComputeStatistics("min",
                        [](const std::vector<double>& v) {
                          return *std::min_element(v.begin(), v.end());
                        })
    ->ReportAggregatesOnly(true)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
