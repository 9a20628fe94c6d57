/*
 * Compares an estimate with its clean reference, sample by sample over their common length, and
 * gives the ratio in dB. Both functions add a tiny constant to numerator and denominator, so
 * silence or a perfect match still gives a finite figure.
 */
#include "olcum.hpp"

#include <algorithm>
#include <cmath>

namespace gurultu {

double si_sdr(std::span<const float> temiz, std::span<const float> tahmin) {
  const std::size_t n = std::min(temiz.size(), tahmin.size());
  double st = 0, ss = 0;
  for (std::size_t i = 0; i < n; ++i) st += double(temiz[i]) * tahmin[i], ss += double(temiz[i]) * temiz[i];
  // Least-squares gain from reference to estimate: an estimate of exactly twice the reference
  // gives a = 2 and no error, so loudness alone costs nothing.
  const double a = st / (ss + 1e-20);
  double hedef = 0, hata = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const double h = a * temiz[i], e = tahmin[i] - h;
    hedef += h * h;
    hata += e * e;
  }
  return 10.0 * std::log10((hedef + 1e-20) / (hata + 1e-20));
}

double konusma_snr(std::span<const float> temiz, std::span<const float> tahmin) {
  constexpr std::size_t kKare = 480;
  const std::size_t n = std::min(temiz.size(), tahmin.size()) / kKare;
  double en_yuksek = 0;
  for (std::size_t k = 0; k < n; ++k) {
    double e = 0;
    for (std::size_t i = k * kKare; i < (k + 1) * kKare; ++i) e += double(temiz[i]) * temiz[i];
    en_yuksek = std::max(en_yuksek, e);
  }
  double s = 0, g = 0;
  for (std::size_t k = 0; k < n; ++k) {
    double e = 0, h = 0;
    for (std::size_t i = k * kKare; i < (k + 1) * kKare; ++i) {
      e += double(temiz[i]) * temiz[i];
      h += (double(tahmin[i]) - temiz[i]) * (double(tahmin[i]) - temiz[i]);
    }
    // The comparison is strict, so an entirely silent reference keeps its frames. Samples after
    // the last full 480 are not looked at.
    if (e < en_yuksek * 1e-4) continue;
    s += e;
    g += h;
  }
  return 10.0 * std::log10((s + 1e-20) / (g + 1e-20));
}

}  // namespace gurultu
