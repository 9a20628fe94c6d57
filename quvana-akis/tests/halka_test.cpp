/*
 * Checks a ring of interleaved audio frames and the resampler that reads from it. The ring tests
 * push numbered samples and read them back oldest first, so a lost or misplaced frame shows as a
 * wrong number. The resampler tests check what must move together: frames written, frames taken
 * off the ring and the read position.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <vector>

#include "halka.hpp"
#include "yeniden.hpp"

using halka::Halka;
using yeniden::Yeniden;

namespace {
// Mono ramp: frame i holds the value i.
std::vector<float> rampa(std::size_t n, float bas = 0) {
  std::vector<float> v(n);
  std::iota(v.begin(), v.end(), bas);
  return v;
}
std::vector<float> kareler(const Halka& h) {
  std::vector<float> v;
  for (std::size_t i = 0; i < h.sayi; ++i) v.insert(v.end(), h.kare(i), h.kare(i) + h.kanal);
  return v;
}
}  // namespace

TEST(Halka, Yeni) {
  Halka h = Halka::yeni();
  EXPECT_EQ(h.kanal, 2u);
  EXPECT_EQ(h.kapasite, 4160u);
  EXPECT_EQ(h.tampon.size(), 8320u);
  EXPECT_EQ(h.sayi, 0u);
}

TEST(Halka, TasmaEnYeniyiTutar) {
  Halka h(1, 4160);
  h.it(rampa(5000));
  ASSERT_EQ(h.sayi, 4160u);
  // 5000 - 4160 = 840 frames are pushed out, so 840 to 4999 remain.
  EXPECT_EQ(kareler(h), rampa(4160, 840));

  Halka d(1, 8);
  d.it(rampa(8));
  d.it(rampa(3, 100));  // full ring: exactly three oldest go
  EXPECT_EQ(kareler(d), (std::vector<float>{3, 4, 5, 6, 7, 100, 101, 102}));
  d.it(rampa(20, 200));  // longer than the ring
  EXPECT_EQ(kareler(d), rampa(8, 212));
}

TEST(Halka, YarimKareAtilir) {
  Halka h(2, 16);
  // Five samples are two whole stereo frames and half a third, which is dropped.
  h.it(std::vector<float>{1, 2, 3, 4, 5});
  ASSERT_EQ(h.sayi, 2u);
  EXPECT_EQ(kareler(h), (std::vector<float>{1, 2, 3, 4}));
}

TEST(Yeniden, Tablo) {
  const Yeniden y = Yeniden::yeni(0.9);
  for (int p = 0; p < Yeniden::FAZ; ++p) {
    double toplam = 0;
    for (int t = 0; t < Yeniden::DOKUNUS; ++t) toplam += y.tablo[p * 16 + t];
    EXPECT_NEAR(toplam, 1.0, 1e-5) << "faz " << p;
  }
  // Phase 0 is centred on tap 7.
  const float* f0 = y.tablo.data();
  EXPECT_EQ(std::max_element(f0, f0 + 16) - f0, 7);
  EXPECT_EQ(y.konum, 7.0);
}

TEST(Yeniden, YetersizGirdi) {
  Yeniden y = Yeniden::yeni(0.9);
  Halka h(1, 64);
  h.it(rampa(15));
  std::vector<float> c(32);
  // At position 7 the filter needs 7 + 9 = 16 frames; with 15, neither the ring nor the position
  // moves.
  EXPECT_EQ(y.uret(h, c, 1.0), 0u);
  EXPECT_EQ(h.sayi, 15u);
  EXPECT_EQ(y.konum, 7.0);
  std::vector<float> kucuk(0);
  h.it(rampa(40));
  EXPECT_EQ(y.uret(h, kucuk, 1.0), 0u);
}

TEST(Yeniden, BirAdimKonumlari) {
  Yeniden y = Yeniden::yeni(0.9);
  Halka h(1, 256);
  h.it(rampa(100));
  std::vector<float> c(10);
  ASSERT_EQ(y.uret(h, c, 1.0), 10u);
  // A ramp through a unity-gain symmetric-enough filter: frame n is centred on input n + 7.
  for (int n = 0; n < 10; ++n) EXPECT_NEAR(c[n], n + 7, 0.05) << n;
  // The ten whole frames stepped over leave the ring, which brings the position back from 17 to 7.
  EXPECT_EQ(y.konum, 7.0);
  EXPECT_EQ(h.sayi, 90u);
  EXPECT_EQ(*h.kare(0), 10.0f);
  // Stops when fewer than floor(position) + 9 frames remain.
  std::vector<float> buyuk(1000);
  // Each output needs 16 frames and uses up one, so 90 frames give 75 outputs.
  EXPECT_EQ(y.uret(h, buyuk, 1.0), 90u - 16u + 1u);
}

TEST(Yeniden, StereoVeKesirliAdim) {
  Yeniden y = Yeniden::yeni(0.9 * 44100.0 / 48000.0);
  Halka h(2, 4096);
  std::vector<float> g(2 * 2000);
  // A different constant per channel: taps that sum to 1 must return it unchanged, and swapped
  // channels would show.
  for (std::size_t i = 0; i < 2000; ++i) {
    g[2 * i] = 0.5f;
    g[2 * i + 1] = -0.25f;
  }
  h.it(g);
  std::vector<float> c(2 * 500);
  const std::size_t n = y.uret(h, c, 48000.0 / 44100.0);
  ASSERT_EQ(n, 500u);
  for (std::size_t i = 0; i < n; ++i) {
    EXPECT_NEAR(c[2 * i], 0.5f, 1e-5);
    EXPECT_NEAR(c[2 * i + 1], -0.25f, 1e-5);
  }
  EXPECT_GE(y.konum, 7.0);
  EXPECT_LT(y.konum, 8.0 + 48000.0 / 44100.0);
}
