// Karaoke through the stream callbacks: the ear music reaches the device
// output, the send music reaches the page's mic signal behind it by the sync
// offset plus the device delay, and the monitor ring keeps the voice alone.
#include <gtest/gtest.h>

#include <vector>

#include "audio/geri.h"
#include "karaoke_ornek.hpp"

namespace kk = karaoke;
using karaoke_test::K;

TEST(KaraokeGeri, EarInOutputAndSendInMicAligned) {
  karaoke_test::durumu_sifirla();
  karaoke_test::Ornekler ornek;
  K.SENKRON_MS = 100;
  K.IC_GECIKME = 480;

  auto sayac = std::make_shared<audio::MonitorCounters>();
  auto giris_blok = std::make_shared<std::atomic<std::uint32_t>>(0);
  auto cikis_blok = std::make_shared<std::atomic<std::uint32_t>>(0);
  auto monitor = std::make_shared<audio::FloatHalka>(audio::kMonitorHalka);
  auto mic = std::make_shared<audio::FloatHalka>(19200);
  audio::GirisGeri giris(audio::GirisGeri::Ayar{48000, 2, 0, 1, {}, sayac, giris_blok, monitor, mic, nullptr, &K});
  audio::CikisGeri::Ayar ca{2, 0, 1, sayac, giris_blok, cikis_blok, monitor};
  ca.karaoke = &K;
  audio::CikisGeri cikis(std::move(ca));

  karaoke_test::Betik b(ornek.al("adim.wav"));
  K.CALIYOR = true;
  std::vector<float> cikan, mic_sinyali, sessiz(960, 0.0f), blok(960);
  for (int i = 0; i < 250; ++i) {
    b.doldur();
    giris(sessiz.data(), sessiz.size());
    cikis(blok.data(), blok.size());
    cikan.insert(cikan.end(), blok.begin(), blok.end());
    float f;
    while (mic->pop(f)) mic_sinyali.push_back(f);
  }
  const auto kulak = karaoke_test::ilk_ses(cikan), gonder = karaoke_test::ilk_ses(mic_sinyali);
  EXPECT_NEAR(static_cast<double>(kulak), 48000, 2);
  EXPECT_EQ(gonder, kulak + 5280);
  EXPECT_NEAR(karaoke_test::guc(cikan, 0, kulak + 480, 9600, 1000, 48000), 0.4 / 2, 0.005);
  EXPECT_NEAR(karaoke_test::guc(mic_sinyali, 1, gonder + 480, 9600, 1000, 48000), 0.4 / 2, 0.005);
  // The voice alone goes to the monitor ring: silence here.
  float f, tepe = 0;
  while (monitor->pop(f)) tepe = std::max(tepe, std::fabs(f));
  EXPECT_EQ(tepe, 0.0f);
  karaoke_test::durumu_sifirla();
}
