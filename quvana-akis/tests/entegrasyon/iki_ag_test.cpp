// Two networks in one process hear each other, directly and through the
// embedded relay service; their endpoints are driven in real time.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "aktarici/aktarici.hpp"
#include "bozucu_vekil.hpp"
#include "sahte_es.hpp"
#include "ses_ucu.hpp"

using namespace akis;
namespace asio = boost::asio;
using namespace std::chrono_literals;

namespace {

using Taraf = test::AgTarafi;

// Runs both endpoints for `sure` in 2.5 ms periods (as a device with small
// blocks would); A plays a tone. Returns B's output energy.
double calistir(Taraf& a, Taraf& b, std::chrono::milliseconds sure, std::uint64_t& faz) {
  constexpr std::size_t kare = 120;
  std::vector<float> ton(2 * kare), sessiz(2 * kare, 0.0f), ca(2 * kare), cb(2 * kare);
  double enerji = 0;
  auto sonraki = std::chrono::steady_clock::now();
  const auto son = sonraki + sure;
  while (std::chrono::steady_clock::now() < son) {
    for (std::size_t i = 0; i < kare; ++i, ++faz)
      ton[2 * i] = ton[2 * i + 1] = 0.4f * static_cast<float>(std::sin(2 * std::numbers::pi * 440 * faz / 48000.0));
    std::fill(ca.begin(), ca.end(), 0.0f);
    std::fill(cb.begin(), cb.end(), 0.0f);
    a.uc->isle(ton, ca, true);
    b.uc->isle(sessiz, cb, true);
    for (float x : cb) enerji += x * x;
    sonraki += 2500us;
    std::this_thread::sleep_until(sonraki);
  }
  return enerji;
}

}  // namespace

TEST(IkiAg, DogrudanVeAktaricidan) {
  Taraf a(480), b(480);
  ASSERT_TRUE(a.uc && b.uc);
  a.ag->esle({b.oge("b")});
  b.ag->zincir_ayarla("a");  // B copies A's audio aside for its peer-audio chain
  b.ag->esle({a.oge("a")});
  std::uint64_t faz = 0;
  const double dogrudan = calistir(a, b, 1500ms, faz);
  EXPECT_GT(dogrudan, 1.0);
  EXPECT_EQ(b.uc->zincir_kare(), 120u);
  float zincir_tepe = 0;
  for (float x : b.uc->zincir_tamponu().subspan(0, 240)) zincir_tepe = std::max(zincir_tepe, std::abs(x));
  EXPECT_GT(zincir_tepe, 0.05f);
  auto d = b.ag->durumlar().at(0);
  EXPECT_GT(d.alinan, 50u);
  EXPECT_FALSE(d.aktarmada);
  EXPECT_EQ(d.cerceve_ms, 5.0f);

  // Through the relay: both hide their addresses.
  asio::io_context io;
  quvana::sunucu::AktariciAyarlari ayar;
  ayar.anahtar.fill(0x33);
  quvana::sunucu::AktariciServisi servis(io, "127.0.0.2", 0, ayar);
  servis.baslat();
  std::thread is([&] { io.run_for(30s); });
  const auto adres = *Adres::oku("127.0.0.2:" + std::to_string(servis.port()));
  const auto bitis = static_cast<std::uint32_t>(std::time(nullptr) + 600);
  for (Taraf* t : {&a, &b}) {
    t->ag->aktarici_ayarla(adres, quvana::sunucu::aktarici_bileti(ayar.anahtar, bitis, test::aktarma_kimligi(*t->ag)));
    t->ag->gizli_ayarla(true);
  }
  a.ag->es_aktarma_ayarla("b", b.kimlik);
  b.ag->es_aktarma_ayarla("a", a.kimlik);
  ASSERT_TRUE(test::bekle([&] { return a.ag->aktarici_hazir() && b.ag->aktarici_hazir(); }));
  const std::uint64_t once = b.ag->durumlar().at(0).alinan;
  const double aktarmali = calistir(a, b, 1500ms, faz);
  EXPECT_GT(aktarmali, 1.0);
  d = b.ag->durumlar().at(0);
  EXPECT_GT(d.alinan, once + 50);
  EXPECT_TRUE(d.aktarmada);
  EXPECT_EQ(d.aktarici, adres);
  EXPECT_EQ(a.g.say("es b sesi aktaricidan gidiyor (dogrudan yol kapali: IP gizli)"), 1);
  io.stop();
  is.join();
}


TEST(IkiAg, KayipVeTitremeliYol) {
  Taraf a(480), b(480);
  ASSERT_TRUE(a.uc && b.uc);
  test::Bozulma bz;
  bz.kayip = 0.02;
  bz.patlama = 0.002;
  bz.patlama_uzunlugu = 3;
  bz.gecikme = 2ms;
  bz.titreme = 3ms;
  bz.sirasiz = 0.01;
  bz.cift = 0.01;
  bz.tohum = 7;
  test::BozucuVekil vekil(test::ag_adresi(*a.ag), test::ag_adresi(*b.ag), bz);
  auto ob = b.oge("b"), oa = a.oge("a");
  ob.adres = vekil.b_icin();
  oa.adres = vekil.a_icin();
  a.ag->esle({ob});
  b.ag->esle({oa});
  std::uint64_t faz = 0;
  EXPECT_GT(calistir(a, b, 2000ms, faz), 1.0);
  EXPECT_GT(vekil.kaybedilen(), 0);
  const auto d = b.ag->durumlar().at(0);
  EXPECT_GT(d.alinan, 200u);
  EXPECT_EQ(d.adres, vekil.a_icin());  // frames come from the proxy; nothing to learn
  EXPECT_EQ(b.g.say("adresi ogrenildi"), 0);
  EXPECT_GT(d.rtt_ms, 1.0f);  // pings cross the delay both ways
}
