// The server's shared state: settings, the stores, the tree engine, the allowances and
// the open connections. The routes and the sessions all work on it.
#pragma once
#include "ag/sunucu.hpp"
#include "sinir/pencere.hpp"
#include "sistem/durum.hpp"
#include "soz/arama.hpp"
#include "hype/hype.hpp"

#include <boost/beast/core.hpp>

#include <limits>
#include <unordered_map>

namespace quvana::sunucu {

namespace asio = boost::asio;
namespace beast = boost::beast;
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

}  // namespace quvana::sunucu
