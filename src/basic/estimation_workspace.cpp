/*
 * Sizes the reusable estimator buffers for K landmarks and N observations. Each buffer is resized
 * only when its shape differs, or for Block only when it is too small, so repeated calls with the
 * same sizes leave the storage untouched.
 */
#include "basic/estimation_workspace.h"

namespace dravina {

void EstimationWorkspace::Reserve(int K) {
  auto square = [K](Matrix& m) {
    if (m.rows() != K || m.cols() != K) m.resize(K, K);
  };
  square(Ebar);
  square(Var);
  square(G);
  if (Product.rows() != K + 1 || Product.cols() != K) Product.resize(K + 1, K);
  square(Decomposed);
  square(Scaled);
  if (Lambda.size() != K) Lambda.resize(K);
  if (Offdiag.size() != K) Offdiag.resize(K);
}

void EstimationWorkspace::ReserveObservations(int K, int D, int N) {
  if (Coords.rows() != N * D || Coords.cols() != K) Coords.resize(N * D, K);
  const int needed = N * kPairBlock;
  if (Block.size() < needed) Block.resize(needed);
}

}  // namespace dravina
