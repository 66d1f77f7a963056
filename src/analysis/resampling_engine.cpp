#include "analysis/resampling_engine.h"

#include <omp.h>

#include <algorithm>
#include <cstddef>

#include "basic/resampling.h"
#include "basic/statistics.h"

namespace dravina {

namespace {

constexpr int kBlock = 64;  // resamples drawn ahead of the parallel estimation

// The random input of one pseudo-sample: bootstrap indices or normal deviates.
struct Draws {
  std::vector<int> indices;
  std::vector<double> deviates;
};

struct ThreadState {
  std::vector<Sample> pseudo;
  EstimationWorkspace workspace;
  ResampleScratch scratch;
  Matrix difference;
};

}  // namespace

std::string CoincidentLandmarksMessage(const std::vector<std::string>& labels, int i, int j, const std::string& where) {
  return "Landmarks " + TrimLabel(labels[static_cast<std::size_t>(j)]) + " and " +
         TrimLabel(labels[static_cast<std::size_t>(i)]) + " coincide in " + where +
         ": their distance is 0 and the ratios of distances are undefined";
}

int EffectiveThreads(int threads) {
  if (threads > 0) return threads;
  return std::max(1, omp_get_num_procs());
}

ResampleFailure RunResamples(const std::vector<PseudoSampleSpec>& specs, int count, RandomGenerators& rng,
                             int threads, Progress& progress, int bar, const DifferenceFunction& difference,
                             const ResampleSink& sink) {
  ResampleFailure failure;
  if (count < 1 || specs.empty()) return failure;
  const int nt = EffectiveThreads(threads);
  const int K = specs.front().source->K;
  const std::size_t nspec = specs.size();

  std::vector<ThreadState> states(static_cast<std::size_t>(nt));
  for (auto& st : states) {
    st.pseudo.resize(nspec);
    for (std::size_t s = 0; s < nspec; ++s) PreparePseudoSample(*specs[s].source, specs[s].n, st.pseudo[s]);
    st.difference.assign(K, K, 0.0);
    st.scratch.first.assign(K, K, 0.0);
    st.scratch.second.assign(K, K, 0.0);
  }

  // Two draw buffers of one block each: while the worker threads estimate
  // the resamples of one block, thread 0 first draws the next block into the
  // other buffer (in order, so the draws are those of a serial run), then
  // joins the estimation.
  std::vector<Draws> draws[2];
  for (auto& buffer : draws) {
    buffer.resize(static_cast<std::size_t>(kBlock) * nspec);
    for (std::size_t s = 0; s < nspec; ++s) {
      const Sample& src = *specs[s].source;
      for (int k = 0; k < kBlock; ++k) {
        Draws& d = buffer[static_cast<std::size_t>(k) * nspec + s];
        if (specs[s].root)
          d.deviates.resize(static_cast<std::size_t>(src.N) * (src.K - 1) * src.D);
        else
          d.indices.resize(static_cast<std::size_t>(specs[s].n));
      }
    }
  }
  auto drawBlock = [&](int first, std::vector<Draws>& buffer) {
    const int size = std::min(kBlock, count - first + 1);
    for (int k = 0; k < size; ++k)
      for (std::size_t s = 0; s < nspec; ++s) {
        const Sample& src = *specs[s].source;
        Draws& d = buffer[static_cast<std::size_t>(k) * nspec + s];
        if (specs[s].root)
          DrawNormalDeviates(rng, src.N, src.K - 1, src.D, d.deviates.data());
        else
          DrawBootstrapIndices(rng, src.N, specs[s].n, d.indices.data());
      }
  };
  std::vector<ResampleFailure> blockFailures(kBlock);

  progress.start(bar, count);
  drawBlock(1, draws[0]);
  int current = 0;
  for (int first = 1; first <= count; first += kBlock) {
    const int size = std::min(kBlock, count - first + 1);
    const int next = first + kBlock;
    const std::vector<Draws>& block = draws[current];
    for (int k = 0; k < size; ++k) blockFailures[static_cast<std::size_t>(k)] = ResampleFailure{};

#pragma omp parallel num_threads(nt)
    {
      if (omp_get_thread_num() == 0 && next <= count) drawBlock(next, draws[1 - current]);
#pragma omp for schedule(dynamic, 1)
      for (int k = 0; k < size; ++k) {
        ThreadState& st = states[static_cast<std::size_t>(omp_get_thread_num())];
        ResampleFailure& fail = blockFailures[static_cast<std::size_t>(k)];
        const int b = first + k;
        bool ok = true;
        for (std::size_t s = 0; s < nspec && ok; ++s) {
          const Sample& src = *specs[s].source;
          const Draws& d = block[static_cast<std::size_t>(k) * nspec + s];
          Sample& pseudo = st.pseudo[s];
          if (specs[s].root)
            BuildMonteCarloSample(src, *specs[s].root, true, d.deviates.data(), src.N, pseudo);
          else
            BuildBootstrapSample(src, d.indices.data(), specs[s].n, pseudo);
          // Pseudo-samples need no mean outer product (no Sigma K of theirs is used).
          MeanFormResult r = EstimateMeanForm(pseudo, st.workspace, MeanFormParts::WithoutMeanOuter);
          if (!r.ok()) {
            fail.failed = true;
            fail.resample = b;
            fail.message = r.message;
            fail.estimation = std::move(r);
            ok = false;
          }
        }
        for (std::size_t s = 0; s < nspec && ok; ++s) {
          int i = 0, j = 0;
          if (FindCoincidentPair(st.pseudo[s].MeanFormMatrix, K, i, j)) {
            fail.failed = true;
            fail.resample = b;
            fail.message =
                CoincidentLandmarksMessage(specs[s].source->LandmarkLabels, i, j, "a resampled mean form");
            ok = false;
          }
        }
        if (ok) {
          difference(st.pseudo, K, st.difference, st.scratch);
          sink(b, st.difference, st.scratch);
        }
      }
    }

    for (int k = 0; k < size; ++k)
      if (blockFailures[static_cast<std::size_t>(k)].failed) return blockFailures[static_cast<std::size_t>(k)];
    progress.step(bar, first + size - 1);
    current = 1 - current;
  }
  return failure;
}

}  // namespace dravina
