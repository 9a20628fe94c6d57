#include "ag/sunucu.hpp"

#include "ag/ic.hpp"
#include "ag/ws_oturum.hpp"
#include "ag/yollar.hpp"
#include "agac/yol.hpp"
#include "gorusme/gorusme.hpp"
#include "sinir/gunluk_pay.hpp"

#include <boost/beast/http.hpp>
#include <sodium.h>
#include <malloc.h>

#include <array>
#include <algorithm>
#include <iostream>
#include <optional>

namespace quvana::sunucu {

// --- HTTP --------------------------------------------------------------------

// One HTTP connection: reads a request, checks what its header alone tells, hands it to
// the route table and writes the answer back.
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
        return self->yanitla(hataYaniti(431, "baslik_buyuk"));
      }
      if (bozukCerceve(ec)) {
        self->canli_ = false;
        return self->yanitla(hataYaniti(400, "gecersiz"));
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
          return self->yanitla(self->yukleme_ ? self->yuklemeRet(413, "Dosya çok büyük")
                                              : hataYaniti(413, "buyuk"));
        }
        if (bozukCerceve(ec2)) {
          self->canli_ = false;
          return self->yanitla(hataYaniti(400, "gecersiz"));
        }
        if (ec2) return;
        self->isle(self->ayristirici_->release());
        self->yukleme_yeri_.reset();
      });
    });
  }

 private:
  static constexpr std::uint32_t baslik_siniri = 8192;

  // A parse error of the request's framing (not the client going away or a timeout).
  static bool bozukCerceve(const beast::error_code& ec) {
    if (!ec || ec.category() != beast::error_code(http::error::bad_method).category()) return false;
    return ec != http::error::end_of_stream && ec != http::error::partial_message && ec != http::error::need_more &&
           ec != http::error::header_limit && ec != http::error::body_limit && ec != http::error::short_read;
  }

  // What can be judged from the header alone, before any of the body is read: the origin
  // and content type of state-changing routes, the token and size of uploads and log
  // reports, and the number of uploads in flight.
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
    auto buyuk = [&] { return yukleme_ ? yuklemeRet(413, "Dosya çok büyük") : hataYaniti(413, "buyuk"); };
    auto uzunluk = ayristirici_->content_length();
    if (uzunluk && *uzunluk > sinir) return buyuk();
    ayristirici_->body_limit(sinir);
    if (baslik.method() != http::verb::post || (ic_->ayar.test && yol.starts_with("/test/"))) return std::nullopt;

    // A foreign page can send "simple" requests without asking first: refuse its origin,
    // and any type that a form or a plain fetch can send without a preflight.
    if (!ic_->istekKokeniIzinli(koken_)) {
      std::cerr << "quvana-sunucu: istek reddedildi (koken " << koken_ << ")\n";
      return yukleme_ ? yuklemeRet(403, "Bu kökenden yükleme yapılamaz") : hataYaniti(403, "koken");
    }
    auto tur = icerikTuru(std::string(baslik[http::field::content_type]));
    bool tur_uygun = yukleme_ || tur == "application/json" ||
                     (metinYolu(yol) && tur == "text/plain") ||
                     (yol == "/hesap/sifirla" && tur == "application/x-www-form-urlencoded");
    if (!tur_uygun) return hataYaniti(415, "icerik_turu");

    if (yukleme_ || yol == "/gunluk") {
      auto bilgi = baslikJetonu(ic_->hesaplar, baslik);
      if (!bilgi) return yukleme_ ? yuklemeRet(401, "Oturum gerekli") : hataYaniti(401, "auth/invalid-user-token");
      uid_ = bilgi->uid;
    }
    if (analiz_ && !ic_->analiz) return yuklemeRet(404, "Analiz bu sunucuda kapalı");
    // An account past its day's uploads is told so before it sends the body.
    if (yukleme_ && !analiz_ && ic_->dosyalar &&
        !ic_->yukleme_paylari.sigar(uid_, uzunluk.value_or(0), ic_->ayar.yukleme_gunde, bugun()))
      return yuklemeRet(429, "Günlük yükleme sınırı doldu");
    if (yukleme_ && (ic_->dosyalar || analiz_)) {
      auto it = ic_->yukleyenler.find(uid_);
      if (ic_->yuklemeler >= ic_->ayar.yukleme_sayisi ||
          (it != ic_->yukleyenler.end() && it->second >= ic_->ayar.kullanici_yukleme))
        return yuklemeRet(503, "Sunucu meşgul, biraz sonra yeniden dene");
      yukleme_yeri_ = std::make_unique<YuklemeYeri>(*ic_, uid_);
    }
    return std::nullopt;
  }

  // Upload refusals in the form the route being read answers in.
  Yanit yuklemeRet(unsigned durum, const std::string& mesaj) const { return yuklemeHatasi(durum, mesaj, analiz_); }

  void isle(http::request<http::string_body> istek) {
    if (websocket::is_upgrade(istek)) {
      std::string hedef(istek.target());
      auto koken = std::string(istek[http::field::origin]);
      if (hedef.substr(0, hedef.find('?')) != "/agac" || !ic_->istekKokeniIzinli(koken)) {
        std::cerr << "quvana-sunucu: WebSocket reddedildi (koken " << koken << ")\n";
        return yanitla(hataYaniti(403, "koken"));
      }
      akis_.expires_never();
      std::make_shared<WsOturum>(ic_, akis_.release_socket(), std::move(yer_))->baslat(std::move(istek));
      return;
    }
    koken_ = std::string(istek[http::field::origin]);
    canli_ = istek.keep_alive();
    auto self = shared_from_this();
    yonlendir(*ic_, HttpIstegi(istek, adres_, uid_), [self](Yanit y) { self->yanitla(std::move(y)); });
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
