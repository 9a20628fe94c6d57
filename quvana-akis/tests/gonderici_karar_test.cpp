// The sender's decisions as tables over scripted time.
#include <gtest/gtest.h>

#include <cmath>

#include "hedef.hpp"

using namespace akis;
using namespace std::chrono_literals;

namespace {

const An T0 = std::chrono::steady_clock::time_point{} + 1000s;

AgEs es_yap(const std::string& kimlik = "a", const char* adres = "203.0.113.9:5000") {
  sifre::Anahtar k{};
  AgEs e(kimlik, *Adres::oku(adres), k, std::make_shared<EsDurumu>(), T0);
  e.aktarma_kimligi = KimlikBayt{1, 2, 3, 4, 5, 6, 7, 8};
  return e;
}

void rtt_doldur(RttHalkasi& r, std::uint32_t us) {
  for (int i = 0; i < 3; ++i) r.it(us);
}

std::vector<AktariciAnlik> aktaricilar(int n) {
  std::vector<AktariciAnlik> v;
  for (int i = 0; i < n; ++i) v.push_back({*Adres::oku("198.51.100." + std::to_string(i + 1) + ":3479"), true});
  return v;
}

// One tick with the given loss share and jitter width.
void tik(GondericiDurumu& g, std::uint64_t& alinan, std::uint64_t& gizlenen, double kayip, float genislik) {
  alinan += static_cast<std::uint64_t>(std::lround(1000 * (1 - kayip)));
  gizlenen += static_cast<std::uint64_t>(std::lround(1000 * kayip));
  uyarlama_adimi(g, alinan, gizlenen, genislik);
}

}  // namespace

TEST(GondericiKarar, KisaCerceveUyarlamasi) {
  GondericiDurumu g;
  std::uint64_t a = 0, c = 0;
  for (int i = 0; i < 9; ++i) tik(g, a, c, 0, 5);
  EXPECT_FALSE(g.kisa_kabul);
  tik(g, a, c, 0, 5);
  EXPECT_TRUE(g.kisa_kabul);  // 10 good seconds
  // 4 % loss ends it at the next tick; 30 traffic ticks of cooldown follow.
  tik(g, a, c, 0.04, 5);
  EXPECT_FALSE(g.kisa_kabul);
  uyarlama_adimi(g, a, c, 5);  // no traffic: does not count, clears good counts
  for (int i = 0; i < 30 + 9; ++i) tik(g, a, c, 0, 5);
  EXPECT_FALSE(g.kisa_kabul);
  tik(g, a, c, 0, 5);
  EXPECT_TRUE(g.kisa_kabul);
  // A bad second in the middle restarts the count.
  GondericiDurumu h;
  std::uint64_t a2 = 0, c2 = 0;
  for (int i = 0; i < 9; ++i) tik(h, a2, c2, 0, 5);
  tik(h, a2, c2, 0, 9);
  for (int i = 0; i < 9; ++i) tik(h, a2, c2, 0, 5);
  EXPECT_FALSE(h.kisa_kabul);
}

TEST(GondericiKarar, HamBeklemesiKatlanir) {
  GondericiDurumu g;
  std::uint64_t a = 0, c = 0;
  auto kabul_et = [&] {
    while (!g.ham_kabul) tik(g, a, c, 0, 3);
  };
  kabul_et();
  for (int i = 0; i < 600; ++i) tik(g, a, c, 0, 3);  // ten minutes
  tik(g, a, c, 0, 11);
  EXPECT_FALSE(g.ham_kabul);
  EXPECT_EQ(g.ham_bekleme, 60u);
  for (std::uint32_t beklenen : {120u, 240u, 480u, 600u, 600u}) {
    kabul_et();
    for (int i = 0; i < 100; ++i) tik(g, a, c, 0, 3);
    tik(g, a, c, 0.02, 3);
    EXPECT_EQ(g.ham_bekleme, beklenen);
  }
}

TEST(GondericiKarar, CerceveSecimi) {
  const Izinler izin;
  auto duyuran = [](const std::string& k, bool ham) {
    AgEs e = es_yap(k);
    e.yetenek = ham ? 3 : 1;
    e.kisa_kabul_ediyor = true;
    e.ham_kabul_ediyor = ham;
    e.yetenek_zamani = T0;
    return e;
  };
  std::vector<AgEs> esler = {duyuran("a", true)};
  EXPECT_EQ(cerceve_sec(esler, izin, T0 + 4s), (CerceveKarari{120, true}));
  EXPECT_EQ(cerceve_sec(esler, izin, T0 + 5s), (CerceveKarari{240, false}));  // announcement too old
  esler[0].aktarmada = true;  // raw never through a relay
  EXPECT_EQ(cerceve_sec(esler, izin, T0), (CerceveKarari{120, false}));
  esler[0].aktarmada = false;
  esler.push_back(duyuran("b", false));
  EXPECT_EQ(cerceve_sec(esler, izin, T0), (CerceveKarari{120, false}));
  esler.push_back(duyuran("c", true));  // a third peer
  EXPECT_EQ(cerceve_sec(esler, izin, T0), (CerceveKarari{240, false}));
  esler.pop_back();
  EXPECT_EQ(cerceve_sec(esler, Izinler{true, true, false, false}, T0), (CerceveKarari{240, false}));
  EXPECT_EQ(cerceve_sec(esler, Izinler{false, true, true, false}, T0), (CerceveKarari{240, false}));
  EXPECT_EQ(cerceve_satiri({120, true}), "gonderim cercevesi 2.5 ms, ham ses (kodeksiz)");
  EXPECT_EQ(cerceve_satiri({240, false}), "gonderim cercevesi 5 ms");
}

TEST(GondericiKarar, AktariciPaylari) {
  const auto a = aktaricilar(2);
  AgEs e = es_yap();
  e.aktarmada = true;
  rtt_doldur(e.aktarici_rtt[0], 40000);
  e.aktarici_yanit = {T0, T0};
  // Only relay 0 qualifies at first.
  EXPECT_FALSE(aktarici_sec(e, a, T0));
  EXPECT_EQ(e.kullanilan_aktarici, std::optional<std::uint8_t>(0));
  struct Durum {
    const char* ad;
    std::uint32_t rtt1;
    std::chrono::seconds degisimden;
    bool alinir;
  };
  const std::vector<Durum> durumlar = {
      {"5ms_daha_iyi", 35000, 100s, false},
      {"8ms_sinirda", 32000, 100s, false},
      {"10ms_iyi_ama_erken", 30000, 10s, false},
      {"10ms_iyi_15s_sonra", 30000, 15s, true},
  };
  for (const auto& d : durumlar) {
    SCOPED_TRACE(d.ad);
    AgEs x = e;
    x.kullanilan_aktarici = 0;
    x.aktarici_rtt[1] = {};
    rtt_doldur(x.aktarici_rtt[1], d.rtt1);
    x.gonderici.aktarici_degisti = T0 - d.degisimden;
    const auto satir = aktarici_sec(x, a, T0);
    EXPECT_EQ(x.kullanilan_aktarici, std::optional<std::uint8_t>(d.alinir ? 1 : 0));
    if (d.alinir) {
      EXPECT_EQ(*satir, "es a aktarici degisti: Some(198.51.100.1:3479) -> Some(198.51.100.2:3479)");
    }
  }
  // A relay that is not ready, or a peer without relay id, is never chosen.
  AgEs y = es_yap();
  y.aktarma_kimligi.reset();
  EXPECT_FALSE(aktarici_sec(y, a, T0));
  EXPECT_FALSE(y.kullanilan_aktarici.has_value());
  auto hazir_degil = aktaricilar(1);
  hazir_degil[0].hazir = false;
  AgEs z = es_yap();
  aktarici_sec(z, hazir_degil, T0);
  EXPECT_FALSE(z.kullanilan_aktarici.has_value());
}

TEST(GondericiKarar, DogrudanYolDonusu) {
  const auto a = aktaricilar(1);
  AgEs e = es_yap();
  e.olusturma = T0 - 60s;
  e.kullanilan_aktarici = 0;
  e.aktarmada = true;
  rtt_doldur(e.aktarici_rtt[0], 20000);
  rtt_doldur(e.dogrudan_rtt, 21000);
  e.dogrudan_geri = T0;  // the direct path starts answering
  // Stays on the relay for 10 s of direct pongs, then goes direct unless the relay is > 3 ms faster.
  for (int s = 0; s < 10; ++s) {
    const An t = T0 + std::chrono::seconds(s);
    e.dogrudan_yanit = t;
    e.aktarici_yanit[0] = t;
    EXPECT_FALSE(yol_sec(e, false, a, t)) << s;
    EXPECT_TRUE(e.aktarmada);
  }
  const An t = T0 + 10s;
  e.dogrudan_yanit = t;
  e.aktarici_yanit[0] = t;
  EXPECT_EQ(*yol_sec(e, false, a, t), "es a sesi dogrudan gidiyor");
  EXPECT_FALSE(e.aktarmada);
  EXPECT_EQ(e.gonderici.yol_degisti, t);

  AgEs f = es_yap();
  f.olusturma = T0 - 60s;
  f.kullanilan_aktarici = 0;
  f.aktarmada = true;
  rtt_doldur(f.aktarici_rtt[0], 10000);
  rtt_doldur(f.dogrudan_rtt, 21000);
  f.dogrudan_geri = T0 - 20s;
  f.dogrudan_yanit = f.aktarici_yanit[0] = T0;
  EXPECT_FALSE(yol_sec(f, false, a, T0));  // relay 11 ms faster: stays
  // Direct to relay needs a relay faster by more than 8 ms, and 15 s since the last change.
  AgEs g = es_yap();
  g.olusturma = T0 - 60s;
  g.kullanilan_aktarici = 0;
  rtt_doldur(g.aktarici_rtt[0], 10000);
  rtt_doldur(g.dogrudan_rtt, 21000);
  g.dogrudan_yanit = g.aktarici_yanit[0] = T0;
  g.gonderici.yol_degisti = T0 - 10s;
  EXPECT_FALSE(yol_sec(g, false, a, T0));
  g.gonderici.yol_degisti = T0 - 15s;
  EXPECT_EQ(*yol_sec(g, false, a, T0), "es a sesi aktaricidan gidiyor (daha hizli: 10 ms, dogrudan 21 ms) [198.51.100.1:3479]");
  // No direct answer: relay once the entry is 2.5 s old.
  AgEs h = es_yap();
  h.kullanilan_aktarici = 0;
  EXPECT_FALSE(yol_sec(h, false, a, T0 + 2s));
  EXPECT_EQ(*yol_sec(h, false, a, T0 + 2500ms), "es a sesi aktaricidan gidiyor (dogrudan yanit yok) [198.51.100.1:3479]");
}

TEST(GondericiKarar, IpGizlemeVeHedef) {
  const auto a = aktaricilar(1);
  Izinler izin;
  izin.gizli = true;
  AgEs e = es_yap();
  aktarici_sec(e, a, T0);
  EXPECT_EQ(*yol_sec(e, true, a, T0), "es a sesi aktaricidan gidiyor (dogrudan yol kapali: IP gizli) [198.51.100.1:3479]");
  Hedef h = hedef_kur(e, izin, a, T0);
  EXPECT_EQ(h.kip, 1);
  EXPECT_TRUE(h.gizli);
  EXPECT_FALSE(h.genc);  // no fast direct pings while hidden
  EXPECT_TRUE(h.kullanilir[0]);
  // Without a usable relay nothing goes to the peer.
  AgEs f = es_yap();
  auto yok = aktaricilar(1);
  yok[0].hazir = false;
  aktarici_sec(f, yok, T0);
  EXPECT_FALSE(yol_sec(f, true, yok, T0));
  EXPECT_EQ(hedef_kur(f, izin, yok, T0).kip, 2);
  // Not hidden: direct, young for 3 s, acceptance bits only with adaptation.
  AgEs g = es_yap();
  g.gonderici.kisa_kabul = g.gonderici.ham_kabul = true;
  Izinler acik;
  Hedef d = hedef_kur(g, acik, {}, T0 + 2s);
  EXPECT_EQ(d.kip, 0);
  EXPECT_TRUE(d.genc);
  EXPECT_EQ(d.kabul, 3);
  EXPECT_FALSE(hedef_kur(g, acik, {}, T0 + 3s).genc);
  acik.ham = false;
  EXPECT_EQ(hedef_kur(g, acik, {}, T0).kabul, 1);
  acik.uyarlanir = false;
  EXPECT_EQ(hedef_kur(g, acik, {}, T0).kabul, 0);
  // An unspecified address counts as hidden.
  AgEs u = es_yap("u", "0.0.0.0:0");
  EXPECT_EQ(hedef_kur(u, Izinler{}, {}, T0).kip, 2);
}
