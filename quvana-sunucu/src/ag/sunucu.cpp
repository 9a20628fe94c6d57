#include "ag/sunucu.hpp"

#include "kurallar/topluluk.hpp"

#include <boost/beast/core.hpp>
#include <sodium.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include <array>
#include <algorithm>
#include <cctype>
#include <chrono>
#include <deque>
#include <iostream>
#include <unordered_map>

namespace quvana::sunucu {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

class WsOturum;

struct Sunucu::Ic : std::enable_shared_from_this<Sunucu::Ic> {
  asio::io_context& io;
  SunucuAyarlari ayar;
  Depo& depo;
  Hesaplar& hesaplar;
  Dosyalar* dosyalar;
  std::string genel_adres;
  std::string stun_adresi;
  std::string kayit_dizini;
  tcp::acceptor kabul;
  std::unordered_map<std::uint64_t, std::weak_ptr<WsOturum>> oturumlar;
  AgacMotoru motor;

  Ic(asio::io_context& io_, SunucuAyarlari a, Depo& d, const Kurallar& k, Hesaplar& h, Sinirlar s, Dosyalar* f);
  void kabulEt();
  bool kokenIzinli(const std::string& koken) const {
    for (const auto& k : ayar.kokenler)
      if (k == "*" || k == koken) return true;
    return false;
  }
  void gonder(std::uint64_t no, std::string ileti);
  void dusur(std::uint64_t no);
};

// --- WebSocket ---------------------------------------------------------------

class WsOturum : public std::enable_shared_from_this<WsOturum> {
 public:
  WsOturum(std::shared_ptr<Sunucu::Ic> ic, tcp::socket s) : ic_(std::move(ic)), ws_(std::move(s)) {}

  void baslat(http::request<http::string_body> istek) {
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
    kuyruk_bayt_ += ileti.size();
    kuyruk_.push_back(std::move(ileti));
    if (kuyruk_bayt_ > ic_->ayar.giden_kuyruk) {
      kapat();
      return;
    }
    if (kuyruk_.size() == 1) yazmayaBasla();
  }

  void kapat() {
    if (kapandi_) return;
    kapandi_ = true;
    beast::error_code ec;
    beast::get_lowest_layer(ws_).socket().shutdown(tcp::socket::shutdown_both, ec);
    beast::get_lowest_layer(ws_).socket().close(ec);
  }

  void okumayaBasla() {
    auto self = shared_from_this();
    ws_.async_read_some(tampon_.prepare(64 * 1024), [self](beast::error_code ec, std::size_t n) {
      if (ec) return self->bitti();
      self->tampon_.commit(n);
      if (self->tampon_.size() > self->ic_->motor.sinir().ileti_bayt) {
        self->asiri_ = true;
        self->tampon_.consume(self->tampon_.size());
      }
      if (self->ws_.is_message_done()) {
        if (self->asiri_) self->yaz(R"({"t":"hata","hata":"buyuk"})");
        else {
          auto v = self->tampon_.cdata();
          self->ic_->motor.ileti(self->no_, std::string_view(static_cast<const char*>(v.data()), v.size()));
        }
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
    ws_.async_write(asio::buffer(kuyruk_.front()), [self](beast::error_code ec, std::size_t) {
      if (ec) return self->bitti();
      self->kuyruk_bayt_ -= self->kuyruk_.front().size();
      self->kuyruk_.pop_front();
      if (!self->kuyruk_.empty()) self->yazmayaBasla();
    });
  }

  void bitti() {
    kapat();
    if (no_ != 0) {
      auto no = no_;
      no_ = 0;
      ic_->oturumlar.erase(no);
      ic_->motor.koptu(no);
    }
  }

  std::shared_ptr<Sunucu::Ic> ic_;
  websocket::stream<beast::tcp_stream> ws_;
  beast::flat_buffer tampon_;
  std::deque<std::string> kuyruk_;
  std::size_t kuyruk_bayt_ = 0;
  bool asiri_ = false;
  bool kapandi_ = false;
};


// --- HTTP --------------------------------------------------------------------

namespace {

std::string sorguDegeri(std::string_view hedef, std::string_view ad) {
  auto q = hedef.find('?');
  if (q == std::string_view::npos) return {};
  auto s = hedef.substr(q + 1);
  while (!s.empty()) {
    auto amp = s.find('&');
    auto parca = s.substr(0, amp);
    auto esit = parca.find('=');
    if (esit != std::string_view::npos && parca.substr(0, esit) == ad) {
      std::string c;
      auto v = parca.substr(esit + 1);
      for (std::size_t i = 0; i < v.size(); ++i) {
        if (v[i] == '+') c += ' ';
        else if (v[i] == '%' && i + 2 < v.size() && std::isxdigit(static_cast<unsigned char>(v[i + 1])) &&
                   std::isxdigit(static_cast<unsigned char>(v[i + 2]))) {
          c += static_cast<char>(std::stoi(std::string(v.substr(i + 1, 2)), nullptr, 16));
          i += 2;
        } else c += v[i];
      }
      return c;
    }
    if (amp == std::string_view::npos) break;
    s = s.substr(amp + 1);
  }
  return {};
}

bool hexMi(std::string_view s) {
  for (char c : s)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

std::string htmlSayfa(const std::string& baslik, const std::string& govde) {
  return "<!doctype html><html lang=\"tr\"><head><meta charset=\"utf-8\"><title>" + baslik +
         "</title></head><body><h1>" + baslik + "</h1>" + govde + "</body></html>";
}

}  // namespace

class HttpOturum : public std::enable_shared_from_this<HttpOturum> {
 public:
  HttpOturum(std::shared_ptr<Sunucu::Ic> ic, tcp::socket s) : ic_(std::move(ic)), akis_(std::move(s)) {}

  void oku() {
    ayristirici_.emplace();
    // The limit depends on the route, known only after the header.
    std::size_t en_buyuk = ic_->ayar.http_govde;
    if (ic_->dosyalar) en_buyuk = std::max(en_buyuk, ic_->dosyalar->sinir());
    ayristirici_->body_limit(en_buyuk);
    akis_.expires_after(std::chrono::seconds(30));
    auto self = shared_from_this();
    http::async_read_header(akis_, tampon_, *ayristirici_, [self](beast::error_code ec, std::size_t) {
      auto& baslik = self->ayristirici_->get();
      bool yukleme = baslik.method() == http::verb::post && baslik.target() == "/upload";
      if (!ec || ec == http::error::body_limit) self->koken_ = std::string(baslik[http::field::origin]);
      auto buyuk = [self, yukleme] {
        self->canli_ = false;
        if (yukleme) return self->yanitla(self->yuklemeHatasi(413, "Dosya çok büyük"));
        self->yanitla(self->hataYaniti(413, "buyuk"));
      };
      if (ec == http::error::body_limit) return buyuk();
      if (ec) return;
      std::size_t sinir = yukleme && self->ic_->dosyalar ? self->ic_->dosyalar->sinir() : self->ic_->ayar.http_govde;
      auto uzunluk = self->ayristirici_->content_length();
      if (uzunluk && *uzunluk > sinir) return buyuk();
      self->ayristirici_->body_limit(sinir);
      http::async_read(self->akis_, self->tampon_, *self->ayristirici_, [self, buyuk](beast::error_code ec2, std::size_t) {
        if (ec2 == http::error::body_limit) return buyuk();
        if (ec2) return;
        self->isle(self->ayristirici_->release());
      });
    });
  }

 private:
  using Yanit = http::response<http::string_body>;

  Yanit hataYaniti(unsigned durum, const char* kod) {
    Yanit y{static_cast<http::status>(durum), 11};
    y.set(http::field::content_type, "application/json");
    y.body() = json{{"error", {{"code", kod}}}}.dump();
    return y;
  }

  Yanit yuklemeHatasi(unsigned durum, const std::string& mesaj) {
    Yanit y{static_cast<http::status>(durum), 11};
    y.set(http::field::content_type, "application/json");
    y.body() = json{{"error", mesaj}}.dump();
    return y;
  }

  // POST /upload: raw bytes, bearer token, the type in X-File-Type (else Content-Type).
  Yanit yukle(const http::request<http::string_body>& istek) {
    if (!ic_->dosyalar) return yuklemeHatasi(404, "Dosya yükleme bu sunucuda kapalı");
    auto yetki = std::string(istek[http::field::authorization]);
    if (!yetki.starts_with("Bearer ") || !ic_->hesaplar.jetonDogrula(yetki.substr(7)))
      return yuklemeHatasi(401, "Oturum gerekli");
    std::string tur(istek["X-File-Type"]);
    if (tur.empty()) tur = std::string(istek[http::field::content_type]);
    std::string hata;
    auto yol = ic_->dosyalar->kaydet(tur, istek.body(), hata);
    if (!yol) return yuklemeHatasi(hata == "Dosya çok büyük" ? 413 : 400, hata);
    Yanit y{http::status::ok, 11};
    y.set(http::field::content_type, "application/json");
    y.body() = json{{"url", ic_->genel_adres + "/dosya/" + *yol}}.dump();
    return y;
  }

  Yanit bos(unsigned durum = 204) { return Yanit{static_cast<http::status>(durum), 11}; }

  // Keeps a report or ping as its own file (0600) under the server's log folder.
  bool kaydet(const char* tur, const std::string& govde) {
    if (ic_->kayit_dizini.empty()) return true;
    auto dizin = ic_->kayit_dizini + "/" + tur;
    ::mkdir(ic_->kayit_dizini.c_str(), 0700);
    ::mkdir(dizin.c_str(), 0700);
    unsigned char r[8];
    randombytes_buf(r, sizeof r);
    char hex[17];
    sodium_bin2hex(hex, sizeof hex, r, sizeof r);
    auto zaman = std::chrono::duration_cast<std::chrono::milliseconds>(
                     std::chrono::system_clock::now().time_since_epoch()).count();
    auto yol = dizin + "/" + std::to_string(zaman) + "-" + hex;
    int fd = ::open(yol.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    bool tamam = ::write(fd, govde.data(), govde.size()) == static_cast<ssize_t>(govde.size());
    ::close(fd);
    return tamam;
  }

  // Gateway routes beside the databases.
  std::optional<Yanit> gecit(const http::request<http::string_body>& istek, const std::string& yol) {
    auto v = istek.method();
    if (v == http::verb::get && yol == "/turn") {
      auto yetki = std::string(istek[http::field::authorization]);
      if (!yetki.starts_with("Bearer ") || !ic_->hesaplar.jetonDogrula(yetki.substr(7)))
        return hataYaniti(401, "auth/invalid-user-token");
      json sunucular = json::array();
      if (!ic_->stun_adresi.empty()) sunucular.push_back({{"urls", json::array({ic_->stun_adresi})}});
      Yanit y{http::status::ok, 11};
      y.set(http::field::content_type, "application/json");
      y.body() = json{{"iceServers", sunucular}}.dump();
      return y;
    }
    if (v == http::verb::post && yol == "/gunluk") {
      if (istek.body().size() > 200 * 1024 + 1024) return hataYaniti(413, "buyuk");
      return kaydet("gunluk", istek.body()) ? bos() : hataYaniti(500, "kaydedilemedi");
    }
    if (v == http::verb::post && yol == "/studio/nabiz") {
      if (istek.body().size() > 4096) return hataYaniti(413, "buyuk");
      return kaydet("nabiz", istek.body()) ? bos() : hataYaniti(500, "kaydedilemedi");
    }
    if (v == http::verb::post && yol == "/destek/durum") {
      json g = json::parse(istek.body(), nullptr, false);
      auto kimlik = g.is_object() && g["jeton"].is_string() ? ic_->hesaplar.kimlik(g["jeton"].get<std::string>())
                                                            : std::nullopt;
      if (!kimlik) return hataYaniti(401, "auth/invalid-user-token");
      // Supporters are data: the operator writes destekciler/{uid}; nobody can through the socket.
      const json& kayit = agacAl(ic_->motor.kok(), {"destekciler", kimlik->uid});
      json c = {{"seviye", 0}, {"abone", false}};
      if (kayit.is_object()) {
        if (kayit.contains("seviye")) c["seviye"] = kayit["seviye"];
        if (kayit.contains("abone")) c["abone"] = kayit["abone"];
      }
      Yanit y{http::status::ok, 11};
      y.set(http::field::content_type, "application/json");
      y.body() = c.dump();
      return y;
    }
    if (v == http::verb::post && yol == "/sohbet/sil") return sohbetSil(istek.body());
    return std::nullopt;
  }

  // Deleting a message of a community text channel for someone who is not its author
  // (the author may too): owner, administrators, or a member whose roles hold the
  // message-management right and who outranks the author.
  Yanit sohbetSil(const std::string& metin) {
    json g = json::parse(metin, nullptr, false);
    auto alan = [&](const char* a) -> std::string {
      return g.is_object() && g.contains(a) && g[a].is_string() ? g[a].get<std::string>() : "";
    };
    auto kimlik = ic_->hesaplar.kimlik(alan("jeton"));
    if (!kimlik) return hataYaniti(401, "auth/invalid-user-token");
    auto tur = g.is_object() && g.contains("tur") ? alan("tur") : "kanal";
    auto cid = alan("topluluk"), kanal = alan("kanal"), mesaj = alan("mesaj");
    auto parca = [&](const std::string& p) { return !p.empty() && anahtarGecerli(p, ic_->motor.sinir()); };
    if (tur != "kanal" || !parca(cid) || !parca(kanal) || !parca(mesaj)) return hataYaniti(400, "gecersiz");
    json c = ic_->motor.belge({"communities", cid});
    bool kanalinda = false;
    if (c.is_object() && c.contains("channels") && c["channels"].is_array())
      for (const auto& k : c["channels"])
        if (k.is_object() && k.value("id", json()) == kanal) kanalinda = true;
    Yol y = {"channels", kanal, "messages", mesaj};
    const json& m = agacAl(ic_->motor.kok(), y);
    if (!kanalinda || m.is_null()) return hataYaniti(404, "yok");
    auto yazar = m.is_object() && m.contains("userId") && m["userId"].is_string() ? m["userId"].get<std::string>() : "";
    bool izin = yazar == kimlik->uid ||
                ((topluluk::etkinIzinler(c, kimlik->uid) & topluluk::MANAGE_MESSAGES) &&
                 topluluk::islemYapabilir(c, kimlik->uid, yazar));
    if (!izin) return hataYaniti(403, "yetki");
    ic_->motor.sunucuYazisi(y, nullptr);
    return bos();
  }

  Yanit dosyaVer(const std::string& yol) {
    auto d = ic_->dosyalar ? ic_->dosyalar->oku(yol) : std::nullopt;
    if (!d) return hataYaniti(404, "yok");
    Yanit y{http::status::ok, 11};
    y.set(http::field::content_type, d->second);
    y.set("X-Content-Type-Options", "nosniff");
    // Never a page of this origin, whatever the bytes are.
    y.set("Content-Security-Policy", "sandbox; default-src 'none'");
    y.set(http::field::cache_control, "public, max-age=31536000, immutable");
    if (!d->second.starts_with("image/") && !d->second.starts_with("audio/") && !d->second.starts_with("video/"))
      y.set(http::field::content_disposition, "attachment");
    y.set(http::field::access_control_allow_origin, "*");
    y.body() = std::move(d->first);
    return y;
  }

  void isle(http::request<http::string_body> istek) {
    std::string hedef(istek.target());
    std::string yol = hedef.substr(0, hedef.find('?'));
    if (websocket::is_upgrade(istek)) {
      auto koken = std::string(istek[http::field::origin]);
      if (yol != "/agac" || (!koken.empty() && !ic_->kokenIzinli(koken))) {
        std::cerr << "quvana-sunucu: WebSocket reddedildi (koken " << koken << ")\n";
        return yanitla(hataYaniti(403, "koken"));
      }
      akis_.expires_never();
      std::make_shared<WsOturum>(ic_, akis_.release_socket())->baslat(std::move(istek));
      return;
    }
    koken_ = std::string(istek[http::field::origin]);
    canli_ = istek.keep_alive();
    if (istek.method() == http::verb::options) {
      Yanit y{http::status::no_content, 11};
      return yanitla(std::move(y));
    }
    if (istek.method() == http::verb::get && yol.starts_with("/dosya/")) return yanitla(dosyaVer(yol.substr(7)));
    if (istek.method() == http::verb::post && yol == "/upload") return yanitla(yukle(istek));
    if (auto g = gecit(istek, yol)) return yanitla(std::move(*g));
    if (istek.method() == http::verb::get && yol == "/saglik") {
      Yanit y{http::status::ok, 11};
      y.set(http::field::content_type, "text/plain");
      y.body() = "tamam\n";
      return yanitla(std::move(y));
    }
    if (istek.method() == http::verb::get && (yol == "/hesap/dogrula" || yol == "/hesap/sifirla")) {
      auto kod = sorguDegeri(hedef, "kod");
      Yanit y{http::status::ok, 11};
      y.set(http::field::content_type, "text/html; charset=utf-8");
      y.set("Content-Security-Policy", "default-src 'none'; form-action 'self'");
      if (yol == "/hesap/dogrula") {
        bool tamam = ic_->hesaplar.dogrulamaKodu(kod);
        if (!tamam) y.result(http::status::bad_request);
        y.body() = htmlSayfa(tamam ? "E-posta adresin doğrulandı" : "Bağlantı geçersiz ya da süresi dolmuş",
                             "<p>Quvana uygulamasına dönebilirsin.</p>");
      } else {
        if (!hexMi(kod)) kod.clear();
        y.body() = htmlSayfa("Yeni şifre", "<form method=\"post\" action=\"/hesap/sifirla\">"
                                            "<input type=\"hidden\" name=\"oobCode\" value=\"" + kod + "\">"
                                            "<input type=\"password\" name=\"password\" minlength=\"8\" required>"
                                            "<button>Kaydet</button></form>");
      }
      return yanitla(std::move(y));
    }
    if (istek.method() != http::verb::post) return yanitla(hataYaniti(404, "yok"));

    json govde;
    bool form = yol == "/hesap/sifirla" &&
                istek[http::field::content_type].starts_with("application/x-www-form-urlencoded");
    if (form) {
      std::string b = "?" + istek.body();
      govde = {{"oobCode", sorguDegeri(b, "oobCode")}, {"password", sorguDegeri(b, "password")}};
    } else {
      govde = json::parse(istek.body(), nullptr, false);
      if (govde.is_discarded()) return yanitla(hataYaniti(400, "gecersiz"));
    }
    std::string jeton;
    auto yetki = std::string(istek[http::field::authorization]);
    if (yetki.starts_with("Bearer ")) jeton = yetki.substr(7);

    if (yol.starts_with("/hesap/")) {
      // The answer may come later: password hashing runs off this thread.
      auto self = shared_from_this();
      ic_->hesaplar.isle(yol.substr(7), govde, jeton, [self, form](Cevap c) {
        Yanit y{static_cast<http::status>(c.durum), 11};
        if (form) {
          y.set(http::field::content_type, "text/html; charset=utf-8");
          y.body() = htmlSayfa(c.durum == 200 ? "Şifren değişti" : "Şifre değiştirilemedi", "");
        } else {
          y.set(http::field::content_type, "application/json");
          y.body() = c.govde.dump(-1, ' ', false, json::error_handler_t::replace);
        }
        self->yanitla(std::move(y));
      });
      return;
    }
    if (ic_->ayar.test && yol.starts_with("/test/")) {
      Yanit y{http::status::ok, 11};
      y.set(http::field::content_type, "application/json");
      if (yol == "/test/dogrula" && govde.is_object() && govde["email"].is_string()) {
        bool tamam = ic_->hesaplar.testDogrula(govde["email"].get<std::string>());
        y.body() = json{{"tamam", tamam}}.dump();
      } else if (yol == "/test/dusur" && govde.is_object()) {
        std::vector<std::uint64_t> hedefler;
        if (govde["baglanti"].is_number_unsigned()) hedefler.push_back(govde["baglanti"].get<std::uint64_t>());
        if (govde["uid"].is_string()) hedefler = ic_->motor.baglantilar(govde["uid"].get<std::string>());
        for (auto no : hedefler) ic_->dusur(no);
        y.body() = json{{"dusen", hedefler.size()}}.dump();
      } else {
        return yanitla(hataYaniti(404, "yok"));
      }
      return yanitla(std::move(y));
    }
    return yanitla(hataYaniti(404, "yok"));
  }

  void yanitla(Yanit y) {
    if (!koken_.empty() && ic_->kokenIzinli(koken_) && y[http::field::access_control_allow_origin].empty()) {
      y.set(http::field::access_control_allow_origin, koken_);
      y.set(http::field::vary, "Origin");
      y.set(http::field::access_control_allow_headers, "Authorization, Content-Type, X-File-Type");
      y.set(http::field::access_control_allow_methods, "GET, POST, OPTIONS");
      y.set(http::field::access_control_max_age, "600");
    }
    y.set(http::field::server, "quvana-sunucu");
    if (y[http::field::cache_control].empty()) y.set(http::field::cache_control, "no-store");
    y.keep_alive(canli_);
    y.prepare_payload();
    auto sp = std::make_shared<Yanit>(std::move(y));
    auto self = shared_from_this();
    http::async_write(akis_, *sp, [self, sp](beast::error_code ec, std::size_t) {
      if (ec || !self->canli_) {
        beast::error_code e;
        self->akis_.socket().shutdown(tcp::socket::shutdown_send, e);
        if (!ec) self->bosalt(0);
        return;
      }
      self->oku();
    });
  }

  // Reads and drops what the client still sends after a refusal, so that closing does
  // not reset the connection before the client has read the answer.
  void bosalt(std::size_t toplam) {
    if (toplam > (8u << 20)) return;
    auto self = shared_from_this();
    akis_.expires_after(std::chrono::seconds(5));
    akis_.async_read_some(asio::buffer(cop_), [self, toplam](beast::error_code ec, std::size_t n) {
      if (!ec) self->bosalt(toplam + n);
    });
  }

  std::shared_ptr<Sunucu::Ic> ic_;
  beast::tcp_stream akis_;
  beast::flat_buffer tampon_;
  std::array<char, 16384> cop_{};
  std::optional<http::request_parser<http::string_body>> ayristirici_;
  std::string koken_;
  bool canli_ = false;
};

// --- Server ------------------------------------------------------------------

Sunucu::Ic::Ic(asio::io_context& io_, SunucuAyarlari a, Depo& d, const Kurallar& k, Hesaplar& h, Sinirlar s,
               Dosyalar* f)
    : io(io_), ayar(std::move(a)), depo(d), hesaplar(h), dosyalar(f), kabul(io_),
      motor(d, k, s, [this](std::uint64_t no, std::string m) { gonder(no, std::move(m)); },
            [this](const std::string& j) { return hesaplar.kimlik(j); },
            [] {
              return static_cast<double>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                             std::chrono::system_clock::now().time_since_epoch())
                                             .count());
            }) {}

void Sunucu::Ic::gonder(std::uint64_t no, std::string ileti) {
  auto it = oturumlar.find(no);
  if (it == oturumlar.end()) return;
  if (auto o = it->second.lock()) o->yaz(std::move(ileti));
}

void Sunucu::Ic::dusur(std::uint64_t no) {
  auto it = oturumlar.find(no);
  if (it == oturumlar.end()) return;
  if (auto o = it->second.lock()) o->kapat();
}

void Sunucu::Ic::kabulEt() {
  auto self = shared_from_this();
  kabul.async_accept([self](beast::error_code ec, tcp::socket s) {
    if (ec == asio::error::operation_aborted) return;
    if (!ec) {
      // Small messages go out at once; batching them only adds latency here.
      beast::error_code e;
      s.set_option(tcp::no_delay(true), e);
      std::make_shared<HttpOturum>(self, std::move(s))->oku();
    }
    self->kabulEt();
  });
}

Sunucu::Sunucu(asio::io_context& io, SunucuAyarlari ayar, Depo& depo, const Kurallar& kurallar, Hesaplar& hesaplar,
               Sinirlar sinir, Dosyalar* dosyalar)
    : ic_(std::make_shared<Ic>(io, std::move(ayar), depo, kurallar, hesaplar, sinir, dosyalar)),
      parola_havuzu_(std::make_unique<asio::thread_pool>(2)) {
  // A sign-in's Argon2id runs on the pool; its answer is made back on the network thread.
  hesaplar.calistiriciAyarla([havuz = parola_havuzu_.get(), &io](std::function<void()> agir, std::function<void()> sonra) {
    asio::post(*havuz, [&io, agir = std::move(agir), sonra = std::move(sonra)]() mutable {
      agir();
      asio::post(io, std::move(sonra));
    });
  });
}

void Sunucu::genelAdresAyarla(std::string adres) { ic_->genel_adres = std::move(adres); }
void Sunucu::stunAdresiAyarla(std::string adres) { ic_->stun_adresi = std::move(adres); }
void Sunucu::kayitDiziniAyarla(std::string dizin) { ic_->kayit_dizini = std::move(dizin); }

Sunucu::~Sunucu() {
  beast::error_code ec;
  ic_->kabul.close(ec);
  ic_->hesaplar.calistiriciAyarla({});
  parola_havuzu_->join();
}

void Sunucu::baslat() {
  tcp::endpoint uc{asio::ip::make_address(ic_->ayar.adres), ic_->ayar.port};
  ic_->kabul.open(uc.protocol());
  ic_->kabul.set_option(asio::socket_base::reuse_address(true));
  ic_->kabul.bind(uc);
  ic_->kabul.listen();
  ic_->kabulEt();
}

unsigned short Sunucu::port() const { return ic_->kabul.local_endpoint().port(); }

}  // namespace quvana::sunucu
