// Share-audio settings and status. This engine has no share-audio capture:
// the settings are kept and counted, the status stays at its initial value.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "komut.hpp"

namespace paylasim_ses {

struct Ayarlar {
  std::vector<std::string> haric_adlar;
  std::vector<std::string> dahil_adlar;
  std::vector<std::string> ogrenilen_adlar;
  Kip ses_kipi = Kip::akilli;
};

struct AyarKaydi {
  std::mutex mu;
  std::uint64_t degisim_sayaci = 0;
  Ayarlar ayarlar;
};
AyarKaydi& AYAR();

enum class Neden : std::uint8_t { uygulama, kullanici, quvana, mikser, kullanici_haric, yanki };

struct SesKaynagi {
  std::uint32_t pid = 0;
  std::string ad;
  bool dahil = false;
  Neden neden = Neden::uygulama;
  float seviye = 0.0f;
};

struct Durum {
  bool calisiyor = false;
  std::string etkin;
  std::vector<SesKaynagi> kaynaklar;
  std::vector<std::string> otomatik_haric;
  bool yanki_uyari = false;
};

// Trimmed of Unicode white space, lower-cased, one trailing ".exe" removed.
std::string ad_normallestir(std::string_view ad);

nlohmann::json paylasim_ses_ayarla(const komut::PaylasimSesAyarla& k);
nlohmann::json paylasim_ses_durumu();

}  // namespace paylasim_ses
