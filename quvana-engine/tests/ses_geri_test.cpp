// The stream callbacks on their own: conversion, routing, priming and counters.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "audio/geri.h"

using audio::CikisGeri;
using audio::FloatHalka;
using audio::GirisGeri;

namespace {

// Calls the capture and playback callbacks by hand, with no device, and checks what reaches the
// rings, the output buffer and the counters. Capture turns samples into float, picks or mixes them
// into a stereo pair and writes it to the monitor and mic rings; playback waits until enough
// frames are queued in the monitor ring, then plays them. One Kurulum holds the rings, counters
// and block-size cells, so callbacks made from it feed one another. Tests that push into the
// monitor ring themselves first store a capture block size, because priming counts in plus out
// frames.
struct Kurulum {
  std::shared_ptr<audio::MonitorCounters> sayac = std::make_shared<audio::MonitorCounters>();
  audio::BlokHucresi giris_blok = std::make_shared<std::atomic<std::uint32_t>>(0);
  audio::BlokHucresi cikis_blok = std::make_shared<std::atomic<std::uint32_t>>(0);
  audio::FloatHalkaPtr monitor = std::make_shared<FloatHalka>(audio::kMonitorHalka);
  audio::FloatHalkaPtr mic = std::make_shared<FloatHalka>(19200);
  audio::FloatHalkaPtr ham = std::make_shared<FloatHalka>(4096);

  GirisGeri giris(std::size_t kanal, std::vector<audio::KarisimGirdisi> karisim = {}, std::uint32_t sol = 0,
                  std::uint32_t sag = 1) {
    return GirisGeri(GirisGeri::Ayar{48000, kanal, sol, sag, std::move(karisim), sayac, giris_blok, monitor, mic, ham});
  }
  CikisGeri cikis(std::size_t kanal, std::uint32_t sol = 0, std::uint32_t sag = 1) {
    return CikisGeri(CikisGeri::Ayar{kanal, sol, sag, sayac, giris_blok, cikis_blok, monitor});
  }
  // Pops until the ring is empty, so a second call returns only what was pushed in between.
  std::vector<float> al(FloatHalka& h) {
    std::vector<float> v;
    float f;
    while (h.pop(f)) v.push_back(f);
    return v;
  }
};

class SesGeri : public ::testing::Test {
 protected:
};

}  // namespace

TEST_F(SesGeri, SampleConversions) {
  struct {
    float x;
    std::int32_t s32;
    std::int16_t s16;
  } const tablo[] = {
      {1.0f, 2147483647, 32767}, {-1.0f, -2147483647 - 1, -32767}, {0.0f, 0, 0},
      {0.5f, 1073741824, 16383}, {-0.5f, -1073741824, -16383},     {NAN, 0, 0},
  };
  // The two integer formats scale differently. For s16, 0.5 * 32767 = 16383.5 is cut to 16383 and
  // -1.0 stops at -32767; for s32, 0.5 * 2^31 = 1073741824, -1.0 reaches the minimum and 1.0 must
  // saturate, since 2^31 does not fit. NaN has to become 0 first: casting it to an integer is
  // undefined.
  for (const auto& t : tablo) {
    EXPECT_EQ(audio::f_s32(t.x), t.s32) << t.x;
    EXPECT_EQ(audio::f_s16(t.x), t.s16) << t.x;
  }
  EXPECT_FLOAT_EQ(audio::s32_f(INT32_MIN), -1.0f);
  EXPECT_FLOAT_EQ(audio::s16_f(-32768), -1.0f);
  EXPECT_FLOAT_EQ(audio::s16_f(16384), 0.5f);
}

TEST_F(SesGeri, InputRoutingTable) {
  struct Durum {
    const char* ad;
    std::size_t kanal;
    std::vector<audio::KarisimGirdisi> karisim;
    std::uint32_t sol, sag;
    std::vector<float> kare;    // one captured frame
    std::vector<float> stereo;  // expected L, R
    std::vector<float> ham;     // expected raw values
  };
  // A right channel the mono device lacks falls back to channel 0. In a mix, channel 5 of a
  // two-channel device adds silence but keeps its raw slot, so raw values stay aligned with the
  // mix entries. Raw values carry the weight too: in the last row 0.2 at weight 2 is stored as
  // 0.4.
  const Durum durumlar[] = {
      {"mono device, empty mix", 1, {}, 0, 1, {0.25f}, {0.25f, 0.25f}, {}},
      {"channel pick", 4, {}, 3, 2, {0.1f, 0.2f, 0.3f, 0.4f}, {0.4f, 0.3f}, {}},
      {"mix with a missing channel", 2, {{0, 1.0f, 0.5f}, {5, 1.0f, 1.0f}}, 0, 1, {0.4f, 0.9f}, {0.4f, 0.2f}, {0.4f, 0.0f}},
      {"mix of two channels", 2, {{0, 1.0f, 0.0f}, {1, 0.0f, 2.0f}}, 0, 1, {0.1f, 0.2f}, {0.1f, 0.4f}, {0.1f, 0.4f}},
  };
  for (const auto& d : durumlar) {
    Kurulum k;
    auto g = k.giris(d.kanal, d.karisim, d.sol, d.sag);
    g(d.kare.data(), d.kare.size());
    auto mon = k.al(*k.monitor);
    ASSERT_EQ(mon.size(), 2u) << d.ad;
    EXPECT_FLOAT_EQ(mon[0], d.stereo[0]) << d.ad;
    EXPECT_FLOAT_EQ(mon[1], d.stereo[1]) << d.ad;
    EXPECT_EQ(k.al(*k.mic), mon) << d.ad;
    auto ham = k.al(*k.ham);
    ASSERT_EQ(ham.size(), d.ham.size()) << d.ad;
    for (std::size_t i = 0; i < ham.size(); ++i) EXPECT_FLOAT_EQ(ham[i], d.ham[i]) << d.ad;
    // The peak is taken after routing: the third row captures 0.9 on channel 1, which the mix does
    // not use, and still expects 0.4.
    EXPECT_FLOAT_EQ(k.sayac->peak_input.load(), std::max(std::fabs(d.stereo[0]), std::fabs(d.stereo[1]))) << d.ad;
  }
}

TEST_F(SesGeri, InputFormatsAndBlockSize) {
  Kurulum k;
  auto g = k.giris(2);
  std::vector<std::int16_t> s16(2 * 128, 16384);
  g(s16.data(), s16.size());
  std::vector<std::int32_t> s32(2 * 64, -1073741824);
  g(s32.data(), s32.size());
  auto mon = k.al(*k.monitor);
  ASSERT_EQ(mon.size(), 2u * 192);
  EXPECT_FLOAT_EQ(mon[0], 0.5f);
  EXPECT_FLOAT_EQ(mon.back(), -0.5f);
  EXPECT_EQ(k.giris_blok->load(), 128u);  // the largest block of the window
}

TEST_F(SesGeri, OutputLayouts) {
  struct Durum {
    const char* ad;
    std::size_t kanal;
    std::uint32_t sol, sag;
    std::vector<float> beklenen;  // one output frame for input (0.6, 0.2)
  };
  // A single output channel gets the average, (0.6 + 0.2) / 2 = 0.4. With left and right on the
  // same channel of a wider device, left alone is written: 0.6, neither a sum nor an average.
  const Durum durumlar[] = {
      {"one channel", 1, 0, 0, {0.4f}},
      {"stereo", 2, 0, 1, {0.6f, 0.2f}},
      {"swapped on four", 4, 3, 1, {0, 0.2f, 0, 0.6f}},
      {"same channel", 3, 2, 2, {0, 0, 0.6f}},
  };
  for (const auto& d : durumlar) {
    Kurulum k;
    k.giris_blok->store(1);
    auto c = k.cikis(d.kanal, d.sol, d.sag);
    for (int i = 0; i < 4; ++i) {
      k.monitor->push(0.6f);
      k.monitor->push(0.2f);
    }
    // Filled with 9 so that a channel the callback leaves unwritten shows up instead of passing as
    // silence.
    std::vector<float> v(d.kanal, 9.0f);
    c(v.data(), v.size());  // primes: 1 in + 1 out frame waiting; 3 are dropped
    ASSERT_EQ(v.size(), d.beklenen.size());
    for (std::size_t i = 0; i < v.size(); ++i) EXPECT_FLOAT_EQ(v[i], d.beklenen[i]) << d.ad << " " << i;
  }
}

TEST_F(SesGeri, PrimingWaitsForInPlusOutFrames) {
  Kurulum k;
  auto g = k.giris(2);
  auto c = k.cikis(2);
  std::vector<float> blok(2 * 64, 0.5f);
  std::vector<float> cikti(2 * 128);
  g(blok.data(), blok.size());  // in = 64, 64 frames waiting; X = 192
  c(cikti.data(), cikti.size());
  // Silence while priming is not an underrun; the counter starts to matter once playback has run.
  EXPECT_EQ(cikti[0], 0.0f);
  EXPECT_EQ(k.sayac->underruns.load(), 0u);
  g(blok.data(), blok.size());
  g(blok.data(), blok.size());
  g(blok.data(), blok.size());  // 256 waiting -> primed, 64 dropped, 128 played
  c(cikti.data(), cikti.size());
  EXPECT_EQ(cikti[0], 0.5f);
  EXPECT_EQ(cikti.back(), 0.5f);
  EXPECT_EQ(k.sayac->queued_frames.load(), 64u);
  c(cikti.data(), cikti.size());  // 64 < 128 frames: unprimed, silent, one underrun
  EXPECT_EQ(cikti[0], 0.0f);
  EXPECT_EQ(k.sayac->underruns.load(), 1u);
}

TEST_F(SesGeri, OverFullRingIsCutBack) {
  Kurulum k;
  auto g = k.giris(2);
  auto c = k.cikis(2);
  std::vector<float> blok(2 * 128, 0.1f);
  std::vector<float> cikti(2 * 128);
  // Input runs ahead by one block each cycle. X = 256, so after more than
  // 48000 / 256 = 187 over-full windows the ring drops to about 2 x out.
  std::uint64_t en_cok = 0, kesildi = 0;
  // The queue grows by 256 - 128 = 128 frames a cycle. Passing 40000 takes 313 cycles, and a ring
  // of 98304 samples (49152 frames) would overflow at cycle 384, so the cut must fall between the
  // two. It is seen as the first queue length below the highest so far.
  for (int i = 0; i < 400 && !kesildi; ++i) {
    g(blok.data(), blok.size());
    g(blok.data(), blok.size());
    c(cikti.data(), cikti.size());
    const std::uint64_t q = k.sayac->queued_frames.load();
    if (q < en_cok) kesildi = q;
    en_cok = std::max(en_cok, q);
  }
  EXPECT_GT(en_cok, 40000u);
  EXPECT_GT(kesildi, 0u);
  EXPECT_LE(kesildi, 2u * 128);
  EXPECT_EQ(k.sayac->overruns.load(), 0u);
}

TEST_F(SesGeri, CountersForFullAndEmptyRings) {
  Kurulum k;
  auto g = k.giris(2);
  std::vector<float> blok(2 * 4096, 0.1f);
  for (int i = 0; i < 13; ++i) g(blok.data(), blok.size());  // 98304 samples fit 12 blocks
  // Counts blocks, not samples: block 13 loses 8192 samples and adds one. The mic ring of 19200
  // samples was full by the third block, and that does not count here.
  EXPECT_EQ(k.sayac->overruns.load(), 1u);
  auto c = k.cikis(2);
  std::vector<float> cikti(2 * 256);
  c(cikti.data(), cikti.size());
  EXPECT_EQ(cikti[0], 0.1f);
}

TEST_F(SesGeri, GainAndLongBlocks) {
  Kurulum k;
  k.giris_blok->store(1);
  k.sayac->kazanc_yaz(0.0f);
  auto c = k.cikis(2);
  for (int i = 0; i < 2 * 20000; ++i) k.monitor->push(0.5f);
  std::vector<float> v(2 * 4);
  c(v.data(), v.size());
  for (float x : v) EXPECT_EQ(x, 0.0f);
  EXPECT_EQ(k.sayac->peak_output.load(), 0.0f);

  // Past 16384 frames the own voice comes straight from the ring.
  Kurulum u;
  u.giris_blok->store(1);
  u.sayac->kazanc_yaz(2.0f);
  auto uzun = u.cikis(2);
  // Exactly the priming threshold, 1 frame in plus 20000 out; one frame fewer and the whole block
  // would be silent.
  for (int i = 0; i < 2 * 20001; ++i) u.monitor->push(0.25f);
  std::vector<float> w(2 * 20000);
  uzun(w.data(), w.size());
  EXPECT_EQ(w[0], 0.5f);
  EXPECT_EQ(w[2 * 16384], 0.5f);
  EXPECT_EQ(w.back(), 0.5f);
}

TEST_F(SesGeri, OutputFormatsClipAtTheEdge) {
  Kurulum k;
  k.giris_blok->store(1);
  k.sayac->kazanc_yaz(4.0f);
  auto c = k.cikis(2);
  for (int i = 0; i < 8; ++i) k.monitor->push(i % 2 ? -0.5f : 0.5f);
  std::vector<std::int16_t> s16(2);
  c(s16.data(), s16.size());
  EXPECT_EQ(s16[0], 32767);
  EXPECT_EQ(s16[1], -32767);
  // 0.5 at gain 4 is 2.0, so the peak reports how far the signal is over the edge while the
  // samples stop at full scale.
  EXPECT_FLOAT_EQ(k.sayac->peak_output.load(), 2.0f);  // before clipping
  std::vector<std::int32_t> s32(2);
  k.monitor->push(0.5f);
  k.monitor->push(-0.5f);
  c(s32.data(), s32.size());
  EXPECT_EQ(s32[0], 2147483647);
  EXPECT_EQ(s32[1], -2147483647 - 1);
}
