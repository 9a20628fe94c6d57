// Peer table, relay table and status operations.
#include <gtest/gtest.h>

#include <cmath>

#include "ag.hpp"
#include "sahte_es.hpp"

using namespace akis;
using namespace std::chrono_literals;
using test::Bayt;

namespace {

// A clock that stands still until a test stores a new `ms`, so ages and deadlines come out exact
// however slow the machine is. The function from `saat()` captures `this`, so the struct must
// outlive every network that was given it.
struct ElleSaat {
  std::atomic<std::int64_t> ms{0};
  An bas = std::chrono::steady_clock::now();
  Saat saat() {
    return [this] { return bas + std::chrono::milliseconds(ms.load()); };
  }
};

// Dereferences the parse result unchecked, so pass only well-formed addresses.
Adres adr(const std::string& s) { return *Adres::oku(s); }

// `ag` is declared after `saat` and `g`, so the fixture lets go of the network before the clock
// and log it was built with are destroyed.
class Esler : public ::testing::Test {
 protected:
  void SetUp() override {
    ag = test::yerel_ag(g, saat.saat(), false);  // no sender: the cases set its fields by hand
    ASSERT_TRUE(ag);
  }
  // Looks the entry up anew on each call. Don't keep the reference across `esle` or `es_cikar`,
  // which can add or remove entries.
  AgEs& es(std::size_t i) { return ag->ortak()->esler.at(i); }
  std::vector<std::string> kimlikler() {
    std::vector<std::string> v;
    for (auto& e : ag->ortak()->esler) v.push_back(e.kimlik);
    return v;
  }

  ElleSaat saat;
  test::Gunlukcu g;
  std::shared_ptr<Ag> ag;
  const sifre::Anahtar k1 = test::anahtar(1), k2 = test::anahtar(2);
};

}  // namespace

TEST_F(Esler, AyniListeIkiKezDegistirmez) {
  const std::vector<EsOgesi> liste = {{"a", adr("10.0.0.1:5000"), k1}, {"b", adr("10.0.0.2:5000"), k2}};
  ag->esle(liste);
  EXPECT_EQ(g.say("es eklendi: a -> 10.0.0.1:5000"), 1);
  // The current address now differs from the listed one. The second `esle` must still see an
  // unchanged peer, so it can't decide by comparing the list with the address in use.
  es(0).adres = adr("10.0.0.1:6000");  // learnt by the receiver
  es(0).dogrudan_rtt.it(100);
  const auto satir = g.al().size();
  ag->esle(liste);
  EXPECT_EQ(g.al().size(), satir);
  EXPECT_EQ(es(0).adres, adr("10.0.0.1:6000"));
  EXPECT_EQ(es(0).dogrudan_rtt.sayi, 1);
}

// Each field set by hand here is checked after the port goes from 5000 to 5001, either as cleared
// or as kept.
TEST_F(Esler, YalnizPortDegisirseSifirlanir) {
  test::SahteUc uc;
  uc.kur(*ag);
  ag->esle({{"a", adr("10.0.0.1:5000"), k1}});
  es(0).dogrudan_rtt.it(100);
  es(0).aktarici_rtt[1].it(5);
  // Marks the replay window as used, otherwise the later `bos` check would hold without any reset.
  es(0).cozucu.pencereyeYaz(9);
  es(0).yetenek = 3;
  es(0).aktarmada = true;
  es(0).aktarma_kimligi = KimlikBayt{1};
  // Holds the shared pointer itself, so the later comparison proves that it is the same statistics
  // object and not merely one with equal values.
  auto durum = es(0).durum;
  saat.ms = 500;
  ag->esle({{"a", adr("10.0.0.1:5001"), k1}});
  // The count is still the one from the first `esle`: a reset is not logged as an addition.
  EXPECT_EQ(g.say("es eklendi"), 1);
  EXPECT_EQ(uc.eklenen.size(), 1u);  // no new audio object
  EXPECT_EQ(es(0).adres, adr("10.0.0.1:5001"));
  EXPECT_EQ(es(0).dogrudan_rtt.sayi, 0);
  EXPECT_EQ(es(0).aktarici_rtt[1].sayi, 0);
  EXPECT_TRUE(es(0).cozucu.bos);
  EXPECT_EQ(es(0).yetenek, 0);
  EXPECT_EQ(es(0).olusturma, saat.bas + 500ms);
  // Kept across the reset: statistics, audio, relay id, relay flag.
  EXPECT_EQ(es(0).durum, durum);
  EXPECT_TRUE(es(0).gelen.has_value());
  EXPECT_TRUE(es(0).aktarma_kimligi.has_value());
  EXPECT_TRUE(es(0).aktarmada);
  // A new key resets too.
  es(0).dogrudan_rtt.it(1);
  // The address is the same as in the previous list, so only the key can cause this reset.
  ag->esle({{"a", adr("10.0.0.1:5001"), k2}});
  EXPECT_EQ(es(0).dogrudan_rtt.sayi, 0);
}

TEST_F(Esler, BosListeHepsiniCikarir) {
  test::SahteUc uc;
  uc.kur(*ag);
  int iade = 0;
  ag->ortak()->iade_bosalt = [&] { ++iade; };
  ag->esle({{"a", adr("10.0.0.1:1"), k1}, {"b", adr("10.0.0.2:1"), k2}, {"c", adr("10.0.0.3:1"), k1}});
  ag->esle({});
  EXPECT_TRUE(kimlikler().empty());
  // Peers leave in table order, and the endpoint is told of each one separately.
  EXPECT_EQ(uc.cikarilan, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(iade, 6);  // after each addition and each removal
  ag->es_cikar("yok");
  EXPECT_EQ(uc.cikarilan.size(), 4u);  // the endpoint hears of it; nothing changes
}

TEST_F(Esler, AyniKimlikIkiKez) {
  // The second entry for "a" updates the first instead of adding another, so the later port, 2,
  // wins.
  ag->esle({{"a", adr("10.0.0.1:1"), k1}, {"a", adr("10.0.0.1:2"), k1}});
  ASSERT_EQ(kimlikler(), std::vector<std::string>{"a"});
  EXPECT_EQ(es(0).adres, adr("10.0.0.1:2"));
  // Removing keeps the others' order.
  ag->esle({{"a", adr("10.0.0.1:2"), k1}, {"b", adr("10.0.0.2:1"), k1}, {"c", adr("10.0.0.3:1"), k1}});
  ag->es_cikar("b");
  EXPECT_EQ(kimlikler(), (std::vector<std::string>{"a", "c"}));
}

TEST_F(Esler, UcYokkenHalkaYok) {
  ag->esle({{"a", adr("10.0.0.1:1"), k1}});
  EXPECT_FALSE(es(0).gelen.has_value());
  test::SahteUc uc;
  uc.kur(*ag);
  // The endpoint is still attached and only its live flag drops. "b" is added in that state and
  // gets no ring, while "c", added after the flag returns, does.
  uc.canli->store(false);  // an endpoint that is gone takes no peers
  ag->esle({{"a", adr("10.0.0.1:1"), k1}, {"b", adr("10.0.0.2:1"), k1}});
  EXPECT_FALSE(es(1).gelen.has_value());
  EXPECT_FALSE(ag->ses_ucu_canli());
  uc.canli->store(true);
  EXPECT_TRUE(ag->ses_ucu_canli());
  ag->esle({{"a", adr("10.0.0.1:1"), k1}, {"b", adr("10.0.0.2:1"), k1}, {"c", adr("10.0.0.3:1"), k1}});
  EXPECT_TRUE(es(2).gelen.has_value());
}

TEST_F(Esler, KazancParlakZincir) {
  ag->esle({{"a", adr("10.0.0.1:1"), k1}, {"b", adr("10.0.0.2:1"), k1}});
  // Both values are out of range and get clamped: gain 9 to 4, pan -2 to -1.
  ag->kazanc_ayarla("a", 9.0f, -2.0f);
  EXPECT_EQ(es(0).durum->kazanc.load(), 4.0f);
  EXPECT_EQ(es(0).durum->pan.load(), -1.0f);
  EXPECT_EQ(es(1).durum->kazanc.load(), 1.0f);
  // Without an id the values go to every present peer and also become the default for later ones:
  // "c", added below, starts with 0.5 and 0.25. The call for the unknown id in between must not
  // alter that default.
  ag->kazanc_ayarla(std::nullopt, 0.5f, 0.25f);
  EXPECT_EQ(es(0).durum->kazanc.load(), 0.5f);
  EXPECT_EQ(es(1).durum->pan.load(), 0.25f);
  ag->kazanc_ayarla("yok", 3.0f, 0.0f);  // unknown id: nothing
  ag->esle({{"a", adr("10.0.0.1:1"), k1}, {"b", adr("10.0.0.2:1"), k1}, {"c", adr("10.0.0.3:1"), k1}});
  EXPECT_EQ(es(2).durum->kazanc.load(), 0.5f);
  EXPECT_EQ(es(2).durum->pan.load(), 0.25f);

  struct Durum {
    float deger, beklenen;
  };
  // NaN and infinity fall back to 1, while finite values are clamped to 0..1. The last row leaves
  // both peers at 1, which the single-peer check after the loop relies on.
  for (auto [d, b] : std::vector<Durum>{{std::nanf(""), 1.0f}, {INFINITY, 1.0f}, {-3.0f, 0.0f}, {0.3f, 0.3f}, {7.0f, 1.0f}}) {
    ag->parlak_ayarla(std::nullopt, d);
    EXPECT_EQ(es(1).durum->parlak.load(), b) << d;
  }
  ag->parlak_ayarla("a", 0.2f);
  EXPECT_EQ(es(0).durum->parlak.load(), 0.2f);
  EXPECT_EQ(es(1).durum->parlak.load(), 1.0f);

  ag->zincir_ayarla("b");
  EXPECT_TRUE(es(1).durum->zincir.load());
  ag->zincir_ayarla("d");  // not present: flags clear, the id is kept
  EXPECT_FALSE(es(1).durum->zincir.load());
  ag->esle({{"a", adr("10.0.0.1:1"), k1}, {"b", adr("10.0.0.2:1"), k1}, {"c", adr("10.0.0.3:1"), k1},
            {"d", adr("10.0.0.4:1"), k1}});
  EXPECT_TRUE(es(3).durum->zincir.load());
  ag->zincir_ayarla(std::nullopt);
  EXPECT_FALSE(es(3).durum->zincir.load());
}

TEST_F(Esler, AktariciTablosu) {
  const Adres r1 = adr("198.51.100.7:3479"), r2 = adr("198.51.100.8:3479");
  ag->aktaricilari_ayarla({{r1, Bayt{1}}, {r2, Bayt{2}}});
  EXPECT_EQ(g.say("[udp] aktarici: [198.51.100.7:3479, 198.51.100.8:3479]"), 1);
  // This reference is used after later calls too, so the table has to be changed in place.
  auto& tablo = ag->ortak()->aktaricilar;
  // Only relay 0 gets a confirmation time, but both get a registration time, so the checks below
  // can tell which times each update keeps.
  tablo[0].son_onay = saat.bas;
  tablo[0].son_kayit = saat.bas;
  tablo[1].son_kayit = saat.bas;
  ag->esle({{"a", adr("10.0.0.1:1"), k1}});
  es(0).aktarici_rtt[0].it(10);

  // Same relays again: no log, times kept.
  ag->aktaricilari_ayarla({{r1, Bayt{1}}, {r2, Bayt{2}}});
  EXPECT_EQ(g.say("aktarici: "), 1);
  EXPECT_TRUE(tablo[1].son_kayit.has_value());

  // Only a token changes: confirmation kept, registration time forgotten, peers untouched.
  ag->aktaricilari_ayarla({{r1, Bayt{9}}, {r2, Bayt{2}}});
  EXPECT_EQ(g.say("aktarici: "), 2);
  EXPECT_TRUE(tablo[0].son_onay.has_value());
  EXPECT_FALSE(tablo[0].son_kayit.has_value());
  EXPECT_TRUE(tablo[1].son_kayit.has_value());
  EXPECT_EQ(es(0).aktarici_rtt[0].sayi, 1);

  // Four with tokens (and one without): the first three with tokens stay; addresses changed, peers reset.
  const Adres r3 = adr("198.51.100.9:1"), r4 = adr("198.51.100.10:1");
  // r4 is skipped at first for its empty token, then r1, r3 and r2 fill the three places, and r4
  // with a token comes too late. r2 moves from index 1 to 2 and keeps its time, so entries are
  // matched by address, not by position.
  ag->aktaricilari_ayarla({{r1, Bayt{9}}, {r4, Bayt{}}, {r3, Bayt{3}}, {r2, Bayt{2}}, {r4, Bayt{4}}});
  ASSERT_EQ(tablo.size(), 3u);
  EXPECT_EQ(tablo[1].adres, r3);
  EXPECT_EQ(tablo[2].adres, r2);
  EXPECT_TRUE(tablo[2].son_kayit.has_value());  // moved, same token
  // Peers store relay round trips by table index, so after the addresses change an index may mean
  // another relay. Even index 0, still r1, is cleared.
  EXPECT_EQ(es(0).aktarici_rtt[0].sayi, 0);

  ag->aktarici_ayarla(std::nullopt, Bayt{1});
  EXPECT_TRUE(tablo.empty());
  EXPECT_EQ(g.say("[udp] aktarici: []"), 1);
  ag->aktarici_ayarla(r1, Bayt{});
  EXPECT_TRUE(tablo.empty());
}

TEST_F(Esler, AktariciHazirSuresi) {
  EXPECT_FALSE(ag->aktarici_hazir());
  ag->aktarici_ayarla(adr("198.51.100.7:3479"), Bayt{1});
  EXPECT_FALSE(ag->aktarici_hazir());
  {
    // The lock covers only the write to the table and is released before `aktarici_hazir` is
    // called.
    std::lock_guard k(ag->ortak()->aktarici_kilidi);
    ag->ortak()->aktaricilar[0].son_onay = saat.bas + 1000ms;
  }
  struct Durum {
    std::int64_t ms;
    bool hazir;
  };
  // The confirmation is at 1000 ms and holds for less than 16 s: at 16999 its age is 15999 ms and
  // still counts, at 17000 it is 16000 and does not. At 0 the confirmation lies ahead of the
  // clock, which counts as ready.
  for (auto [ms, hazir] : std::vector<Durum>{{0, true}, {1000, true}, {16000, true}, {16999, true}, {17000, false}, {60000, false}}) {
    saat.ms = ms;
    EXPECT_EQ(ag->aktarici_hazir(), hazir) << ms;
  }
}

TEST_F(Esler, HexOku) {
  struct Durum {
    std::string metin;
    std::optional<Bayt> beklenen;
  };
  // Blanks are dropped at the ends but not inside, and empty text gives an empty result, not a
  // failure. The limit is 512 digits, or 256 bytes. The literal with Unicode blanks is split so
  // that the hex escape doesn't swallow the digits after it.
  const std::vector<Durum> durumlar = {
      {" 0aFf\t\n", Bayt{0x0a, 0xff}},
      {"", Bayt{}},
      {"   ", Bayt{}},
      {"abc", std::nullopt},
      {"zz", std::nullopt},
      {"0a ff", std::nullopt},
      {"\xc2\xa0" "0102" "\xe3\x80\x80", Bayt{1, 2}},  // Unicode blanks around
      {std::string(512, 'a'), Bayt(256, 0xaa)},
      {std::string(514, 'a'), std::nullopt},
      {"0123456789abcdef", Bayt{0x01, 0x23, 0x45, 0x67, 0x89, 0xab, 0xcd, 0xef}},
  };
  for (const auto& d : durumlar) EXPECT_EQ(aktarma::hex_oku(d.metin), d.beklenen) << d.metin;
  EXPECT_EQ(aktarma::hex_oku("0011223344556677")->size(), 8u);
  EXPECT_EQ(aktarma::hex_oku("00112233445566")->size(), 7u);  // 14 digits: not a relay id
}

TEST_F(Esler, DurumlarVeSeviyeler) {
  const Adres r1 = adr("198.51.100.7:3479");
  ag->aktarici_ayarla(r1, Bayt{1});
  // "a" and "b" have private addresses, "c" a public one and "d" a link-local one. "b" is then put
  // on a relay, which makes it not local despite its address.
  ag->esle({{"a", adr("192.168.1.5:1"), k1}, {"b", adr("10.1.1.1:1"), k1}, {"c", adr("8.8.8.8:1"), k1},
            {"d", adr("[fe80::1]:1"), k1}});
  es(1).aktarmada = true;
  es(1).kullanilan_aktarici = 1;  // beyond the table
  es(2).aktarmada = true;
  es(2).kullanilan_aktarici = 0;
  es(0).durum->rtt_us = 12345;
  es(0).durum->cerceve = 120;
  es(0).durum->tepe = 1.5f;
  es(1).durum->tepe = 0.5f;
  saat.ms = 10000;
  // The two packet ages sit on either side of the level limit: at 299 ms the level is still shown,
  // at 300 ms it reads 0.
  es(0).durum->son_paket_us = ag->ortak()->simdi_us() - 299000;
  es(1).durum->son_paket_us = ag->ortak()->simdi_us() - 300000;

  auto d = ag->durumlar();
  ASSERT_EQ(d.size(), 4u);
  EXPECT_TRUE(d[0].yerel);
  EXPECT_FALSE(d[1].yerel);  // through a relay
  EXPECT_TRUE(d[1].aktarmada);
  EXPECT_FALSE(d[1].aktarici.has_value());
  EXPECT_EQ(d[2].aktarici, r1);
  EXPECT_FALSE(d[2].yerel);
  EXPECT_TRUE(d[3].yerel);
  EXPECT_FLOAT_EQ(d[0].rtt_ms, 12.345f);
  EXPECT_FLOAT_EQ(d[0].cerceve_ms, 2.5f);
  EXPECT_FALSE(d[0].sessizlik_ms.has_value());  // no live endpoint

  // Levels need a live endpoint and a recent packet.
  auto s = ag->seviyeler();
  // The packet is recent enough, so only the lack of an endpoint makes this 0.
  EXPECT_EQ(s[0].second, 0.0f);
  test::SahteUc uc;
  uc.kur(*ag);
  s = ag->seviyeler();
  // A peak above 1 is passed on as it is, not clamped.
  EXPECT_EQ(s[0], (std::pair<std::string, float>{"a", 1.5f}));
  EXPECT_EQ(s[1].second, 0.0f);
  d = ag->durumlar();
  EXPECT_EQ(d[0].sessizlik_ms, std::optional<std::uint64_t>(299));
  EXPECT_FALSE(d[2].sessizlik_ms.has_value());  // never heard
}
