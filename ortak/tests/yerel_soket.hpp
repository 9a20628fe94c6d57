// Loopback client pieces shared by the sign-in listener suites: connect, and read until the
// other side closes (sending is the listener's own `yerel_giris::gonder`).
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace quvana::yerel_soket {

// A connected socket to 127.0.0.1:port, or -1.
inline int baglan(std::uint16_t port) {
  int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (s < 0) return -1;
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(port);
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) < 0) {
    ::close(s);
    return -1;
  }
  return s;
}

// Everything until the other side closes (generous limit for a loaded machine).
inline std::string hepsini_oku(int s) {
  std::string r;
  char t[4096];
  for (;;) {
    pollfd p{s, POLLIN, 0};
    if (::poll(&p, 1, 60'000) <= 0) break;
    auto k = ::recv(s, t, sizeof t, 0);
    if (k <= 0) break;
    r.append(t, std::size_t(k));
  }
  return r;
}

}  // namespace quvana::yerel_soket
