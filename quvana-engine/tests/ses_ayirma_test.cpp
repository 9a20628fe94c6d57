// The stream callbacks must not allocate once they run. This binary counts
// every allocation made on the calling thread while the callbacks run.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <new>
#include <thread>

#include "../../ortak/tests/ayirma_sayaci.hpp"
#include "ag.hpp"
#include "audio/efekt.h"
#include "audio/geri.h"
#include "audio/olcum.h"
#include "audio/temizlik.h"
#include "audio/es_zinciri.hpp"
#include "ses_ucu.hpp"

TEST(SesAyirma, CallbacksDoNotAllocateAfterWarmUp) {
  namespace ef = audio::efekt;
  ef::Degerler deger;
  ayirma::bu_is = true;  // the counter itself must see allocations
  { auto p = std::make_unique<std::vector<int>>(3); }
  ayirma::bu_is = false;
  ASSERT_GE(ayirma::ayrilan.load(), 2u);

  for (std::size_t i : {ef::GATE_ACIK, ef::KOMP_ACIK, ef::LIM_ACIK, ef::EQ_ACIK, ef::DLY_ACIK, ef::REV_ACIK})
    deger.deger_yaz(i, 1);
  deger.deger_yaz(ef::GATE_ESIK_DB, -70);
  deger.deger_yaz(ef::LOWCUT_HZ, 80);
  deger.deger_yaz(ef::EQ_ORTA_DB, 3);

  audio::temizlik::Bayraklar temizlik;
  audio::Olcer olcer;
  auto sayac = std::make_shared<audio::MonitorCounters>();
  auto gb = std::make_shared<std::atomic<std::uint32_t>>(0);
  auto cb = std::make_shared<std::atomic<std::uint32_t>>(0);
  auto mon = std::make_shared<audio::FloatHalka>(audio::kMonitorHalka);
  auto mic = std::make_shared<audio::FloatHalka>(19200);
  auto ham = std::make_shared<audio::FloatHalka>(4096);
  audio::GirisGeri g(audio::GirisGeri::Ayar{48000, 2, 0, 1, {{0, 1, 0.5f}, {1, 0.5f, 1}}, sayac, gb, mon, mic, ham,
                                            nullptr, nullptr, &olcer, &deger});
  auto calma_halka = std::make_shared<audio::FloatHalka>(38400);
  auto calma = std::make_shared<audio::PlaybackSource>(calma_halka);
  calma->hiz_ayarla(48000);
  audio::CikisGeri::Ayar ca{2, 0, 1, sayac, gb, cb, mon, calma};
  auto temiz = std::make_shared<audio::FloatHalka>(audio::temizlik::kHalka);
  ca.temiz = std::make_shared<audio::TemizOkuyucu>(temiz);
  ca.temizlik = &temizlik;
  ca.olcer = &olcer;
  audio::CikisGeri c(std::move(ca));

  std::vector<float> gf(256), cf(256);
  std::vector<std::int32_t> g32(256), c32(256);
  std::vector<std::int16_t> g16(256), c16(256);
  for (std::size_t i = 0; i < 256; ++i) gf[i] = 0.3f * static_cast<float>(std::sin(i * 0.1));
  int turlar = 0;
  auto tur = [&] {
    for (std::size_t i = 0; i < 2 * 3 * 128; ++i) calma_halka->push(0.1f);  // the page's audio
    // Denoised voice on and off: read, or dropped when suppression is not in effect.
    for (std::size_t i = 0; i < 3 * 128; ++i) temiz->push(0.05f);
    temizlik.AKTIF.store(++turlar % 7 != 0);
    g(gf.data(), gf.size());
    c(cf.data(), cf.size());
    g(g32.data(), g32.size());
    c(c32.data(), c32.size());
    g(g16.data(), g16.size());
    c(c16.data(), c16.size());
    float f;
    while (mic->pop(f)) {
    }
    while (ham->pop(f)) {
    }
  };
  olcer.baslat(48000, olcer.simdi_us());  // the latency meter runs too
  for (int i = 0; i < 10; ++i) tur();  // warm-up

  ayirma::bu_is = true;
  ayirma::ayrilan = 0;
  for (int i = 0; i < 2000; ++i) tur();
  deger.deger_yaz(ef::EQ_ORTA_HZ, 2000);  // coefficients recomputed in the callback
  deger.deger_yaz(ef::KOMP_ATAK_MS, 3);
  for (int i = 0; i < 20; ++i) tur();
  ayirma::bu_is = false;
  EXPECT_EQ(ayirma::ayrilan.load(), 0u);
  EXPECT_NE(olcer.durum.load(), audio::Olcer::bos);
}

namespace {
std::shared_ptr<akis::Ag> yerel_ag() {
  akis::Ayarlar a;
  a.stun_sunuculari = {};
  a.lan_yoklama = "127.0.0.1:80";
  a.baglanti = "127.0.0.1:0";
  a.gunluk = [](std::string_view) {};
  std::string hata;
  return akis::Ag::baslat_ayarli(a, hata);
}
akis::EsOgesi oge(const std::string& ad, const akis::Ag& ag) {
  return {ad, *akis::Adres::oku("127.0.0.1:" + std::to_string(ag.yerel_port())), *sifre::anahtar_oku(ag.anahtar_metni())};
}
}  // namespace

// The network path of the callbacks: the endpoint codes and sends the voice,
// mixes a live peer's playout and sets the chain peer's audio aside, and the
// capture side mixes the chain back in.
static void uc_yolu(bool mono) {
  auto a = yerel_ag(), b = yerel_ag();
  ASSERT_TRUE(a && b);
  std::string hata;
  auto b_uc = b->ses_ucu(48000, 128, 2, hata);
  ASSERT_TRUE(b_uc) << hata;
  a->esle({oge("b", *b)});
  b->esle({oge("a", *a)});
  a->zincir_ayarla(std::string("b"));
  zincir::Ortak es_zinciri;
  audio::temizlik::Bayraklar temizlik;
  zincir::kaynak_sec(es_zinciri, nullptr, std::string("b"));

  auto sayac = std::make_shared<audio::MonitorCounters>();
  auto gb = std::make_shared<std::atomic<std::uint32_t>>(0);
  auto cb = std::make_shared<std::atomic<std::uint32_t>>(0);
  auto mon = std::make_shared<audio::FloatHalka>(audio::kMonitorHalka);
  auto mic = std::make_shared<audio::FloatHalka>(19200);
  audio::GirisGeri g(audio::GirisGeri::Ayar{48000, 2, 0, mono ? 0u : 1u, {}, sayac, gb, mon, mic, nullptr, nullptr,
                                            &es_zinciri});
  audio::CikisGeri::Ayar ca{2, 0, 1, sayac, gb, cb, mon, nullptr};
  ca.uc = a->ses_ucu(48000, audio::kHazirKare, mono ? 1 : 2, hata);
  ca.mono = mono;
  auto temiz = std::make_shared<audio::FloatHalka>(audio::temizlik::kHalka);
  ca.temiz = std::make_shared<audio::TemizOkuyucu>(temiz);
  ca.zincir = &es_zinciri;
  ca.temizlik = &temizlik;
  ASSERT_TRUE(ca.uc) << hata;
  audio::CikisGeri c(std::move(ca));

  std::vector<float> gf(256), cf(256), ton(256), sessiz(256, 0.0f), bc(256);
  std::uint64_t faz = 0;
  float tepe = 0, tepe_b = 0;  // loudest output of A and of what B hears
  auto tur = [&] {
    for (std::size_t i = 0; i < 128; ++i, ++faz)
      gf[2 * i] = gf[2 * i + 1] = 0.3f * static_cast<float>(std::sin(faz * 0.05));
    for (std::size_t i = 0; i < 128; ++i) ton[2 * i] = ton[2 * i + 1] = 0.3f * static_cast<float>(std::sin(faz * 0.02 + i));
    const bool say = ayirma::bu_is;
    ayirma::bu_is = false;  // the peer's own endpoint is not under test
    std::fill(bc.begin(), bc.end(), 0.0f);
    b_uc->isle(ton, bc, true);
    for (float x : bc) tepe_b = std::max(tepe_b, std::abs(x));
    ayirma::bu_is = say;
    for (std::size_t i = 0; i < 128; ++i) temiz->push(0.0f);  // the suppressor hears only noise
    g(gf.data(), gf.size());
    c(cf.data(), cf.size());
    for (float x : cf) tepe = std::max(tepe, std::abs(x));
    float f;
    while (mic->pop(f)) {
    }
    std::this_thread::sleep_for(std::chrono::microseconds(2700));
  };
  sayac->kazanc_yaz(0.0f);  // only the peer is heard
  c(cf.data(), cf.size());   // one block ahead, as the chain ring runs behind a device
  for (int i = 0; i < 300 && tepe < 0.05f; ++i) tur();  // warm-up: the peer joins and plays
  ASSERT_GT(tepe, 0.05f);

  ayirma::bu_is = true;
  ayirma::ayrilan = 0;
  tepe_b = 0;
  for (int i = 0; i < 400 && tepe_b < 0.05f; ++i) tur();  // B hears A's own voice
  const float b_ham = tepe_b;
  ayirma::bu_is = false;
  const auto alinan = b->durumlar().at(0).alinan;
  ayirma::bu_is = true;
  temizlik.AKTIF.store(true);  // the denoised voice goes out instead
  for (int i = 0; i < 150; ++i) {
    if (i == 100) tepe_b = 0;
    tur();
  }
  ayirma::bu_is = false;
  EXPECT_GT(b_ham, 0.05f);
  EXPECT_LT(tepe_b, 0.01f);
  EXPECT_EQ(ayirma::ayrilan.load(), 0u);
  EXPECT_GT(b->durumlar().at(0).alinan, alinan + 20);  // the denoised voice went out
  EXPECT_TRUE(es_zinciri.KARISIYOR.load());  // the chain peer reached the page's signal
  zincir::kaynak_sec(es_zinciri, nullptr, std::nullopt);
}

TEST(SesAyirma, EndpointPathDoesNotAllocate) { uc_yolu(false); }
TEST(SesAyirma, MonoEndpointPathDoesNotAllocate) { uc_yolu(true); }
