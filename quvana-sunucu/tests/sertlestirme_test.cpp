// Hostile clients against the real quvana-sunucu process: each probe runs one load and
// checks that the server refuses or sheds it past its bounds, stays up, and still
// serves an honest client.
#include "sunucu_sureci.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <future>

using namespace sunucu_sureci;

namespace {

const std::string PROGRAM = QUVANA_BUILD_DIR "/quvana-sunucu/quvana-sunucu";

std::string girisGovdesi(const std::string& eposta, const std::string& parola = "gizli-sifre-1") {
  return json{{"email", eposta}, {"password", parola}}.dump();
}

// 200,000 nested arrays: 400 KB, well under the message limit.
const std::string derin = std::string(200000, '[') + std::string(200000, ']');

}  // namespace

TEST(Sertlestirme, DerinIcIceJsonHerOkuyucudaReddedilir) {
  Sunucu s(PROGRAM);
  Ws ws(s.port());
  const std::vector<std::pair<const char*, std::string>> iletiler = {
      {"yaz", R"({"t":"yaz","n":1,"yol":"a","deger":)" + derin + "}"},
      {"guncelle", R"({"t":"guncelle","n":1,"yol":"a","degerler":{"b":)" + derin + "}}"},
      {"belge_yaz", R"({"t":"belge_yaz","n":1,"yazilar":[{"yol":"users/x","tur":"koy","veri":{"a":)" + derin + "}}]}"},
      {"belge_sorgu", R"({"t":"belge_sorgu","n":1,"sorgu":{"koleksiyon":"users","kosullar":[["a","==",)" + derin + "]]}}"},
  };
  for (const auto& [ad, ileti] : iletiler) {
    ws.yaz(ileti);
    auto c = ws.oku();
    ASSERT_TRUE(c) << ad;
    EXPECT_EQ(*c, json::parse(R"({"t":"hata","hata":"gecersiz"})")) << ad;
  }
  // The same through an HTTP body (its limit allows 32,768 levels).
  auto http_derin = std::string(30000, '[') + std::string(30000, ']');
  EXPECT_EQ(post(s.port(), "/hesap/giris", http_derin).durum, 400);
  EXPECT_EQ(post(s.port(), "/destek/durum", R"({"jeton":)" + http_derin + "}").durum, 401);
  // Still up, and the socket still answers.
  auto c = ws.sor({{"t", "oku"}, {"yol", "users"}});
  ASSERT_TRUE(c);
  EXPECT_TRUE(s.canli());
}

TEST(Sertlestirme, YuklemeBasliktanDenetlenirEsZamanliYuklemeSinirli) {
  Sunucu s(PROGRAM);
  std::vector<std::string> jeton;
  for (const char* ad : {"a", "b", "c", "d"}) jeton.push_back(kayit(s.port(), std::string(ad) + "@ornek.com"));
  auto baslik = [](const std::string& j, std::size_t boy) {
    std::vector<std::string> b = {"Content-Type: image/png", "Content-Length: " + std::to_string(boy)};
    if (!j.empty()) b.push_back("Authorization: Bearer " + j);
    return b;
  };
  // Answered from the header alone: the 25 MiB bodies are never sent.
  EXPECT_EQ(ham(s.port(), istekMetni("POST", "/upload", "", baslik("", 25u << 20))).durum, 401);
  EXPECT_EQ(ham(s.port(), istekMetni("POST", "/upload", "", baslik("bozuk", 25u << 20))).durum, 401);
  EXPECT_EQ(ham(s.port(), istekMetni("POST", "/upload", "", baslik(jeton[0], (25u << 20) + 1))).durum, 413);

  // Uploads whose bodies trickle in hold their places.
  asio::io_context io;
  std::vector<tcp::socket> tutulan;
  auto tut = [&](const std::string& j) {
    tutulan.push_back(baglan(io, s.port()));
    asio::write(tutulan.back(), asio::buffer(istekMetni("POST", "/upload", "x", baslik(j, 1 << 20))));
  };
  auto kucuk = [&](const std::string& j) { return post(s.port(), "/upload", "PNG", baslik(j, 3)).durum; };
  // Retried while the held ones are still being read in.
  auto sonunda = [&](const std::string& j, int beklenen) {
    int d = 0;
    for (int i = 0; i < 100 && (d = kucuk(j)) != beklenen; ++i) std::this_thread::sleep_for(50ms);
    return d;
  };
  tut(jeton[0]);
  tut(jeton[0]);
  EXPECT_EQ(sonunda(jeton[0], 503), 503);  // two per account
  EXPECT_EQ(kucuk(jeton[1]), 200);
  tut(jeton[1]);
  tut(jeton[2]);
  EXPECT_EQ(sonunda(jeton[3], 503), 503);  // four in all
  tutulan.clear();
  EXPECT_EQ(sonunda(jeton[3], 200), 200);
  EXPECT_TRUE(s.canli());
}

TEST(Sertlestirme, DinleyiciVeKuyrukSinirlari) {
  Sunucu s(PROGRAM);
  auto ja = kayit(s.port(), "a@ornek.com");
  auto jb = kayit(s.port(), "b@ornek.com");
  std::vector<std::unique_ptr<Ws>> ws;
  auto ac = [&](const std::string& j) {
    ws.push_back(std::make_unique<Ws>(s.port()));
    EXPECT_TRUE(ws.back()->yetki(j));
    return ws.back().get();
  };
  // Listens n times on a path without waiting; the answers of all (events skipped).
  auto dinle = [](Ws& w, const json& istek, int n) {
    std::vector<std::int64_t> no;
    for (int i = 0; i < n; ++i) {
      json m = istek;
      m["n"] = no.emplace_back(w.sonrakiNo());
      m["d"] = 100000 + no.back();
      w.yaz(m);
    }
    std::vector<json> c;
    for (auto k : no) c.push_back(*w.cevap(k));
    return c;
  };
  auto reddi = [](const std::vector<json>& c) {
    return std::count_if(c.begin(), c.end(), [](const json& x) { return x["tamam"] == false && x["hata"] == "sinir"; });
  };
  // Tree listeners: 2000 per connection, 4000 per account over its connections.
  json agac = {{"t", "dinle"}, {"yol", "presence/x"}};
  EXPECT_EQ(reddi(dinle(*ac(ja), agac, 2000)), 0);
  EXPECT_EQ(reddi(dinle(*ac(ja), agac, 2000)), 0);
  EXPECT_EQ(reddi(dinle(*ac(ja), agac, 10)), 10);
  EXPECT_EQ(reddi(dinle(*ac(jb), agac, 10)), 0);  // another account has its own
  ws.clear();
  // Document query listeners: 200 per account.
  json sorgu = {{"t", "belge_dinle"}, {"sorgu", {{"koleksiyon", "users"}, {"kosullar", {{"ad", "==", "x"}}}}}};
  EXPECT_EQ(reddi(dinle(*ac(ja), sorgu, 201)), 1);
  EXPECT_EQ(reddi(dinle(*ac(ja), sorgu, 1)), 1);
  EXPECT_EQ(reddi(dinle(*ac(ja), {{"t", "belge_dinle"}, {"yol", "users/x"}}, 1)), 0);
  ws.clear();

  // A write reaches only the queries it can change.
  auto* dinleyen = ac(jb);
  auto uid_a = json::parse(post(s.port(), "/hesap/bilgi", "{}", {"Content-Type: application/json",
                                                                    "Authorization: Bearer " + ja})
                               .govde)["user"]["uid"]
                   .get<std::string>();
  ASSERT_TRUE(dinleyen->sor({{"t", "belge_dinle"}, {"d", 1}, {"sorgu", sorgu["sorgu"]}}));
  std::vector<json> olaylar;
  auto* yazan = ac(ja);
  auto belge = [&](const char* ad) {
    return yazan->sor({{"t", "belge_yaz"}, {"yazilar", {{{"yol", "users/" + uid_a}, {"tur", "koy"}, {"veri", {{"ad", ad}}}}}}});
  };
  auto olaylarArasi = [&] {
    std::vector<json> m;
    dinleyen->sor({{"t", "birak"}, {"d", 999}}, &m);
    return std::count_if(m.begin(), m.end(), [](const json& x) { return x["t"] == "belge_olay"; });
  };
  EXPECT_EQ(olaylarArasi(), 1);  // the first result
  ASSERT_TRUE(belge("baska"));
  EXPECT_EQ(olaylarArasi(), 0);
  ASSERT_TRUE(belge("x"));
  EXPECT_EQ(olaylarArasi(), 1);
  ASSERT_TRUE(belge("yine-baska"));
  EXPECT_EQ(olaylarArasi(), 1);  // it left the result
  ws.clear();

  // Queued bytes: two connections of one account that never read, each under the
  // per-connection cap, together over the per-account cap: one is dropped.
  auto* sahip = ac(ja);
  ASSERT_TRUE(sahip->sor({{"t", "yaz"}, {"yol", "users/" + uid_a + "/buyuk"}, {"deger", std::string(900000, 'q')}}));
  json buyuk = {{"t", "dinle"}, {"yol", "users/" + uid_a + "/buyuk"}};
  auto* r1 = ac(ja);
  auto* r2 = ac(ja);
  for (auto* r : {r1, r2})
    for (int i = 0; i < 60; ++i) r->yaz(json{{"t", "dinle"}, {"n", r->sonrakiNo()}, {"d", i + 1}, {"yol", buyuk["yol"]}});
  // The open one is read dry and then stays quiet; the dropped one ends.
  EXPECT_TRUE(r1->kapanir(10s) || r2->kapanir(10s));
  // The account is still served: a new connection reads the big value.
  auto c = ac(ja)->sor({{"t", "oku"}, {"yol", buyuk["yol"]}});
  ASSERT_TRUE(c);
  EXPECT_EQ((*c)["deger"].get<std::string>().size(), 900000u);
  EXPECT_TRUE(s.canli());
}

TEST(Sertlestirme, BasarisizGirisHesabiOlanlaOlmayaniAyirmaz) {
  Sunucu s(PROGRAM);
  kayit(s.port(), "sahip@ornek.com");
  // An address without an account meets the same lockout as one with: the answers tell
  // nothing about which addresses have accounts.
  std::vector<int> beklenen(10, 400);
  beklenen.push_back(429);
  for (const char* eposta : {"yok@ornek.com", "sahip@ornek.com"}) {
    std::vector<int> durumlar;
    for (int i = 0; i < 11; ++i) durumlar.push_back(post(s.port(), "/hesap/giris", girisGovdesi(eposta, "yanlis-1")).durum);
    EXPECT_EQ(durumlar, beklenen) << eposta;
    auto y = post(s.port(), "/hesap/giris", girisGovdesi(eposta));
    EXPECT_EQ(y.durum, 429) << eposta;
    EXPECT_EQ(y.j()["error"]["code"], "auth/too-many-requests") << eposta;
  }
  // Another address is not held back by them.
  EXPECT_EQ(post(s.port(), "/hesap/giris", girisGovdesi("baska@ornek.com", "yanlis-1")).durum, 400);
}

TEST(Sertlestirme, TanimlayiciSinirindaKabulBekler) {
  Sunucu s(PROGRAM, {}, 64);
  asio::io_context io;
  auto tutulan = bosBaglantilar(io, s.port(), 120);
  // Out of descriptors with connections waiting: the server must not spin.
  std::this_thread::sleep_for(1s);
  auto once = s.islemci();
  std::this_thread::sleep_for(3s);
  auto harcanan = s.islemci() - once;
  EXPECT_LT(harcanan, ::sysconf(_SC_CLK_TCK) * 3 / 4) << "processor ticks in 3 s";
  tutulan.clear();
  Yanit y;
  for (int i = 0; i < 100 && y.durum != 200; ++i) {
    y = ham(s.port(), istekMetni("GET", "/saglik", ""));
    if (y.durum != 200) std::this_thread::sleep_for(100ms);
  }
  EXPECT_EQ(y.durum, 200) << s.cikti();
}

TEST(Sertlestirme, KayitAdresBasinaVeParolaKuyruguSinirli) {
  {
    Sunucu s(PROGRAM, {"--kayit-siniri=2"});
    kayit(s.port(), "a@ornek.com");
    kayit(s.port(), "b@ornek.com");
    auto y = post(s.port(), "/hesap/kayit", girisGovdesi("c@ornek.com"));
    EXPECT_EQ(y.durum, 429);
    EXPECT_EQ(y.j()["error"]["code"], "auth/too-many-requests");
    EXPECT_NO_THROW(kayit(s.port(), "c@ornek.com", "127.0.0.2"));
  }
  // A flood of sign-ups from many addresses: past the line they are refused, and a
  // sign-in sent amid them is answered.
  Sunucu s(PROGRAM);
  kayit(s.port(), "sahip@ornek.com");
  std::atomic<int> reddedilen{0}, kabul{0};
  std::vector<std::thread> sel;
  for (int i = 0; i < 90; ++i)
    sel.emplace_back([&, i] {
      auto y = post(s.port(), "/hesap/kayit", girisGovdesi("sel" + std::to_string(i) + "@ornek.com"),
                    {"Content-Type: application/json"}, "127.0.1." + std::to_string(i + 1));
      if (y.durum == 429 && y.j()["error"]["code"] == "auth/too-many-requests") ++reddedilen;
      if (y.durum == 200) ++kabul;
    });
  std::this_thread::sleep_for(300ms);
  auto giris = post(s.port(), "/hesap/giris", girisGovdesi("sahip@ornek.com"));
  for (auto& t : sel) t.join();
  EXPECT_EQ(giris.durum, 200);
  EXPECT_GT(reddedilen.load(), 0);
  EXPECT_EQ(reddedilen + kabul, 90);
}

TEST(Sertlestirme, DurumDegistirenYollarTurVeKokenDenetler) {
  Sunucu s(PROGRAM);
  auto jeton = kayit(s.port(), "sahip@ornek.com");
  const std::string json_turu = "Content-Type: application/json", duz = "Content-Type: text/plain",
                    yabanci = "Origin: https://kotu.example", bearer = "Authorization: Bearer " + jeton;
  struct Durum {
    const char* ne;
    std::string yol, govde;
    std::vector<std::string> basliklar;
    int beklenen;
  };
  const std::vector<Durum> durumlar = {
      {"sign-in as plain text", "/hesap/giris", girisGovdesi("sahip@ornek.com"), {duz}, 415},
      {"sign-up as plain text", "/hesap/kayit", girisGovdesi("yeni@ornek.com"), {duz}, 415},
      {"sign-in without a type", "/hesap/giris", girisGovdesi("sahip@ornek.com"), {}, 415},
      {"sign-in from a foreign page", "/hesap/giris", girisGovdesi("sahip@ornek.com"), {json_turu, yabanci}, 403},
      {"sign-in from the app", "/hesap/giris", girisGovdesi("sahip@ornek.com"),
       {"Content-Type: application/json; charset=utf-8", "Origin: qvapp://localhost"}, 200},
      {"reset form of this server", "/hesap/sifirla", "oobCode=ab&password=uzun-parola-1",
       {"Content-Type: application/x-www-form-urlencoded", "Origin: http://127.0.0.1:" + std::to_string(s.port())}, 400},
      {"log report without a token", "/gunluk", "rapor", {duz}, 401},
      {"log report from a foreign page", "/gunluk", "rapor", {duz, bearer, yabanci}, 403},
      {"log report of 200 KiB", "/gunluk", std::string(200 * 1024, 'r'), {duz, bearer}, 204},
      {"log report over 200 KiB", "/gunluk", std::string(200 * 1024 + 1, 'r'), {duz, bearer}, 413},
      {"usage ping", "/studio/nabiz", R"({"olay":"acilis"})", {duz}, 204},
  };
  for (const auto& d : durumlar) EXPECT_EQ(post(s.port(), d.yol, d.govde, d.basliklar).durum, d.beklenen) << d.ne;
  // Foreign "simple" posts never count against the owner.
  for (int i = 0; i < 12; ++i) post(s.port(), "/hesap/giris", girisGovdesi("sahip@ornek.com", "yanlis-1"), {duz});
  EXPECT_EQ(post(s.port(), "/hesap/giris", girisGovdesi("sahip@ornek.com")).durum, 200);
  // Log reports per account and day: 64 (one was kept above).
  int kabul = 1;
  while (kabul < 100 && post(s.port(), "/gunluk", "rapor", {duz, bearer}).durum == 204) ++kabul;
  EXPECT_EQ(kabul, 64);
  EXPECT_EQ(post(s.port(), "/gunluk", "rapor", {duz, "Authorization: Bearer " + kayit(s.port(), "b@ornek.com")}).durum,
            204);
}

TEST(Sertlestirme, VeriKlasoruDaraltilirBuyukBaslik431) {
  char kalip[] = "/tmp/quvana-veri-XXXXXX";
  ASSERT_TRUE(::mkdtemp(kalip));
  ASSERT_EQ(::chmod(kalip, 0755), 0);
  {
    Sunucu s(PROGRAM, {std::string("--veri=") + kalip});
    struct stat st {};
    ASSERT_EQ(::stat(kalip, &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    auto y = ham(s.port(), istekMetni("GET", "/saglik", "", {"X-Dolgu: " + std::string(9000, 'x')}));
    EXPECT_EQ(y.durum, 431);
    EXPECT_EQ(ham(s.port(), istekMetni("GET", "/saglik", "")).durum, 200);
  }
  std::filesystem::remove_all(kalip);
}

TEST(Sertlestirme, AdresBasinaBaglantiSinirliBaslikSureli) {
  Sunucu s(PROGRAM, {"--adres-baglanti=50", "--baslik-suresi=5"});
  asio::io_context io;
  // Headers that never end, from one address: past its places new connections are closed.
  std::vector<tcp::socket> yarim;
  for (int i = 0; i < 80; ++i) {
    yarim.push_back(baglan(io, s.port(), "127.0.0.9"));
    asio::write(yarim.back(), asio::buffer(std::string("GET /saglik HTTP/1.1\r\nHost: 127.0.0.1\r\n")));
  }
  EXPECT_EQ(ham(s.port(), istekMetni("GET", "/saglik", ""), "127.0.0.9").durum, -1);
  EXPECT_EQ(ham(s.port(), istekMetni("GET", "/saglik", "")).durum, 200);  // another address is served
  // Every half-sent header is dropped by its deadline, and the address is served again.
  std::vector<char> c(4096);
  int kapanan = 0;
  for (auto& k : yarim) {
    pollfd p{k.native_handle(), POLLIN, 0};
    if (::poll(&p, 1, 30000) > 0 && ::recv(p.fd, c.data(), c.size(), 0) <= 0) ++kapanan;
  }
  EXPECT_EQ(kapanan, 80);
  EXPECT_EQ(ham(s.port(), istekMetni("GET", "/saglik", ""), "127.0.0.9").durum, 200);
  EXPECT_TRUE(s.canli());
}

TEST(Sertlestirme, BozukCerceve400) {
  Sunucu s(PROGRAM);
  const std::string govde = R"({"a":1})";
  const std::vector<std::pair<const char*, std::vector<std::string>>> durumlar = {
      {"negative length", {"Content-Length: -7"}},
      {"length of 2^64", {"Content-Length: 18446744073709551616"}},
      {"length and chunked", {"Content-Length: 7", "Transfer-Encoding: chunked"}},
      {"chunked and length", {"Transfer-Encoding: chunked", "Content-Length: 7"}},
      {"two lengths", {"Content-Length: 7", "Content-Length: 8"}},
      {"the same length twice", {"Content-Length: 7", "Content-Length: 7"}},
      {"a list of lengths", {"Content-Length: 7, 7"}},
      {"a coding other than chunked", {"Transfer-Encoding: gzip", "Content-Length: 7"}},
      {"a coding after chunked", {"Transfer-Encoding: chunked, gzip"}},
  };
  for (const auto& [ne, basliklar] : durumlar) {
    auto b = basliklar;
    b.push_back("Content-Type: application/json");
    auto y = ham(s.port(), istekMetni("POST", "/hesap/giris", govde, b));
    EXPECT_EQ(y.durum, 400) << ne;
    EXPECT_EQ(y.j()["error"]["code"], "gecersiz") << ne;
  }
  EXPECT_EQ(post(s.port(), "/destek/durum", govde).durum, 401);  // plain framing still read
  EXPECT_TRUE(s.canli());
}

TEST(Sertlestirme, KayitlarVeYuklemelerGunlukPayli) {
  Sunucu s(PROGRAM, {"--nabiz-gunde=5", "--yukleme-gunde=3", "--yukleme-gunde-bayt=1000"});
  const std::string duz = "Content-Type: text/plain";
  // Usage pings carry no account: each client address has its day's allowance.
  int kabul = 0;
  while (kabul < 20 && post(s.port(), "/studio/nabiz", R"({"olay":"nabiz"})", {duz}, "127.0.0.11").durum == 204) ++kabul;
  EXPECT_EQ(kabul, 5);
  auto y = post(s.port(), "/studio/nabiz", R"({"olay":"nabiz"})", {duz}, "127.0.0.11");
  EXPECT_EQ(y.durum, 429);
  EXPECT_EQ(y.j()["error"]["code"], "sinir");
  EXPECT_EQ(post(s.port(), "/studio/nabiz", R"({"olay":"nabiz"})", {duz}, "127.0.0.12").durum, 204);
  auto dosyalar = [](const std::filesystem::path& d) {
    return std::distance(std::filesystem::directory_iterator(d), std::filesystem::directory_iterator{});
  };
  EXPECT_EQ(dosyalar(s.veri() / "kayitlar" / "nabiz"), 6);

  // Uploads per account and day: a count, and bytes judged from the announced size first.
  auto ja = kayit(s.port(), "a@ornek.com"), jb = kayit(s.port(), "b@ornek.com");
  auto yukle = [&](const std::string& j, const std::string& govde) {
    return post(s.port(), "/upload", govde, {"Content-Type: image/png", "Authorization: Bearer " + j});
  };
  for (int i = 0; i < 3; ++i) EXPECT_EQ(yukle(ja, "PNG").durum, 200);
  y = yukle(ja, "PNG");
  EXPECT_EQ(y.durum, 429);
  EXPECT_EQ(y.j()["error"], "Günlük yükleme sınırı doldu");
  y = ham(s.port(), istekMetni("POST", "/upload", "", {"Content-Type: image/png", "Content-Length: 1001",
                                                        "Authorization: Bearer " + jb}));
  EXPECT_EQ(y.durum, 429);  // answered from the header, the body never sent
  EXPECT_EQ(yukle(jb, std::string(600, 'x')).durum, 200);
  EXPECT_EQ(yukle(jb, std::string(600, 'x')).durum, 429);
  EXPECT_EQ(yukle(jb, std::string(400, 'x')).durum, 200);
  EXPECT_EQ(dosyalar(s.veri() / "dosyalar"), 5);
  EXPECT_TRUE(s.canli());
}

TEST(Sertlestirme, DiskPayiBitinceYazilmaz) {
  // A reserve larger than any disk: nothing from outside is written.
  Sunucu s(PROGRAM, {"--bos-yer=1152921504606846976"});
  auto j = kayit(s.port(), "a@ornek.com");
  auto y = post(s.port(), "/upload", "PNG", {"Content-Type: image/png", "Authorization: Bearer " + j});
  EXPECT_EQ(y.durum, 507);
  EXPECT_EQ(y.j()["error"], "Sunucuda yer kalmadı");
  EXPECT_EQ(post(s.port(), "/studio/nabiz", "{}", {"Content-Type: text/plain"}).durum, 507);
  EXPECT_EQ(post(s.port(), "/gunluk", "rapor", {"Content-Type: text/plain", "Authorization: Bearer " + j}).durum, 507);
  EXPECT_TRUE(std::filesystem::is_empty(s.veri() / "dosyalar"));
}

TEST(Sertlestirme, SozAramasiSinirliDizindenOkur) {
  Sunucu s(PROGRAM);
  auto jeton = kayit(s.port(), "soz@ornek.com");
  auto kim = post(s.port(), "/hesap/bilgi", "{}", {"Content-Type: application/json", "Authorization: Bearer " + jeton})
                 .j()["user"]["uid"]
                 .get<std::string>();
  Ws ws(s.port());
  ASSERT_TRUE(ws.yetki(jeton));
  auto yaz = [&](const std::string& id, const json& veri) {
    return (*ws.sor({{"t", "belge_yaz"},
                     {"yazilar", json::array({{{"yol", "sozArsivi/" + id}, {"tur", veri.is_null() ? "sil" : "koy"},
                                               {"veri", veri}}})}}));
  };
  auto kayitli = [&](const std::string& ad, std::size_t soz) {
    return json{{"uid", kim}, {"trackName", ad}, {"artistName", "Sanatci"}, {"plainLyrics", std::string(soz, 'l')}};
  };
  auto ara = [&](const std::string& q) { return ham(s.port(), istekMetni("GET", "/api/search?q=" + q, "")).j(); };
  // A lyric record is held to 128 KiB.
  EXPECT_EQ(yaz("buyuk", kayitli("Buyuk", 140 * 1024))["hata"], "buyuk");
  EXPECT_EQ(yaz("s1", kayitli("Birinci", 1000))["tamam"], true);
  EXPECT_EQ(ara("birinci").size(), 1u);
  // Only the first bytes of a name are searched, however long it is.
  EXPECT_EQ(yaz("s2", kayitli(std::string(20000, 'x') + " gizli", 10))["tamam"], true);
  EXPECT_EQ(ara("gizli"), json::array());
  EXPECT_EQ(ara("sanatci").size(), 2u);
  // Writes reach the index: a new record is found, a removed one is gone.
  EXPECT_EQ(yaz("s3", kayitli("Ucuncu", 10))["tamam"], true);
  EXPECT_EQ(ara("ucuncu").size(), 1u);
  EXPECT_EQ(yaz("s1", nullptr)["tamam"], true);
  EXPECT_EQ(ara("birinci"), json::array());
}
