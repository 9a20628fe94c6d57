// Relay frames against the golden vectors the page reads too.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "aktarma.hpp"
#include "sifre.hpp"

using namespace akis;
using B = std::vector<std::uint8_t>;

// Rebuilds each golden frame from its named fields and compares it with the stored bytes. A name
// that no branch knows leaves yazilan empty, so the comparison fails instead of passing unnoticed.
TEST(Aktarma, AltinCerceveler) {
  std::ifstream f(QUVANA_TESTDATA "/akis/qvn2_altin.json");
  const auto j = nlohmann::json::parse(f);
  const auto& a = j["aktarma"];
  const B kimlik_b = *aktarma::hex_oku(a["kimlik"].get<std::string>());
  KimlikBayt kimlik;
  std::copy(kimlik_b.begin(), kimlik_b.end(), kimlik.begin());
  EXPECT_EQ(aktarma::hex_yaz(kimlik), a["kimlik"].get<std::string>());
  for (const auto& c : a["cerceveler"]) {
    const std::string ad = c["ad"];
    SCOPED_TRACE(ad);
    const B bayt = *aktarma::hex_oku(c["bayt"].get<std::string>());
    B yazilan;
    if (ad == "KAYIT") aktarma::kayit_yaz(kimlik, *aktarma::hex_oku(c["bilet"].get<std::string>()), yazilan);
    if (ad == "ONAY") aktarma::onay_yaz(kimlik, *aktarma::hex_oku(c["cerez"].get<std::string>()), yazilan);
    if (ad == "ILET") aktarma::ilet_yaz(kimlik, *aktarma::hex_oku(c["cerceve"].get<std::string>()), yazilan);
    // The cookie has no field of its own here, so the body is taken from the expected bytes after
    // the four-byte mark and the type; this case really checks the header.
    if (ad == "CEREZ") aktarma::cerceve_yaz(aktarma::CEREZ, B(bayt.begin() + 5, bayt.end()), yazilan);
    if (ad == "TAMAM") aktarma::cerceve_yaz(aktarma::TAMAM, {}, yazilan);
    if (ad == "GELEN") aktarma::cerceve_yaz(aktarma::GELEN, *aktarma::hex_oku(c["cerceve"].get<std::string>()), yazilan);
    EXPECT_EQ(yazilan, bayt);
    EXPECT_TRUE(aktarma::tur(bayt).has_value());
  }
  // A type needs the "QVA1" mark and a fifth byte. An unknown type such as 200 is still returned,
  // so callers must handle values they do not know.
  EXPECT_FALSE(aktarma::tur(B{'Q', 'V', 'A', '1'}));
  EXPECT_FALSE(aktarma::tur(B{'Q', 'V', 'N', '2', 1}));
  EXPECT_EQ(aktarma::tur(B{'Q', 'V', 'A', '1', 200}), 200);
}

// An audio message sealed and forwarded as the engine does it; the page's tests rebuild
// these bytes. A mismatch prints what the engine writes now.
TEST(Aktarma, MotorunIlettigiSes) {
  std::ifstream f(QUVANA_TESTDATA "/akis/qvn2_altin.json");
  const auto m = nlohmann::json::parse(f)["aktarma"]["motor"];
  sifre::Anahtar anahtar;
  for (std::size_t i = 0; i < anahtar.size(); ++i) anahtar[i] = static_cast<std::uint8_t>(i);
  // Fixed key, prefix and counter make the sealed bytes repeatable. The prefix 0x0a0b0c0d is the
  // decimal 168496141 checked below.
  sifre::Sifreleyici s(anahtar, 0x0a0b0c0d, 7);
  const B yedek{0xf8, 1}, asil{0xf8, 2, 3};
  sifre::mesaj::Ses ses{.sira = 5, .kanal = 1, .ornek = 480, .yedek = yedek, .asil = asil};
  B acik, cikti;
  sifre::mesaj::ses_yaz(ses, acik);
  KimlikBayt hedef{0x01, 0x23, 0x45, 0x67, 0x89, 0xab, 0xcd, 0xef};
  aktarma::ilet_yaz(hedef, s.paketle(acik), cikti);
  // The empty default turns a missing field into a failed comparison that still prints the current
  // bytes.
  EXPECT_EQ(aktarma::hex_yaz(acik), m.value("acik", "")) << aktarma::hex_yaz(acik);
  EXPECT_EQ(aktarma::hex_yaz(cikti), m.value("bayt", "")) << aktarma::hex_yaz(cikti);
  EXPECT_EQ(m.value("anahtar", ""), aktarma::hex_yaz(anahtar));
  EXPECT_EQ(m.value("onek", ""), "168496141");
  EXPECT_EQ(m.value("sayac", ""), "7");
  EXPECT_EQ(m.value("hedef", ""), aktarma::hex_yaz(hedef));
}
