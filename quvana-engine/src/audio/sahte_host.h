// A scripted audio layer for tests and benchmarks: devices and configurations
// are given by the test, blocks run when the test advances the clock, and a
// loopback can feed what was played back into the capture after a delay.
#pragma once

#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "audio/host.h"

namespace audio::host {

class SahteHost final : public Host {
 public:
  struct Cihaz {
    std::string ad;
    std::optional<Varsayilan> giris;
    std::optional<Varsayilan> cikis;
    std::vector<Aralik> giris_araliklari;
    std::vector<Aralik> cikis_araliklari;
  };

  // A device with one 2-channel f32 range at 48000 Hz in both directions.
  static Cihaz basit(const std::string& ad, std::uint32_t hiz = 48000, std::uint16_t kanal = 2,
                     Bicim bicim = Bicim::f32, std::optional<BlokAraligi> blok = BlokAraligi{64, 8192});

  void cihaz_ekle(Cihaz c);
  void liste_bozuk(bool b);
  // Frames per block when a stream asks for the driver's default.
  void surucu_blogu(std::uint32_t kare);
  // Played frames come back into every capture stream after `kare` frames.
  void geri_dongu(std::size_t kare);
  // Capture source when there is no loopback: (frame index, channel) -> sample.
  void giris_sinyali(std::function<float(std::size_t, std::size_t)> f);
  // Called inside akis_kur (a test may block there).
  void kurulum_kancasi(std::function<void()> f);

  // Runs `blok` blocks: every capture stream, then every playback stream.
  void ilerle(std::size_t blok, bool giris = true, bool cikis = true);
  // Streams of this device report that the device is gone and stop.
  void kaybet(const std::string& ad);
  // Everything the playback streams wrote, as floats in the device layout.
  std::vector<float> kayit();
  // The same, leaving the record empty.
  std::vector<float> kayit_bosalt();
  std::size_t cikis_kanali();
  std::size_t akis_sayisi();
  std::size_t blok_karesi(Yon yon);  // frames per block of the running stream, 0 without one

  std::optional<std::vector<std::string>> cihazlar() override;
  std::optional<std::vector<std::string>> cihazlar(Yon yon) override;
  std::string varsayilan_cihaz(Yon yon) override;
  std::optional<Varsayilan> varsayilan_yapi(const std::string& ad, Yon yon) override;
  std::optional<std::vector<Aralik>> araliklar(const std::string& ad, Yon yon) override;
  std::unique_ptr<Akis> akis_kur(const std::string& ad, Yon yon, const AkisAyari& ayar, Bicim bicim, VeriGeri veri,
                                 HataGeri hata, std::string& hata_metni) override;

  struct AkisKaydi;

 private:
  friend class SahteAkis;
  const Cihaz* bul(const std::string& ad) const;

  std::mutex mu_;
  std::vector<Cihaz> cihazlar_;
  bool bozuk_ = false;
  std::uint32_t surucu_blogu_ = 512;
  bool dongu_ = false;
  std::deque<float> dongu_kuyrugu_;  // stereo frames
  std::function<float(std::size_t, std::size_t)> sinyal_;
  std::size_t giris_karesi_ = 0;
  std::function<void()> kanca_;
  std::vector<AkisKaydi*> akislar_;
  std::vector<float> kayit_;
  std::size_t kayit_kanal_ = 0;
};

}  // namespace audio::host
