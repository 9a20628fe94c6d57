// A page-like client of the control server, with the server run in this process.
#pragma once

#include <gtest/gtest.h>

#include <stdlib.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <optional>
#include <sstream>
#include <thread>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include "log.hpp"
#include "motor_durumu.hpp"
#include "server.hpp"
#include "ws_oku.hpp"

namespace motor_test {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using namespace std::chrono_literals;

constexpr char JETON[] = "0123abcd";

// The engine object of the server in this process; it outlives the server's threads.
inline motor::Motor& motor_nesnesi() {
  static auto& m = *new motor::Motor;
  return m;
}

// Runs a control server with this token on a free port for the rest of the
// process; its port.
inline std::uint16_t sunucu_baslat(const char* jeton) {
  auto soz = std::make_shared<std::promise<std::uint16_t>>();
  auto gelecek = soz->get_future();
  std::thread([soz, jeton] {
    server::Ayarlar a;
    a.port = 0;
    a.jeton = jeton;
    a.dinliyor = [soz](std::uint16_t p) { soz->set_value(p); };
    server::run(a, motor_nesnesi(), 2);
  }).detach();
  return gelecek.get();
}

inline std::uint16_t sunucu_portu() {
  static std::uint16_t port = [] {
    // A private log folder, so parallel suites never share a log.
    // Inside the build tree, so a folder a hard exit leaves behind goes with it.
    static char kalip[] = QUVANA_BUILD_DIR "/test-gunluk/motor_ws_XXXXXX";
    std::filesystem::create_directories(QUVANA_BUILD_DIR "/test-gunluk");
    setenv("LOCALAPPDATA", mkdtemp(kalip), 1);
    std::atexit([] {
      // Let the server log the pages that just left, then send late lines nowhere.
      for (int k = 0; k < 50; ++k) {
        std::ifstream f(std::string(kalip) + "/Quvana/QuvanaDesktop/engine.log");
        std::stringstream g;
        g << f.rdbuf();
        auto n = [&](const char* p) {
          std::size_t c = 0;
          for (auto i = g.str().find(p); i != std::string::npos; i = g.str().find(p, i + 1)) ++c;
          return c;
        };
        if (n("Istemci baglandi: ") == n("Istemci ayrildi: ")) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
      setenv("LOCALAPPDATA", "/proc/quvana-yok", 1);
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      std::error_code e;
      std::filesystem::remove_all(kalip, e);
    });
    return sunucu_baslat(JETON);
  }();
  return port;
}

inline std::string gunluk_metni() {
  std::ifstream f(gunluk::klasor() / "engine.log");
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// Waits until the log holds `parca` at least `kez` times; the whole log.
inline std::string gunlukte_bekle(const std::string& parca, std::size_t kez = 1) {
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

inline std::size_t say(const std::string& g, const std::string& parca) {
  std::size_t n = 0;
  for (auto i = g.find(parca); i != std::string::npos; i = g.find(parca, i + 1)) ++n;
  return n;
}

// Waits until every page connected so far has left (their lines are logged late).
inline void sayfasiz_bekle() {
  for (int k = 0; k < 250; ++k) {
    auto g = gunluk_metni();
    if (say(g, "Istemci baglandi: ") == say(g, "Istemci ayrildi: ")) return;
    std::this_thread::sleep_for(20ms);
  }
  ADD_FAILURE() << "pages never left";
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
    auto m = ws_test::oku(ws_, io_, 5s);
    if (!m) throw std::runtime_error("no message within 5 s");
    return Mesaj{m->first, std::move(m->second)};
  }
  std::string metin() {
    auto m = al();
    EXPECT_FALSE(m.ikili);
    return m.veri;
  }
  // The next text message, skipping binary frames sent before it.
  std::string cevap() {
    for (;;) {
      auto m = al();
      if (!m.ikili) return m.veri;
    }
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

}  // namespace motor_test
