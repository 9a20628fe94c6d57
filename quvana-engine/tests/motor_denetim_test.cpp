// The control endpoint of a real engine against a hostile local client that holds the
// token: oversized frames are refused before they are buffered, one text cannot make the
// command reader take much memory, and handshakes that never finish are dropped, so an
// honest page still connects.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include "motor_surec.hpp"

namespace {

using namespace motor_surec;

const std::string PROGRAM = QUVANA_BUILD_DIR "/quvana-engine/quvana-engine-sahte";

// Peak resident memory of a process, in MiB.
double tepe_mib(pid_t pid) {
  std::ifstream f("/proc/" + std::to_string(pid) + "/status");
  std::string satir;
  while (std::getline(f, satir))
    if (satir.rfind("VmHWM:", 0) == 0) return std::stod(satir.substr(6)) / 1024.0;
  return 0;
}

class Denetim : public ::testing::Test {
 protected:
  void TearDown() override {
    motor_.reset();
  }

  // A page of our own on the engine, past its greeting.
  std::unique_ptr<websocket::stream<beast::tcp_stream>> sayfa() {
    auto ws = std::make_unique<websocket::stream<beast::tcp_stream>>(io_);
    ws->next_layer().connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), motor_->port()));
    ws->handshake("127.0.0.1", std::string("/?jeton=") + JETON);
    auto m = ws_test::oku(*ws, io_, 10s);
    EXPECT_TRUE(m && m->second.find("\"ready\"") != std::string::npos);
    return ws;
  }

  // The next text reply on ws (binary frames skipped).
  json cevap(websocket::stream<beast::tcp_stream>& ws) {
    for (int i = 0; i < 1000; ++i) {
      auto m = ws_test::oku(ws, io_, 30s);
      if (!m) break;
      if (!m->first) return json::parse(m->second);
    }
    return nullptr;
  }

  GeciciKlasor kok_{"denetim"};
  std::unique_ptr<Motor> motor_;
  asio::io_context io_;
};

TEST_F(Denetim, BuyukKareVeAgirMetin) {
  motor_ = std::make_unique<Motor>(PROGRAM, kok_, "a");
  const double once = tepe_mib(motor_->pid());

  // One 60 MB frame: the connection ends without the frame being read in.
  {
    auto ws = sayfa();
    ws->auto_fragment(false);
    ws->text(true);
    const std::string buyuk(60'000'000, ' ');
    beast::error_code e;
    ws->write(asio::buffer(buyuk), e);
    bool kapandi = static_cast<bool>(e);
    if (!kapandi) {
      try {
        ws_test::oku(*ws, io_, 30s);
      } catch (const beast::system_error&) {
        kapandi = true;
      }
    }
    EXPECT_TRUE(kapandi);
  }
  const double kareden_sonra = tepe_mib(motor_->pid());
  std::printf("engine peak memory: %.0f MiB before, %.0f MiB after the 60 MB frame\n", once, kareden_sonra);
  EXPECT_LT(kareden_sonra - once, 40.0);

  auto ws = sayfa();
  // A command text longer than one frame may, in smaller frames, is read.
  ws->auto_fragment(true);
  ws->write_buffer_bytes(1 << 20);
  ws->text(true);
  ws->write(asio::buffer(std::string(17u << 20, ' ') + R"({"type":"ping"})"));
  EXPECT_EQ(cevap(*ws).value("type", ""), "pong");

  // 15 MB of numbers in one frame: refused by the reader without making a node of each.
  std::string dizi = R"({"type":"thumbnails","ids":[)";
  while (dizi.size() < 15'000'000) dizi += "0,";
  dizi += "0]}";
  const double metinden_once = tepe_mib(motor_->pid());
  ws->write(asio::buffer(dizi));
  const auto c = cevap(*ws);
  EXPECT_EQ(c.value("type", ""), "error");
  EXPECT_NE(c.value("message", "").find("too many values"), std::string::npos) << c;
  const double metinden_sonra = tepe_mib(motor_->pid());
  std::printf("engine peak memory: %.0f MiB before, %.0f MiB after the 15 MB text\n", metinden_once, metinden_sonra);
  EXPECT_LT(metinden_sonra - metinden_once, 200.0);

  // The engine still serves.
  ws->write(asio::buffer(std::string(R"({"type":"ping"})")));
  EXPECT_EQ(cevap(*ws).value("type", ""), "pong");
}

TEST_F(Denetim, BitmeyenElSikismalarDusurulur) {
  // Few descriptors, so that held connections would use them up.
  rlimit eski{};
  getrlimit(RLIMIT_NOFILE, &eski);
  rlimit az = eski;
  az.rlim_cur = 128;
  setrlimit(RLIMIT_NOFILE, &az);
  motor_ = std::make_unique<Motor>(PROGRAM, kok_, "a");
  setrlimit(RLIMIT_NOFILE, &eski);

  // 120 connections that never finish their handshake (some start one).
  std::vector<std::unique_ptr<tcp::socket>> bekleyen;
  for (int i = 0; i < 120; ++i) {
    auto s = std::make_unique<tcp::socket>(io_);
    s->connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), motor_->port()));
    if (i % 2) asio::write(*s, asio::buffer(std::string("GET /?jeton=") + JETON + " HTTP/1.1\r\nHost: x\r\n"));
    bekleyen.push_back(std::move(s));
  }

  // An honest page connects, at once or after a few seconds.
  bool baglandi = false;
  for (int i = 0; i < 30 && !baglandi; ++i) {
    try {
      auto ws = std::make_unique<websocket::stream<beast::tcp_stream>>(io_);
      ws->next_layer().expires_after(5s);
      ws->next_layer().connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), motor_->port()));
      ws->handshake("127.0.0.1", std::string("/?jeton=") + JETON);
      ws->next_layer().expires_never();
      auto m = ws_test::oku(*ws, io_, 10s);
      baglandi = m && m->second.find("\"ready\"") != std::string::npos;
    } catch (const beast::system_error&) {
      std::this_thread::sleep_for(1s);
    }
  }
  EXPECT_TRUE(baglandi) << motor_->gunluk();

  // Every held connection has been closed by the engine.
  std::size_t kapanan = 0;
  for (auto& s : bekleyen) {
    timeval bekle{30, 0};
    setsockopt(s->native_handle(), SOL_SOCKET, SO_RCVTIMEO, &bekle, sizeof bekle);
    char c;
    const auto n = ::recv(s->native_handle(), &c, 1, 0);
    kapanan += n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
  }
  EXPECT_EQ(kapanan, bekleyen.size());
}

}  // namespace
