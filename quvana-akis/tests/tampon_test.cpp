#include "tampon.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "../sim/simulator.hpp"

namespace {

using oynatici::Oynatici;
using oynatici::PROFILLER;

constexpr std::size_t KAPASITE = 30000;

std::vector<std::uint8_t> dolgu(std::size_t n = 20) { return std::vector<std::uint8_t>(n, 0x55); }

void al(Oynatici& o, std::uint32_t sira, std::uint64_t t, std::uint16_t ornek = 240) {
  const auto b = dolgu();
  o.paket_al(sira, ornek, b, {}, 0, t);
}

void al(Oynatici& o, const simulator::Paket& p, std::uint64_t t) {
  o.paket_al(p.sira, p.ornek, p.asil, p.ikinci, p.ham_kanal, t);
}

// Regular 5 ms arrivals for sequences [ilk, son) starting at `t0`.
void duzenli(Oynatici& o, std::uint32_t ilk, std::uint32_t son, std::uint64_t t0) {
  for (std::uint32_t s = ilk; s < son; ++s) al(o, s, t0 + std::uint64_t(s - ilk) * 5000);
}

TEST(Tampon, SiraAtlamalari) {
  struct Adim {
    std::uint32_t sira;
    std::uint32_t taban;
    std::uint64_t kayip;
  };
  const Adim adimlar[] = {{1000, 1000, 0}, {1100, 1037, 37}, {1300, 1300, 37}};
  Oynatici o(KAPASITE);
  std::uint64_t t = 1000000;
  for (const Adim& a : adimlar) {
    al(o, a.sira, t += 5000);
    ASSERT_TRUE(o.taban());
    EXPECT_EQ(*o.taban(), a.taban) << a.sira;
    EXPECT_EQ(o.kayip, a.kayip) << a.sira;
  }
  // The jump to 1300 reset the player: 1100 is gone, the new packet is kept.
  EXPECT_FALSE(o.yuva(1100).gecerli && o.yuva(1100).sira == 1100);
  EXPECT_TRUE(o.yuva(1300).gecerli);
  EXPECT_EQ(o.alinan, 3u);
}

TEST(Tampon, GecPaketOlculurAmaSaklanmaz) {
  Oynatici o(KAPASITE);
  al(o, 1000, 1000000);
  al(o, 995, 1001000);
  EXPECT_EQ(o.alinan, 2u);
  EXPECT_EQ(o.gecikme_sayisi(), 2u);
  EXPECT_EQ(*o.taban(), 1000u);
  EXPECT_FALSE(o.yuva(995).gecerli && o.yuva(995).sira == 995);
}

TEST(Tampon, Genislik) {
  struct Durum {
    std::vector<double> d;
    double q;
    double beklenen;
  };
  std::vector<double> yuz(99, 0.0);
  yuz.push_back(100000);
  const Durum durumlar[] = {
      {{0, 1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000}, 1.0, 9000},
      {{0, 1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000, 10000}, 0.5, 7500},
      {yuz, 0.99, 3000},  // the tail above the quantile adds at most 3 ms
      {{4200}, 0.99, 0},
      {{}, 1.0, 0},
  };
  std::array<double, 600> is{};
  for (const Durum& d : durumlar) EXPECT_DOUBLE_EQ(oynatici::genislik(d.d, d.q, is), d.beklenen);
}

TEST(Tampon, TitremeGenisligiKurali) {
  struct Durum {
    std::uint32_t paket;  // regular packets, one of them 5 ms late
    double beklenen_us;
  };
  // Few delays: the largest counts; many: the 99th percentile plus half the tail.
  const Durum durumlar[] = {{10, 5000}, {100, 2500}, {1, 1000}};
  for (const Durum& d : durumlar) {
    Oynatici o(KAPASITE);
    for (std::uint32_t s = 0; s < d.paket; ++s)
      al(o, s, 1000000 + std::uint64_t(s) * 5000 + (s == d.paket / 2 && d.paket > 1 ? 5000 : 0));
    EXPECT_DOUBLE_EQ(o.titreme_us(2000000), d.beklenen_us) << d.paket;
  }
  Oynatici bos(KAPASITE);
  EXPECT_EQ(bos.titreme_us(0), 0.0);
  // Perfectly regular arrivals still give the 1 ms floor.
  Oynatici duz(KAPASITE);
  duzenli(duz, 0, 50, 1000000);
  EXPECT_EQ(duz.titreme_us(2000000), 1000.0);
}

TEST(Tampon, GondericiSaatHiziTitremeSayilmaz) {
  struct Durum {
    double oran;   // the sender's frame clock against ours
    double ek_us;  // real jitter on top: uniform 0..this, or exponential with this mean
    bool ustel;
    double en_az_us, en_cok_us;
  };
  // A steady rate difference alone leaves the 1 ms floor; jitter on top of it
  // still reads as that jitter.
  const Durum durumlar[] = {
      {0.987, 0, false, 1000, 1000},     {1.013, 0, false, 1000, 1000},
      {0.995, 0, false, 1000, 1000},     {1.0, 4000, false, 3500, 4500},
      {0.987, 4000, false, 3500, 4500},  {1.013, 4000, false, 3500, 4500},
      {1.0, 3000, true, 12000, 16500},   {0.987, 3000, true, 12000, 16500},
  };
  for (const Durum& d : durumlar) {
    Oynatici o(KAPASITE);
    std::mt19937_64 r(3);
    std::uniform_real_distribution<double> tek(0.0, 1.0);
    std::uint64_t t = 0;
    for (std::uint32_t s = 0; s < 2400; ++s) {  // 12 s
      const double ek = d.ustel ? -std::log(1 - tek(r)) * d.ek_us : tek(r) * d.ek_us;
      t = std::max(t, 1000000 + std::uint64_t(double(s) * 5000 / d.oran + ek));
      al(o, s, t);
    }
    const double w = o.titreme_us(t);
    EXPECT_GE(w, d.en_az_us) << d.oran << " " << d.ek_us;
    EXPECT_LE(w, d.en_cok_us) << d.oran << " " << d.ek_us;
  }
}

TEST(Tampon, SicramaKaydedilmez) {
  struct Durum {
    std::uint64_t gec_us;
    bool ilk_kayit, ikinci_kayit;
  };
  // The first late packet follows a long gap; the second comes 5 ms after it.
  const Durum durumlar[] = {
      {70000, false, false},  // beyond 60 ms: a spike whatever the gap
      {40000, false, true},   // above the 30 ms threshold only with a long gap
      {20000, true, true},
  };
  for (const Durum& d : durumlar) {
    Oynatici o(KAPASITE);
    const std::uint64_t t0 = 1000000;
    duzenli(o, 0, 200, t0);
    auto sayi = o.gecikme_sayisi();
    al(o, 200, t0 + 200 * 5000 + d.gec_us);
    EXPECT_EQ(o.gecikme_sayisi() > sayi, d.ilk_kayit) << d.gec_us;
    sayi = o.gecikme_sayisi();
    al(o, 201, t0 + 201 * 5000 + d.gec_us);
    EXPECT_EQ(o.gecikme_sayisi() > sayi, d.ikinci_kayit) << d.gec_us;
    if (!d.ikinci_kayit) {
      EXPECT_EQ(o.son_d(), 0.0);
    }
  }
}

TEST(Tampon, SicramaBosalmaAdiminiGeriAlir) {
  Oynatici o(KAPASITE);
  const std::uint64_t t0 = 1000000;
  duzenli(o, 0, 200, t0);
  while (o.siradakini_coz()) {
    if (o.bosalma > 0) break;
  }
  ASSERT_EQ(o.ceza, 96.0);
  al(o, *o.taban(), t0 + std::uint64_t(*o.taban()) * 5000 + 70000);
  EXPECT_EQ(o.ceza, 0.0);
}

TEST(Tampon, VarisRaporu) {
  struct Durum {
    const char* ad;
    std::vector<std::uint64_t> desen;  // gaps repeated for 10 s
    float topak, aralik;
  };
  const Durum durumlar[] = {
      {"5 ms", {5000}, 0, 7},
      {"2.5 ms", {2500}, 0, 3},
      {"pairs", {0, 10000}, 50, 12},
      {"long gaps", {150000}, 0, 150},
  };
  for (const Durum& d : durumlar) {
    Oynatici o(KAPASITE);
    std::uint64_t t = 1000000;
    std::uint32_t s = 0;
    for (std::size_t i = 0; t <= 1000000 + 10000000 + 150000; ++i) {
      al(o, s++, t);
      t += d.desen[i % d.desen.size()];
    }
    EXPECT_FLOAT_EQ(o.rapor().topak_yuzde, d.topak) << d.ad;
    EXPECT_FLOAT_EQ(o.rapor().aralik_ms, d.aralik) << d.ad;
  }
}

TEST(Tampon, GecKalmaDakikada) {
  struct Durum {
    const char* ad;
    int art_arda;  // consecutive packets 5 ms late, once a second
    float beklenen;
  };
  // Late events closer than 50 ms to the previous one count once.
  const Durum durumlar[] = {{"single", 1, 60}, {"pairs", 2, 60}, {"none", 0, 0}};
  for (const Durum& d : durumlar) {
    Oynatici o(KAPASITE);
    const std::uint64_t t0 = 1000000;
    for (std::uint32_t s = 0; s <= 2000; ++s) {
      const std::uint32_t saniyede = s % 200;
      const bool gec = saniyede >= 100 && saniyede < 100 + std::uint32_t(d.art_arda);
      const std::uint64_t t = t0 + std::uint64_t(s) * 5000 + (gec ? 5000 : 0);
      if (s % 50 == 0) o.titreme_us(t);
      al(o, s, t);
    }
    EXPECT_FLOAT_EQ(o.rapor().takilma_dk, d.beklenen) << d.ad;
  }
}

TEST(Tampon, YedekTekKaybiOnarir) {
  simulator::Gonderici g(simulator::Sinyal{});
  std::vector<simulator::Paket> p;
  for (int i = 0; i < 10; ++i) p.push_back(g.sonraki({240, false, false}));
  for (bool yedekli : {true, false}) {
    Oynatici o(KAPASITE);
    std::uint64_t t = 1000000;
    for (const auto& k : p) {
      if (k.sira == 5) continue;
      simulator::Paket kopya = k;
      if (!yedekli) kopya.ikinci.clear();
      al(o, kopya, t += 5000);
    }
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(o.siradakini_coz());
    EXPECT_EQ(o.kayip, yedekli ? 0u : 1u);
    EXPECT_EQ(o.gizlenen, yedekli ? 0u : 1u);
    EXPECT_EQ(o.halka.sayi, 2400u);
  }
}

TEST(Tampon, DokuzEksikKareSekizGizleme) {
  simulator::Gonderici g(simulator::Sinyal{});
  Oynatici o(KAPASITE);
  std::uint64_t t = 1000000;
  for (std::uint32_t s = 0; s < 14; ++s) {
    auto k = g.sonraki({240, false, false});
    if (s < 4 || s == 13) {
      k.ikinci.clear();
      al(o, k, t);
    }
    t += 5000;
  }
  for (int i = 0; i < 4 + 8; ++i) EXPECT_TRUE(o.siradakini_coz()) << i;
  EXPECT_FALSE(o.siradakini_coz());
  EXPECT_EQ(*o.taban(), 12u);
  EXPECT_EQ(o.bosalma, 0u);  // something newer had arrived: losses, not underruns
  EXPECT_GE(o.kayip, 8u);
}

TEST(Tampon, BosalmaCezayiSinirliBuyutur) {
  struct Durum {
    int profil;
    std::vector<double> ceza;  // after each underrun run
  };
  const Durum durumlar[] = {
      {0, {96, 192, 288, 384, 480, 480}},
      {1, {0, 0}},
      {2, {192, 384, 576}},
  };
  for (const Durum& d : durumlar) {
    Oynatici o(KAPASITE);
    o.profil_yukle(PROFILLER[std::size_t(d.profil)]);
    std::uint64_t t = 1000000;
    al(o, 0, t);
    for (double beklenen : d.ceza) {
      ASSERT_TRUE(o.siradakini_coz());
      ASSERT_TRUE(o.siradakini_coz());  // nothing newer: an underrun concealment
      ASSERT_TRUE(o.siradakini_coz());  // same run, no further growth
      EXPECT_EQ(o.ceza, beklenen) << d.profil;
      al(o, *o.taban(), t += 15000);
    }
  }
}

// Drains the decoded ring into `kayit`.
void bosalt(Oynatici& o, std::vector<float>& kayit) {
  for (std::size_t i = 0; i < o.halka.sayi; ++i) {
    const float* k = o.halka.kare(i);
    kayit.push_back(k[0]);
  }
  o.halka.temizle();
}

// Lag (in samples) at which `cikti` best matches `kaynak` around `merkez`.
std::pair<int, double> gecikme(const std::vector<float>& kaynak, const std::vector<float>& cikti,
                               std::size_t merkez, int en_cok) {
  constexpr std::size_t PENCERE = 480;
  int en_iyi = 0;
  double en_iyi_r = -2;
  for (int g = 0; g <= en_cok; ++g) {
    double xy = 0, xx = 0, yy = 0;
    for (std::size_t i = merkez - PENCERE / 2; i < merkez + PENCERE / 2; ++i) {
      const double x = kaynak[i - std::size_t(g)], y = cikti[i];
      xy += x * y;
      xx += x * x;
      yy += y * y;
    }
    const double r = xy / std::sqrt(xx * yy + 1e-12);
    if (r > en_iyi_r) {
      en_iyi_r = r;
      en_iyi = g;
    }
  }
  return {en_iyi, en_iyi_r};
}

TEST(Tampon, HamIleOpusArasindaSesKaybolmazCiftlenmez) {
  simulator::Sinyal sinyal;
  sinyal.tur = simulator::Sinyal::Tarama;
  sinyal.donem_sn = 0.5;
  simulator::Gonderici g(sinyal);
  // Opus, raw, Opus, raw; one raw frame lost and restored from the next packet.
  auto ham = [](std::uint32_t s) { return (s >= 200 && s < 400) || s >= 600; };
  Oynatici o(KAPASITE);
  std::vector<float> cikti;
  std::uint64_t t = 1000000;
  for (std::uint32_t s = 0; s < 800; ++s) {
    const auto p = g.sonraki({120, ham(s), false});
    if (s != 300) al(o, p, t += 2500);
    if (s == 300) continue;
    if (s == 301) {
      ASSERT_TRUE(o.siradakini_coz());
    }
    ASSERT_TRUE(o.siradakini_coz());
    bosalt(o, cikti);
  }
  EXPECT_EQ(o.kayip, 1u);
  EXPECT_EQ(o.gizlenen, 0u);
  // Opus lags raw PCM by one frame: the output ends one frame longer because it ends
  // in raw mode; the lag is the same before and after every switch.
  ASSERT_EQ(cikti.size(), 800u * 120 + 120);
  std::vector<float> kaynak(cikti.size());
  for (std::size_t i = 0; i < kaynak.size(); ++i) kaynak[i] = sinyal.ornek(i, 0);
  // Raw frames play exactly, one frame behind their input position (the Opus lag).
  for (std::uint32_t k = 0; k < 800; ++k) {
    if (!ham(k) || k == 300) continue;
    float en_cok = 0;
    for (std::size_t i = k * 120; i < k * 120 + 120; ++i)
      en_cok = std::max(en_cok, std::abs(cikti[i + 120] - kaynak[i]));
    ASSERT_LT(en_cok, 1e-3) << "raw frame " << k;
  }
  // Opus frames carry the same lag, also right after leaving raw mode.
  for (std::size_t merkez : {100u, 197u, 403u, 500u, 597u}) {
    const auto [g2, r] = gecikme(kaynak, cikti, merkez * 120, 400);
    EXPECT_NEAR(g2, 120, 2) << "frame " << merkez;
    EXPECT_GT(r, 0.95) << "frame " << merkez;
  }
}

}  // namespace

// A sender whose sound server hands its audio over in bursts: per burst two or four
// frames at once (every 10 or 20 ms of its clock). Its clock may run off ours or
// change pace, and its capture may stall and lose audio (the sequence numbers go
// on where they stopped). The width must read about the burst's own spread: never
// more than twice it, and after the first seconds not much less.
TEST(Tampon, TopakliGondericiGenisligi) {
  struct Durum {
    const char* ad;
    double kare_us;
    double oran_ilk, oran_son;  // the sender's frame period against ours, before and after 15 s
    double durma_sn;            // the capture stalls this long at 15 s
  };
  const Durum durumlar[] = {
      {"bursts", 5000, 1, 1, 0},
      {"2.5 ms frames", 2500, 1, 1, 0},
      {"fast clock", 5000, 0.994, 0.994, 0},
      {"slow clock", 5000, 1.008, 1.008, 0},
      {"drifting clock", 5000, 1.004, 0.996, 0},
      {"short stall", 5000, 1, 1, 0.4},
      {"stall", 5000, 1.003, 1.003, 2},
      {"long stall", 5000, 0.997, 0.997, 6},
      {"2.5 ms frames, stall", 2500, 1, 1, 2},
  };
  for (const Durum& d : durumlar) {
    Oynatici o(KAPASITE);
    std::mt19937_64 r(11);
    const auto ornek = std::uint16_t(d.kare_us * 48 / 1000);
    const double yayilim = 3 * d.kare_us;  // four frames handed over at once
    double gonderen = 0, t = 1e6;           // sender's audio time; arrival time
    std::uint32_t s = 0;
    bool durdu = false;
    double en_cok = 0;
    while (t < 40e6) {
      const int n = r() % 2 ? 2 : 4;
      const double oran = gonderen < 15e6 ? d.oran_ilk : d.oran_son;
      if (!durdu && gonderen >= 15e6) {
        durdu = true;
        t += d.durma_sn * 1e6;
      }
      gonderen += n * d.kare_us;
      t += n * d.kare_us * oran;
      for (int k = 0; k < n; ++k) al(o, s++, std::uint64_t(t) + std::uint64_t(k) * 30, ornek);
      const double w = o.titreme_us(std::uint64_t(t));
      if (t > 5e6) en_cok = std::max(en_cok, w);
    }
    EXPECT_LE(en_cok, 2 * yayilim) << d.ad;
    EXPECT_GE(o.titreme_us(std::uint64_t(t) + 250000), 0.5 * yayilim) << d.ad;
  }
}
