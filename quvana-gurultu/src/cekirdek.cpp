#include "cekirdek.hpp"

namespace gurultu::motor::cekirdek {

// The clone's resolver runs while the program is still being loaded; under
// ThreadSanitizer that is before its runtime exists, so those builds keep one version.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && !defined(__SANITIZE_THREAD__)
__attribute__((target_clones("avx2", "default")))
#endif
void axpy(float* __restrict o, const float* __restrict x, float a, std::int64_t n) {
  for (std::int64_t k = 0; k < n; ++k) o[k] += a * x[k];
}

}  // namespace gurultu::motor::cekirdek
