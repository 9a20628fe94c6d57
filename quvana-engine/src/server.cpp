#include "server.hpp"
#include "utf8.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <deque>
#include <thread>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include "log.hpp"
#include "motor_durumu.hpp"

namespace server {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using boost::system::error_code;

static_assert(std::endian::native == std::endian::little, "frames are written in host order");

namespace {

constexpr std::size_t yayin_kapasitesi = 2048;
constexpr std::size_t mesaj_siniri = 64u << 20;
constexpr std::uint64_t kare_siniri = 16u << 20;
// A page completes its handshake within milliseconds; a connection that has not
// within this is dropped, so half-open connections cannot use up the descriptors.
constexpr auto el_sikisma_suresi = std::chrono::seconds(5);
// Beyond this many handshakes under way, the oldest one gives way to a new connection.
constexpr std::size_t en_cok_bekleyen = 64;
constexpr char SELAM[] = R"({"channels":2,"sampleRate":48000,"type":"ready"})";

// Origins of the app's own pages; a handshake from any other origin is refused.
constexpr std::string_view IZINLI_KAYNAKLAR[] = {"qvapp://localhost", "http://127.0.0.1:1420",
                                                 "http://localhost:1420"};

// Follows the frame headers of a page's byte stream (RFC 6455, client to server, so
// masked) and tells when a frame announces more payload than the limit, before the
// payload is read.
class KareGozcu {
 public:
  // False once a frame over the limit has begun.
  bool gor(const std::uint8_t* p, std::size_t n) {
    while (n > 0 && !asti_) {
      if (kalan_ > 0) {
        const auto k = static_cast<std::size_t>(std::min<std::uint64_t>(kalan_, n));
        kalan_ -= k;
        p += k;
        n -= k;
        continue;
      }
      bas_[bas_n_++] = *p++;
      --n;
      if (bas_n_ < 2) continue;
      const std::uint8_t kisa = bas_[1] & 0x7f;
      const std::size_t uzatma = kisa == 126 ? 2 : kisa == 127 ? 8 : 0;
      const std::size_t gereken = 2 + uzatma + ((bas_[1] & 0x80) ? 4 : 0);
      if (bas_n_ < gereken) continue;
      std::uint64_t boy = kisa;
      if (uzatma) {
        boy = 0;
        for (std::size_t k = 0; k < uzatma; ++k) boy = (boy << 8) | bas_[2 + k];
      }
      bas_n_ = 0;
      if (boy > kare_siniri) asti_ = true;
      kalan_ = boy;
    }
    return !asti_;
  }

 private:
  std::array<std::uint8_t, 14> bas_{};
  std::size_t bas_n_ = 0;
  std::uint64_t kalan_ = 0;
  bool asti_ = false;
};

// The page's stream with its frames watched: a read that brings the header of an
// oversized frame fails, so the frame is never buffered.
class GozluAkis {
 public:
  using executor_type = beast::tcp_stream::executor_type;
  explicit GozluAkis(tcp::socket s) : ic_(std::move(s)) {}

  executor_type get_executor() noexcept { return ic_.get_executor(); }
  beast::tcp_stream& next_layer() noexcept { return ic_; }
  const beast::tcp_stream& next_layer() const noexcept { return ic_; }
  // From the end of the HTTP upgrade request on, the bytes are frames.
  void kareleri_izle() { izle_ = true; }

  template <class Tampon, class Isleyici>
  void async_read_some(const Tampon& tampon, Isleyici&& isleyici) {
    auto ex = asio::get_associated_executor(isleyici, get_executor());
    ic_.async_read_some(tampon, asio::bind_executor(ex, [this, tampon, h = std::forward<Isleyici>(isleyici)](
                                                            error_code e, std::size_t n) mutable {
      if (!e && izle_) {
        std::size_t kalan = n;
        for (auto it = asio::buffer_sequence_begin(tampon); kalan > 0 && it != asio::buffer_sequence_end(tampon); ++it) {
          const asio::const_buffer b = *it;
          const std::size_t k = std::min(kalan, b.size());
          if (!gozcu_.gor(static_cast<const std::uint8_t*>(b.data()), k)) e = websocket::error::message_too_big;
          kalan -= k;
        }
      }
      std::move(h)(e, n);
    }));
  }

  template <class Tampon, class Isleyici>
  void async_write_some(const Tampon& tampon, Isleyici&& isleyici) {
    ic_.async_write_some(tampon, std::forward<Isleyici>(isleyici));
  }

 private:
  beast::tcp_stream ic_;
  KareGozcu gozcu_;
  bool izle_ = false;
};

template <class Isleyici>
void async_teardown(beast::role_type rol, GozluAkis& akis, Isleyici&& isleyici) {
  using websocket::async_teardown;
  async_teardown(rol, akis.next_layer().socket(), std::forward<Isleyici>(isleyici));
}

inline void teardown(beast::role_type rol, GozluAkis& akis, error_code& e) {
  using websocket::teardown;
  teardown(rol, akis.next_layer().socket(), e);
}

class Baglanti;

struct Ortak {
  Baglam baglam;
  std::atomic<std::uint64_t> sayfa{0};
  std::string jeton;
  // Connections whose handshake is under way, oldest first (finished ones are skipped).
  std::mutex bekleyen_mu;
  std::deque<std::weak_ptr<Baglanti>> bekleyenler;
};

// The value of `jeton` in the request target's query, if any.
std::optional<std::string_view> jeton_al(std::string_view hedef) {
  auto q = hedef.find('?');
  if (q == std::string_view::npos) return std::nullopt;
  std::string_view sorgu = hedef.substr(q + 1);
  while (!sorgu.empty()) {
    auto amp = sorgu.find('&');
    std::string_view parca = sorgu.substr(0, amp);
    if (parca.starts_with("jeton=")) return parca.substr(6);
    if (amp == std::string_view::npos) break;
    sorgu.remove_prefix(amp + 1);
  }
  return std::nullopt;
}

// Comparison whose time does not depend on where the texts differ.
bool sabit_zamanda_esit(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  unsigned char fark = 0;
  for (std::size_t k = 0; k < a.size(); ++k) fark |= static_cast<unsigned char>(a[k] ^ b[k]);
  return fark == 0;
}

class Baglanti : public std::enable_shared_from_this<Baglanti> {
 public:
  Baglanti(tcp::socket soket, std::shared_ptr<Ortak> ortak) : ws_(std::move(soket)), ortak_(std::move(ortak)) {
    error_code e;
    auto uc = soket_().remote_endpoint(e);
    if (!e) adres_ = uc.address().to_string() + ":" + std::to_string(uc.port());
  }

  void baslat() {
    tcp_().expires_after(el_sikisma_suresi);
    bekleyenlere_ekle();
    http::async_read(ws_.next_layer(), okuma_, istek_,
                     [self = shared_from_this()](error_code e, std::size_t) { self->istek_geldi(e); });
  }

 private:
  beast::tcp_stream& tcp_() { return ws_.next_layer().next_layer(); }
  tcp::socket& soket_() { return tcp_().socket(); }

  // Counts this connection among the handshakes under way; when too many are, the
  // oldest one is dropped (a page's own handshake is over long before it would be).
  void bekleyenlere_ekle() {
    std::shared_ptr<Baglanti> dusen;
    {
      std::lock_guard l(ortak_->bekleyen_mu);
      auto& d = ortak_->bekleyenler;
      auto bitmis = [](const std::weak_ptr<Baglanti>& w) {
        auto b = w.lock();
        return !b || !b->bekliyor_.load();
      };
      if (d.size() >= en_cok_bekleyen) std::erase_if(d, bitmis);
      if (d.size() >= en_cok_bekleyen) {
        dusen = d.front().lock();
        d.pop_front();
      }
      d.push_back(weak_from_this());
    }
    if (dusen)
      asio::post(dusen->ws_.get_executor(), [dusen] {
        error_code k;
        if (dusen->bekliyor_) dusen->soket_().close(k);
      });
  }

  void istek_geldi(error_code e) {
    if (e) {
      bekliyor_ = false;
      gunluk::log("WebSocket el sikismasi basarisiz: " + e.message());
      return;
    }
    if (auto neden = reddet_mi()) {
      gunluk::log("WebSocket el sikismasi basarisiz: " + *neden);
      bekliyor_ = false;
      auto yanit = std::make_shared<http::response<http::string_body>>(http::status::forbidden, istek_.version());
      yanit->set(http::field::connection, "close");
      yanit->prepare_payload();
      http::async_write(ws_.next_layer(), *yanit, [self = shared_from_this(), yanit](error_code, std::size_t) {
        error_code k;
        self->soket_().shutdown(tcp::socket::shutdown_both, k);
      });
      return;
    }
    // From here the page speaks frames; the WebSocket layer times the rest of the handshake.
    ws_.next_layer().kareleri_izle();
    tcp_().expires_never();
    websocket::stream_base::timeout sure{};
    sure.handshake_timeout = el_sikisma_suresi;
    sure.idle_timeout = websocket::stream_base::none();
    sure.keep_alive_pings = false;
    ws_.set_option(sure);
    ws_.read_message_max(mesaj_siniri);
    ws_.auto_fragment(false);
    ws_.control_callback([this](websocket::frame_type tur, beast::string_view yuk) {
      // Ping and pong payloads are read as command text too.
      if (tur == websocket::frame_type::close || yuk.empty() || !utf8::gecerli(std::string_view(yuk.data(), yuk.size()))) return;
      metin_isle(std::string_view(yuk.data(), yuk.size()));
      yaz_devam();
    });
    ws_.async_accept(istek_, [self = shared_from_this()](error_code e) { self->kabul_edildi(e); });
  }

  // Why the handshake must be refused, or nothing.
  std::optional<std::string> reddet_mi() const {
    auto kaynak = istek_.find(http::field::origin);
    if (kaynak != istek_.end()) {
      std::string_view k(kaynak->value().data(), kaynak->value().size());
      bool izinli = false;
      for (auto i : IZINLI_KAYNAKLAR) izinli = izinli || k == i;
      if (!izinli) return "izin verilmeyen kaynak";
    }
    if (!ortak_->jeton.empty()) {
      auto hedef = istek_.target();
      auto j = jeton_al(std::string_view(hedef.data(), hedef.size()));
      if (!j || !sabit_zamanda_esit(*j, ortak_->jeton)) return "jeton gecersiz";
    }
    return std::nullopt;
  }

  void kabul_edildi(error_code e) {
    bekliyor_ = false;
    if (e) {
      gunluk::log("WebSocket el sikismasi basarisiz: " + e.message());
      return;
    }
    sayildi_ = true;
    ortak_->sayfa.fetch_add(1);
    gunluk::log("Istemci baglandi: " + adres_);
    alici_ = ortak_->baglam.yayin->abone_ol(uyandirici());
    okur_ = ortak_->baglam.ekran->okur(uyandirici());
    giden_.push_back(std::make_shared<std::string>(SELAM));
    okuma_bekliyor_ = true;  // read once the greeting is out
    yaz_devam();
  }

  // Called by frame senders on other threads: wakes the writer on this connection's strand.
  Uyandir uyandirici() {
    return [w = weak_from_this(), ex = ws_.get_executor(), bayrak = uyari_] {
      if (bayrak->exchange(true)) return;
      asio::post(ex, [w, bayrak] {
        bayrak->store(false);
        if (auto s = w.lock()) s->yaz_devam();
      });
    };
  }

  // Sends the next thing waiting: a reply, then fan-out frames, then the newest screen frame.
  void yaz_devam() {
    if (yaziyor_ || bitti_) return;
    if (!giden_.empty()) {
      auto metin = std::move(giden_.front());
      giden_.pop_front();
      gonder(asio::buffer(*metin), true, metin, true);
      return;
    }
    if (alici_) {
      auto r = alici_->al();
      if (r.kacirilan)
        gunluk::log("Istemci " + std::to_string(r.kacirilan) + " ses paketi geride kaldi, atlaniyor");
      if (r.kare) {
        gonder(asio::buffer(*r.kare), false, r.kare, false);
        return;
      }
    }
    Kare ekran;
    while (okur_ && okur_->degisti(ekran)) {
      if (ekran) {
        gonder(asio::buffer(*ekran), false, ekran, false);
        return;
      }
    }
  }

  void gonder(asio::const_buffer tampon, bool metin, std::shared_ptr<const void> sahip, bool cevap) {
    yaziyor_ = true;
    ws_.text(metin);
    ws_.async_write(tampon, [self = shared_from_this(), sahip, cevap](error_code e, std::size_t) {
      self->yaziyor_ = false;
      if (e) return self->bitir();
      if (cevap && self->okuma_bekliyor_ && self->giden_.empty()) {
        self->okuma_bekliyor_ = false;
        self->oku();
      }
      self->yaz_devam();
    });
  }

  void oku() {
    if (bitti_) return;
    ws_.async_read(okuma_, [self = shared_from_this()](error_code e, std::size_t) { self->okundu(e); });
  }

  void okundu(error_code e) {
    if (e) return bitir();
    auto veri = okuma_.cdata();
    std::string_view mesaj(static_cast<const char*>(veri.data()), veri.size());
    bool cevap_var = false;
    if (ws_.got_binary()) {
      handle_binary(std::span(reinterpret_cast<const std::uint8_t*>(mesaj.data()), mesaj.size()), ortak_->baglam);
    } else {
      cevap_var = metin_isle(mesaj);
    }
    okuma_.consume(okuma_.size());
    if (cevap_var) {
      okuma_bekliyor_ = true;  // the next message is read once the reply is out
      yaz_devam();
    } else {
      oku();
    }
  }

  // One command text: queues its reply. False when the text gets no reply.
  bool metin_isle(std::string_view mesaj) {
    if (mesaj.empty()) return false;
    auto okunan = parse_command(mesaj);
    json cevap;
    if (auto* k = std::get_if<Command>(&okunan)) {
      cevap = handle_command(std::move(*k), ortak_->baglam);
    } else {
      cevap = json{{"message", "Gecersiz komut: " + std::get<std::string>(okunan)}, {"type", "error"}};
    }
    giden_.push_back(std::make_shared<std::string>(yaz(cevap)));
    return true;
  }

  void bitir() {
    if (bitti_) return;
    bitti_ = true;
    alici_.reset();
    okur_.reset();
    error_code k;
    soket_().close(k);
    if (!sayildi_) return;
    if (ortak_->sayfa.fetch_sub(1) == 1) son_sayfa();
    gunluk::log("Istemci ayrildi: " + adres_);
  }

  void son_sayfa() {
    auto& session = *ortak_->baglam.session;
    {
      std::lock_guard l(session.mu);
      auto bayrak = std::move(session.yakalama);
      session.yakalama.reset();
      if (bayrak) bayrak->store(false);
    }
    ortak_->baglam.motor->izleme.stop_monitor();
    gunluk::log("Son istemci ayrildi, yakalama ve izleme durduruldu");
  }

  websocket::stream<GozluAkis> ws_;
  std::shared_ptr<Ortak> ortak_;
  std::string adres_;
  beast::flat_buffer okuma_;
  http::request<http::string_body> istek_;
  std::deque<std::shared_ptr<std::string>> giden_;
  std::unique_ptr<Yayin::Alici> alici_;
  std::unique_ptr<EkranSlotu::Okur> okur_;
  std::shared_ptr<std::atomic<bool>> uyari_ = std::make_shared<std::atomic<bool>>(false);
  bool yaziyor_ = false;
  bool okuma_bekliyor_ = false;
  bool sayildi_ = false;
  bool bitti_ = false;
  std::atomic<bool> bekliyor_{true};  // handshake under way
};

class Dinleyici : public std::enable_shared_from_this<Dinleyici> {
 public:
  Dinleyici(asio::io_context& io, tcp::acceptor a, std::shared_ptr<Ortak> o)
      : io_(io), kabulcu_(std::move(a)), bekle_(io), ortak_(std::move(o)) {}

  void kabul_et() {
    kabulcu_.async_accept(asio::make_strand(io_), [self = shared_from_this()](error_code e, tcp::socket s) {
      if (!e) {
        std::make_shared<Baglanti>(std::move(s), self->ortak_)->baslat();
        return self->kabul_et();
      }
      if (e == asio::error::would_block || e == asio::error::try_again) return self->kabul_et();
      // A passing fault (out of descriptors, a connection reset before it was
      // taken) must not end the server: note it and try again shortly.
      gunluk::log("Baglanti kabul edilemedi: " + e.message());
      self->bekle_.expires_after(std::chrono::milliseconds(100));
      self->bekle_.async_wait([self](error_code) { self->kabul_et(); });
    });
  }

 private:
  asio::io_context& io_;
  tcp::acceptor kabulcu_;
  asio::steady_timer bekle_;
  std::shared_ptr<Ortak> ortak_;
};

}  // namespace

std::string yaz(const json& j) { return j.dump(-1, ' ', false, json::error_handler_t::replace); }

Kare mikrofon_karesi(std::span<const float> ornekler) {
  auto v = std::make_shared<std::vector<std::uint8_t>>(4 + 4 * ornekler.size());
  std::uint32_t tur = 4;
  std::memcpy(v->data(), &tur, 4);
  if (!ornekler.empty()) std::memcpy(v->data() + 4, ornekler.data(), 4 * ornekler.size());
  return v;
}

Kare ham_karesi(std::span<const float> ornekler, std::uint32_t kanal, std::uint32_t oran) {
  auto v = std::make_shared<std::vector<std::uint8_t>>(12 + 4 * ornekler.size());
  std::uint32_t bas[3] = {6, kanal, oran};
  std::memcpy(v->data(), bas, 12);
  if (!ornekler.empty()) std::memcpy(v->data() + 12, ornekler.data(), 4 * ornekler.size());
  return v;
}

bool run(const Ayarlar& ayarlar, motor::Motor& motor, unsigned is_parcacigi) {
  if (is_parcacigi == 0) is_parcacigi = 1;
  asio::io_context io(static_cast<int>(is_parcacigi));
  tcp::acceptor kabulcu(io);
  tcp::endpoint uc(asio::ip::make_address_v4("127.0.0.1"), ayarlar.port);
  error_code e;
  kabulcu.open(uc.protocol(), e);
  if (!e) kabulcu.set_option(asio::socket_base::reuse_address(true), e);
  if (!e) kabulcu.bind(uc, e);
  if (!e) kabulcu.listen(128, e);
  if (e) {
    gunluk::log("Port " + std::to_string(ayarlar.port) + " baglanamadi: " + e.message());
    return false;
  }
  // With port 0 the system picks one; the log names the bound port.
  auto port = kabulcu.local_endpoint(e).port();
  gunluk::log("Motor 127.0.0.1:" + std::to_string(port) + " adresinde dinliyor");
  if (ayarlar.dinliyor) ayarlar.dinliyor(port);

  auto ortak = std::make_shared<Ortak>();
  ortak->jeton = ayarlar.jeton;
  ortak->baglam.motor = &motor;
  ortak->baglam.yayin = std::make_shared<Yayin>(yayin_kapasitesi);
  ortak->baglam.ekran = std::make_shared<EkranSlotu>();
  ortak->baglam.session = std::make_shared<Session>();

  std::weak_ptr<Yayin> y = ortak->baglam.yayin;
  motor.izleme.sinkler->kur(
      [y](std::span<const float> ornekler) {
        if (auto yayin = y.lock()) yayin->gonder(mikrofon_karesi(ornekler));
      },
      [y](std::span<const float> ornekler, std::uint32_t kanal, std::uint32_t oran) {
        auto yayin = y.lock();
        if (!yayin || yayin->abone_sayisi() == 0) return;
        yayin->gonder(ham_karesi(ornekler, kanal, oran));
      });

  std::make_shared<Dinleyici>(io, std::move(kabulcu), ortak)->kabul_et();

  std::vector<std::thread> isciler;
  for (unsigned k = 1; k < is_parcacigi; ++k) isciler.emplace_back([&io] { io.run(); });
  io.run();
  for (auto& t : isciler) t.join();
  return true;
}

}  // namespace server
