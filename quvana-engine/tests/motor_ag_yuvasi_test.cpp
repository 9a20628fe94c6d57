// The engine's network slot: the background opening, then the slot holds the
// network; the endpoint maker waits for an opening under way.
#include <gtest/gtest.h>

#include <chrono>

#include "ag_yuvasi.hpp"
#include "sahte_es.hpp"

namespace {

using namespace std::chrono_literals;

class AgYuvasi : public ::testing::Test {
 protected:
  AgYuvasi() { yuva.gunluk_ayarla(g.yazici()); }

  // Settings that open a network on this machine; with a STUN server when given.
  void yerel_ayarla(const test::SahteStun* stun) {
    akis::Ayarlar a;
    a.stun_sunuculari = {};
    if (stun) a.stun_sunuculari = {stun->adres()};
    a.lan_yoklama = "127.0.0.1:80";
    a.baglanti = "127.0.0.1:0";
    a.stun_bekleme = 150ms;
    yuva.ayarla(a);
  }

  // The opening clears its flag last; the slot must outlive that.
  bool acilis_bitti() { return test::bekle([&] { return !yuva.ACILIYOR.load(); }, 10s); }

  test::Gunlukcu g;
  udp::Yuva yuva;  // after the writer: it logs until it is gone
};

TEST_F(AgYuvasi, ArkadaAcilis) {
  test::SahteStun stun("127.0.0.1", test::SahteStun::dogru());
  yerel_ayarla(&stun);  // no writer of its own: through the engine's
  EXPECT_FALSE(yuva.ag());
  yuva.baslat_arkada();
  EXPECT_TRUE(yuva.ACILIYOR.load());
  yuva.baslat_arkada();  // already opening: nothing
  EXPECT_TRUE(acilis_bitti());
  auto ag = yuva.ag();
  ASSERT_TRUE(ag);
  EXPECT_EQ(stun.istek_sayisi(), 1);
  EXPECT_EQ(g.al().at(0).rfind("[udp] UDP ", 0), 0u);
  ag.reset();
}

TEST_F(AgYuvasi, ArkadaAcilisBasarisiz) {
  akis::Ayarlar a;
  a.stun_sunuculari = {};
  a.baglanti = "203.0.113.1:0";  // not an address of this machine
  yuva.ayarla(a);
  yuva.baslat_arkada();
  EXPECT_TRUE(acilis_bitti());
  EXPECT_FALSE(yuva.ag());
  ASSERT_EQ(g.al().size(), 1u);
  EXPECT_EQ(g.al()[0].rfind("[udp] ag acilamadi: ", 0), 0u);
}

// With no opening under way the maker gives nothing and neither starts nor waits
// for one, though the settings would open a network.
TEST_F(AgYuvasi, UcKurucuAgYoksaBeklemez) {
  test::SahteStun stun("127.0.0.1", test::SahteStun::dogru());
  yerel_ayarla(&stun);
  EXPECT_FALSE(yuva.ucu_kurucu(false)(48000, 16384));
  EXPECT_FALSE(yuva.ACILIYOR.load());
  EXPECT_FALSE(yuva.ag());
  EXPECT_EQ(stun.istek_sayisi(), 0);
  EXPECT_TRUE(g.al().empty());
}

TEST_F(AgYuvasi, UcKurucuAcilistaBekler) {
  test::SahteStun stun("127.0.0.1", test::SahteStun::dogru());
  yerel_ayarla(&stun);
  yuva.baslat_arkada();
  auto uc = yuva.ucu_kurucu(true)(48000, 16384);
  ASSERT_TRUE(uc);
  EXPECT_EQ(g.say("[udp] ses ucu hazir: 48000 Hz, 16384 kare, mono"), 1);
  uc.reset();
  acilis_bitti();
}

}  // namespace
