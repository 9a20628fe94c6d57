// The relay's face for plain browsers: each WebSocket message at /aktarici is one relay
// datagram, both ways, so a page speaks the same "QVA1" frames as an engine over UDP. It
// stands where a WebTransport face would (Debian 12's HTTP/3 libraries cannot carry
// WebTransport sessions); both attach their sessions to the relay the same way.
#pragma once

#include "aktarici/aktarici.hpp"

#include <memory>

namespace quvana::sunucu {

class AktariciTarayiciYuzu {
 public:
  // Binds TCP at once on the relay's address (port 0: the system picks one); throws when taken.
  AktariciTarayiciYuzu(boost::asio::io_context& io, AktariciServisi& aktarici, unsigned short port);
  ~AktariciTarayiciYuzu();
  void baslat();
  unsigned short port() const;
  // "ws://host:port/aktarici", the address pages are given.
  std::string adres() const;

  struct Ic;

 private:
  std::shared_ptr<Ic> ic_;
};

}  // namespace quvana::sunucu
