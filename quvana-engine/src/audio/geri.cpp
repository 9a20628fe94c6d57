/*
 * Turns device samples into the voice, and the voice and every other source back into device
 * samples. The capture side converts a block to float, mixes its channels to stereo, runs the
 * effects and pushes the result into the monitor ring and, with music and chain audio added, into
 * the page's ring. The playback side takes the voice from the monitor ring, passes it through the
 * network stage, then sums voice, peers, ear music and page audio. The two sides meet in that ring
 * and in the block size cells, from which playback works out how much to hold in reserve.
 */
#include "audio/geri.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "audio/karaoke_ortak.hpp"
#include "audio/olcum.h"
#include "audio/es_zinciri.hpp"

namespace audio {

// The gain travels as its 32-bit pattern, so the initial 0x3f800000 reads back as 1.0.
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

// The cast cuts toward zero: 0.5 gives 16383.5 and so 16383, while -1.0 gives -32767. NaN is
// tested first because std::clamp would let it through to the cast.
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

// The input block size reported is the largest seen over a window of this
// many seconds, capped at this many frames.
constexpr std::uint64_t kBlokPenceresiSn = 2;
constexpr std::size_t kEnBuyukBlok = 4096;
}  // namespace

// a_ is declared first in the class and so is ready when the effects chain reads its rate and
// values from it.
GirisGeri::GirisGeri(Ayar a)
    : a_(std::move(a)), efekt_zinciri_(a_.hiz, a_.efekt), kazima_(kDonusumOrnek, 0.0f), is_(2 * kHazirKare, 0.0f), muzik_(2 * kHazirKare, 0.0f),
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
  if (Olcer* const o = a_.olcer)
    if (const auto d = o->durum.load(); d != Olcer::bos && d != Olcer::bitti)
      o->giris(kazima_.data(), count, ch, o->simdi_us());

  // Block size seen over the current or previous two-second window.
  const auto kareler32 = static_cast<std::uint32_t>(std::min<std::size_t>(count / std::max<std::size_t>(ch, 1), kEnBuyukBlok));
  // A larger block raises the cell at once, but the cell falls only when a window closes. At 48000
  // Hz that takes 96000 frames: after one block of 512 among blocks of 256, it stays at 512 until
  // a whole window has passed without one.
  auto& blok = *a_.giris_blok;
  if (kareler32 > blok.load(std::memory_order_relaxed)) blok.store(kareler32, std::memory_order_relaxed);
  pencere_max_ = std::max(pencere_max_, kareler32);
  // Stops at the maximum instead of wrapping, which would restart the window early.
  pencere_top_ = pencere_top_ > UINT32_MAX - kareler32 ? UINT32_MAX : pencere_top_ + kareler32;
  if (static_cast<std::uint64_t>(pencere_top_) >= kBlokPenceresiSn * a_.hiz) {
    blok.store(pencere_max_, std::memory_order_relaxed);
    pencere_max_ = 0;
    pencere_top_ = 0;
  }

  const std::size_t kareler = ch ? count / ch : 0;
  const auto& karisim = a_.karisim;

  // One sample per mix entry and frame, in entry order and before the mix. An entry whose channel
  // the device lacks still pushes a zero, so the interleaving keeps its step. Gains of 0.5 and 0.8
  // scale the sample by 0.8.
  if (a_.ham && ch != 0 && !karisim.empty()) {
    for (std::size_t f = 0; f < kareler; ++f)
      for (const auto& k : karisim)
        a_.ham->push(k.kanal < ch ? s[f * ch + k.kanal] * std::max(k.sol, k.sag) : 0.0f);
  }

  std::size_t n = 0;
  float tepe_g = 0.0f;
  // Clamped to the last channel: on a one-channel device, input_right = 1 becomes 0 and both sides
  // read the same channel.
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
    // Frames past the buffer's 16384 are not passed on, but they still count for the input peak,
    // which is taken before the effects.
    if (n + 2 <= is_.size()) {
      is_[n++] = L;
      is_[n++] = R;
    }
    tepe_g = tepe(tepe(tepe_g, L), R);
  }

  efekt_zinciri_.isle_ortak(is_.data(), n);

  // Karaoke send music and the chain peer join what goes to the page; the
  // monitor ring keeps the voice alone.
  std::fill(muzik_.begin(), muzik_.begin() + static_cast<std::ptrdiff_t>(n), 0.0f);
  karaoke::Ortak* const k = a_.karaoke;
  const bool muzik_var = k && karaoke::gonder_muzik(*k, muzik_.data(), n);
  // gonder clears its buffer itself, so only muzik_ needs the fill above. Without karaoke state
  // the chain runs at the default rate with no device delay.
  const bool zincir_var =
      a_.zincir && zincir::gonder(*a_.zincir, zincir_sesi_.data(), n, k ? k->HIZ.load() : karaoke::kVarsayilanHiz,
                                  k ? k->IC_GECIKME.load() : 0);
  bool dolu = false;
  for (std::size_t i = 0; i < n; ++i) {
    if (a_.mic) (void)a_.mic->push((muzik_var ? muzik_[i] : 0.0f) + is_[i] + (zincir_var ? zincir_sesi_[i] : 0.0f));
    if (!a_.monitor->push(is_[i])) dolu = true;
  }
  // Counts blocks, not samples: ten samples refused in one block add one. A full page ring is not
  // counted.
  if (dolu) a_.sayac->overruns.fetch_add(1, std::memory_order_relaxed);
  a_.sayac->peak_input.store(tepe_g, std::memory_order_relaxed);
}

namespace {
// The bursts: 1 ms of a 4 kHz cosine at half scale.
constexpr float kTonAdimi = 25132.742f;  // 2 pi x 4000 Hz, over the rate
constexpr float kTonFazi = 1.5707964f;   // pi / 2: a burst starts at its peak
constexpr float kTonGenligi = 0.5f;
constexpr std::uint32_t kSaniyedeMs = 1000;  // rate / this: the frames of one burst
// A ring that stays over-full for about this many frames is trimmed back.
constexpr std::uint64_t kTasmaSabri = 48000;
}  // namespace

// The endpoint moves out of a_ into the network stage, so a_.uc is empty from here on and
// ag_asamasi_.var() is the test for it.
CikisGeri::CikisGeri(Ayar a)
    : a_(std::move(a)),
      temiz_asamasi_(a_.temiz, a_.temizlik),
      ag_asamasi_(std::move(a_.uc), a_.mono, a_.karaoke, a_.zincir, a_.gonder),
      olcum_tonu_(a_.olcer),
      monitor_(2 * kHazirKare, 0.0f),
      esler_(2 * kHazirKare, 0.0f),
      kulak_(2 * kHazirKare, 0.0f) {}

void CikisGeri::operator()(float* v, std::size_t n) { isle(v, n); }
void CikisGeri::operator()(std::int32_t* v, std::size_t n) { isle(v, n); }
void CikisGeri::operator()(std::int16_t* v, std::size_t n) { isle(v, n); }

// If only the left sample is there, both are zeroed, so half a frame is not played.
bool CikisGeri::MonitorAsamasi::iki_al(FloatHalka& halka, float& l, float& r) {
  if (!halka.pop(l)) {
    l = r = 0.0f;
    return false;
  }
  if (!halka.pop(r)) {
    l = r = 0.0f;
    return false;
  }
  return true;
}

void CikisGeri::MonitorAsamasi::oku(FloatHalka& halka, std::size_t kareler, std::uint64_t giris_blok, std::size_t P,
                                    float* cikis, bool& sessiz, bool& eksik) {
  const std::uint64_t mevcut = halka.bekleyen() / 2;
  // At least 1 each, so X is never zero in the division below, even before the first capture block
  // has been reported.
  const std::uint64_t cik = std::max<std::uint64_t>(kareler, 1);
  const std::uint64_t gir = std::max<std::uint64_t>(giris_blok, 1);
  const std::uint64_t X = gir + cik;
  auto at = [&](std::uint64_t ornek) {
    float f;
    for (std::uint64_t i = 0; i < ornek; ++i)
      if (!halka.pop(f)) break;
  };
  // Playback starts with exactly X frames in hand, dropping the oldest surplus. With an input
  // block of 256 and an output block of 512, X is 768; a fill of 1000 loses 232 frames, or 464
  // samples.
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
    // Less than one output block is left, so the block plays silence and the ring must gather X
    // frames again before it resumes.
    hazir_ = false;
    sessiz = true;
    eksik = true;
  } else {
    // The lowest fill of a window counts, not the current one, because the fill swings with each
    // input block and only a surplus that never goes away is extra delay.
    min_dolu_ = std::min(min_dolu_, mevcut);
    pencere_top_ += cik;
    if (pencere_top_ >= X) {
      const std::uint64_t m = min_dolu_;
      min_dolu_ = UINT64_MAX;
      pencere_top_ = 0;
      // With blocks of 256 and 512 the bound is 512 + 1024 = 1536 frames and sinir is 48000 / 768
      // = 62, so the 63rd window in a row above it trims. A lowest fill of 1600 then drops 576
      // frames. At least two output blocks stay in the ring, so this block still plays in full.
      if (m >= std::max(gir, cik) + 2 * cik) {
        ++asiri_;
        const std::uint64_t sinir = X > kTasmaSabri ? 0 : kTasmaSabri / X;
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
      cikis[2 * i] = cikis[2 * i + 1] = 0.0f;
    } else if (!iki_al(halka, cikis[2 * i], cikis[2 * i + 1])) {
      eksik = true;
    }
  }
}

CikisGeri::TemizAsamasi::TemizAsamasi(std::shared_ptr<TemizOkuyucu> okuyucu, const temizlik::Bayraklar* bayrak)
    : okuyucu_(std::move(okuyucu)), bayrak_(bayrak), ses_(kHazirKare, 0.0f) {}

bool CikisGeri::TemizAsamasi::oku(std::size_t P) {
  // Read once: the mic pump may switch it between here and the network.
  const bool temiz = okuyucu_ && bayrak_ && bayrak_->AKTIF.load(std::memory_order_relaxed);
  if (temiz) {
    okuyucu_->oku(std::span<float>(ses_.data(), P));
  } else if (okuyucu_) {
    okuyucu_->bosalt();
  }
  return temiz;
}

CikisGeri::AgAsamasi::AgAsamasi(std::unique_ptr<akis::SesUcu> uc, bool mono, karaoke::Ortak* karaoke,
                                zincir::Ortak* zincir, const std::atomic<bool>* gonder)
    : uc_(std::move(uc)),
      mono_(mono),
      karaoke_(karaoke),
      zincir_(zincir),
      gonder_(gonder),
      gonderilen_(2 * kHazirKare, 0.0f) {}

// The outgoing block is built in its own buffer, so the music added for the network does not reach
// monitor_, which is mixed for the ear later. The denoised voice is mono and goes to both
// channels; a mono endpoint without it gets the left channel alone, not an average.
void CikisGeri::AgAsamasi::isle(const float* monitor, const float* temiz, std::size_t P, float* esler) {
  const bool gonder = !gonder_ || gonder_->load(std::memory_order_relaxed);
  const std::size_t kanal = mono_ ? 1 : 2;
  if (temiz) {
    for (std::size_t i = 0; i < P; ++i) {
      if (mono_) {
        gonderilen_[i] = temiz[i];
      } else {
        gonderilen_[2 * i] = gonderilen_[2 * i + 1] = temiz[i];
      }
    }
  } else if (mono_) {
    for (std::size_t i = 0; i < P; ++i) gonderilen_[i] = monitor[2 * i];
  } else {
    std::copy(monitor, monitor + 2 * P, gonderilen_.begin());
  }
  if (karaoke_) karaoke::udp_muzik_ekle(*karaoke_, gonderilen_.data(), kanal * P, kanal);
  // Runs even when sending is off, since the same call brings in the peers' audio.
  uc_->isle(std::span<const float>(gonderilen_.data(), kanal * P), std::span<float>(esler, 2 * P), gonder);
  const std::size_t zk = uc_->zincir_kare();
  // Called even with no frames from the chosen peer: the null pointer makes cikis_yaz write a
  // block of silence, which keeps the chain's timing.
  if (zincir_) zincir::cikis_yaz(*zincir_, zk ? uc_->zincir_tamponu().data() : nullptr, 2 * zk, P);
}

bool CikisGeri::OlcumTonu::basla() {
  adim_ = 0.0f;
  kalan_ = indeks_ = 0;
  calisiyor_ = false;
  if (!olcer_) return false;
  Olcer& olcer = *olcer_;
  const auto od = olcer.durum.load();
  calisiyor_ = od != Olcer::bos && od != Olcer::bitti;
  if (!calisiyor_) return false;
  // Phase step per frame: at 48000 Hz about 0.5236, so one cycle takes 12 frames.
  adim_ = kTonAdimi / static_cast<float>(std::max<std::uint32_t>(olcer.hiz.load(std::memory_order_relaxed), 1));
  std::uint8_t beklenen = Olcer::patlama_iste;
  if (od == Olcer::patlama_iste) {
    // Stored before the state changes, so a thread that sees dinleme finds the start time already
    // set.
    olcer.faz_bas.store(olcer.simdi_us(), std::memory_order_relaxed);
  }
  // The exchange fails if another thread changed the state since it was read; no new burst starts
  // then, and the stored remainder is used.
  if (od == Olcer::patlama_iste && olcer.durum.compare_exchange_strong(beklenen, Olcer::dinleme)) {
    kalan_ = olcer.hiz.load(std::memory_order_relaxed) / kSaniyedeMs;
    indeks_ = 0;
  } else {
    // A burst may span blocks. At 48000 Hz it has 48 frames: a block of 32 leaves 16, and the next
    // one goes on from index 32 without a jump in phase.
    kalan_ = olcer.patlama_kalan.load(std::memory_order_relaxed);
    indeks_ = olcer.patlama_indeks.load(std::memory_order_relaxed);
  }
  return true;
}

void CikisGeri::OlcumTonu::ornek(float& L, float& R) {
  if (kalan_ > 0) {
    L = R = kTonGenligi * std::sin(static_cast<float>(indeks_) * adim_ + kTonFazi);
    ++indeks_;
    --kalan_;
  } else {
    L = R = 0.0f;
  }
}

void CikisGeri::OlcumTonu::bitir() {
  // Without a measurement olcer_ may be null, so this test must come before it is used.
  if (!calisiyor_) return;
  Olcer& olcer = *olcer_;
  olcer.patlama_kalan.store(kalan_, std::memory_order_relaxed);
  olcer.patlama_indeks.store(indeks_, std::memory_order_relaxed);
}

template <class T>
void CikisGeri::isle(T* v, std::size_t n) {
  // Only the chosen output channels are written below; the others stay silent because of this
  // fill.
  std::fill(v, v + n, T{});
  const float G = a_.sayac->kazanc();
  const std::size_t ch = a_.kanal;
  const std::size_t kareler = n / std::max<std::size_t>(ch, 1);
  auto& cikis_blok = *a_.cikis_blok;
  const auto k32 = static_cast<std::uint32_t>(std::min<std::size_t>(kareler, UINT32_MAX));
  if (k32 > cikis_blok.load(std::memory_order_relaxed)) cikis_blok.store(k32, std::memory_order_relaxed);
  // The stage buffers hold 16384 frames. Any frames beyond that carry just the monitor voice and
  // the page's audio.
  const std::size_t P = std::min(kareler, kHazirKare);
  FloatHalka& halka = *a_.monitor;

  bool sessiz = false;
  bool eksik = false;
  monitor_asamasi_.oku(halka, kareler, a_.giris_blok->load(std::memory_order_relaxed), P, monitor_.data(), sessiz,
                       eksik);
  std::fill(esler_.begin(), esler_.begin() + static_cast<std::ptrdiff_t>(2 * P), 0.0f);
  const bool temiz = temiz_asamasi_.oku(P);
  if (ag_asamasi_.var()) ag_asamasi_.isle(monitor_.data(), temiz ? temiz_asamasi_.ses() : nullptr, P, esler_.data());

  // Karaoke music for the singer's ear.
  std::fill(kulak_.begin(), kulak_.begin() + static_cast<std::ptrdiff_t>(2 * P), 0.0f);
  if (a_.karaoke) karaoke::kulak_ekle(*a_.karaoke, kulak_.data(), 2 * P);

  const bool ton = olcum_tonu_.basla();

  float tepe_c = 0.0f;
  if (ch <= n) {
    for (std::size_t i = 0; i < kareler; ++i) {
      float L, R;
      if (i < P) {
        // The gain scales the user's own voice only; peers, ear music and page audio keep their
        // level.
        L = monitor_[2 * i] * G + esler_[2 * i];
        R = monitor_[2 * i + 1] * G + esler_[2 * i + 1];
      } else if (sessiz) {
        // Nothing is taken from the ring during a silent block, which lets it fill up again.
        L = R = 0.0f;
      } else {
        if (!MonitorAsamasi::iki_al(halka, L, R)) eksik = true;
        L *= G;
        R *= G;
      }
      if (i < P) {
        L += kulak_[2 * i];
        R += kulak_[2 * i + 1];
      }
      // Taken even while the meter's tone replaces the mix, so the page's audio keeps moving at
      // the device's pace.
      if (a_.calma) {
        const auto [l, r] = a_.calma->pop_frame();
        L += l;
        R += r;
      }
      // Must follow every addition, because ornek overwrites L and R.
      if (ton) olcum_tonu_.ornek(L, R);
      if (ch == 1) {
        yaz(v, i, (L + R) * 0.5f);
      } else {
        yaz(v, i * ch + a_.output_left, L);
        if (a_.output_right != a_.output_left) yaz(v, i * ch + a_.output_right, R);
      }
      // Measured before yaz clips, so a peak above 1.0 shows that the mix was too loud.
      tepe_c = tepe(tepe(tepe_c, L), R);
    }
  }

  olcum_tonu_.bitir();
  if (eksik) a_.sayac->underruns.fetch_add(1, std::memory_order_relaxed);
  a_.sayac->queued_frames.store(halka.bekleyen() / 2, std::memory_order_relaxed);
  a_.sayac->peak_output.store(tepe_c, std::memory_order_relaxed);
}

}  // namespace audio
