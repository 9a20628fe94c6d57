/*
 * Turns hops of audio into spectra and back, and derives the network features from each spectrum.
 * Spektrum shares one FFT buffer pair between analiz and sentez but keeps an overlap memory for
 * each direction, so hops must arrive in order and one object serves one stream. Ozellikler walks
 * its band widths from bin 0 both when measuring bands and when applying gains, which keeps the
 * two on the same edges. Its running averages carry over between calls.
 */
#include "spektrum.hpp"

#include <fftw3.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <numbers>
#include <stdexcept>

namespace gurultu {

namespace {

// FFTW's planner is not thread-safe; only plan execution is.
std::mutex& plan_kilidi() {
  static std::mutex m;
  return m;
}

float frek_erb(float f) { return 9.265f * std::log1p(f / (24.7f * 9.265f)); }
float erb_frek(float e) { return 24.7f * 9.265f * (std::exp(e / 9.265f) - 1.f); }

}  // namespace

std::vector<std::size_t> erb_genislikleri(std::size_t sr, std::size_t fft_size, std::size_t nb_erb,
                                          std::size_t min_nb_freqs) {
  const float genislik = static_cast<float>(sr) / static_cast<float>(fft_size);
  const float dusuk = frek_erb(0.f), yuksek = frek_erb(static_cast<float>(sr / 2));
  const float adim = (yuksek - dusuk) / static_cast<float>(nb_erb);
  std::vector<std::size_t> erb(nb_erb);
  // After each band the widths handed out add up to fb + fazla. With 48000 Hz, 960 points, 32
  // bands and a minimum of 2, the first edges round to bins 1 and 2: band one takes 2 and owes 1,
  // band two has 2 - 1 - 1 = 0 left, takes 2 and owes 2.
  long onceki = 0, fazla = 0;
  const long en_az = static_cast<long>(min_nb_freqs);
  for (std::size_t i = 1; i <= nb_erb; ++i) {
    const long fb = std::lround(erb_frek(dusuk + static_cast<float>(i) * adim) / genislik);
    long n = fb - onceki - fazla;
    if (n < en_az) {
      fazla = en_az - n;  // bins lent to this band are taken from the next ones
      n = en_az;
    } else {
      fazla = 0;
    }
    erb[i - 1] = static_cast<std::size_t>(n);
    onceki = fb;
  }
  erb.back() += 1;  // the Nyquist bin
  std::size_t toplam = 0;
  for (auto e : erb) toplam += e;
  const std::size_t kutu = fft_size / 2 + 1;
  // Debt still open after the last band makes the total too large, and that band gives it back.
  // The check comes first because the unsigned subtraction would wrap.
  if (toplam > kutu) {
    if (erb.back() < toplam - kutu) throw std::runtime_error("erb bantlari kurulamadi");
    erb.back() -= toplam - kutu;
  } else if (toplam < kutu) {
    throw std::runtime_error("erb bantlari kurulamadi");
  }
  return erb;
}

float norm_alfa(std::size_t sr, std::size_t hop, float tau) {
  const float dt = static_cast<float>(hop) / static_cast<float>(sr);
  const float alfa = std::exp(-dt / tau);
  // Rounded to the fewest decimals that keep it below one.
  float a = 1.f;
  // A factor of 1 would freeze the running averages: exp(-0.0001) rounds to 1 at three decimals,
  // so a fourth gives 0.9999. A 10 ms hop with tau 1 stops at 0.99.
  for (int hane = 3; a >= 1.f && hane < 10; ++hane) {
    const float olcek = std::pow(10.f, static_cast<float>(hane));
    a = std::round(alfa * olcek) / olcek;
  }
  return a;
}

Spektrum::Spektrum(std::size_t fft_size, std::size_t hop)
    : fft_(fft_size), hop_(hop), pencere_(fft_size), analiz_bellek_(fft_size - hop), sentez_bellek_(fft_size - hop) {
  // Vorbis window: sin(pi/2 sin^2(pi (n + 1/2) / N)).
  const double yari = static_cast<double>(fft_size / 2);
  for (std::size_t i = 0; i < fft_size; ++i) {
    const double s = std::sin(0.5 * std::numbers::pi * (static_cast<double>(i) + 0.5) / yari);
    pencere_[i] = static_cast<float>(std::sin(0.5 * std::numbers::pi * s * s));
  }
  // FFTW does not scale, so a round trip gains a factor N, and the overlapping squared windows add
  // up to N / (2 hop). This cancels both; for 960 and 480 it is 1/960.
  wnorm_ = 1.f / (static_cast<float>(fft_size * fft_size) / static_cast<float>(2 * hop));
  std::lock_guard kilit(plan_kilidi());
  zaman_ = fftwf_alloc_real(fft_size);
  frekans_ = reinterpret_cast<Karmasik*>(fftwf_alloc_complex(fft_size / 2 + 1));
  const int n = static_cast<int>(fft_size);
  ileri_ = fftwf_plan_dft_r2c_1d(n, zaman_, reinterpret_cast<fftwf_complex*>(frekans_), FFTW_ESTIMATE);
  geri_ = fftwf_plan_dft_c2r_1d(n, reinterpret_cast<fftwf_complex*>(frekans_), zaman_, FFTW_ESTIMATE);
}

Spektrum::~Spektrum() {
  std::lock_guard kilit(plan_kilidi());
  fftwf_destroy_plan(static_cast<fftwf_plan>(ileri_));
  fftwf_destroy_plan(static_cast<fftwf_plan>(geri_));
  fftwf_free(zaman_);
  fftwf_free(frekans_);
}

void Spektrum::analiz(std::span<const float> giris, std::span<Karmasik> spektrum) {
  // Both differences are unsigned, so hop_ may be at most half of fft_. At exactly half, bolum is
  // 0 and the new hop replaces the whole memory.
  const std::size_t bellek = fft_ - hop_, bolum = bellek - hop_;
  for (std::size_t i = 0; i < bellek; ++i) zaman_[i] = analiz_bellek_[i] * pencere_[i];
  for (std::size_t i = 0; i < hop_; ++i) zaman_[bellek + i] = giris[i] * pencere_[bellek + i];
  if (bolum > 0) std::rotate(analiz_bellek_.begin(), analiz_bellek_.begin() + hop_, analiz_bellek_.end());
  std::copy_n(giris.begin(), hop_, analiz_bellek_.begin() + bolum);
  fftwf_execute(static_cast<fftwf_plan>(ileri_));
  for (std::size_t k = 0; k < frekans(); ++k) spektrum[k] = frekans_[k] * wnorm_;
}

void Spektrum::sentez(std::span<const Karmasik> spektrum, std::span<float> cikis) {
  std::copy_n(spektrum.begin(), frekans(), frekans_);  // the inverse transform overwrites its input
  fftwf_execute(static_cast<fftwf_plan>(geri_));
  for (std::size_t i = 0; i < fft_; ++i) zaman_[i] *= pencere_[i];
  // The finished hop is the oldest part of the window, so output trails the newest input by fft_ -
  // hop_ samples.
  for (std::size_t i = 0; i < hop_; ++i) cikis[i] = zaman_[i] + sentez_bellek_[i];
  const std::size_t bolum = sentez_bellek_.size() - hop_;
  if (bolum > 0) std::rotate(sentez_bellek_.begin(), sentez_bellek_.begin() + hop_, sentez_bellek_.end());
  for (std::size_t i = 0; i < bolum; ++i) sentez_bellek_[i] += zaman_[hop_ + i];
  // The rotation moved the samples just emitted to this tail, so it is overwritten, not added to.
  for (std::size_t i = bolum; i < sentez_bellek_.size(); ++i) sentez_bellek_[i] = zaman_[hop_ + i];
}

// The averages are sized from erb_, not from the parameter, which has been moved from by then;
// this relies on erb_ being declared before them.
Ozellikler::Ozellikler(std::vector<std::size_t> erb, std::size_t nb_df, float alfa)
    : erb_(std::move(erb)), alfa_(alfa), ortalama_(erb_.size()), birim_(nb_df) {
  // Starting states: a quiet band energy falling with frequency, a small magnitude.
  const std::size_t ne = ortalama_.size();
  for (std::size_t i = 0; i < ne; ++i)
    ortalama_[i] = -60.f + static_cast<float>(i) * (-90.f + 60.f) / static_cast<float>(ne - 1);
  for (std::size_t i = 0; i < nb_df; ++i)
    birim_[i] = 0.001f + static_cast<float>(i) * (0.0001f - 0.001f) / static_cast<float>(nb_df - 1);
}

void Ozellikler::erb_ozellik(std::span<const Karmasik> spektrum, std::span<float> cikis) {
  std::size_t bas = 0;
  for (std::size_t b = 0; b < erb_.size(); ++b) {
    const float k = 1.f / static_cast<float>(erb_[b]);
    float e = 0;
    for (std::size_t j = 0; j < erb_[b]; ++j) {
      const auto& x = spektrum[bas + j];
      e += (x.real() * x.real() + x.imag() * x.imag()) * k;
    }
    bas += erb_[b];
    // The small constant keeps the logarithm finite: a silent band reads -100 dB.
    const float db = std::log10(e + 1e-10f) * 10.f;
    // The mean is updated before it is subtracted. From -60 with alfa 0.99, a band at -100 dB
    // moves it to -60.4 and yields -39.6 / 40 = -0.99.
    ortalama_[b] = db * (1.f - alfa_) + ortalama_[b] * alfa_;
    cikis[b] = (db - ortalama_[b]) / 40.f;
  }
}

void Ozellikler::karmasik_ozellik(std::span<const Karmasik> spektrum, std::span<Karmasik> cikis) {
  for (std::size_t i = 0; i < birim_.size(); ++i) {
    birim_[i] = std::abs(spektrum[i]) * (1.f - alfa_) + birim_[i] * alfa_;
    cikis[i] = spektrum[i] / std::sqrt(birim_[i]);
  }
}

void Ozellikler::maske(std::span<Karmasik> spektrum, std::span<const float> kazanc) const {
  std::size_t bas = 0;
  for (std::size_t b = 0; b < erb_.size(); ++b) {
    for (std::size_t j = 0; j < erb_[b]; ++j) spektrum[bas + j] *= kazanc[b];
    bas += erb_[b];
  }
}

}  // namespace gurultu
