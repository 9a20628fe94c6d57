// Pitch shifter cost: samples per second for one channel in bypass and while
// shifting, and how that compares with real time at 48 kHz stereo.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

#include "audio/perde_kaydirici.hpp"

int main() {
  constexpr std::size_t kOrnek = 48000 * 20;  // 20 s of one channel
  std::vector<float> x(kOrnek);
  for (std::size_t i = 0; i < kOrnek; ++i)
    x[i] = 0.5f * static_cast<float>(std::sin(2 * std::numbers::pi * 440.0 * static_cast<double>(i) / 48000.0));

  for (const int yari_ton : {0, 7, -12}) {
    auto k = transpoze::Kaydirici::yeni(48000);
    k.yari_ton_ata(yari_ton);
    double toplam = 0;
    const auto bas = std::chrono::steady_clock::now();
    for (float v : x) toplam += k.ornek(v);
    const double sn = std::chrono::duration<double>(std::chrono::steady_clock::now() - bas).count();
    const double hiz = kOrnek / sn;
    std::printf("shift %+3d semitones: %.1f M samples/s per channel, %.1fx real time for 48 kHz stereo (sum %.3g)\n",
                yari_ton, hiz / 1e6, hiz / (2 * 48000.0), toplam);
  }
  return 0;
}
