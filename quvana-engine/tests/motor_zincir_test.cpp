// Peer-audio chain: the commands' clamping and the delay-keeping reader, with
// the playback side scripted block by block.
#include <gtest/gtest.h>

#include <vector>

#include "audio/es_zinciri.hpp"
#include "ses_yanit.hpp"

namespace {

TEST(MotorZincir, SettingsAreClamped) {
  zincir::Ortak o;
  EXPECT_EQ(yanit::zincir_durum_yanit(o, nullptr).dump(),
            R"({"durum":{"acik":false,"karisiyor":false,"kaynak":null,"kaynakBagli":false,"senkronMs":0,"seviye":1.0},)"
            R"("type":"zincir_durum"})");
  struct Ayar {
    std::optional<float> seviye;
    std::optional<std::int32_t> senkron;
    double beklenen_seviye;
    int beklenen_senkron;
  };
  const Ayar tablo[] = {
      {5.0f, 1000, 2.0, 200}, {-1.0f, -1000, 0.0, -200}, {std::numeric_limits<float>::infinity(), {}, 1.0, -200},
      {{}, 30, 1.0, 30},      {0.5f, {}, 0.5, 30},
  };
  for (const auto& a : tablo) {
    auto d = yanit::zincir_ayar_yanit(o, nullptr, a.seviye, a.senkron)["durum"];
    EXPECT_EQ(d["seviye"], a.beklenen_seviye);
    EXPECT_EQ(d["senkronMs"], a.beklenen_senkron);
  }
  yanit::zincir_ayar_yanit(o, nullptr, 1.0f, 0);
}

// The music rate and device delay the capture callback hands the reader.
constexpr std::uint32_t kHiz = 48000;

TEST(MotorZincir, OpensClosesAndKeepsTheDelay) {
  zincir::Ortak o;
  yanit::zincir_ayar_yanit(o, nullptr, 1.0f, 0);
  // Without the network the source reads null and is never connected.
  auto d = yanit::zincir_kaynak_yanit(o, nullptr, std::string("es-1"))["durum"];
  EXPECT_EQ(d["acik"], true);
  EXPECT_TRUE(d["kaynak"].is_null());
  EXPECT_EQ(d["kaynakBagli"], false);

  constexpr std::size_t P = 256;
  std::vector<float> es(2 * P, 0.5f), blok(2 * P);
  // Exactly one block waiting: playing, then straight back to waiting.
  zincir::cikis_yaz(o, es.data(), es.size(), P);
  EXPECT_FALSE(zincir::gonder(o, blok.data(), blok.size(), kHiz, 0));
  EXPECT_EQ(blok[0], 0.0f);
  // More than one block: mixed at the level.
  zincir::cikis_yaz(o, es.data(), es.size(), P);
  zincir::cikis_yaz(o, nullptr, 0, P);  // the peer sent nothing: silence keeps the timing
  EXPECT_TRUE(zincir::gonder(o, blok.data(), blok.size(), kHiz, 0));
  EXPECT_NEAR(blok[10], 0.5f, 1e-6f);
  EXPECT_EQ(zincir::durum(o, nullptr).karisiyor, true);
  EXPECT_EQ(o.OKU.halka->bekleyen(), 2 * 2 * P);  // three blocks in, one out

  // Far too much waiting (over 60 ms beyond the delay): cut back at once.
  for (int k = 0; k < 20; ++k) zincir::cikis_yaz(o, es.data(), es.size(), P);
  EXPECT_TRUE(zincir::gonder(o, blok.data(), blok.size(), kHiz, 0));
  EXPECT_EQ(o.OKU.halka->bekleyen(), 0u);

  // Choosing another peer keeps the ring.
  auto halka = o.OKU.halka;
  yanit::zincir_kaynak_yanit(o, nullptr, std::string("es-2"));
  EXPECT_EQ(o.OKU.halka, halka);

  // An empty id closes it like none.
  EXPECT_EQ(yanit::zincir_kaynak_yanit(o, nullptr, std::string(""))["durum"]["acik"], false);
  EXPECT_FALSE(o.OKU.halka);
  EXPECT_EQ(zincir::durum(o, nullptr).karisiyor, false);
  zincir::cikis_yaz(o, es.data(), es.size(), P);  // closed: nothing happens
  EXPECT_FALSE(zincir::gonder(o, blok.data(), blok.size(), kHiz, 0));
}

TEST(MotorZincir, SyncOffsetAddsToTheDelay) {
  zincir::Ortak o;
  yanit::zincir_ayar_yanit(o, nullptr, 1.0f, 10);  // 480 frames + 96 device frames + one block
  yanit::zincir_kaynak_yanit(o, nullptr, std::string("es"));
  constexpr std::size_t P = 256;
  std::vector<float> es(2 * P, 0.25f), blok(2 * P);
  int bloklar = 0;
  while (!zincir::gonder(o, blok.data(), blok.size(), kHiz, 96) && bloklar < 10) {
    zincir::cikis_yaz(o, es.data(), es.size(), P);
    ++bloklar;
  }
  // 832 frames are needed before mixing starts: four blocks (1024 frames).
  EXPECT_EQ(bloklar, 4);
  yanit::zincir_kaynak_yanit(o, nullptr, std::nullopt);
  yanit::zincir_ayar_yanit(o, nullptr, 1.0f, 0);
}

}  // namespace
