/*
 * Runs the frame cipher and message codecs against golden data, a published AEAD vector and tables
 * of edge cases. Plaintext goes through a Sifreleyici into a frame, and a Cozucu turns the frame
 * back into plaintext plus a Sonuc. The sealer's counter and the opener's window persist between
 * calls, so the order of calls decides the results. Table rows therefore get their own Cozucu,
 * while steps inside a window row share one.
 */
#include <gtest/gtest.h>
#include <sodium.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "sifre.hpp"

using namespace sifre;
using B = std::vector<std::uint8_t>;

namespace {

// Reads two digits per byte, so "1ae1" gives 0x1a, 0xe1. The i + 1 bound handles empty text and
// drops an odd last digit; stoi throws when a pair does not start with a number.
B hex(const std::string& s) {
  B b;
  for (std::size_t i = 0; i + 1 < s.size(); i += 2) b.push_back(static_cast<std::uint8_t>(std::stoi(s.substr(i, 2), nullptr, 16)));
  return b;
}

// The text must decode to no more bytes than Anahtar holds, because the copy follows the input's
// length. A shorter text leaves the remaining bytes zero.
Anahtar anahtar_hex(const std::string& s) {
  Anahtar a{};
  auto b = hex(s);
  std::copy(b.begin(), b.end(), a.begin());
  return a;
}

// QUVANA_TESTDATA must be a string literal, since it is joined to the path at compile time. If the
// file cannot be read, parse throws and the calling test fails.
nlohmann::json altin() {
  std::ifstream f(QUVANA_TESTDATA "/akis/qvn2_altin.json");
  return nlohmann::json::parse(f);
}

Anahtar sabit_anahtar(std::uint8_t x) {
  Anahtar a;
  a.fill(x);
  return a;
}

}  // namespace

TEST(Sifre, AltinCerceveler) {
  const auto j = altin();
  for (const auto& c : j["cerceveler"]) {
    SCOPED_TRACE(c["ad"].get<std::string>());
    const Anahtar k = anahtar_hex(c["anahtar"]);
    // The counter is decimal text read by stoull, which covers all 64 bits; a double is exact only
    // up to 2^53.
    Sifreleyici s(k, c["onek"].get<std::uint32_t>(), std::stoull(c["sayac"].get<std::string>()));
    const B acik = hex(c["acik"]);
    // Byte equality is possible because key, prefix, counter and plaintext fully determine the
    // frame. A random nonce in paketle would break this.
    EXPECT_EQ(s.paketle(acik), hex(c["cerceve"]));
    EXPECT_EQ(anahtar_metni(k), c["anahtar_metni"].get<std::string>());
    Cozucu coz(k);
    B cikan;
    // Opens the golden frame, not the output of paketle, so a mistake shared by sealer and opener
    // cannot cancel out.
    ASSERT_EQ(coz.ac(hex(c["cerceve"]), cikan), Sonuc::cozuldu);
    EXPECT_EQ(cikan, acik);
  }
}

TEST(Sifre, AltinMesajlar) {
  const auto j = altin();
  for (const auto& m : j["mesajlar"]) {
    const std::string tur = m["tur"];
    SCOPED_TRACE(tur);
    const B bayt = hex(m["bayt"]);
    B yazilan;
    if (tur == "ses") {
      const B yedek = hex(m["yedek"]), asil = hex(m["asil"]);
      mesaj::Ses s{m["sira"], m["kanal"], m["ornek"], m["bayrak"], m["bpm"], m["ppq"], yedek, asil};
      mesaj::ses_yaz(s, yazilan);
      // The reader gets the golden bytes and the writer's result is compared with them at the end
      // of the loop, so each direction is tested on its own.
      auto o = mesaj::ses_oku(bayt);
      ASSERT_TRUE(o);
      EXPECT_EQ(o->sira, s.sira);
      EXPECT_EQ(o->ornek, s.ornek);
      EXPECT_EQ(o->bpm, s.bpm);
      EXPECT_EQ(o->ppq, s.ppq);
      EXPECT_EQ(B(o->yedek.begin(), o->yedek.end()), yedek);
      EXPECT_EQ(B(o->asil.begin(), o->asil.end()), asil);
    } else if (tur == "yetenek") {
      mesaj::yetenek_yaz({m["yetenek"], m["istek"]}, yazilan);
      EXPECT_TRUE(mesaj::yetenek_oku(bayt));
    } else {
      mesaj::Yokla y{tur == "yokla" ? mesaj::YOKLA : mesaj::YANIT, m["kimlik"],
                     std::stoull(m["zamanUs"].get<std::string>())};
      mesaj::yokla_yaz(y, yazilan);
      auto o = mesaj::yokla_oku(bayt);
      ASSERT_TRUE(o);
      EXPECT_EQ(o->kimlik, y.kimlik);
      EXPECT_EQ(o->zamanUs, y.zamanUs);
    }
    EXPECT_EQ(yazilan, bayt);
  }
}

// The construction the sealer relies on, checked against RFC 8439 section 2.8.2.
TEST(Sifre, Rfc8439Aead) {
  // The auto copies the value. A reference would dangle, because the document returned by altin()
  // dies at the end of this statement.
  const auto r = altin()["rfc8439"];
  const B k = hex(r["anahtar"]), n = hex(r["nonce"]), ek = hex(r["ek"]), acik = hex(r["acik"]);
  B c(acik.size() + 16);
  unsigned long long cl = 0;
  // sodium_init returns 0 the first time, 1 if already initialised and -1 on failure, so 1 must
  // pass too.
  ASSERT_EQ(sodium_init() >= 0, true);
  crypto_aead_chacha20poly1305_ietf_encrypt(c.data(), &cl, acik.data(), acik.size(), ek.data(), ek.size(), nullptr,
                                            n.data(), k.data());
  EXPECT_EQ(c, hex(r["sifreli_etiket"]));
  // Spot check of the published tag.
  EXPECT_EQ(B(c.end() - 16, c.end()), hex("1ae10b594f09e26a7e902ecbd0600691"));
}

// A counter passes if it is new and at most 63 behind the newest. After 100, 37 is 63 behind and
// passes once, while 36 is refused. Moving from 1 to 64 must keep 1 marked as seen; moving to 65
// drops it but still admits 2. Counter 0 is a valid first value, so it cannot stand for "nothing
// received".
TEST(Sifre, PencereTablosu) {
  struct Adim {
    std::uint64_t sayac;
    bool kabul;
  };
  struct Durum {
    const char* ad;
    std::vector<Adim> adimlar;
  };
  const std::vector<Durum> durumlar = {
      {"sirasiz", {{10, true}, {12, true}, {11, true}, {11, false}}},
      {"pencere_kenari", {{100, true}, {36, false}, {37, true}, {37, false}}},
      {"tekrar_ilk", {{0, true}, {0, false}}},
      // the newest counter is marked on arrival: a replay of it right after is refused
      {"tekrar_en_yeni", {{10, true}, {12, true}, {12, false}, {13, true}, {13, false}}},
      {"tekrar_sicramadan_sonra", {{1, true}, {100, true}, {100, false}}},
      {"buyuk_sicrama_temizler", {{5, true}, {4, true}, {200, true}, {5, false}, {199, true}, {137, true}, {136, false}}},
      {"tam_64_ileri", {{1, true}, {65, true}, {1, false}, {2, true}}},
      {"63_ileri_korur", {{1, true}, {64, true}, {1, false}}},
      {"en_buyuk_sayac", {{UINT64_MAX, true}, {UINT64_MAX - 63, true}, {UINT64_MAX - 64, false}}},
  };
  for (const auto& d : durumlar) {
    SCOPED_TRACE(d.ad);
    Cozucu c(sabit_anahtar(1));
    for (const auto& a : d.adimlar) EXPECT_EQ(c.pencereyeYaz(a.sayac), a.kabul) << "sayac " << a.sayac;
  }
}

TEST(Sifre, AcmaSonuclari) {
  const Anahtar k = sabit_anahtar(7);
  Sifreleyici s(k, 99);
  const B cerceve = s.paketle(B{1, 2, 3});
  // Flips one bit in a copy, leaving the shared frame intact for the other rows. Offsets 5, 9, 17
  // and the last byte land in the prefix, counter, ciphertext and tag.
  auto degistir = [&](std::size_t i) {
    B c = cerceve;
    c[i] ^= 1;
    return c;
  };
  struct Durum {
    const char* ad;
    B cerceve;
    Sonuc beklenen;
  };
  // Only the version digit changes, so the tag no longer matters here: the version must be judged
  // before authentication, or both rows would come back as bozuk.
  B yeni = cerceve, eski = cerceve;
  yeni[3] = '3';
  eski[3] = '1';
  const std::vector<Durum> durumlar = {
      {"dogru", cerceve, Sonuc::cozuldu},
      {"uc_bayt", B{'Q', 'V', 'N'}, Sonuc::eski},
      {"bos", B{}, Sonuc::eski},
      {"yeni_surum", yeni, Sonuc::yeni},
      {"eski_surum", eski, Sonuc::eski},
      {"baska_protokol", B{'Q', 'V', 'A', '1', 19, 0, 0}, Sonuc::eski},
      {"stun", B(20, 0), Sonuc::eski},
      {"kisa_20", B(cerceve.begin(), cerceve.begin() + 20), Sonuc::bozuk},
      {"onek_bozuk", degistir(5), Sonuc::bozuk},
      {"sayac_bozuk", degistir(9), Sonuc::bozuk},
      {"sifreli_bozuk", degistir(17), Sonuc::bozuk},
      {"etiket_bozuk", degistir(cerceve.size() - 1), Sonuc::bozuk},
  };
  for (const auto& d : durumlar) {
    SCOPED_TRACE(d.ad);
    Cozucu c(k);
    B acik;
    EXPECT_EQ(c.ac(d.cerceve, acik), d.beklenen);
    // a frame that fails authentication leaves no plaintext behind
    if (d.beklenen == Sonuc::bozuk) {
      EXPECT_TRUE(acik.empty());
    }
    // Only an authenticated frame touches the window.
    EXPECT_EQ(c.bos, d.beklenen != Sonuc::cozuldu);
  }
  // A wrong key gives the same result as a damaged frame, so callers cannot tell the two apart.
  Cozucu baska(sabit_anahtar(8));
  B acik;
  EXPECT_EQ(baska.ac(cerceve, acik), Sonuc::bozuk);
}

TEST(Sifre, BosAcikMetinVeTekrar) {
  const Anahtar k = sabit_anahtar(3);
  Sifreleyici s(k, 1);
  const B c0 = s.paketle(B{});
  ASSERT_EQ(c0.size(), EK_UZUNLUK);
  Cozucu coz(k);
  // Starts with a stale byte, so the empty result shows that ac replaced the old content.
  B acik{9};
  EXPECT_EQ(coz.ac(c0, acik), Sonuc::cozuldu);
  EXPECT_TRUE(acik.empty());
  EXPECT_EQ(coz.enYuksek, 0u);
  EXPECT_EQ(coz.ac(c0, acik), Sonuc::tekrar);
  EXPECT_TRUE(acik.empty());
  // The same plaintext twice seals differently.
  const B a = s.paketle(B{5, 5}), b = s.paketle(B{5, 5});
  EXPECT_NE(a, b);
  // Skips the 16 header bytes, where the counter differs anyway, to show that the ciphertext and
  // tag differ too.
  EXPECT_NE(B(a.begin() + 16, a.end()), B(b.begin() + 16, b.end()));
  // Three frames used counters 0, 1 and 2, so the next is 3.
  EXPECT_EQ(s.sayac(), 3u);
}

TEST(Sifre, AnahtarMetni) {
  // In standard base64 three 0xFB bytes become "+/v7", so this key uses both characters that the
  // URL-safe alphabet replaces.
  const Anahtar k = sabit_anahtar(0xFB);
  const std::string m = anahtar_metni(k);
  ASSERT_EQ(m.size(), 44u);
  EXPECT_EQ(m.back(), '=');
  EXPECT_EQ(anahtar_oku(m), k);
  EXPECT_EQ(anahtar_oku("  \t" + m + "\n "), k);
  // Several rows keep the length at 44, so a length check alone would let them through.
  const std::vector<std::string> kotu = {
      m.substr(0, 43),                                         // 43 characters
      m + "A",                                                 // 45
      "",                                                      // empty
      std::string(44, '*'),                                    // not base64
      "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA-",          // url-safe alphabet
      anahtar_metni(k).replace(10, 1, " "),                    // blank inside
      "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA",      // 36 bytes
      m.substr(0, 43) + "*",                                   // no padding, a stray last character
      m + "==",                                                // padding after the end
  };
  for (const auto& t : kotu) EXPECT_FALSE(anahtar_oku(t)) << t;
}

TEST(Sifre, SesMesajiDogrulama) {
  auto ses = [](std::uint8_t kanal, std::uint16_t ornek, std::size_t l1, std::size_t l2) {
    B y(l1, 1), a(l2, 2);
    B c;
    mesaj::ses_yaz({1, kanal, ornek, 0, 0, 0, y, a}, c);
    return c;
  };
  struct Durum {
    const char* ad;
    B acik;
    bool kabul;
  };
  B l1_701 = ses(2, 240, 0, 10);
  // Little-endian length: 0xBD then 0x02 is 0x02BD, or 701.
  l1_701[21] = 0xBD;  // claims 701 bytes of part 1
  l1_701[22] = 0x02;
  // 23 header bytes, the claimed 701 and one byte for part 2. The buffer really holds what it
  // claims, so the row tests the size limit and not a truncated message.
  l1_701.resize(23 + 701 + 1, 0);
  // 700 bytes in both parts pass and 701 in either is refused, so the limit is inclusive.
  const std::vector<Durum> durumlar = {
      {"olagan", ses(2, 240, 10, 20), true},
      {"iki_parca_700", ses(1, 120, 700, 700), true},
      {"ornek_360", ses(2, 360, 0, 10), false},
      {"kanal_3", ses(3, 240, 0, 10), false},
      {"kanal_0", ses(0, 240, 0, 10), false},
      {"l1_701", l1_701, false},
      {"bos_parca2", ses(2, 240, 10, 0), false},
      {"parca2_701", ses(2, 960, 0, 701), false},
      {"kisa", B{0, 1, 2}, false},
  };
  for (const auto& d : durumlar) EXPECT_EQ(mesaj::ses_oku(d.acik).has_value(), d.kabul) << d.ad;
  // Refusal is an empty result here too, for the longer input as well as the shorter.
  EXPECT_FALSE(mesaj::yokla_oku(B(12, 1)));
  EXPECT_FALSE(mesaj::yokla_oku(B(14, 1)));
  EXPECT_FALSE(mesaj::yetenek_oku(B{3, 1}));
  EXPECT_FALSE(mesaj::yetenek_oku(B{1, 1, 1}));
}
