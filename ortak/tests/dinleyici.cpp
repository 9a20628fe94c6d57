// A stand-alone sign-in listener for the browser suites: starts one with the pairing
// value given, prints "port N" and exits once the listener has closed.
#include "yerel_giris.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <exception>
#include <thread>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "kullanim: yerel-giris-dinleyici DURUM\n");
    return 2;
  }
  std::uint16_t port;
  try {
    port = quvana::yerel_giris::baslat(argv[1], 0);
  } catch (const std::exception& e) {
    std::printf("hata yerel giris dinleyicisi acilamadi: %s\n", e.what());
    return 1;
  }
  std::printf("port %u\n", unsigned(port));
  std::fflush(stdout);
  while (true) {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bool acik = ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    ::close(s);
    if (!acik) return 0;
  }
}
