// Two doubles handled lane by lane. Each lane performs exactly the scalar
// arithmetic written (no reassociation, no fused operations beyond what the
// scalar code would get), so blocked loops built on it give the same bits as
// their plain element-by-element form while keeping partial results in
// vector registers.
#pragma once

#include <cstring>

namespace dravina {

typedef double Lanes2 __attribute__((vector_size(2 * sizeof(double))));

inline Lanes2 LoadLanes(const double* p) {
  Lanes2 v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

inline void StoreLanes(double* p, Lanes2 v) { std::memcpy(p, &v, sizeof v); }

inline Lanes2 Broadcast(double x) { return Lanes2{x, x}; }

}  // namespace dravina
