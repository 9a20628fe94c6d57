// The relay's browser face: a WebSocket session and a UDP client register with the same relay
// and hear what each other forwards; a session's datagrams count as its own client's.
#include <gtest/gtest.h>

#include "aktarici/aktarici.hpp"
#include "aktarici_ortak.hpp"
#include "aktarici/tarayici_yuzu.hpp"

#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include <thread>

using namespace quvana::sunucu;
namespace asio = boost::asio;
namespace beast = boost::beast;
using asio::ip::tcp;
using asio::ip::udp;
using B = std::vector<std::uint8_t>;

namespace {

using aktarici_testi::cerceve;

// One side of the test: sends a datagram and waits (up to 5 s) for the next one.
struct Taraf {
  virtual ~Taraf() = default;
  // Both clients offer the same two calls, so one registration routine can serve UDP and WebSocket
  // alike.
  virtual void gonder(const B& d) = 0;
  virtual B al() = 0;
};

struct UdpTaraf : Taraf {
  asio::io_context io;
  // Port 0 lets the system choose a free local port, which the relay then sees as this client's
  // address.
  udp::socket s{io, udp::endpoint(asio::ip::make_address("127.0.0.1"), 0)};
  udp::endpoint aktarici;
  explicit UdpTaraf(unsigned short port) : aktarici(asio::ip::make_address("127.0.0.1"), port) {
    timeval t{5, 0};
    setsockopt(s.native_handle(), SOL_SOCKET, SO_RCVTIMEO, &t, sizeof t);
  }
  void gonder(const B& d) override { s.send_to(asio::buffer(d), aktarici); }
  B al() override {
    B b(2048);
    udp::endpoint k;
    boost::system::error_code h;
    auto n = s.receive_from(asio::buffer(b), k, 0, h);
    // A failed receive yields an empty vector, which the size and content checks of the test
    // reject.
    b.resize(h ? 0 : n);
    return b;
  }
};

struct WsTaraf : Taraf {
  asio::io_context io;
  beast::websocket::stream<beast::tcp_stream> ws{io};
  explicit WsTaraf(unsigned short port) {
    // The TCP connection must stand before the WebSocket handshake, which asks for the path the
    // relay's browser face serves.
    beast::get_lowest_layer(ws).connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port));
    ws.handshake("127.0.0.1", "/aktarici");
    // Relay frames are raw bytes, while a WebSocket text message would have to be valid UTF-8.
    ws.binary(true);
  }
  void gonder(const B& d) override { ws.write(asio::buffer(d)); }
  B al() override {
    beast::flat_buffer b;
    beast::get_lowest_layer(ws).expires_after(std::chrono::seconds(5));
    beast::error_code h;
    ws.read(b, h);
    // A closed session also ends up here; the oversized-message check relies on the empty result.
    if (h) return {};
    auto v = b.cdata();
    const auto* p = static_cast<const std::uint8_t*>(v.data());
    return B(p, p + v.size());
  }
};

}  // namespace

TEST(AktariciYuzu, TarayiciVeUdpIstemcisiBirbiriniDuyar) {
  AktariciAyarlari a;
  a.anahtar.fill(0x42);
  asio::io_context io;
  AktariciServisi aktarici(io, "127.0.0.1", 0, a);
  // The browser face is given the UDP service itself, so both kinds of client meet in one
  // registration table.
  AktariciTarayiciYuzu yuz(io, aktarici, 0);
  aktarici.baslat();
  yuz.baslat();
  EXPECT_EQ(yuz.adres(), "ws://127.0.0.1:" + std::to_string(yuz.port()) + "/aktarici");
  // The guard keeps io.run() from returning while no handler is pending.
  auto is = asio::make_work_guard(io);
  std::thread t([&] { io.run(); });

  const B id_u(8, 1), id_w(8, 2);
  UdpTaraf u(aktarici.port());
  WsTaraf w(yuz.port());
  // Waiting for each reply before the next send keeps the handshake in step. The relay uses the
  // real clock here, so the ticket is dated 600 s ahead.
  auto kaydol = [&](Taraf& x, const B& id) {
    AktarmaKimligi k{};
    std::copy(id.begin(), id.end(), k.begin());
    x.gonder(cerceve(1, id, aktarici_bileti(a.anahtar, static_cast<std::uint32_t>(std::time(nullptr) + 600), k)));
    auto cerez = x.al();
    ASSERT_EQ(cerez.size(), 21u);
    x.gonder(cerceve(2, id, B(cerez.begin() + 5, cerez.end())));
    EXPECT_EQ(x.al(), B({'Q', 'V', 'A', '1', 18}));
  };
  kaydol(u, id_u);
  kaydol(w, id_w);
  const B ic = {'Q', 'V', 'N', '2', 7, 7, 7};
  // Forwarding is tried in both directions, and each side must get the inner bytes under type 19.
  u.gonder(cerceve(3, id_w, ic));
  EXPECT_EQ(w.al(), cerceve(19, {}, ic));
  w.gonder(cerceve(3, id_u, ic));
  EXPECT_EQ(u.al(), cerceve(19, {}, ic));
  // an oversized message ends the session; the UDP client goes on
  w.gonder(B(4096, 0));
  EXPECT_TRUE(w.al().empty());

  // The thread is joined before the services it runs go out of scope; destroying a joinable
  // std::thread would end the program.
  is.reset();
  io.stop();
  t.join();
}
