// One WebSocket connection of the tree database: its outgoing queue, counted against its
// account and the server's totals, and its reads handed to the engine.
#pragma once
#include "ag/ic.hpp"

#include <boost/beast/websocket.hpp>

#include <deque>

namespace quvana::sunucu {

namespace http = beast::http;
namespace websocket = beast::websocket;

// Pending accept, read and write handlers hold a shared_ptr to the session, which keeps it alive.
// After the handshake one read follows another, while yaz queues output that is written one
// message at a time. kapat only closes the socket and gives up the queue; bitti, reached when a
// read or write fails or a write ends after kapat, takes the session out of oturumlar and tells
// the engine.
class WsOturum : public std::enable_shared_from_this<WsOturum> {
 public:
  WsOturum(std::shared_ptr<Sunucu::Ic> ic, tcp::socket s, std::unique_ptr<BaglantiYeri> yer)
      : ic_(std::move(ic)), ws_(std::move(s)), yer_(std::move(yer)) {}

  void baslat(http::request<http::string_body> istek) {
    // Allows 30 s for the handshake and 60 s of silence; the last value turns on pings, so a quiet
    // but living client stays connected.
    ws_.set_option(websocket::stream_base::timeout{std::chrono::seconds(30), std::chrono::seconds(60), true});
    ws_.read_message_max(0);  // oversize messages are read and discarded here, not fatal
    auto self = shared_from_this();
    ws_.async_accept(istek, [self](beast::error_code ec) {
      if (ec) return;
      self->no_ = self->ic_->motor.baglandi();
      self->ic_->oturumlar[self->no_] = self;
      self->ic_->motor.merhaba(self->no_);
      self->okumayaBasla();
    });
  }

  void yaz(std::string ileti) {
    if (kapandi_) return;
    // Bytes still queued follow a change of account. With 300 bytes queued while signed out,
    // signing in subtracts nothing from the empty owner and adds 300 to the new account.
    const auto& hesap = ic_->motor.hesabi(no_);
    if (hesap != kuyruk_sahibi_) {
      sahipPayi(-static_cast<std::ptrdiff_t>(kuyruk_bayt_));
      kuyruk_sahibi_ = hesap;
      sahipPayi(static_cast<std::ptrdiff_t>(kuyruk_bayt_));
    }
    auto n = ileti.size();
    kuyruk_bayt_ += n;
    ic_->toplam_kuyruk += n;
    auto sahip = sahipPayi(static_cast<std::ptrdiff_t>(n));
    kuyruk_.push_back(std::move(ileti));
    if (kuyruk_bayt_ > ic_->ayar.giden_kuyruk || sahip > ic_->ayar.kullanici_kuyruk) {
      kapat();
      return;
    }
    // This may close the very session that is queueing, hence the second look at kapandi_.
    ic_->kuyrukTasiyorsa();
    if (kapandi_) return;
    // The stream allows one async_write at a time. A size of 1 means none is running; otherwise
    // the running write's handler goes on to this message.
    if (kuyruk_.size() == 1) yazmayaBasla();
  }

  std::size_t kuyrukBayt() const { return kuyruk_bayt_; }

  void kapat() {
    if (kapandi_) return;
    kapandi_ = true;
    // The queue is given up now; only a message being written stays until its write ends.
    ic_->toplam_kuyruk -= kuyruk_bayt_;
    sahipPayi(-static_cast<std::ptrdiff_t>(kuyruk_bayt_));
    kuyruk_bayt_ = 0;
    while (kuyruk_.size() > (yaziyor_ ? 1u : 0u)) kuyruk_.pop_back();
    // Errors are ignored here. Closing makes the pending operations end with an error, and their
    // handlers then call bitti.
    beast::error_code ec;
    beast::get_lowest_layer(ws_).socket().shutdown(tcp::socket::shutdown_both, ec);
    beast::get_lowest_layer(ws_).socket().close(ec);
  }

  void okumayaBasla() {
    auto self = shared_from_this();
    ws_.async_read_some(tampon_.prepare(64 * 1024), [self](beast::error_code ec, std::size_t n) {
      if (ec) return self->bitti();
      self->tampon_.commit(n);
      // One message may take several reads. Past the limit its bytes are dropped to bound memory,
      // and asiri_ stays set to the message's end, so a short last part is not taken for a whole
      // message.
      if (self->tampon_.size() > self->ic_->motor.sinir().ileti_bayt) {
        self->asiri_ = true;
        self->tampon_.consume(self->tampon_.size());
      }
      if (self->ws_.is_message_done()) {
        auto v = self->tampon_.cdata();
        self->ic_->gelen({self->no_, self->asiri_ ? std::string() : std::string(static_cast<const char*>(v.data()), v.size()),
                          self->asiri_});
        self->asiri_ = false;
        self->tampon_.consume(self->tampon_.size());
      }
      self->okumayaBasla();
    });
  }

  std::uint64_t no_ = 0;

 private:
  void yazmayaBasla() {
    auto self = shared_from_this();
    ws_.text(true);
    yaziyor_ = true;
    // The buffer points into the front string, which push_back on a deque leaves in place and
    // kapat does not remove.
    ws_.async_write(asio::buffer(kuyruk_.front()), [self](beast::error_code ec, std::size_t) {
      self->yaziyor_ = false;
      // After kapat these bytes are already out of the counters; subtracting them again would wrap
      // the unsigned totals.
      if (ec || self->kapandi_) return self->bitti();
      auto n = self->kuyruk_.front().size();
      self->kuyruk_bayt_ -= n;
      self->ic_->toplam_kuyruk -= n;
      self->sahipPayi(-static_cast<std::ptrdiff_t>(n));
      self->kuyruk_.pop_front();
      if (!self->kuyruk_.empty()) self->yazmayaBasla();
    });
  }

  // Moves the account's queued total by fark; returns the new total (0 when signed out).
  std::size_t sahipPayi(std::ptrdiff_t fark) {
    if (kuyruk_sahibi_.empty() || fark == 0) return 0;
    auto& t = ic_->kullanici_kuyrugu[kuyruk_sahibi_];
    t = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(t) + fark);
    // Copied first, because t refers into the map and is gone after the erase.
    auto c = t;
    if (t == 0) ic_->kullanici_kuyrugu.erase(kuyruk_sahibi_);
    return c;
  }

  void bitti() {
    kapat();
    // A failed read and a failed write can both end here; clearing no_ lets only the first one
    // unregister. It is also 0 before the handshake is done.
    if (no_ != 0) {
      // What it sent before it went is applied before its onDisconnect operations.
      ic_->gelenleriIsle();
      auto no = no_;
      no_ = 0;
      ic_->oturumlar.erase(no);
      ic_->motor.koptu(no);
    }
  }

  std::shared_ptr<Sunucu::Ic> ic_;
  websocket::stream<beast::tcp_stream> ws_;
  std::unique_ptr<BaglantiYeri> yer_;
  beast::flat_buffer tampon_;
  std::deque<std::string> kuyruk_;
  std::size_t kuyruk_bayt_ = 0;
  std::string kuyruk_sahibi_;  // the account the queued bytes count against
  bool asiri_ = false;
  bool kapandi_ = false;
  bool yaziyor_ = false;
};

}  // namespace quvana::sunucu
