// Hype: earning minutes in voice rooms, giving hype with its refusals, the Turkish day key.
#include "hype/hype.hpp"

#include <gtest/gtest.h>

using namespace quvana::sunucu;
using json = nlohmann::json;

namespace {

// Applies writes to a tree, as the server does with the answer's writes.
void uygula(json& kok, const std::vector<std::pair<Yol, json>>& yazilar) {
  for (const auto& [y, d] : yazilar) {
    json* n = &kok;
    for (const auto& p : y) n = &(*n)[p];
    *n = d;
  }
}

const std::int64_t kGun = 1'797'000'000'000;  // a fixed moment, 2026-12-11 UTC

}  // namespace

TEST(Hype, GunAnahtariTurkiyeSaati) {
  // 20:59:59.999 UTC is still the day; 21:00 UTC is the next one in Turkey.
  const std::int64_t gece = 1'797'022'800'000;  // 2026-12-11T21:00:00Z
  EXPECT_EQ(hype::gunAnahtari(gece - 1), "2026-12-11");
  EXPECT_EQ(hype::gunAnahtari(gece), "2026-12-12");
}

TEST(Hype, DakikaPuanlari) {
  json kok = {{"rooms",
               {{"r1", {{"voice_peers", {{"p1", {{"accountId", "ali"}}}, {"p2", {{"accountId", "veli"}}}}}}},
                {"r2", {{"voice_peers", {{"p3", {{"accountId", "ali"}}}, {"p4", {{"accountId", "can"}}}}}}},
                {"yalniz", {{"voice_peers", {{"p5", {{"accountId", "tek"}}}, {"p6", {{"accountId", "tek"}}}}}}}}}};
  hype::Kasa k;
  uygula(kok, k.dakika(kok, kGun));
  // two rooms at once still earn one point a minute; alone (even on two devices) earns none
  EXPECT_EQ(kok["hype_cuzdan"]["ali"], (json{{"puan", 1}, {"gun", "2026-12-11"}, {"bugun", 1}, {"kazanc", 1}, {"verilen", 0}}));
  EXPECT_EQ(kok["hype_cuzdan"]["veli"]["puan"], 1);
  EXPECT_EQ(kok["hype_cuzdan"]["can"]["puan"], 1);
  EXPECT_FALSE(kok["hype_cuzdan"].contains("tek"));
  // the day's ceiling, then a new day
  kok["hype_cuzdan"]["ali"] = {{"puan", 500}, {"gun", "2026-12-11"}, {"bugun", 240}, {"kazanc", 900}, {"verilen", 3}};
  uygula(kok, k.dakika(kok, kGun));
  EXPECT_EQ(kok["hype_cuzdan"]["ali"]["puan"], 500);
  uygula(kok, k.dakika(kok, kGun + 24 * 3'600'000));
  EXPECT_EQ(kok["hype_cuzdan"]["ali"], (json{{"puan", 501}, {"gun", "2026-12-12"}, {"bugun", 1}, {"kazanc", 901}, {"verilen", 3}}));
}

TEST(Hype, HypeVermek) {
  json kok = {{"hype_cuzdan", {{"ali", {{"puan", 400}}}, {"fakir", {{"puan", 49}}}}}, {"hype", {{"veli", {{"toplam", 7}}}}}};
  auto belge = [](const Yol& y) { return y.size() == 2 && y[1] != "hayalet" ? json{{"username", y[1]}} : json(); };
  Kimlik ali{"ali", true}, fakir{"fakir", true}, dogrulanmamis{"yeni", false};
  hype::Kasa k;
  std::int64_t t = kGun;
  auto ver = [&](std::optional<Kimlik> kim, json govde) {
    t += 3'000;  // attempts spaced out unless the case says otherwise
    auto s = k.ver(kok, belge, kim, govde, t);
    uygula(kok, s.yazilar);
    return std::pair(s.durum, s.govde);
  };
  using P = std::pair<unsigned, json>;
  EXPECT_EQ(ver(std::nullopt, {{"hedef", "veli"}, {"miktar", 1}}), P(401, json{{"hata", "oturum"}}));
  EXPECT_EQ(ver(ali, {{"hedef", "veli"}, {"miktar", 3}}), P(400, json{{"hata", "miktar"}}));
  EXPECT_EQ(ver(ali, {{"hedef", "veli"}, {"miktar", "5"}}), P(400, json{{"hata", "miktar"}}));
  EXPECT_EQ(ver(ali, {{"hedef", "ali"}, {"miktar", 1}}), P(400, json{{"hata", "kendine"}}));
  EXPECT_EQ(ver(dogrulanmamis, {{"hedef", "veli"}, {"miktar", 1}}), P(403, json{{"hata", "eposta"}}));
  EXPECT_EQ(ver(ali, {{"hedef", "hayalet"}, {"miktar", 1}}), P(404, json{{"hata", "hedef"}}));
  EXPECT_EQ(ver(ali, {{"hedef", "a/b"}, {"miktar", 1}}), P(404, json{{"hata", "hedef"}}));
  EXPECT_EQ(ver(fakir, {{"hedef", "veli"}, {"miktar", 5}}), P(400, json{{"hata", "yetersiz"}}));
  EXPECT_EQ(ver(fakir, {{"hedef", "veli"}, {"miktar", 1}}), P(200, (json{{"toplam", 8}, {"puan", 39}})));

  EXPECT_EQ(ver(ali, {{"hedef", "veli"}, {"miktar", 10}}), P(200, (json{{"toplam", 18}, {"puan", 300}})));
  EXPECT_EQ(kok["hype_cuzdan"]["ali"]["verilen"], 10);
  EXPECT_EQ(kok["hype"]["veli"]["toplam"], 18);
  // 25 a day from one account to one other: 15 left, then none
  EXPECT_EQ(ver(ali, {{"hedef", "veli"}, {"miktar", 25}}), P(429, (json{{"hata", "cift-tavan"}, {"kalan", 15}})));
  EXPECT_EQ(ver(ali, {{"hedef", "veli"}, {"miktar", 10}}).first, 200u);
  EXPECT_EQ(ver(ali, {{"hedef", "veli"}, {"miktar", 5}}).first, 200u);
  EXPECT_EQ(ver(ali, {{"hedef", "veli"}, {"miktar", 1}}), P(429, (json{{"hata", "cift-tavan"}, {"kalan", 0}})));
  EXPECT_EQ(ver(ali, {{"hedef", "can"}, {"miktar", 1}}).first, 200u);
  EXPECT_EQ(kok["hype_cuzdan"]["ali"]["puan"], 400 - 260);
  // the next Turkish day the pair may give again
  t += 24 * 3'600'000;
  EXPECT_EQ(ver(ali, {{"hedef", "veli"}, {"miktar", 1}}).first, 200u);

  // five attempts within ten seconds, the sixth is refused and writes nothing
  for (int i = 0; i < 5; ++i) EXPECT_EQ(k.ver(kok, belge, fakir, {{"hedef", "veli"}, {"miktar", 25}}, t + i).govde["hata"], "yetersiz");
  auto s = k.ver(kok, belge, fakir, {{"hedef", "veli"}, {"miktar", 1}}, t + 5);
  EXPECT_EQ(s.durum, 429u);
  EXPECT_EQ(s.govde, (json{{"hata", "cok-sik"}}));
  EXPECT_TRUE(s.yazilar.empty());
  EXPECT_EQ(k.ver(kok, belge, fakir, {{"hedef", "veli"}, {"miktar", 1}}, t + 10'001).durum, 200u);
}
