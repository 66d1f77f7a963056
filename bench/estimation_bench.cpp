// Mean form estimation as the resampling loops run it (EstimateMeanForm and
// the form matrix of the result, one reused workspace), next to Eigen's
// symmetric eigen solver on the same K x K matrix as a yardstick, and the
// parts of our decomposition for a breakdown.
#include <benchmark/benchmark.h>

#include <Eigen/Dense>
#include <random>

#include "basic/eigen.h"
#include "basic/estimation.h"
#include "basic/linalg.h"
#include "support/synthetic_sample.h"

namespace dravina {
namespace {

// Copies the core's 1-based Matrix into a 0-based Eigen matrix by shifting each index down by one.
// When the estimation fails, DecomposedMatrixOf returns 0 x 0, and so does this.
Eigen::MatrixXd DecomposedMatrix(const Sample& s) {
  const Matrix b = DecomposedMatrixOf(s);
  Eigen::MatrixXd out(b.rows(), b.cols());
  for (int i = 1; i <= b.rows(); ++i)
    for (int j = 1; j <= b.cols(); ++j) out(i - 1, j - 1) = b(i, j);
  return out;
}

// The ranges are (K, D, N) from Sizes. The sample and workspace are built once outside the timed
// loop, so each iteration times only the estimate and the form matrix. A failing status marks the
// run as errored using its text.
void BM_EstimateMeanForm(benchmark::State& state) {
  const int K = static_cast<int>(state.range(0)), D = static_cast<int>(state.range(1)),
            N = static_cast<int>(state.range(2));
  Sample s = SyntheticSample(K, D, N);
  EstimationWorkspace ws;
  for (auto _ : state) {
    const Status r = EstimateMeanForm(s, ws);
    if (!r.ok()) state.SkipWithError(r.text().c_str());
    FormMatrix(s.MeanForm, K, D, s.MeanFormMatrix);
    // Keeps the form matrix alive so the timed work is not optimized away.
    benchmark::DoNotOptimize(s.MeanFormMatrix.data());
  }
}

// As the resampling loops call it: the mean outer product is not needed there.
void BM_EstimateMeanFormInLoop(benchmark::State& state) {
  const int K = static_cast<int>(state.range(0)), D = static_cast<int>(state.range(1)),
            N = static_cast<int>(state.range(2));
  Sample s = SyntheticSample(K, D, N);
  EstimationWorkspace ws;
  for (auto _ : state) {
    const Status r = EstimateMeanForm(s, ws, MeanFormParts::WithoutMeanOuter);
    if (!r.ok()) state.SkipWithError(r.text().c_str());
    FormMatrix(s.MeanForm, K, D, s.MeanFormMatrix);
    benchmark::DoNotOptimize(s.MeanFormMatrix.data());
  }
}

// The solver is constructed for order K so its storage is allocated before timing. Each iteration
// decomposes the same matrix b.
void BM_EigenYardstick(benchmark::State& state) {
  const int K = static_cast<int>(state.range(0));
  const Eigen::MatrixXd b = DecomposedMatrix(
      SyntheticSample(K, static_cast<int>(state.range(1)), static_cast<int>(state.range(2))));
  Eigen::SelfAdjointEigenSolver<Eigen::MatrixXd> solver(K);
  for (auto _ : state) {
    solver.compute(b);
    benchmark::DoNotOptimize(solver.eigenvectors().data());
  }
}

// The 1-based copy `source` is made once. `a` is overwritten in place by the steps and ends up
// holding the eigenvectors, so each iteration restores it from `source`; without that, later
// iterations would decompose the previous result.
void BM_OurEigen(benchmark::State& state) {
  const int K = static_cast<int>(state.range(0));
  const Eigen::MatrixXd b = DecomposedMatrix(
      SyntheticSample(K, static_cast<int>(state.range(1)), static_cast<int>(state.range(2))));
  Matrix source(K, K), a(K, K);
  for (int i = 1; i <= K; ++i)
    for (int j = 1; j <= K; ++j) source(i, j) = b(i - 1, j - 1);
  Vector d(K), e(K);
  EigenScratch scratch;
  for (auto _ : state) {
    CopySquare(source, K, a);
    Tridiagonalize(a, K, d, e, scratch);
    // A failure to converge marks the run as errored, but the loop keeps going.
    if (!TridiagonalQL(d, e, K, a)) state.SkipWithError("no convergence");
    SortEigen(d, a, K);
    benchmark::DoNotOptimize(a.data());
  }
}

// Times the first stage alone, copy included, for a breakdown against BM_OurEigen.
void BM_Tridiagonalize(benchmark::State& state) {
  const int K = static_cast<int>(state.range(0));
  const Eigen::MatrixXd b = DecomposedMatrix(
      SyntheticSample(K, static_cast<int>(state.range(1)), static_cast<int>(state.range(2))));
  Matrix source(K, K), a(K, K);
  for (int i = 1; i <= K; ++i)
    for (int j = 1; j <= K; ++j) source(i, j) = b(i - 1, j - 1);
  Vector d(K), e(K);
  EigenScratch scratch;
  for (auto _ : state) {
    CopySquare(source, K, a);
    Tridiagonalize(a, K, d, e, scratch);
    benchmark::DoNotOptimize(a.data());
  }
}

// Only range(0) is used. The input is a constant 0.25 matrix and the output t is K + 1 by K.
void BM_CentringProduct(benchmark::State& state) {
  const int K = static_cast<int>(state.range(0));
  Matrix e(K, K, 0.25), d(K, K), t(K + 1, K);
  for (auto _ : state) {
    CentringTripleProduct(e, K, d, t);
    benchmark::DoNotOptimize(d.data());
  }
}

// Three (K, D, N) sizes, shared by every benchmark in this file.
void Sizes(benchmark::internal::Benchmark* b) {
  b->Args({10, 2, 30})->Args({30, 3, 50})->Args({100, 3, 100})->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_EstimateMeanForm)->Apply(Sizes);
BENCHMARK(BM_EstimateMeanFormInLoop)->Apply(Sizes);
BENCHMARK(BM_EigenYardstick)->Apply(Sizes);
BENCHMARK(BM_OurEigen)->Apply(Sizes);
BENCHMARK(BM_Tridiagonalize)->Apply(Sizes);
BENCHMARK(BM_CentringProduct)->Apply(Sizes);

}  // namespace
}  // namespace dravina

BENCHMARK_MAIN();
