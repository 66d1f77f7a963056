#include "basic/moments.h"

#include "basic/lanes.h"

namespace dravina {

namespace {

// Copies every observation into ws.Coords laid out by dimension: row
// (o - 1) * D + c holds coordinate c of observation o for landmarks 1..K, so
// the landmark loops below read contiguous rows.
void LoadCoordinates(const Sample& s, EstimationWorkspace& ws) {
  for (int o = 1; o <= s.N; ++o) {
    const Matrix& x = s.Obs[static_cast<std::size_t>(o)];
    for (int c = 1; c <= s.D; ++c) {
      double* row = ws.Coords.row((o - 1) * s.D + c);
      for (int k = 1; k <= s.K; ++k) row[k - 1] = x(k, c);
    }
  }
}

// A block of pairs is kLanes two-lane vectors, kept in registers.
constexpr int kLanes = kPairBlock / 2;
using Pair = Lanes2;

// The moments of the pairs (i, j0 + 1 .. j0 + kPairBlock), lower triangle:
//   ebar(i, j) = sum over observations o of e_o(i, j) / N  (from 0, o in order)
//   outer(i, j) = sum over o of b_o(i, j) / N              (WithOuter)
//   var(i, j) = (sum over o of (e_o(i, j) - ebar(i, j))^2) / N
// exactly as the stored per-observation matrices would give them. The
// squared distances of the block are kept in buf (N x kPairBlock) between the
// two passes instead of being recomputed.
template <int D, bool WithOuter>
void FullBlockMoments(const EstimationWorkspace& ws, int N, int i, int j0, Matrix& outer,
                      Matrix& ebar, Matrix& var, double* __restrict buf) {
  const double n = N;
  const Pair nn = Broadcast(n);
  Pair eb[kLanes] = {};
  Pair mo[kLanes] = {};
  for (int o = 0; o < N; ++o) {
    const double* x1 = ws.Coords.row(o * D + 1) + j0;
    const double* x2 = ws.Coords.row(o * D + 2) + j0;
    const double* x3 = (D == 3 ? ws.Coords.row(o * D + 3) : ws.Coords.row(o * D + 2)) + j0;
    const double a1 = x1[i - 1 - j0];
    const double a2 = x2[i - 1 - j0];
    const double a3 = x3[i - 1 - j0];
    const Pair p1 = Broadcast(a1);
    const Pair p2 = Broadcast(a2);
    const Pair p3 = Broadcast(a3);
    double* bo = buf + o * kPairBlock;
    for (int q = 0; q < kLanes; ++q) {
      const Pair y1 = LoadLanes(x1 + 2 * q);
      const Pair y2 = LoadLanes(x2 + 2 * q);
      const Pair d1 = p1 - y1;
      const Pair d2 = p2 - y2;
      Pair e = d1 * d1 + d2 * d2;
      Pair b = p1 * y1 + p2 * y2;
      if constexpr (D == 3) {
        const Pair y3 = LoadLanes(x3 + 2 * q);
        const Pair d3 = p3 - y3;
        e += d3 * d3;
        b += p3 * y3;
      }
      StoreLanes(bo + 2 * q, e);
      eb[q] += e / nn;
      if constexpr (WithOuter) mo[q] += b / nn;
    }
  }
  Pair v[kLanes] = {};
  for (int o = 0; o < N; ++o) {
    const double* bo = buf + o * kPairBlock;
    for (int q = 0; q < kLanes; ++q) {
      const Pair diff = LoadLanes(bo + 2 * q) - eb[q];
      v[q] += diff * diff;
    }
  }
  for (int q = 0; q < kLanes; ++q) {
    StoreLanes(ebar.row(i) + j0 + 2 * q, eb[q]);
    StoreLanes(var.row(i) + j0 + 2 * q, v[q] / nn);
    if constexpr (WithOuter) StoreLanes(outer.row(i) + j0 + 2 * q, mo[q]);
  }
}

// The same for the last width < kPairBlock pairs of row i.
template <int D, bool WithOuter>
void PartialBlockMoments(const EstimationWorkspace& ws, int N, int i, int j0, int width,
                         Matrix& outer, Matrix& ebar, Matrix& var, double* __restrict buf) {
  const double n = N;
  double eb[kPairBlock] = {};
  double mo[kPairBlock] = {};
  for (int o = 0; o < N; ++o) {
    const double* x1 = ws.Coords.row(o * D + 1);
    const double* x2 = ws.Coords.row(o * D + 2);
    const double* x3 = D == 3 ? ws.Coords.row(o * D + 3) : x2;
    const double a1 = x1[i - 1];
    const double a2 = x2[i - 1];
    const double a3 = x3[i - 1];
    double* bo = buf + o * kPairBlock;
    for (int k = 0; k < width; ++k) {
      const int j = j0 + k;
      const double d1 = a1 - x1[j];
      const double d2 = a2 - x2[j];
      double e = d1 * d1 + d2 * d2;
      double b = a1 * x1[j] + a2 * x2[j];
      if constexpr (D == 3) {
        const double d3 = a3 - x3[j];
        e += d3 * d3;
        b += a3 * x3[j];
      }
      bo[k] = e;
      eb[k] += e / n;
      if constexpr (WithOuter) mo[k] += b / n;
    }
  }
  double v[kPairBlock] = {};
  for (int o = 0; o < N; ++o) {
    const double* bo = buf + o * kPairBlock;
    for (int k = 0; k < width; ++k) {
      const double diff = bo[k] - eb[k];
      v[k] += diff * diff;
    }
  }
  for (int k = 0; k < width; ++k) {
    ebar.row(i)[j0 + k] = eb[k];
    var.row(i)[j0 + k] = v[k] / n;
    if constexpr (WithOuter) outer.row(i)[j0 + k] = mo[k];
  }
}

template <int D, bool WithOuter>
void Moments(EstimationWorkspace& ws, int K, int N, Matrix& outer) {
  double* buf = ws.Block.data();
  for (int i = 1; i <= K; ++i) {
    int j0 = 0;
    for (; j0 + kPairBlock <= i; j0 += kPairBlock)
      FullBlockMoments<D, WithOuter>(ws, N, i, j0, outer, ws.Ebar, ws.Var, buf);
    if (j0 < i)
      PartialBlockMoments<D, WithOuter>(ws, N, i, j0, i - j0, outer, ws.Ebar, ws.Var, buf);
  }
}

}  // namespace

void SquaredDistanceMoments(const Sample& s, EstimationWorkspace& ws, bool with_outer,
                            Matrix& outer) {
  const int K = s.K;
  const int D = s.D;
  const int N = s.N;
  ws.ReserveObservations(K, D, N);
  LoadCoordinates(s, ws);
  if (D == 3) {
    if (with_outer)
      Moments<3, true>(ws, K, N, outer);
    else
      Moments<3, false>(ws, K, N, outer);
  } else {
    if (with_outer)
      Moments<2, true>(ws, K, N, outer);
    else
      Moments<2, false>(ws, K, N, outer);
  }
}

}  // namespace dravina
