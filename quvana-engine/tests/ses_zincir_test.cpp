// The effects chain stage by stage.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <random>
#include <vector>

#include "audio/efekt.h"

namespace ef = audio::efekt;

namespace {

// Blocks are interleaved stereo, so n frames are 2n floats. A chain keeps a pointer to `deger`,
// which lets a test change settings while the chain runs; the settings must outlive it.
class SesZincir : public ::testing::Test {
 protected:
  ef::Degerler deger;

  // The fixed seed makes the noise the same on each run, so a failure can be repeated.
  static std::vector<float> gurultu(std::size_t kare, unsigned tohum = 1) {
    std::mt19937 g(tohum);
    std::uniform_real_distribution<float> d(-0.9f, 0.9f);
    std::vector<float> v(2 * kare);
    for (auto& x : v) x = d(g);
    return v;
  }
  static std::vector<float> sinus(std::size_t kare, double hz, float genlik = 0.5f, double hiz = 48000) {
    std::vector<float> v(2 * kare);
    for (std::size_t i = 0; i < kare; ++i)
      v[2 * i] = v[2 * i + 1] = genlik * static_cast<float>(std::sin(2 * std::numbers::pi * hz * i / hiz));
    return v;
  }
  // `n` counts floats, not frames, and both channels go into one figure.
  static float rms(const float* v, std::size_t n) {
    double s = 0;
    for (std::size_t i = 0; i < n; ++i) s += double(v[i]) * v[i];
    return static_cast<float>(std::sqrt(s / n));
  }
};

}  // namespace

// Settings that leave the signal untouched: the block comes back bit for bit.
TEST_F(SesZincir, NeutralSettingsAreBitExact) {
  struct Ayar {
    std::size_t satir;
    float deger;
  };
  // The cases cover stages that are off and stages that are on with settings that do nothing, such
  // as a ratio of 1 or a low cut at 10 Hz. The last one sets a gain while its stage is off.
  const std::vector<std::vector<Ayar>> durumlar = {
      {},
      {{ef::EQ_ACIK, 1}, {ef::LOWCUT_HZ, 10}},
      {{ef::KOMP_ACIK, 1}, {ef::KOMP_ORAN, 1}},
      {{ef::GATE_ACIK, 1}, {ef::GATE_ESIK_DB, -80}},
      {{ef::EQ_BAS_DB, 6}, {ef::EQ_ACIK, 0}},
  };
  for (std::size_t d = 0; d < durumlar.size(); ++d) {
    // Undoes the previous case, since all cases write to the same settings.
    deger.varsayilana_don();
    for (auto a : durumlar[d]) deger.deger_yaz(a.satir, a.deger);
    audio::Zincir z(48000, &deger);
    auto v = gurultu(512, 7);
    auto asil = v;
    z.isle_ortak(v.data(), v.size());
    EXPECT_EQ(std::memcmp(v.data(), asil.data(), v.size() * sizeof(float)), 0) << "case " << d;
  }
}

TEST_F(SesZincir, LimiterHoldsThenReleases) {
  deger.deger_yaz(ef::LIM_ACIK, 1);
  deger.deger_yaz(ef::LIM_TAVAN_DB, -6);
  audio::Zincir sabit(48000, &deger);
  std::vector<float> v(2 * 48000, 1.0f);
  sabit.isle_ortak(v.data(), v.size());
  // -6 dB is 10^(-6/20) = 0.501. The check includes the first sample, so the limiter may not let
  // an initial overshoot through.
  for (float x : v) ASSERT_NEAR(x, 0.501f, 0.0005f);

  // The hold counts from the last peak caught.
  audio::Zincir z(48000, &deger);
  float tepe[2] = {1.0f, 1.0f};
  z.isle_ortak(tepe, 2);
  // The input peak is 1.0, so the output value is the gain itself.
  const float kazanc = tepe[0];
  std::vector<float> d(2 * 2000, 0.1f);
  z.isle_ortak(d.data(), d.size());
  // The quiet signal is far below the ceiling, yet the reduced gain stays for 960 frames, which is
  // 20 ms at 48 kHz. Release begins on the frame after.
  for (std::size_t i = 0; i < 960; ++i) ASSERT_FLOAT_EQ(d[2 * i], 0.1f * kazanc) << i;
  EXPECT_GT(d[2 * 960], 0.1f * kazanc);
  EXPECT_GT(d[2 * 1999], d[2 * 961]);
  EXPECT_LE(d[2 * 1999], 0.1f);
}

TEST_F(SesZincir, ReverbLineLengthsAt48k) {
  audio::Zincir z(48000, &deger);
  // 12 ms at 48 kHz is 576 frames.
  EXPECT_EQ(z.on_gecikme_uzunlugu(), 576u);
  EXPECT_EQ(z.sol_tank_uzunlugu(), 7182u);
}

TEST_F(SesZincir, DelayEchoArrivesAfterDelayTimeAndRestartsSilent) {
  deger.deger_yaz(ef::DLY_ACIK, 1);
  deger.deger_yaz(ef::DLY_MS, 100);
  deger.deger_yaz(ef::DLY_MIX, 50);
  deger.deger_yaz(ef::DLY_GERI_BESLEME, 0);
  audio::Zincir z(48000, &deger);
  std::vector<float> v(2 * 9600, 0.0f);
  v[0] = v[1] = 1.0f;
  z.isle_ortak(v.data(), v.size());
  // A mix of 50 % gives an angle of pi/4, so dry and wet are both about 0.707 (equal power, not
  // 0.5 each).
  const float kuru = std::cos(0.5f * std::numbers::pi_v<float> / 2);
  const float islak = std::sin(0.5f * std::numbers::pi_v<float> / 2);
  EXPECT_NEAR(v[0], kuru, 1e-6f);
  // 100 ms is 4800 frames, and the factor 2 steps over the interleaved channels.
  EXPECT_NEAR(v[2 * 4800], islak, 1e-4f);
  EXPECT_NEAR(v[2 * 4799], 0.0f, 1e-4f);

  // Off and on again: the old impulse must not come back.
  std::vector<float> w(2 * 2400, 1.0f);
  z.isle_ortak(w.data(), w.size());
  deger.deger_yaz(ef::DLY_ACIK, 0);
  // One frame is processed with the delay off, because the chain can notice the change only while
  // it processes a block.
  z.isle_ortak(w.data(), 2);
  deger.deger_yaz(ef::DLY_ACIK, 1);
  std::vector<float> s(2 * 9600, 0.0f);
  // 9600 frames are twice the delay time, long enough for anything left in the line to come out.
  z.isle_ortak(s.data(), s.size());
  for (float x : s) ASSERT_EQ(x, 0.0f);
}

TEST_F(SesZincir, LowCutRemovesLowsKeepsHighs) {
  deger.deger_yaz(ef::EQ_ACIK, 1);
  deger.deger_yaz(ef::LOWCUT_HZ, 200);
  audio::Zincir z(48000, &deger);
  auto alcak = sinus(9600, 30);
  z.isle_ortak(alcak.data(), alcak.size());
  // A second chain keeps the filter state left by the low tone out of the high tone's measurement.
  audio::Zincir z2(48000, &deger);
  auto yuksek = sinus(9600, 3000);
  z2.isle_ortak(yuksek.data(), yuksek.size());
  // Serves as both offset and length: the first 4800 frames are skipped so the filter can settle,
  // and the other 4800 are measured.
  const std::size_t son = 2 * 4800;
  EXPECT_LT(rms(alcak.data() + son, son), 0.02f);
  EXPECT_NEAR(rms(yuksek.data() + son, son), 0.5f / std::sqrt(2.0f), 0.01f);
}

TEST_F(SesZincir, BandGainsMoveTheirBand) {
  struct Durum {
    std::size_t kazanc, hz;
    double test_hz;
  };
  const Durum durumlar[] = {{ef::EQ_BAS_DB, ef::EQ_BAS_HZ, 50}, {ef::EQ_ORTA_DB, ef::EQ_ORTA_HZ, 1000},
                            {ef::EQ_TIZ_DB, ef::EQ_TIZ_HZ, 16000}};
  for (const auto& d : durumlar) {
    deger.varsayilana_don();
    deger.deger_yaz(ef::EQ_ACIK, 1);
    deger.deger_yaz(d.kazanc, 12);
    audio::Zincir z(48000, &deger);
    // The amplitude of 0.1 leaves headroom: with +12 dB it reaches only about 0.4.
    auto v = sinus(9600, d.test_hz, 0.1f);
    z.isle_ortak(v.data(), v.size());
    const float oran = rms(v.data() + 9600, 9600) / (0.1f / std::sqrt(2.0f));
    EXPECT_GT(oran, 2.5f) << d.test_hz;  // +12 dB is x3.98 at the band's centre
  }
}

TEST_F(SesZincir, CompressorReducesLoudSignalAndGateClosesOnQuiet) {
  deger.deger_yaz(ef::KOMP_ACIK, 1);
  deger.deger_yaz(ef::KOMP_ESIK_DB, -20);
  deger.deger_yaz(ef::KOMP_ORAN, 10);
  audio::Zincir z(48000, &deger);
  auto v = sinus(24000, 440, 0.9f);
  z.isle_ortak(v.data(), v.size());
  // Untouched, the tone would have an RMS of about 0.64, so the bound asks for less than half of
  // it.
  EXPECT_LT(rms(v.data() + 24000, 24000), 0.3f);

  // Switches the compressor off again so the second half tests the gate alone.
  deger.varsayilana_don();
  deger.deger_yaz(ef::GATE_ACIK, 1);
  deger.deger_yaz(ef::GATE_ESIK_DB, -30);
  audio::Zincir g(48000, &deger);
  // An amplitude of 0.001 is -60 dB, 30 dB under the gate's threshold.
  auto sessiz = sinus(48000, 440, 0.001f);
  g.isle_ortak(sessiz.data(), sessiz.size());
  EXPECT_LT(rms(sessiz.data() + 48000, 48000), 1e-5f);
  auto yuksek = sinus(4800, 440, 0.5f);
  // Uses the same chain, so the gate has to reopen from its closed state. Only the second half is
  // measured, which gives it 50 ms to do so.
  g.isle_ortak(yuksek.data(), yuksek.size());
  EXPECT_GT(rms(yuksek.data() + 4800, 4800), 0.3f);
}

TEST_F(SesZincir, ReverbTailFollowsAnImpulseAndStaysFinite) {
  deger.deger_yaz(ef::REV_ACIK, 1);
  // At 100 % there is no dry signal, so the impulse itself must not show up in the first 500
  // frames.
  deger.deger_yaz(ef::REV_MIX, 100);
  audio::Zincir z(48000, &deger);
  std::vector<float> v(2 * 48000, 0.0f);
  v[0] = v[1] = 1.0f;
  for (std::size_t i = 0; i < v.size(); i += 256) z.isle_ortak(v.data() + i, 256);
  EXPECT_NEAR(rms(v.data(), 2 * 500), 0.0f, 1e-6f);  // before the 12 ms pre-delay: nothing
  const float kuyruk = rms(v.data() + 2 * 2000, 2 * 10000);
  EXPECT_GT(kuyruk, 1e-4f);
  for (float x : v) ASSERT_TRUE(std::isfinite(x));
  // The last 8000 frames must be quieter than the early tail, which shows that the reverb decays.
  EXPECT_LT(rms(v.data() + 2 * 40000, 2 * 8000), kuyruk);
}

TEST_F(SesZincir, EveryStageOnAtOddRatesStaysFinite) {
  for (std::size_t i : {ef::GATE_ACIK, ef::KOMP_ACIK, ef::LIM_ACIK, ef::EQ_ACIK, ef::DLY_ACIK, ef::REV_ACIK})
    deger.deger_yaz(i, 1);
  deger.deger_yaz(ef::LOWCUT_HZ, 400);
  deger.deger_yaz(ef::EQ_TIZ_DB, 12);
  deger.deger_yaz(ef::EQ_TIZ_HZ, 18000);
  // At 8000 Hz the 18000 Hz treble band lies above half the sample rate, and a rate of 0 must also
  // give finite output.
  for (std::uint32_t hiz : {0u, 8000u, 44100u, 192000u}) {
    audio::Zincir z(hiz, &deger);
    auto v = gurultu(4096, hiz);
    z.isle_ortak(v.data(), v.size());
    z.isle_ortak(v.data(), 3);  // trailing odd sample is left alone
    for (float x : v) ASSERT_TRUE(std::isfinite(x)) << hiz;
  }
}
