// A scripted STUN server for tests: answers each Binding Request with what the
// script returns for it (nothing, or datagrams sent from this or another socket).
#pragma once

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "adres.hpp"

namespace test {

// Returns a bound IPv4 socket the caller must close, or -1 if the socket, the address text or the
// bind fails. Port 0 takes a free port, which soket_adresi() then reports.
inline int udp_soket(const std::string& ip, std::uint16_t port = 0) {
  int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  const auto a = akis::Adres::oku(ip + ":" + std::to_string(port));
  if (fd < 0 || !a || ::bind(fd, a->sa(), a->uzunluk) != 0) {
    // The socket may already be open when the address or bind fails, so it is closed here.
    if (fd >= 0) ::close(fd);
    return -1;
  }
  return fd;
}

inline akis::Adres soket_adresi(int fd) {
  sockaddr_storage ss{};
  socklen_t l = sizeof ss;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&ss), &l);
  return akis::Adres::soketten(reinterpret_cast<sockaddr*>(&ss), l);
}

// Binding Success Response with the given attributes (type, value).
inline std::vector<std::uint8_t> stun_yaniti(const std::uint8_t* istek,
                                             const std::vector<std::pair<std::uint16_t, std::vector<std::uint8_t>>>& oznitelikler,
                                             std::uint16_t tur = 0x0101) {
  // Starts from the request's 20-byte header, which keeps the magic cookie and transaction id that
  // let the client match the answer to its request. Type and length are overwritten.
  std::vector<std::uint8_t> y(istek, istek + 20);
  y[0] = static_cast<std::uint8_t>(tur >> 8);
  y[1] = static_cast<std::uint8_t>(tur);
  for (const auto& [t, v] : oznitelikler) {
    y.push_back(static_cast<std::uint8_t>(t >> 8));
    y.push_back(static_cast<std::uint8_t>(t));
    // The length field holds the value's size without padding: a 5-byte value says 5 and is
    // followed by three zero bytes.
    y.push_back(static_cast<std::uint8_t>(v.size() >> 8));
    y.push_back(static_cast<std::uint8_t>(v.size()));
    y.insert(y.end(), v.begin(), v.end());
    while (y.size() % 4) y.push_back(0);
  }
  // Known only after the last attribute. It counts padding but not the header: one IPv4 address
  // gives 4 + 8 = 12.
  const std::size_t l = y.size() - 20;
  y[2] = static_cast<std::uint8_t>(l >> 8);
  y[3] = static_cast<std::uint8_t>(l);
  return y;
}

// IPv4 address attribute value; xor applies the magic cookie.
inline std::vector<std::uint8_t> v4_degeri(const akis::Adres& a, bool xorla, std::uint8_t aile = 1) {
  const auto* s4 = reinterpret_cast<const sockaddr_in*>(&a.ss);
  std::uint16_t port = a.port();
  std::uint32_t ip = ntohl(s4->sin_addr.s_addr);
  if (xorla) {
    port ^= 0x2112;
    ip ^= 0x2112A442;
  }
  return {0, aile, static_cast<std::uint8_t>(port >> 8), static_cast<std::uint8_t>(port),
          static_cast<std::uint8_t>(ip >> 24), static_cast<std::uint8_t>(ip >> 16), static_cast<std::uint8_t>(ip >> 8),
          static_cast<std::uint8_t>(ip)};
}

// Runs the script on its own thread, so whatever a script shares with the test needs its own
// synchronisation.
class SahteStun {
 public:
  struct Giden {
    std::vector<std::uint8_t> veri;
    int soket = -1;  // -1: the server's own socket
  };
  // Called with the request number (0, 1, ...), the request and its source.
  using Senaryo = std::function<std::vector<Giden>(int, const std::uint8_t*, const akis::Adres&)>;

  SahteStun(const std::string& ip, Senaryo s) : fd_(udp_soket(ip)), senaryo_(std::move(s)) {
    // Started in the constructor's body, when the socket, script and counters it uses already
    // exist.
    is_ = std::thread([this] { dongu(); });
  }
  ~SahteStun() {
    // The loop sees the flag after a poll of at most 20 ms. The join comes before the close, so
    // the thread never uses a closed descriptor.
    dur_ = true;
    is_.join();
    ::close(fd_);
  }
  std::string adres() const { return soket_adresi(fd_).metin(); }
  // Counted just before the script runs, so the newest request may not have been answered yet.
  int istek_sayisi() const { return sayi_.load(); }

  // Answers with the true source address.
  static Senaryo dogru() {
    return [](int, const std::uint8_t* i, const akis::Adres& k) {
      return std::vector<Giden>{{stun_yaniti(i, {{0x0020, v4_degeri(k, true)}})}};
    };
  }

 private:
  void dongu() {
    while (!dur_) {
      pollfd p{fd_, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      std::uint8_t t[2048];
      sockaddr_storage ss{};
      socklen_t l = sizeof ss;
      const ssize_t n = ::recvfrom(fd_, t, sizeof t, 0, reinterpret_cast<sockaddr*>(&ss), &l);
      // Also covers a failed receive (-1). Scripts may read the full 20-byte header, as
      // stun_yaniti() does; shorter datagrams are not counted.
      if (n < 20) continue;
      const auto kaynak = akis::Adres::soketten(reinterpret_cast<sockaddr*>(&ss), l);
      for (const auto& g : senaryo_(sayi_++, t, kaynak))
        ::sendto(g.soket < 0 ? fd_ : g.soket, g.veri.data(), g.veri.size(), 0, kaynak.sa(), kaynak.uzunluk);
    }
  }

  int fd_;
  Senaryo senaryo_;
  std::atomic<bool> dur_{false};
  std::atomic<int> sayi_{0};
  std::thread is_;
};

}  // namespace test
