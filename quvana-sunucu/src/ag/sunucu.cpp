#include "ag/sunucu.hpp"

#include "agac/oda_temizligi.hpp"
#include "gelistirme/tohum.hpp"
#include "guncelleme/guncelleme.hpp"
#include "guncelleme/connect.hpp"
#include "site/site.hpp"
#include "sistem/durum.hpp"
#include "gorusme/gorusme.hpp"
#include "kulak/koc.hpp"
#include "hype/hype.hpp"

#include "analiz/yollar.hpp"
#include "soz/arama.hpp"

#include "kurallar/sohbet.hpp"
#include "kurallar/topluluk.hpp"
#include "sinir/json_oku.hpp"
#include "sinir/disk.hpp"
#include "sinir/pencere.hpp"
#include "turn/turn.hpp"

#include <boost/beast/core.hpp>
#include <sodium.h>
#include <fcntl.h>
#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include <array>
#include <algorithm>
#include <cctype>
#include <chrono>
#include <deque>
#include <set>
#include <limits>
#include <iostream>
#include <unordered_map>

namespace quvana::sunucu {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

class WsOturum;

// Holds one of a client address's connection places while its connection is open.
class BaglantiYeri {
 public:
  BaglantiYeri(Sunucu::Ic& ic, std::string adres);
  ~BaglantiYeri();
  BaglantiYeri(const BaglantiYeri&) = delete;
  BaglantiYeri& operator=(const BaglantiYeri&) = delete;

 private:
  Sunucu::Ic& ic_;
  std::string adres_;
};

inline std::int64_t simdiMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Routes that take their JSON as text/plain, so a page beacon or a simple post carries it.
// The statistics routes this backend does not keep answer 404 like any unknown route.
inline bool metinYolu(std::string_view yol) {
  for (const char* y : {"/gunluk", "/studio/nabiz", "/olcum", "/sistem/durum", "/studio/istatistik", "/connect/istatistik"})
    if (yol == y) return true;
  return false;
}

struct Sunucu::Ic : std::enable_shared_from_this<Sunucu::Ic> {
  asio::io_context& io;
  SunucuAyarlari ayar;
  Depo& depo;
  Hesaplar& hesaplar;
  Dosyalar* dosyalar;
  std::string genel_adres;
  std::string stun_adresi;
  TurnAyarlari turn;
  std::string kayit_dizini;
  Sunucu::AktarmaYolu aktarma_yolu;
  std::unique_ptr<analiz::AnalizIsleri> analiz;
  tcp::acceptor kabul;
  asio::steady_timer kabul_bekle;
  std::unordered_map<std::uint64_t, std::weak_ptr<WsOturum>> oturumlar;
  AgacMotoru motor;
  // Outgoing bytes queued per account and in all.
  std::unordered_map<std::string, std::size_t> kullanici_kuyrugu;
  std::size_t toplam_kuyruk = 0;
  // Uploads being read, in all and per account.
  std::size_t yuklemeler = 0;
  std::unordered_map<std::string, std::size_t> yukleyenler;
  // Open connections per client address, in all, and the most since memory was last
  // handed back.
  std::unordered_map<std::string, std::size_t> adres_baglantilari;
  std::size_t acik_baglanti = 0, tepe_baglanti = 0;
  // Log files kept today per account or address ("olcum:" / "nabiz:" keys), and in all.
  GunlukPay gunluk_paylari, kayit_toplami;
  // Uploads kept today per account.
  GunlukPay yukleme_paylari;
  PencereSayaci kayitlar;
  std::unique_ptr<SistemDurumu> sistem;  // made on the first health request
  // Names of the lyric store, and the store's version they were read at.
  SozDizini soz_dizini;
  std::uint64_t soz_surumu = std::numeric_limits<std::uint64_t>::max();
  std::unique_ptr<gorusme::Kapi> gorusme;
  // Coach comments given today per account (POST /kulak).
  std::int64_t kulak_gunu = -1;
  std::unordered_map<std::string, int> kulak_sayilari;
  static constexpr int kKulakGunluk = 20;
  // Hype given through POST /hype/ver; points earned once a minute in voice rooms.
  hype::Kasa hype_kasasi;
  asio::steady_timer hype_saati;
  void hypeDakikasi(std::int64_t simdi) {
    for (const auto& [y, d] : hype_kasasi.dakika(motor.kok(), simdi)) motor.sunucuYazisi(y, d);
  }
  void hypeSaatiKur();

  Ic(asio::io_context& io_, SunucuAyarlari a, Depo& d, const Kurallar& k, Hesaplar& h, Sinirlar s, Dosyalar* f);
  void kabulEt();
  bool kokenIzinli(const std::string& koken) const {
    for (const auto& k : ayar.kokenler)
      if (k == "*" || k == koken) return true;
    return false;
  }
  // A state-changing request may come from the allowed origins and from this server's
  // own pages (the password-reset form).
  bool istekKokeniIzinli(const std::string& koken) const {
    if (koken.empty() || kokenIzinli(koken)) return true;
    auto kendi = genel_adres;
    while (kendi.ends_with('/')) kendi.pop_back();
    beast::error_code ec;
    auto uc = kabul.local_endpoint(ec);
    return koken == kendi || (!ec && koken == "http://" + ayar.adres + ":" + std::to_string(uc.port()));
  }
  // Takes a log file of bayt from the key's daily allowance and from all callers' one.
  bool gunlukPayi(const std::string& anahtar, std::size_t bayt, Pay sinir);
  bool gunlukPayi(const std::string& anahtar, std::size_t bayt) {
    return gunlukPayi(anahtar, bayt, {ayar.gunluk_gunde_adet, ayar.gunluk_gunde_bayt});
  }
  // Drops connections, largest queue first, until all queues fit the total again.
  void kuyrukTasiyorsa();
  void gonder(std::uint64_t no, std::string ileti);
  // Messages read in one pass of the loop are applied together once the pass has run:
  // one commit for all of them (acknowledged only after it).
  std::vector<AgacMotoru::Gelen> gelenler;
  void gelen(AgacMotoru::Gelen g) {
    gelenler.push_back(std::move(g));
    if (gelenler.size() == 1) asio::post(io, [self = shared_from_this()] { self->gelenleriIsle(); });
  }
  void gelenleriIsle() {
    if (gelenler.empty()) return;
    auto g = std::move(gelenler);
    gelenler.clear();
    motor.iletiler(g);
  }
  void dusur(std::uint64_t no);
};

// --- WebSocket ---------------------------------------------------------------

class WsOturum : public std::enable_shared_from_this<WsOturum> {
 public:
  WsOturum(std::shared_ptr<Sunucu::Ic> ic, tcp::socket s, std::unique_ptr<BaglantiYeri> yer)
      : ic_(std::move(ic)), ws_(std::move(s)), yer_(std::move(yer)) {}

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
    ic_->kuyrukTasiyorsa();
    if (kapandi_) return;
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
    ws_.async_write(asio::buffer(kuyruk_.front()), [self](beast::error_code ec, std::size_t) {
      self->yaziyor_ = false;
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
    auto c = t;
    if (t == 0) ic_->kullanici_kuyrugu.erase(kuyruk_sahibi_);
    return c;
  }

  void bitti() {
    kapat();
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


// --- HTTP --------------------------------------------------------------------

namespace {

std::int64_t unixSaniye() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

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

// The media type of a Content-Type value, lower case, without parameters.
std::string icerikTuru(std::string_view deger) {
  auto t = deger.substr(0, deger.find(';'));
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
  while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
  std::string c(t);
  for (auto& ch : c) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return c;
}

// Holds one of the upload places while a body is read.
class YuklemeYeri {
 public:
  YuklemeYeri(Sunucu::Ic& ic, std::string uid) : ic_(ic), uid_(std::move(uid)) {
    ++ic_.yuklemeler;
    ++ic_.yukleyenler[uid_];
  }
  ~YuklemeYeri() {
    --ic_.yuklemeler;
    if (--ic_.yukleyenler[uid_] == 0) ic_.yukleyenler.erase(uid_);
  }
  YuklemeYeri(const YuklemeYeri&) = delete;
  YuklemeYeri& operator=(const YuklemeYeri&) = delete;

 private:
  Sunucu::Ic& ic_;
  std::string uid_;
};

class HttpOturum : public std::enable_shared_from_this<HttpOturum> {
 public:
  HttpOturum(std::shared_ptr<Sunucu::Ic> ic, tcp::socket s, std::string adres)
      : ic_(std::move(ic)), akis_(std::move(s)), adres_(std::move(adres)),
        yer_(std::make_unique<BaglantiYeri>(*ic_, adres_)) {}

  void oku() {
    ayristirici_.emplace();
    // The body's limit depends on the route, known only after the header; nothing of the
    // body is read before baslikDenetimi sets it.
    ayristirici_->body_limit(std::numeric_limits<std::uint64_t>::max());
    ayristirici_->header_limit(baslik_siniri);
    // A header that trickles in holds a connection place only this long.
    akis_.expires_after(ic_->ayar.baslik_suresi);
    auto self = shared_from_this();
    http::async_read_header(akis_, tampon_, *ayristirici_, [self](beast::error_code ec, std::size_t) {
      if (ec == http::error::header_limit) {
        self->canli_ = false;
        return self->yanitla(self->hataYaniti(431, "baslik_buyuk"));
      }
      if (bozukCerceve(ec)) {
        self->canli_ = false;
        return self->yanitla(self->hataYaniti(400, "gecersiz"));
      }
      if (ec) return;
      if (auto red = self->baslikDenetimi()) {
        self->canli_ = false;
        return self->yanitla(std::move(*red));
      }
      self->akis_.expires_after(std::chrono::seconds(30));
      http::async_read(self->akis_, self->tampon_, *self->ayristirici_, [self](beast::error_code ec2, std::size_t) {
        if (ec2 == http::error::body_limit) {
          self->canli_ = false;
          return self->yanitla(self->yukleme_ ? self->yuklemeHatasi(413, "Dosya çok büyük")
                                              : self->hataYaniti(413, "buyuk"));
        }
        if (bozukCerceve(ec2)) {
          self->canli_ = false;
          return self->yanitla(self->hataYaniti(400, "gecersiz"));
        }
        if (ec2) return;
        self->isle(self->ayristirici_->release());
        self->yukleme_yeri_.reset();
      });
    });
  }

 private:
  using Yanit = http::response<http::string_body>;

  static constexpr std::uint32_t baslik_siniri = 8192;

  // What can be judged from the header alone, before any of the body is read: the origin
  // and content type of state-changing routes, the token and size of uploads and log
  // reports, and the number of uploads in flight.
  // A parse error of the request's framing (not the client going away or a timeout).
  static bool bozukCerceve(const beast::error_code& ec) {
    if (!ec || ec.category() != beast::error_code(http::error::bad_method).category()) return false;
    return ec != http::error::end_of_stream && ec != http::error::partial_message && ec != http::error::need_more &&
           ec != http::error::header_limit && ec != http::error::body_limit && ec != http::error::short_read;
  }

  std::optional<Yanit> baslikDenetimi() {
    auto& baslik = ayristirici_->get();
    // One length, and only chunked as a transfer coding: anything else could be read
    // differently by a proxy in front.
    auto uzunluklar = baslik.equal_range(http::field::content_length);
    if (std::distance(uzunluklar.first, uzunluklar.second) > 1 ||
        (uzunluklar.first != uzunluklar.second && uzunluklar.first->value().find(',') != beast::string_view::npos) ||
        (baslik.count(http::field::transfer_encoding) && !ayristirici_->chunked()))
      return hataYaniti(400, "gecersiz");
    koken_ = std::string(baslik[http::field::origin]);
    uid_.clear();
    std::string hedef(baslik.target());
    std::string yol = hedef.substr(0, hedef.find('?'));
    analiz_ = baslik.method() == http::verb::post && yol == "/analiz";
    yukleme_ = (baslik.method() == http::verb::post && yol == "/upload") || analiz_;
    std::size_t sinir = analiz_                     ? ic_->ayar.analiz_govde
                        : yukleme_ && ic_->dosyalar ? ic_->dosyalar->sinir()
                        : yol == "/gunluk"          ? ic_->ayar.gunluk_govde
                                                    : ic_->ayar.http_govde;
    auto buyuk = [&] { return yukleme_ ? yuklemeHatasi(413, "Dosya çok büyük") : hataYaniti(413, "buyuk"); };
    auto uzunluk = ayristirici_->content_length();
    if (uzunluk && *uzunluk > sinir) return buyuk();
    ayristirici_->body_limit(sinir);
    if (baslik.method() != http::verb::post || (ic_->ayar.test && yol.starts_with("/test/"))) return std::nullopt;

    // A foreign page can send "simple" requests without asking first: refuse its origin,
    // and any type that a form or a plain fetch can send without a preflight.
    if (!ic_->istekKokeniIzinli(koken_)) {
      std::cerr << "quvana-sunucu: istek reddedildi (koken " << koken_ << ")\n";
      return yukleme_ ? yuklemeHatasi(403, "Bu kökenden yükleme yapılamaz") : hataYaniti(403, "koken");
    }
    auto tur = icerikTuru(std::string(baslik[http::field::content_type]));
    bool tur_uygun = yukleme_ || tur == "application/json" ||
                     (metinYolu(yol) && tur == "text/plain") ||
                     (yol == "/hesap/sifirla" && tur == "application/x-www-form-urlencoded");
    if (!tur_uygun) return hataYaniti(415, "icerik_turu");

    if (yukleme_ || yol == "/gunluk") {
      auto yetki = std::string(baslik[http::field::authorization]);
      auto bilgi = yetki.starts_with("Bearer ") ? ic_->hesaplar.jetonDogrula(yetki.substr(7)) : std::nullopt;
      if (!bilgi) return yukleme_ ? yuklemeHatasi(401, "Oturum gerekli") : hataYaniti(401, "auth/invalid-user-token");
      uid_ = bilgi->uid;
    }
    if (analiz_ && !ic_->analiz) return yuklemeHatasi(404, "Analiz bu sunucuda kapalı");
    // An account past its day's uploads is told so before it sends the body.
    if (yukleme_ && !analiz_ && ic_->dosyalar &&
        !ic_->yukleme_paylari.sigar(uid_, uzunluk.value_or(0), ic_->ayar.yukleme_gunde, bugun()))
      return yuklemeHatasi(429, "Günlük yükleme sınırı doldu");
    if (yukleme_ && (ic_->dosyalar || analiz_)) {
      auto it = ic_->yukleyenler.find(uid_);
      if (ic_->yuklemeler >= ic_->ayar.yukleme_sayisi ||
          (it != ic_->yukleyenler.end() && it->second >= ic_->ayar.kullanici_yukleme))
        return yuklemeHatasi(503, "Sunucu meşgul, biraz sonra yeniden dene");
      yukleme_yeri_ = std::make_unique<YuklemeYeri>(*ic_, uid_);
    }
    return std::nullopt;
  }

  Yanit hataYaniti(unsigned durum, const char* kod) { return jsonYaniti(json{{"error", {{"code", kod}}}}, durum); }

  // Upload refusals: {"error": text}; the analysis routes say {"detail": text}.
  Yanit yuklemeHatasi(unsigned durum, const std::string& mesaj) {
    Yanit y{static_cast<http::status>(durum), 11};
    y.set(http::field::content_type, "application/json");
    y.body() = analiz_ ? json{{"detail", mesaj}}.dump() : json{{"error", mesaj}}.dump();
    return y;
  }

  Yanit cevir(analiz::HttpCevap c) {
    Yanit y{static_cast<http::status>(c.durum), 11};
    y.set(http::field::content_type, c.tur);
    y.body() = std::move(c.govde);
    return y;
  }

  // POST /analiz (token checked from the header) and GET /analiz/{id}[/vokal|/muzik].
  std::optional<Yanit> analizYolu(const http::request<http::string_body>& istek, const std::string& yol) {
    if (istek.method() == http::verb::post && yol == "/analiz")
      return cevir(analiz::analizBaslat(*ic_->analiz, uid_, std::string(istek[http::field::content_type]), istek.body()));
    if (istek.method() != http::verb::get || !yol.starts_with("/analiz/")) return std::nullopt;
    if (!ic_->analiz) return cevir(analiz::hataCevabi(404, "Analiz bu sunucuda kapalı"));
    auto yetki = std::string(istek[http::field::authorization]);
    auto bilgi = yetki.starts_with("Bearer ") ? ic_->hesaplar.jetonDogrula(yetki.substr(7)) : std::nullopt;
    if (!bilgi) return cevir(analiz::hataCevabi(401, "Oturum gerekli"));
    return cevir(analiz::analizSorgu(*ic_->analiz, bilgi->uid, std::string_view(yol).substr(8)));
  }

  // GET /api/search: the lyrics users saved, for anyone (like a public lyrics service).
  Yanit sozAramasi(const std::string& hedef) {
    // The index of names is rebuilt only after the store changed, not for every search.
    auto surum = ic_->motor.koleksiyonSurumu({kSozArsivi});
    auto* belgeler = ic_->motor.koleksiyonBelgeleri({kSozArsivi});
    if (surum != ic_->soz_surumu) {
      ic_->soz_dizini.temizle();
      if (belgeler)
        for (const auto& [id, b] : *belgeler) ic_->soz_dizini.ekle(id, b);
      ic_->soz_surumu = surum;
    }
    json c = json::array();
    std::size_t bayt = 0;
    for (const auto& id : ic_->soz_dizini.ara(sorguDegeri(hedef, "artist_name"), sorguDegeri(hedef, "track_name"),
                                              sorguDegeri(hedef, "q"))) {
      // Past 1 MiB of lyrics the answer ends, so one search costs little whatever it matches.
      if (bayt >= (1u << 20)) break;
      c.push_back(sozYaniti(id, belgeler->at(id)));
      bayt += c.back()["plainLyrics"].get_ref<const std::string&>().size();
      if (c.back()["syncedLyrics"].is_string()) bayt += c.back()["syncedLyrics"].get_ref<const std::string&>().size();
    }
    Yanit y{http::status::ok, 11};
    y.set(http::field::content_type, "application/json");
    y.set(http::field::access_control_allow_origin, "*");
    y.body() = c.dump(-1, ' ', false, json::error_handler_t::replace);
    return y;
  }

  // POST /upload: raw bytes, bearer token, the type in X-File-Type (else Content-Type).
  // The token was checked from the header, before the body was read.
  Yanit yukle(const http::request<http::string_body>& istek) {
    if (!ic_->dosyalar) return yuklemeHatasi(404, "Dosya yükleme bu sunucuda kapalı");
    std::string tur(istek["X-File-Type"]);
    if (tur.empty()) tur = std::string(istek[http::field::content_type]);
    auto boyut = istek.body().size();
    if (!ic_->yukleme_paylari.sigar(uid_, boyut, ic_->ayar.yukleme_gunde, bugun()))
      return yuklemeHatasi(429, "Günlük yükleme sınırı doldu");
    if (bosYer(ic_->dosyalar->dizin()) < ic_->ayar.bos_yer + boyut) return yuklemeHatasi(507, "Sunucuda yer kalmadı");
    std::string hata;
    auto yol = ic_->dosyalar->kaydet(tur, istek.body(), hata);
    if (yol) ic_->yukleme_paylari.al(uid_, boyut, ic_->ayar.yukleme_gunde, bugun());
    if (!yol) return yuklemeHatasi(hata == "Dosya çok büyük" ? 413 : 400, hata);
    return jsonYaniti(json{{"url", ic_->genel_adres + "/dosya/" + *yol}});
  }

  Yanit bos(unsigned durum = 204) { return Yanit{static_cast<http::status>(durum), 11}; }

  Yanit jsonYaniti(const json& govde, unsigned durum = 200) {
    Yanit y{static_cast<http::status>(durum), 11};
    y.set(http::field::content_type, "application/json");
    y.body() = govde.dump();
    return y;
  }

  // A POST body that carries the caller's token as "jeton": its text fields and the account.
  struct JetonluGovde {
    json g;
    std::optional<Kimlik> kimlik;
    std::string alan(const char* a) const {
      return g.is_object() && g.contains(a) && g[a].is_string() ? g[a].get<std::string>() : "";
    }
  };
  JetonluGovde jetonluOku(const std::string& metin) {
    JetonluGovde j{jsonOku(metin), std::nullopt};
    j.kimlik = ic_->hesaplar.kimlik(j.alan("jeton"));
    return j;
  }

  // Keeps a report or ping as its own file (0600) under the server's log folder: 204,
  // or 507 when the disk is down to its reserve.
  Yanit kaydet(const char* tur, const std::string& govde) {
    if (ic_->kayit_dizini.empty()) return bos();
    if (bosYer(ic_->kayit_dizini) < ic_->ayar.bos_yer + govde.size()) return hataYaniti(507, "yer_yok");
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
    if (fd < 0) return hataYaniti(500, "kaydedilemedi");
    bool tamam = ::write(fd, govde.data(), govde.size()) == static_cast<ssize_t>(govde.size());
    ::close(fd);
    return tamam ? bos() : hataYaniti(500, "kaydedilemedi");
  }

  // Gateway routes beside the databases.
  std::optional<Yanit> gecit(const http::request<http::string_body>& istek, const std::string& yol) {
    auto v = istek.method();
    if (v == http::verb::get && yol == "/turn") {
      auto yetki = std::string(istek[http::field::authorization]);
      auto bilgi = yetki.starts_with("Bearer ") ? ic_->hesaplar.jetonDogrula(yetki.substr(7)) : std::nullopt;
      if (!bilgi) return hataYaniti(401, "auth/invalid-user-token");
      json sunucular = json::array();
      if (!ic_->stun_adresi.empty()) sunucular.push_back({{"urls", json::array({ic_->stun_adresi})}});
      if (!ic_->turn.adres.empty()) sunucular.push_back(turnKimligi(ic_->turn, bilgi->uid, unixSaniye()));
      return jsonYaniti(json{{"iceServers", sunucular}});
    }
    if (v == http::verb::post && yol == "/gunluk") {
      // The token was checked from the header; each account keeps a daily allowance.
      if (!ic_->gunlukPayi(uid_, istek.body().size())) return hataYaniti(429, "sinir");
      return kaydet("gunluk", istek.body());
    }
    if (v == http::verb::post && yol == "/olcum") {
      // A room visit's connection summary: {jeton, kayit}, sent as text so a page beacon can carry it.
      json g = jsonOku(istek.body());
      auto kimlik = g.is_object() && g["jeton"].is_string() ? ic_->hesaplar.kimlik(g["jeton"].get<std::string>())
                                                            : std::nullopt;
      if (!kimlik) return hataYaniti(401, "auth/invalid-user-token");
      if (!g["kayit"].is_object()) return hataYaniti(400, "gecersiz");
      // Its own daily allowance, apart from the account's log reports.
      if (!ic_->gunlukPayi("olcum:" + kimlik->uid, istek.body().size())) return hataYaniti(429, "sinir");
      return kaydet("olcum", g["kayit"].dump());
    }
    if (v == http::verb::post && yol == "/studio/nabiz") {
      if (istek.body().size() > 4096) return hataYaniti(413, "buyuk");
      // No account here: the allowance is the client address's.
      if (!ic_->gunlukPayi("nabiz:" + adres_, istek.body().size(), ic_->ayar.nabiz_adres)) return hataYaniti(429, "sinir");
      return kaydet("nabiz", istek.body());
    }
    if (v == http::verb::post && yol == "/destek/durum") {
      auto kimlik = jetonluOku(istek.body()).kimlik;
      if (!kimlik) return hataYaniti(401, "auth/invalid-user-token");
      // Supporters are data: the operator writes destekciler/{uid}; nobody can through the socket.
      const json& kayit = agacAl(ic_->motor.kok(), {"destekciler", kimlik->uid});
      json c = {{"seviye", 0}, {"abone", false}};
      if (kayit.is_object()) {
        if (kayit.contains("seviye")) c["seviye"] = kayit["seviye"];
        if (kayit.contains("abone")) c["abone"] = kayit["abone"];
      }
      return jsonYaniti(c);
    }
    if (v == http::verb::post && yol == "/sistem/durum") {
      // Health for the administrators' panel: only global administrators, who are data
      // the operator sets (users/{uid} "isGlobalAdmin", never writable through the socket).
      auto kimlik = jetonluOku(istek.body()).kimlik;
      if (!kimlik) return hataYaniti(401, "auth/invalid-user-token");
      json profil = ic_->motor.belge({"users", kimlik->uid});
      if (!profil.is_object() || profil.value("isGlobalAdmin", json(false)) != true) return hataYaniti(403, "yetki");
      if (!ic_->sistem) ic_->sistem = std::make_unique<SistemDurumu>(ic_->ayar.guncelleme_dizini);
      auto simdi = std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::system_clock::now().time_since_epoch()).count();
      return jsonYaniti(ic_->sistem->olc(ic_->motor.kok(), simdi));
    }
    if (v == http::verb::post && yol == "/sohbet/sil") return sohbetSil(istek.body());
    if (v == http::verb::post && yol == "/kulak") {
      auto yetki = std::string(istek[http::field::authorization]);
      auto bilgi = yetki.starts_with("Bearer ") ? ic_->hesaplar.jetonDogrula(yetki.substr(7)) : std::nullopt;
      if (!bilgi) return hataYaniti(401, "auth/invalid-user-token");
      auto gun = std::chrono::duration_cast<std::chrono::hours>(
                     std::chrono::system_clock::now().time_since_epoch()).count() / 24;
      if (gun != ic_->kulak_gunu) {
        ic_->kulak_gunu = gun;
        ic_->kulak_sayilari.clear();
      }
      int& sayi = ic_->kulak_sayilari[bilgi->uid];
      json c;
      unsigned durum = 429;
      if (sayi >= Sunucu::Ic::kKulakGunluk) {
        c = {{"kod", "kota"}};
      } else {
        auto k = kulak::yorumla(jsonOku(istek.body()), Sunucu::Ic::kKulakGunluk - sayi - 1);
        durum = k.durum;
        c = std::move(k.govde);
        if (durum == 200) ++sayi;
      }
      Yanit y{static_cast<http::status>(durum), 11};
      y.set(http::field::content_type, "application/json");
      y.body() = c.dump(-1, ' ', false, json::error_handler_t::replace);
      return y;
    }
    if (v == http::verb::post && yol == "/denetim/girdi") return girdiDenetimi(istek.body());
    if (v == http::verb::post && yol == "/hype/ver") {
      auto j = jetonluOku(istek.body());
      auto s = ic_->hype_kasasi.ver(ic_->motor.kok(), [&](const Yol& b) { return ic_->motor.belge(b); }, j.kimlik, j.g,
                                    simdiMs());
      for (const auto& [y, d] : s.yazilar) ic_->motor.sunucuYazisi(y, d);
      Yanit y{static_cast<http::status>(s.durum), 11};
      y.set(http::field::content_type, "application/json");
      y.body() = s.govde.dump();
      return y;
    }
    if (v == http::verb::post && yol.starts_with("/gorusme/")) {
      auto c = ic_->gorusme->isle(yol.substr(9), jsonOku(istek.body()));
      Yanit y{static_cast<http::status>(c.durum), 11};
      y.set(http::field::content_type, "application/json");
      y.body() = c.govde.dump(-1, ' ', false, json::error_handler_t::replace);
      return y;
    }
    if (v == http::verb::post && yol == "/ses/tasi") return sesTasi(istek.body());
    if (v == http::verb::post && yol == "/aktarma") return aktarma(istek.body());
    return std::nullopt;
  }

  // A free entry of a profile field, once the page's own rules passed it: signed-in callers
  // only; refuses what no field may hold (control characters, over-long text) and gives the
  // entry back with its blanks closed up.
  Yanit girdiDenetimi(const std::string& metin) {
    static const std::set<std::string> alanlar = {"enstruman", "daw", "ses_karti", "kulaklik",
                                                  "mikrofon", "uzmanlik", "yetenek"};
    auto istek = jetonluOku(metin);
    if (!istek.kimlik) return hataYaniti(401, "auth/invalid-user-token");
    auto alan = istek.alan("alan"), girdi = istek.alan("metin");
    if (!alanlar.contains(alan)) return hataYaniti(400, "gecersiz");
    std::string deger;
    std::size_t harf = 0;
    bool bosluk = false;
    for (unsigned char c : girdi) {
      if (c < 0x20 || c == 0x7f) return jsonYaniti(json{{"karar", "red"}, {"sebep", "Anlamlı bir ad yaz."}});
      if (c == ' ') {
        bosluk = !deger.empty();
        continue;
      }
      if (bosluk) deger += ' ', ++harf;
      bosluk = false;
      deger += static_cast<char>(c);
      if ((c & 0xC0) != 0x80) ++harf;  // UTF-8 lead bytes: one per character
    }
    if (harf < 2) return jsonYaniti(json{{"karar", "red"}, {"sebep", "Çok kısa."}});
    if (harf > 60) return jsonYaniti(json{{"karar", "red"}, {"sebep", "En fazla 60 karakter."}});
    return jsonYaniti(json{{"karar", "uygun"}, {"deger", deger}});
  }

  // Deleting a message of a community text channel (or of a voice channel's room chat, "ses")
  // for someone who is not its author
  // (the author may too): owner, administrators, or a member whose roles hold the
  // message-management right and who outranks the author.
  Yanit sohbetSil(const std::string& metin) {
    auto istek = jetonluOku(metin);
    auto alan = [&](const char* a) { return istek.alan(a); };
    const auto& kimlik = istek.kimlik;
    if (!kimlik) return hataYaniti(401, "auth/invalid-user-token");
    auto tur = istek.g.is_object() && istek.g.contains("tur") ? alan("tur") : "kanal";
    auto cid = alan("topluluk"), kanal = alan("kanal"), mesaj = alan("mesaj");
    auto parca = [&](const std::string& p) { return !p.empty() && anahtarGecerli(p, ic_->motor.sinir()); };
    if ((tur != "kanal" && tur != "ses") || !parca(cid) || !parca(kanal) || !parca(mesaj)) return hataYaniti(400, "gecersiz");
    json c = ic_->motor.belge({"communities", cid});
    bool kanalinda = false;
    if (c.is_object() && c.contains("channels") && c["channels"].is_array())
      for (const auto& k : c["channels"])
        if (k.is_object() && k.value("id", json()) == kanal) kanalinda = true;
    // a voice channel's chat lies under the community it belongs to
    Yol y = tur == "ses" ? Yol{"voice_chat", cid, kanal, "messages", mesaj} : Yol{"channels", kanal, "messages", mesaj};
    const json& m = agacAl(ic_->motor.kok(), y);
    if (!kanalinda || m.is_null()) return hataYaniti(404, "yok");
    auto yazar = m.is_object() && m.contains("userId") && m["userId"].is_string() ? m["userId"].get<std::string>() : "";
    // Every community that lists the channel under its own id must grant the delete, so a
    // community made to list another's channel id gains nothing over it.
    auto oku = [&](const Yol& b) { return ic_->motor.belge(b); };
    bool izin = sohbet::herListeleyen(oku, kanal, [&](const json& t, const json&) {
      return yazar == kimlik->uid ||
             ((topluluk::etkinIzinler(t, kimlik->uid) & topluluk::MANAGE_MESSAGES) &&
              topluluk::islemYapabilir(t, kimlik->uid, yazar));
    });
    if (!izin) return hataYaniti(403, "yetki");
    ic_->motor.sunucuYazisi(y, nullptr);
    return bos();
  }

  // A moderator moves a member to another voice channel of the community, or (no `kanal`)
  // takes them out of voice: the order goes to voice_moves/{hedef}, which only its own
  // user writes through the socket, and a removal also drops the member's voice_peers
  // entries in the community's voice channels. Who may: a holder of the move right
  // (owner and administrators hold every right) who outranks the member.
  Yanit sesTasi(const std::string& metin) {
    auto istek = jetonluOku(metin);
    auto alan = [&](const char* a) { return istek.alan(a); };
    const auto& kimlik = istek.kimlik;
    if (!kimlik) return hataYaniti(401, "auth/invalid-user-token");
    auto cid = alan("topluluk"), hedef = alan("hedef"), kanal = alan("kanal");
    auto parca = [&](const std::string& p) { return !p.empty() && anahtarGecerli(p, ic_->motor.sinir()); };
    if (!parca(cid) || !parca(hedef) || (!kanal.empty() && !parca(kanal))) return hataYaniti(400, "gecersiz");
    json c = ic_->motor.belge({"communities", cid});
    // Somebody who is no member (any more) can still be taken out, never moved.
    if (!c.is_object() || (!kanal.empty() && !topluluk::uye(c, hedef))) return hataYaniti(404, "yok");
    if (!(topluluk::etkinIzinler(c, kimlik->uid) & topluluk::MOVE_MEMBERS) ||
        !topluluk::islemYapabilir(c, kimlik->uid, hedef))
      return hataYaniti(403, "yetki");
    // Every community listing a voice room must grant it, as for the chat delete.
    sohbet::BelgeOkur oku = [&](const Yol& b) { return ic_->motor.belge(b); };
    auto odaYetkisi = [&](const std::string& oda) { return sohbet::sesTasiyici(oku, oda, kimlik->uid, hedef); };
    std::vector<json> sesKanallari;
    if (c.contains("channels") && c["channels"].is_array())
      for (const auto& k : c["channels"])
        if (k.is_object() && k.value("type", json()) == "voice" && k.value("id", json()).is_string() &&
            parca(k["id"].get<std::string>()))
          sesKanallari.push_back(k);
    // The name in the order is the mover's own profile name, not one the request claims.
    json profil = ic_->motor.belge({"users", kimlik->uid});
    std::string kim = profil.is_object() && profil.value("fullName", json()).is_string()
                          ? profil["fullName"].get<std::string>() : "";
    if (kim.empty() && profil.is_object() && profil.value("displayName", json()).is_string())
      kim = profil["displayName"].get<std::string>();
    if (kim.empty()) kim = "Yetkili";
    auto simdi = std::chrono::duration_cast<std::chrono::milliseconds>(
                     std::chrono::system_clock::now().time_since_epoch()).count();
    if (!kanal.empty()) {
      auto k = std::find_if(sesKanallari.begin(), sesKanallari.end(), [&](const json& x) { return x["id"] == kanal; });
      if (k == sesKanallari.end()) return hataYaniti(404, "yok");
      if (!odaYetkisi(kanal)) return hataYaniti(403, "yetki");
      ic_->motor.sunucuYazisi({"voice_moves", hedef}, {{"channelId", kanal},
                                                        {"channelName", k->value("name", json(""))},
                                                        {"by", kim},
                                                        {"at", simdi}});
      return bos();
    }
    ic_->motor.sunucuYazisi({"voice_moves", hedef}, {{"cikar", true}, {"by", kim}, {"at", simdi}});
    int cikarilan = 0;
    for (const auto& k : sesKanallari) {
      auto oda = k["id"].get<std::string>();
      if (!odaYetkisi(oda)) continue;
      // Its registration, addresses and signals go with its participant records.
      int esler = 0;
      auto silinecek = odadanCikar(ic_->motor.kok(), oda, hedef, &esler);
      if (!silinecek.empty()) ic_->motor.sunucuYazilari(silinecek);
      cikarilan += esler;
    }
    return jsonYaniti(json{{"cikarilan", cikarilan}});
  }

  // The relay list with a ticket for the relay id the signed-in user names.
  Yanit aktarma(const std::string& metin) {
    if (!ic_->aktarma_yolu) return hataYaniti(404, "yok");
    auto istek = jetonluOku(metin);
    auto alan = [&](const char* a) { return istek.alan(a); };
    const auto& kimlik = istek.kimlik;
    if (!kimlik) return hataYaniti(401, "auth/invalid-user-token");
    auto [durum, govde] = ic_->aktarma_yolu(kimlik->uid, alan("aktarma"));
    Yanit y{static_cast<http::status>(durum), 11};
    y.set(http::field::content_type, "application/json");
    y.body() = std::move(govde);
    return y;
  }

  Yanit dosyaVer(const std::string& yol, std::string_view aralikBasligi) {
    auto d = ic_->dosyalar ? ic_->dosyalar->oku(yol) : std::nullopt;
    if (!d) return hataYaniti(404, "yok");
    auto boyut = d->first.size();
    auto aralik = aralikCoz(aralikBasligi, boyut);
    Yanit y{aralik.tur == Aralik::Parca          ? http::status::partial_content
            : aralik.tur == Aralik::Karsilanamaz ? http::status::range_not_satisfiable
                                                 : http::status::ok,
            11};
    y.set(http::field::accept_ranges, "bytes");
    y.set(http::field::content_type, d->second);
    y.set("X-Content-Type-Options", "nosniff");
    // Never a page of this origin, whatever the bytes are.
    y.set("Content-Security-Policy", "sandbox; default-src 'none'");
    y.set(http::field::cache_control, "public, max-age=31536000, immutable");
    if (!d->second.starts_with("image/") && !d->second.starts_with("audio/") && !d->second.starts_with("video/"))
      y.set(http::field::content_disposition, "attachment");
    y.set(http::field::access_control_allow_origin, "*");
    if (aralik.tur == Aralik::Karsilanamaz) {
      y.set(http::field::content_range, "bytes */" + std::to_string(boyut));
    } else if (aralik.tur == Aralik::Parca) {
      y.set(http::field::content_range, "bytes " + std::to_string(aralik.bas) + "-" + std::to_string(aralik.son) +
                                            "/" + std::to_string(boyut));
      y.body() = d->first.substr(aralik.bas, aralik.son - aralik.bas + 1);
    } else {
      y.body() = std::move(d->first);
    }
    return y;
  }

  void isle(http::request<http::string_body> istek) {
    std::string hedef(istek.target());
    std::string yol = hedef.substr(0, hedef.find('?'));
    if (websocket::is_upgrade(istek)) {
      auto koken = std::string(istek[http::field::origin]);
      if (yol != "/agac" || !ic_->istekKokeniIzinli(koken)) {
        std::cerr << "quvana-sunucu: WebSocket reddedildi (koken " << koken << ")\n";
        return yanitla(hataYaniti(403, "koken"));
      }
      akis_.expires_never();
      std::make_shared<WsOturum>(ic_, akis_.release_socket(), std::move(yer_))->baslat(std::move(istek));
      return;
    }
    koken_ = std::string(istek[http::field::origin]);
    canli_ = istek.keep_alive();
    if (istek.method() == http::verb::options) {
      Yanit y{http::status::no_content, 11};
      return yanitla(std::move(y));
    }
    if (istek.method() == http::verb::get && yol.starts_with("/dosya/")) return yanitla(dosyaVer(yol.substr(7), std::string(istek[http::field::range])));
    if (istek.method() == http::verb::post && yol == "/upload") return yanitla(yukle(istek));
    if (auto a = analizYolu(istek, yol)) return yanitla(std::move(*a));
    if (istek.method() == http::verb::get && yol == "/api/search") return yanitla(sozAramasi(hedef));
    if (istek.method() == http::verb::get && yol == "/hype/toplam") {
      // Totals are public: the signed-out card page shows them.
      auto uid = sorguDegeri(hedef, "uid");
      const json& h = uid.empty() || uid.find('/') != std::string::npos ? json() : agacAl(ic_->motor.kok(), {"hype", uid});
      Yanit y{http::status::ok, 11};
      y.set(http::field::content_type, "application/json");
      y.set(http::field::access_control_allow_origin, "*");
      y.body() = json{{"toplam", h.is_object() && h.value("toplam", json()).is_number() ? h["toplam"] : json(0)}}.dump();
      return yanitla(std::move(y));
    }
    if (auto g = gecit(istek, yol)) return yanitla(std::move(*g));
    if (istek.method() == http::verb::get && yol == "/connect/indir.php") {
      Yanit y{http::status::found, 11};
      y.set(http::field::cache_control, "no-store");
      y.set(http::field::location, connectIndirmeAdresi(ic_->ayar.guncelleme_dizini));
      return yanitla(std::move(y));
    }
    if (istek.method() == http::verb::get) {
      if (auto g = guncellemeDosyasi(ic_->ayar.guncelleme_dizini, yol)) {
        Yanit y{static_cast<http::status>(g->durum), 11};
        if (g->durum == 200) {
          y.set(http::field::content_type, g->tur);
          y.set("X-Content-Type-Options", "nosniff");
          if (g->tur == "application/octet-stream") y.set(http::field::content_disposition, "attachment");
          y.body() = std::move(g->icerik);
        }
        return yanitla(std::move(y));
      }
    }
    if (istek.method() == http::verb::get && !ic_->ayar.site_dizini.empty()) {
      if (auto d = siteSayfasi(ic_->ayar.site_dizini, yol)) {
        Yanit y{http::status::ok, 11};
        y.set(http::field::content_type, d->second);
        y.set("X-Content-Type-Options", "nosniff");
        y.body() = std::move(d->first);
        return yanitla(std::move(y));
      }
    }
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
      govde = jsonOku(istek.body());
      if (govde.is_discarded()) return yanitla(hataYaniti(400, "gecersiz"));
    }
    std::string jeton;
    auto yetki = std::string(istek[http::field::authorization]);
    if (yetki.starts_with("Bearer ")) jeton = yetki.substr(7);

    if (yol.starts_with("/hesap/")) {
      if (yol == "/hesap/kayit") {
        auto simdi = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::steady_clock::now().time_since_epoch()).count();
        if (ic_->kayitlar.say(adres_, simdi) >= ic_->ayar.kayit_siniri)
          return yanitla(hataYaniti(429, "auth/too-many-requests"));
        ic_->kayitlar.ekle(adres_, simdi);
      }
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
      } else if (yol == "/test/hype-dakika") {
        // the earning minutes run now instead of waiting for the clock, "kaydir" ms away from now
        int n = govde.is_object() && govde["dakika"].is_number_integer() ? govde["dakika"].get<int>() : 1;
        std::int64_t kaydir = govde.is_object() && govde["kaydir"].is_number_integer() ? govde["kaydir"].get<std::int64_t>() : 0;
        for (int i = 0; i < std::clamp(n, 0, 300); ++i) ic_->hypeDakikasi(simdiMs() + kaydir);
        y.body() = json{{"tamam", true}}.dump();
      } else if (yol == "/test/belge" && govde.is_object() && govde["yol"].is_string()) {
        // a document written as the server writes it, past the rules (null removes it)
        auto y2 = yolCoz(govde["yol"].get<std::string>(), ic_->motor.sinir());
        json veri = govde.contains("veri") ? govde["veri"] : json(nullptr);
        if (!y2 || y2->empty() || y2->size() % 2 != 0 || !(veri.is_object() || veri.is_null()))
          return yanitla(hataYaniti(400, "yol"));
        ic_->motor.sunucuBelgeYazisi({{*y2, veri}});
        y.body() = json{{"tamam", true}}.dump();
      } else if (yol == "/test/agac" && govde.is_object() && govde["degerler"].is_object()) {
        // tree values written as the server writes them, past the rules and the chat pace
        std::vector<std::pair<Yol, json>> yazilar;
        for (const auto& [m, v] : govde["degerler"].items()) {
          auto y2 = yolCoz(m, ic_->motor.sinir());
          if (!y2 || y2->empty()) return yanitla(hataYaniti(400, "yol"));
          yazilar.emplace_back(std::move(*y2), v);
        }
        ic_->motor.sunucuYazilari(yazilar);
        y.body() = json{{"tamam", true}}.dump();
      } else if (yol == "/test/tohum" && govde.is_object() && govde["jeton"].is_string()) {
        // seeds for the account whose token it is, not for a named one
        auto kimlik = ic_->hesaplar.kimlik(govde["jeton"].get<std::string>());
        if (!kimlik) return yanitla(hataYaniti(401, "auth/invalid-user-token"));
        auto& m = ic_->motor;
        auto t = gelistirmeTohumu(kimlik->uid, [&](const Yol& b) { return !m.belge(b).is_null(); },
                                  static_cast<double>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                                          std::chrono::system_clock::now().time_since_epoch())
                                                          .count()));
        if (!t.belgeler.empty()) m.sunucuBelgeYazisi(t.belgeler);
        for (const auto& [y2, v] : t.agac) m.sunucuYazisi(y2, v);
        y.body() = json{{"yazilan", t.belgeler.size()}}.dump();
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
    if (!cop_) cop_ = std::make_unique<std::array<char, 16384>>();
    akis_.async_read_some(asio::buffer(*cop_), [self, toplam](beast::error_code ec, std::size_t n) {
      if (!ec) self->bosalt(toplam + n);
    });
  }

  std::shared_ptr<Sunucu::Ic> ic_;
  beast::tcp_stream akis_;
  beast::flat_buffer tampon_;
  std::unique_ptr<std::array<char, 16384>> cop_;  // only while draining after a refusal
  std::optional<http::request_parser<http::string_body>> ayristirici_;
  std::string koken_;
  std::string adres_;  // the client's address
  std::unique_ptr<BaglantiYeri> yer_;
  std::string uid_;    // the account of a checked bearer token
  bool yukleme_ = false;
  bool analiz_ = false;  // POST /analiz, read like an upload
  std::unique_ptr<YuklemeYeri> yukleme_yeri_;
  bool canli_ = false;
};

// --- Server ------------------------------------------------------------------

Sunucu::Ic::Ic(asio::io_context& io_, SunucuAyarlari a, Depo& d, const Kurallar& k, Hesaplar& h, Sinirlar s,
               Dosyalar* f)
    : io(io_), ayar(std::move(a)), depo(d), hesaplar(h), dosyalar(f), kabul(io_), kabul_bekle(io_),
      motor(d, k, s, [this](std::uint64_t no, std::string m) { gonder(no, std::move(m)); },
            [this](const std::string& j) { return hesaplar.kimlik(j); },
            [] {
              return static_cast<double>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                             std::chrono::system_clock::now().time_since_epoch())
                                             .count());
            }),
      kayitlar(ayar.kayit_penceresi),
      hype_saati(io_) {
  motor.ertelemeAyarla([this](std::function<void()> is) {
    asio::post(io, [zayif = weak_from_this(), is = std::move(is)] {
      if (zayif.lock()) is();
    });
  });
  gorusme = std::make_unique<gorusme::Kapi>(gorusme::Kapi::Ortam{
      [this](const Yol& y) { return agacAl(motor.kok(), y); },
      [this](const Yol& y, const json& d) { motor.sunucuYazisi(y, d); },
      [this](const std::string& j) -> std::optional<std::string> {
        auto k = hesaplar.kimlik(j);
        return k ? std::optional(k->uid) : std::nullopt;
      },
      [] {
        return static_cast<std::int64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                             std::chrono::steady_clock::now().time_since_epoch())
                                             .count());
      },
      [](std::size_t n) {
        std::string s;
        for (std::size_t i = 0; i < n; ++i)
          s += gorusme::kKodAlfabesi[randombytes_uniform(static_cast<std::uint32_t>(gorusme::kKodAlfabesi.size()))];
        return s;
      }});
}

BaglantiYeri::BaglantiYeri(Sunucu::Ic& ic, std::string adres) : ic_(ic), adres_(std::move(adres)) {
  ++ic_.adres_baglantilari[adres_];
  ic_.tepe_baglanti = std::max(ic_.tepe_baglanti, ++ic_.acik_baglanti);
}

BaglantiYeri::~BaglantiYeri() {
  if (--ic_.adres_baglantilari[adres_] == 0) ic_.adres_baglantilari.erase(adres_);
  --ic_.acik_baglanti;
  // After a wave of connections has gone, hand the freed heap back to the system.
  if (ic_.tepe_baglanti >= 512 && ic_.acik_baglanti < ic_.tepe_baglanti / 4) {
    ic_.tepe_baglanti = ic_.acik_baglanti;
    asio::post(ic_.io, [] { ::malloc_trim(0); });
  }
}

bool Sunucu::Ic::gunlukPayi(const std::string& anahtar, std::size_t bayt, Pay sinir) {
  auto gun = bugun();
  if (!kayit_toplami.sigar("", bayt, ayar.kayit_gunde, gun) || !gunluk_paylari.al(anahtar, bayt, sinir, gun))
    return false;
  return kayit_toplami.al("", bayt, ayar.kayit_gunde, gun);
}

void Sunucu::Ic::kuyrukTasiyorsa() {
  while (toplam_kuyruk > ayar.toplam_kuyruk) {
    std::shared_ptr<WsOturum> en;
    for (auto& [no, w] : oturumlar)
      if (auto o = w.lock(); o && (!en || o->kuyrukBayt() > en->kuyrukBayt())) en = o;
    if (!en || en->kuyrukBayt() == 0) return;
    en->kapat();
  }
}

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

void Sunucu::Ic::hypeSaatiKur() {
  hype_saati.expires_after(std::chrono::minutes(1));
  std::weak_ptr<Ic> zayif = shared_from_this();
  hype_saati.async_wait([zayif](beast::error_code e) {
    auto self = zayif.lock();
    if (e || !self) return;
    self->hypeDakikasi(simdiMs());
    self->hypeSaatiKur();
  });
}

void Sunucu::Ic::kabulEt() {
  auto self = shared_from_this();
  kabul.async_accept([self](beast::error_code ec, tcp::socket s) {
    if (!self->kabul.is_open()) return;  // the server is stopping
    if (!ec) {
      beast::error_code e;
      auto uc = s.remote_endpoint(e);
      std::string adres = e ? std::string() : uc.address().to_string();
      auto acik = self->adres_baglantilari.find(adres);
      if (self->ayar.adres_baglanti && acik != self->adres_baglantilari.end() && acik->second >= self->ayar.adres_baglanti) {
        // One address may not take every place: the others' connections stay served.
        s.close(e);
        return self->kabulEt();
      }
      // Small messages go out at once; batching them only adds latency here.
      s.set_option(tcp::no_delay(true), e);
      std::make_shared<HttpOturum>(self, std::move(s), std::move(adres))->oku();
      return self->kabulEt();
    }
    // Out of descriptors (or another passing fault): accepting again at once would only
    // spin; wait a little for connections to end.
    self->kabul_bekle.expires_after(std::chrono::milliseconds(100));
    self->kabul_bekle.async_wait([self](beast::error_code e) {
      if (!e) self->kabulEt();
    });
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
void Sunucu::aktarmaYoluAyarla(AktarmaYolu yol) { ic_->aktarma_yolu = std::move(yol); }
void Sunucu::medyaSunucusuAyarla(std::shared_ptr<gorusme::MedyaSunucusu> m) { ic_->gorusme->medyaAyarla(std::move(m)); }
void Sunucu::turnAyarla(TurnAyarlari turn) { ic_->turn = std::move(turn); }
void Sunucu::kayitDiziniAyarla(std::string dizin) { ic_->kayit_dizini = std::move(dizin); }
void Sunucu::analizAyarla(analiz::IsAyarlari ayar) { ic_->analiz = std::make_unique<analiz::AnalizIsleri>(std::move(ayar)); }

Sunucu::~Sunucu() {
  beast::error_code ec;
  ic_->kabul.close(ec);
  ic_->kabul_bekle.cancel();
  ic_->hype_saati.cancel();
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
  // Under test the earning minutes come from /test/hype-dakika only, so totals stay exact.
  if (!ic_->ayar.test) ic_->hypeSaatiKur();
}

unsigned short Sunucu::port() const { return ic_->kabul.local_endpoint().port(); }

}  // namespace quvana::sunucu
