// Quality figures of an enhanced recording against its clean reference.
#pragma once

#include <span>

namespace gurultu {

// Scale-invariant signal-to-distortion ratio in dB.
double si_sdr(std::span<const float> temiz, std::span<const float> tahmin);

// SNR in dB over the 10 ms stretches where the reference speaks (within 40 dB
// of its loudest stretch): what is left of the noise while someone talks.
double konusma_snr(std::span<const float> temiz, std::span<const float> tahmin);

}  // namespace gurultu
