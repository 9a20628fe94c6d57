/*
 * Turns packets arriving in any order into a continuous stereo ring. paket_al measures each
 * arrival and files its payloads in slots chosen by sequence number; siradakini_coz plays or
 * conceals the frame at taban_ and moves taban_ on by one. Arrivals are compared with a line of
 * expected times whose slope follows the sender's clock, and the spread of delays around it is
 * what titreme_us reports. The halves meet in `ceza`: decoding raises it when audio runs out, and
 * measuring takes the last step back when a spike turns out to be the cause.
 */
#include "tampon.hpp"

#include <opus/opus.h>

#include <algorithm>
#include <cmath>

namespace oynatici {

namespace {

// Upper bucket limits in µs; ARALIK_MS has one more entry because its index 0 is for gaps under 1
// ms. A 5000 µs gap lands in bucket 2 and is reported as 7 ms.
constexpr std::array<double, 8> ARALIK_SINIRLARI = {3000, 7000, 12000, 17000,
                                                     25000, 40000, 60000, 100000};
constexpr std::array<float, 9> ARALIK_MS = {1, 3, 7, 12, 17, 25, 40, 60, 100};
constexpr std::uint64_t RAPOR_US = 10000000;
// A sender's clock is trusted to within 2 %; smaller changes of the measured
// rate than 0.025 % (under 1 ms over the 600 delays kept) are left alone.
constexpr double ORAN_BANDI = 0.02;
constexpr double ORAN_ESIGI = 0.00025;
// Arrivals all far above the line for this long mean the sender's timeline moved
// (its capture stalled and lost audio), not a passing spike.
constexpr std::uint64_t KAYMA_US = 1000000;

}  // namespace

// Distance from the smallest delay to quantile q, plus half of the tail beyond it, at most 3000.
// With 0, 1000, 2000, 3000, 9000 and q = 0.5, Q is 2000 and the result 2000 + 3000 = 5000. Sorting
// happens in `is`, so the input keeps its order.
double genislik(std::span<const double> gecikmeler, double q, std::span<double> is) {
  const std::size_t n = std::min(gecikmeler.size(), is.size());
  if (n == 0) return 0;
  std::copy_n(gecikmeler.begin(), n, is.begin());
  std::sort(is.begin(), is.begin() + static_cast<std::ptrdiff_t>(n));
  const auto i = static_cast<std::size_t>(std::lround(std::clamp(q, 0.0, 1.0) * double(n - 1)));
  const double Q = is[i];
  return (Q - is[0]) + std::min(0.5 * std::max(0.0, is[n - 1] - Q), 3000.0);
}

// Takes the median slope over pairs of bucket points, so a few outliers barely move it. Gives
// nothing with fewer than 8 usable buckets or less than 2 s between the first and last.
std::optional<double> SaatEgimi::egim() {
  // Completed buckets of the last N only: the newest is still filling.
  const std::int64_t son = noktalar_[en_yeni_].kova;
  std::array<const Nokta*, N> p{};
  std::size_t n = 0;
  double ilk = 0, son_t = 0;
  for (std::size_t i = 0; i < N; ++i) {
    const Nokta& x = noktalar_[i];
    if (i == en_yeni_ || !x.gecerli || son - x.kova >= std::int64_t(N)) continue;
    ilk = n == 0 ? x.t : std::min(ilk, x.t);
    son_t = n == 0 ? x.t : std::max(son_t, x.t);
    p[n++] = &x;
  }
  if (n < 8 || son_t - ilk < 2e6) return std::nullopt;
  std::size_t m = 0;
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = i + 1; j < n; ++j) {
      // Points under 1 s apart are skipped, as small delay noise would give them a large slope.
      const double dt = p[j]->t - p[i]->t;
      if (std::abs(dt) >= 1e6) egimler_[m++] = (p[j]->d - p[i]->d) / dt;
    }
  if (m == 0) return std::nullopt;
  const auto orta = egimler_.begin() + static_cast<std::ptrdiff_t>(m / 2);
  // Only the middle element has to be in place, so a full sort is not needed; egimler_ is left
  // reordered.
  std::nth_element(egimler_.begin(), orta, egimler_.begin() + static_cast<std::ptrdiff_t>(m));
  return *orta;
}

// On failure the object stays usable: hata_ holds the text, and opus_coz gives silence while the
// decoder is null.
Oynatici::Oynatici(std::size_t halka_kapasitesi) : halka(2, halka_kapasitesi) {
  int hata = OPUS_OK;
  kod_cozucu_ = opus_decoder_create(static_cast<opus_int32>(ORNEK_HIZI), 2, &hata);
  if (hata != OPUS_OK || kod_cozucu_ == nullptr) {
    hata_ = std::string("opus_decoder_create: ") + opus_strerror(hata);
    kod_cozucu_ = nullptr;
  }
}

Oynatici::~Oynatici() {
  if (kod_cozucu_ != nullptr) opus_decoder_destroy(kod_cozucu_);
}

// Samples per frame at the current duration: 2500 µs is 120.
double Oynatici::kare() const { return std::round(kare_us_ * ORNEK_HIZI / 1e6); }

void Oynatici::profil_yukle(const Profil& p) { profil_ = p; }

void Oynatici::kod_cozucu_sifirla() {
  if (kod_cozucu_ != nullptr) opus_decoder_ctl(kod_cozucu_, OPUS_RESET_STATE);
  // With hazir_ false, a raw packet that comes first does not play its embedded Opus frame, which
  // would be audio from before the start.
  hazir_ = false;
}

// Drops everything tied to the old sequence numbers and timeline. kare_us_, saat_orani_ and `ceza`
// keep their values, so what was learned about the sender and the link carries over.
void Oynatici::sifirla() {
  for (Yuva& y : yuvalar_) y.gecerli = 0;
  taban_.reset();
  en_yuksek_gorulen_.reset();
  capa_.reset();
  saat_egimi_.sifirla();
  sicrama_onceki_.reset();
  kayitsiz_bas_.reset();
  son_d_ = 0;
  son_ceza_adimi = 0;
  pencere_.gecersiz();
  dusuk.gecersiz();
  gecikme_sayisi_ = 0;
  gecikme_yaz_ = 0;
  genislik_us_ = 0;
  genislik_zamani_.reset();
  halka.temizle();
  ham_kip_ = false;
  art_arda_ = 0;
  kod_cozucu_sifirla();
  sifirlandi = true;
}

void Oynatici::sakla(std::uint32_t sira, std::uint16_t ornek, std::span<const std::uint8_t> veri,
                     std::uint8_t ham_kanal) {
  Yuva& y = yuvalar_[sira % YUVA_SAYISI];
  // The first copy wins: a repeated packet or a later redundant copy does not overwrite a frame
  // already held.
  if (y.gecerli && y.sira == sira) return;
  const std::size_t n = std::min(veri.size(), YUVA_BAYT);
  y.sira = sira;
  std::copy_n(veri.begin(), n, y.veri.begin());
  y.ornek = ornek;
  y.asil_uzunluk = static_cast<std::uint16_t>(n);
  y.ek_uzunluk = 0;
  y.ham_kanal = ham_kanal;
  y.gecerli = 1;
  y.ek_cozuldu = 0;
}

void Oynatici::paket_al(std::uint32_t sira, std::uint16_t ornek,
                        std::span<const std::uint8_t> asil, std::span<const std::uint8_t> ikinci,
                        std::uint8_t ham_kanal, std::uint64_t varis_us) {
  ++alinan;
  if (asil.size() > YUVA_BAYT || ikinci.size() > YUVA_BAYT) return;  // the receiver rejects these

  const double yeni_sure = double(ornek) * 1e6 / ORNEK_HIZI;
  // Only the newest packet may change the frame duration; a late one from before the change would
  // switch it back. The 1 µs margin absorbs rounding.
  if (std::abs(yeni_sure - kare_us_) > 1.0 &&
      (!en_yuksek_gorulen_ || daha_yeni(sira, *en_yuksek_gorulen_))) {
    kare_us_ = yeni_sure;
    if (capa_) {
      // Anchors the new line where this frame was due if its delay equals the last one measured,
      // so the delay does not jump with the duration.
      const double t = double(varis_us) - son_d_;
      capa_ = {sira, static_cast<std::uint64_t>(std::max(0.0, t))};
      eksen_sira_ = sira;
      eksen_zamani_ = double(capa_->second);
      saat_egimi_.sifirla();  // the nominal timeline starts afresh
      dusuk.gecersiz();
    }
  }

  if (!taban_) {
    varisi_olc(sira, varis_us);
    taban_ = sira;
    en_yuksek_alinan_ = sira;
  } else {
    const std::int32_t d = sira_farki(sira, *taban_);
    // Outside this window the numbers are taken as a new stream. The reset must come before
    // measuring and before taban_ is set, because it clears both the anchor and taban_.
    if (d < -256 || d > 127) {
      sifirla();
      taban_ = sira;
      en_yuksek_alinan_ = sira;
      varisi_olc(sira, varis_us);
    } else {
      varisi_olc(sira, varis_us);
      if (d < 0) return;  // too late to play; measured only
      // Keeps the newest frame at most 63 ahead of taban_. With d = 70, taban_ moves up by 7 and 7
      // frames count as lost.
      if (d > 63) {
        const std::uint32_t yeni_taban = sira - 63;
        kayip += static_cast<std::uint32_t>(yeni_taban - *taban_);
        taban_ = yeni_taban;
      }
    }
  }

  if (daha_yeni(sira, en_yuksek_alinan_)) en_yuksek_alinan_ = sira;

  const std::uint8_t kanal = ham_kanal == 0 ? 0 : std::min<std::uint8_t>(ham_kanal, 2);
  if (!asil.empty()) sakla(sira, ornek, asil, kanal);

  if (kanal == 0) {
    // The previous frame's Opus repairs a single lost packet.
    const std::uint32_t onceki = sira - 1;
    // A frame before taban_ has had its turn, so its copy is not stored.
    if (!ikinci.empty() && taban_ && sira_farki(onceki, *taban_) >= 0) sakla(onceki, ornek, ikinci, 0);
  } else if (!ikinci.empty()) {
    Yuva& y = yuvalar_[sira % YUVA_SAYISI];
    // The Opus copy goes right behind the PCM in the same slot. ek_uzunluk must be zero, so a
    // duplicate packet does not append twice.
    if (y.gecerli && y.sira == sira && y.ham_kanal != 0 && y.ek_uzunluk == 0 &&
        std::size_t(y.asil_uzunluk) + ikinci.size() <= YUVA_BAYT) {
      std::copy(ikinci.begin(), ikinci.end(), y.veri.begin() + y.asil_uzunluk);
      y.ek_uzunluk = static_cast<std::uint16_t>(ikinci.size());
    }
  }
}

// Places one arrival against the expected line and sorts it into normal, spike or late. Normal
// delays feed the window and the jitter list; spikes are kept out of both, so that one stall does
// not widen the target.
void Oynatici::varisi_olc(std::uint32_t sira, std::uint64_t t) {
  const double td = double(t);
  if (!capa_) {
    capa_ = {sira, t};
    eksen_sira_ = sira;
    eksen_zamani_ = td;
  }
  const double g = sicrama_onceki_ ? td - double(*sicrama_onceki_) : 0.0;
  sicrama_onceki_ = t;

  // D is measured against frame times at the sender's clock rate, so a steady
  // rate difference is not jitter.
  double E = eksen_zamani_ + double(sira_farki(sira, eksen_sira_)) * kare_us_ * saat_orani_;
  double D = td - E;
  bool sicrama = false, sicramada = false, gec = false;
  const auto [bulundu, m] = pencere_.en_az(t, E);
  // Nothing recorded for 3 s (a silent sender), or a spike that has lasted: the
  // delays kept belong to a timeline that is gone and would read as jitter.
  bool yenile = !bulundu && gecikme_sayisi_ > 0;
  if (bulundu) {
    // How far this delay lies above the smallest one in the window. More than 60 ms is a spike by
    // itself; a lesser rise over the profile's threshold also needs a long pause before the
    // packet, which separates a stall from plain jitter.
    const double x = D - m;
    const double esik = profil_.sicrama_esigi_us;
    sicrama = x > 60000 || (x > esik && g > std::max(3 * kare_us_, esik / 2));
    // Packets within 2 ms of a spike belong to the same burst. Each of them renews son_sicrama_,
    // so a long burst stays joined.
    sicramada = son_sicrama_ && t - *son_sicrama_ < 2000;
    // Late means over 2 ms beyond the current width. Reordered packets are left out, since only
    // the newest number qualifies.
    gec = genislik_us_ > 0 && x - genislik_us_ > 2000 &&
          (!en_yuksek_gorulen_ || daha_yeni(sira, *en_yuksek_gorulen_));
    yenile = (sicrama || sicramada) && kayitsiz_bas_ && t - *kayitsiz_bas_ >= KAYMA_US;
  }
  if (yenile) {
    hatti_yenile(sira, t);
    E = td;
    D = 0;
    sicrama = sicramada = gec = false;
  }
  // Nominal frame times, from the anchor, give the sender's clock rate.
  const double nominal = double(capa_->second) + double(sira_farki(sira, capa_->first)) * kare_us_;

  if (dagilim_onceki_) {
    const double r = td - double(*dagilim_onceki_);
    if (r < 100000) {
      std::size_t k = 0;
      if (r < 1000) {
        ++bir_ms_alti_;
      } else {
        // The loop ends within the table because r is below its last limit, 100000.
        k = 1;
        while (ARALIK_SINIRLARI[k - 1] <= r) ++k;
      }
      ++kovalar_[k];
    } else {
      ++uzun_bosluk_;
    }
    ++toplam_;
  }
  dagilim_onceki_ = t;

  if (gec) {
    // Late packets less than 50 ms apart count as one event, since son_gec_ moves with each.
    if (!son_gec_ || t - *son_gec_ >= 50000) ++gec_sayisi_;
    son_gec_ = t;
  }

  if (!rapor_baslangic_) rapor_baslangic_ = t;
  const std::uint64_t sure = t - *rapor_baslangic_;
  if (sure >= RAPOR_US && toplam_ > 0) {
    rapor_.topak_yuzde = float(double(bir_ms_alti_) * 100.0 / toplam_);
    const auto hedef = static_cast<std::uint32_t>(std::ceil(0.95 * toplam_));
    std::uint32_t toplam = 0;
    // Stays at 150 when the buckets cannot reach 95 %: with 20 of 200 gaps at 100 ms or more they
    // hold 180, short of 190.
    float p95 = 150;
    for (std::size_t k = 0; k < kovalar_.size(); ++k) {
      toplam += kovalar_[k];
      if (toplam >= hedef) {
        p95 = ARALIK_MS[k];
        break;
      }
    }
    rapor_.aralik_ms = p95;
    // Scaled to events per minute: 2 in 10 s give 12.
    rapor_.takilma_dk = float(double(gec_sayisi_) * 60000000.0 / double(sure));
    rapor_baslangic_ = t;
    kovalar_ = {};
    uzun_bosluk_ = toplam_ = bir_ms_alti_ = gec_sayisi_ = 0;
  }

  if (sicrama || sicramada) {
    son_sicrama_ = t;
    if (!kayitsiz_bas_) kayitsiz_bas_ = t;
    // The underrun came from a stall rather than jitter, so its penalty is taken back. Clearing
    // the step below makes sure this happens once.
    if (sicrama) ceza = std::max(0.0, ceza - son_ceza_adimi);
    son_ceza_adimi = 0;
  } else {
    kayitsiz_bas_.reset();
    pencere_.kaydet(t, D);
    gecikmeler_[gecikme_yaz_] = D;
    gecikme_siralari_[gecikme_yaz_] = sira;
    gecikme_yaz_ = (gecikme_yaz_ + 1) % GECIKME_HALKASI;
    gecikme_sayisi_ = std::min(gecikme_sayisi_ + 1, GECIKME_HALKASI);
    son_d_ = D;
  }

  if (!en_yuksek_gorulen_ || daha_yeni(sira, *en_yuksek_gorulen_)) en_yuksek_gorulen_ = sira;
  // Spikes tell nothing about the sender's clock; a stall would tilt the slope.
  if (!sicrama && !sicramada && saat_egimi_.kaydet(t, td - nominal)) orani_guncelle(sira, E);
}

// The expected timeline starts afresh at this packet; the sender's clock rate
// is kept, the delays measured against the old line are dropped.
void Oynatici::hatti_yenile(std::uint32_t sira, std::uint64_t t) {
  // Slots, taban_ and the ring are left alone, so playback goes on while measuring starts again.
  capa_ = {sira, t};
  eksen_sira_ = sira;
  eksen_zamani_ = double(t);
  saat_egimi_.sifirla();
  pencere_.gecersiz();
  dusuk.gecersiz();
  gecikme_sayisi_ = 0;
  gecikme_yaz_ = 0;
  genislik_zamani_.reset();
  son_sicrama_.reset();
  kayitsiz_bas_.reset();
  son_d_ = 0;
}

void Oynatici::orani_guncelle(std::uint32_t sira, double E) {
  const auto egim = saat_egimi_.egim();
  if (!egim) return;
  // Frames every k x nominal make the nominal delay grow by (k - 1) / k per µs.
  const double k = std::clamp(1.0 / (1.0 - *egim), 1.0 - ORAN_BANDI, 1.0 + ORAN_BANDI);
  if (std::abs(k - saat_orani_) <= ORAN_ESIGI) return;
  // The timeline turns at this frame; delays already kept move onto the new line.
  const double fark = saat_orani_ - k;
  // With 5000 µs frames and a rate going from 1.0 to 1.001, a frame 100 back is now expected 500
  // µs earlier, so its delay grows by 500.
  for (std::size_t i = 0; i < gecikme_sayisi_; ++i)
    gecikmeler_[i] += double(sira_farki(gecikme_siralari_[i], sira)) * kare_us_ * fark;
  // The window knows times, not sequence numbers, so the frame distance is derived from the old
  // rate. This must run before saat_orani_ is replaced.
  pencere_.kaydir([&](double t) { return (t - E) * fark / saat_orani_; });
  eksen_sira_ = sira;
  eksen_zamani_ = E;
  saat_orani_ = k;
  genislik_zamani_.reset();
  dusuk.gecersiz();
}

// The width is sorted out again at most once per KOVA_US and cached in between. Under 20 delays a
// 99 % quantile means little, so the full range is used; the result is at least 1000 µs once there
// are delays.
double Oynatici::titreme_us(std::uint64_t simdi_us) {
  if (gecikme_sayisi_ == 0) return 0;
  if (!genislik_zamani_ || simdi_us - *genislik_zamani_ >= KOVA_US) {
    const double q = gecikme_sayisi_ >= 20 ? 0.99 : 1.0;
    genislik_us_ = std::max(
        genislik(std::span(gecikmeler_.data(), gecikme_sayisi_), q, siralama_), 1000.0);
    genislik_zamani_ = simdi_us;
  }
  return genislik_us_;
}

// Empty input asks Opus to conceal a lost frame. A decoding error gives silence of the requested
// length, so the timeline keeps its pace.
int Oynatici::opus_coz(std::span<const std::uint8_t> veri, int kare) {
  if (kod_cozucu_ == nullptr) {
    std::fill_n(cozum_.begin(), kare * 2, 0.0f);
    return kare;
  }
  const int n = opus_decode_float(kod_cozucu_, veri.empty() ? nullptr : veri.data(),
                                  static_cast<opus_int32>(veri.size()), cozum_.data(), kare, 0);
  if (n < 0) {
    std::fill_n(cozum_.begin(), kare * 2, 0.0f);
    return kare;
  }
  return n;
}

void Oynatici::cikart(const float* ornekler, std::size_t kare) {
  if (kare == 0) return;
  halka.it(std::span<const float>(ornekler, kare * 2));
  // The last sample pair is where fades start when raw audio is missing.
  son_sol_ = ornekler[2 * kare - 2];
  son_sag_ = ornekler[2 * kare - 1];
}

// Skips a gap by moving taban_ to the oldest held frame that is not behind it, and returns how
// many frames were passed over. With nothing held, taban_ stays and the result is 0.
std::uint32_t Oynatici::tabani_en_eskiye_tasi() {
  if (!taban_) return 0;
  bool bulundu = false;
  std::int32_t en_az = 0;
  for (const Yuva& y : yuvalar_) {
    if (!y.gecerli) continue;
    const std::int32_t d = sira_farki(y.sira, *taban_);
    if (d < 0) continue;
    if (!bulundu || d < en_az) en_az = d;
    bulundu = true;
  }
  if (!bulundu) return 0;
  taban_ = *taban_ + static_cast<std::uint32_t>(en_az);
  return static_cast<std::uint32_t>(en_az);
}

// Produces the frame at taban_ from its slot, from the Opus copy in the next raw packet, or by
// concealment. On false nothing was written and taban_ has not moved, so the same frame is tried
// again next time.
bool Oynatici::siradakini_coz() {
  if (!taban_) return false;
  const std::uint32_t s = *taban_;
  const int F = static_cast<int>(kare());
  const int kayip_karesi = std::min(std::max(120, F) * 2, int(COZUM_KARESI * 2)) / 2;
  Yuva& y = yuvalar_[s % YUVA_SAYISI];
  Yuva& sonraki = yuvalar_[(s + 1) % YUVA_SAYISI];

  if (y.gecerli && y.sira == s) {
    y.gecerli = 0;
    art_arda_ = 0;
    kayipta_ = false;
    const int kare_sayisi = std::min(2 * int(y.ornek), int(COZUM_KARESI * 2)) / 2;
    if (y.ham_kanal == 0) {
      // Decoded even if the result is not played, because the decoder's state has to follow the
      // stream.
      const int n = opus_coz(std::span(y.veri.data(), y.asil_uzunluk), kare_sayisi);
      hazir_ = true;
      if (ham_kip_) {
        // This frame's audio was already played from raw PCM.
        ham_kip_ = false;
      } else {
        cikart(cozum_.data(), std::size_t(n));
      }
    } else {
      if (!y.ek_cozuldu && y.ek_uzunluk > 0) {
        const int n = opus_coz(std::span(y.veri.data() + y.asil_uzunluk, y.ek_uzunluk), kare_sayisi);
        y.ek_cozuldu = 1;
        // Entering raw mode: the embedded Opus carries the previous frame's audio.
        if (!ham_kip_ && hazir_) cikart(cozum_.data(), std::size_t(n));
        hazir_ = true;
      }
      // In raw mode the PCM is what is heard; the Opus copy is decoded alongside to keep the
      // decoder ready for a return to Opus.
      ham_kip_ = true;
      const std::size_t kanal = y.ham_kanal;
      const std::size_t kare_n =
          std::min({std::size_t(y.asil_uzunluk) / (2 * kanal), std::size_t(y.ornek), COZUM_KARESI});
      const std::uint8_t* p = y.veri.data();
      auto ornek_oku = [p](std::size_t i) {
        const auto v = static_cast<std::int16_t>(std::uint16_t(p[2 * i]) | std::uint16_t(p[2 * i + 1]) << 8);
        return float(v) / 32767.0f;
      };
      for (std::size_t i = 0; i < kare_n; ++i) {
        const float sol = ornek_oku(i * kanal);
        const float sag = kanal == 2 ? ornek_oku(i * kanal + 1) : sol;
        cozum_[2 * i] = sol;
        cozum_[2 * i + 1] = sag;
      }
      // PCM shorter than the frame is filled up by fading out from its last sample, so the frame
      // keeps its full length without a click.
      float sol = kare_n > 0 ? cozum_[2 * kare_n - 2] : son_sol_;
      float sag = kare_n > 0 ? cozum_[2 * kare_n - 1] : son_sag_;
      const std::size_t toplam = std::min(std::size_t(y.ornek), COZUM_KARESI);
      for (std::size_t i = kare_n; i < toplam; ++i) {
        sol *= HAM_SONUM;
        sag *= HAM_SONUM;
        cozum_[2 * i] = sol;
        cozum_[2 * i + 1] = sag;
      }
      cikart(cozum_.data(), toplam);
    }
  } else if (ham_kip_ && sonraki.gecerli && sonraki.sira == s + 1 && sonraki.ham_kanal != 0 &&
             sonraki.ek_uzunluk > 0 && !sonraki.ek_cozuldu) {
    // The next raw packet's Opus frame carries this frame's audio.
    opus_coz({}, kayip_karesi);
    const int kare_sayisi = std::min(2 * int(sonraki.ornek), int(COZUM_KARESI * 2)) / 2;
    const int n = opus_coz(std::span(sonraki.veri.data() + sonraki.asil_uzunluk, sonraki.ek_uzunluk),
                           kare_sayisi);
    // Marked as used, so the next call plays that packet's PCM without decoding its Opus again.
    sonraki.ek_cozuldu = 1;
    ++kayip;
    art_arda_ = 0;
    kayipta_ = false;
    cikart(cozum_.data(), std::size_t(n));
  } else {
    // Nothing newer has arrived, so the buffer ran dry; otherwise a later packet is in and this
    // one is missing.
    if (sira_farki(en_yuksek_alinan_, s) <= 0) {
      ++bosalma;
      // Only the first miss of a run raises the penalty. With `ceza` 18, step 5 and limit 20 it
      // becomes 20 and the recorded step is 2; a value already above the limit is not lowered.
      if (!kayipta_) {
        const double once = ceza;
        ceza = std::min(ceza + profil_.bosalma_adimi, std::max(profil_.ceza_azami, once));
        son_ceza_adimi = ceza - once;
        dusuk.gecersiz();
      }
    } else {
      ++kayip;
    }
    kayipta_ = true;
    ++gizlenen;
    ++art_arda_;
    // After too many concealed frames in a row it gives up without moving taban_, so a frame that
    // still arrives can be played.
    if (art_arda_ > ART_ARDA_GIZLEME) return false;
    const int n = opus_coz({}, kayip_karesi);
    // Opus concealment has run for the decoder's state, but in raw mode its output is replaced by
    // a fade from the last samples heard.
    if (ham_kip_) {
      float sol = son_sol_, sag = son_sag_;
      for (int i = 0; i < kayip_karesi; ++i) {
        sol *= HAM_SONUM;
        sag *= HAM_SONUM;
        cozum_[2 * i] = sol;
        cozum_[2 * i + 1] = sag;
      }
      cikart(cozum_.data(), std::size_t(kayip_karesi));
    } else {
      cikart(cozum_.data(), std::size_t(n));
    }
  }

  taban_ = s + 1;
  // Keeps the highest number from falling behind the frame just produced, so the dry-buffer test
  // stays right after concealment.
  if (sira_farki(en_yuksek_alinan_, s) < 0) en_yuksek_alinan_ = s;
  return true;
}

}  // namespace oynatici
