// The network commands' effects and replies, with and without a network.
#include <gtest/gtest.h>

#include "udp_yanit.hpp"
#include "sahte_es.hpp"
#include "ag_yuvasi.hpp"

using namespace akis;
using yanit::json;

namespace {
// Calls the yanit::udp_* functions directly and checks both the JSON they return and the state
// they leave behind in Ag or Anahtarlar. Each case gets a fresh Ag from SetUp; those about gains,
// levels or status first fill the peer table through udp_esler. Peer entries are read under
// es_kilidi, which is held for the inspection and not across the calls being tested.
class Komutlar : public ::testing::Test {
 protected:
  void SetUp() override { ag = test::yerel_ag(g, nullptr, false); }  // no sender: cases set its fields
  test::Gunlukcu g;
  std::shared_ptr<Ag> ag;
  const std::string k1 = sifre::anahtar_metni(test::anahtar(1));
};
}  // namespace

TEST_F(Komutlar, AgYokken) {
  const std::shared_ptr<Ag> yok;
  EXPECT_EQ(yanit::udp_bilgi(yok), json::parse(R"({"type":"udp_bilgi","hazir":false,"port":0})"));
  // The peer offered is well formed, yet the count is 0 because there is no table to put it in.
  EXPECT_EQ(yanit::udp_esler(yok, {{"a", "10.0.0.1", 1, k1, {}}})["sayi"], 0);
  EXPECT_EQ(yanit::udp_kazanc(yok, {}, 1, 0, 1), json::parse(R"({"type":"udp_kazanc_tamam"})"));
  EXPECT_EQ(yanit::udp_durum(yok), json::parse(R"({"type":"udp_durum","esler":[]})"));
  EXPECT_EQ(yanit::udp_seviye(yok), json::parse(R"({"type":"udp_seviye","s":{}})"));
  EXPECT_EQ(yanit::udp_aktarici(yok, {}, {}, true, {}), json::parse(R"({"type":"udp_aktarici_tamam","hazir":false})"));
  // The profile is stored even without a network.
  akis::Anahtarlar a;
  EXPECT_EQ(yanit::udp_kip(a, 2)["kip"], 2);
  EXPECT_EQ(a.ISTENEN_KIP.load(), 2);
}

TEST_F(Komutlar, Bilgi) {
  const json b = yanit::udp_bilgi(ag);
  EXPECT_EQ(b["type"], "udp_bilgi");
  EXPECT_EQ(b["hazir"], false);
  EXPECT_EQ(b["port"], ag->yerel_port());
  EXPECT_TRUE(b["public_ip"].is_null());
  EXPECT_EQ(b["public_port"], 0);
  EXPECT_TRUE(b["local_ip"].is_null());
  EXPECT_EQ(b["anahtar"].get<std::string>().size(), 44u);
  EXPECT_EQ(b["tel"], 2);
  EXPECT_EQ(b["aktarma"], ag->aktarma_kimligi());
  EXPECT_EQ(b["aktarici_hazir"], false);
}

TEST_F(Komutlar, EslerGirdileri) {
  const std::string k43 = k1.substr(0, 43);
  // Three of the six survive. A key one character short, an IPv4 address with three parts and an
  // IPv6 address without brackets each cost the whole entry. Blanks around a key do not matter,
  // and a bad relay id (7 bytes, or not hex) still leaves the peer accepted.
  const std::vector<yanit::EsGirdisi> girdiler = {
      {"kisa_anahtar", "10.0.0.1", 1, k43, {}},
      {"gecerli", "10.0.0.2", 2, "  " + k1 + "\n", std::string("0011223344556677")},
      {"id14", "10.0.0.3", 3, k1, std::string("00112233445566")},
      {"bozuk_ip", "10.0.0", 4, k1, {}},
      {"v6_koseli", "[::1]", 5, k1, std::string("zz")},
      {"v6_koseli_degil", "::1", 6, k1, {}},
  };
  EXPECT_EQ(yanit::udp_esler(ag, girdiler), json::parse(R"({"type":"udp_esler_tamam","sayi":3})"));
  std::lock_guard k(ag->ortak()->es_kilidi);
  const auto& e = ag->ortak()->esler;
  // Stops the case here on a wrong size, since the lines below index up to e[2].
  ASSERT_EQ(e.size(), 3u);
  EXPECT_EQ(e[0].kimlik, "gecerli");
  EXPECT_EQ(e[0].aktarma_kimligi, (KimlikBayt{0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77}));
  EXPECT_EQ(e[1].kimlik, "id14");
  EXPECT_FALSE(e[1].aktarma_kimligi.has_value());
  EXPECT_EQ(e[2].adres.metin(), "[::1]:5");
}

// A peer sent again without a relay id must lose the one it had; merging the new list into the old
// entry would keep it.
TEST_F(Komutlar, EslerAktarmaKimliginiTemizler) {
  yanit::udp_esler(ag, {{"a", "10.0.0.1", 1, k1, std::string("0011223344556677")}});
  yanit::udp_esler(ag, {{"a", "10.0.0.1", 1, k1, {}}});
  std::lock_guard k(ag->ortak()->es_kilidi);
  EXPECT_FALSE(ag->ortak()->esler.at(0).aktarma_kimligi.has_value());
}

TEST_F(Komutlar, KazancSinirlari) {
  yanit::udp_esler(ag, {{"a", "10.0.0.1", 1, k1, {}}});
  // The lambda runs at once, so the lock is released before udp_kazanc is called. Reading the
  // results through this one handle also shows that udp_kazanc changes the peer's existing state
  // instead of replacing it.
  auto durum = [&] {
    std::lock_guard k(ag->ortak()->es_kilidi);
    return ag->ortak()->esler.at(0).durum;
  }();
  struct Durum {
    float gain, pan, parlak;
    float kazanc, pan_, parlak_;
  };
  // Gain is held to 0..4 (-1 gives 0, 9 gives 4) and pan to -1..1 (2 gives 1, -3 gives -1). A
  // brightness of NaN becomes 1, while 0.5 passes unchanged.
  for (const auto& d : std::vector<Durum>{{-1, 0, 1, 0, 0, 1}, {9, 2, 0.5f, 4, 1, 0.5f}, {2, -3, NAN, 2, -1, 1}}) {
    EXPECT_EQ(yanit::udp_kazanc(ag, std::string("a"), d.gain, d.pan, d.parlak)["type"], "udp_kazanc_tamam");
    EXPECT_EQ(durum->kazanc.load(), d.kazanc);
    EXPECT_EQ(durum->pan.load(), d.pan_);
    EXPECT_EQ(durum->parlak.load(), d.parlak_);
  }
  // Without a peer name the gain goes to the default instead of to an entry.
  yanit::udp_kazanc(ag, std::nullopt, 0.5f, 0.5f, 1);
  EXPECT_EQ(ag->ortak()->varsayilan_kazanc, 0.5f);
}

TEST_F(Komutlar, Anahtarlar) {
  struct Durum {
    std::uint8_t kip, beklenen;
  };
  akis::Anahtarlar a;
  // Values above 2 fall back to 0 and are not clamped to 2. The reply carries the stored value,
  // not the requested one.
  for (auto [k, b] : std::vector<Durum>{{0, 0}, {1, 1}, {2, 2}, {3, 0}, {5, 0}, {255, 0}}) {
    EXPECT_EQ(yanit::udp_kip(a, k), (json{{"type", "udp_kip_tamam"}, {"kip", b}}));
    EXPECT_EQ(a.ISTENEN_KIP.load(), b);
  }
  EXPECT_EQ(yanit::udp_uyarlanir(a, false), json::parse(R"({"type":"udp_uyarlanir_tamam","acik":false})"));
  EXPECT_FALSE(a.UYARLANIR.load());
  std::atomic<bool> gonder{true};
  EXPECT_EQ(yanit::udp_gonder(gonder, false), json::parse(R"({"type":"udp_gonder_tamam","acik":false})"));
  EXPECT_FALSE(gonder.load());
}

TEST_F(Komutlar, SeviyeYuvarlama) {
  struct Durum {
    float seviye;
    json beklenen;
  };
  // Levels are rounded to three decimals and capped at 4: 1.23456 gives 1.235, and 4.0004 gives 4.
  // NaN and plus infinity also come out as 4. Minus infinity becomes null, as JSON has no number
  // for it, but a finite negative such as -2.5 is kept.
  const std::vector<Durum> durumlar = {
      {1.23456f, 1.235}, {7.0f, 4.0}, {0.0f, 0.0}, {0.0005f, 0.001}, {-0.0005f, -0.001}, {4.0004f, 4.0},
      {NAN, 4.0},        {INFINITY, 4.0}, {-INFINITY, nullptr}, {-2.5f, -2.5},
  };
  for (const auto& d : durumlar) EXPECT_EQ(yanit::seviye_degeri(d.seviye), d.beklenen) << d.seviye;
}

TEST_F(Komutlar, SeviyeVeDurum) {
  test::SahteUc uc;
  uc.kur(*ag);
  yanit::udp_esler(ag, {{"a", "10.0.0.1", 1, k1, {}}, {"b", "192.168.0.2", 2, k1, {}}});
  yanit::udp_aktarici(ag, std::string("198.51.100.7:3479"), std::string("ab"), false, {});
  {
    std::lock_guard k(ag->ortak()->es_kilidi);
    auto& e = ag->ortak()->esler;
    const auto simdi = ag->ortak()->simdi_us() + 1'000'000;
    e[0].durum->tepe = 1.23456f;
    e[0].durum->son_paket_us = simdi;  // the clock reads earlier: counts as recent
    e[1].durum->tepe = 7.0f;
    e[1].durum->son_paket_us = 0;  // never heard
    e[1].aktarmada = true;
    e[1].kullanilan_aktarici = 1;  // the table holds one relay
  }
  // b has a peak of 7.0 but no packet yet, so it reports 0.0 and not the cap of 4.0.
  EXPECT_EQ(yanit::udp_seviye(ag)["s"], json::parse(R"({"a":1.235,"b":0.0})"));
  const json d = yanit::udp_durum(ag);
  ASSERT_EQ(d["esler"].size(), 2u);
  const json& b = d["esler"][1];
  EXPECT_EQ(b["kimlik"], "b");
  EXPECT_EQ(b["aktarmada"], true);
  // Index 1 is past the end of a one-entry table, so the relay is reported as null.
  EXPECT_TRUE(b["aktarici"].is_null());
  EXPECT_EQ(b["yerel"], false);
  // Both peers have private addresses, yet only a counts as local; b is the one marked as relayed.
  EXPECT_EQ(d["esler"][0]["yerel"], true);
  // The last packet is stamped 1,000,000 us ahead, so the silence would be about -1000 ms; it is
  // reported as 0.
  EXPECT_EQ(d["esler"][0]["sessizlik_ms"], 0);
  // The status gives the peak unrounded, unlike udp_seviye, so the expected value is the same
  // float widened to double.
  EXPECT_EQ(d["esler"][0]["tepe"], static_cast<double>(1.23456f));
  EXPECT_EQ(d["esler"][0].size(), 22u);
}

TEST_F(Komutlar, Aktarici) {
  using G = yanit::AktariciGirdisi;
  EXPECT_EQ(yanit::udp_aktarici(ag, std::string("198.51.100.7:3479"), std::string(" 0a0b "), false, {})["hazir"], false);
  EXPECT_EQ(ag->ortak()->aktaricilar.size(), 1u);
  // Only a token: the table empties; hiding turns on.
  yanit::udp_aktarici(ag, std::nullopt, std::string("0a0b"), true, {});
  EXPECT_TRUE(ag->ortak()->aktaricilar.empty());
  EXPECT_TRUE(ag->ortak()->gizli.load());
  // A list: invalid entries skipped.
  yanit::udp_aktarici(ag, std::nullopt, std::nullopt, false,
                         std::vector<G>{{"198.51.100.7:1", "01"}, {"ad:1", "01"}, {"198.51.100.8:1", "0g"},
                                        {"198.51.100.9:1", "02"}});
  // The host name and the token with a non-hex digit drop out, which moves the fourth entry to
  // index 1.
  ASSERT_EQ(ag->ortak()->aktaricilar.size(), 2u);
  EXPECT_EQ(ag->ortak()->aktaricilar[1].adres.metin(), "198.51.100.9:1");
  EXPECT_FALSE(ag->ortak()->gizli.load());
  // The three calls pass false, true, false, yet each message appears once: a call that leaves the
  // switch as it was logs nothing.
  EXPECT_EQ(g.say("ip gizleme acik"), 1);
  EXPECT_EQ(g.say("ip gizleme kapali"), 1);
}
