// The music-service sign-in listener over real loopback sockets, and the token requests
// against a small token server of the test's own that answers the code and refresh exchanges.
#include "spotify_giris.hpp"
#include "yerel_giris.hpp"
#include "tests/yerel_soket.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <thread>

using namespace quvana;
using namespace quvana::commands;
using namespace std::chrono;
using Json = nlohmann::json;
using namespace quvana::yerel_soket;
using quvana::yerel_giris::gonder;

namespace {

// These two values tie both ends of the exchange together: the tests pass them to the listener or
// put them in the form, and the token server compares the client_id and code_verifier it receives
// with them. A redirect sent to the listener thus travels through its state check, a form post to
// the server on another thread and back as one recorded event.
constexpr const char* kIstemci = "0123456789abcdef0123456789abcdef";
constexpr const char* kDogrulayici = "dogrulayici-43-karakterlik-rastgele-metin-xx";

// The address is zeroed, so bind asks for port 0 and the kernel picks a free one; getsockname then
// reads back which. When bind or listen fails the result is -1 and port keeps its old value.
int dinleyici_ac(std::uint16_t& port) {
  int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) < 0 || ::listen(s, 8) < 0) return -1;
  socklen_t boy = sizeof a;
  ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &boy);
  port = ntohs(a.sin_port);
  return s;
}

// The service's token endpoint as far as the sign-in uses it.
class TokenSunucusu {
 public:
  // normal checks the form like a real endpoint, sessiz reads the request and never answers, and
  // bozuk answers 200 with a body that is not JSON.
  enum class Kip { normal, sessiz, bozuk };
  explicit TokenSunucusu(Kip kip = Kip::normal) : kip_(kip) {
    // The socket listens before the thread starts, so adres() is valid as soon as the constructor
    // returns and an early client waits in the backlog until accept4 takes it.
    dinleyici_ = dinleyici_ac(port_);
    is_ = std::thread([this] { calis(); });
  }
  // On Linux shutdown wakes a thread blocked in accept4, which closing the descriptor alone does
  // not do; the error then ends calis() and join returns. A connection being served is finished
  // first, so in sessiz mode the client must have closed its end by now.
  ~TokenSunucusu() {
    dur_ = true;
    ::shutdown(dinleyici_, SHUT_RDWR);
    ::close(dinleyici_);
    is_.join();
  }
  std::string adres() const { return "http://127.0.0.1:" + std::to_string(port_) + "/api/token"; }
  // Returns a copy, because the server thread may append while the caller reads.
  std::vector<std::string> govdeler() {
    std::lock_guard k(kilit_);
    return govdeler_;
  }

 private:
  void calis() {
    // Connections are served one after another on this single thread, so one that is held open
    // keeps the next client waiting.
    while (!dur_) {
      int b = ::accept4(dinleyici_, nullptr, nullptr, SOCK_CLOEXEC);
      if (b < 0) return;
      auto istek = yerel_giris::oku(b, steady_clock::now() + seconds(30));
      if (istek && kip_ == Kip::sessiz) {
        // Holds the connection without answering until the client gives up.
        hepsini_oku(b);
      } else if (istek) {
        {
          // The body is stored before the answer is written: a client that has its answer can
          // count on finding its body in govdeler().
          std::lock_guard k(kilit_);
          govdeler_.push_back(istek->govde);
        }
        auto [kod, govde] = cevap(*istek);
        yerel_giris::yaz(b, {govde, std::nullopt, "application/json", kod});
      }
      ::close(b);
    }
  }

  std::pair<std::uint16_t, std::string> cevap(const yerel_giris::Istek& i) const {
    if (kip_ == Kip::bozuk) return {200, "<html>bakim</html>"};
    // A repeated field keeps its last value, and a missing one reads as an empty string through
    // operator[], so it fails the comparisons below and ends in a 400.
    std::map<std::string, std::string> f;
    for (auto& [a, d] : yerel_giris::form_coz(i.govde)) f[a] = d;
    if (i.yontem != "POST" || i.hedef != "/api/token") return {404, "{}"};
    if (f["grant_type"] == "authorization_code") {
      if (f["client_id"] != kIstemci) return {400, R"({"error":"invalid_client"})"};
      if (f["redirect_uri"] != kSpotifyYonlendirme) return {400, R"({"error":"invalid_grant","error_description":"Invalid redirect URI"})"};
      // The space and the plus sign test the encoding on the whole way: the redirect carries
      // iyi+kod%2B, the listener must decode it to "iyi kod+", send it as iyi%20kod%2B, and
      // form_coz must give the same text back.
      if (f["code"] != "iyi kod+" || f["code_verifier"] != kDogrulayici) return {400, R"({"error":"invalid_grant"})"};
      return {200, R"({"access_token":"erisim-1","token_type":"Bearer","expires_in":3600,"refresh_token":"yenileme-1","scope":"user-read-currently-playing user-read-playback-state"})"};
    }
    if (f["grant_type"] == "refresh_token") {
      if (f["refresh_token"] != "yenileme-1") return {400, R"({"error":"invalid_grant","error_description":"Refresh token revoked"})"};
      // A refresh answer carries no new refresh_token, unlike the answer to a code.
      return {200, R"({"access_token":"erisim-2","token_type":"Bearer","expires_in":3600})"};
    }
    return {400, R"({"error":"unsupported_grant_type"})"};
  }

  Kip kip_;
  int dinleyici_ = -1;
  std::uint16_t port_ = 0;
  // Atomic because the destructor sets it on the test's thread while calis() reads it on its own.
  std::atomic<bool> dur_{false};
  std::mutex kilit_;
  std::vector<std::string> govdeler_;
  std::thread is_;
};

struct Olay {
  std::string ad;
  Json veri;
};

// The lock and the event list are held by shared_ptr and copied into the callback, so the callback
// never points into this object and stays usable for as long as the listener keeps it.
struct Dinleyici {
  std::shared_ptr<SpotifyDinleyici> d;
  std::shared_ptr<std::mutex> kilit = std::make_shared<std::mutex>();
  std::shared_ptr<std::vector<Olay>> olaylar = std::make_shared<std::vector<Olay>>();

  explicit Dinleyici(const std::string& token_adresi, std::uint16_t port = 0) {
    SpotifyAyarlari a;
    a.token_adresi = token_adresi;
    a.port = port;
    // The short limits on a client's connection keep the slow-client test quick, while the token
    // request gets 30 seconds so that a busy machine does not fail the other tests.
    a.okuma = milliseconds(300);
    a.baglanti = milliseconds(1000);
    a.istek = seconds(30);
    a.yay = [k = kilit, o = olaylar](const std::string& ad, const Json& v) {
      std::lock_guard g(*k);
      o->push_back({ad, v});
    };
    d = std::make_shared<SpotifyDinleyici>(std::move(a));
  }
  // Empties the list as it reads, so each step of a test sees just the events since the previous
  // call.
  std::vector<Olay> al() {
    std::lock_guard g(*kilit);
    auto r = *olaylar;
    olaylar->clear();
    return r;
  }
  // The listener answers before it emits and closes after: once the answer has been read
  // to its end, the event is in.
  std::string iste(const std::string& istek) {
    int s = baglan(d->port());
    gonder(s, istek);
    auto r = hepsini_oku(s);
    ::close(s);
    return r;
  }
};

// The Host header names 7842 whatever port the listener really got; iste() connects to d->port().
std::string get(const std::string& hedef) { return "GET " + hedef + " HTTP/1.1\r\nHost: 127.0.0.1:7842\r\n\r\n"; }

}  // namespace

// The rows pin down how odd input decodes. In x%zzy the percent sign and the two characters after
// it vanish, leaving xy; in %4 the lone digit counts as the high half, 0x40, which is "@". The
// last of two equal names wins, b without "=" gets an empty value, a pair without a name is
// dropped, and c=d=e splits at the first "=" only. Extra spaces before the target are accepted,
// and a line without a target gives an empty map.
TEST(SpotifyGiris, ParametrelerCozuluyor) {
  struct {
    const char* istek;
    std::map<std::string, std::string> beklenen;
  } tablo[] = {
      {"GET /?v=a%2Bb+c HTTP/1.1", {{"v", "a+b c"}}},
      {"GET /?v=x%zzy HTTP/1.1", {{"v", "xy"}}},
      {"GET /?v=%4 HTTP/1.1", {{"v", "@"}}},
      {"GET /?v=%C3%A7 HTTP/1.1", {{"v", "\xC3\x83\xC2\xA7"}}},  // byte by byte: U+00C3 U+00A7
      {"GET /?a=1&a=2&b&=x&c=d=e HTTP/1.1", {{"a", "2"}, {"b", ""}, {"c", "d=e"}}},
      {"GET /favicon.ico HTTP/1.1", {}},
      {"GET", {}},
      {"GET  /?kod=1\r\nHost: x", {{"kod", "1"}}},
  };
  for (auto& s : tablo) EXPECT_EQ(spotify_parametreleri(s.istek), s.beklenen) << s.istek;
}

TEST(SpotifyGiris, SonucSayfasi) {
  auto iyi = callback_html(true, "<yok>");
  EXPECT_NE(iyi.find("Spotify Baglantisi"), std::string::npos);
  EXPECT_NE(iyi.find("Hesabiniz Quvana'ya baglandi."), std::string::npos);
  EXPECT_NE(iyi.find("#1db954"), std::string::npos);
  // The error text can come from the redirect's query, so it must reach the page escaped. The
  // check for a raw script tag covers the whole page, which therefore can't have a script element
  // of its own.
  auto kotu = callback_html(false, "<script>a&b</script>");
  EXPECT_NE(kotu.find("Baglanti Kurulamadi"), std::string::npos);
  EXPECT_NE(kotu.find("&lt;script&gt;a&amp;b&lt;/script&gt;"), std::string::npos);
  EXPECT_EQ(kotu.find("<script>"), std::string::npos);
  EXPECT_NE(kotu.find("Uygulamaya donup yeniden deneyebilirsiniz."), std::string::npos);
}

TEST(SpotifyGiris, TokenIstekleri) {
  TokenSunucusu sunucu;
  TokenSunucusu bozuk(TokenSunucusu::Kip::bozuk);
  // Opening and closing a listener yields a port number that was free a moment ago, so a
  // connection to it is refused.
  std::uint16_t bos_port = 0;
  ::close(dinleyici_ac(bos_port));  // nobody listens there any more
  struct {
    const char* ad;
    std::string adres;
    SpotifyAlanlar alanlar;
    // A set value means the row must succeed, and hata_basi is then not looked at; nullopt means
    // the call must return an error text.
    std::optional<std::string> erisim;  // the access token, or
    std::string hata_basi;              // how the error text starts
  } tablo[] = {
      {"kod", sunucu.adres(),
       {{"grant_type", "authorization_code"}, {"code", "iyi kod+"}, {"redirect_uri", kSpotifyYonlendirme},
        {"client_id", kIstemci}, {"code_verifier", kDogrulayici}},
       "erisim-1", ""},
      {"yanlis dogrulayici", sunucu.adres(),
       {{"grant_type", "authorization_code"}, {"code", "iyi kod+"}, {"redirect_uri", kSpotifyYonlendirme},
        {"client_id", kIstemci}, {"code_verifier", "baska"}},
       std::nullopt, R"(Spotify 400: {"error":"invalid_grant"})"},
      {"tazeleme", sunucu.adres(), {{"grant_type", "refresh_token"}, {"refresh_token", "yenileme-1"}, {"client_id", kIstemci}},
       "erisim-2", ""},
      {"iptal edilmis tazeleme", sunucu.adres(),
       {{"grant_type", "refresh_token"}, {"refresh_token", "eski"}, {"client_id", kIstemci}}, std::nullopt,
       "Spotify 400: "},
      {"json degil", bozuk.adres(), {{"grant_type", "refresh_token"}}, std::nullopt, "Spotify yaniti cozulemedi: "},
      {"kimse yok", "http://127.0.0.1:" + std::to_string(bos_port) + "/api/token", {{"grant_type", "refresh_token"}},
       std::nullopt, "Spotify'a ulasilamadi: "},
      {"sifresiz uzak adres", "http://hesaplar.example/api/token", {{"grant_type", "refresh_token"}}, std::nullopt,
       "Spotify'a ulasilamadi: guvenli olmayan adres"},
  };
  for (auto& s : tablo) {
    auto r = spotify_token_request(s.adres, s.alanlar, seconds(30));
    if (s.erisim) {
      // The message after << is built only when the assertion fails, that is when r holds the
      // string, so std::get does not throw on success.
      ASSERT_TRUE(std::holds_alternative<Json>(r)) << s.ad << ": " << std::get<std::string>(r);
      EXPECT_EQ(std::get<Json>(r)["access_token"], *s.erisim) << s.ad;
    } else {
      ASSERT_TRUE(std::holds_alternative<std::string>(r)) << s.ad;
      // Only the start is compared, since the rest holds the server's body or a lower layer's own
      // reason.
      EXPECT_TRUE(std::get<std::string>(r).starts_with(s.hata_basi)) << s.ad << ": " << std::get<std::string>(r);
    }
  }
  // Fields go form-encoded in the order given.
  EXPECT_EQ(sunucu.govdeler().front(),
            "grant_type=authorization_code&code=iyi%20kod%2B&redirect_uri=http%3A%2F%2F127.0.0.1%3A7842&client_id=" +
                std::string(kIstemci) + "&code_verifier=" + kDogrulayici);
}

TEST(SpotifyGiris, SessizSunucuZamanAsimiylaBiter) {
  TokenSunucusu sessiz(TokenSunucusu::Kip::sessiz);
  // The server holds the connection, so the 300 ms limit is what ends this call. The client's
  // closing also frees the server thread, which the destructor needs in order to join.
  auto r = spotify_token_request(sessiz.adres(), {{"grant_type", "refresh_token"}}, milliseconds(300));
  ASSERT_TRUE(std::holds_alternative<std::string>(r));
  EXPECT_TRUE(std::get<std::string>(r).starts_with("Spotify'a ulasilamadi: ")) << std::get<std::string>(r);
}

// The rows run in order against one pending sign-in, so the good code near the end also shows that
// the errors before it did not cancel that sign-in. An error parameter is reported even with a
// foreign state, a wrong or absent state gives "state uyusmadi", and a matching state without a
// code gives a page but no event. The overlong request line is turned away with 414.
TEST(SpotifyGiris, DinleyicininYollari) {
  TokenSunucusu sunucu;
  Dinleyici d(sunucu.adres());
  // baslat returns nullopt on success and the error text otherwise. The port asked for was 0, so
  // port() must now tell the real one.
  ASSERT_EQ(d.d->baslat({kIstemci, kDogrulayici, "durum-1"}), std::nullopt);
  ASSERT_NE(d.d->port(), 0);
  struct {
    std::string istek;
    const char* durum_satiri;
    const char* sayfada;  // nullptr: no page
    std::optional<Olay> olay;
  } tablo[] = {
      {get("/favicon.ico"), "HTTP/1.1 204 No Content", nullptr, std::nullopt},
      {get("/?error=access_denied&state=x"), "HTTP/1.1 200 OK", "access_denied",
       Olay{"spotify-auth-error", {{"error", "access_denied"}}}},
      {get("/?error=%3Cb%3Eyok"), "HTTP/1.1 200 OK", "&lt;b&gt;yok", Olay{"spotify-auth-error", {{"error", "<b>yok"}}}},
      {get("/?state=durum-1"), "HTTP/1.1 200 OK", "Yanitta yetkilendirme kodu yok", std::nullopt},
      {get("/?code=iyi+kod%2B&state=baska"), "HTTP/1.1 200 OK", "Dogrulama kodu eslesmedi",
       Olay{"spotify-auth-error", {{"error", "state uyusmadi"}}}},
      {get("/?code=iyi+kod%2B"), "HTTP/1.1 200 OK", "Dogrulama kodu eslesmedi",
       Olay{"spotify-auth-error", {{"error", "state uyusmadi"}}}},
      {get("/?code=bayat&state=durum-1"), "HTTP/1.1 200 OK", R"(Spotify 400: {"error")",
       Olay{"spotify-auth-error", {{"error", R"(Spotify 400: {"error":"invalid_grant"})"}}}},
      {get("/?code=iyi+kod%2B&state=durum-1"), "HTTP/1.1 200 OK", "Hesabiniz Quvana'ya baglandi.",
       Olay{"spotify-token-received", Json::parse(R"({"access_token":"erisim-1","token_type":"Bearer","expires_in":3600,"refresh_token":"yenileme-1","scope":"user-read-currently-playing user-read-playback-state"})")}},
      {get("/?code=" + std::string(5000, 'a') + "&state=durum-1"), "HTTP/1.1 414", nullptr, std::nullopt},
  };
  for (auto& s : tablo) {
    auto cevap = d.iste(s.istek);
    auto ad = s.istek.substr(0, 60);
    EXPECT_TRUE(cevap.starts_with(s.durum_satiri)) << ad << "\n" << cevap.substr(0, 200);
    if (s.sayfada) {
      EXPECT_NE(cevap.find(s.sayfada), std::string::npos) << ad;
      // "Content-Length: " is 16 characters long and stoul stops at the line's end. The body
      // starts 4 bytes after the blank line's position: with that at 120 and a reply of 624 bytes,
      // the header must say 500.
      auto boy = cevap.find("Content-Length: ");
      auto govde = cevap.find("\r\n\r\n");
      ASSERT_NE(boy, std::string::npos);
      EXPECT_EQ(std::stoul(cevap.substr(boy + 16)), cevap.size() - govde - 4) << ad;
    }
    auto olaylar = d.al();
    if (s.olay) {
      ASSERT_EQ(olaylar.size(), 1u) << ad;
      EXPECT_EQ(olaylar[0].ad, s.olay->ad) << ad;
      EXPECT_EQ(olaylar[0].veri, s.olay->veri) << ad;
    } else {
      EXPECT_TRUE(olaylar.empty()) << ad << ": " << olaylar[0].ad;
    }
  }
}

TEST(SpotifyGiris, YeniGirisEskiDurumuGecersizKilar) {
  TokenSunucusu sunucu;
  Dinleyici d(sunucu.adres());
  ASSERT_EQ(d.d->baslat({kIstemci, kDogrulayici, "ilk"}), std::nullopt);
  auto port = d.d->port();
  // Calling baslat on a running listener replaces the pending sign-in: from here the state "ilk"
  // is refused and "ikinci" is accepted.
  ASSERT_EQ(d.d->baslat({kIstemci, kDogrulayici, "ikinci"}), std::nullopt);
  EXPECT_EQ(d.d->port(), port);  // the running listener serves the new sign-in
  d.iste(get("/?code=iyi+kod%2B&state=ilk"));
  auto o = d.al();
  ASSERT_EQ(o.size(), 1u);
  EXPECT_EQ(o[0].veri, Json({{"error", "state uyusmadi"}}));
  // The pending sign-in stays after use: the same redirect is exchanged again.
  for (int i = 0; i < 2; ++i) {
    d.iste(get("/?code=iyi+kod%2B&state=ikinci"));
    o = d.al();
    ASSERT_EQ(o.size(), 1u);
    EXPECT_EQ(o[0].ad, "spotify-token-received");
  }
}

// A client that sends nothing, or trickles bytes without ending its request line, gives
// up the acceptor after the read time-out or the connection's deadline.
TEST(SpotifyGiris, YavasIstemciDinleyiciyiTutamaz) {
  TokenSunucusu sunucu;
  Dinleyici d(sunucu.adres());
  ASSERT_EQ(d.d->baslat({kIstemci, kDogrulayici, "durum-1"}), std::nullopt);
  for (bool damla : {false, true}) {
    // The slow client connects before the favicon request, so that request is answered only if the
    // listener does not stay with the first connection.
    int yavas = baglan(d.d->port());
    std::atomic<bool> bitti{false};
    std::thread damlatan;
    if (damla) {
      gonder(yavas, "GET /?code=");
      damlatan = std::thread([&] {
        while (!bitti) {
          // Once the listener has closed the connection, a plain send would raise SIGPIPE and kill
          // the test process; with MSG_NOSIGNAL it returns an error and the loop ends.
          if (::send(yavas, "a", 1, MSG_NOSIGNAL) <= 0) break;
          // A byte every 50 ms stays well inside the 300 ms read limit, so that limit does not
          // fire and the 1000 ms connection deadline has to end it.
          std::this_thread::sleep_for(milliseconds(50));
        }
      });
    }
    auto cevap = d.iste(get("/favicon.ico"));
    EXPECT_TRUE(cevap.starts_with("HTTP/1.1 204")) << (damla ? "damlatan" : "sessiz") << ": " << cevap;
    // The thread is told to stop and joined before the socket is closed, so it can't send on a
    // descriptor that is already gone.
    bitti = true;
    if (damlatan.joinable()) damlatan.join();
    ::close(yavas);
    d.al();
  }
}

TEST(SpotifyGiris, DoluPortHerSeferindeHataVerir) {
  std::uint16_t port = 0;
  int tutan = dinleyici_ac(port);
  ASSERT_GE(tutan, 0);
  Dinleyici d("http://127.0.0.1:1/api/token", port);
  // The second attempt shows that a failed start is not remembered as a running listener; after
  // the port is released the same object starts normally.
  for (int i = 0; i < 2; ++i) {
    auto hata = d.d->baslat({kIstemci, kDogrulayici, "s"});
    ASSERT_TRUE(hata.has_value());
    EXPECT_TRUE(hata->starts_with("Port " + std::to_string(port) + " acilamadi: ")) << *hata;
  }
  ::close(tutan);
  EXPECT_EQ(d.d->baslat({kIstemci, kDogrulayici, "s"}), std::nullopt);
}

// https passes with any host here, while plain http passes only for the loopback names. The host
// is compared whole: 127.0.0.1.example merely begins like the loopback address and is refused.
TEST(SpotifyGiris, GuvenliAdresler) {
  for (auto [adres, guvenli] : std::vector<std::pair<const char*, bool>>{
           {"https://hesaplar.example/api/token", true},
           {"http://127.0.0.1:9/api/token", true},
           {"http://localhost/api/token", true},
           {"http://hesaplar.example/api/token", false},
           {"http://127.0.0.1.example/api/token", false},
           {"ftp://127.0.0.1/", false},
           {"", false}})
    EXPECT_EQ(spotify_adresi_guvenli(adres), guvenli) << adres;
}
