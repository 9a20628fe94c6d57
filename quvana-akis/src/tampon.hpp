// One peer's jitter buffer and decoder: packet slots by sequence, arrival
// measurement, loss repair and concealment, Opus and raw PCM decoding into the
// player's 48 kHz stereo ring. Touched only by the output-callback thread.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "halka.hpp"

struct OpusDecoder;

namespace oynatici {

inline constexpr std::uint32_t YUVA_SAYISI = 64;
inline constexpr std::size_t YUVA_BAYT = 700;
inline constexpr std::uint32_t ORNEK_HIZI = 48000;
inline constexpr std::size_t COZUM_KARESI = 960;  // decode buffer, stereo frames
inline constexpr std::size_t GECIKME_HALKASI = 600;
inline constexpr std::uint32_t ART_ARDA_GIZLEME = 8;
inline constexpr std::uint64_t KOVA_US = 250000;  // 250 ms buckets
inline constexpr float HAM_SONUM = 0.98f;

// Wrapping 32-bit sequence difference a - b.
inline std::int32_t sira_farki(std::uint32_t a, std::uint32_t b) {
  return static_cast<std::int32_t>(a - b);
}
inline bool daha_yeni(std::uint32_t a, std::uint32_t b) { return sira_farki(a, b) > 0; }

// Sliding minimum/maximum per 250 ms bucket over N slots.
template <std::size_t N>
class Pencere {
 public:
  struct Yuva {
    std::int64_t kova = 0;
    double en_az = 0;
    double en_cok = 0;
    bool gecerli = false;
  };

  void kaydet(std::uint64_t simdi_us, double d) {
    const auto kova = static_cast<std::int64_t>(simdi_us / KOVA_US);
    Yuva& y = yuvalar_[en_yeni_];
    if (y.gecerli && y.kova == kova) {
      if (d < y.en_az) y.en_az = d;
      if (d > y.en_cok) y.en_cok = d;
      return;
    }
    en_yeni_ = (en_yeni_ + 1) % N;
    yuvalar_[en_yeni_] = {kova, d, d, true};
  }

  // Minimum over valid slots at most `yas` buckets old.
  std::pair<bool, double> en_az(std::uint64_t simdi_us, double varsayilan,
                                std::int64_t yas = static_cast<std::int64_t>(N) - 1) const {
    const auto kova = static_cast<std::int64_t>(simdi_us / KOVA_US);
    bool bulundu = false;
    double m = varsayilan;
    for (const Yuva& y : yuvalar_) {
      if (!y.gecerli || kova - y.kova > yas) continue;
      if (!bulundu || y.en_az < m) m = y.en_az;
      bulundu = true;
    }
    return {bulundu, m};
  }

  void gecersiz() {
    for (Yuva& y : yuvalar_) y.gecerli = false;
    en_yeni_ = 0;
  }

  // Adds `f(bucket middle µs)` to every valid slot's minimum and maximum.
  template <class F>
  void kaydir(F&& f) {
    for (Yuva& y : yuvalar_) {
      if (!y.gecerli) continue;
      const double k = f((double(y.kova) + 0.5) * double(KOVA_US));
      y.en_az += k;
      y.en_cok += k;
    }
  }

  const std::array<Yuva, N>& yuvalar() const { return yuvalar_; }

 private:
  std::array<Yuva, N> yuvalar_{};
  std::size_t en_yeni_ = 0;
};

// How fast the sender's frames come by our clock, from the lower edge of the
// arrival delays measured against nominal frame times: per 250 ms bucket the
// smallest delay and when it came, and the median slope between buckets at
// least 1 s apart (one stalled bucket does not tilt it).
class SaatEgimi {
 public:
  static constexpr std::size_t N = 24;  // 6 s of buckets

  // Records one delay; returns true when a bucket has just been completed.
  bool kaydet(std::uint64_t t, double d) {
    const auto kova = static_cast<std::int64_t>(t / KOVA_US);
    Nokta& n = noktalar_[en_yeni_];
    if (n.gecerli && n.kova == kova) {
      if (d < n.d) {
        n.d = d;
        n.t = double(t);
      }
      return false;
    }
    const bool tamam = n.gecerli;
    en_yeni_ = (en_yeni_ + 1) % N;
    noktalar_[en_yeni_] = {kova, double(t), d, true};
    return tamam;
  }

  // Delay change per µs over the completed buckets, once they span 2 s.
  std::optional<double> egim();

  void sifirla() {
    for (Nokta& n : noktalar_) n.gecerli = false;
    en_yeni_ = 0;
  }

 private:
  struct Nokta {
    std::int64_t kova = 0;
    double t = 0, d = 0;
    bool gecerli = false;
  };
  std::array<Nokta, N> noktalar_{};
  std::size_t en_yeni_ = 0;
  std::array<double, N*(N - 1) / 2> egimler_{};
};

// Playout profile as both the buffer and the playout control use it.
struct Profil {
  double en_az_gecikme;     // samples
  double bosalma_adimi;     // samples
  double ceza_azami;        // samples
  double ceza_sonum_sn;     // samples per second
  double isinma_tabani;     // samples
  double sicrama_esigi_us;  // µs
};
inline constexpr std::array<Profil, 3> PROFILLER = {{
    {48, 96, 480, 4.8, 480, 30000},
    {0, 0, 0, 14.4, 240, 15000},
    {480, 192, 2880, 2.4, 960, 60000},
}};

// Jitter width in µs from recorded relative delays (sorted copy in `is`).
double genislik(std::span<const double> gecikmeler, double q, std::span<double> is);

struct VarisRaporu {
  float topak_yuzde = 0;  // share of gaps under 1 ms
  float aralik_ms = 0;    // 95th-percentile gap
  float takilma_dk = 0;   // late events per minute
};

class Oynatici {
 public:
  struct Yuva {
    std::uint32_t sira = 0;
    std::array<std::uint8_t, YUVA_BAYT> veri{};
    std::uint16_t ornek = 0;
    std::uint16_t asil_uzunluk = 0;
    std::uint16_t ek_uzunluk = 0;
    std::uint8_t ham_kanal = 0;
    std::uint8_t gecerli = 0;
    std::uint8_t ek_cozuldu = 0;
  };

  // Decoded-ring capacity in frames; throws nothing, check `hata()` instead.
  explicit Oynatici(std::size_t halka_kapasitesi);
  ~Oynatici();
  Oynatici(const Oynatici&) = delete;
  Oynatici& operator=(const Oynatici&) = delete;

  // Empty when the decoder was created; else the error text.
  const std::string& hata() const { return hata_; }

  // Takes one packet. For a raw PCM packet `ham_kanal` is its channel count and
  // `ikinci` its embedded Opus frame; otherwise `ikinci` is the previous frame's Opus.
  void paket_al(std::uint32_t sira, std::uint16_t ornek, std::span<const std::uint8_t> asil,
                std::span<const std::uint8_t> ikinci, std::uint8_t ham_kanal,
                std::uint64_t varis_us);

  // Decodes the frame at base into the ring; false when nothing was produced.
  bool siradakini_coz();

  // Cached jitter width (µs, 0 without recorded delays), recomputed at most every 250 ms.
  double titreme_us(std::uint64_t simdi_us);

  void profil_yukle(const Profil& p);
  void sifirla();
  void kod_cozucu_sifirla();

  // State read and steered by the playout control.
  halka::Halka halka;
  Pencere<4> dusuk;  // low-water slots of the playout control
  double ceza = 0;         // extra delay, samples
  double son_ceza_adimi = 0;
  bool sifirlandi = false;  // set by a reset; the playout clears its own part

  std::optional<std::uint32_t> taban() const { return taban_; }
  std::optional<std::uint32_t> en_yuksek_gorulen() const { return en_yuksek_gorulen_; }
  std::uint32_t en_yuksek_alinan() const { return en_yuksek_alinan_; }
  double kare_suresi_us() const { return kare_us_; }
  double kare() const;  // F, frames at 48 kHz
  bool capa_var() const { return capa_.has_value(); }
  std::uint32_t capa_sira() const { return capa_ ? capa_->first : 0; }
  std::uint64_t capa_zamani() const { return capa_ ? capa_->second : 0; }
  // The expected timeline as the sender's clock runs: a frame's expected
  // arrival is eksen_zamani + (sequence - eksen_sira) x etkin_kare_us.
  std::uint32_t eksen_sira() const { return eksen_sira_; }
  double eksen_zamani() const { return eksen_zamani_; }
  double etkin_kare_us() const { return kare_us_ * saat_orani_; }
  // The sender's frame period against the nominal one (1 until measured).
  double saat_orani() const { return saat_orani_; }
  std::pair<bool, double> pencere_en_az(std::uint64_t simdi_us) const {
    return pencere_.en_az(simdi_us, 0.0);
  }
  std::size_t gecikme_sayisi() const { return gecikme_sayisi_; }
  bool ham_kip() const { return ham_kip_; }
  std::uint32_t art_arda() const { return art_arda_; }
  void art_arda_sifirla() { art_arda_ = 0; }
  const VarisRaporu& rapor() const { return rapor_; }
  const Yuva& yuva(std::uint32_t sira) const { return yuvalar_[sira % YUVA_SAYISI]; }
  double son_d() const { return son_d_; }

  // Moves base forward to the oldest valid slot not older than it; returns the jump.
  std::uint32_t tabani_en_eskiye_tasi();
  // Drops every frame before `yeni` (newer than base).
  void tabani_ilerlet(std::uint32_t yeni) { taban_ = yeni; }

  // Counters for the status record.
  std::uint64_t alinan = 0, kayip = 0, gizlenen = 0, bosalma = 0;

 private:
  void varisi_olc(std::uint32_t sira, std::uint64_t t);
  void hatti_yenile(std::uint32_t sira, std::uint64_t t);
  void orani_guncelle(std::uint32_t sira, double E);
  void sakla(std::uint32_t sira, std::uint16_t ornek, std::span<const std::uint8_t> veri,
             std::uint8_t ham_kanal);
  int opus_coz(std::span<const std::uint8_t> veri, int kare);
  void cikart(const float* ornekler, std::size_t kare);

  std::string hata_;
  OpusDecoder* kod_cozucu_ = nullptr;
  std::array<Yuva, YUVA_SAYISI> yuvalar_{};

  std::optional<std::uint32_t> taban_;
  std::optional<std::uint32_t> en_yuksek_gorulen_;
  std::uint32_t en_yuksek_alinan_ = 0;

  std::array<float, COZUM_KARESI * 2> cozum_{};
  bool ham_kip_ = false;
  bool hazir_ = false;  // an Opus frame was decoded since the last reset
  float son_sol_ = 0, son_sag_ = 0;
  std::uint32_t art_arda_ = 0;
  bool kayipta_ = false;

  // Arrival measurement.
  double kare_us_ = 5000;
  std::optional<std::pair<std::uint32_t, std::uint64_t>> capa_;
  std::optional<std::uint64_t> sicrama_onceki_;
  std::optional<std::uint64_t> dagilim_onceki_;
  double son_d_ = 0;
  Pencere<12> pencere_;
  std::array<double, GECIKME_HALKASI> gecikmeler_{};
  std::array<std::uint32_t, GECIKME_HALKASI> gecikme_siralari_{};
  std::size_t gecikme_sayisi_ = 0, gecikme_yaz_ = 0;
  // The sender's clock: the timeline's pivot, its rate and how it is measured.
  std::uint32_t eksen_sira_ = 0;
  double eksen_zamani_ = 0;
  double saat_orani_ = 1.0;
  SaatEgimi saat_egimi_;
  std::array<double, GECIKME_HALKASI> siralama_{};
  double genislik_us_ = 0;
  std::optional<std::uint64_t> genislik_zamani_;
  std::optional<std::uint64_t> son_sicrama_, son_gec_;
  // First arrival of the current run that was not recorded (a spike run).
  std::optional<std::uint64_t> kayitsiz_bas_;

  Profil profil_ = PROFILLER[0];

  // 10-second arrival report.
  std::optional<std::uint64_t> rapor_baslangic_;
  std::array<std::uint32_t, 9> kovalar_{};
  std::uint32_t uzun_bosluk_ = 0, toplam_ = 0, bir_ms_alti_ = 0, gec_sayisi_ = 0;
  VarisRaporu rapor_;
};

}  // namespace oynatici
