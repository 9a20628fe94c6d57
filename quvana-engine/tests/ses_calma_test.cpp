// The playback source of the page's audio: sizes, waiting, fade-out and the
// fill control.
#include <gtest/gtest.h>

#include "audio/ring.h"

using audio::FloatHalka;
using audio::PlaybackSource;

namespace {

struct Kaynak {
  std::shared_ptr<FloatHalka> halka = std::make_shared<FloatHalka>(2 * 40000);
  PlaybackSource ps{halka};
  explicit Kaynak(std::uint32_t hiz = 48000) { ps.hiz_ayarla(hiz); }
  void besle(std::size_t kare, float v = 0.25f) {
    for (std::size_t i = 0; i < kare; ++i) {
      halka->push(v);
      halka->push(-v);
    }
  }
  // Frames fed in batches (16 calls each, so each batch is one refill) until a frame plays.
  std::size_t ilk_sese_kadar(std::size_t parti) {
    std::size_t beslenen = 0;
    while (beslenen < 20000) {
      besle(parti);
      beslenen += parti;
      for (int i = 0; i < 16; ++i)
        if (ps.pop_frame().first != 0.0f) return beslenen;
    }
    return 0;
  }
  // Batches of 128 frames, 16 calls each, until the buffer holds `kare`.
  void doldur(std::size_t kare) {
    while (ps.dolu() < kare) {
      besle(128);
      for (int i = 0; i < 16; ++i) ps.pop_frame();
    }
  }
  // Plays `cagri` frames while keeping the ring fed at the nominal rate.
  void oynat(std::size_t cagri) {
    for (std::size_t i = 0; i < cagri; ++i) {
      if (i % 16 == 0) besle(16);
      ps.pop_frame();
    }
  }
};

}  // namespace

TEST(SesCalma, SizesFollowTheRate) {
  struct {
    std::uint32_t hiz;
    std::size_t N, hedef, taban, tavan, pencere;
  } const tablo[] = {{6000, 4096, 80, 40, 960, 4000}, {8000, 4096, 80, 40, 960, 4000},
                     {48000, 19200, 480, 240, 5760, 24000}, {96000, 38400, 960, 480, 11520, 48000}};
  for (const auto& t : tablo) {
    Kaynak k(t.hiz);
    EXPECT_EQ(k.ps.boyut(), t.N) << t.hiz;
    EXPECT_EQ(k.ps.hedef(), t.hedef) << t.hiz;
    EXPECT_EQ(k.ps.taban(), t.taban) << t.hiz;
    EXPECT_EQ(k.ps.tavan(), t.tavan) << t.hiz;
    EXPECT_EQ(k.ps.pencere(), t.pencere) << t.hiz;
  }
  Kaynak k;
  k.besle(100);
  k.ps.pop_frame();
  k.ps.hiz_ayarla(48000);  // same rate: nothing changes
  EXPECT_EQ(k.ps.dolu(), 100u);
}

TEST(SesCalma, WaitsForTargetPlusPeak) {
  EXPECT_EQ(Kaynak().ilk_sese_kadar(128), 640u);    // needs 480 + 128 + 2 = 610
  EXPECT_EQ(Kaynak().ilk_sese_kadar(1024), 2048u);  // needs 480 + 1024 + 2 = 1506
  Kaynak k;
  EXPECT_EQ(k.ps.pop_frame(), std::make_pair(0.0f, 0.0f));
}

TEST(SesCalma, UnderrunFadesOutAndRaisesTarget) {
  Kaynak k;
  ASSERT_GT(k.ilk_sese_kadar(128), 0u);
  std::pair<float, float> f;
  do f = k.ps.pop_frame();
  while (!k.ps.bekliyor());
  EXPECT_FLOAT_EQ(f.first, 0.25f * 31 / 32);
  EXPECT_FLOAT_EQ(f.second, -0.25f * 31 / 32);
  for (int n = 30; n >= 0; --n) EXPECT_FLOAT_EQ(k.ps.pop_frame().first, 0.25f * n / 32) << n;
  EXPECT_EQ(k.ps.pop_frame(), std::make_pair(0.0f, 0.0f));
  EXPECT_EQ(k.ps.hedef(), 960u);
}

TEST(SesCalma, FillControl) {
  // Far above the target: one crossfaded jump brings the fill back near it.
  Kaynak uzak;
  uzak.doldur(480 + 4800);
  uzak.oynat(3 * 24000);
  EXPECT_LT(uzak.ps.dolu(), 480u + 1000);
  EXPECT_GT(uzak.ps.dolu(), 400u);

  // A little above it: the speed trim rises to its limit.
  Kaynak yakin;
  yakin.doldur(480 + 400);
  yakin.oynat(24000 + 100);
  EXPECT_FLOAT_EQ(yakin.ps.trim(), 0.002f);
}
