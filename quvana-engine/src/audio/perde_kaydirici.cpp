/*
 * Shifts pitch by taking overlapping frames into the frequency domain, moving their bins and
 * adding the resynthesised frames up again. Samples enter one at a time; every 512th completes a
 * frame of the latest 2048, whose result is played during the next 512 calls. Phases are
 * remembered from frame to frame, both to measure the true frequency in a bin and to continue the
 * output waves smoothly. At zero semitones a plain delay line supplies the output instead, and
 * both paths are kept fed with input.
 */
#include "audio/perde_kaydirici.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace transpoze {

namespace {
constexpr double kPi = std::numbers::pi;
constexpr std::size_t kBitler = 11;  // log2(kCerceve)
}  // namespace

Kaydirici Kaydirici::yeni(std::uint32_t hiz) {
  Kaydirici k;
  k.giris_.assign(kCerceve, 0.0f);
  k.cikis_.assign(kCerceve, 0.0f);
  k.toplam_.assign(2 * kCerceve, 0.0f);
  k.son_faz_.assign(kKutu, 0.0);
  k.faz_top_.assign(kKutu, 0.0);
  k.a_genlik_.assign(kKutu, 0.0);
  k.a_frekans_.assign(kKutu, 0.0);
  k.s_genlik_.assign(kKutu, 0.0);
  k.s_frekans_.assign(kKutu, 0.0);
  k.re_.assign(kCerceve, 0.0);
  k.im_.assign(kCerceve, 0.0);
  k.pencere_.resize(kCerceve);
  k.ters_bit_.resize(kCerceve);
  for (std::size_t i = 0; i < kCerceve; ++i) {
    // A Hann window, applied before the analysis and again after the synthesis. Its squares,
    // spaced 512 apart, add up to a constant, so the overlap causes no ripple.
    k.pencere_[i] = 0.5 - 0.5 * std::cos(2.0 * kPi * static_cast<double>(i) / kCerceve);
    std::uint32_t r = 0;
    // Mirrors the 11 index bits for the FFT's reordering: 1 becomes 1024 and 3 becomes 1536.
    for (std::size_t b = 0; b < kBitler; ++b)
      if (i & (std::size_t{1} << b)) r |= 1u << (kBitler - 1 - b);
    k.ters_bit_[i] = r;
  }
  k.cos_.resize(kCerceve / 2);
  k.sin_.resize(kCerceve / 2);
  for (std::size_t i = 0; i < kCerceve / 2; ++i) {
    k.cos_[i] = std::cos(2.0 * kPi * static_cast<double>(i) / kCerceve);
    k.sin_[i] = std::sin(2.0 * kPi * static_cast<double>(i) / kCerceve);
  }
  k.gecikme_.assign(kGecikme, 0.0f);
  k.kutu_genisligi_ = static_cast<double>(hiz) / kCerceve;
  return k;
}

void Kaydirici::yari_ton_ata(std::int32_t s) {
  s = std::clamp<std::int32_t>(s, -12, 12);
  if (s == yari_ton_) return;
  // Between two non-zero shifts the phases are kept, so the sound runs on without a restart.
  if (s == 0 || yari_ton_ == 0) {
    std::fill(son_faz_.begin(), son_faz_.end(), 0.0);
    std::fill(faz_top_.begin(), faz_top_.end(), 0.0);
    std::fill(toplam_.begin(), toplam_.end(), 0.0f);
  }
  yari_ton_ = s;
  oran_ = std::pow(2.0, static_cast<double>(s) / 12.0);
}

void Kaydirici::fft(double isaret) {
  double* re = re_.data();
  double* im = im_.data();
  for (std::size_t i = 0; i < kCerceve; ++i) {
    const std::size_t j = ters_bit_[i];
    // Each pair is swapped once; without the test the second visit would undo the swap.
    if (i < j) {
      std::swap(re[i], re[j]);
      std::swap(im[i], im[j]);
    }
  }
  for (std::size_t L = 2; L <= kCerceve; L <<= 1) {
    const std::size_t h = L / 2, adim = kCerceve / L;
    for (std::size_t b = 0; b < kCerceve; b += L) {
      for (std::size_t i = 0; i < h; ++i) {
        // The tables hold steps of the longest stage, so shorter stages stride through them: 1024
        // entries apart for L = 2, one for L = 2048.
        const double c = cos_[i * adim], s = isaret * sin_[i * adim];
        const std::size_t u = b + i, v = b + i + h;
        const double tr = c * re[v] - s * im[v];
        const double ti = c * im[v] + s * re[v];
        re[v] = re[u] - tr;
        im[v] = im[u] - ti;
        re[u] += tr;
        im[u] += ti;
      }
    }
  }
}

float Kaydirici::ornek(float x) {
  // Read before the write, so the value is exactly 1536 calls old. The line also fills while
  // shifting, which gives a switch to 0 real music at once.
  const float d = gecikme_[gecikme_konum_];
  gecikme_[gecikme_konum_] = x;
  if (++gecikme_konum_ == kGecikme) gecikme_konum_ = 0;

  // Stored in bypass too, so the first shifted frame starts from real history.
  giris_[rover_] = x;
  const std::size_t onceki = rover_;
  if (yari_ton_ == 0) {
    ++rover_;
    if (onceki < kCerceve - 1) return d;
    rover_ = kGecikme;
    fifo_kaydir();
    return d;
  }
  const float y = cikis_[rover_ - kGecikme];
  ++rover_;
  if (onceki < kCerceve - 1) return y;
  rover_ = kGecikme;
  cerceve_isle();
  fifo_kaydir();
  return y;
}

void Kaydirici::fifo_kaydir() { std::copy(giris_.begin() + kAdim, giris_.end(), giris_.begin()); }

namespace {

// d / π truncated to an integer and rounded to the even neighbour away from
// zero, so that d − q·π lands in −π … π.
std::int64_t cift_katsayi(double d) {
  const double b = d / kPi;
  std::int64_t q = 0;
  if (std::isnan(b))
    q = 0;
  else if (b >= 9.0e18)
    q = INT64_MAX - 1;  // even, and leaves room for the rounding below
  else if (b <= -9.0e18)
    q = INT64_MIN;
  else
    q = static_cast<std::int64_t>(b);
  // Odd values move away from zero: d = 4 gives 1, then 2, leaving 4 − 2π ≈ −2.28; d = −4 gives −2
  // and leaves 2.28.
  if (q >= 0)
    q += q & 1;
  else
    q &= ~std::int64_t{1};
  return q;
}

}  // namespace

void Kaydirici::kutulari_tasi(const double* a_genlik, const double* a_frekans, double* s_genlik, double* s_frekans,
                              double oran) {
  std::fill(s_genlik, s_genlik + kKutu, 0.0);
  std::fill(s_frekans, s_frekans + kKutu, 0.0);
  for (std::size_t k = 0; k < kKutu; ++k) {
    // At ratio 0.5, bins 3 and 4 both land on bin 2, and the stronger one sets its magnitude and
    // frequency.
    const double hedef = std::round(static_cast<double>(k) * oran);
    if (!(hedef >= 0.0) || hedef > static_cast<double>(kKutu - 1)) continue;
    const auto i = static_cast<std::size_t>(hedef);
    if (oran >= 1.0) {
      s_genlik[i] += a_genlik[k];
    } else {
      if (!(a_genlik[k] > s_genlik[i])) continue;
      s_genlik[i] = a_genlik[k];
    }
    s_frekans[i] = a_frekans[k] * oran;
  }
}

void Kaydirici::cerceve_isle() {
  const double B = kutu_genisligi_;
  const double beklenen = kPi / 2.0;  // phase advance per hop, per bin index

  for (std::size_t k = 0; k < kCerceve; ++k) {
    re_[k] = static_cast<double>(giris_[k]) * pencere_[k];
    im_[k] = 0.0;
  }
  fft(-1.0);

  for (std::size_t k = 0; k < kKutu; ++k) {
    const double r = re_[k], m = im_[k];
    const double genlik = 2.0 * std::sqrt(r * r + m * m);
    const double faz = std::atan2(m, r);
    double d = faz - son_faz_[k];
    son_faz_[k] = faz;
    // What remains after the expected advance is the offset from the bin centre, known only modulo
    // 2π, hence the wrap. A remainder of π/4 is half a bin: bin 10 at 48000 Hz then reads 10.5 ×
    // 23.4375 ≈ 246.1 Hz.
    d -= static_cast<double>(k) * beklenen;
    d -= static_cast<double>(cift_katsayi(d)) * kPi;
    d = 4.0 * d / (2.0 * kPi);
    a_frekans_[k] = (static_cast<double>(k) + d) * B;
    a_genlik_[k] = genlik;
  }

  kutulari_tasi(a_genlik_.data(), a_frekans_.data(), s_genlik_.data(), s_frekans_.data(), oran_);

  for (std::size_t k = 0; k < kKutu; ++k) {
    // The reverse of the analysis: half a bin of offset becomes π/4 of extra phase per hop,
    // accumulated so that successive frames join.
    double d = (s_frekans_[k] - static_cast<double>(k) * B) / B;
    d = d * 2.0 * kPi * 0.25 + static_cast<double>(k) * beklenen;
    faz_top_[k] += d;
    re_[k] = s_genlik_[k] * std::cos(faz_top_[k]);
    im_[k] = s_genlik_[k] * std::sin(faz_top_[k]);
  }
  // Only the lower half is filled; the doubled magnitudes make up for the empty mirror half when
  // the real part is taken.
  for (std::size_t k = kKutu; k < kCerceve; ++k) re_[k] = im_[k] = 0.0;
  fft(1.0);

  constexpr double kOlcek = 1.0 / 2048.0;  // 2 / (frame/2 × overlap)
  for (std::size_t k = 0; k < kCerceve; ++k)
    toplam_[k] += static_cast<float>(pencere_[k] * re_[k] * kOlcek);
  // The first 512 sums will get no further frames, so they go out and the accumulator moves up by
  // one hop.
  std::copy(toplam_.begin(), toplam_.begin() + kAdim, cikis_.begin());
  std::copy(toplam_.begin() + kAdim, toplam_.end(), toplam_.begin());
  std::fill(toplam_.end() - kAdim, toplam_.end(), 0.0f);
}

}  // namespace transpoze
