// Ring of interleaved f32 frames that keeps the newest audio on overflow.
// Used inside audio callbacks: no allocation after construction.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace halka {

struct Halka {
  std::vector<float> tampon;  // kapasite × kanal, zero-filled
  std::size_t kanal = 2;
  std::size_t kapasite = 0;   // frames
  std::size_t bas = 0;        // index of the oldest frame
  std::size_t sayi = 0;       // frames held

  static constexpr std::size_t VARSAYILAN_KARE = 4160;

  Halka() = default;
  Halka(std::size_t kanal, std::size_t kapasite);
  // 2 channels, 4160 frames.
  static Halka yeni();

  // Appends floor(n / kanal) frames; drops the oldest when they do not fit.
  void it(std::span<const float> ornekler);
  void it(const float* ornekler, std::size_t n) { it(std::span<const float>(ornekler, n)); }

  // Frame i (0 = oldest).
  float* kare(std::size_t i) { return tampon.data() + kanal * ((bas + i) % kapasite); }
  const float* kare(std::size_t i) const { return tampon.data() + kanal * ((bas + i) % kapasite); }
  // Drops the n oldest frames (n ≤ sayi).
  void at(std::size_t n);
  void temizle() { bas = 0; sayi = 0; }
};

}  // namespace halka
