// The audio endpoint: peer commands, coding and packet flags, frame-length and
// raw switching, capture resampling, no allocation or freeing on the audio thread.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <cstdlib>
#include <cstring>
#include <new>
#include <numbers>

#include "../../ortak/tests/ayirma_sayaci.hpp"
#include "sahte_es.hpp"
#include "ses_ucu.hpp"

using namespace akis;
using test::Bayt;

namespace {

class Uc : public ::testing::Test {
 protected:
  void SetUp() override {
    ag = test::yerel_ag(g, nullptr, false);  // the test plays the sender's part
    ASSERT_TRUE(ag);
  }
  void kur(std::uint32_t hiz = 48000, int kanal = 2, std::size_t blok = 480) {
    std::string hata;
    uc = ag->ses_ucu(hiz, blok, kanal, hata);
    ASSERT_TRUE(uc) << hata;
    // The test reads the packets instead of the sender thread.
    std::lock_guard k(ag->ortak()->giden_kilidi);
    giden = std::move(ag->ortak()->giden);
    ag->ortak()->giden.reset();
  }
  void es_ekle(const std::string& kimlik, int n = 1) {
    std::vector<EsOgesi> liste;
    {
      std::lock_guard k(ag->ortak()->es_kilidi);
      for (auto& e : ag->ortak()->esler) liste.push_back({e.kimlik, e.ayarli_adres, e.anahtar});
    }
    for (int i = 0; i < n; ++i)
      liste.push_back({n == 1 ? kimlik : kimlik + std::to_string(i), *Adres::oku("127.0.0.1:9"), test::anahtar(1)});
    ag->esle(liste);
  }
  // One period of a 440 Hz tone.
  void period(std::size_t kare, bool gonder = true) {
    std::vector<float> y(kare * uc_kanal), c(kare * 2, 0.0f);
    for (std::size_t i = 0; i < kare; ++i)
      for (std::size_t ch = 0; ch < uc_kanal; ++ch)
        y[i * uc_kanal + ch] = 0.3f * static_cast<float>(std::sin(2 * std::numbers::pi * 440 * (faz++) / 48000.0));
    uc->isle(y, c, gonder);
  }
  std::vector<sifre::mesaj::Ses> paketler() {
    std::vector<sifre::mesaj::Ses> v;
    GidenPaket p;
    while (giden && giden->al(p)) {
      saklanan.emplace_back(p.bayt.begin(), p.bayt.begin() + p.uzunluk);
      v.push_back(*sifre::mesaj::ses_oku(saklanan.back()));
    }
    return v;
  }

  test::Gunlukcu g;
  std::shared_ptr<Ag> ag;
  std::unique_ptr<SesUcu> uc;
  std::optional<GidenTuketici> giden;
  std::deque<Bayt> saklanan;
  std::size_t uc_kanal = 2;
  std::uint64_t faz = 0;
};

}  // namespace

TEST_F(Uc, EsYokkenKodlamaz) {
  kur();
  EXPECT_TRUE(ag->ses_ucu_canli());
  period(480);
  EXPECT_EQ(uc->sira(), 0u);
  EXPECT_TRUE(paketler().empty());
  uc.reset();
  EXPECT_FALSE(ag->ses_ucu_canli());
}

TEST_F(Uc, PaketlerVeYedek) {
  kur();
  es_ekle("a");
  period(480);
  ASSERT_EQ(uc->es_sayisi(), 1u);
  auto p = paketler();
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(p[0].sira, 0u);
  EXPECT_EQ(p[1].sira, 1u);
  EXPECT_EQ(p[0].ornek, 240);
  EXPECT_EQ(p[0].kanal, 2);
  EXPECT_EQ(p[0].bayrak, 0);
  EXPECT_TRUE(p[0].yedek.empty());
  EXPECT_EQ(Bayt(p[1].yedek.begin(), p[1].yedek.end()), Bayt(p[0].asil.begin(), p[0].asil.end()));
  // CELT-only, one 5 ms frame.
  EXPECT_EQ(p[0].asil[0] & 0x83, 0x80);
  EXPECT_EQ(120 << ((p[0].asil[0] >> 3) & 3), 240);
  // Sending off: nothing coded.
  period(480, false);
  EXPECT_TRUE(paketler().empty());
}

TEST_F(Uc, CerceveUzunluguDegisimi) {
  kur();
  es_ekle("a");
  period(480);
  paketler();
  ag->ortak()->istenen_cerceve = 120;
  period(240);
  auto p = paketler();
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(p[0].ornek, 120);
  EXPECT_TRUE(p[0].yedek.empty());  // first after the change
  EXPECT_FALSE(p[1].yedek.empty());
  EXPECT_EQ(p[0].bayrak, 0);
  // Back to 240: 3200 more packets at 120, all flagged.
  ag->ortak()->istenen_cerceve = 240;
  std::size_t n120 = 0;
  bool hepsi_isaretli = true;
  while (n120 < 3200) {
    period(480);
    for (const auto& s : paketler()) {
      if (s.ornek != 120) break;
      ++n120;
      hepsi_isaretli &= (s.bayrak & 2) != 0;
    }
  }
  EXPECT_EQ(n120, 3200u);
  EXPECT_TRUE(hepsi_isaretli);
  period(480);
  p = paketler();
  ASSERT_FALSE(p.empty());
  EXPECT_EQ(p.back().ornek, 240);
  EXPECT_EQ(uc->cerceve(), 240u);
  // A request back to 120 during the countdown cancels it.
  ag->ortak()->istenen_cerceve = 120;
  period(240);
  ag->ortak()->istenen_cerceve = 240;
  period(240);
  ag->ortak()->istenen_cerceve = 120;
  period(240);
  p = paketler();
  EXPECT_EQ(p.back().bayrak & 2, 0);
  EXPECT_EQ(uc->cerceve(), 120u);
}

TEST_F(Uc, HamSes) {
  kur();
  es_ekle("a");
  ag->ortak()->ham_istek = true;
  period(480);
  auto p = paketler();
  ASSERT_FALSE(p.empty());
  EXPECT_EQ(p[0].bayrak & 4, 0);  // raw only at 120 samples
  ag->ortak()->istenen_cerceve = 120;
  period(240);
  p = paketler();
  ASSERT_FALSE(p.empty());
  EXPECT_EQ(p[0].bayrak, 4);
  EXPECT_EQ(p[0].asil.size(), 120u * 2 * 2);
  EXPECT_FALSE(p[0].yedek.empty());  // this frame's Opus
  // The PCM is the capture, 16-bit.
  std::int16_t pcm0;
  std::memcpy(&pcm0, p[0].asil.data(), 2);
  EXPECT_LE(std::abs(pcm0), 32767 * 0.31);
  // Leaving raw mode: 3200 flagged packets, then Opus without a previous frame.
  ag->ortak()->ham_istek = false;
  std::size_t ham = 0;
  while (ham < 3200) {
    period(480);
    for (const auto& s : paketler()) {
      if (!(s.bayrak & 4)) break;
      EXPECT_TRUE(s.bayrak & 2);
      ++ham;
    }
  }
  period(240);
  p = paketler();
  ASSERT_FALSE(p.empty());
  EXPECT_EQ(p.back().bayrak & 4, 0);
  EXPECT_FALSE(uc->ham_etkin());
}

TEST_F(Uc, KomutlarVeIade) {
  kur();
  es_ekle("a");
  period(480, false);
  ASSERT_EQ(uc->es_sayisi(), 1u);
  std::shared_ptr<kuyruk::Kuyruk<GelenPaket>> ilk;
  std::shared_ptr<EsDurumu> durum;
  {
    std::lock_guard k(ag->ortak()->es_kilidi);
    ilk = ag->ortak()->esler[0].gelen->k;
    durum = ag->ortak()->esler[0].durum;
  }
  // A second add for the same id replaces the first, which comes back to be freed.
  {
    std::lock_guard k(ag->ortak()->uc_kilidi);
    auto [u, t] = kuyruk::yap<GelenPaket>(GELEN_HALKA);
    ASSERT_TRUE(ag->ortak()->uc->ekle("a", t, durum));
  }
  period(480, false);
  EXPECT_EQ(uc->es_sayisi(), 1u);
  EXPECT_EQ(ilk.use_count(), 3);  // here, the peer entry and the returned object
  ag->cop_topla();
  EXPECT_EQ(ilk.use_count(), 2);
  // Sixteen at most.
  es_ekle("b", 16);
  period(480, false);
  EXPECT_EQ(uc->es_sayisi(), 16u);
  ag->esle({});
  period(480, false);
  EXPECT_EQ(uc->es_sayisi(), 0u);
}

TEST_F(Uc, CihazHiziCevrilir) {
  uc_kanal = 1;
  kur(44100, 1, 441);
  es_ekle("a");
  for (int i = 0; i < 20; ++i) period(441);  // 200 ms
  const auto p = paketler();
  EXPECT_GE(p.size(), 38u);
  EXPECT_LE(p.size(), 40u);
  EXPECT_EQ(p[0].kanal, 1);
}

TEST_F(Uc, SesIsParcacigiBellekAyirmaz) {
  kur();
  es_ekle("a", 4);
  for (int i = 0; i < 50; ++i) period(480);
  paketler();
  // Commands and returns, raw mode and frame switching, all within the period.
  ag->ortak()->istenen_cerceve = 120;
  ag->ortak()->ham_istek = true;
  es_ekle("b", 2);
  ag->es_cikar("a0");
  ayirma::ayrilan = 0;
  ayirma::birakilan = 0;
  for (int i = 0; i < 200; ++i) {
    std::vector<float> y(480 * 2, 0.1f), c(480 * 2, 0.0f);
    ayirma::bu_is = true;
    uc->isle(y, c, true);
    ayirma::bu_is = false;
  }
  EXPECT_EQ(ayirma::ayrilan.load() + ayirma::birakilan.load(), 0u);
  EXPECT_EQ(uc->es_sayisi(), 5u);
}
