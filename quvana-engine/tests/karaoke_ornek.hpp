// Test helpers for the karaoke suites: sample files made at test time by
// scripts/karaoke-ornekleri.sh into a private temporary folder, a few signal
// measurements, and a player driven by a scripted clock.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "audio/karaoke_komut.hpp"
#include "audio/karaoke_ortak.hpp"
#include "audio/karaoke_oyuncu.hpp"

namespace karaoke_test {

namespace kk = karaoke;
using namespace std::chrono_literals;

class Ornekler {
 public:
  Ornekler() {
    std::string sablon = (std::filesystem::temp_directory_path() / "quvana-karaoke-XXXXXX").string();
    if (mkdtemp(sablon.data())) dizin_ = sablon;
  }
  ~Ornekler() {
    std::error_code e;
    if (!dizin_.empty()) std::filesystem::remove_all(dizin_, e);
  }
  Ornekler(const Ornekler&) = delete;
  Ornekler& operator=(const Ornekler&) = delete;

  // The bytes of one sample file, made on first use.
  std::shared_ptr<const std::vector<std::uint8_t>> al(const std::string& ad) {
    const auto yol = std::filesystem::path(dizin_) / ad;
    if (!std::filesystem::exists(yol)) {
      const std::string betik = std::string(QUVANA_TESTDATA) + "/../scripts/karaoke-ornekleri.sh";
      const std::string komut = "sh '" + betik + "' '" + dizin_ + "' '" + ad + "'";
      EXPECT_EQ(std::system(komut.c_str()), 0) << komut;
    }
    std::ifstream f(yol, std::ios::binary);
    return std::make_shared<const std::vector<std::uint8_t>>(std::istreambuf_iterator<char>(f),
                                                             std::istreambuf_iterator<char>());
  }

 private:
  std::string dizin_;
};

// Strength of `hz` in a stretch of one channel of interleaved stereo (Goertzel).
inline double guc(const std::vector<float>& stereo, std::size_t kanal, std::size_t bas, std::size_t n, double hz,
                  double hiz) {
  const double w = 2 * std::numbers::pi * hz / hiz, k = 2 * std::cos(w);
  double s1 = 0, s2 = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const double s = stereo[2 * (bas + i) + kanal] + k * s1 - s2;
    s2 = s1;
    s1 = s;
  }
  return std::sqrt(s1 * s1 + s2 * s2 - k * s1 * s2) / static_cast<double>(n);
}

// Frequency of a steady tone in one channel, from its rising zero crossings.
inline double frekans(const std::vector<float>& stereo, std::size_t kanal, std::size_t bas, std::size_t n,
                      double hiz) {
  double ilk = -1, son = -1;
  int sayi = 0;
  for (std::size_t i = bas + 1; i < bas + n; ++i) {
    const float a = stereo[2 * (i - 1) + kanal], b = stereo[2 * i + kanal];
    if (a < 0 && b >= 0) {
      const double t = static_cast<double>(i - 1) + a / (a - b);
      if (ilk < 0)
        ilk = t;
      else
        ++sayi;
      son = t;
    }
  }
  return sayi > 0 ? sayi * hiz / (son - ilk) : 0;
}

// First frame whose left sample rises above `esik`.
inline std::size_t ilk_ses(const std::vector<float>& stereo, float esik = 0.05f) {
  for (std::size_t i = 0; 2 * i < stereo.size(); ++i)
    if (std::fabs(stereo[2 * i]) > esik) return i;
  return stereo.size() / 2;
}

// The karaoke state the suites drive, as the engine object would own it.
inline kk::Ortak K;

// The karaoke state back to its start-up values.
inline void durumu_sifirla() {
  kk::oturumu_bitir(K);
  K.ARA_MS = -1;
  K.HIZ = 48000;
  K.KULAK_SEVIYE = 0.8f;
  K.GONDER_SEVIYE = 0.8f;
  K.SENKRON_MS = 0;
  K.TRANSPOZE = 0;
  K.IC_GECIKME = 0;
  K.GONDER_KOPUK = false;
  K.UDP_ISTEK = false;
  for (auto* y : {&K.UDP_YAZ, &K.UDP_OKU}) y->halka.reset();
  K.BILGI.b = {};
  K.YUKLEME.kayit.reset();
}

// A player over one sample file with the readers of both callbacks.
class Betik {
 public:
  explicit Betik(kk::ArcBytes veri) {
    auto r = kk::cozucu_ac(std::move(veri));
    EXPECT_TRUE(std::holds_alternative<std::unique_ptr<kk::AcikDosya>>(r));
    auto& d = std::get<std::unique_ptr<kk::AcikDosya>>(r);
    const auto h = kk::oturum_kur(K, "ornek", d->sure_sn());
    o_ = std::make_unique<kk::Oyuncu>(K, std::move(d), h.kulak, h.gonder);
    K.KIP = 1;
  }

  // Player passes until it asks to sleep; the clock moves by the sleep.
  void doldur() {
    for (int i = 0; i < 100000; ++i) {
      const auto s = o_->gecis(t_);
      if (s > 0ms) {
        t_ += s;
        return;
      }
    }
  }

  // One device block of `F` frames: the capture callback's send reader, then
  // the playback callback's ear reader.
  void blok(std::size_t F = 480) {
    doldur();
    std::vector<float> g(2 * F), k(2 * F, 0.0f);
    gonder_sonuc.push_back(kk::gonder_muzik(K, g.data(), g.size()));
    kk::kulak_ekle(K, k.data(), k.size());
    gonder.insert(gonder.end(), g.begin(), g.end());
    kulak.insert(kulak.end(), k.begin(), k.end());
    t_ += std::chrono::microseconds(F * 1000000 / K.HIZ.load());
  }

  // Plays until the player has stopped itself at the end of the file.
  void sonuna_kadar(std::size_t en_cok_blok = 2000) {
    for (std::size_t i = 0; i < en_cok_blok && K.CALIYOR; ++i) blok();
  }

  kk::Oyuncu::Saat::time_point zaman() const { return t_; }
  void ilerlet(std::chrono::milliseconds d) { t_ += d; }

  std::vector<float> kulak, gonder;
  std::vector<bool> gonder_sonuc;

 private:
  std::unique_ptr<kk::Oyuncu> o_;
  kk::Oyuncu::Saat::time_point t_{};
};

}  // namespace karaoke_test
