// UDP relay for "QVA1" frames: a client registers its 8-byte relay id with a
// signed ticket, proves its address with a cookie, and from then on receives
// every frame another registered client forwards to that id.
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

// Ticket: u32 big-endian expiry (Unix seconds) and 24 bytes of
// HMAC-SHA256(key, "QVA1 bilet" || expiry): 28 bytes, 56 hex digits as text.
std::vector<std::uint8_t> aktarici_bileti(const AktariciAnahtari& anahtar, std::uint32_t bitis_unix);
bool aktarici_bileti_gecerli(const AktariciAnahtari& anahtar, std::span<const std::uint8_t> bilet,
                             std::int64_t simdi_unix);

struct AktariciAyarlari {
  AktariciAnahtari anahtar{};  // signs tickets; shared with whoever issues them
  std::chrono::seconds kayit_omru{30};  // a registration not renewed within this ends
  std::size_t en_cok_kayit = 10000;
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
  using Kimlik = std::array<std::uint8_t, 8>;
  struct Kayit {
    Uc adres;
    An son;
  };
  std::array<std::uint8_t, 16> cerez(const Uc& kaynak, const Kimlik& kimlik, std::int64_t dilim) const;
  void eskileri_at(An simdi);

  AktariciAyarlari ayar_;
  std::array<std::uint8_t, 32> cerez_anahtari_{};
  std::map<Kimlik, Kayit> kimlikler_;
  std::map<Uc, Kimlik> adresler_;
  An son_temizlik_{};
};

class AktariciServisi {
 public:
  // Binds at once (port 0: the system picks one); throws when the address is taken.
  AktariciServisi(boost::asio::io_context& io, const std::string& adres, unsigned short port, AktariciAyarlari ayarlar);
  ~AktariciServisi();
  void baslat();
  void durdur();
  unsigned short port() const;

  struct Ic;

 private:
  std::shared_ptr<Ic> ic_;
};

}  // namespace quvana::sunucu
