// The D largest eigenpairs of the matrix a mean form is taken from (-1/2 H G
// H of a synthetic sample with N = 50, its landmarks spread over a region that
// grows with K so that neighbours stay apart), by TopEigenpairs and by the full
// decomposition that callers otherwise run. The counter `steps` is the
// number of block multiplications the iteration took, `full` 1 when it fell
// back. A third argument of 1 lifts the order below which the full
// decomposition is always used, to show the iteration on small K.
#include <benchmark/benchmark.h>

#include <cmath>

#include "basic/eigen.h"
#include "basic/linalg.h"
#include "basic/top_eigen.h"
#include "support/synthetic_sample.h"

namespace dravina {
namespace {

Matrix ScalingMatrix(benchmark::State& state, int K, int D) {
  Matrix a = DecomposedMatrixOf(SyntheticSample(K, D, 50, 40.0 * std::sqrt(K)));
  if (a.rows() != K) state.SkipWithError("the synthetic sample cannot be estimated");
  return a;
}

void BM_TopEigenpairs(benchmark::State& state) {
  const int K = static_cast<int>(state.range(0)), D = static_cast<int>(state.range(1));
  const Matrix a = ScalingMatrix(state, K, D);
  if (a.rows() != K) return;
  TopEigenOptions options;
  if (state.range(2) == 1) options.MinimumOrder = 0;
  TopEigenWorkspace ws;
  Vector values(D);
  Matrix vectors(K, D);
  TopEigenInfo info;
  for (auto _ : state) {
    Result<TopEigenInfo> r = TopEigenpairs(a, K, D, values, vectors, ws, options);
    if (!r) {
      state.SkipWithError("no convergence");
      break;
    }
    info = *r;
    benchmark::DoNotOptimize(vectors.data());
  }
  state.counters["steps"] = info.Iterations;
  state.counters["full"] = info.Path == TopEigenPath::FullDecomposition ? 1 : 0;
}

void BM_FullDecomposition(benchmark::State& state) {
  const int K = static_cast<int>(state.range(0)), D = static_cast<int>(state.range(1));
  const Matrix source = ScalingMatrix(state, K, D);
  if (source.rows() != K) return;
  Matrix a(K, K);
  Vector d(K), e(K);
  EigenScratch scratch;
  for (auto _ : state) {
    CopySquare(source, K, a);
    Tridiagonalize(a, K, d, e, scratch);
    if (!TridiagonalQL(d, e, K, a)) state.SkipWithError("no convergence");
    SortEigen(d, a, K);
    benchmark::DoNotOptimize(a.data());
  }
}

void Sizes(benchmark::internal::Benchmark* b) {
  for (int K : {10, 30, 100, 300})
    for (int D : {2, 3}) b->Args({K, D, 0});
  b->Unit(benchmark::kMicrosecond);
}

void SmallSizes(benchmark::internal::Benchmark* b) {
  for (int K : {6, 8, 10, 12, 16, 20})
    for (int D : {2, 3}) b->Args({K, D, 1});
  b->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_TopEigenpairs)->Apply(Sizes);
BENCHMARK(BM_FullDecomposition)->Apply(Sizes);
BENCHMARK(BM_TopEigenpairs)->Apply(SmallSizes);
BENCHMARK(BM_FullDecomposition)->Apply(SmallSizes);

}  // namespace
}  // namespace dravina

BENCHMARK_MAIN();
