// The moments of the squared inter-landmark distances over the observations
// of a sample, the first step of the mean form estimator:
//   Ebar(i, j) = sum over observations o of e_o(i, j) / N  (from 0, o in order)
//   Var(i, j)  = (sum over o of (e_o(i, j) - Ebar(i, j))^2) / N
//   outer(i, j) = sum over o of b_o(i, j) / N  (the mean outer product, when asked)
// for every pair j <= i, e_o the squared distances and b_o the outer product
// of observation o. Each element is summed in exactly that order, as the
// per-observation matrices would give it, but the kernels work on blocks of
// kPairBlock pairs held in vector registers over coordinates laid out by
// dimension, so nothing per observation is stored.
#pragma once

#include "basic/estimation_workspace.h"
#include "basic/matrix.h"
#include "basic/records.h"

namespace dravina {

// Fills the lower triangles (j <= i) of ws.Ebar, ws.Var and, when
// `with_outer`, of `outer` (K x K) from the observations of s (K, D = 2 or 3,
// N >= 1, every Obs sized). ws must be reserved for s.K.
void SquaredDistanceMoments(const Sample& s, EstimationWorkspace& ws, bool with_outer,
                            Matrix& outer);

}  // namespace dravina
