/*
 * Lets browser pages use the relay by accepting WebSocket connections and presenting each to
 * AktariciServisi as if it were a UDP client at the page's TCP address and port. One binary
 * message stands for one datagram in either direction. kabulEt accepts and counts connections, and
 * an Oturum then reads the HTTP request, upgrades it, registers with the relay and loops in oku.
 * Replies come from the relay's strand and are posted to the session's own strand before they
 * reach its queue. The session counts are shared by all strands and guarded by a mutex.
 */
#include "aktarici/tarayici_yuzu.hpp"

#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include <deque>
#include <map>
#include <mutex>

namespace quvana::sunucu {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using asio::ip::tcp;

namespace {
// A larger message makes the read fail, which ends the session.
constexpr std::size_t EN_BUYUK_DATAGRAM = 2048;
// Datagrams waiting for a slow page: past this they are dropped, as a network would.
constexpr std::size_t EN_COK_BEKLEYEN = 64;
// Open sessions from one IP address and in all; more are refused at once.
constexpr std::size_t EN_COK_IP_BASINA = 64;
constexpr std::size_t EN_COK_OTURUM = 4096;
const char* const YOL = "/aktarici";
}  // namespace

// Held by the accept handlers and by each session, so it can outlive AktariciTarayiciYuzu. io and
// aktarici are plain references and must outlive the last session.
struct AktariciTarayiciYuzu::Ic : std::enable_shared_from_this<AktariciTarayiciYuzu::Ic> {
  Ic(asio::io_context& io, AktariciServisi& a) : io(io), aktarici(a), kabul(asio::make_strand(io)), bekleme(kabul.get_executor()) {}
  asio::io_context& io;
  AktariciServisi& aktarici;
  tcp::acceptor kabul;
  asio::steady_timer bekleme;
  std::mutex kilit;
  std::map<asio::ip::address, std::size_t> ip_sayisi;
  std::size_t oturum_sayisi = 0;

  void kabulEt();
  // Counts a new session from `ip`; false when it would pass a limit.
  bool yerVar(const asio::ip::address& ip) {
    std::lock_guard k(kilit);
    // operator[] creates a zero entry for a new address; a refusal removes it again so that the
    // map holds only addresses with sessions.
    auto& n = ip_sayisi[ip];
    if (n >= EN_COK_IP_BASINA || oturum_sayisi >= EN_COK_OTURUM) {
      if (n == 0) ip_sayisi.erase(ip);
      return false;
    }
    ++n;
    ++oturum_sayisi;
    return true;
  }
  // Pairs with one successful yerVar; a second call for the same session would drive the counts
  // below zero.
  void birak(const asio::ip::address& ip) {
    std::lock_guard k(kilit);
    --oturum_sayisi;
    if (--ip_sayisi[ip] == 0) ip_sayisi.erase(ip);
  }
};

namespace {

class Oturum : public std::enable_shared_from_this<Oturum> {
 public:
  Oturum(tcp::socket s, std::shared_ptr<AktariciTarayiciYuzu::Ic> yuz, asio::ip::address ip)
      : ws_(std::move(s)), yuz_(std::move(yuz)), aktarici_(yuz_->aktarici), ip_(std::move(ip)) {}
  // Frees the place when the last handler lets go of the session, so a failed handshake gives it
  // back too.
  ~Oturum() { yuz_->birak(ip_); }

  void baslat() {
    beast::error_code ec;
    auto uzak = beast::get_lowest_layer(ws_).socket().remote_endpoint(ec);
    // No handler holds the session yet, so returning destroys it and closes the connection.
    if (ec) return;
    uc_ = AktariciCekirdek::Uc(uzak.address(), uzak.port());
    // A client has ten seconds to send its request.
    beast::get_lowest_layer(ws_).expires_after(std::chrono::seconds(10));
    http::async_read(ws_.next_layer(), tampon_, istek_, [self = shared_from_this()](beast::error_code ec, std::size_t) {
      if (ec) return;
      // The path must match exactly, so even a query string is refused, and the connection closes
      // without an HTTP answer.
      if (!websocket::is_upgrade(self->istek_) || self->istek_.target() != YOL) {
        beast::error_code yok;
        beast::get_lowest_layer(self->ws_).socket().close(yok);
        return;
      }
      // The WebSocket stream has its own timeouts; left on, the ten-second deadline would cut off
      // a running session.
      beast::get_lowest_layer(self->ws_).expires_never();
      self->ws_.set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
      self->ws_.read_message_max(EN_BUYUK_DATAGRAM);
      self->ws_.binary(true);
      self->ws_.async_accept(self->istek_, [self](beast::error_code ec) {
        if (ec) return;
        // The relay keeps the callback until oturumSil, so it holds the session weakly and does
        // not prolong its life.
        std::weak_ptr<Oturum> zayif = self;
        auto yurutucu = self->ws_.get_executor();
        self->aktarici_.oturumEkle(self->uc_, [zayif, yurutucu](std::vector<std::uint8_t> v) {
          asio::post(yurutucu, [zayif, v = std::move(v)]() mutable {
            if (auto o = zayif.lock()) o->yaz(std::move(v));
          });
        });
        // Replies are posted to this same strand and run after this handler, so yaz does not drop
        // them for a missing bagli_.
        self->bagli_ = true;
        self->oku();
      });
    });
  }

 private:
  void oku() {
    tampon_.clear();
    ws_.async_read(tampon_, [self = shared_from_this()](beast::error_code ec, std::size_t) {
      if (ec) return self->bitti();
      auto v = self->tampon_.cdata();
      const auto* p = static_cast<const std::uint8_t*>(v.data());
      // Copied, because the relay handles the data later on its own strand while tampon_ is reused
      // for the next read.
      self->aktarici_.oturumdanGelen(self->uc_, std::vector<std::uint8_t>(p, p + v.size()));
      self->oku();
    });
  }

  void yaz(std::vector<std::uint8_t> v) {
    if (!bagli_ || kuyruk_.size() >= EN_COK_BEKLEYEN) return;
    kuyruk_.push_back(std::move(v));
    // A stream allows one write at a time. The message being written stays at the front, so a size
    // of 1 means no write was running.
    if (kuyruk_.size() == 1) yazmayaBasla();
  }

  void yazmayaBasla() {
    // The buffer points into the deque's front element, which push_back does not move.
    ws_.async_write(asio::buffer(kuyruk_.front()), [self = shared_from_this()](beast::error_code ec, std::size_t) {
      if (ec) return self->bitti();
      self->kuyruk_.pop_front();
      if (!self->kuyruk_.empty()) self->yazmayaBasla();
    });
  }

  void bitti() {
    // Reading and writing can both fail; only the first failure unregisters the session.
    if (!bagli_) return;
    bagli_ = false;
    kuyruk_.clear();
    aktarici_.oturumSil(uc_);
  }

  websocket::stream<beast::tcp_stream> ws_;
  // Must stay declared before aktarici_, which is initialised through it.
  std::shared_ptr<AktariciTarayiciYuzu::Ic> yuz_;
  AktariciServisi& aktarici_;
  asio::ip::address ip_;
  AktariciCekirdek::Uc uc_;
  beast::flat_buffer tampon_;
  http::request<http::empty_body> istek_;
  std::deque<std::vector<std::uint8_t>> kuyruk_;
  bool bagli_ = false;
};

}  // namespace

void AktariciTarayiciYuzu::Ic::kabulEt() {
  // Each connection gets a strand of its own, so one session's handlers never overlap.
  kabul.async_accept(asio::make_strand(io), [self = shared_from_this()](beast::error_code ec, tcp::socket s) {
    if (ec == asio::error::operation_aborted || !self->kabul.is_open()) return;
    if (!ec) {
      beast::error_code h;
      const auto uzak = s.remote_endpoint(h);
      // When yerVar refuses, the socket goes out of scope and closes.
      if (!h && self->yerVar(uzak.address())) std::make_shared<Oturum>(std::move(s), self, uzak.address())->baslat();
      return self->kabulEt();
    }
    // Out of descriptors, say: wait a little instead of spinning on the same error.
    self->bekleme.expires_after(std::chrono::milliseconds(100));
    self->bekleme.async_wait([self](beast::error_code) {
      // The acceptor may have been closed during the wait.
      if (self->kabul.is_open()) self->kabulEt();
    });
  });
}

AktariciTarayiciYuzu::AktariciTarayiciYuzu(asio::io_context& io, AktariciServisi& aktarici, unsigned short port)
    : ic_(std::make_shared<Ic>(io, aktarici)) {
  const tcp::endpoint uc(asio::ip::make_address(aktarici.adres()), port);
  ic_->kabul.open(uc.protocol());
  // Has to be set between open and bind; it allows a restart to bind while old connections linger.
  ic_->kabul.set_option(asio::socket_base::reuse_address(true));
  ic_->kabul.bind(uc);
  ic_->kabul.listen();
}

AktariciTarayiciYuzu::~AktariciTarayiciYuzu() {
  // Stops accepting only; open sessions go on.
  asio::post(ic_->kabul.get_executor(), [ic = ic_] {
    beast::error_code yok;
    ic->kabul.close(yok);
  });
}

void AktariciTarayiciYuzu::baslat() {
  asio::post(ic_->kabul.get_executor(), [ic = ic_] { ic->kabulEt(); });
}

unsigned short AktariciTarayiciYuzu::port() const { return ic_->kabul.local_endpoint().port(); }

std::string AktariciTarayiciYuzu::adres() const {
  const auto& a = ic_->aktarici.adres();
  const bool v6 = a.find(':') != std::string::npos;
  return "ws://" + (v6 ? "[" + a + "]" : a) + ":" + std::to_string(port()) + YOL;
}

}  // namespace quvana::sunucu
