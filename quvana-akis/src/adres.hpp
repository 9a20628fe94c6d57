// A UDP socket address (IPv4 or IPv6) with the comparisons the network needs.
#pragma once

#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace akis {

struct Adres {
  sockaddr_storage ss{};
  socklen_t uzunluk = 0;

  // "1.2.3.4:5" or "[::1]:5"; nothing on any fault.
  static std::optional<Adres> oku(std::string_view metin);
  static Adres v4(std::uint32_t ip_host_sirasi, std::uint16_t port);
  static Adres soketten(const sockaddr* sa, socklen_t n);

  bool bos() const { return uzunluk == 0; }
  int aile() const { return ss.ss_family; }
  std::uint16_t port() const;
  // Exact equality: family, address, port (IPv6 also flow information and scope).
  bool operator==(const Adres& o) const;
  bool ayni_ip(const Adres& o) const;
  bool belirsiz() const;      // 0.0.0.0 or ::
  bool geri_donus() const;    // 127.0.0.0/8 or ::1
  bool ozel_ag() const;       // private or link-local
  std::string ip_metni() const;
  std::string metin() const;  // "1.2.3.4:5", "[::1]:5"

  const sockaddr* sa() const { return reinterpret_cast<const sockaddr*>(&ss); }
};

// Debug-style optional formatting used in log lines: Some(x) or None.
std::string secimli(const std::optional<Adres>& a);
std::string secimli_metin(const std::optional<std::string>& s);

}  // namespace akis
