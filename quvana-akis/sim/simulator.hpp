// Deterministic network simulator for the peer playout: a sender that encodes a
// known signal like the audio endpoint does, a scripted network (delay, jitter,
// loss, bursts, reordering, stalls, clock drift) and a driver that runs one
// peer's playout period by period on a manual clock.
#pragma once

#include <opus/opus.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <numbers>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "es_durumu.hpp"
#include "kuyruk.hpp"
#include "oynatma.hpp"
#include "paket.hpp"

namespace simulator {

inline constexpr double HIZ = 48000;

// Test signal, stereo: a sine, a logarithmic sweep or white noise (left and right differ).
struct Sinyal {
  enum Tur { Sinus, Tarama, Gurultu };
  Tur tur = Sinus;
  double frekans = 440;   // Sinus
  double alt = 200, ust = 6000, donem_sn = 1.0;  // Tarama
  float genlik = 0.5f;

  float ornek(std::uint64_t i, int kanal) const {
    const double t = double(i) / HIZ;
    switch (tur) {
      case Sinus:
        return genlik * float(std::sin(2 * std::numbers::pi * frekans * t + kanal * 0.5));
      case Tarama: {
        const double k = std::log(ust / alt) / donem_sn;
        const double tt = std::fmod(t, donem_sn);
        const double faz = 2 * std::numbers::pi * alt * (std::exp(k * tt) - 1) / k;
        return genlik * float(std::sin(faz + kanal * 0.5));
      }
      case Gurultu: {
        std::uint64_t x = i * 2 + std::uint64_t(kanal) + 0x9E3779B97F4A7C15ull;
        x ^= x >> 33;
        x *= 0xff51afd7ed558ccdull;
        x ^= x >> 33;
        x *= 0xc4ceb9fe1a85ec53ull;
        x ^= x >> 33;
        return genlik * (float(double(x >> 11) / double(1ull << 53)) * 2 - 1);
      }
    }
    return 0;
  }
};

struct Paket {
  std::uint32_t sira = 0;
  std::uint16_t ornek = 240;
  std::uint8_t ham_kanal = 0;
  bool uzayacak = false;
  std::vector<std::uint8_t> asil, ikinci;
  std::uint64_t gonderim_us = 0, varis_us = 0;
};

// What the sender does for one packet.
struct Karar {
  std::uint16_t ornek = 240;
  bool ham = false;
  bool uzayacak = false;
};

// Encodes the signal into packets as the audio endpoint does: Opus restricted low
// delay at 128 kbit/s CBR, the previous frame's Opus beside each frame, and raw
// PCM frames of 120 samples carrying their own Opus frame.
class Gonderici {
 public:
  explicit Gonderici(Sinyal sinyal) : sinyal_(sinyal) {
    int hata = 0;
    kodlayici_ = opus_encoder_create(48000, 2, OPUS_APPLICATION_RESTRICTED_LOWDELAY, &hata);
    if (hata != OPUS_OK) throw std::runtime_error("opus_encoder_create");
    opus_encoder_ctl(kodlayici_, OPUS_SET_BITRATE(128000));
    opus_encoder_ctl(kodlayici_, OPUS_SET_VBR(0));
  }
  ~Gonderici() { opus_encoder_destroy(kodlayici_); }
  Gonderici(const Gonderici&) = delete;
  Gonderici& operator=(const Gonderici&) = delete;

  Paket sonraki(const Karar& k) {
    Paket p;
    p.sira = sira_++;
    p.ornek = k.ornek;
    p.uzayacak = k.uzayacak;
    std::vector<float> kare(std::size_t(k.ornek) * 2);
    for (std::size_t i = 0; i < k.ornek; ++i)
      for (int c = 0; c < 2; ++c) kare[2 * i + std::size_t(c)] = sinyal_.ornek(konum_ + i, c);
    konum_ += k.ornek;
    std::vector<std::uint8_t> opus(700);
    const int n = opus_encode_float(kodlayici_, kare.data(), k.ornek, opus.data(), 700);
    if (n <= 0) throw std::runtime_error("opus_encode_float");
    opus.resize(std::size_t(n));
    const bool ham = k.ham && k.ornek == 120;
    if (k.ornek != son_ornek_ || (son_ham_ && !ham)) onceki_.clear();
    if (ham) {
      p.ham_kanal = 2;
      p.ikinci = opus;
      p.asil.resize(std::size_t(k.ornek) * 4);
      for (std::size_t i = 0; i < std::size_t(k.ornek) * 2; ++i) {
        const double v = std::round(std::clamp(double(kare[i]), -1.0, 1.0) * 32767.0);
        const auto s = static_cast<std::int16_t>(std::clamp(v, -32768.0, 32767.0));
        p.asil[2 * i] = std::uint8_t(std::uint16_t(s) & 0xff);
        p.asil[2 * i + 1] = std::uint8_t(std::uint16_t(s) >> 8);
      }
    } else {
      p.ikinci = onceki_;
      p.asil = opus;
    }
    onceki_ = opus;
    son_ornek_ = k.ornek;
    son_ham_ = ham;
    return p;
  }

  std::uint64_t konum() const { return konum_; }
  const Sinyal& sinyal() const { return sinyal_; }

 private:
  Sinyal sinyal_;
  OpusEncoder* kodlayici_ = nullptr;
  std::uint32_t sira_ = 0;
  std::uint64_t konum_ = 0;
  std::vector<std::uint8_t> onceki_;
  std::uint16_t son_ornek_ = 0;
  bool son_ham_ = false;
};

// A stall: packets sent during it arrive together when it ends.
struct Takilma {
  std::uint64_t bas_us = 0, sure_us = 0;
};

struct AgAyari {
  enum Dagilim { Yok, Duzgun, Normal, Ustel };
  double gecikme_us = 5000;  // fixed one-way delay
  Dagilim dagilim = Yok;
  double titreme_us = 0;     // Duzgun: 0..titreme; Normal: |N(0, titreme)|; Ustel: mean
  double kayip = 0;          // independent loss probability
  double patlama = 0;        // probability that a packet starts a loss burst
  int patlama_uzunlugu = 0;  // packets lost in a burst
  double sira_bozma = 0;     // probability that a packet is held back by two frames
  double ppm = 0;            // sender clock against ours
  std::vector<Takilma> takilmalar;
  std::vector<Takilma> kesintiler;  // packets sent during these are lost
  // The sender's sound server hands its capture over in blocks of these lengths in
  // turn (µs); a frame goes out when its block is complete.
  std::vector<double> yakalama_bloklari_us;
  // The sender's capture stops (by its audio time): the audio is lost and every
  // later frame goes out that much later, its sequence number following on.
  std::vector<Takilma> yakalama_durmalari;
  std::uint64_t baslangic_us = 0;  // the sender's first frame is complete here
  std::uint64_t tohum = 1;
};

// The scripted arrival process.
class Senaryo {
 public:
  Senaryo(AgAyari ag, Sinyal sinyal, std::function<Karar(std::uint32_t)> karar = {})
      : ag_(std::move(ag)), gonderici_(sinyal), karar_(std::move(karar)), rastgele_(ag_.tohum) {}

  // Sends every packet whose frame is complete by `simdi_us` and hands `f` each packet
  // that has arrived by then, in arrival order.
  template <class F>
  void teslim(std::uint64_t simdi_us, F&& f) {
    for (;;) {
      const Karar k = karar_ ? karar_(sira_) : Karar{};
      const double gonderim =
          double(ag_.baslangic_us) + yakalama_(double(gonderici_.konum() + k.ornek) * 1e6 / HIZ) / (1 + ag_.ppm * 1e-6);
      if (gonderim > double(simdi_us)) break;
      ++sira_;
      Paket p = gonderici_.sonraki(k);
      p.gonderim_us = std::uint64_t(gonderim);
      bool kesik = false;
      for (const Takilma& t : ag_.kesintiler)
        kesik = kesik || (gonderim >= double(t.bas_us) && gonderim < double(t.bas_us + t.sure_us));
      if (kesik) {
        ++kaybolan;
        continue;
      }
      if (kayipta_ > 0) {
        --kayipta_;
        ++kaybolan;
        continue;
      }
      if (ag_.patlama > 0 && tek_(rastgele_) < ag_.patlama) {
        kayipta_ = std::max(ag_.patlama_uzunlugu - 1, 0);
        ++kaybolan;
        continue;
      }
      if (ag_.kayip > 0 && tek_(rastgele_) < ag_.kayip) {
        ++kaybolan;
        continue;
      }
      double varis = gonderim + ag_.gecikme_us + titreme_();
      if (ag_.sira_bozma > 0 && tek_(rastgele_) < ag_.sira_bozma) varis += 2 * double(k.ornek) * 1e6 / HIZ;
      for (const Takilma& t : ag_.takilmalar)
        if (gonderim >= double(t.bas_us) && gonderim < double(t.bas_us + t.sure_us))
          varis = std::max(varis, double(t.bas_us + t.sure_us) + ag_.gecikme_us + (gonderim - double(t.bas_us)) * 1e-3);
      p.varis_us = std::uint64_t(varis);
      yolda_.emplace(std::make_pair(p.varis_us, p.sira), std::move(p));
    }
    while (!yolda_.empty() && yolda_.begin()->first.first <= simdi_us) {
      f(yolda_.begin()->second);
      yolda_.erase(yolda_.begin());
    }
  }

  const Sinyal& sinyal() const { return gonderici_.sinyal(); }
  std::uint64_t kaybolan = 0;

 private:
  double titreme_() {
    switch (ag_.dagilim) {
      case AgAyari::Yok:
        return 0;
      case AgAyari::Duzgun:
        return tek_(rastgele_) * ag_.titreme_us;
      case AgAyari::Normal:
        return std::abs(normal_(rastgele_)) * ag_.titreme_us;
      case AgAyari::Ustel:
        return -std::log(1 - tek_(rastgele_)) * ag_.titreme_us;
    }
    return 0;
  }

  // When the audio up to `ses_us` (sender's audio time) is handed over.
  double yakalama_(double ses_us) const {
    for (const Takilma& t : ag_.yakalama_durmalari)
      if (ses_us > double(t.bas_us)) ses_us += double(t.sure_us);
    const auto& b = ag_.yakalama_bloklari_us;
    if (b.empty()) return ses_us;
    double donem = 0;
    for (double x : b) donem += x;
    double kenar = std::floor(ses_us / donem) * donem;
    for (std::size_t i = 0; kenar < ses_us - 1e-6; ++i) kenar += b[i % b.size()];
    return kenar;
  }

  AgAyari ag_;
  Gonderici gonderici_;
  std::function<Karar(std::uint32_t)> karar_;
  std::mt19937_64 rastgele_;
  std::uniform_real_distribution<double> tek_{0.0, 1.0};
  std::normal_distribution<double> normal_{0.0, 1.0};
  std::uint32_t sira_ = 0;
  int kayipta_ = 0;
  std::map<std::pair<std::uint64_t, std::uint32_t>, Paket> yolda_;
};

inline void gelen_doldur(const Paket& p, akis::GelenPaket& g) {
  g = akis::GelenPaket{};
  g.varis_us = p.varis_us;
  g.sira = p.sira;
  g.ornek = p.ornek;
  g.ham_kanal = p.ham_kanal;
  g.uzayacak = p.uzayacak;
  std::copy(p.asil.begin(), p.asil.end(), g.asil.begin());
  g.asil_uzunluk = std::uint16_t(p.asil.size());
  std::copy(p.ikinci.begin(), p.ikinci.end(), g.yedek.begin());
  g.yedek_uzunluk = std::uint16_t(p.ikinci.size());
}

// Runs one peer's playout on a manual clock, period by period.
class Surucu {
 public:
  Surucu(Senaryo& senaryo, std::uint32_t hiz = 48000, std::size_t blok = 128)
      : senaryo_(senaryo), hiz_(hiz), blok_(blok), karisim_(blok * 2), cikti_(blok * 2) {
    auto [uretici, tuketici] = kuyruk::yap<akis::GelenPaket>(akis::GELEN_HALKA);
    uretici_ = uretici;
    durum = std::make_shared<akis::EsDurumu>();
    std::string hata;
    es = oynatici::es_sesi_kur("es", tuketici, durum, blok, hiz, hata);
    if (!es) throw std::runtime_error(hata);
  }

  // Delivers what has arrived by the next period's time; returns that time.
  std::uint64_t teslim_et() {
    ++donem_;
    const std::uint64_t simdi = zaman_us();
    senaryo_.teslim(simdi, [this](const Paket& p) {
      uretici_.yerinde_it([&p](akis::GelenPaket& g) { gelen_doldur(p, g); });
    });
    std::fill(karisim_.begin(), karisim_.end(), 0.0f);
    std::fill(cikti_.begin(), cikti_.end(), 0.0f);
    return simdi;
  }

  // The playout's own work for the period prepared by `teslim_et`.
  void isle(std::uint8_t kip, oynatici::ZincirTamponu* zincir = nullptr) {
    es->isle(blok_, karisim_, cikti_, zaman_us(), kip, zincir);
  }

  // One whole period; appends the output to `kayit` when given.
  void donem(std::uint8_t kip = 0, std::vector<float>* kayit = nullptr) {
    teslim_et();
    isle(kip);
    if (kayit) kayit->insert(kayit->end(), cikti_.begin(), cikti_.end());
  }

  std::uint64_t zaman_us() const {
    return std::uint64_t(double(donem_) * double(blok_) * 1e6 / (double(hiz_) * saat));
  }
  const std::vector<float>& cikti() const { return cikti_; }
  const std::vector<float>& karisim() const { return karisim_; }
  std::size_t blok() const { return blok_; }

  std::shared_ptr<akis::EsDurumu> durum;
  std::unique_ptr<oynatici::EsSesi> es;
  double saat = 1.0;  // the output device's clock against ours

 private:
  Senaryo& senaryo_;
  std::uint32_t hiz_;
  std::size_t blok_;
  akis::GelenUretici uretici_;
  std::vector<float> karisim_, cikti_;
  std::uint64_t donem_ = 0;
};

}  // namespace simulator
