/*
 * Moves one peer's sound from the playback thread to the capture thread through a ring that both
 * sides hold. cikis_yaz puts in one block per output block; gonder waits until the wanted delay
 * has gathered, then takes out one block per input block, a frame longer or shorter when the fill
 * drifts. kaynak_sec sets up and drops the ring, with AKTIF as the gate both threads test before
 * they try their lock.
 */
#include "audio/es_zinciri.hpp"

#include <algorithm>
#include <cmath>

#include "audio/karaoke_ortak.hpp"
#include "audio/gunluk.h"
#include "ag.hpp"

namespace zincir {

namespace {
// More than this beyond the target delay is dropped at once; beyond this
// band the reader takes one frame more or less per block.
constexpr std::int64_t kAtlamaMs = 60;
constexpr std::int64_t kBantMs = 25;
// A source heard within this long counts as connected.
constexpr std::uint64_t kBagliMs = 2000;
}  // namespace

void cikis_yaz(Ortak& o, const float* kareler, std::size_t adet, std::size_t P) {
  if (!o.AKTIF.load()) return;
  // Only tried, so playback never waits for kaynak_sec to swap the ring; the block is skipped
  // instead.
  std::unique_lock l(o.YAZ.mu, std::try_to_lock);
  if (!l || !o.YAZ.halka) return;
  auto& h = *o.YAZ.halka;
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

bool gonder(Ortak& o, float* tampon, std::size_t n, std::uint32_t hiz, std::uint32_t ic_gecikme) {
  std::fill(tampon, tampon + n, 0.0f);
  if (!o.AKTIF.load()) return false;
  std::unique_lock l(o.OKU.mu, std::try_to_lock);
  if (!l || !o.OKU.halka) return false;
  auto& h = *o.OKU.halka;
  const auto F = static_cast<std::int64_t>(n / 2);
  const auto r = static_cast<std::int64_t>(hiz);
  const std::int64_t T =
      std::max<std::int64_t>(0, o.SENKRON_MS.load() * r / 1000 + static_cast<std::int64_t>(ic_gecikme));
  // The fill wanted before reading starts: the delay plus this block. At 48000 Hz with n = 960, an
  // offset of 20 ms and a device delay of 480 frames, T is 960 + 480 = 1440 and W is 1920.
  const std::int64_t W = T + F;
  auto A = static_cast<std::int64_t>(h.bekleyen() / 2);
  bool karisti = false;
  if (!o.OKU.caliyor) {
    if (A >= W) o.OKU.caliyor = true;
  }
  if (o.OKU.caliyor) {
    if (A <= F) {
      o.OKU.caliyor = false;
    } else {
      std::int64_t G = F;
      // With W = 1920 at 48000 Hz, a fill above 4800 frames is cut back to W, one above 3120 gives
      // 481 frames for 480, and one below 720 gives 479.
      if (A > W + r * kAtlamaMs / 1000) {
        float at;
        for (std::int64_t k = 0; k < A - W && h.bekleyen() >= 2; ++k) {
          h.pop(at);
          h.pop(at);
        }
      } else if (A > W + r * kBantMs / 1000) {
        G = F + 1;
      } else if (A + r * kBantMs / 1000 < W && n >= 4) {
        G = F - 1;
      }
      karaoke::yayarak_ekle(h, static_cast<std::size_t>(G), static_cast<std::size_t>(F), tampon, n, o.OKU.tutulan,
                            o.SEVIYE.load());
      karisti = true;
    }
  }
  o.KARISIYOR.store(karisti);
  return karisti;
}

Durum durum(Ortak& o, const std::shared_ptr<akis::Ag>& ag) {
  Durum d;
  if (ag) {
    {
      std::lock_guard l(ag->ortak()->zincir_kilidi);
      d.kaynak = ag->ortak()->zincir;
    }
    if (d.kaynak) {
      for (const auto& e : ag->durumlar())
        if (e.kimlik == *d.kaynak && e.sessizlik_ms && *e.sessizlik_ms < kBagliMs) d.kaynak_bagli = true;
    }
  }
  d.seviye = o.SEVIYE.load();
  d.acik = o.AKTIF.load();
  d.karisiyor = o.KARISIYOR.load();
  d.senkron_ms = o.SENKRON_MS.load();
  return d;
}

void kaynak_sec(Ortak& o, const std::shared_ptr<akis::Ag>& ag, const std::optional<std::string>& verilen) {
  std::optional<std::string> kaynak = verilen && !verilen->empty() ? verilen : std::nullopt;
  if (ag) ag->zincir_ayarla(kaynak);
  if (!kaynak) {
    if (o.AKTIF.exchange(false)) {
      {
        std::lock_guard l(o.YAZ.mu);
        o.YAZ.halka.reset();
      }
      {
        std::lock_guard l(o.OKU.mu);
        o.OKU.halka.reset();
      }
      // gonder stores this flag while it holds OKU.mu, so clearing it after that lock was taken
      // keeps a block still running from setting it again.
      o.KARISIYOR.store(false);
      audio::gunluk("[zincir] kapandi");
    }
  } else if (!o.AKTIF.load()) {
    auto halka = std::make_shared<audio::FloatHalka>(halka_ornek);
    {
      std::lock_guard l(o.YAZ.mu);
      o.YAZ.halka = halka;
    }
    {
      std::lock_guard l(o.OKU.mu);
      o.OKU.halka = halka;
      o.OKU.tutulan[0] = o.OKU.tutulan[1] = 0.0f;
      o.OKU.caliyor = false;
    }
    // Set last, so neither thread passes the gate before both sides hold the new ring. Choosing
    // another peer while the chain is open keeps the ring and its delay.
    o.AKTIF.store(true);
    audio::gunluk("[zincir] acildi");
  }
}

void ayarla(Ortak& o, std::optional<float> seviye, std::optional<std::int32_t> senkron_ms) {
  if (seviye) o.SEVIYE.store(std::isfinite(*seviye) ? std::clamp(*seviye, 0.0f, 2.0f) : 1.0f);
  if (senkron_ms) o.SENKRON_MS.store(std::clamp(*senkron_ms, -200, 200));
}

}  // namespace zincir
