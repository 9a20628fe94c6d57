/*
 * Checks the tree helpers on plain JSON values, without a server: parsing paths, ordering keys,
 * preparing values for storage, writing and pruning nodes, and running key queries. Most cases are
 * small tables of input and expected result, and the input is printed when a row fails.
 */
#include "agac/yol.hpp"

#include <gtest/gtest.h>

using namespace quvana::sunucu;

TEST(Agac, YolVeAnahtarlar) {
  Sinirlar s;
  EXPECT_EQ(yolCoz("/a//b/", s), (Yol{"a", "b"}));
  EXPECT_EQ(yolCoz("", s), Yol{});
  // One bad character anywhere refuses the whole path; the last case holds a control character.
  for (const char* kotu : {"a/b.c", "a/#", "$x", "a[0]", "a\x01"}) EXPECT_FALSE(yolCoz(kotu, s)) << kotu;
  EXPECT_FALSE(yolCoz(std::string(769, 'k'), s));
  std::string derin;
  for (int i = 0; i < 33; ++i) derin += "a/";
  EXPECT_FALSE(yolCoz(derin, s));
}

TEST(Agac, AnahtarSirasi) {
  std::vector<std::string> k = {"b", "10", "-1", "a", "2", "-", "2147483648", "01"};
  std::sort(k.begin(), k.end(), anahtarOnce);
  // Integers come first by value, so 2 precedes 10. "01" has a leading zero and 2147483648 exceeds
  // a signed 32-bit integer, so both sort as text.
  EXPECT_EQ(k, (std::vector<std::string>{"-1", "2", "10", "-", "01", "2147483648", "a", "b"}));
}

TEST(Agac, DegerHazirlama) {
  Sinirlar s;
  struct Durum {
    const char* girdi;
    const char* beklenen;  // nullptr = invalid
  } durumlar[] = {
      {R"({"a":1,"b":null,"c":{}})", R"({"a":1})"},
      {R"(["x",null,"z"])", R"({"0":"x","2":"z"})"},
      {R"({"t":{".sv":"timestamp"}})", R"({"t":1234})"},
      {R"({"t":{".sv":"baska"}})", nullptr},
      {R"({"a.b":1})", nullptr},
      {R"({"a":{"":1}})", nullptr},
      {R"({})", "null"},
  };
  for (const auto& d : durumlar) {
    // The clock value 1234.9 replaces the timestamp marker as 1234, without its fraction. Arrays
    // become objects keyed by index, and nulls and empty objects vanish.
    auto c = degerHazirla(json::parse(d.girdi), 1234.9, s);
    if (!d.beklenen) EXPECT_FALSE(c) << d.girdi;
    else {
      ASSERT_TRUE(c) << d.girdi;
      EXPECT_EQ(*c, json::parse(d.beklenen)) << d.girdi;
    }
  }
  json derin = 1;
  for (int i = 0; i < 40; ++i) derin = json{{"a", derin}};
  EXPECT_FALSE(degerHazirla(derin, 0, s));
}

TEST(Agac, KoyVeBudama) {
  json kok = nullptr;
  agacKoy(kok, {"a", "b", "c"}, 1);
  agacKoy(kok, {"a", "d"}, 2);
  EXPECT_EQ(kok, json::parse(R"({"a":{"b":{"c":1},"d":2}})"));
  agacKoy(kok, {"a", "b", "c"}, nullptr);
  // Removing "c" leaves "b" empty, so "b" goes too; "a" stays because it still holds "d".
  EXPECT_EQ(kok, json::parse(R"({"a":{"d":2}})"));
  agacKoy(kok, {"a", "d", "x"}, 3);  // a leaf becomes an object
  EXPECT_EQ(agacAl(kok, {"a", "d"}), json::parse(R"({"x":3})"));
  agacKoy(kok, {"a"}, nullptr);
  EXPECT_TRUE(kok.is_null());
}

TEST(Agac, AnahtarSorgulari) {
  json d = json::parse(R"({"m1":1,"m2":2,"m3":3,"m4":4,"m5":5})");
  auto q = [&](const char* s) {
    auto sorgu = sorguCoz(json::parse(s));
    EXPECT_TRUE(sorgu) << s;
    json c = sorguUygula(d, *sorgu);
    std::vector<std::string> k;
    if (c.is_object())
      for (auto& [a, v] : c.items()) k.push_back(a);
    return k;
  };
  using V = std::vector<std::string>;
  EXPECT_EQ(q(R"({"sira":"anahtar","son":2})"), (V{"m4", "m5"}));
  // `oncesi` leaves out its own key: m1 to m3 remain, and the last two are m2 and m3. `baslangic`
  // and `bitis` below include theirs.
  EXPECT_EQ(q(R"({"sira":"anahtar","oncesi":"m4","son":2})"), (V{"m2", "m3"}));
  EXPECT_EQ(q(R"({"baslangic":"m2","bitis":"m3"})"), (V{"m2", "m3"}));
  EXPECT_EQ(q(R"({"sonrasi":"m4","ilk":5})"), (V{"m5"}));
  EXPECT_EQ(q(R"({"oncesi":"m1"})"), V{});
  for (const char* kotu : {R"({"sira":"deger"})", R"({"ilk":0})", R"({"ilk":1,"son":1})", R"({"baslangic":3})", "[]"})
    EXPECT_FALSE(sorguCoz(json::parse(kotu))) << kotu;
}
