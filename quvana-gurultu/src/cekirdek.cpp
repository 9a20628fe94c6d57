#include "cekirdek.hpp"

namespace gurultu::motor::cekirdek {

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
__attribute__((target_clones("avx2", "default")))
#endif
void axpy(float* __restrict o, const float* __restrict x, float a, std::int64_t n) {
  for (std::int64_t k = 0; k < n; ++k) o[k] += a * x[k];
}

}  // namespace gurultu::motor::cekirdek
