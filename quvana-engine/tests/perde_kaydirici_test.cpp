// The pitch shifter: delay in both modes, where a tone lands, bin mapping, FFT.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <random>
#include <vector>

#include "audio/perde_kaydirici.hpp"

using transpoze::Kaydirici;
using transpoze::kCerceve;
using transpoze::kGecikme;
using transpoze::kKutu;

namespace {

std::vector<float> gurultu(std::size_t n, unsigned tohum) {
  std::mt19937 g(tohum);
  std::uniform_real_distribution<float> d(-0.9f, 0.9f);
  std::vector<float> v(n);
  for (auto& x : v) x = d(g);
  return v;
}

// Bin of the strongest component in a Hann-windowed 2048-sample stretch.
std::size_t tepe_kutu(const std::vector<float>& v, std::size_t bas) {
  std::size_t en = 0;
  double en_g = -1;
  for (std::size_t k = 1; k < kKutu; ++k) {
    std::complex<double> t = 0;
    for (std::size_t n = 0; n < kCerceve; ++n) {
      const double w = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * n / kCerceve);
      t += w * v[bas + n] * std::polar(1.0, -2 * std::numbers::pi * double(k) * n / kCerceve);
    }
    if (std::abs(t) > en_g) en_g = std::abs(t), en = k;
  }
  return en;
}

}  // namespace

TEST(PerdeKaydirici, BypassIsAPlainDelay) {
  auto k = Kaydirici::yeni(48000);
  const auto x = gurultu(3 * kGecikme + 777, 3);
  for (std::size_t i = 0; i < x.size(); ++i) {
    const float y = k.ornek(x[i]);
    ASSERT_EQ(y, i < kGecikme ? 0.0f : x[i - kGecikme]) << i;
  }
}

// Leaving the shift keeps the delay line's timing: the output is the input
// 1536 samples back at once, whatever the vocoder did meanwhile.
TEST(PerdeKaydirici, SwitchingBackToBypassKeepsTheDelay) {
  auto k = Kaydirici::yeni(48000);
  const auto x = gurultu(12000, 5);
  std::size_t i = 0;
  for (; i < 3000; ++i) k.ornek(x[i]);
  k.yari_ton_ata(5);
  for (; i < 7000; ++i) k.ornek(x[i]);
  k.yari_ton_ata(0);
  for (; i < x.size(); ++i) ASSERT_EQ(k.ornek(x[i]), x[i - kGecikme]) << i;
}

TEST(PerdeKaydirici, ShiftingStartsSilentAndFirstFrameAtHop) {
  auto k = Kaydirici::yeni(48000);
  k.yari_ton_ata(3);
  const auto x = gurultu(2048, 9);
  for (std::size_t i = 0; i < transpoze::kAdim; ++i) ASSERT_EQ(k.ornek(x[i]), 0.0f) << i;
  // The first frame (processed on the 512th sample) holds only 512 samples of
  // signal, at the window's tail; its output is quiet but no longer zero.
  bool ses = false;
  for (std::size_t i = transpoze::kAdim; i < 2 * transpoze::kAdim; ++i) ses |= k.ornek(x[i]) != 0.0f;
  EXPECT_TRUE(ses);
}

TEST(PerdeKaydirici, ToneOnABinCentreMovesToTheExpectedBin) {
  struct Durum {
    std::int32_t yari_ton;
    std::size_t kaynak;
    std::size_t hedef;
  };
  const Durum durumlar[] = {{12, 40, 80}, {-12, 40, 20}, {7, 40, 60}, {-5, 40, 30}, {12, 100, 200}, {-12, 64, 32}};
  const double hiz = 48000, B = hiz / kCerceve;
  for (const auto& d : durumlar) {
    auto k = Kaydirici::yeni(48000);
    k.yari_ton_ata(d.yari_ton);
    std::vector<float> y(16384);
    for (std::size_t n = 0; n < y.size(); ++n)
      y[n] = k.ornek(0.5f * static_cast<float>(std::sin(2 * std::numbers::pi * d.kaynak * B * n / hiz)));
    EXPECT_EQ(tepe_kutu(y, 12000), d.hedef) << d.yari_ton << " semitones from bin " << d.kaynak;
  }
}

TEST(PerdeKaydirici, BinMappingKeepsLargestDownwardAndDropsPastTheTop) {
  std::vector<double> ag(kKutu, 0.0), af(kKutu, 0.0), sg(kKutu), sf(kKutu);
  // At r = 0.5 bins 1 and 2 both land on bin 1 (0.5 rounds away from zero).
  ag[1] = 3, af[1] = 10;
  ag[2] = 5, af[2] = 20;
  ag[3] = 2, af[3] = 30;  // lands on bin 2 alone
  Kaydirici::kutulari_tasi(ag.data(), af.data(), sg.data(), sf.data(), 0.5);
  EXPECT_EQ(sg[1], 5);
  EXPECT_EQ(sf[1], 10);
  EXPECT_EQ(sg[2], 2);
  EXPECT_EQ(sf[2], 15);

  // The smaller one coming second does not replace the larger.
  ag.assign(kKutu, 0.0), af.assign(kKutu, 0.0);
  ag[1] = 5, af[1] = 10;
  ag[2] = 3, af[2] = 20;
  Kaydirici::kutulari_tasi(ag.data(), af.data(), sg.data(), sf.data(), 0.5);
  EXPECT_EQ(sg[1], 5);
  EXPECT_EQ(sf[1], 5);

  // At r = 2 bin 512 lands on the top bin, 513 and up fall off.
  ag.assign(kKutu, 1.0), af.assign(kKutu, 1.0);
  Kaydirici::kutulari_tasi(ag.data(), af.data(), sg.data(), sf.data(), 2.0);
  EXPECT_EQ(sg[1024], 1);
  double toplam = 0;
  for (double g : sg) toplam += g;
  EXPECT_EQ(toplam, 513);
}

TEST(PerdeKaydirici, FftMatchesTheDefinitionAndInverts) {
  auto k = Kaydirici::yeni(48000);
  const auto x = gurultu(kCerceve, 11);
  for (std::size_t i = 0; i < kCerceve; ++i) k.gercek()[i] = x[i], k.sanal()[i] = 0;
  k.fft(-1);
  for (std::size_t f : {0u, 1u, 17u, 1024u, 2047u}) {
    std::complex<double> t = 0;
    for (std::size_t n = 0; n < kCerceve; ++n)
      t += double(x[n]) * std::polar(1.0, -2 * std::numbers::pi * double(f) * n / kCerceve);
    EXPECT_NEAR(k.gercek()[f], t.real(), 1e-9) << f;
    EXPECT_NEAR(k.sanal()[f], t.imag(), 1e-9) << f;
  }
  k.fft(1);
  for (std::size_t i = 0; i < kCerceve; ++i) ASSERT_NEAR(k.gercek()[i] / kCerceve, x[i], 1e-12);
}

TEST(PerdeKaydirici, SettingIsClampedAndRatioFollows) {
  auto k = Kaydirici::yeni(44100);
  k.yari_ton_ata(13);
  EXPECT_EQ(k.yari_ton(), 12);
  EXPECT_DOUBLE_EQ(k.oran(), 2.0);
  k.yari_ton_ata(-12);
  EXPECT_DOUBLE_EQ(k.oran(), 0.5);
  k.yari_ton_ata(0);
  EXPECT_DOUBLE_EQ(k.oran(), 1.0);
}
