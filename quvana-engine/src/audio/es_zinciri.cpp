#include "audio/es_zinciri.hpp"

#include <algorithm>
#include <cmath>

#include "audio/karaoke_ortak.hpp"
#include "audio/gunluk.h"
#include "udp.hpp"

namespace zincir {

std::atomic<bool> AKTIF{false};
Yazan YAZ;
Okuyan OKU;
std::atomic<float> SEVIYE{1.0f};
std::atomic<std::int32_t> SENKRON_MS{0};
std::atomic<bool> KARISIYOR{false};

void cikis_yaz(const float* kareler, std::size_t adet, std::size_t P) {
  if (!AKTIF.load()) return;
  std::unique_lock l(YAZ.mu, std::try_to_lock);
  if (!l || !YAZ.halka) return;
  auto& h = *YAZ.halka;
  // Exactly one block per output block, silence where the peer sent nothing,
  // so the ring keeps the playback clock's timing.
  std::size_t yazilan = 0;
  if (kareler) {
    for (; yazilan < adet; ++yazilan)
      if (!h.push(kareler[yazilan])) return;
  }
  for (; yazilan < 2 * P; ++yazilan)
    if (!h.push(0.0f)) return;
}

bool gonder(float* tampon, std::size_t n, std::uint32_t hiz, std::uint32_t ic_gecikme) {
  std::fill(tampon, tampon + n, 0.0f);
  if (!AKTIF.load()) return false;
  std::unique_lock l(OKU.mu, std::try_to_lock);
  if (!l || !OKU.halka) return false;
  auto& h = *OKU.halka;
  const auto F = static_cast<std::int64_t>(n / 2);
  const auto r = static_cast<std::int64_t>(hiz);
  const std::int64_t T =
      std::max<std::int64_t>(0, SENKRON_MS.load() * r / 1000 + static_cast<std::int64_t>(ic_gecikme));
  const std::int64_t W = T + F;
  auto A = static_cast<std::int64_t>(h.bekleyen() / 2);
  bool karisti = false;
  if (!OKU.caliyor) {
    if (A >= W) OKU.caliyor = true;
  }
  if (OKU.caliyor) {
    if (A <= F) {
      OKU.caliyor = false;
    } else {
      std::int64_t G = F;
      if (A > W + r * 60 / 1000) {
        float at;
        for (std::int64_t k = 0; k < A - W && h.bekleyen() >= 2; ++k) {
          h.pop(at);
          h.pop(at);
        }
      } else if (A > W + r / 40) {
        G = F + 1;
      } else if (A + r / 40 < W && n >= 4) {
        G = F - 1;
      }
      karaoke::yayarak_ekle(h, static_cast<std::size_t>(G), static_cast<std::size_t>(F), tampon, n, OKU.tutulan,
                            SEVIYE.load());
      karisti = true;
    }
  }
  KARISIYOR.store(karisti);
  return karisti;
}

nlohmann::json durum() {
  nlohmann::json kaynak = nullptr;
  bool bagli = false;
  if (auto ag = udp::ag()) {
    std::optional<std::string> k;
    {
      std::lock_guard l(ag->ortak()->zincir_kilidi);
      k = ag->ortak()->zincir;
    }
    if (k) {
      kaynak = *k;
      for (const auto& d : ag->durumlar())
        if (d.kimlik == *k && d.sessizlik_ms && *d.sessizlik_ms < 2000) bagli = true;
    }
  }
  float seviye = SEVIYE.load();
  return {{"acik", AKTIF.load()},
          {"karisiyor", KARISIYOR.load()},
          {"seviye", std::isfinite(seviye) ? nlohmann::json(static_cast<double>(seviye)) : nlohmann::json(nullptr)},
          {"senkronMs", SENKRON_MS.load()},
          {"kaynak", kaynak},
          {"kaynakBagli", bagli}};
}

nlohmann::json zincir_durum() { return {{"type", "zincir_durum"}, {"durum", durum()}}; }

nlohmann::json zincir_kaynak(const std::optional<std::string>& verilen) {
  std::optional<std::string> kaynak = verilen && !verilen->empty() ? verilen : std::nullopt;
  if (auto ag = udp::ag()) ag->zincir_ayarla(kaynak);
  if (!kaynak) {
    if (AKTIF.exchange(false)) {
      {
        std::lock_guard l(YAZ.mu);
        YAZ.halka.reset();
      }
      {
        std::lock_guard l(OKU.mu);
        OKU.halka.reset();
      }
      KARISIYOR.store(false);
      audio::gunluk("[zincir] kapandi");
    }
  } else if (!AKTIF.load()) {
    auto halka = std::make_shared<audio::FloatHalka>(halka_ornek);
    {
      std::lock_guard l(YAZ.mu);
      YAZ.halka = halka;
    }
    {
      std::lock_guard l(OKU.mu);
      OKU.halka = halka;
      OKU.tutulan[0] = OKU.tutulan[1] = 0.0f;
      OKU.caliyor = false;
    }
    AKTIF.store(true);
    audio::gunluk("[zincir] acildi");
  }
  return zincir_durum();
}

nlohmann::json zincir_ayar(std::optional<float> seviye, std::optional<std::int32_t> senkron_ms) {
  if (seviye) SEVIYE.store(std::isfinite(*seviye) ? std::clamp(*seviye, 0.0f, 2.0f) : 1.0f);
  if (senkron_ms) SENKRON_MS.store(std::clamp(*senkron_ms, -200, 200));
  return zincir_durum();
}

}  // namespace zincir
