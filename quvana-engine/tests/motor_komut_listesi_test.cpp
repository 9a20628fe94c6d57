// The command list shared with the page (testdata/motor/komutlar.json): the same
// names in the same order as the engine's reader, and the reply types it lists
// are the ones the engine sends.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "komut.hpp"
#include "motor_istemci.hpp"

namespace {

using nlohmann::json;

// Reads the shared list from disk anew for each test. One test holds its names against
// komut::ADLAR without a connection; the other opens a Sayfa, which starts the in-process server
// on first use, and sends it the samples.
json liste() {
  std::ifstream f(QUVANA_TESTDATA "/motor/komutlar.json");
  return json::parse(f);
}

TEST(MotorKomutListesi, NamesMatchTheReaderInOrder) {
  const json komutlar = liste().at("komutlar");
  // The sets report a missing or extra command by name. They can't see order or duplicates, so the
  // size check and the indexed loop follow; the ASSERT stops unequal lists from being indexed past
  // the shorter one.
  std::set<std::string> listede, motorda;
  for (const auto& k : komutlar) listede.insert(k.at("ad").get<std::string>());
  for (auto a : komut::ADLAR) motorda.insert(std::string(a));
  for (const auto& a : motorda) EXPECT_TRUE(listede.contains(a)) << a << " is missing from the shared list";
  for (const auto& a : listede) EXPECT_TRUE(motorda.contains(a)) << a << " is not an engine command";
  ASSERT_EQ(komutlar.size(), komut::ADLAR.size());
  for (std::size_t i = 0; i < komutlar.size(); ++i) {
    EXPECT_EQ(komutlar[i].at("ad").get<std::string>(), komut::ADLAR[i]) << "place " << i;
    EXPECT_FALSE(komutlar[i].at("yanitlar").empty()) << komut::ADLAR[i];
  }
}

TEST(MotorKomutListesi, SamplesGetAListedReply) {
  motor_test::Sayfa sayfa;
  EXPECT_EQ(sayfa.metin(), motor_test::SELAM);
  int gonderilen = 0;
  const json komutlar = liste().at("komutlar");
  for (const auto& k : komutlar) {
    if (!k.contains("ornek")) continue;
    json ornek = k.at("ornek");
    ornek["type"] = k.at("ad");
    sayfa.gonder(ornek.dump());
    auto yanit = json::parse(sayfa.cevap());
    auto tur = yanit.value("type", std::string());
    bool listede = false;
    for (const auto& y : k.at("yanitlar")) listede = listede || y == tur;
    EXPECT_TRUE(listede) << ornek.dump() << " -> " << yanit.dump();
    ++gonderilen;
  }
  // Entries without `ornek` are skipped above, so at least 11 samples must have gone out for the
  // run to count.
  EXPECT_GT(gonderilen, 10);
}

}  // namespace
