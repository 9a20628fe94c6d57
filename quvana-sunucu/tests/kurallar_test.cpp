#include "kurallar/kurallar.hpp"

#include <gtest/gtest.h>

using namespace quvana::sunucu;

namespace {
const Kurallar& depodaki() {
  static Kurallar k = [] {
    std::string hata;
    auto r = Kurallar::dosyadan(QUVANA_TESTDATA "/../quvana-sunucu/kurallar.json", hata);
    EXPECT_TRUE(r) << hata;
    return std::move(*r);
  }();
  return k;
}
Yol yol(const std::string& m) { return *yolCoz(m, Sinirlar{}); }
}  // namespace

TEST(Kurallar, DepodakiKurallarOkuma) {
  std::optional<Kimlik> ali = Kimlik{"ali", true}, yok;
  struct D {
    const char* yol;
    std::optional<Kimlik> k;
    bool izin;
  } durumlar[] = {
      {"users/veli", ali, true},   {"users/veli", yok, false},          {"users", ali, false},
      {"", ali, false},            {"active_voice_sessions/ali", ali, true},
      {"active_voice_sessions/veli", ali, false},                        {"rooms/r/voice_peers/p", ali, true},
      {"rooms/r/voice_peers", yok, false},                               {"rooms/r", ali, false},
      {"rooms/r/metronom/bpm", ali, true},                               {"baska", ali, false},
  };
  for (const auto& d : durumlar) EXPECT_EQ(depodaki().okuyabilir(d.k, yol(d.yol)), d.izin) << d.yol;
}

TEST(Kurallar, DepodakiKurallarYazma) {
  std::optional<Kimlik> ali = Kimlik{"ali", false}, veli = Kimlik{"veli", false}, yok;
  json kok = json::parse(R"({"rooms":{"r":{"voice_peers":{"p1":{"accountId":"ali","isMuted":false}}}}})");
  struct D {
    const char* yol;
    std::optional<Kimlik> k;
    json deger;
    bool izin;
  } durumlar[] = {
      {"users/ali/ad", ali, "A", true},
      {"users/ali", veli, json{{"ad", "V"}}, false},
      {"users/ali", yok, "x", false},
      {"users", ali, json{{"ali", 1}}, false},
      {"rooms/r/voice_peers/p1/isMuted", ali, true, true},
      {"rooms/r/voice_peers/p1/isMuted", veli, true, false},
      {"rooms/r/voice_peers/p1", veli, nullptr, false},
      {"rooms/r/voice_peers/p1", ali, nullptr, true},
      {"rooms/r/voice_peers/p1/accountId", ali, "veli", false},  // no handing a record over
      {"rooms/r/voice_peers/p2", veli, json{{"accountId", "veli"}}, true},
      {"rooms/r/voice_peers/p2", veli, json{{"accountId", "ali"}}, false},
      {"rooms/r/voice_peers/p2", yok, json{{"accountId", nullptr}}, false},
      {"rooms/r/ses_hesaplari/veli", veli, "p2", true},
      {"rooms/r/ses_hesaplari/ali", veli, "p2", false},
      {"rooms/r/signals", veli, nullptr, true},
      {"destekciler/ali", ali, json{{"seviye", 4}}, false},
  };
  for (const auto& d : durumlar)
    EXPECT_EQ(depodaki().yazabilir(d.k, yol(d.yol), kok, d.deger), d.izin) << d.yol << " " << d.deger;
}

TEST(Kurallar, BozukKurallarReddedilir) {
  for (const char* m : {R"({})", R"({"kurallar":{".oku":"uye"}})", R"({"kurallar":{".oku":["sihir"]}})",
                        R"({"kurallar":{".baska":[]}})", R"({"kurallar":{"$a":{},"$b":{}}})",
                        R"({"kurallar":{"a":{".yaz":["kendi:"]}}})",
                        // document terms only in the document tree, each with a well-formed argument
                        R"({"kurallar":{"a":{".yaz":["tam"]}}})", R"({"kurallar":{},"belgeler":{"a":{".yaz":["izin:$a:x"]}}})",
                        R"({"kurallar":{},"belgeler":{"a":{".yaz":["yonetim:cid"]}}})",
                        R"({"kurallar":{},"belgeler":{"a":{".yaz":["yalniz:a,,b"]}}})"}) {
    std::string hata;
    EXPECT_FALSE(Kurallar::coz(json::parse(m), hata)) << m;
    EXPECT_FALSE(hata.empty());
  }
}

namespace {
// A store and a batch of whole-document writes, judged as the engine does.
struct Depo {
  std::map<std::string, json> belgeler;
  bool yaz(const std::string& uid, const std::vector<std::pair<std::string, json>>& yazilar) const {
    std::map<std::string, json> sonra;
    for (const auto& [y, v] : yazilar) sonra[y] = v;
    Kurallar::BelgeBaglami b{
        [&](const Yol& y) {
          auto it = belgeler.find(yolMetni(y));
          return it == belgeler.end() ? json(nullptr) : it->second;
        },
        [&](const Yol& y) -> const json* {
          auto it = sonra.find(yolMetni(y));
          return it == sonra.end() ? nullptr : &it->second;
        },
        1000};
    std::optional<Kimlik> k;
    if (!uid.empty()) k = Kimlik{uid, true};
    for (const auto& [y, v] : yazilar) {
      auto it = belgeler.find(y);
      if (!depodaki().belgeYazabilir(k, yol(y), it == belgeler.end() ? json(nullptr) : it->second, v, &b))
        return false;
    }
    return true;
  }
};

json topluluk() {
  return json::parse(R"({"ownerId":"sahip","admins":["sahip","yon"],"members":["sahip","yon","mod","uye1","uye2"],
    "memberCount":5,"name":"T","davetAyari":"herkes","discoverStatus":"none",
    "roles":[{"id":"r1","position":2,"permissions":44,"memberIds":["mod"]},
             {"id":"r2","position":2,"permissions":16,"memberIds":["uye2"]}]})");
}
json ile(json b, const json& yama) {
  b.merge_patch(yama);
  return b;
}
}  // namespace

TEST(Kurallar, ToplulukRolleriVeIzinleri) {
  Depo d;
  d.belgeler["communities/t"] = topluluk();
  const auto c = topluluk();
  const std::string t = "communities/t";
  struct D {
    const char* ne;
    const char* kim;
    json yeni;
    bool izin;
  } durumlar[] = {
      {"owner renames", "sahip", ile(c, {{"name", "Y"}}), true},
      {"administrator renames", "yon", ile(c, {{"name", "Y"}}), true},
      {"administrator gives a role", "yon", ile(c, {{"roles", json::array()}}), true},
      {"administrator takes the community", "yon", ile(c, {{"ownerId", "yon"}}), false},
      {"administrator deletes it", "yon", nullptr, false},
      {"owner deletes it", "sahip", nullptr, true},
      {"member renames", "uye1", ile(c, {{"name", "Y"}}), false},
      {"member grants themselves a role", "uye1",
       ile(c, {{"roles", json::parse(R"([{"id":"r1","position":2,"permissions":44,"memberIds":["mod","uye1"]}])")}}),
       false},
      {"member makes themselves administrator", "uye1", ile(c, {{"admins", {"sahip", "yon", "uye1"}}}), false},
      {"kick right removes a lower member", "mod",
       ile(c, {{"members", {"sahip", "yon", "mod", "uye2"}}, {"memberCount", 4}}), true},
      {"kick right removes an equal member", "mod",
       ile(c, {{"members", {"sahip", "yon", "mod", "uye1"}}, {"memberCount", 4}}), false},
      {"kick right removes an administrator", "mod", ile(c, {{"members", {"sahip", "mod", "uye1", "uye2"}}}), false},
      {"kick right adds someone", "mod", ile(c, {{"members", {"sahip", "yon", "mod", "uye1", "uye2", "x"}}}), false},
      {"mute right mutes a member", "mod", ile(c, {{"serverMuted", {"uye1"}}}), true},
      {"mute right mutes the owner", "mod", ile(c, {{"serverMuted", {"sahip"}}}), false},
      {"mute right renames too", "mod", ile(c, {{"serverMuted", {"uye1"}}, {"name", "Y"}}), false},
      {"no mute right", "uye1", ile(c, {{"serverMuted", {"uye2"}}}), false},
      {"ban right bans a lower member", "uye2",
       ile(c, {{"members", {"sahip", "yon", "mod", "uye2"}}, {"bannedUsers", {{"uye1", {{"name", "U"}}}}}}), true},
      {"ban right bans an equal member", "uye2",
       ile(c, {{"members", {"sahip", "yon", "uye1", "uye2"}}, {"bannedUsers", {{"mod", {{"name", "M"}}}}}}), false},
      {"member leaves", "uye1", ile(c, {{"members", {"sahip", "yon", "mod", "uye2"}}, {"memberCount", 4}}), true},
      {"administrator steps down and leaves", "yon",
       ile(c, {{"members", {"sahip", "mod", "uye1", "uye2"}}, {"admins", {"sahip"}}}), true},
      {"member removes another", "uye1", ile(c, {{"members", {"sahip", "yon", "mod", "uye1"}}}), false},
      {"outsider adds themselves without a join record", "x",
       ile(c, {{"members", {"sahip", "yon", "mod", "uye1", "uye2", "x"}}}), false},
      {"signed out", "", ile(c, {{"name", "Y"}}), false},
  };
  for (const auto& x : durumlar) EXPECT_EQ(d.yaz(x.kim, {{t, x.yeni}}), x.izin) << x.ne;

  // A new community belongs to whoever creates it; nobody takes over an existing one.
  EXPECT_TRUE(d.yaz("x", {{"communities/yeni", {{"ownerId", "x"}, {"members", {"x"}}, {"admins", {"x"}}}}}));
  EXPECT_FALSE(d.yaz("x", {{"communities/yeni", {{"ownerId", "sahip"}}}}));
  EXPECT_FALSE(d.yaz("x", {{t, ile(c, {{"ownerId", "x"}})}}));
}

TEST(Kurallar, UyelikYalnizcaKatilmaYollarindan) {
  const auto c = topluluk();
  auto katil = [&](const Depo& d, const std::string& uid, const json& kayit, const char* davet = nullptr) {
    auto uyeler = c["members"];
    uyeler.push_back(uid);
    std::vector<std::pair<std::string, json>> y;
    if (davet) y.push_back({std::string("davetler/") + davet, ile(d.belgeler.at(std::string("davetler/") + davet),
                                                                   {{"kullanim", 1}})});
    y.push_back({"communities/t", ile(d.belgeler.at("communities/t"), {{"members", uyeler}, {"memberCount", 6}})});
    y.push_back({"communities/t/katilimlar/" + uid, kayit});
    return d.yaz(uid, y);
  };
  auto depo = [&](const json& yama) {
    Depo d;
    d.belgeler["communities/t"] = ile(c, yama);
    d.belgeler["davetler/ABCDEFGHJK"] = {{"toplulukId", "t"}, {"olusturan", "uye1"}, {"bitis", nullptr}};
    d.belgeler["davetler/SINIRLI123"] = {{"toplulukId", "t"}, {"olusturan", "yon"}, {"sinir", 1}, {"kullanim", 1}};
    d.belgeler["davetler/ESKIDAVET1"] = {{"toplulukId", "t"}, {"olusturan", "yon"}, {"bitis", 999}};
    d.belgeler["davetler/BASKASI123"] = {{"toplulukId", "u"}, {"olusturan", "z"}};
    d.belgeler["katilmaKodlari/AKUSTIK-EV"] = {{"toplulukId", "t"}, {"olusturan", "sahip"}};
    d.belgeler["serverInvites/s1_x"] = {{"targetUserId", "x"}, {"communityId", "t"}, {"status", "pending"}};
    return d;
  };
  auto kayit = [](const char* yol, const char* anahtar) {
    return json{{"yol", yol}, {"anahtar", anahtar}, {"zaman", 1}};
  };
  const Depo acik = depo(json::object()), listede = depo({{"discoverStatus", "approved"}}),
             kapali = depo({{"davetAyari", "kapali"}, {"discoverStatus", "approved"}}),
             yoneticiler = depo({{"davetAyari", "yoneticiler"}}),
             yasakli = depo({{"discoverStatus", "approved"}, {"bannedUsers", {{"x", {{"name", "X"}}}}}});
  struct D {
    const char* ne;
    const Depo& d;
    json kayit;
    const char* davet;
    bool izin;
  } durumlar[] = {
      {"discover, listed", listede, kayit("kesfet", ""), nullptr, true},
      {"discover, not listed", acik, kayit("kesfet", ""), nullptr, false},
      {"discover while banned", yasakli, kayit("kesfet", ""), nullptr, false},
      {"invite link", acik, kayit("davet", "ABCDEFGHJK"), nullptr, true},
      {"invite link, counter raised", acik, kayit("davet", "SINIRLI123"), "SINIRLI123", false},  // already full
      {"expired invite", acik, kayit("davet", "ESKIDAVET1"), nullptr, false},
      {"invite of another community", acik, kayit("davet", "BASKASI123"), nullptr, false},
      {"unknown invite", acik, kayit("davet", "YOKYOKYOK1"), nullptr, false},
      {"member's link while only managers invite", yoneticiler, kayit("davet", "ABCDEFGHJK"), nullptr, false},
      {"invitations closed", kapali, kayit("davet", "ABCDEFGHJK"), nullptr, false},
      {"discover while invitations closed", kapali, kayit("kesfet", ""), nullptr, true},
      {"join code", acik, kayit("kod", "AKUSTIK-EV"), nullptr, true},
      {"join code with a path in it", acik, kayit("kod", "AKUSTIK-EV/../x"), nullptr, false},
      {"personal invitation", acik, kayit("kisisel", "s1_x"), nullptr, true},
      {"unknown path", acik, kayit("arka-kapi", ""), nullptr, false},
      {"join record posing as owner", acik, {{"yol", "kesfet"}, {"ownerId", "x"}}, nullptr, false},
  };
  for (const auto& x : durumlar) EXPECT_EQ(katil(x.d, "x", x.kayit, x.davet), x.izin) << x.ne;
  // Someone else's personal invitation does not open the door.
  EXPECT_FALSE(katil(acik, "y", kayit("kisisel", "s1_x")));
  // A limited invite with room left counts the join.
  Depo d = acik;
  d.belgeler["davetler/SINIRLI123"]["kullanim"] = 0;
  EXPECT_TRUE(katil(d, "x", kayit("davet", "SINIRLI123"), "SINIRLI123"));
  // The counter moves only with a join, and never back.
  EXPECT_FALSE(d.yaz("x", {{"davetler/SINIRLI123", ile(d.belgeler["davetler/SINIRLI123"], {{"kullanim", 1}})}}));
  EXPECT_FALSE(d.yaz("uye1", {{"davetler/SINIRLI123", ile(d.belgeler["davetler/SINIRLI123"], {{"kullanim", -1}})}}));
}

TEST(Kurallar, DavetlerKodlarVeKartlar) {
  Depo d;
  d.belgeler["communities/t"] = topluluk();
  d.belgeler["davetler/ABCDEFGHJK"] = {{"toplulukId", "t"}, {"olusturan", "uye1"}};
  d.belgeler["katilmaKodlari/AKUSTIK-EV"] = {{"toplulukId", "t"}, {"olusturan", "sahip"}};
  d.belgeler["kartlar/ali"] = {{"uid", "ali"}, {"ad", "Ali"}};
  d.belgeler["serverInvites/s1_x"] = {{"targetUserId", "x"}, {"communityId", "t"}};
  json davet = {{"toplulukId", "t"}, {"olusturan", "uye2"}, {"bitis", nullptr}};
  struct D {
    const char* ne;
    const char* kim;
    const char* yol;
    json yeni;
    bool izin;
  } durumlar[] = {
      {"member creates an invite", "uye2", "davetler/YENIDAVET1", davet, true},
      {"outsider creates an invite", "x", "davetler/YENIDAVET1", ile(davet, {{"olusturan", "x"}}), false},
      {"invite in someone else's name", "uye2", "davetler/YENIDAVET1", ile(davet, {{"olusturan", "uye1"}}), false},
      {"creator deletes their invite", "uye1", "davetler/ABCDEFGHJK", nullptr, true},
      {"manager deletes an invite", "yon", "davetler/ABCDEFGHJK", nullptr, true},
      {"member deletes another's invite", "uye2", "davetler/ABCDEFGHJK", nullptr, false},
      {"manager sets the join code", "yon", "katilmaKodlari/YENI-KOD", {{"toplulukId", "t"}, {"olusturan", "yon"}}, true},
      {"member sets a join code", "uye1", "katilmaKodlari/YENI-KOD", {{"toplulukId", "t"}, {"olusturan", "uye1"}},
       false},
      {"manager of another takes a code", "z", "katilmaKodlari/AKUSTIK-EV", {{"toplulukId", "u"}}, false},
      {"target deletes a personal invitation", "x", "serverInvites/s1_x", nullptr, true},
      {"personal invitation written to oneself", "x", "serverInvites/s2_x",
       {{"targetUserId", "x"}, {"communityId", "t"}}, false},
      {"card owner publishes", "ali", "kartlar/ali", {{"uid", "ali"}, {"ad", "Ali K"}}, true},
      {"card owner removes", "ali", "kartlar/ali", nullptr, true},
      {"another takes the card name", "veli", "kartlar/ali", {{"uid", "veli"}}, false},
      {"another deletes the card", "veli", "kartlar/ali", nullptr, false},
      {"card in someone else's name", "veli", "kartlar/veli", {{"uid", "ali"}}, false},
      {"new card of one's own", "veli", "kartlar/veli", {{"uid", "veli"}}, true},
      {"below a card", "ali", "kartlar/ali/x/y", {{"uid", "ali"}}, false},
  };
  for (const auto& x : durumlar) EXPECT_EQ(d.yaz(x.kim, {{x.yol, x.yeni}}), x.izin) << x.ne;
  std::optional<Kimlik> yok;
  EXPECT_TRUE(depodaki().belgeOkuyabilir(yok, yol("kartlar/ali")));
  EXPECT_FALSE(depodaki().belgeOkuyabilir(yok, yol("communities/t")));
}
