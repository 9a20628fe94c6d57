// Polyphase windowed-sinc resampler (129 phases × 16 taps, Blackman window)
// reading from a Halka. No allocation after construction.
#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "halka.hpp"

namespace yeniden {

struct Yeniden {
  static constexpr int FAZ = 129;
  static constexpr int DOKUNUS = 16;
  static constexpr int GECMIS = 7;  // frames of history kept before the position
  static constexpr double BASLANGIC = 7.0;

  std::array<float, FAZ * DOKUNUS> tablo{};
  double konum = BASLANGIC;

  // cutoff: pass band as a fraction of the input Nyquist, clamped to 0.1..0.99.
  static Yeniden yeni(double kesim);

  // Writes interleaved frames in the ring's channel count; returns frames written.
  // adim = input frames per output frame.
  std::size_t uret(halka::Halka& giris, std::span<float> cikti, double adim);
};

}  // namespace yeniden
