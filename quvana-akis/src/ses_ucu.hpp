// The network's audio endpoint, owned by the output callback: applies peer
// additions and removals, mixes every peer's playout, and codes the capture into
// audio packets for the sender thread. Never locks, allocates or frees.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "ag.hpp"
#include "halka.hpp"
#include "kuyruk.hpp"
#include "oynatma.hpp"
#include "paket.hpp"
#include "yeniden.hpp"

struct OpusEncoder;

namespace akis {

inline constexpr std::size_t EN_COK_ES = 16;
inline constexpr std::size_t KOMUT_HALKASI = 64;
inline constexpr std::size_t IADE_HALKASI = 64;
inline constexpr std::uint32_t GECIS_PAKETI = 3200;  // packets a change to longer frames waits

// A peer addition (with its audio object) or removal, read in place by the audio thread.
struct Komut {
  bool ekle = false;
  std::unique_ptr<oynatici::EsSesi> es;
  std::string kimlik;
};

class OpusKodlayici {
 public:
  // 48 kHz, restricted low delay, constant bit rate; nothing and `hata` on failure.
  static std::unique_ptr<OpusKodlayici> yeni(int kanal, int bit_hizi, std::string& hata);
  ~OpusKodlayici();
  // Encodes `kare` frames; the byte count or a negative error.
  int kodla(const float* giris, int kare, std::uint8_t* cikti, int en_cok);

 private:
  OpusEncoder* kod_ = nullptr;
};

class SesUcu {
 public:
  ~SesUcu();
  SesUcu(const SesUcu&) = delete;
  SesUcu& operator=(const SesUcu&) = delete;

  // One output period. `yakalama`: the capture, interleaved in the endpoint's
  // channel count; `cikti`: stereo output the peers are added to.
  void isle(std::span<const float> yakalama, std::span<float> cikti, bool gonder);

  // Chain: the chain peer's decoded stereo frames of the last period.
  std::span<const float> zincir_tamponu() const { return zincir_; }
  std::size_t zincir_kare() const { return zincir_kare_; }

  std::size_t es_sayisi() const { return esler_.size(); }
  std::uint32_t sira() const { return sira_; }
  std::uint32_t cerceve() const { return cerceve_; }
  bool ham_etkin() const { return ham_; }
  std::size_t bekleyen_iade() const { return bekleyen_iade_.size(); }

 private:
  friend class Ag;
  SesUcu() = default;
  void komutlar();
  void iade(std::unique_ptr<oynatici::EsSesi> es);
  void kodla_ve_gonder(std::span<const float> yakalama);

  std::shared_ptr<Ortak> ortak_;
  std::shared_ptr<std::atomic<bool>> canli_;
  std::vector<std::unique_ptr<oynatici::EsSesi>> esler_;
  std::vector<std::unique_ptr<oynatici::EsSesi>> bekleyen_iade_;  // return ring was full
  kuyruk::Tuketici<Komut> komut_;
  kuyruk::Uretici<std::unique_ptr<oynatici::EsSesi>> iade_;
  GidenUretici giden_;
  std::uint32_t hiz_ = 48000;
  std::size_t blok_ = 64;
  std::size_t kanal_ = 2;
  std::vector<float> karisim_;
  std::vector<float> zincir_;
  std::size_t zincir_kare_ = 0;

  halka::Halka yakalama_;
  std::optional<yeniden::Yeniden> cevirici_;
  halka::Halka cevirici_girisi_;
  std::vector<float> cevirici_cikisi_;
  double adim_ = 1.0;

  std::unique_ptr<OpusKodlayici> kodlayici_;
  std::vector<float> kodlayici_girisi_;
  std::array<std::uint8_t, PARCA_BAYT> opus_{};
  std::array<std::uint8_t, PARCA_BAYT> onceki_{};
  std::size_t onceki_uzunluk_ = 0;
  std::array<std::uint8_t, PARCA_BAYT> ham_pcm_{};

  std::uint32_t sira_ = 0;
  std::uint32_t cerceve_ = 240;
  std::uint32_t cerceve_geri_sayim_ = 0;
  std::uint32_t ham_geri_sayim_ = 0;
  bool ham_ = false;
};

}  // namespace akis
