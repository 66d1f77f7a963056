/*
 * Runs the resampling loop shared by the comparison analyses. The specs describe each
 * pseudo-sample, RandomGenerators supply the draws, and the caller's DifferenceFunction and
 * ResampleSink turn each resample's estimated pseudo-samples into stored results. Each OpenMP
 * thread owns the ThreadState at its thread number, so pseudo-samples, workspaces and matrices are
 * reused across resamples. Draws are double-buffered: draws[current] holds the block being
 * estimated while the other buffer receives the next block.
 */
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
  std::vector<int> Indices;
  std::vector<double> Deviates;
};

struct ThreadState {
  std::vector<Sample> Pseudo;
  EstimationWorkspace Workspace;
  ResampleScratch Scratch;
  Matrix Difference;
};

}  // namespace

std::string CoincidentLandmarksMessage(const std::vector<std::string>& labels, int i, int j,
                                       const std::string& where) {
  return "Landmarks " + TrimLabel(labels[static_cast<std::size_t>(j)]) + " and " +
         TrimLabel(labels[static_cast<std::size_t>(i)]) + " coincide in " + where +
         ": their distance is 0 and the ratios of distances are undefined";
}

int EffectiveThreads(int threads) {
  if (threads > 0) return threads;
  return std::max(1, omp_get_num_procs());
}

Status RunResamples(const std::vector<PseudoSampleSpec>& specs, int count, RandomGenerators& rng,
                    int threads, Progress& progress, int bar, const DifferenceFunction& difference,
                    const ResampleSink& sink) {
  if (count < 1 || specs.empty()) return Status::Ok();
  const int nt = EffectiveThreads(threads);
  const int K = specs.front().Source->K;
  const std::size_t nspec = specs.size();

  // One state per thread number. omp_get_thread_num in a team of nt threads stays below nt, so the
  // index taken inside the loop is in range.
  std::vector<ThreadState> states(static_cast<std::size_t>(nt));
  for (auto& st : states) {
    st.Pseudo.resize(nspec);
    for (std::size_t s = 0; s < nspec; ++s)
      PreparePseudoSample(*specs[s].Source, specs[s].N, st.Pseudo[s]);
    // The difference and scratch matrices are sized K by K once here, with K taken from the first
    // spec.
    st.Difference.assign(K, K, 0.0);
    st.Scratch.First.assign(K, K, 0.0);
    st.Scratch.Second.assign(K, K, 0.0);
  }

  // Two draw buffers of one block each: while the worker threads estimate
  // the resamples of one block, thread 0 first draws the next block into the
  // other buffer (in order, so the draws are those of a serial run), then
  // joins the estimation.
  std::vector<Draws> draws[2];
  for (auto& buffer : draws) {
    // Each buffer holds kBlock resamples with one Draws per spec, at index k * nspec + s. The
    // buffers are sized once so that draw_block only fills them.
    buffer.resize(static_cast<std::size_t>(kBlock) * nspec);
    for (std::size_t s = 0; s < nspec; ++s) {
      const Sample& src = *specs[s].Source;
      for (int k = 0; k < kBlock; ++k) {
        Draws& d = buffer[static_cast<std::size_t>(k) * nspec + s];
        if (specs[s].Root)
          d.Deviates.resize(static_cast<std::size_t>(src.N) * (src.K - 1) * src.D);
        else
          d.Indices.resize(static_cast<std::size_t>(specs[s].N));
      }
    }
  }
  auto draw_block = [&](int first, std::vector<Draws>& buffer) {
    // The last block may be short: with count 150 the blocks start at 1, 65 and 129, and the last
    // holds 150 - 129 + 1 = 22 resamples.
    const int size = std::min(kBlock, count - first + 1);
    for (int k = 0; k < size; ++k)
      for (std::size_t s = 0; s < nspec; ++s) {
        const Sample& src = *specs[s].Source;
        Draws& d = buffer[static_cast<std::size_t>(k) * nspec + s];
        if (specs[s].Root)
          DrawNormalDeviates(rng, src.N, src.K - 1, src.D, d.Deviates.data());
        else
          DrawBootstrapIndices(rng, src.N, specs[s].N, d.Indices.data());
      }
  };
  std::vector<Status> block_failures(kBlock);

  progress.start(bar, count);
  // The first block is drawn before the loop; each later block is drawn during the estimation of
  // the block before it.
  draw_block(1, draws[0]);
  int current = 0;
  for (int first = 1; first <= count; first += kBlock) {
    const int size = std::min(kBlock, count - first + 1);
    const int next = first + kBlock;
    const std::vector<Draws>& block = draws[current];
    for (int k = 0; k < size; ++k) block_failures[static_cast<std::size_t>(k)] = Status::Ok();

#pragma omp parallel num_threads(nt)
    {
      // Thread 0 draws the next block into the other buffer while the rest of the team starts on
      // this one; the dynamic schedule hands thread 0 iterations once it has finished drawing. The
      // barrier at the end of the parallel region ensures the next block is complete before the
      // buffers swap.
      if (omp_get_thread_num() == 0 && next <= count) draw_block(next, draws[1 - current]);
#pragma omp for schedule(dynamic, 1)
      for (int k = 0; k < size; ++k) {
        ThreadState& st = states[static_cast<std::size_t>(omp_get_thread_num())];
        // Each k is run by exactly one thread, so its failure slot has a single writer.
        Status& fail = block_failures[static_cast<std::size_t>(k)];
        const int b = first + k;
        bool ok = true;
        for (std::size_t s = 0; s < nspec && ok; ++s) {
          const Sample& src = *specs[s].Source;
          const Draws& d = block[static_cast<std::size_t>(k) * nspec + s];
          Sample& pseudo = st.Pseudo[s];
          if (specs[s].Root)
            BuildMonteCarloSample(src, *specs[s].Root, true, d.Deviates.data(), src.N, pseudo);
          else
            BuildBootstrapSample(src, d.Indices.data(), specs[s].N, pseudo);
          // Pseudo-samples need no mean outer product (no Sigma K of theirs is used).
          Status estimated =
              EstimateMeanForm(pseudo, st.Workspace, MeanFormParts::WithoutMeanOuter);
          if (!estimated) {
            fail = std::move(estimated).WithResample(b);
            ok = false;
          }
        }
        // Coincident landmarks are checked only once every pseudo-sample of the resample has been
        // estimated.
        for (std::size_t s = 0; s < nspec && ok; ++s) {
          int i = 0, j = 0;
          if (FindCoincidentPair(st.Pseudo[s].MeanFormMatrix, K, i, j)) {
            fail = Status::Error(CoincidentLandmarksMessage(specs[s].Source->LandmarkLabels, i, j,
                                                            "a resampled mean form"))
                       .WithResample(b);
            ok = false;
          }
        }
        if (ok) {
          difference(st.Pseudo, K, st.Difference, st.Scratch);
          sink(b, st.Difference, st.Scratch);
        }
      }
    }

    // Failures are scanned in resample order, so the lowest failing b is returned even if a later
    // one failed first in time. Draws already made for the next block are discarded.
    for (int k = 0; k < size; ++k)
      if (!block_failures[static_cast<std::size_t>(k)].ok())
        return block_failures[static_cast<std::size_t>(k)];
    progress.step(bar, first + size - 1);
    current = 1 - current;
  }
  return Status::Ok();
}

}  // namespace dravina
