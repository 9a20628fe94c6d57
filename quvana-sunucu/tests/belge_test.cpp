// Document writes with transforms, queries, and the document rules through the engine.
#include "agac/motor.hpp"

#include <gtest/gtest.h>

using namespace quvana::sunucu;

namespace {
// Runs one write through both stages, parsing and then applying it to eski with 5000 as the
// current time. Returns the new document, or the string "HATA" when applying fails. hata_disari is
// set on both paths, to "" on success, so a test can reuse one variable across calls.
json yaz(const json& eski, const char* tur, const json& veri, std::string* hata_disari = nullptr) {
  auto y = belgeYazisiCoz({{"yol", "c/d"}, {"tur", tur}, {"veri", veri}}, Sinirlar{});
  EXPECT_TRUE(y) << veri;
  std::string hata;
  auto c = belgeYazisiUygula(eski, *y, 5000, hata);
  if (hata_disari) *hata_disari = c ? "" : hata;
  return c ? *c : json("HATA");
}
}  // namespace

TEST(Belge, YazilarVeDonusumler) {
  // Base document for the cases below. Each call gets it unchanged, since yaz returns a new
  // document and eski is never written back.
  json eski = json::parse(R"({"a":1,"ic":{"x":1,"y":2},"liste":["p","q"],"sayac":2})");
  // koy replaces the document whole, so a, ic, liste and sayac are gone afterwards.
  EXPECT_EQ(yaz(eski, "koy", {{"b", 2}}), json::parse(R"({"b":2})"));
  // birlestir goes into nested objects: ic.y becomes 3 while ic.x stays. The "sil" marker removes
  // a instead of storing the marker.
  EXPECT_EQ(yaz(eski, "birlestir", json::parse(R"({"ic":{"y":3},"a":{"__qv":"sil"}})")),
            json::parse(R"({"ic":{"x":1,"y":3},"liste":["p","q"],"sayac":2})"));
  // guncelle reads a dotted key as a path, so ic.x goes from 1 to 6 and ic.y is kept. birlesim
  // adds only "r", as "q" is already in the list, and zaman stores the 5000 passed by yaz.
  EXPECT_EQ(yaz(eski, "guncelle", json::parse(R"({"ic.x":{"__qv":"artir","d":5},"sayac":{"__qv":"artir","d":0.5},
      "liste":{"__qv":"birlesim","d":["q","r"]},"t":{"__qv":"zaman"}})")),
            json::parse(R"({"a":1,"ic":{"x":6,"y":2},"liste":["p","q","r"],"sayac":2.5,"t":5000})"));
  // Operands that have nothing to act on are not errors: removing the absent "z" does nothing, and
  // artir on the missing yeni counts from 0 to give 3.
  EXPECT_EQ(yaz(eski, "guncelle", json::parse(R"({"liste":{"__qv":"cikar","d":["p","z"]},"yeni":{"__qv":"artir","d":3}})")),
            json::parse(R"({"a":1,"ic":{"x":1,"y":2},"liste":["q"],"sayac":2,"yeni":3})"));
  std::string hata;
  yaz(nullptr, "guncelle", {{"a", 1}}, &hata);
  EXPECT_EQ(hata, "not-found");
  // An unknown transform gets through parsing, which yaz expects to succeed, and is refused only
  // when the write is applied.
  yaz(eski, "koy", json::parse(R"({"a":{"__qv":"bilinmez"}})"), &hata);
  EXPECT_EQ(hata, "gecersiz");
  // Refused while parsing: a path of one segment, an empty segment in a dotted field, a body that
  // is not an object, an unknown tur, and an onceki that is an array.
  for (const char* kotu : {R"({"yol":"c","tur":"koy","veri":{}})", R"({"yol":"c/d","tur":"guncelle","veri":{"a..b":1}})",
                           R"({"yol":"c/d","tur":"koy","veri":[1]})", R"({"yol":"c/d","tur":"yok","veri":{}})",
                           R"({"yol":"c/d","tur":"sil","onceki":[1]})"})
    EXPECT_FALSE(belgeYazisiCoz(json::parse(kotu), Sinirlar{})) << kotu;
}

TEST(Belge, Sorgular) {
  // The rows are uneven on purpose of the cases below: c holds yas as a string and an empty
  // etiket, and d has no etiket at all.
  std::vector<std::pair<std::string, json>> b = {
      {"a", json::parse(R"({"ad":"Ali","yas":30,"etiket":["gitar","ses"],"aktif":true})")},
      {"b", json::parse(R"({"ad":"Veli","yas":25,"etiket":["davul"],"aktif":true})")},
      {"c", json::parse(R"({"ad":"Can","yas":"otuz","etiket":[],"aktif":false})")},
      {"d", json::parse(R"({"ad":"Deniz","yas":41,"aktif":true})")},
  };
  // Joins the matching ids in result order, so one string compare checks both which rows match and
  // how they are sorted.
  auto q = [&](const char* m) {
    auto s = belgeSorgusuCoz(json::parse(m), Sinirlar{});
    EXPECT_TRUE(s) << m;
    std::string c;
    for (auto& [id, v] : belgeSorgula(*s, b)) c += id;
    return c;
  };
  EXPECT_EQ(q(R"({"koleksiyon":"k","kosullar":[["aktif","==",true]]})"), "abd");
  EXPECT_EQ(q(R"({"koleksiyon":"k","kosullar":[["etiket","array-contains","ses"]]})"), "a");
  // Both conditions must hold: 30 and 25 pass, 41 fails the strict bound, and the string "otuz"
  // does not match a numeric range. Descending order then puts a before b.
  EXPECT_EQ(q(R"({"koleksiyon":"k","kosullar":[["yas",">=",25],["yas","<",41]],"sira":[["yas","desc"]]})"), "ab");
  // The limit applies after sorting: 25 and 30 are kept, and d with 41 is cut although it has the
  // field.
  EXPECT_EQ(q(R"({"koleksiyon":"k","sira":[["yas","asc"]],"sinir":2})"), "ba");
  EXPECT_EQ(q(R"({"koleksiyon":"k","kosullar":[["ad","in",["Can","Deniz"]]]})"), "cd");
  EXPECT_EQ(q(R"({"koleksiyon":"k","kosullar":[["etiket","array-contains-any",["davul","yok"]]]})"), "b");
  for (const char* kotu : {R"({"koleksiyon":"k/d"})", R"({"koleksiyon":"k","kosullar":[["a","~",1]]})",
                           R"({"koleksiyon":"k","sinir":0})", R"({"koleksiyon":"k","sira":[["a","yukari"]]})"})
    EXPECT_FALSE(belgeSorgusuCoz(json::parse(kotu), Sinirlar{})) << kotu;
}

TEST(Belge, KurallarVeMotor) {
  std::string hata;
  auto kural = Kurallar::dosyadan(QUVANA_TESTDATA "/../quvana-sunucu/kurallar.json", hata);
  ASSERT_TRUE(kural) << hata;
  auto depo = sqliteDepo(":memory:");
  // Messages sent by the engine, kept per connection. The engine's send callback refers to this
  // map, so it is declared before m and outlives it.
  std::map<std::uint64_t, std::vector<json>> giden;
  // The token check accepts whatever string it gets and uses it as the identity, so signing in
  // with "ali" makes the connection ali.
  AgacMotoru m(*depo, *kural, Sinirlar{}, [&](std::uint64_t b, std::string s) { giden[b].push_back(json::parse(s)); },
               [](const std::string& j) -> std::optional<Kimlik> { return Kimlik{j, true}; }, [] { return 7.0; });
  auto baglan = [&](const std::string& uid) {
    auto b = m.baglandi();
    m.ileti(b, json{{"t", "yetki"}, {"n", 0}, {"jeton", uid}}.dump());
    return b;
  };
  auto ali = baglan("ali"), veli = baglan("veli");
  // Returns the newest message on the connection, which is the reply only because the engine
  // answers before ileti returns.
  auto gonder = [&](std::uint64_t b, const json& j) {
    m.ileti(b, j.dump());
    return giden[b].back();
  };
  auto yazi = [](const char* yol, const char* tur, json veri) {
    return json{{"yol", yol}, {"tur", tur}, {"veri", std::move(veri)}};
  };
  // veli must start listening before ali writes, since the event list checked further down expects
  // an empty first result.
  gonder(veli, {{"t", "belge_dinle"}, {"n", 1}, {"d", 9},
                {"sorgu", {{"koleksiyon", "users"}, {"kosullar", {{"aktif", "==", true}}}}}});
  EXPECT_EQ(gonder(ali, {{"t", "belge_yaz"}, {"n", 1}, {"yazilar", {yazi("users/ali", "koy", {{"aktif", true}})}}})["tamam"],
            true);
  // Rows run in order against one store. The last one also depends on the batch before it: had
  // users/veli been written there, guncelle would find it and not answer not-found.
  struct D {
    std::uint64_t b;
    json yazilar;
    const char* hata;
  } redler[] = {
      {ali, {yazi("users/ali", "birlestir", {{"isGlobalAdmin", true}})}, "permission_denied"},
      {ali, {yazi("users/yeni", "koy", {{"a", 1}})}, "permission_denied"},
      {veli, {yazi("users/ali", "guncelle", {{"aktif", false}})}, "permission_denied"},
      {veli, {yazi("users/veli", "koy", {{"isGlobalAdmin", false}})}, "permission_denied"},
      // One refused write leaves the whole batch unwritten.
      {veli, {yazi("users/veli", "koy", {{"aktif", true}}), yazi("users/ali", "sil", json::object())}, "permission_denied"},
      {veli, {yazi("users/veli", "guncelle", {{"a", 1}})}, "not-found"},
  };
  for (const auto& r : redler) EXPECT_EQ(gonder(r.b, {{"t", "belge_yaz"}, {"n", 2}, {"yazilar", r.yazilar}})["hata"], r.hata) << r.yazilar;
  // A document that does not exist reads as null, not as an error.
  EXPECT_TRUE(gonder(veli, {{"t", "belge_oku"}, {"n", 3}, {"yol", "users/veli"}})["deger"].is_null());
  EXPECT_EQ(gonder(veli, {{"t", "belge_sorgu"}, {"n", 4}, {"sorgu", {{"koleksiyon", "users"}}}, {"say", true}})["sayi"], 1);
  auto b = m.baglandi();  // signed out
  // The same collection was open to veli just above, so what is missing here is the sign-in.
  EXPECT_EQ(gonder(b, {{"t", "belge_sorgu"}, {"n", 1}, {"sorgu", {{"koleksiyon", "users"}}}})["hata"], "permission_denied");

  std::vector<std::string> olaylar;
  // Two events are expected: the empty start and ali's accepted write. The refused writes must add
  // none.
  for (auto& o : giden[veli])
    if (o["t"] == "belge_olay") olaylar.push_back(o["belgeler"].dump());
  EXPECT_EQ(olaylar, (std::vector<std::string>{"[]", R"([["ali",{"aktif":true}]])"}));

  // Conditional writes, in order: each row sees the rows before it.
  auto sartli = [&](const char* yol, const char* tur, json veri, json onceki) {
    // onceki is the document the writer believes is stored; null means it expects none to exist.
    auto y = yazi(yol, tur, std::move(veri));
    y["onceki"] = std::move(onceki);
    return y;
  };
  // sonra is the text of users/ali after the row, with keys in sorted order, so ad comes before
  // aktif though it was added later.
  struct K {
    std::uint64_t b;
    json yazilar;
    const char* hata;  // nullptr: written
    const char* sonra;
  } kosullu[] = {
      {ali, {sartli("users/ali", "guncelle", {{"ad", "A"}}, {{"aktif", false}})}, "degisti",
       R"({"aktif":true})"},
      {ali, {sartli("users/ali", "koy", {{"aktif", true}}, nullptr)}, "degisti", R"({"aktif":true})"},
      {veli, {sartli("users/ali", "guncelle", {{"aktif", false}}, {{"aktif", true}})},
       "permission_denied", R"({"aktif":true})"},
      {ali, {sartli("users/ali", "guncelle", {{"ad", "A"}}, {{"aktif", true}})}, nullptr,
       R"({"ad":"A","aktif":true})"},
      // The same write again: what it read is gone.
      {ali, {sartli("users/ali", "guncelle", {{"ad", "B"}}, {{"aktif", true}})}, "degisti",
       R"({"ad":"A","aktif":true})"},
      // A stale write keeps the rest of its batch unwritten.
      {ali,
       {yazi("users/ali", "guncelle", {{"ad", "C"}}),
        sartli("users/ali", "guncelle", {{"ad", "D"}}, {{"ad", "A"}, {"aktif", true}})},
       "degisti", R"({"ad":"A","aktif":true})"},
  };
  // In the last row the second write's onceki matches the store but not the batch, whose first
  // write has already set ad to "C". That makes it stale, and neither write lands.
  for (auto& r : kosullu) {
    auto c = gonder(r.b, {{"t", "belge_yaz"}, {"n", 5}, {"yazilar", r.yazilar}});
    EXPECT_EQ(c.value("hata", ""), r.hata ? r.hata : "") << r.yazilar;
    // Read back through ali even for veli's row, to show that a refused write changed nothing.
    EXPECT_EQ(gonder(ali, {{"t", "belge_oku"}, {"n", 6}, {"yol", "users/ali"}})["deger"].dump(), r.sonra) << r.yazilar;
  }
}
