// The engine's network slot: the background opening, then the slot holds the
// network; the endpoint maker waits for an opening under way.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "ag_yuvasi.hpp"
#include "sahte_es.hpp"

namespace {

using namespace std::chrono_literals;

TEST(AgAcilis, ArkadaAcilis) {
  test::SahteStun s1("127.0.0.1", test::SahteStun::dogru());
  test::Gunlukcu g;
  udp::Yuva yuva;  // after the writer: it logs until it is gone
  yuva.gunluk_ayarla(g.yazici());
  akis::Ayarlar a;
  a.stun_sunuculari = {s1.adres()};
  a.lan_yoklama = "127.0.0.1:80";
  a.baglanti = "127.0.0.1:0";
  a.stun_bekleme = 150ms;  // no writer of its own: through the engine's
  yuva.ayarla(a);
  EXPECT_FALSE(yuva.ag());
  yuva.baslat_arkada();
  EXPECT_TRUE(yuva.ACILIYOR.load());
  yuva.baslat_arkada();  // already opening: nothing
  for (int i = 0; i < 200 && yuva.ACILIYOR.load(); ++i) std::this_thread::sleep_for(10ms);
  EXPECT_FALSE(yuva.ACILIYOR.load());
  auto ag = yuva.ag();
  ASSERT_TRUE(ag);
  EXPECT_EQ(s1.istek_sayisi(), 1);
  EXPECT_EQ(g.al().at(0).rfind("[udp] UDP ", 0), 0u);
  ag.reset();
}

TEST(AgAcilis, ArkadaAcilisBasarisiz) {
  test::Gunlukcu g;
  udp::Yuva yuva;  // after the writer: it logs until it is gone
  yuva.gunluk_ayarla(g.yazici());
  akis::Ayarlar a;
  a.stun_sunuculari = {};
  a.baglanti = "203.0.113.1:0";  // not an address of this machine
  yuva.ayarla(a);
  yuva.baslat_arkada();
  for (int i = 0; i < 200 && yuva.ACILIYOR.load(); ++i) std::this_thread::sleep_for(10ms);
  EXPECT_FALSE(yuva.ACILIYOR.load());
  EXPECT_FALSE(yuva.ag());
  ASSERT_EQ(g.al().size(), 1u);
  EXPECT_EQ(g.al()[0].rfind("[udp] ag acilamadi: ", 0), 0u);
}

TEST(UcKurucu, AgYoksaHemenDoner) {
  test::Gunlukcu g;
  udp::Yuva yuva;  // after the writer: it logs until it is gone
  yuva.gunluk_ayarla(g.yazici());
  const auto bas = std::chrono::steady_clock::now();
  EXPECT_FALSE(yuva.ucu_kurucu(false)(48000, 16384));
  EXPECT_LT(std::chrono::steady_clock::now() - bas, std::chrono::seconds(1));
  EXPECT_TRUE(g.al().empty());
}

TEST(UcKurucu, AcilistaBekler) {
  test::SahteStun s("127.0.0.1", test::SahteStun::dogru());
  test::Gunlukcu g;
  udp::Yuva yuva;  // after the writer: it logs until it is gone
  yuva.gunluk_ayarla(g.yazici());
  akis::Ayarlar a;
  a.stun_sunuculari = {s.adres()};
  a.lan_yoklama = "127.0.0.1:80";
  a.baglanti = "127.0.0.1:0";
  yuva.ayarla(a);
  yuva.baslat_arkada();
  auto uc = yuva.ucu_kurucu(true)(48000, 16384);
  ASSERT_TRUE(uc);
  EXPECT_EQ(g.say("[udp] ses ucu hazir: 48000 Hz, 16384 kare, mono"), 1);
  uc.reset();
  // The opening clears its flag last; the slot must outlive that.
  for (int i = 0; i < 200 && yuva.ACILIYOR.load(); ++i) std::this_thread::sleep_for(10ms);
}

}  // namespace
