// The tree protocol without sockets: answers, events, rules, bad input, onDisconnect.
#include "agac/motor.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

using namespace quvana::sunucu;

namespace {

// Drives an AgacMotoru in-process with JSON messages and checks what it sends back and what tree
// it is left with. Nearly all tests build a Duzen, whose callbacks stand in for the network, the
// token check and the clock, so nothing here waits on real time. A test opens connections with
// baglan, sends with gonder or gonderMetin and gets the answer as the return value, then reads
// tree events with olaylar. Outgoing messages pile up in giden per connection until a test clears
// them, so expected event counts depend on where the last clear was.
Kurallar kurallar() {
  std::string hata;
  // The rules come from the server's own kurallar.json, not a test copy, so an edit there can
  // change the permission results expected below.
  auto k = Kurallar::dosyadan(QUVANA_TESTDATA "/../quvana-sunucu/kurallar.json", hata);
  EXPECT_TRUE(k) << hata;
  return std::move(*k);
}

// The engine's callbacks capture this, so a Duzen must stay where it was built. motor is declared
// last and is therefore destroyed first, while the store, the rules and the map its callbacks
// write to still exist.
struct Duzen {
  std::unique_ptr<Depo> depo;
  Kurallar kural = kurallar();
  // Keyed by connection number; each list holds the parsed messages in the order they were sent.
  std::map<std::uint64_t, std::vector<json>> giden;
  std::function<void()> gonderirken;  // runs as each message leaves
  // In milliseconds, while the expiry in a test token is in seconds: saat = 10'000 is the moment
  // "jeton:ali:10" runs out.
  double saat = 1000;
  std::unique_ptr<AgacMotoru> motor;

  // An in-memory SQLite database vanishes with its store, so tests that reopen the data or look at
  // it from a second connection pass a file path.
  explicit Duzen(const std::string& dosya = ":memory:", Sinirlar s = {}) : depo(sqliteDepo(dosya)) {
    motor = std::make_unique<AgacMotoru>(
        *depo, kural, s, [this](std::uint64_t b, std::string m) {
          if (gonderirken) gonderirken();
          // Parsing throws on malformed text, so a reply that is not JSON fails the test here,
          // before any field is compared.
          giden[b].push_back(json::parse(m));
        },
        // Test tokens are "jeton:<uid>" or "jeton:<uid>:<expiry in s>".
        [](const std::string& j) -> std::optional<Kimlik> {
          if (j.rfind("jeton:", 0) != 0) return std::nullopt;
          // The search starts at 6 to pass the colon that belongs to the prefix. For
          // "jeton:ali:10" it finds index 9, giving uid "ali" (3 characters from 6) and expiry 10.
          auto iki = j.find(':', 6);
          if (iki == std::string::npos) return Kimlik{j.substr(6), true};
          return Kimlik{j.substr(6, iki - 6), true, std::stoll(j.substr(iki + 1))};
        },
        [this] { return saat; });
  }
  // With an empty uid the connection stays anonymous. The greeting and sign-in replies are cleared
  // at the end, so indexes into giden start at the test's own first message.
  std::uint64_t baglan(const std::string& uid = "") {
    auto b = motor->baglandi();
    motor->merhaba(b);
    if (!uid.empty()) gonder(b, json{{"t", "yetki"}, {"n", 0}, {"jeton", "jeton:" + uid}});
    giden[b].clear();
    return b;
  }
  json gonder(std::uint64_t b, const json& m) { return gonderMetin(b, m.dump()); }
  // Relies on the engine answering before ileti returns. It looks only at messages added by this
  // call and returns the first answer or error among them, skipping events that the same call may
  // have sent to this connection.
  json gonderMetin(std::uint64_t b, const std::string& m) {
    auto once = giden[b].size();
    motor->ileti(b, m);
    EXPECT_GT(giden[b].size(), once) << "cevap yok: " << m;
    for (auto i = once; i < giden[b].size(); ++i)
      if (giden[b][i]["t"] == "cevap" || giden[b][i]["t"] == "hata") return giden[b][i];
    return nullptr;
  }
  // Picks out tree events and cancellations since the last clear, in sending order. It does not
  // consume them, so a second call returns the same ones again; document events (belge_olay) are
  // not included.
  std::vector<json> olaylar(std::uint64_t b) {
    std::vector<json> c;
    for (auto& m : giden[b])
      if (m["t"] == "olay" || m["t"] == "iptal") c.push_back(m);
    return c;
  }
};

}  // namespace

TEST(Motor, YazOkuGuncelleVeSunucuZamani) {
  Duzen d;
  auto b = d.baglan("ali");
  EXPECT_EQ(d.gonder(b, {{"t", "yaz"}, {"n", 1}, {"yol", "users/ali"}, {"deger", {{"ad", "A"}}}})["tamam"], true);
  // The null removes ad, the key "ic/z" is a path below yol, and the timestamp marker is replaced
  // by the clock's 1000, so ic/z is all that remains.
  auto c = d.gonder(b, {{"t", "guncelle"}, {"n", 2}, {"yol", "users/ali"},
                        {"degerler", {{"ad", nullptr}, {"ic/z", {{".sv", "timestamp"}}}}}});
  EXPECT_EQ(c["tamam"], true);
  c = d.gonder(b, {{"t", "oku"}, {"n", 3}, {"yol", "users/ali"}});
  EXPECT_EQ(c["deger"], json::parse(R"({"ic":{"z":1000}})"));
}

TEST(Motor, BozukGirdiHataCevabiAlirBaglantiSurer) {
  Sinirlar s;
  // Small enough that the last case, with its 5000-character value, is over the limit, while the
  // other cases stay far below it and fail for their content or their path.
  s.ileti_bayt = 4096;
  Duzen d(":memory:", s);
  auto b = d.baglan("ali");
  struct Durum {
    std::string ileti;
    const char* hata;
  } durumlar[] = {
      {"{bozuk", "gecersiz"},
      {"[]", "gecersiz"},
      {R"({"t":"yaz","yol":"users/ali","deger":1})", "gecersiz"},  // no request number
      {R"({"t":"bilinmez","n":1})", "gecersiz"},
      {R"({"t":"yaz","n":2,"yol":"users/ali/a.b","deger":1})", "gecersiz"},
      {R"({"t":"yaz","n":3,"yol":"users/ali","deger":{"$x":1}})", "gecersiz"},
      {R"({"t":"guncelle","n":4,"yol":"users/ali","degerler":{"a":1,"a/b":2}})", "gecersiz"},
      {R"({"t":"dinle","n":5,"yol":"users/ali","d":1,"sorgu":{"ilk":-1}})", "gecersiz"},
      {R"({"t":"yaz","n":6,"yol":"users/veli","deger":1})", "permission_denied"},
      {R"({"t":"kopunca","n":7,"yol":"users/veli","islem":"sil"})", "permission_denied"},
      {R"({"t":"yaz","n":8,"yol":"users/ali","deger":")" + std::string(5000, 'x') + "\"}", "buyuk"},
  };
  for (const auto& du : durumlar) {
    auto c = d.gonderMetin(b, du.ileti);
    EXPECT_EQ(c["hata"], du.hata) << du.ileti.substr(0, 80);
    // Not compared with false, because an error reply to an unreadable message can lack the tamam
    // field altogether.
    EXPECT_NE(c["tamam"], true);
  }
  EXPECT_TRUE(d.motor->kok().is_null());  // nothing stored
  // Sent on the same connection, which must still have its identity and its rights after eleven
  // refusals.
  EXPECT_EQ(d.gonder(b, {{"t", "yaz"}, {"n", 9}, {"yol", "users/ali/a"}, {"deger", 1}})["tamam"], true);
}

TEST(Motor, DinleyicilerSirayla) {
  Duzen d;
  auto yazan = d.baglan("ali");
  auto dinleyen = d.baglan("veli");
  d.gonder(dinleyen, {{"t", "dinle"}, {"n", 1}, {"d", 7}, {"yol", "users/ali/m"}});
  // Ordered by key and cut to the last one, this listener sees a window that moves: after k2 is
  // written its value is k2 alone, not k1 and k2.
  d.gonder(dinleyen, {{"t", "dinle"}, {"n", 2}, {"d", 8}, {"yol", "users/ali/m"},
                      {"sorgu", {{"sira", "anahtar"}, {"son", 1}}}});
  for (int i = 1; i <= 3; ++i)
    d.gonder(yazan, {{"t", "yaz"}, {"n", i}, {"yol", "users/ali/m/k" + std::to_string(i)}, {"deger", i}});
  d.gonder(yazan, {{"t", "yaz"}, {"n", 9}, {"yol", "users/ali/baska"}, {"deger", 1}});  // not below the listen
  std::vector<std::string> goren;
  for (auto& o : d.olaylar(dinleyen)) goren.push_back(std::to_string(o["d"].get<int>()) + ":" + o["deger"].dump());
  // Both listens first report the current value, null since m does not exist yet. Then each of the
  // three writes reaches 7 before 8, in the order they were registered: 2 + 3 × 2 = 8 events, and
  // none for baska.
  EXPECT_EQ(goren, (std::vector<std::string>{"7:null", "8:null", R"(7:{"k1":1})", R"(8:{"k1":1})",
                                             R"(7:{"k1":1,"k2":2})", R"(8:{"k2":2})", R"(7:{"k1":1,"k2":2,"k3":3})",
                                             R"(8:{"k3":3})"}));
}

// Which listeners a write reaches: those on its path, above it and below it; none on a
// sibling whose name merely starts the same, none left behind by a replaced or dropped one.
TEST(Motor, YaziYalnizYolundakiDinleyicileriUyandirir) {
  Duzen d;
  auto yazan = d.baglan("ali");
  auto dinleyen = d.baglan("veli");
  // Paths are chosen around users/ali/m: above it, on it, two depths below it, a sibling sharing
  // its first letter (mm), an unrelated sibling, and the same name under another account, which no
  // case expects to wake.
  const std::vector<std::pair<int, std::string>> dinlemeler = {
      {1, "users/ali"}, {2, "users/ali/m"}, {3, "users/ali/m/k/z"}, {4, "users/ali/mm"}, {5, "users/ali/baska"},
      {6, "users/ali/m/k"}, {7, "users/veli/m"}};
  for (const auto& [id, yol] : dinlemeler) d.gonder(dinleyen, {{"t", "dinle"}, {"n", id}, {"d", id}, {"yol", yol}});
  d.gonder(dinleyen, {{"t", "dinle"}, {"n", 8}, {"d", 5}, {"yol", "users/ali/n"}});  // 5 moves off its path
  d.gonder(dinleyen, {{"t", "birak"}, {"n", 9}, {"d", 6}});
  // Each write is paired with the listener ids it must wake. Writing m/k/z wakes 1 and 2 above it
  // and 3 on it, but not 6, which was dropped; writing baska wakes only 1, since 5 now listens on
  // n. The cases build on each other: the final delete reaches 1 to 5 because earlier ones put
  // values there.
  const std::vector<std::pair<json, std::vector<int>>> durumlar = {
      {{{"t", "yaz"}, {"yol", "users/ali/m"}, {"deger", {{"k", {{"z", 1}}}}}}, {1, 2, 3}},
      {{{"t", "yaz"}, {"yol", "users/ali/m/k/z"}, {"deger", 2}}, {1, 2, 3}},
      {{{"t", "yaz"}, {"yol", "users/ali/m/q"}, {"deger", 3}}, {1, 2}},
      {{{"t", "yaz"}, {"yol", "users/ali/baska"}, {"deger", 4}}, {1}},
      {{{"t", "guncelle"}, {"yol", "users/ali"}, {"degerler", {{"mm", 5}, {"n", 6}}}}, {1, 4, 5}},
      {{{"t", "yaz"}, {"yol", "users/ali"}, {"deger", nullptr}}, {1, 2, 3, 4, 5}},
  };
  int n = 10;
  for (const auto& [yazi, beklenen] : durumlar) {
    // Drops the first values and the previous case's events, so only this write's are counted.
    d.giden[dinleyen].clear();
    json m = yazi;
    m["n"] = ++n;
    EXPECT_EQ(d.gonder(yazan, m)["tamam"], true) << m;
    std::vector<int> goren;
    for (auto& o : d.olaylar(dinleyen)) goren.push_back(o["d"].get<int>());
    // Only who was woken matters here, not the order. Duplicates survive the sort, so an update
    // touching two paths that woke listener 1 twice would still fail.
    std::sort(goren.begin(), goren.end());
    EXPECT_EQ(goren, beklenen) << m;
  }
}

TEST(Motor, KimlikDegisinceOkunamayanDinlemeIptal) {
  Duzen d;
  auto b = d.baglan("ali");
  d.gonder(b, {{"t", "dinle"}, {"n", 1}, {"d", 3}, {"yol", "rooms/r/voice_peers"}});
  // A null token signs the connection out without closing it. The listen was allowed for ali but
  // not for an anonymous reader, so it is cancelled at once, as the second event after its first
  // value.
  d.gonder(b, {{"t", "yetki"}, {"n", 2}, {"jeton", nullptr}});
  auto o = d.olaylar(b);
  ASSERT_EQ(o.size(), 2u);
  EXPECT_EQ(o[1], json::parse(R"({"t":"iptal","d":3,"hata":"permission_denied"})"));
  EXPECT_EQ(d.gonder(b, {{"t", "dinle"}, {"n", 3}, {"d", 4}, {"yol", "rooms/r/voice_peers"}})["hata"],
            "permission_denied");
  EXPECT_EQ(d.gonder(b, {{"t", "yetki"}, {"n", 4}, {"jeton", "sahte"}})["hata"], "gecersiz_jeton");
}

TEST(Motor, KopuncaIslemleriVeIptal) {
  Duzen d;
  auto ali = d.baglan("ali");
  auto veli = d.baglan("veli");
  d.gonder(ali, {{"t", "yaz"}, {"n", 1}, {"yol", "rooms/r/voice_peers/p"}, {"deger", {{"accountId", "ali"}}}});
  d.gonder(ali, {{"t", "kopunca"}, {"n", 2}, {"yol", "rooms/r/voice_peers/p"}, {"islem", "sil"}});
  d.gonder(ali, {{"t", "kopunca"}, {"n", 3}, {"yol", "presence/ali"}, {"islem", "yaz"}, {"deger", {{".sv", "timestamp"}}}});
  d.gonder(ali, {{"t", "kopunca"}, {"n", 4}, {"yol", "users/ali"}, {"islem", "guncelle"}, {"degerler", {{"a", 1}}}});
  // Cancelling at users also removes hooks below it, so the update registered on users/ali never
  // runs; those under rooms and presence stay.
  d.gonder(ali, {{"t", "kopunca"}, {"n", 5}, {"yol", "users"}, {"islem", "iptal"}});
  d.gonder(veli, {{"t", "dinle"}, {"n", 1}, {"d", 1}, {"yol", "rooms/r/voice_peers"}});
  // Moved after the hooks were registered, to show that the timestamp marker is resolved when the
  // connection goes (5000) and not when the hook was set (1000).
  d.saat = 5000;
  d.motor->koptu(ali);
  d.motor->koptu(ali);  // twice is harmless
  // Deleting p leaves rooms/r/voice_peers with no children, and the emptied parents disappear with
  // it, so only presence remains.
  EXPECT_EQ(d.motor->kok(), json::parse(R"({"presence":{"ali":5000}})"));
  auto o = d.olaylar(veli);
  ASSERT_EQ(o.size(), 2u);
  EXPECT_TRUE(o[1]["deger"].is_null());
  // Sent through ileti because gonder would count the missing answer as a failure.
  d.motor->ileti(ali, R"({"t":"oku","n":1,"yol":""})");  // a gone connection is ignored
}

TEST(Motor, IslemKarsilastirYaz) {
  Duzen d;
  auto b = d.baglan("ali");
  d.gonder(b, {{"t", "yaz"}, {"n", 1}, {"yol", "users/ali/s"}, {"deger", 1}});
  // The stored value is 1, so expecting 0 is refused and the current value comes back with the
  // refusal. The next request uses that 1 as onceki and succeeds.
  auto c = d.gonder(b, {{"t", "islem"}, {"n", 2}, {"yol", "users/ali/s"}, {"onceki", 0}, {"deger", 1}});
  EXPECT_EQ(c["hata"], "degisti");
  EXPECT_EQ(c["guncel"], 1);
  c = d.gonder(b, {{"t", "islem"}, {"n", 3}, {"yol", "users/ali/s"}, {"onceki", 1}, {"deger", 2}});
  EXPECT_EQ(c["deger"], 2);
}

TEST(Motor, VeriYenidenBaslayincaKalir) {
  // The process id keeps test runs going on at the same time from sharing a database.
  auto dosya = std::filesystem::temp_directory_path() / ("quvana-motor-" + std::to_string(::getpid()) + ".db");
  {
    Duzen d(dosya.string());
    auto b = d.baglan("ali");
    d.gonder(b, {{"t", "yaz"}, {"n", 1}, {"yol", "users/ali"}, {"deger", {{"a", {{"b", 1}}}, {"c", "x"}}}});
    // Puts a plain value over a subtree, and the next update puts a subtree over that value.
    // Leftovers of either earlier shape in the store, such as a/b, would reappear when the second
    // engine loads the file.
    d.gonder(b, {{"t", "yaz"}, {"n", 2}, {"yol", "users/ali/a"}, {"deger", 5}});
    d.gonder(b, {{"t", "guncelle"}, {"n", 3}, {"yol", "users/ali"}, {"degerler", {{"c", nullptr}, {"a", {{"y", true}}}}}});
  }
  {
    Duzen d(dosya.string());
    EXPECT_EQ(d.motor->kok(), json::parse(R"({"users":{"ali":{"a":{"y":true}}}})"));
  }
  // SQLite may leave -wal and -shm files beside the database; removing one that does not exist is
  // not an error.
  for (const char* ek : {"", "-wal", "-shm"}) std::filesystem::remove(dosya.string() + ek);
}

TEST(Motor, SuresiBitenKimlikHaklariniKaybeder) {
  Duzen d;
  // Connected by hand because baglan would sign in with a token that never expires in these tests.
  auto b = d.motor->baglandi();
  d.motor->merhaba(b);
  d.gonder(b, {{"t", "yetki"}, {"n", 1}, {"jeton", "jeton:ali:10"}});  // valid until 10 s
  d.gonder(b, {{"t", "dinle"}, {"n", 2}, {"d", 5}, {"yol", "rooms/r/voice_peers"}});
  d.gonder(b, {{"t", "kopunca"}, {"n", 3}, {"yol", "users/ali/x"}, {"islem", "yaz"}, {"deger", 1}});
  EXPECT_EQ(d.gonder(b, {{"t", "yaz"}, {"n", 4}, {"yol", "users/ali/a"}, {"deger", 1}})["tamam"], true);
  // Exactly the expiry moment, which already counts as expired. The next message is judged without
  // the identity, and the listen that needed it is cancelled.
  d.saat = 10'000;
  EXPECT_EQ(d.gonder(b, {{"t", "yaz"}, {"n", 5}, {"yol", "users/ali/a"}, {"deger", 2}})["hata"], "permission_denied");
  auto o = d.olaylar(b);
  EXPECT_EQ(o.back(), json::parse(R"({"t":"iptal","d":5,"hata":"permission_denied"})"));
  // A fresh token restores the rights; an expired one's hooks do not run.
  EXPECT_EQ(d.gonder(b, {{"t", "yetki"}, {"n", 6}, {"jeton", "jeton:ali:20"}})["tamam"], true);
  EXPECT_EQ(d.gonder(b, {{"t", "yaz"}, {"n", 7}, {"yol", "users/ali/a"}, {"deger", 3}})["tamam"], true);
  // Past the second token's 20 s too, so the disconnect finds no valid identity: x is not written
  // and a keeps the 3 stored while the token was good.
  d.saat = 30'000;
  d.motor->koptu(b);
  EXPECT_EQ(d.motor->kok(), json::parse(R"({"users":{"ali":{"a":3}}})"));
}

// Messages read together go through one transaction, each judged as if it came alone:
// a refused write, a stale compare-and-set or a broken message is answered to its sender
// only and the rest go through; the answers and events are those of one-by-one handling,
// and none leaves before the commit.
TEST(Motor, BirlikteGelenIletilerTekTekGibiIslenir) {
  // The grouped run needs a real file, because a second SQLite connection must be able to see what
  // has been committed.
  auto dosya = std::filesystem::temp_directory_path() / ("quvana-motor-grup-" + std::to_string(::getpid()) + ".db");
  const std::vector<std::pair<int, std::string>> iletiler = {
      {0, R"({"t":"yaz","n":1,"yol":"users/ali/a","deger":1})"},
      {1, R"({"t":"yaz","n":1,"yol":"users/ali/b","deger":2})"},  // not veli's to write
      {0, R"({"t":"islem","n":2,"yol":"users/ali/s","onceki":0,"deger":5})"},
      {1, R"({"t":"yaz","n":)"},
      {0, ""},  // too big to keep
      {2, R"({"t":"dinle","n":2,"d":2,"yol":"users/ali/a"})"},
      {0, R"({"t":"islem","n":3,"yol":"users/ali/s","onceki":1,"deger":6})"},
      {0, R"({"t":"yaz","n":4,"yol":"users/ali/a","deger":7})"},
      {1, R"({"t":"yaz","n":2,"yol":"users/veli/x","deger":1})"},
      {0, R"({"t":"yaz","n":5,"yol":"users/ali/son","deger":true})"},
  };
  // Brings both engines to the same start: s holds 1 and the third connection listens on the whole
  // of users/ali. The numbers it returns must match between the two, since the outputs are later
  // compared by connection number.
  auto kur = [](Duzen& d) {
    std::vector<std::uint64_t> b = {d.baglan("ali"), d.baglan("veli"), d.baglan("ali")};
    d.gonder(b[0], {{"t", "yaz"}, {"n", 0}, {"yol", "users/ali/s"}, {"deger", 1}});
    d.gonder(b[2], {{"t", "dinle"}, {"n", 1}, {"d", 1}, {"yol", "users/ali"}});
    for (auto no : b) d.giden[no].clear();
    return b;
  };
  Duzen tek;
  auto b = kur(tek);
  for (const auto& [kim, m] : iletiler) {
    // An empty text stands for a message dropped for its size. One-by-one handling has no call for
    // that, so the expected reply is entered by hand; the grouped run gets it through the last
    // field of Gelen.
    if (m.empty()) tek.giden[b[kim]].push_back(json::parse(R"({"t":"hata","hata":"buyuk"})"));
    else tek.motor->ileti(b[kim], m);
  }
  {
    Duzen grup(dosya.string());
    ASSERT_EQ(kur(grup), b);
    std::vector<AgacMotoru::Gelen> gelen;
    for (const auto& [kim, m] : iletiler) gelen.push_back({b[kim], m, m.empty()});
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(dosya.c_str(), &db), SQLITE_OK);
    int gorulen = 0, giden = 0;
    // Set only after kur, so setup messages are not counted. At each send the second connection
    // looks for users/ali/son, the last write of the batch: if it is visible, the transaction has
    // been committed.
    grup.gonderirken = [&] {
      ++giden;
      sqlite3_stmt* st = nullptr;
      sqlite3_prepare_v2(db, "SELECT count(*) FROM agac WHERE yol = 'users/ali/son'", -1, &st, nullptr);
      ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
      gorulen += sqlite3_column_int(st, 0);
      sqlite3_finalize(st);
    };
    grup.motor->iletiler(gelen);
    sqlite3_close(db);
    EXPECT_EQ(gorulen, giden);  // every message left after the last write was committed
    // Ten messages give ten replies, and the third connection also gets six events: 10 + 6 = 16.
    EXPECT_EQ(giden, 16);
    // Compares content and order within each connection; the order between different connections
    // is not checked.
    EXPECT_EQ(grup.giden, tek.giden);
    EXPECT_EQ(grup.motor->kok(), tek.motor->kok());
    EXPECT_EQ(grup.giden[b[1]][0]["hata"], "permission_denied");
    EXPECT_EQ(grup.giden[b[0]][1]["hata"], "degisti");
    // The whole tree's listener: a, s, a again, son; the new one: its first value and a again.
    EXPECT_EQ(grup.olaylar(b[2]).size(), 6u);
  }
  {
    Duzen yeniden(dosya.string());
    EXPECT_EQ(yeniden.motor->kok(), tek.motor->kok());
  }
  for (const char* ek : {"", "-wal", "-shm"}) std::filesystem::remove(dosya.string() + ek);
}

// An account's own tree has an allowance: growth past it is refused ("sinir") through
// every way of writing (set, update, compare-and-set, onDisconnect), shrinking never is,
// and other accounts keep theirs. onDisconnect values are bounded per connection.
TEST(Motor, HesapAgaciVeKopuncaBaytSinirli) {
  Sinirlar s;
  // With values of 3000 bytes, three fit in the 10000 and a fourth does not. The 5000 for hooks
  // likewise holds two values of 2000 but not three.
  s.kullanici_bayt = 10000;
  s.kopunca_bayt = 5000;
  Duzen d(":memory:", s);
  auto ali = d.baglan("ali");
  auto yaz = [&](const std::string& yol, const json& deger) {
    return d.gonder(ali, {{"t", "yaz"}, {"n", 1}, {"yol", yol}, {"deger", deger}});
  };
  auto sinirda = [](const json& c) { return c["tamam"] == false && c["hata"] == "sinir"; };
  const std::string parca(3000, 'q');
  EXPECT_EQ(yaz("users/ali/a", parca)["tamam"], true);
  EXPECT_EQ(yaz("users/ali/b", parca)["tamam"], true);
  EXPECT_EQ(yaz("users/ali/a", parca)["tamam"], true);  // a replacement does not grow it
  // This is what proves the replacement was counted by its difference: had the second write of a
  // been added on top, the total would stand near 9000 and c would be refused.
  EXPECT_EQ(yaz("users/ali/c", parca)["tamam"], true);
  EXPECT_TRUE(sinirda(yaz("users/ali/d", parca)));
  // The small e must not slip through while d is refused: an update over the allowance fails as a
  // whole.
  EXPECT_TRUE(sinirda(d.gonder(ali, {{"t", "guncelle"}, {"n", 1}, {"yol", "users/ali"},
                                     {"degerler", {{"d", parca}, {"e", "x"}}}})));
  EXPECT_TRUE(sinirda(d.gonder(ali, {{"t", "islem"}, {"n", 1}, {"yol", "users/ali/d"}, {"onceki", nullptr},
                                     {"deger", parca}})));
  EXPECT_EQ(d.gonder(d.baglan("veli"), {{"t", "yaz"}, {"n", 1}, {"yol", "users/veli/a"}, {"deger", parca}})["tamam"], true);
  // Removing makes room again; so does replacing the whole tree with less.
  EXPECT_EQ(yaz("users/ali/a", nullptr)["tamam"], true);
  EXPECT_EQ(yaz("users/ali/d", parca)["tamam"], true);
  EXPECT_EQ(yaz("users/ali", json{{"k", "kucuk"}})["tamam"], true);
  EXPECT_EQ(yaz("users/ali/a", parca)["tamam"], true);

  // onDisconnect: bytes held per connection, and its writes meet the allowance too.
  auto ikinci = d.baglan("ali");
  auto kopunca = [&](const std::string& yol, const json& deger) {
    return d.gonder(ikinci, {{"t", "kopunca"}, {"n", 1}, {"yol", yol}, {"islem", "yaz"}, {"deger", deger}});
  };
  EXPECT_EQ(kopunca("users/ali/b", std::string(2000, 'r'))["tamam"], true);
  EXPECT_EQ(kopunca("users/ali/c", std::string(2000, 'r'))["tamam"], true);
  EXPECT_TRUE(sinirda(kopunca("users/ali/d", std::string(2000, 'r'))));
  // Cancelling a hook gives its bytes back, about 2000 here, which makes room for d and then for
  // the 900 of f.
  EXPECT_EQ(d.gonder(ikinci, {{"t", "kopunca"}, {"n", 1}, {"yol", "users/ali/c"}, {"islem", "iptal"}})["tamam"], true);
  EXPECT_EQ(kopunca("users/ali/d", std::string(2000, 'r'))["tamam"], true);
  EXPECT_EQ(kopunca("users/ali/f", std::string(900, 'r'))["tamam"], true);
  d.motor->koptu(ikinci);
  const auto& agac = d.motor->kok()["users"]["ali"];
  EXPECT_EQ(agac["b"], std::string(2000, 'r'));
  EXPECT_EQ(agac["d"], std::string(2000, 'r'));
  EXPECT_EQ(agac["f"], std::string(900, 'r'));
  EXPECT_LE(agac.dump().size(), 10000u);
}

// Past the first queries a document write changes, the rest are brought up to date in
// later turns: the write is answered first, every listener still gets its new result,
// and a listener dropped meanwhile gets nothing.
TEST(Motor, CokSorguDinleyicisiSonrakiTurlardaGuncellenir) {
  Duzen d;
  std::vector<std::function<void()>> sonra;
  // Deferred work is collected instead of run, so the test decides when each later turn happens.
  d.motor->ertelemeAyarla([&](std::function<void()> is) { sonra.push_back(std::move(is)); });
  auto veli = d.baglan("veli");
  // Two full turns and five more. One is dropped below, so after the first turn a full turn and
  // four listeners remain, which takes two further turns.
  const int n = static_cast<int>(AgacMotoru::kTurBasinaSorgu) * 2 + 5;
  for (int i = 0; i < n; ++i)
    d.gonder(veli, {{"t", "belge_dinle"}, {"n", 1}, {"d", i + 1},
                    {"sorgu", {{"koleksiyon", "users"}, {"kosullar", {{"ad", "!=", std::to_string(i)}}}}}});
  auto ali = d.baglan("ali");
  d.giden[veli].clear();
  auto c = d.gonder(ali, {{"t", "belge_yaz"}, {"n", 7}, {"yazilar", {{{"yol", "users/ali"}, {"tur", "koy"}, {"veri", {{"ad", "x"}}}}}}});
  EXPECT_EQ(c["tamam"], true);
  auto olaylar = [&] {
    std::set<std::uint64_t> c;
    for (auto& m : d.giden[veli])
      if (m["t"] == "belge_olay") c.insert(m["d"].get<std::uint64_t>());
    return c;
  };
  EXPECT_EQ(olaylar().size(), AgacMotoru::kTurBasinaSorgu);
  ASSERT_EQ(sonra.size(), 1u);
  d.gonder(veli, {{"t", "birak"}, {"n", 2}, {"d", n}});  // the last one goes before its turn
  int tur = 0;
  while (!sonra.empty() && tur < 10) {
    // Taken out of the queue before it runs, because running it may append the next turn to the
    // same vector.
    auto is = std::move(sonra.front());
    sonra.erase(sonra.begin());
    is();
    ++tur;
  }
  EXPECT_EQ(tur, 2);
  auto hepsi = olaylar();
  EXPECT_EQ(hepsi.size(), static_cast<std::size_t>(n - 1));
  EXPECT_FALSE(hepsi.contains(static_cast<std::uint64_t>(n)));
  // The set above hides repeats and contents, so each event is also checked for the complete new
  // result.
  for (auto& m : d.giden[veli]) {
    if (m["t"] != "belge_olay") continue;
    EXPECT_EQ(m["belgeler"], json::parse(R"([["ali",{"ad":"x"}]])")) << m.dump();
  }
}

// Records stored before summaries were kept get them at start, and what no record backs goes.
TEST(Motor, EskiVeriBaslarkenOzetleriniAlir) {
  auto depo = sqliteDepo(":memory:");
  // Written straight to the store before any engine exists, as the summaries are built when the
  // engine starts. The stored count of 7 disagrees with the two members on purpose: the summary
  // must follow the list and say 2.
  depo->belgeYaz("communities/C", json{{"name", "Blues"}, {"members", {"a", "b"}}, {"memberCount", 7},
                                       {"bannedUsers", {{"y", {{"name", "Y"}}}}}});
  // On the discover list: the voice rooms anyone may look into, and no other channel.
  depo->belgeYaz("communities/D", json::parse(R"({"name":"Açık","discoverStatus":"approved","members":["a"],"channels":[
      {"id":"D-chat","name":"genel","type":"text"},{"id":"D-jam","name":"Jam","type":"voice"},
      {"id":"D-ch-5","name":"Sahne","type":"voice","konser":true},
      {"id":"D-ch-6","name":"Gizli","type":"voice","gorunurluk":{"kim":"yonetici"}}]})"));
  // No community named gitti exists, so this summary must go, and with it the ban record of z,
  // which lists nothing else.
  depo->belgeYaz("toplulukOzetleri/gitti", json{{"name", "Eski"}});
  depo->belgeYaz("toplulukYasaklari/z", json{{"topluluklar", {"gitti"}}});
  auto kural = kurallar();
  AgacMotoru m(*depo, kural, Sinirlar{}, [](std::uint64_t, std::string) {},
               [](const std::string&) { return std::optional<Kimlik>{}; }, [] { return 0.0; });
  EXPECT_EQ(m.belge({"toplulukOzetleri", "C"}),
            json::parse(R"({"name":"Blues","memberCount":2,"isDiscoverable":false,"channels":[]})"));
  EXPECT_EQ(m.belge({"toplulukOzetleri", "D"})["channels"], json::parse(R"([{"id":"D-jam","name":"Jam","type":"voice"},
      {"id":"D-ch-5","name":"Sahne","type":"voice","konser":true}])"));
  EXPECT_EQ(m.belge({"toplulukYasaklari", "y"}), json::parse(R"({"topluluklar":["C"]})"));
  EXPECT_TRUE(m.belge({"toplulukOzetleri", "gitti"}).is_null());
  EXPECT_TRUE(m.belge({"toplulukYasaklari", "z"}).is_null());
  // Written through, so the next start finds nothing to do.
  std::map<std::string, json> kalan;
  // Read from the store rather than the engine, whose memory could be right even if nothing had
  // been saved.
  for (auto& [yol, veri] : depo->belgeleriYukle()) kalan[yol] = veri;
  EXPECT_TRUE(kalan.count("toplulukOzetleri/C"));
  EXPECT_FALSE(kalan.count("toplulukYasaklari/z"));
}

// An account holding many query listeners gets no larger share of a write's work: another
// account's one listener is served with the write, not after the many.
TEST(Motor, SorguIsiHesaplarArasindaSirayla) {
  Duzen d;
  std::vector<std::function<void()>> sonra;
  d.motor->ertelemeAyarla([&](std::function<void()> is) { sonra.push_back(std::move(is)); });
  // Two connections of one account, so that shares counted per connection would also fail the
  // test.
  auto kotu = d.baglan("kotu"), kotu2 = d.baglan("kotu");
  const int n = static_cast<int>(AgacMotoru::kTurBasinaSorgu) * 3;
  for (int i = 0; i < n; ++i)
    d.gonder(i % 2 ? kotu2 : kotu, {{"t", "belge_dinle"}, {"n", 1}, {"d", i + 1},
                                    {"sorgu", {{"koleksiyon", "users"}, {"kosullar", {{"ad", "!=", std::to_string(i)}}}}}});
  auto iyi = d.baglan("zeki");  // sorts after "kotu": served by turn, not by name
  d.gonder(iyi, {{"t", "belge_dinle"}, {"n", 1}, {"d", 1},
                 {"sorgu", {{"koleksiyon", "users"}, {"kosullar", {{"ad", "==", "x"}}}}}});
  // Discards the query's first result, so that only an event caused by the write can count.
  d.giden[iyi].clear();
  auto ali = d.baglan("ali");
  ASSERT_EQ(d.gonder(ali, {{"t", "belge_yaz"}, {"n", 7}, {"yazilar", {{{"yol", "users/ali"}, {"tur", "koy"}, {"veri", {{"ad", "x"}}}}}}})["tamam"],
            true);
  // If nothing were waiting, the write would have served all listeners at once and the check below
  // would prove nothing about turns. The deferred work is never run here, so zeki's event must
  // come with the write itself.
  ASSERT_FALSE(sonra.empty());  // the many still wait for later turns
  bool geldi = false;
  for (auto& m : d.giden[iyi]) geldi |= m["t"] == "belge_olay" && m["belgeler"] == json::parse(R"([["ali",{"ad":"x"}]])");
  EXPECT_TRUE(geldi);
}
