// Audio endpoint cost: SesUcu::isle time (p50/p99) at 128-frame periods with 1,
// 4, 8 and 16 peers whose packets arrive every 5 ms, and the bytes sent per peer.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

#include "ag.hpp"
#include "ses_ucu.hpp"

using namespace akis;

int main() {
  // Each peer count gets its own Ag, queues and timing samples, so one round's results do not run
  // into the next.
  for (std::size_t n : {1u, 4u, 8u, 16u}) {
    Ayarlar ay;
    ay.stun_sunuculari = {};
    ay.lan_yoklama = "127.0.0.1:80";
    ay.baglanti = "127.0.0.1:0";
    ay.gunluk = [](std::string_view) {};
    ay.gonderici = false;  // packets are read here
    std::string hata;
    auto ag = Ag::baslat_ayarli(ay, hata);
    if (!ag) return 1;
    auto uc = ag->ses_ucu(48000, 128, 2, hata);
    std::vector<EsOgesi> liste;
    for (std::size_t i = 0; i < n; ++i) liste.push_back({"es" + std::to_string(i), *Adres::oku("127.0.0.1:9"), {}});
    ag->esle(liste);
    // With gonderici off, the loop below is what empties this queue.
    GidenTuketici giden = *ag->ortak()->giden;

    // Feed each peer's ring with our own packets, as the receiver would.
    std::vector<GelenUretici> halkalar;
    {
      // The lock is held only while the producer handles are collected; the timed loop works on
      // the copies.
      std::lock_guard k(ag->ortak()->es_kilidi);
      for (auto& e : ag->ortak()->esler) halkalar.push_back(*e.gelen);
    }
    std::vector<float> y(256), c(256);
    std::vector<double> sureler;
    std::uint64_t bayt = 0, paket = 0, faz = 0;
    // 48000 / 128 is exactly 375 periods a second, so 3750 in all.
    const int periyot = 48000 / 128 * 10;  // 10 s of audio
    for (int p = 0; p < periyot; ++p) {
      // faz runs on across periods, which keeps the sine free of jumps at block edges.
      for (std::size_t i = 0; i < 128; ++i, ++faz)
        y[2 * i] = y[2 * i + 1] = 0.3f * static_cast<float>(std::sin(2 * std::numbers::pi * 440 * faz / 48000.0));
      std::fill(c.begin(), c.end(), 0.0f);
      // Only isle is inside the clock readings; making the tone and feeding the rings stay out of
      // the figures.
      const auto t0 = std::chrono::steady_clock::now();
      uc->isle(y, c, true);
      sureler.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
      GidenPaket g;
      while (giden.al(g)) {
        bayt += g.uzunluk + sifre::EK_UZUNLUK + 28;  // sealed, with IPv4 and UDP headers
        ++paket;
        // The parts of s are views into g.bayt, so they have to be copied out before the next
        // giden.al overwrites g.
        const auto s = sifre::mesaj::ses_oku(std::span<const std::uint8_t>(g.bayt.data(), g.uzunluk));
        const std::uint64_t simdi = ag->ortak()->simdi_us();
        for (auto& h : halkalar)
          h.yerinde_it([&](GelenPaket& gp) {
            // The packet is filled in place, so it is reset first and the fields not set below
            // hold their defaults.
            gp = {};
            gp.varis_us = simdi;
            gp.sira = s->sira;
            gp.ornek = s->ornek;
            std::copy(s->asil.begin(), s->asil.end(), gp.asil.begin());
            gp.asil_uzunluk = static_cast<std::uint16_t>(s->asil.size());
            std::copy(s->yedek.begin(), s->yedek.end(), gp.yedek.begin());
            gp.yedek_uzunluk = static_cast<std::uint16_t>(s->yedek.size());
          });
      }
    }
    std::sort(sureler.begin(), sureler.end());
    // With 3750 sorted samples these are the entries at index 1875 and 3712.
    const double p50 = sureler[sureler.size() / 2], p99 = sureler[sureler.size() * 99 / 100];
    // A packet is counted once however many rings it is copied to, which makes this a per-peer
    // rate: 125000 bytes over the 10 s would print as 100 kbit/s.
    std::printf("ses_ucu: %2zu es, 128 kare: isle p50 %.1f us, p99 %.1f us; es basina %.1f kbit/s (%llu paket)\n", n,
                p50, p99, static_cast<double>(bayt) * 8 / 10 / 1000, static_cast<unsigned long long>(paket));
  }
  return 0;
}
