/*
 * Resamples the ring's audio by a variable step, using a table of windowed-sinc filters, one row
 * per 1/128 frame of offset. yeni builds the table; uret then reads around a fractional position
 * that carries over between calls.
 */
#include "yeniden.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace yeniden {

Yeniden Yeniden::yeni(double kesim) {
  Yeniden y;
  const double c = std::clamp(kesim, 0.1, 0.99);
  const double pi = std::numbers::pi;
  for (int p = 0; p < FAZ; ++p) {
    double deger[DOKUNUS];
    double toplam = 0;
    for (int t = 0; t < DOKUNUS; ++t) {
      const double x = t - 7 - p / 128.0;
      const double u = x / 8.0;
      const double w = std::abs(u) < 1 ? 0.42 - 0.5 * std::cos(pi * (u + 1)) + 0.08 * std::cos(2 * pi * (u + 1)) : 0.0;
      // At x = 0 the quotient would be 0/0; its limit there is c.
      const double k = std::abs(x * c) < 1e-9 ? c : std::sin(pi * x * c) / (pi * x);
      deger[t] = w * k;
      toplam += deger[t];
    }
    // Dividing by the sum gives each row unit gain, so the level does not ripple with the phase.
    for (int t = 0; t < DOKUNUS; ++t) y.tablo[p * DOKUNUS + t] = static_cast<float>(deger[t] / toplam);
  }
  return y;
}

std::size_t Yeniden::uret(halka::Halka& h, std::span<float> cikti, double adim) {
  const std::size_t kanal = h.kanal;
  if (kanal == 0 || h.kapasite == 0) return 0;
  const std::size_t en_cok = cikti.size() / kanal;
  std::size_t yazilan = 0;
  float dokunus[DOKUNUS];
  while (yazilan < en_cok) {
    double tab = std::floor(konum);
    if (tab - GECMIS < 0) {
      konum = BASLANGIC;
      tab = BASLANGIC;
    }
    const auto o = static_cast<std::size_t>(tab);
    // The filter reaches up to frame o + 8; without it the output ends short and the rest of cikti
    // stays untouched.
    if (h.sayi < o + 9) break;
    const double f = (konum - tab) * 128.0;
    // Position 10.3 gives f = 38.4, so rows 38 and 39 are blended with a = 0.4.
    const int k = std::min(static_cast<int>(std::floor(f)), 127);
    const float a = static_cast<float>(f - k);
    const float* t0 = tablo.data() + k * DOKUNUS;
    const float* t1 = t0 + DOKUNUS;
    for (int t = 0; t < DOKUNUS; ++t) dokunus[t] = t0[t] + (t1[t] - t0[t]) * a;
    float* hedef = cikti.data() + yazilan * kanal;
    for (std::size_t ch = 0; ch < kanal; ++ch) hedef[ch] = 0.0f;
    for (int t = 0; t < DOKUNUS; ++t) {
      const float* kare = h.kare(o - GECMIS + t);
      for (std::size_t ch = 0; ch < kanal; ++ch) hedef[ch] += dokunus[t] * kare[ch];
    }
    ++yazilan;
    konum += adim;
  }
  // Keeps the GECMIS frames before the position for the next call, and moves konum back by the
  // number released.
  const double fl = std::floor(konum) - GECMIS;
  const std::size_t n = std::min(fl > 0 ? static_cast<std::size_t>(fl) : std::size_t(0), h.sayi);
  h.at(n);
  konum -= static_cast<double>(n);
  return yazilan;
}

}  // namespace yeniden
