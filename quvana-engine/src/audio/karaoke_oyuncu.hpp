// The karaoke player: decodes the loaded file, converts it to the music rate,
// shifts its pitch and feeds the ear and send rings. It runs on its own thread
// "quvana-karaoke" in passes; each pass takes the time as a parameter so tests
// can drive it with a scripted clock.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "audio/karaoke_cozucu.hpp"
#include "audio/karaoke_ortak.hpp"
#include "audio/perde_kaydirici.hpp"
#include "audio/spsc.h"

namespace karaoke {

// Cubic (Catmull-Rom) conversion of stereo frames from the file's rate to the
// music rate; the output lags the input by two source frames.
class Aradegerleyici {
 public:
  void sifirla(double adim);
  double adim() const { return adim_; }
  // Converts `giris` (stereo pairs) and appends to `cikis`.
  void isle(const std::vector<float>& giris, std::vector<float>& cikis);

 private:
  float p_[4][2] = {};
  std::uint64_t sayi_ = 0;
  double t_ = 0.0;
  double adim_ = 1.0;
};

class Oyuncu {
 public:
  using Saat = std::chrono::steady_clock;

  Oyuncu(Ortak& o, std::unique_ptr<AcikDosya> dosya, audio::FloatHalkaPtr kulak, audio::FloatHalkaPtr gonder);

  // One pass of the player; returns how long to sleep before the next one.
  std::chrono::milliseconds gecis(Saat::time_point simdi);

 private:
  bool kaydiricilar_var() const { return kaydirici_[0] != nullptr; }
  void bloga_donustur();

  Ortak& o_;
  std::unique_ptr<AcikDosya> dosya_;
  audio::FloatHalkaPtr kulak_;
  audio::FloatHalkaPtr gonder_;
  std::vector<float> cozulen_;  // decode scratch
  std::vector<float> muzik_;    // music at the music rate, being handed out
  std::size_t okuma_ = 0;       // samples of muzik_ already in the rings
  std::uint32_t hiz_ = 0;       // music rate in force
  double kaynak_hiz_ = 1.0;
  Aradegerleyici ara_;
  std::array<std::unique_ptr<transpoze::Kaydirici>, 2> kaydirici_;
  std::optional<std::uint64_t> beklenen_nesil_;
  std::optional<Saat::time_point> onay_zamani_;
  std::optional<Saat::time_point> dolu_zamani_;
  bool akis_bitti_ = false;
  std::optional<Saat::time_point> bitis_zamani_;
};

// The player thread's body: opens the file, then runs passes until `dur`.
void oyuncu_calistir(Ortak& o, ArcBytes veri, std::shared_ptr<std::atomic<bool>> dur, audio::FloatHalkaPtr kulak,
                     audio::FloatHalkaPtr gonder);

}  // namespace karaoke
