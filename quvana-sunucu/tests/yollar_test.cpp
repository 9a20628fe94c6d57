// The route table called directly, without a socket: the server's state and one request
// in, the answer out.
#include "ag/yollar.hpp"
#include "hesap_ortami.hpp"

#include <gtest/gtest.h>

#include <set>
#include <utility>

using namespace quvana::sunucu;

namespace {

struct Yollar : ::testing::Test, HesapOrtami {
  boost::asio::io_context io;
  std::shared_ptr<Sunucu::Ic> ic;
  std::string jeton;  // a signed-in account's token

  void SetUp() override {
    SunucuAyarlari sa;
    sa.port = 0;
    ic = std::make_shared<Sunucu::Ic>(io, sa, *depo, kural, *hesaplar, Sinirlar{}, nullptr);
    auto k = cagir(http::verb::post, "/hesap/kayit", R"({"email":"a@ornek.com","password":"gizli-sifre"})");
    ASSERT_EQ(k.result_int(), 200) << k.body();
    jeton = json::parse(k.body())["idToken"].get<std::string>();
  }

  // Runs one request through the table; it must be answered exactly once.
  Yanit cagir(http::verb v, const std::string& hedef, const std::string& govde = "",
              std::vector<std::pair<std::string, std::string>> basliklar = {}, std::string uid = "") {
    http::request<http::string_body> r{v, hedef, 11};
    for (auto& [k, d] : basliklar) r.set(k, d);
    r.body() = govde;
    std::vector<Yanit> yanitlar;
    yonlendir(*ic, HttpIstegi(r, "127.0.0.1", std::move(uid)), [&](Yanit y) { yanitlar.push_back(std::move(y)); });
    EXPECT_EQ(yanitlar.size(), 1u) << hedef;
    return yanitlar.empty() ? Yanit{} : std::move(yanitlar.front());
  }

  std::string hataKodu(const Yanit& y) {
    auto g = json::parse(y.body(), nullptr, false);
    return g.is_object() && g["error"].is_object() ? g["error"].value("code", "") : "";
  }
};

TEST_F(Yollar, TabloYollariKarsilar) {
  auto bearer = std::vector<std::pair<std::string, std::string>>{{"Authorization", "Bearer " + jeton}};
  struct D {
    http::verb v;
    std::string hedef, govde;
    std::vector<std::pair<std::string, std::string>> basliklar;
    unsigned durum;
    std::string govde_parcasi;
  } durumlar[] = {
      {http::verb::options, "/her/hangi/yol", "", {}, 204, ""},
      {http::verb::get, "/saglik", "", {}, 200, "tamam\n"},
      {http::verb::get, "/hype/toplam?uid=u1", "", {}, 200, R"({"toplam":0})"},
      {http::verb::get, "/api/search?q=yok", "", {}, 200, "[]"},
      {http::verb::get, "/turn", "", bearer, 200, R"({"iceServers":[]})"},
      {http::verb::post, "/denetim/girdi", json{{"jeton", jeton}, {"alan", "daw"}, {"metin", "  Ableton   Live "}}.dump(),
       {}, 200, R"("deger":"Ableton Live")"},
      {http::verb::post, "/destek/durum", json{{"jeton", jeton}}.dump(), {}, 200, R"("seviye":0)"},
      {http::verb::post, "/hesap/giris", R"({"email":"a@ornek.com","password":"gizli-sifre"})", {}, 200, "idToken"},
      {http::verb::post, "/hesap/giris", "{", {}, 400, "gecersiz"},
      // The reset page keeps only a code that is hex: nothing of the query reaches the page as markup.
      {http::verb::get, "/hesap/sifirla?kod=%22%3E%3Cscript%3E", "", {}, 200, R"(name="oobCode" value="")"},
      // No update published: the feed says "no update", a package is missing.
      {http::verb::get, "/downloads/kanal/guncelleme.json", "", {}, 204, ""},
      {http::verb::get, "/downloads/quvana.deb", "", {}, 404, ""},
      // This server keeps no uploads and runs no analysis.
      {http::verb::get, "/dosya/uploads/a.png", "", {}, 404, "yok"},
      {http::verb::get, "/analiz/is1", "", bearer, 404, "Analiz bu sunucuda kapal"},
      {http::verb::post, "/aktarma", json{{"jeton", jeton}}.dump(), {}, 404, "yok"},
  };
  for (const auto& d : durumlar) {
    auto y = cagir(d.v, d.hedef, d.govde, d.basliklar);
    EXPECT_EQ(y.result_int(), d.durum) << d.hedef << " " << y.body();
    EXPECT_NE(y.body().find(d.govde_parcasi), std::string::npos) << d.hedef << " " << y.body();
  }
}

TEST_F(Yollar, BilinmeyenYolVeYanlisYontem) {
  struct D {
    http::verb v;
    const char* hedef;
    const char* govde;
    unsigned durum;
    const char* kod;
  } durumlar[] = {
      {http::verb::get, "/yok", "", 404, "yok"},
      {http::verb::get, "/", "", 404, "yok"},  // no page folder set
      {http::verb::post, "/yok", "{}", 404, "yok"},
      // A POST's body is read as JSON before its route is known missing.
      {http::verb::post, "/yok", "yazi", 400, "gecersiz"},
      // A known path with the other method is no route either.
      {http::verb::get, "/upload", "", 404, "yok"},
      {http::verb::get, "/hesap/giris", "", 404, "yok"},
      {http::verb::post, "/saglik", "{}", 404, "yok"},
      {http::verb::post, "/turn", "{}", 404, "yok"},
      {http::verb::put, "/denetim/girdi", "{}", 404, "yok"},
      // Test control is an unknown route without the test flag.
      {http::verb::post, "/test/dogrula", R"({"email":"a@ornek.com"})", 404, "yok"},
  };
  for (const auto& d : durumlar) {
    auto y = cagir(d.v, d.hedef, d.govde);
    EXPECT_EQ(y.result_int(), d.durum) << d.hedef;
    EXPECT_EQ(hataKodu(y), d.kod) << d.hedef;
  }
}

TEST_F(Yollar, OturumIsteyenYolOturumsuzReddedilir) {
  struct D {
    http::verb v;
    const char* hedef;
    std::string govde;
    std::vector<std::pair<std::string, std::string>> basliklar;
  } durumlar[] = {
      {http::verb::get, "/turn", "", {}},
      {http::verb::get, "/turn", "", {{"Authorization", "Bearer sahte"}}},
      {http::verb::post, "/kulak", "{}", {}},
      {http::verb::post, "/destek/durum", R"({"jeton":"sahte"})", {}},
      {http::verb::post, "/sistem/durum", "{}", {}},
      {http::verb::post, "/denetim/girdi", R"({"alan":"daw","metin":"Live"})", {}},
      {http::verb::post, "/sohbet/sil", R"({"topluluk":"c","kanal":"k","mesaj":"m"})", {}},
      {http::verb::post, "/ses/tasi", R"({"topluluk":"c","hedef":"u"})", {}},
      {http::verb::post, "/olcum", R"({"kayit":{}})", {}},
      // Signed in from the header by the session: called without that, the route refuses.
      {http::verb::post, "/gunluk", "rapor", {{"Authorization", "Bearer " + jeton}}},
  };
  for (const auto& d : durumlar) {
    auto y = cagir(d.v, d.hedef, d.govde, d.basliklar);
    EXPECT_EQ(y.result_int(), 401) << d.hedef;
    EXPECT_EQ(hataKodu(y), "auth/invalid-user-token") << d.hedef;
  }
  auto y = cagir(http::verb::post, "/upload", "veri", {{"Authorization", "Bearer " + jeton}});
  EXPECT_EQ(y.result_int(), 401);
  EXPECT_EQ(json::parse(y.body())["error"], "Oturum gerekli");
}

TEST_F(Yollar, HerSatirUlasilabilir) {
  // A row behind an earlier one with the same method and path would never answer.
  std::set<std::pair<http::verb, std::string_view>> gorulen;
  for (const auto& k : yolTablosu()) {
    EXPECT_TRUE(k.yol.starts_with('/')) << k.yol;
    EXPECT_TRUE(gorulen.emplace(k.yontem, k.yol).second) << k.yol;
  }
}

}  // namespace
