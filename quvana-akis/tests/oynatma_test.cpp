#include "oynatma.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>
#include <numbers>

#include "../sim/simulator.hpp"

namespace {

using simulator::AgAyari;
using simulator::Senaryo;
using simulator::Sinyal;
using simulator::Surucu;

constexpr int SANIYE = 48000 / 128;  // periods of 128 frames at 48 kHz

Sinyal sinus(double f) {
  Sinyal s;
  s.frekans = f;
  return s;
}

std::function<simulator::Karar(std::uint32_t)> kare_120() {
  return [](std::uint32_t) { return simulator::Karar{120, false, false}; };
}

TEST(Oynatma, IsinmadaOnTamponDahaUzun) {
  // 2.5 ms packets, one per call: during the first second the target is
  // 480 + 24 samples, so playback waits for need (145) + 504 = 6 packets.
  Senaryo sen(AgAyari{}, sinus(440), kare_120());
  Surucu s(sen);
  int paket = 0;
  for (int i = 0; i < 100 && !s.es->caliyor(); ++i) {
    s.donem();
    paket = int(s.es->oynatici.alinan);
  }
  EXPECT_EQ(paket, 6);
  EXPECT_EQ(s.es->hedef(), 504.0);
}

TEST(Oynatma, TemizAgdaDusukSuDegeriTabandaTutulur) {
  Senaryo sen(AgAyari{}, sinus(440));
  Surucu s(sen);
  double en_az_oran = 2, en_cok_oran = 0;
  for (int i = 0; i < 12 * SANIYE; ++i) {
    s.donem(0);
    en_az_oran = std::min(en_az_oran, s.es->oran());
    en_cok_oran = std::max(en_cok_oran, s.es->oran());
  }
  // After the warm-up the target is the 1 ms width floor (48) + 24.
  EXPECT_EQ(s.es->hedef(), 72.0);
  // The warm-up surplus is removed by the speed control alone, within 0.3 %.
  EXPECT_EQ(s.es->atlama_sayisi, 0u);
  EXPECT_EQ(s.es->takilma_sayisi, 0u);
  EXPECT_GE(en_az_oran, 0.997);
  EXPECT_LE(en_cok_oran, 1.003);
  EXPECT_NEAR(s.es->son_hata(), 0.0, 24.0);
  EXPECT_NEAR(s.es->son_dusuk(), 48.0, 36.0);
  EXPECT_FLOAT_EQ(s.durum->titreme_ms.load(), 1.0f);
  EXPECT_GT(s.durum->alinan.load(), 2000u);
}

TEST(Oynatma, ProfilDegisimiCezayiKirpar) {
  struct Durum {
    std::uint8_t once, sonra;
    double ceza, beklenen;
  };
  const Durum durumlar[] = {
      {2, 1, 1920, 0},  // 40 ms of extra delay gone at the next period
      {2, 0, 1920, 480},
      {0, 2, 480, 480},
      {2, 7, 1920, 480},  // unknown numbers mean profile 0
  };
  for (const Durum& d : durumlar) {
    Senaryo sen(AgAyari{}, sinus(440));
    Surucu s(sen);
    for (int i = 0; i < SANIYE; ++i) s.donem(d.once);
    s.es->oynatici.ceza = d.ceza;
    s.donem(d.sonra);
    EXPECT_NEAR(s.es->oynatici.ceza, d.beklenen, 0.05) << int(d.once) << "->" << int(d.sonra);
  }
}

// Profile 2 with 60 ms of built-up extra delay, then a switch to a profile with less.
struct Fazla {
  Senaryo sen{AgAyari{}, sinus(440)};
  Surucu s{sen};
  Fazla() {
    s.donem(2);
    s.es->oynatici.ceza = 2880;
    for (int i = 0; i < 8 * SANIYE; ++i) s.donem(2);
  }
};

TEST(Oynatma, FazlaTamponKareAtlarEnFazla100msdeBir) {
  Fazla f;
  const std::uint64_t ilk = f.s.es->atlama_sayisi;
  std::uint64_t son = 0, en_kisa = std::numeric_limits<std::uint64_t>::max();
  std::uint64_t sayi = ilk;
  for (int i = 0; i < 3 * SANIYE; ++i) {
    f.s.donem(0);
    if (f.s.es->atlama_sayisi != sayi) {
      if (sayi > ilk) en_kisa = std::min(en_kisa, f.s.es->son_atlama_us() - son);
      son = f.s.es->son_atlama_us();
      sayi = f.s.es->atlama_sayisi;
    }
  }
  EXPECT_GT(sayi, ilk + 2);
  EXPECT_GE(en_kisa, 100001u);
  EXPECT_EQ(f.s.es->esitleme_sayisi, 0u);
  EXPECT_EQ(f.s.es->takilma_sayisi, 0u);
  EXPECT_LT(f.s.es->son_hata(), 480.0);
}

TEST(Oynatma, CokFazlaTamponSonupYenidenEsitlenir) {
  Fazla f;
  const float once = f.s.es->gecikme_ms();
  bool sondu = false;
  for (int i = 0; i < SANIYE; ++i) {
    f.s.donem(1);
    sondu = sondu || f.s.es->sonme_bekliyor();
  }
  EXPECT_TRUE(sondu);
  EXPECT_EQ(f.s.es->esitleme_sayisi, 1u);
  EXPECT_TRUE(f.s.es->caliyor());
  EXPECT_LT(f.s.es->gecikme_ms(), once - 40);
}

TEST(Oynatma, DuranEsSusarVeGeriGelinceCalar) {
  AgAyari ag;
  ag.kesintiler = {{2000000, 300000}};
  Senaryo sen(ag, sinus(440));
  Surucu s(sen);
  std::uint64_t sustu = 0, dondu = 0;
  float sessizlikte_en_cok = 0;
  for (int i = 0; i < 4 * SANIYE; ++i) {
    s.donem(0);
    const std::uint64_t t = s.zaman_us();
    if (t < 2000000) {
      ASSERT_TRUE(t < 500000 || s.es->caliyor()) << t;
      continue;
    }
    if (!sustu && !s.es->caliyor()) sustu = t;
    if (sustu && !dondu && s.es->caliyor()) dondu = t;
    if (sustu && !dondu && t > sustu + 5000)
      for (float v : s.cikti()) sessizlikte_en_cok = std::max(sessizlikte_en_cok, std::abs(v));
  }
  ASSERT_GT(sustu, 0u);
  // Eight 5 ms frames are concealed, then the playout stops and stays silent.
  EXPECT_GT(sustu, 2000000u + 40000);
  EXPECT_LT(sustu, 2000000u + 80000);
  EXPECT_EQ(sessizlikte_en_cok, 0.0f);
  EXPECT_GE(s.durum->gizlenen.load(), 8u);
  ASSERT_GT(dondu, 0u);
  EXPECT_LT(dondu, 2300000u + 60000);
}

TEST(Oynatma, SaatKaymasiniHizDenetimiEmer) {
  for (double ppm : {100.0, -100.0}) {
    AgAyari ag;
    ag.ppm = ppm;
    ag.dagilim = AgAyari::Normal;
    ag.titreme_us = 1000;
    ag.tohum = 7;
    Senaryo sen(ag, sinus(440));
    Surucu s(sen);
    double en_cok = 0;
    for (int i = 0; i < 60 * SANIYE; ++i) {
      s.donem(0);
      if (i > 10 * SANIYE) en_cok = std::max(en_cok, double(s.es->ort_gecikme_ms()));
    }
    EXPECT_EQ(s.es->takilma_sayisi, 0u) << ppm;
    EXPECT_EQ(s.es->atlama_sayisi, 0u) << ppm;
    EXPECT_EQ(s.durum->bosalma.load(), 0u) << ppm;
    EXPECT_LT(en_cok, 12.0) << ppm;
    EXPECT_NEAR(s.es->son_hata(), 0.0, 48.0) << ppm;
    // The 10-second arrival report reaches the status record.
    EXPECT_FLOAT_EQ(s.durum->aralik_ms.load(), 7.0f) << ppm;
  }
}

TEST(Oynatma, OrtakSaatKaymasiTamponuBuyutmez) {
  // The sender's device and our output device on one sound server whose clock
  // is 1.3 % off the machine's: packets come at the device's pace, not with jitter.
  for (double oran : {0.987, 1.013}) {
    AgAyari ag;
    ag.ppm = (oran - 1) * 1e6;
    Senaryo sen(ag, sinus(440));
    Surucu s(sen);
    s.saat = oran;
    double en_cok = 0;
    std::uint64_t atlama = 0, takilma = 0;
    for (int i = 0; i < 30 * SANIYE; ++i) {
      s.donem(0);
      if (i == 10 * SANIYE) atlama = s.es->atlama_sayisi, takilma = s.es->takilma_sayisi;
      if (i > 10 * SANIYE) en_cok = std::max(en_cok, double(s.es->ort_gecikme_ms()));
    }
    EXPECT_LE(s.durum->titreme_ms.load(), 1.2f) << oran;
    EXPECT_LT(en_cok, 8.0) << oran;
    EXPECT_EQ(s.es->atlama_sayisi, atlama) << oran;
    EXPECT_EQ(s.es->takilma_sayisi, takilma) << oran;
    EXPECT_EQ(s.durum->bosalma.load(), 0u) << oran;
  }
}

// Output over scratch, per channel, for the last half second.
std::pair<double, double> kazanc_olc(Surucu& s, int donem) {
  double o[2] = {0, 0}, k[2] = {0, 0};
  for (int i = 0; i < donem; ++i) {
    s.donem(0);
    if (i < donem - SANIYE / 2) continue;
    for (std::size_t j = 0; j < s.cikti().size(); ++j) {
      o[j % 2] += double(s.cikti()[j]) * s.cikti()[j];
      k[j % 2] += double(s.karisim()[j]) * s.karisim()[j];
    }
  }
  return {std::sqrt(o[0] / k[0]), std::sqrt(o[1] / k[1])};
}

TEST(Oynatma, PanEsitGucte) {
  struct Durum {
    float pan;
    double sol, sag;
  };
  const Durum durumlar[] = {{-1, std::sqrt(2.0), 0}, {0, 1, 1}, {1, 0, std::sqrt(2.0)}};
  for (const Durum& d : durumlar) {
    Senaryo sen(AgAyari{}, sinus(440));
    Surucu s(sen);
    s.durum->pan = d.pan;
    const auto [sol, sag] = kazanc_olc(s, 3 * SANIYE);
    EXPECT_NEAR(sol, d.sol, 1e-3) << d.pan;
    EXPECT_NEAR(sag, d.sag, 1e-3) << d.pan;
  }
}

// Two cascaded one-pole low-passes at `fc`, magnitude at `f`.
double iki_kutup(double fc, double f) {
  const double a = 1 - std::exp(-2 * std::numbers::pi * fc / 48000);
  const std::complex<double> z = std::polar(1.0, -2 * std::numbers::pi * f / 48000);
  return std::pow(std::abs(a / (1.0 - (1 - a) * z)), 2);
}

TEST(Oynatma, ParlaklikSuzgeci) {
  struct Durum {
    float parlak;
    double frekans, beklenen;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Durum durumlar[] = {
      {1.0f, 5000, 1.0},
      {0.995f, 5000, 1.0},
      {nan, 5000, 1.0},
      {0.0f, 700, iki_kutup(700, 700)},
      {0.0f, 5000, iki_kutup(700, 5000)},
      {0.5f, 3000, iki_kutup(700 * std::pow(25.714285, 0.5), 3000)},
  };
  for (const Durum& d : durumlar) {
    Senaryo sen(AgAyari{}, sinus(d.frekans));
    Surucu s(sen);
    s.durum->parlak = d.parlak;
    const auto [sol, sag] = kazanc_olc(s, 2 * SANIYE);
    EXPECT_NEAR(sol, d.beklenen, 0.01 * d.beklenen + 1e-4) << d.parlak << " " << d.frekans;
    EXPECT_NEAR(sag, d.beklenen, 0.01 * d.beklenen + 1e-4) << d.parlak << " " << d.frekans;
  }
  EXPECT_LT(iki_kutup(700, 700), 0.6);  // the figures above do filter
}

TEST(Oynatma, ZincireYalnizIlkIsaretliEsKopyalanir) {
  struct Durum {
    bool a, b;
    int beklenen;  // 0 none, 1 a, 2 b
  };
  const Durum durumlar[] = {{true, true, 1}, {false, true, 2}, {false, false, 0}};
  for (const Durum& d : durumlar) {
    Senaryo sa(AgAyari{}, sinus(440)), sb(AgAyari{}, sinus(1000));
    Surucu a(sa), b(sb);
    a.durum->zincir = d.a;
    b.durum->zincir = d.b;
    std::vector<float> tampon(64 * 2, -1.0f);  // shorter than the period
    oynatici::ZincirTamponu z;
    for (int i = 0; i < SANIYE; ++i) {
      z = {tampon, 0, false};
      a.teslim_et();
      b.teslim_et();
      a.isle(0, &z);
      b.isle(0, &z);
    }
    if (d.beklenen == 0) {
      EXPECT_FALSE(z.dolu);
      continue;
    }
    const Surucu& kaynak = d.beklenen == 1 ? a : b;
    ASSERT_TRUE(z.dolu);
    EXPECT_EQ(z.kare, 64u);
    for (std::size_t i = 0; i < tampon.size(); ++i) ASSERT_EQ(tampon[i], kaynak.karisim()[i]) << i;
  }
}

}  // namespace

TEST(Oynatma, TopakliGondericiyeGoreTampon) {
  // The sender's sound server hands its capture over 10 or 20 ms at a time (two or
  // four frames), its clock is 0.3 % off ours, and once its capture stalls for 3 s
  // and loses that audio. The width stays within twice the bursts' 15 ms spread,
  // and the buffer within that plus the largest extra delay (10 ms).
  AgAyari ag;
  ag.yakalama_bloklari_us = {10000, 20000, 10000, 20000, 20000, 10000};
  ag.ppm = 3000;
  ag.yakalama_durmalari = {{15000000, 3000000}};
  Senaryo sen(ag, sinus(440));
  Surucu s(sen);
  float en_cok_titreme = 0, en_cok_gecikme = 0;
  for (int i = 0; i < 40 * SANIYE; ++i) {
    s.donem(0);
    if (i > 5 * SANIYE) {
      en_cok_titreme = std::max(en_cok_titreme, s.durum->titreme_ms.load());
      en_cok_gecikme = std::max(en_cok_gecikme, s.durum->ort_gecikme_ms.load());
    }
  }
  EXPECT_LE(en_cok_titreme, 30.0f);
  EXPECT_LE(en_cok_gecikme, 40.0f);
}
