// The inner loops the engine spends its time in, built for the widest vector
// unit the processor has (chosen when the program starts).
#pragma once

#include <cstdint>

namespace gurultu::motor::cekirdek {

// o[0..n) += a * x[0..n)
void axpy(float* o, const float* x, float a, std::int64_t n);

}  // namespace gurultu::motor::cekirdek
