// HTTP and WebSocket front of the server: the accounts routes under /hesap/, the tree
// database's WebSocket at /agac, test control under /test/ (only with the test flag).
#pragma once
#include "agac/motor.hpp"
#include "analiz/isler.hpp"
#include "dosya/dosyalar.hpp"
#include "gorusme/gorusme.hpp"
#include "hesap/hesaplar.hpp"
#include "sinir/gunluk_pay.hpp"
#include "turn/turn.hpp"

#include <boost/asio.hpp>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace quvana::sunucu {

struct SunucuAyarlari {
  std::string adres = "127.0.0.1";
  unsigned short port = 7850;
  // Origins whose pages may call the server ("*" = any).
  std::vector<std::string> kokenler = {"qvapp://localhost", "http://127.0.0.1:1420", "http://localhost:1420"};
  bool test = false;
  // The built web page served at "/" (empty = none).
  std::string site_dizini;
  // The update host's folder: feed, packages, mandatory-version document (empty = none).
  std::string guncelleme_dizini;
  std::size_t http_govde = 64 * 1024;
  std::size_t gunluk_govde = 200 * 1024;  // one log report (POST /gunluk)
  // Log reports kept per account and day: count and bytes.
  std::size_t gunluk_gunde_adet = 64;
  std::size_t gunluk_gunde_bayt = 8u << 20;
  // Usage pings (no account) per client address and day: count and bytes.
  Pay nabiz_adres{300, 1u << 20};
  // Everything kept under the log folder per day, from all callers together.
  Pay kayit_gunde{50000, 256u << 20};
  // Uploads kept per account and day.
  Pay yukleme_gunde{100, 256u << 20};
  // Free disk space kept back: uploads and log files stop short of it (507).
  std::size_t bos_yer = 256u << 20;
  // Bytes waiting for slow clients before a connection is dropped: per connection, per
  // account over its connections, and in all (then the largest queue goes first).
  std::size_t giden_kuyruk = 64u << 20;
  std::size_t kullanici_kuyruk = 64u << 20;
  std::size_t toplam_kuyruk = 256u << 20;
  // Uploads whose bodies are being read at once: in all and per account.
  std::size_t yukleme_sayisi = 4;
  std::size_t kullanici_yukleme = 2;
  // Sign-ups per client address within the window (s).
  std::size_t kayit_siniri = 60;
  // Largest song form sent to POST /analiz.
  std::size_t analiz_govde = 64u << 20;
  std::int64_t kayit_penceresi = 600;
  // Open connections from one client address (HTTP and WebSocket); past it a new one is
  // closed at once.
  std::size_t adres_baglanti = 256;
  // Time a request's header may take to arrive (also the idle wait between requests).
  std::chrono::milliseconds baslik_suresi{10000};
};

class Sunucu {
 public:
  Sunucu(boost::asio::io_context& io, SunucuAyarlari ayar, Depo& depo, const Kurallar& kurallar, Hesaplar& hesaplar,
         Sinirlar sinir, Dosyalar* dosyalar = nullptr);
  ~Sunucu();
  void baslat();  // binds and starts accepting; throws when the address is taken
  unsigned short port() const;
  // The address pages reach the server at (links to uploaded files start with it).
  void genelAdresAyarla(std::string adres);
  // "stun:host:port" offered by GET /turn; empty when no STUN responder runs.
  void stunAdresiAyarla(std::string adres);
  // The TURN server whose time-limited credentials GET /turn hands out; none by default.
  void turnAyarla(TurnAyarlari turn);
  // Folder for log reports and usage pings (POST /gunluk, /studio/nabiz); empty = not kept.
  void kayitDiziniAyarla(std::string dizin);
  // POST /aktarma for a signed-in user: (uid, the relay id the body names) -> status and
  // JSON body. Unset: the route answers 404 (no relay here).
  using AktarmaYolu = std::function<std::pair<unsigned, std::string>(const std::string&, const std::string&)>;
  void aktarmaYoluAyarla(AktarmaYolu yol);
  // Lyric placing and vocal separation jobs (POST /analiz); unset: the routes answer 404.
  void analizAyarla(analiz::IsAyarlari ayar);
  // The media server behind the lesson calls; none by default (tickets answer "sfu-yok").
  void medyaSunucusuAyarla(std::shared_ptr<gorusme::MedyaSunucusu> m);

  struct Ic;

 private:
  std::shared_ptr<Ic> ic_;
  std::unique_ptr<boost::asio::thread_pool> parola_havuzu_;  // password hashing, off the network thread
};

}  // namespace quvana::sunucu
