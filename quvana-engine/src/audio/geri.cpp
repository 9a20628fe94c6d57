#include "audio/geri.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "audio/karaoke_ortak.hpp"
#include "audio/olcum.h"
#include "audio/es_zinciri.hpp"
#include "udp.hpp"

namespace audio {

void MonitorCounters::kazanc_yaz(float g) { gain.store(std::bit_cast<std::uint32_t>(g), std::memory_order_relaxed); }
float MonitorCounters::kazanc() const { return std::bit_cast<float>(gain.load(std::memory_order_relaxed)); }

float s32_f(std::int32_t x) { return static_cast<float>(x) * 4.656612873e-10f; }
float s16_f(std::int16_t x) { return static_cast<float>(x) * 3.0517578125e-05f; }

std::int32_t f_s32(float x) {
  if (std::isnan(x)) return 0;
  const double v = static_cast<double>(x) * 2147483648.0;
  if (v >= 2147483647.0) return INT32_MAX;
  if (v <= -2147483648.0) return INT32_MIN;
  return static_cast<std::int32_t>(v);
}

std::int16_t f_s16(float x) {
  if (std::isnan(x)) return 0;
  const float v = std::clamp(x * 32767.0f, -32768.0f, 32767.0f);
  return static_cast<std::int16_t>(v);
}

namespace {
inline float tepe(float p, float x) {
  const float a = std::fabs(x);
  return a > p ? a : p;  // NaN never wins the comparison
}
inline float kirp(float x) { return std::clamp(x, -1.0f, 1.0f); }
inline void yaz(float* v, std::size_t i, float x) { v[i] = kirp(x); }
inline void yaz(std::int32_t* v, std::size_t i, float x) { v[i] = f_s32(kirp(x)); }
inline void yaz(std::int16_t* v, std::size_t i, float x) { v[i] = f_s16(kirp(x)); }
}  // namespace

GirisGeri::GirisGeri(Ayar a)
    : a_(std::move(a)), zincir_(a_.hiz), kazima_(kDonusumOrnek, 0.0f), is_(2 * kHazirKare, 0.0f), muzik_(2 * kHazirKare, 0.0f),
      zincir_sesi_(2 * kHazirKare, 0.0f) {}

void GirisGeri::operator()(const float* v, std::size_t n) {
  n = std::min(n, kDonusumOrnek);
  std::copy(v, v + n, kazima_.begin());
  isle(n);
}

void GirisGeri::operator()(const std::int32_t* v, std::size_t n) {
  n = std::min(n, kDonusumOrnek);
  for (std::size_t i = 0; i < n; ++i) kazima_[i] = s32_f(v[i]);
  isle(n);
}

void GirisGeri::operator()(const std::int16_t* v, std::size_t n) {
  n = std::min(n, kDonusumOrnek);
  for (std::size_t i = 0; i < n; ++i) kazima_[i] = s16_f(v[i]);
  isle(n);
}

void GirisGeri::isle(std::size_t count) {
  const std::size_t ch = a_.kanal;
  const float* s = kazima_.data();

  // While the latency meter runs it sees the raw block and blanks it.
  if (const auto d = OLCER.durum.load(); d != Olcer::bos && d != Olcer::bitti)
    OLCER.giris(kazima_.data(), count, ch, olcum::simdi_us());

  // Block size seen over the current or previous two-second window.
  const auto kareler32 = static_cast<std::uint32_t>(std::min<std::size_t>(count / std::max<std::size_t>(ch, 1), 4096));
  auto& blok = *a_.giris_blok;
  if (kareler32 > blok.load(std::memory_order_relaxed)) blok.store(kareler32, std::memory_order_relaxed);
  pencere_max_ = std::max(pencere_max_, kareler32);
  pencere_top_ = pencere_top_ > UINT32_MAX - kareler32 ? UINT32_MAX : pencere_top_ + kareler32;
  if (static_cast<std::uint64_t>(pencere_top_) >= 2ull * a_.hiz) {
    blok.store(pencere_max_, std::memory_order_relaxed);
    pencere_max_ = 0;
    pencere_top_ = 0;
  }

  const std::size_t kareler = ch ? count / ch : 0;
  const auto& karisim = a_.karisim;

  if (a_.ham && ch != 0 && !karisim.empty()) {
    for (std::size_t f = 0; f < kareler; ++f)
      for (const auto& k : karisim)
        a_.ham->push(k.kanal < ch ? s[f * ch + k.kanal] * std::max(k.sol, k.sag) : 0.0f);
  }

  std::size_t n = 0;
  float tepe_g = 0.0f;
  const std::size_t sol_i = ch ? std::min<std::size_t>(ch - 1, a_.input_left) : 0;
  const std::size_t sag_i = ch ? std::min<std::size_t>(ch - 1, a_.input_right) : 0;
  for (std::size_t f = 0; f < kareler; ++f) {
    const float* kare = s + f * ch;
    float L = 0.0f, R = 0.0f;
    if (!karisim.empty()) {
      for (const auto& k : karisim) {
        if (k.kanal >= ch) continue;
        L += kare[k.kanal] * k.sol;
        R += kare[k.kanal] * k.sag;
      }
    } else {
      L = kare[sol_i];
      R = kare[sag_i];
    }
    if (n + 2 <= is_.size()) {
      is_[n++] = L;
      is_[n++] = R;
    }
    tepe_g = tepe(tepe(tepe_g, L), R);
  }

  zincir_.isle_ortak(is_.data(), n);

  // Karaoke send music and the chain peer join what goes to the page; the
  // monitor ring keeps the voice alone.
  std::fill(muzik_.begin(), muzik_.begin() + static_cast<std::ptrdiff_t>(n), 0.0f);
  const bool muzik_var = karaoke::gonder_muzik(muzik_.data(), n);
  const bool zincir_var = zincir::gonder(zincir_sesi_.data(), n);
  bool dolu = false;
  for (std::size_t i = 0; i < n; ++i) {
    if (a_.mic) (void)a_.mic->push((muzik_var ? muzik_[i] : 0.0f) + is_[i] + (zincir_var ? zincir_sesi_[i] : 0.0f));
    if (!a_.monitor->push(is_[i])) dolu = true;
  }
  if (dolu) a_.sayac->overruns.fetch_add(1, std::memory_order_relaxed);
  a_.sayac->peak_input.store(tepe_g, std::memory_order_relaxed);
}

CikisGeri::CikisGeri(Ayar a)
    : a_(std::move(a)),
      monitor_(2 * kHazirKare, 0.0f),
      esler_(2 * kHazirKare, 0.0f),
      kulak_(2 * kHazirKare, 0.0f),
      gonderilen_(2 * kHazirKare, 0.0f),
      temiz_(kHazirKare, 0.0f) {}

void CikisGeri::operator()(float* v, std::size_t n) { isle(v, n); }
void CikisGeri::operator()(std::int32_t* v, std::size_t n) { isle(v, n); }
void CikisGeri::operator()(std::int16_t* v, std::size_t n) { isle(v, n); }

bool CikisGeri::iki_al(float& l, float& r) {
  if (!a_.monitor->pop(l)) {
    l = r = 0.0f;
    return false;
  }
  if (!a_.monitor->pop(r)) {
    l = r = 0.0f;
    return false;
  }
  return true;
}

template <class T>
void CikisGeri::isle(T* v, std::size_t n) {
  std::fill(v, v + n, T{});
  const float G = a_.sayac->kazanc();
  const std::size_t ch = a_.kanal;
  const std::size_t kareler = n / std::max<std::size_t>(ch, 1);
  auto& cikis_blok = *a_.cikis_blok;
  const auto k32 = static_cast<std::uint32_t>(std::min<std::size_t>(kareler, UINT32_MAX));
  if (k32 > cikis_blok.load(std::memory_order_relaxed)) cikis_blok.store(k32, std::memory_order_relaxed);
  const std::size_t P = std::min(kareler, kHazirKare);
  FloatHalka& halka = *a_.monitor;

  // Monitor-ring control: prime with in + out frames, trim a ring that stays over-full.
  bool sessiz = false;
  bool eksik = false;
  const std::uint64_t mevcut = halka.bekleyen() / 2;
  const std::uint64_t cik = std::max<std::uint64_t>(kareler, 1);
  const std::uint64_t gir = std::max<std::uint64_t>(a_.giris_blok->load(std::memory_order_relaxed), 1);
  const std::uint64_t X = gir + cik;
  auto at = [&](std::uint64_t ornek) {
    float f;
    for (std::uint64_t i = 0; i < ornek; ++i)
      if (!halka.pop(f)) break;
  };
  if (!hazir_) {
    sessiz = true;
    if (mevcut >= X) {
      hazir_ = true;
      asiri_ = 0;
      min_dolu_ = UINT64_MAX;
      pencere_top_ = 0;
      at(2 * (mevcut - X));
      sessiz = false;
    }
  } else if (mevcut < cik) {
    hazir_ = false;
    sessiz = true;
    eksik = true;
  } else {
    min_dolu_ = std::min(min_dolu_, mevcut);
    pencere_top_ += cik;
    if (pencere_top_ >= X) {
      const std::uint64_t m = min_dolu_;
      min_dolu_ = UINT64_MAX;
      pencere_top_ = 0;
      if (m >= std::max(gir, cik) + 2 * cik) {
        ++asiri_;
        const std::uint64_t sinir = X > 48000 ? 0 : 48000 / X;
        if (asiri_ > sinir) {
          asiri_ = 0;
          at(2 * (m - 2 * cik));
        }
      } else {
        asiri_ = 0;
      }
    }
  }

  for (std::size_t i = 0; i < P; ++i) {
    if (sessiz) {
      monitor_[2 * i] = monitor_[2 * i + 1] = 0.0f;
    } else if (!iki_al(monitor_[2 * i], monitor_[2 * i + 1])) {
      eksik = true;
    }
  }
  std::fill(esler_.begin(), esler_.begin() + static_cast<std::ptrdiff_t>(2 * P), 0.0f);

  // Read once: the mic pump may switch it between here and the network.
  const bool temiz = a_.temiz && temizlik::AKTIF.load(std::memory_order_relaxed);
  if (temiz) {
    a_.temiz->oku(std::span<float>(temiz_.data(), P));
  } else if (a_.temiz) {
    a_.temiz->bosalt();
  }

  // The network: the voice goes out before the monitor gain (the gain is only
  // what the user hears), every peer's playout comes in.
  if (a_.uc) {
    const bool gonder = udp::GONDER.load(std::memory_order_relaxed);
    const std::size_t kanal = a_.mono ? 1 : 2;
    if (temiz) {
      for (std::size_t i = 0; i < P; ++i) {
        if (a_.mono) {
          gonderilen_[i] = temiz_[i];
        } else {
          gonderilen_[2 * i] = gonderilen_[2 * i + 1] = temiz_[i];
        }
      }
    } else if (a_.mono) {
      for (std::size_t i = 0; i < P; ++i) gonderilen_[i] = monitor_[2 * i];
    } else {
      std::copy(monitor_.begin(), monitor_.begin() + static_cast<std::ptrdiff_t>(2 * P), gonderilen_.begin());
    }
    karaoke::udp_muzik_ekle(gonderilen_.data(), kanal * P, kanal);
    a_.uc->isle(std::span<const float>(gonderilen_.data(), kanal * P), std::span<float>(esler_.data(), 2 * P), gonder);
    const std::size_t zk = a_.uc->zincir_kare();
    zincir::cikis_yaz(zk ? a_.uc->zincir_tamponu().data() : nullptr, 2 * zk, P);
  }

  // Karaoke music for the singer's ear.
  std::fill(kulak_.begin(), kulak_.begin() + static_cast<std::ptrdiff_t>(2 * P), 0.0f);
  karaoke::kulak_ekle(kulak_.data(), 2 * P);

  // Latency bursts replace the whole mix while a measurement runs.
  const auto od = OLCER.durum.load();
  const bool patlama = od != Olcer::bos && od != Olcer::bitti;
  float adim = 0.0f;
  std::uint32_t kalan = 0, indeks = 0;
  if (patlama) {
    adim = 25132.742f / static_cast<float>(std::max<std::uint32_t>(OLCER.hiz.load(std::memory_order_relaxed), 1));
    std::uint8_t beklenen = Olcer::patlama_iste;
    if (od == Olcer::patlama_iste) {
      OLCER.faz_bas.store(olcum::simdi_us(), std::memory_order_relaxed);
    }
    if (od == Olcer::patlama_iste && OLCER.durum.compare_exchange_strong(beklenen, Olcer::dinleme)) {
      kalan = OLCER.hiz.load(std::memory_order_relaxed) / 1000;
      indeks = 0;
    } else {
      kalan = OLCER.patlama_kalan.load(std::memory_order_relaxed);
      indeks = OLCER.patlama_indeks.load(std::memory_order_relaxed);
    }
  }

  float tepe_c = 0.0f;
  if (ch <= n) {
    for (std::size_t i = 0; i < kareler; ++i) {
      float L, R;
      if (i < P) {
        L = monitor_[2 * i] * G + esler_[2 * i];
        R = monitor_[2 * i + 1] * G + esler_[2 * i + 1];
      } else if (sessiz) {
        L = R = 0.0f;
      } else {
        if (!iki_al(L, R)) eksik = true;
        L *= G;
        R *= G;
      }
      if (i < P) {
        L += kulak_[2 * i];
        R += kulak_[2 * i + 1];
      }
      if (a_.calma) {
        const auto [l, r] = a_.calma->pop_frame();
        L += l;
        R += r;
      }
      if (patlama) {
        if (kalan > 0) {
          L = R = 0.5f * std::sin(static_cast<float>(indeks) * adim + 1.5707964f);
          ++indeks;
          --kalan;
        } else {
          L = R = 0.0f;
        }
      }
      if (ch == 1) {
        yaz(v, i, (L + R) * 0.5f);
      } else {
        yaz(v, i * ch + a_.output_left, L);
        if (a_.output_right != a_.output_left) yaz(v, i * ch + a_.output_right, R);
      }
      tepe_c = tepe(tepe(tepe_c, L), R);
    }
  }

  if (patlama) {
    OLCER.patlama_kalan.store(kalan, std::memory_order_relaxed);
    OLCER.patlama_indeks.store(indeks, std::memory_order_relaxed);
  }
  if (eksik) a_.sayac->underruns.fetch_add(1, std::memory_order_relaxed);
  a_.sayac->queued_frames.store(halka.bekleyen() / 2, std::memory_order_relaxed);
  a_.sayac->peak_output.store(tepe_c, std::memory_order_relaxed);
}

}  // namespace audio
