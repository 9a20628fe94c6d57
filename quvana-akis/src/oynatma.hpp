// One remote peer's playout in the output callback: packet intake, playout
// profile and target delay, start and re-sync, speed control, skip with
// crossfade, fades, resampling to the device rate, brightness, gain and pan.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "es_durumu.hpp"
#include "paket.hpp"
#include "tampon.hpp"
#include "yeniden.hpp"

namespace oynatici {

// The endpoint's chain buffer: the first peer with the chain flag is copied here each period.
struct ZincirTamponu {
  std::span<float> ornekler;  // stereo
  std::size_t kare = 0;       // frames copied in this period
  bool dolu = false;          // a peer was copied in this period
};

class EsSesi {
 public:
  EsSesi(std::string kimlik, akis::GelenTuketici gelen, std::shared_ptr<akis::EsDurumu> durum,
         std::size_t blok, std::uint32_t hiz);

  // One period: `kare` output frames; `karisim` is this peer's scratch (cleared by the
  // caller), `cikti` the stereo output the peer is added to. `istenen_kip` is the
  // requested playout profile, `zincir` the endpoint's chain buffer (may be null).
  void isle(std::size_t kare, std::span<float> karisim, std::span<float> cikti,
            std::uint64_t simdi_us, std::uint8_t istenen_kip, ZincirTamponu* zincir);

  const std::string& kimlik() const { return kimlik_; }
  const std::shared_ptr<akis::EsDurumu>& durum() const { return durum_; }

  Oynatici oynatici;

  // Read by tests and benchmarks.
  bool caliyor() const { return caliyor_; }
  bool sonme_bekliyor() const { return sonme_; }
  float kazanc() const { return kazanc_; }
  double oran() const { return oran_; }
  double gecis() const { return gecis_; }
  std::uint8_t kip() const { return kip_; }
  const Profil& profil() const { return profil_; }
  float gecikme_ms() const { return gecikme_ms_; }
  float ort_gecikme_ms() const { return ort_gecikme_ms_; }
  float titreme_ms() const { return titreme_ms_; }
  float ceza_ms() const { return ceza_ms_; }
  double hedef() const { return hedef_; }
  double son_hata() const { return son_hata_; }
  double son_dusuk() const { return son_dusuk_; }
  std::uint64_t son_atlama_us() const { return son_atlama_; }
  std::uint64_t atlama_sayisi = 0;   // frames skipped
  std::uint64_t takilma_sayisi = 0;  // underruns of the playout
  std::uint64_t esitleme_sayisi = 0; // re-syncs after a fade-out

 private:
  void al();
  double tamponda() const;
  void tabani_kes(double gereken);
  bool atla(double adim, std::size_t yarim);
  void parca(std::span<float> karisim, std::size_t w, std::uint64_t simdi_us);

  std::string kimlik_;
  akis::GelenTuketici gelen_;
  std::shared_ptr<akis::EsDurumu> durum_;
  yeniden::Yeniden yeniden_;
  std::vector<float> cikis_;
  double hiz_;
  double oran_ = 1.0, integral_ = 0;
  bool caliyor_ = false, sonme_ = false;
  float kazanc_ = 0, kazanc_hedef_ = 0;
  std::uint64_t son_atlama_ = 0;
  std::optional<std::uint64_t> son_islem_;
  Profil profil_ = PROFILLER[0];
  std::uint8_t kip_ = 0;
  double gecis_ = 0;  // transition boost, samples
  double hedef_ = 0, son_hata_ = 0, son_dusuk_ = 0;

  float gecikme_ms_ = 0, ort_gecikme_ms_ = 0, titreme_ms_ = 0, ceza_ms_ = 0;
  bool ort_var_ = false;

  std::array<float, 4> suzgec_{};
  float katsayi_ = 1.0f, yumusak_kazanc_ = 1.0f, yumusak_pan_ = 0.0f;
  float pan_acisi_icin_ = std::numeric_limits<float>::quiet_NaN(), pan_sol_ = 0, pan_sag_ = 0;
  float tepe_ = 0;
  std::uint64_t seviye_sayaci_ = 0, istatistik_sayaci_ = 0;
};

// Builds a peer's playout; null with the decoder's error text in `hata` on failure.
std::unique_ptr<EsSesi> es_sesi_kur(std::string kimlik, akis::GelenTuketici gelen,
                                    std::shared_ptr<akis::EsDurumu> durum, std::size_t blok,
                                    std::uint32_t hiz, std::string& hata);

}  // namespace oynatici
