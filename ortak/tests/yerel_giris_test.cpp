// The sign-in listener over real loopback sockets, and its text helpers as tables.
#include "yerel_giris.hpp"
#include "yerel_soket.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <thread>

using namespace quvana::yerel_giris;
using namespace quvana::yerel_soket;

namespace {

const std::string kDurum(64, 'a');

// One whole exchange on a fresh connection: the raw answer ("" when it closed without one).
std::string sor(std::uint16_t port, std::string_view istek) {
  int s = baglan(port);
  if (s < 0) return "<baglanamadi>";
  gonder(s, istek);
  ::shutdown(s, SHUT_WR);
  auto r = hepsini_oku(s);
  ::close(s);
  return r;
}

int kod(const std::string& yanit) { return yanit.size() > 12 ? std::stoi(yanit.substr(9, 3)) : 0; }
std::string govde(const std::string& yanit) {
  auto i = yanit.find("\r\n\r\n");
  return i == std::string::npos ? "" : yanit.substr(i + 4);
}
bool cors(const std::string& y) { return y.find("Access-Control-Allow-Private-Network: true\r\n") != std::string::npos; }

std::string post_giris(std::string_view govde_) {
  return "POST /giris HTTP/1.1\r\nHost: x\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
         std::to_string(govde_.size()) + "\r\n\r\n" + std::string(govde_);
}
std::string get_sonuc(std::string_view durum, std::string_view ad = "X-Quvana-Durum") {
  return "GET /sonuc HTTP/1.1\r\n" + std::string(ad) + ": " + std::string(durum) + "\r\n\r\n";
}

}  // namespace

TEST(YerelGiris, DurumDegeriEnAz32Bayt) {
  EXPECT_THROW(baslat(std::string(31, 'x'), 0), std::invalid_argument);
  try {
    baslat(std::string(31, 'x'), 0);
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "durum degeri cok kisa");
  }
  EXPECT_GT(baslat(std::string(32, 'x'), 0), 0);
}

TEST(YerelGiris, MesgulPortHataVerir) {
  auto port = baslat(kDurum, 0);
  try {
    baslat(kDurum, port);
    FAIL() << "ayni port ikinci kez baglandi";
  } catch (const std::system_error& e) {
    EXPECT_NE(std::string(e.what()).find("bind"), std::string::npos);
  }
}

TEST(YerelGiris, RotaTablosu) {
  auto port = baslat(kDurum, 0);
  struct Durum_ {
    std::string istek;
    int kod;
    bool cors;
    std::string govde_icerir;
  };
  const Durum_ tablo[] = {
      {"OPTIONS /herhangi HTTP/1.1\r\n\r\n", 204, true, ""},
      {"GET /durum HTTP/1.1\r\n\r\n", 204, true, ""},
      {"GET /durum?x=1 HTTP/1.1\r\n\r\n", 204, true, ""},
      {"GET /durum/ HTTP/1.1\r\n\r\n", 404, false, ""},
      {"get /durum HTTP/1.1\r\n\r\n", 404, false, ""},
      {"GET /DURUM HTTP/1.1\r\n\r\n", 404, false, ""},
      {"POST /durum HTTP/1.1\r\n\r\n", 404, false, ""},
      {get_sonuc(kDurum), 204, true, ""},
      {get_sonuc(kDurum, "x-quvana-durum"), 204, true, ""},
      {"GET /sonuc HTTP/1.1\r\n\r\n", 403, true, "{}"},
      {get_sonuc(std::string(64, 'b')), 403, true, "{}"},
      {get_sonuc(kDurum + "a"), 403, true, "{}"},
      {post_giris("idToken=x"), 403, false, "Giriş eşleşmedi"},
      {post_giris("durum=" + std::string(64, 'b') + "&idToken=x"), 403, false, "Giriş eşleşmedi"},
      {post_giris("durum=" + kDurum + "&idToken=&accessToken="), 400, false, "Giriş tamamlanamadı"},
      {post_giris("durum=" + kDurum), 400, false, "Kimlik bilgisi eksik geldi."},
      // The first "durum" pair decides.
      {post_giris("durum=yanlis&durum=" + kDurum + "&idToken=x"), 403, false, "Giriş eşleşmedi"},
  };
  for (const auto& d : tablo) {
    auto y = sor(port, d.istek);
    SCOPED_TRACE(d.istek.substr(0, 60));
    EXPECT_EQ(kod(y), d.kod);
    EXPECT_EQ(cors(y), d.cors);
    EXPECT_NE(y.find("Connection: close\r\n"), std::string::npos);
    EXPECT_NE(y.find("Cache-Control: no-store\r\n"), std::string::npos);
    EXPECT_NE(govde(y).find(d.govde_icerir), std::string::npos);
  }
}

TEST(YerelGiris, JetonlarBirKezVerilirVeDinleyiciKapanir) {
  auto port = baslat(kDurum, 0);
  // "%2B" is a plus sign, a literal "+" a blank; the access token is missing.
  auto y = sor(port, post_giris("durum=" + kDurum + "&idToken=a%2Bb+c"));
  ASSERT_EQ(kod(y), 200);
  EXPECT_NE(govde(y).find("Giriş tamamlandı"), std::string::npos);
  EXPECT_NE(y.find("Content-Type: text/html; charset=utf-8\r\n"), std::string::npos);
  EXPECT_FALSE(cors(y));
  // A second delivery replaces the first.
  y = sor(port, post_giris("durum=" + kDurum + "&idToken=a%2Bb+c&accessToken=&idToken=yok"));
  ASSERT_EQ(kod(y), 200);
  y = sor(port, get_sonuc(kDurum));
  ASSERT_EQ(kod(y), 200);
  EXPECT_TRUE(cors(y));
  EXPECT_EQ(govde(y), R"({"idToken":"a+b c","accessToken":""})");
  // The listener ends after handing the tokens out.
  bool kapandi = false;
  for (int i = 0; i < 600 && !kapandi; ++i) {
    int s = baglan(port);
    if (s < 0) kapandi = true;
    else {
      ::close(s);
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }
  EXPECT_TRUE(kapandi);
}

TEST(YerelGiris, KacisliJetonlar) {
  auto port = baslat(kDurum, 0);
  ASSERT_EQ(kod(sor(port, post_giris("durum=" + kDurum + "&idToken=%22q%5C%01&accessToken=%C3%A7"))), 200);
  auto y = sor(port, get_sonuc(kDurum));
  EXPECT_EQ(govde(y), "{\"idToken\":\"\\\"q\\\\\\u0001\",\"accessToken\":\"ç\"}");
}

TEST(YerelGiris, BozukVeYavasIsteklerYanitsizKapanir) {
  auto port = baslat(kDurum, 0);
  // No blank in the request line; a header block over the limit; a truncated block.
  EXPECT_EQ(sor(port, "GET\r\n\r\n"), "");
  EXPECT_EQ(sor(port, "GET /durum HTTP/1.1\r\nX: " + std::string(70000, 'a')), "");
  EXPECT_EQ(sor(port, "GET /durum HTTP/1.1\r\n"), "");
  // A body longer than its Content-Length that arrived in the same read is kept whole.
  auto g = "durum=" + kDurum + "&idToken=t";
  auto istek = "POST /giris HTTP/1.1\r\nContent-Length: 3\r\n\r\n" + g;
  EXPECT_EQ(kod(sor(port, istek)), 200);
  // A client that stays silent is dropped and the next one is served.
  int sessiz = baglan(port);
  ASSERT_GE(sessiz, 0);
  auto y = sor(port, "GET /durum HTTP/1.1\r\n\r\n");
  EXPECT_EQ(kod(y), 204);
  EXPECT_EQ(hepsini_oku(sessiz), "");
  ::close(sessiz);
}

TEST(YerelGiris, DamlatanIstemciGenelSureyleKesilir) {
  auto port = baslat(kDurum, 0);
  int s = baglan(port);
  ASSERT_GE(s, 0);
  // One byte every second never hits the per-read limit; the connection's own limit ends it.
  std::thread damlat([s] {
    for (int i = 0; i < 40; ++i) {
      if (::send(s, "a", 1, MSG_NOSIGNAL) <= 0) return;
      std::this_thread::sleep_for(std::chrono::seconds(1));
    }
  });
  EXPECT_EQ(hepsini_oku(s), "");
  ::shutdown(s, SHUT_RDWR);
  damlat.join();
  ::close(s);
  EXPECT_EQ(kod(sor(port, "GET /durum HTTP/1.1\r\n\r\n")), 204);
}

TEST(YerelGirisMetin, YuzdeCoz) {
  const std::pair<std::string, std::string> tablo[] = {
      {"a+b", "a b"},   {"%2B", "+"},     {"%zz", "%zz"}, {"%2", "%2"}, {"%", "%"},
      {"%41%42", "AB"}, {"%c3%a7", "ç"},  {"%ff", "\xEF\xBF\xBD"},      {"a%2", "a%2"},
  };
  for (auto& [g, b] : tablo) EXPECT_EQ(yuzde_coz(g), b) << g;
}

TEST(YerelGirisMetin, FormCoz) {
  using F = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(form_coz("a=1&b&c=x=y&=z"), (F{{"a", "1"}, {"b", ""}, {"c", "x=y"}, {"", "z"}}));
  EXPECT_EQ(form_coz(""), (F{{"", ""}}));
}

TEST(YerelGirisMetin, Utf8Kayipli) {
  const std::pair<std::string, std::string> tablo[] = {
      {"abc", "abc"},
      {"\xC3\xA7", "\xC3\xA7"},
      {"\xC3", "\xEF\xBF\xBD"},
      {"\xE2\x82", "\xEF\xBF\xBD"},           // a truncated sequence is one replacement
      {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // a surrogate is not UTF-8
      {"\xF0\x9F\x8E\xB8", "\xF0\x9F\x8E\xB8"},
      {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},
  };
  for (auto& [g, b] : tablo) EXPECT_EQ(utf8_kayipli(g), b);
}

TEST(YerelGirisMetin, BaslikVeEsitlik) {
  Basliklar b{{"Content-Length", "3"}, {"content-length", "4"}};
  EXPECT_EQ(baslik(b, "CONTENT-LENGTH"), "3");
  EXPECT_EQ(baslik(b, "Host"), std::nullopt);
  EXPECT_TRUE(esit("abc", "abc"));
  EXPECT_FALSE(esit("abc", "abd"));
  EXPECT_FALSE(esit("abc", "ab"));
}

TEST(YerelGirisMetin, OkuBasliklariVeGovdeyi) {
  std::string veri = "POST /x?y HTTP/1.1\r\n  Ad  :  deger \r\nbos satir yok\r\n: adsiz\r\nContent-Length: abc\r\n\r\nGOVDE";
  std::size_t konum = 0;
  auto r = oku([&](char* t, std::size_t n) -> long {
    // One byte at a time, so the blank line is found across reads.
    std::size_t k = std::min<std::size_t>({n, 1, veri.size() - konum});
    std::copy_n(veri.data() + konum, k, t);
    konum += k;
    return long(k);
  });
  ASSERT_TRUE(r);
  EXPECT_EQ(r->yontem, "POST");
  EXPECT_EQ(r->hedef, "/x?y");
  EXPECT_EQ(r->basliklar, (Basliklar{{"Ad", "deger"}, {"Content-Length", "abc"}}));
  // A length that is not a number counts as 0: the body is what arrived with the block.
  EXPECT_EQ(r->govde, "");
}
