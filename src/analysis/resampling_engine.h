// The resampling loop of the comparison analyses.
//
// Every resample draws its pseudo-samples in a fixed order on the calling
// thread (the generators are sequential), then the pseudo-samples are built
// and estimated in parallel, and each resample's difference matrix is handed
// to a sink that stores what the analysis needs (a statistic, the lower
// triangle). Resamples run in blocks; within a block the draws of resample
// b + 1 follow those of resample b exactly as in a serial run, so results do
// not depend on the number of threads. A failure ends the loop at the first
// failing resample in resample order, as a serial run would.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "basic/estimation.h"
#include "basic/matrix.h"
#include "basic/progress.h"
#include "basic/random.h"
#include "basic/records.h"

namespace dravina {

// One pseudo-sample of a resample: drawn from `Source` with `N` observations,
// by the bootstrap (root == nullptr) or by the Monte Carlo model with the
// reduced symmetric root of the source's Sigma K.
struct PseudoSampleSpec {
  const Sample* Source = nullptr;
  int N = 0;
  const Matrix* Root = nullptr;
};

// Scratch of one thread, reused across resamples.
struct ResampleScratch {
  Matrix First, Second;  // for differences built from ratios of ratios
};

// Builds the difference matrix of one resample from its estimated
// pseudo-samples (MeanFormMatrix filled), in the order of the specs.
using DifferenceFunction = std::function<void(const std::vector<Sample>& pseudo, int K, Matrix& out,
                                              ResampleScratch& scratch)>;

// Receives resample b (1-based) and its difference matrix; called from worker
// threads, each b exactly once.
using ResampleSink = std::function<void(int b, const Matrix& difference, ResampleScratch& scratch)>;

// Runs `count` resamples on `threads` threads (0: every available core),
// reporting progress on `bar`. Returns the first failure in resample order,
// with the resample in its detail: a failed estimation of a pseudo-sample
// (EstimateMeanForm's error, with its Cause) or coincident landmarks in a
// resampled mean form (no Cause).
Status RunResamples(const std::vector<PseudoSampleSpec>& specs, int count, RandomGenerators& rng,
                    int threads, Progress& progress, int bar, const DifferenceFunction& difference,
                    const ResampleSink& sink);

// "Landmarks A and B coincide in <where>: ..." for the pair (i, j), j < i.
std::string CoincidentLandmarksMessage(const std::vector<std::string>& labels, int i, int j,
                                       const std::string& where);

// The number of threads a request of `threads` means (0: every core).
int EffectiveThreads(int threads);

}  // namespace dravina
