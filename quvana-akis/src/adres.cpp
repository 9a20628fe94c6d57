/*
 * Turns address text and raw socket addresses into one storage block plus its length, and answers
 * questions about the result. Nearly every query first branches on the stored family and only then
 * views the bytes as the matching IPv4 or IPv6 structure. A default address has family 0 and
 * length 0, so each query needs an answer for that case too. Ports and IPv4 addresses stay in
 * network byte order inside and are swapped at the edges.
 */
#include "adres.hpp"

#include <arpa/inet.h>

#include <charconv>
#include <cstring>

namespace akis {

std::optional<Adres> Adres::oku(std::string_view m) {
  // The last colon splits off the port, so the colons inside an IPv6 address stay in the IP part:
  // "[::1]:5" gives "[::1]" and "5".
  const auto iki = m.rfind(':');
  if (iki == std::string_view::npos || iki + 1 >= m.size()) return std::nullopt;
  std::string_view ip = m.substr(0, iki), port_m = m.substr(iki + 1);
  unsigned port = 0;
  auto [son, hata] = std::from_chars(port_m.data(), port_m.data() + port_m.size(), port);
  // The whole port text must be digits, so "5x" is refused, and the range check comes before the
  // narrowing to 16 bits, where 65541 would turn into 5.
  if (hata != std::errc() || son != port_m.data() + port_m.size() || port > 65535) return std::nullopt;
  Adres a;
  if (ip.size() >= 2 && ip.front() == '[' && ip.back() == ']') {
    std::string s(ip.substr(1, ip.size() - 2));
    std::string kapsam;
    // The scope must be numeric: "[fe80::1%3]:5" gives scope 3, while an interface name such as
    // "%eth0" fails the number parse below.
    if (auto y = s.find('%'); y != std::string::npos) {
      kapsam = s.substr(y + 1);
      s.resize(y);
    }
    sockaddr_in6 s6{};
    s6.sin6_family = AF_INET6;
    s6.sin6_port = htons(static_cast<std::uint16_t>(port));
    if (inet_pton(AF_INET6, s.c_str(), &s6.sin6_addr) != 1) return std::nullopt;
    if (!kapsam.empty()) {
      unsigned id = 0;
      auto [e, h] = std::from_chars(kapsam.data(), kapsam.data() + kapsam.size(), id);
      if (h != std::errc() || e != kapsam.data() + kapsam.size()) return std::nullopt;
      s6.sin6_scope_id = id;
    }
    std::memcpy(&a.ss, &s6, sizeof s6);
    a.uzunluk = sizeof s6;
    return a;
  }
  std::string s(ip);
  sockaddr_in s4{};
  s4.sin_family = AF_INET;
  s4.sin_port = htons(static_cast<std::uint16_t>(port));
  // An IPv6 address without brackets ends up here and is refused, since only dotted IPv4 is
  // accepted.
  if (s.empty() || inet_pton(AF_INET, s.c_str(), &s4.sin_addr) != 1) return std::nullopt;
  std::memcpy(&a.ss, &s4, sizeof s4);
  a.uzunluk = sizeof s4;
  return a;
}

Adres Adres::v4(std::uint32_t ip, std::uint16_t port) {
  Adres a;
  sockaddr_in s4{};
  s4.sin_family = AF_INET;
  s4.sin_port = htons(port);
  s4.sin_addr.s_addr = htonl(ip);
  std::memcpy(&a.ss, &s4, sizeof s4);
  a.uzunluk = sizeof s4;
  return a;
}

Adres Adres::soketten(const sockaddr* sa, socklen_t n) {
  Adres a;
  // The length check keeps the copy inside what the caller supplied. A short or unknown address
  // gives the empty value, which bos() reports.
  if (sa->sa_family == AF_INET && n >= sizeof(sockaddr_in)) {
    std::memcpy(&a.ss, sa, sizeof(sockaddr_in));
    a.uzunluk = sizeof(sockaddr_in);
  } else if (sa->sa_family == AF_INET6 && n >= sizeof(sockaddr_in6)) {
    std::memcpy(&a.ss, sa, sizeof(sockaddr_in6));
    a.uzunluk = sizeof(sockaddr_in6);
  }
  return a;
}

namespace {
const sockaddr_in& d4(const Adres& a) { return *reinterpret_cast<const sockaddr_in*>(&a.ss); }
const sockaddr_in6& d6(const Adres& a) { return *reinterpret_cast<const sockaddr_in6*>(&a.ss); }
}  // namespace

std::uint16_t Adres::port() const {
  if (aile() == AF_INET) return ntohs(d4(*this).sin_port);
  if (aile() == AF_INET6) return ntohs(d6(*this).sin6_port);
  return 0;
}

// Two addresses of the same family that is neither IPv4 nor IPv6, such as two empty ones, count as
// equal.
bool Adres::ayni_ip(const Adres& o) const {
  if (aile() != o.aile()) return false;
  if (aile() == AF_INET) return d4(*this).sin_addr.s_addr == d4(o).sin_addr.s_addr;
  if (aile() == AF_INET6) return std::memcmp(&d6(*this).sin6_addr, &d6(o).sin6_addr, 16) == 0;
  return true;
}

bool Adres::operator==(const Adres& o) const {
  if (!ayni_ip(o) || port() != o.port()) return false;
  if (aile() == AF_INET6)
    return d6(*this).sin6_flowinfo == d6(o).sin6_flowinfo && d6(*this).sin6_scope_id == d6(o).sin6_scope_id;
  return true;
}

bool Adres::belirsiz() const {
  if (aile() == AF_INET) return d4(*this).sin_addr.s_addr == 0;
  if (aile() == AF_INET6) return IN6_IS_ADDR_UNSPECIFIED(&d6(*this).sin6_addr);
  return true;
}

bool Adres::geri_donus() const {
  if (aile() == AF_INET) return (ntohl(d4(*this).sin_addr.s_addr) >> 24) == 127;
  if (aile() == AF_INET6) return IN6_IS_ADDR_LOOPBACK(&d6(*this).sin6_addr);
  return false;
}

bool Adres::ozel_ag() const {
  if (aile() == AF_INET) {
    const std::uint32_t ip = ntohl(d4(*this).sin_addr.s_addr);
    return (ip >> 24) == 10 || (ip >> 20) == 0xAC1 || (ip >> 16) == 0xC0A8 || (ip >> 16) == 0xA9FE;
  }
  if (aile() == AF_INET6) {
    const std::uint8_t* b = d6(*this).sin6_addr.s6_addr;
    // The masks test fc00::/7 and fe80::/10: 0xFD & 0xFE is 0xFC, and 0xBF & 0xC0 is 0x80.
    return (b[0] & 0xFE) == 0xFC || (b[0] == 0xFE && (b[1] & 0xC0) == 0x80);
  }
  return false;
}

std::string Adres::ip_metni() const {
  char t[INET6_ADDRSTRLEN] = {};
  if (aile() == AF_INET) inet_ntop(AF_INET, &d4(*this).sin_addr, t, sizeof t);
  else if (aile() == AF_INET6) inet_ntop(AF_INET6, &d6(*this).sin6_addr, t, sizeof t);
  return t;
}

std::string Adres::metin() const {
  if (aile() == AF_INET6) {
    std::string s = "[" + ip_metni();
    // The scope is written as a number, the form oku() accepts, and left out when zero.
    if (d6(*this).sin6_scope_id) s += "%" + std::to_string(d6(*this).sin6_scope_id);
    return s + "]:" + std::to_string(port());
  }
  return ip_metni() + ":" + std::to_string(port());
}

std::string secimli(const std::optional<Adres>& a) { return a ? "Some(" + a->metin() + ")" : "None"; }

std::string secimli_metin(const std::optional<std::string>& s) { return s ? "Some(\"" + *s + "\")" : "None"; }

}  // namespace akis
