// Resampler quality and speed: a sine through 48 kHz -> 44.1 kHz -> 48 kHz,
// SNR against the ideal sine, and nanoseconds per output frame.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

#include "halka.hpp"
#include "yeniden.hpp"

namespace {

// Pushes `giris` through a resampler in blocks of `blok` frames.
std::vector<float> cevir(const std::vector<float>& giris, double hiz_g, double hiz_c, std::size_t blok,
                         double* ns_kare) {
  // Going down, the rate ratio lowers the factor: 0.9 * 44100 / 48000 is about 0.827. Going up,
  // min holds it at 0.9.
  auto y = yeniden::Yeniden::yeni(0.9 * std::min(hiz_c / hiz_g, 1.0));
  // One channel; for 128-frame blocks the ring has 576 frames, which leaves room for input not yet
  // consumed when the next block is pushed.
  halka::Halka h(1, blok * 4 + 64);
  std::vector<float> cikti, tampon(blok * 2);
  std::chrono::nanoseconds sure{0};
  for (std::size_t i = 0; i < giris.size(); i += blok) {
    const std::size_t n = std::min(blok, giris.size() - i);
    h.it(giris.data() + i, n);
    // A completely filled tampon may mean that more output is ready, so uret is called again until
    // it returns a short count.
    for (;;) {
      // The clock covers uret alone, not the growth of cikti.
      const auto t0 = std::chrono::steady_clock::now();
      const std::size_t k = y.uret(h, tampon, hiz_g / hiz_c);
      sure += std::chrono::steady_clock::now() - t0;
      cikti.insert(cikti.end(), tampon.begin(), tampon.begin() + static_cast<long>(k));
      if (k < tampon.size()) break;
    }
  }
  *ns_kare = static_cast<double>(sure.count()) / static_cast<double>(cikti.size());
  return cikti;
}

}  // namespace

int main() {
  const double pi = std::numbers::pi;
  for (double f : {440.0, 1000.0, 5000.0, 15000.0}) {
    const std::size_t n = 48000 * 2;
    std::vector<float> sinus(n);
    for (std::size_t i = 0; i < n; ++i) sinus[i] = static_cast<float>(0.5 * std::sin(2 * pi * f * i / 48000.0));
    double ns1 = 0, ns2 = 0;
    const auto ara = cevir(sinus, 48000, 44100, 128, &ns1);
    const auto geri = cevir(ara, 44100, 48000, 128, &ns2);
    // Each pass delays by 7 input frames of history; find the total delay by fit.
    double en_iyi = -1e9;
    double gecikme_en_iyi = 0;
    // Output frame i is compared with the sine at input position i + gecikme. Seven input frames
    // per pass give 7 + 7 * 48000 / 44100, about 14.6 frames at 48 kHz, which lies inside the
    // searched range.
    for (double gecikme = 10; gecikme < 20; gecikme += 0.01) {
      double sinyal = 0, gurultu = 0;
      // Leaves out 0.1 s at both ends so that the start-up and the tail do not count as noise.
      for (std::size_t i = 4800; i < geri.size() - 4800; ++i) {
        const double ideal = 0.5 * std::sin(2 * pi * f * (i + gecikme) / 48000.0);
        sinyal += ideal * ideal;
        gurultu += (geri[i] - ideal) * (geri[i] - ideal);
      }
      // The floor keeps a perfect match from dividing by zero.
      const double snr = 10 * std::log10(sinyal / std::max(gurultu, 1e-30));
      if (snr > en_iyi) {
        en_iyi = snr;
        gecikme_en_iyi = gecikme;
      }
    }
    std::printf("yeniden: %6.0f Hz sinus 48k->44.1k->48k SNR %.1f dB (gecikme %.2f kare), %.1f ns/kare asagi, %.1f ns/kare yukari\n",
                f, en_iyi, gecikme_en_iyi, ns1, ns2);
  }
  return 0;
}
