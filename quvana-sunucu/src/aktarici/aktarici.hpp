// UDP relay for "QVA1" frames: a client registers its 8-byte relay id with a
// ticket signed for that id, proves its address with a cookie, and from then on
// receives every frame another registered client forwards to that id.
#pragma once

#include <utility>  // before Boost 1.74 asio under C++20

#include <boost/asio.hpp>

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace quvana::sunucu {

using AktariciAnahtari = std::array<std::uint8_t, 32>;
using AktarmaKimligi = std::array<std::uint8_t, 8>;

// Ticket: u32 big-endian expiry (Unix seconds) and 24 bytes of
// HMAC-SHA256(key, "QVA1 bilet" || expiry || relay id): 28 bytes, 56 hex digits
// as text. It registers only the id it was issued for.
std::vector<std::uint8_t> aktarici_bileti(const AktariciAnahtari& anahtar, std::uint32_t bitis_unix,
                                          const AktarmaKimligi& kimlik);
bool aktarici_bileti_gecerli(const AktariciAnahtari& anahtar, std::span<const std::uint8_t> bilet,
                             const AktarmaKimligi& kimlik, std::int64_t simdi_unix);

struct AktariciAyarlari {
  AktariciAnahtari anahtar{};  // signs tickets; shared with whoever issues them
  std::chrono::seconds kayit_omru{30};  // a registration not renewed within this ends
  std::size_t en_cok_kayit = 10000;
  std::size_t en_cok_ip_basina = 32;  // live registrations from one IP address (all its ports)
  std::function<std::int64_t()> unix_saat;  // empty: the system clock
};

// The relay's state and rules, apart from the socket.
class AktariciCekirdek {
 public:
  using Uc = boost::asio::ip::udp::endpoint;
  using An = std::chrono::steady_clock::time_point;
  struct Giden {
    Uc hedef;
    std::vector<std::uint8_t> veri;
  };

  explicit AktariciCekirdek(AktariciAyarlari ayarlar);
  // One datagram from `kaynak`; appends what to send.
  void isle(std::span<const std::uint8_t> veri, const Uc& kaynak, An simdi, std::vector<Giden>& giden);
  std::size_t kayit_sayisi() const { return kimlikler_.size(); }

 private:
  using Kimlik = AktarmaKimligi;
  struct Kayit {
    Uc adres;
    An son;
  };
  std::array<std::uint8_t, 16> cerez(const Uc& kaynak, const Kimlik& kimlik, std::int64_t dilim) const;
  void eskileri_at(An simdi);
  // May kaynak hold kimlik now? Renewals yes; a live id held elsewhere, a full table or
  // a full address no.
  bool alabilir(const Kimlik& kimlik, const Uc& kaynak, An simdi) const;
  void sil(std::map<Kimlik, Kayit>::iterator it);

  AktariciAyarlari ayar_;
  std::array<std::uint8_t, 32> cerez_anahtari_{};
  std::map<Kimlik, Kayit> kimlikler_;
  std::map<Uc, Kimlik> adresler_;
  std::map<boost::asio::ip::address, std::size_t> ip_sayilari_;
  An son_temizlik_{};
};

// Issues tickets to signed-in users, each for the relay id the user names. A user gets
// at most en_cok_bilet tickets within one ticket lifetime, and an id asked for by one
// user is not issued to another until that user's ticket for it has run out.
struct BiletciAyarlari {
  AktariciAnahtari anahtar{};
  std::string adres;  // "host:port" the clients send to
  std::string tarayici_adresi;  // the browser face's address ("wt" of the list); empty: none
  std::int64_t bilet_omru = 7200;  // s
  std::size_t en_cok_bilet = 60;
  std::size_t en_cok_kullanici = 100000;  // users tracked for the limit
  std::size_t en_cok_kimlik = 200000;     // ids tracked for their owner
};

class AktariciBiletci {
 public:
  explicit AktariciBiletci(BiletciAyarlari ayar) : ayar_(std::move(ayar)) {}
  struct Yanit {
    unsigned durum;
    std::string govde;  // JSON
  };
  // The relay list for user uid, with a ticket for the relay id `aktarma` (16 hex digits).
  Yanit ver(const std::string& uid, const std::string& aktarma, std::int64_t simdi_unix);

 private:
  struct Sayac {
    std::int64_t bas = 0;
    std::size_t sayi = 0;
  };
  struct Sahip {
    std::string uid;
    std::int64_t bitis = 0;
  };
  BiletciAyarlari ayar_;
  std::map<std::string, Sayac> verilen_;
  std::map<AktarmaKimligi, Sahip> sahipler_;
};

class AktariciServisi {
 public:
  // Binds at once (port 0: the system picks one); throws when the address is taken.
  AktariciServisi(boost::asio::io_context& io, const std::string& adres, unsigned short port, AktariciAyarlari ayarlar);
  ~AktariciServisi();
  void baslat();
  void durdur();
  unsigned short port() const;
  const std::string& adres() const;

  // Datagram sessions of another face (the browser's), known to the relay by `uc` as a UDP
  // client is by its address: what the relay sends to `uc` goes to `gonder`, not to the
  // socket. Callable from any thread; the work runs on the service's strand.
  using Gonderici = std::function<void(std::vector<std::uint8_t>)>;
  void oturumEkle(const AktariciCekirdek::Uc& uc, Gonderici gonder);
  void oturumdanGelen(const AktariciCekirdek::Uc& uc, std::vector<std::uint8_t> veri);
  void oturumSil(const AktariciCekirdek::Uc& uc);

  struct Ic;

 private:
  std::shared_ptr<Ic> ic_;
};

}  // namespace quvana::sunucu
