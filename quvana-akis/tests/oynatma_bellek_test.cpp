// The per-period playout must not allocate: this binary counts every operator new
// made while the playout runs, after a warm-up, over a busy scripted network.
#include <gtest/gtest.h>

#include "../../ortak/tests/ayirma_sayaci.hpp"
#include "../sim/simulator.hpp"
#include "oynatma.hpp"

namespace {

TEST(OynatmaBellek, DonemYoluAyirmaz) {
  // Sanity: the counter sees allocations.
  ayirma::hepsi = true;
  auto* deneme = new std::vector<int>(8);
  ayirma::hepsi = false;
  delete deneme;
  ASSERT_GT(ayirma::ayrilan.load(), 0u);
  ayirma::ayrilan = 0;

  simulator::AgAyari ag;
  ag.dagilim = simulator::AgAyari::Ustel;
  ag.titreme_us = 1500;
  ag.kayip = 0.02;
  ag.patlama = 0.002;
  ag.patlama_uzunlugu = 6;
  ag.sira_bozma = 0.01;
  ag.ppm = 100;
  ag.takilmalar = {{5000000, 20000}, {11000000, 40000}};
  ag.kesintiler = {{15000000, 300000}};
  simulator::Sinyal sinyal;
  sinyal.tur = simulator::Sinyal::Tarama;
  // Frame length, raw PCM and transition flags change along the way.
  simulator::Senaryo sen(ag, sinyal, [](std::uint32_t s) {
    const std::uint32_t k = s % 3000;
    simulator::Karar karar;
    karar.ornek = k < 1000 ? 240 : 120;
    karar.ham = k >= 1800 && k < 2600;
    karar.uzayacak = k >= 2500;
    return karar;
  });
  simulator::Surucu s(sen, 44100, 256);
  s.durum->parlak = 0.4f;
  s.durum->pan = 0.3f;
  s.durum->zincir = true;
  std::vector<float> zincir_tamponu(256 * 2);

  const int saniye = 44100 / 256;
  std::uint64_t uyari = 0;
  for (int i = 0; i < 24 * saniye; ++i) {
    const double t = double(i) / saniye;
    std::uint8_t kip = 0;
    if (t >= 3 && t < 9) kip = 2;
    if (t >= 12 && t < 18) kip = 2;
    if (t >= 18) kip = 1;
    if ((i == 3 * saniye + 1) || (i == 12 * saniye + 1)) s.es->oynatici.ceza = 2880;
    s.teslim_et();
    oynatici::ZincirTamponu z{zincir_tamponu, 0, false};
    const bool say = t >= 2;
    ayirma::hepsi = say;
    s.isle(kip, &z);
    ayirma::hepsi = false;
    if (say && ayirma::ayrilan.load() != uyari) {
      ADD_FAILURE() << "allocation in the playout at " << t << " s";
      uyari = ayirma::ayrilan.load();
    }
  }
  EXPECT_EQ(ayirma::ayrilan.load(), 0u);
  // The busy paths were really taken.
  EXPECT_GT(s.es->atlama_sayisi, 0u);
  EXPECT_GT(s.es->takilma_sayisi, 0u);
  EXPECT_GT(s.es->esitleme_sayisi, 0u);
  EXPECT_GT(s.es->oynatici.gizlenen, 0u);
  EXPECT_GT(s.es->oynatici.kayip, 0u);
}

}  // namespace
