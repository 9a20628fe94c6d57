// The control server over real WebSocket connections, in this process.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <future>
#include <optional>
#include <sstream>
#include <thread>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include "karaoke_yukleme.hpp"
#include "log.hpp"
#include "server.hpp"
#include "ses_koprusu.hpp"

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using namespace std::chrono_literals;

constexpr char JETON[] = "0123abcd";

std::uint16_t sunucu_portu() {
  static std::uint16_t port = [] {
    // A private log folder, so parallel suites never share a log.
    char kalip[] = "/tmp/motor_ws_XXXXXX";
    setenv("LOCALAPPDATA", mkdtemp(kalip), 1);
    auto soz = std::make_shared<std::promise<std::uint16_t>>();
    auto gelecek = soz->get_future();
    std::thread([soz] {
      server::Ayarlar a;
      a.port = 0;
      a.jeton = JETON;
      a.dinliyor = [soz](std::uint16_t p) { soz->set_value(p); };
      server::run(a, 2);
    }).detach();
    return gelecek.get();
  }();
  return port;
}

std::string gunluk_metni() {
  std::ifstream f(gunluk::klasor() / "engine.log");
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// Waits until the log holds `parca` at least `kez` times; the whole log.
std::string gunlukte_bekle(const std::string& parca, std::size_t kez = 1) {
  std::string g;
  for (int k = 0; k < 250; ++k) {
    g = gunluk_metni();
    std::size_t n = 0;
    for (auto i = g.find(parca); i != std::string::npos; i = g.find(parca, i + 1)) ++n;
    if (n >= kez) return g;
    std::this_thread::sleep_for(20ms);
  }
  ADD_FAILURE() << "log never held " << kez << "x: " << parca << "\n" << g;
  return g;
}

std::size_t say(const std::string& g, const std::string& parca) {
  std::size_t n = 0;
  for (auto i = g.find(parca); i != std::string::npos; i = g.find(parca, i + 1)) ++n;
  return n;
}

struct Mesaj {
  bool ikili = false;
  std::string veri;
};

class Sayfa {
 public:
  // Throws when the handshake is refused.
  explicit Sayfa(std::string hedef = std::string("/?jeton=") + JETON, std::optional<std::string> kaynak = {}) {
    ws_.next_layer().connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), sunucu_portu()));
    ws_.set_option(websocket::stream_base::decorator([kaynak](websocket::request_type& r) {
      if (kaynak) r.set(http::field::origin, *kaynak);
    }));
    ws_.handshake("127.0.0.1", hedef);
  }

  Mesaj al() {
    std::optional<Mesaj> m;
    beast::flat_buffer b;
    ws_.async_read(b, [&](beast::error_code e, std::size_t) {
      if (e) throw beast::system_error(e);
      m = Mesaj{ws_.got_binary(), beast::buffers_to_string(b.data())};
    });
    io_.restart();
    io_.run_for(5s);
    if (!m) throw std::runtime_error("no message within 5 s");
    return *m;
  }
  std::string metin() {
    auto m = al();
    EXPECT_FALSE(m.ikili);
    return m.veri;
  }
  void gonder(std::string_view m) {
    ws_.text(true);
    ws_.write(asio::buffer(m));
  }
  void ikili(const std::vector<std::uint8_t>& v) {
    ws_.binary(true);
    ws_.write(asio::buffer(v));
  }
  void ping_cercevesi(std::string_view yuk) { ws_.ping(websocket::ping_data(yuk.data(), yuk.size())); }
  void kapat() { ws_.close(websocket::close_code::normal); }

 private:
  asio::io_context io_;
  websocket::stream<beast::tcp_stream> ws_{io_};
};

constexpr char SELAM[] = R"({"channels":2,"sampleRate":48000,"type":"ready"})";

TEST(MotorWs, GreetsAndAnswersInOrder) {
  Sayfa s;
  EXPECT_EQ(s.metin(), SELAM);
  s.gonder(R"({"type":"ping"})");
  s.gonder(R"({"x":[1],"type":"ping"})");
  s.gonder("{}");
  s.gonder("");  // no reply at all
  s.gonder("  ");
  s.gonder(R"({"type":"udp_kip","kip":300})");
  s.gonder(R"({"type":"udp_bilgi"})");
  EXPECT_EQ(s.metin(), R"({"type":"pong"})");
  EXPECT_EQ(s.metin(), R"({"type":"pong"})");
  EXPECT_EQ(s.metin(), R"({"message":"Gecersiz komut: missing field `type` at line 1 column 2","type":"error"})");
  EXPECT_TRUE(s.metin().starts_with(R"({"message":"Gecersiz komut: EOF while parsing a value)"));
  EXPECT_EQ(s.metin(), R"({"message":"Gecersiz komut: invalid value: integer `300`, expected u8","type":"error"})");
  auto yok = nlohmann::json::parse(s.metin());
  EXPECT_EQ(yok["type"], "error");
  // A ping frame's payload is read as a command as well.
  s.ping_cercevesi(R"({"type":"ping"})");
  EXPECT_EQ(s.metin(), R"({"type":"pong"})");
  s.kapat();
}

TEST(MotorWs, RefusesWithoutTokenOrFromForeignOrigin) {
  auto once = gunluk_metni();
  EXPECT_THROW(Sayfa("/"), beast::system_error);
  EXPECT_THROW(Sayfa("/?jeton=0123abce"), beast::system_error);
  EXPECT_THROW(Sayfa(std::string("/?a=1&jeton=") + JETON + "0"), beast::system_error);
  EXPECT_THROW(Sayfa(std::string("/?jeton=") + JETON, "http://example.com"), beast::system_error);
  auto g = gunlukte_bekle("WebSocket el sikismasi basarisiz", say(once, "WebSocket el sikismasi basarisiz") + 4);
  EXPECT_EQ(say(g, "el sikismasi basarisiz: jeton gecersiz") - say(once, "el sikismasi basarisiz: jeton gecersiz"), 3u);
  EXPECT_EQ(say(g, "Istemci baglandi"), say(once, "Istemci baglandi"));  // refused pages are never counted
  EXPECT_EQ(g.find(JETON), std::string::npos);                            // the token never reaches the log

  for (const char* k : {"qvapp://localhost", "http://127.0.0.1:1420", "http://localhost:1420"}) {
    Sayfa s(std::string("/?x=y&jeton=") + JETON, std::string(k));
    EXPECT_EQ(s.metin(), SELAM);
    s.kapat();
  }
}

TEST(MotorWs, FramesReachEveryPageAndLastPageStopsAll) {
  auto once = gunluk_metni();
  auto a = std::make_unique<Sayfa>();
  auto b = std::make_unique<Sayfa>();
  EXPECT_EQ(a->metin(), SELAM);
  EXPECT_EQ(b->metin(), SELAM);

  const float ornek[] = {0.5f, -1.0f, 0.25f, 2.0f};
  ses_koprusu::mikrofon(ornek);
  ses_koprusu::ham(std::span(ornek, 2), 1, 44100);
  for (auto* s : {a.get(), b.get()}) {
    auto m = s->al();
    ASSERT_TRUE(m.ikili);
    ASSERT_EQ(m.veri.size(), 4u + sizeof ornek);
    std::uint32_t tur;
    std::memcpy(&tur, m.veri.data(), 4);
    EXPECT_EQ(tur, 4u);
    EXPECT_EQ(std::memcmp(m.veri.data() + 4, ornek, sizeof ornek), 0);
    auto h = s->al();
    ASSERT_TRUE(h.ikili);
    ASSERT_EQ(h.veri.size(), 12u + 8u);
    std::uint32_t bas[3];
    std::memcpy(bas, h.veri.data(), 12);
    EXPECT_EQ(bas[0], 6u);
    EXPECT_EQ(bas[1], 1u);
    EXPECT_EQ(bas[2], 44100u);
  }

  a->kapat();
  a.reset();
  gunlukte_bekle("Istemci ayrildi", say(once, "Istemci ayrildi") + 1);
  ses_koprusu::mikrofon(ornek);
  EXPECT_TRUE(b->al().ikili);
  auto g = gunluk_metni();
  EXPECT_EQ(say(g, "Son istemci ayrildi"), say(once, "Son istemci ayrildi"));

  b->kapat();
  b.reset();
  g = gunlukte_bekle("Istemci ayrildi: ", say(once, "Istemci ayrildi: ") + 2);
  auto son = g.rfind("Son istemci ayrildi, yakalama ve izleme durduruldu");
  ASSERT_NE(son, std::string::npos);
  EXPECT_LT(son, g.rfind("Istemci ayrildi: "));
}

TEST(MotorWs, UploadChunksInOrderWithinTheAnnouncedSize) {
  {
    auto& y = karaoke::YUKLEME();
    std::lock_guard l(y.mu);
    y.acik = karaoke::Yukleme::Acik{{}, 10};
  }
  auto parca = [](std::uint32_t ofset, std::vector<std::uint8_t> veri) {
    std::vector<std::uint8_t> m = {'Q', 'V', 'K', 'R'};
    m.resize(8);
    std::memcpy(m.data() + 4, &ofset, 4);
    m.insert(m.end(), veri.begin(), veri.end());
    return m;
  };
  Sayfa s;
  EXPECT_EQ(s.metin(), SELAM);
  s.ikili(parca(0, {1, 2, 3, 4, 5, 6}));
  s.ikili(parca(0, {9, 9, 9, 9, 9, 9}));  // offset already taken
  s.ikili(parca(6, {7, 8, 9, 10}));
  s.ikili(parca(10, {11}));  // past the announced size
  s.ikili(parca(10, {}));    // 8 bytes: a chunk with no data
  s.ikili({1, 2, 3});        // too short: ignored
  s.gonder(R"({"type":"ping"})");
  EXPECT_EQ(s.metin(), R"({"type":"pong"})");  // binary messages get no reply
  {
    auto& y = karaoke::YUKLEME();
    std::lock_guard l(y.mu);
    EXPECT_EQ(y.acik->veri, (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    y.acik.reset();
  }
  s.kapat();
}

}  // namespace
