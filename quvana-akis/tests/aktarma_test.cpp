// Relay frames against the golden vectors the page reads too.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "aktarma.hpp"

using namespace akis;
using B = std::vector<std::uint8_t>;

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
    if (ad == "CEREZ") aktarma::cerceve_yaz(aktarma::CEREZ, B(bayt.begin() + 5, bayt.end()), yazilan);
    if (ad == "TAMAM") aktarma::cerceve_yaz(aktarma::TAMAM, {}, yazilan);
    if (ad == "GELEN") aktarma::cerceve_yaz(aktarma::GELEN, *aktarma::hex_oku(c["cerceve"].get<std::string>()), yazilan);
    EXPECT_EQ(yazilan, bayt);
    EXPECT_TRUE(aktarma::tur(bayt).has_value());
  }
  EXPECT_FALSE(aktarma::tur(B{'Q', 'V', 'A', '1'}));
  EXPECT_FALSE(aktarma::tur(B{'Q', 'V', 'N', '2', 1}));
  EXPECT_EQ(aktarma::tur(B{'Q', 'V', 'A', '1', 200}), 200);
}
