// STUN Binding responder (RFC 5389): answers each Binding Request with the
// requester's address as XOR-MAPPED-ADDRESS. Anything else is ignored.
#pragma once

#include <utility>  // before Boost 1.74 asio under C++20

#include <boost/asio.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace quvana::sunucu {

// The answer to one datagram, or nothing when it is not a Binding Request.
std::optional<std::vector<std::uint8_t>> stun_yaniti_yap(std::span<const std::uint8_t> istek,
                                                         const boost::asio::ip::udp::endpoint& kaynak);

class StunYanitlayici {
 public:
  // Binds at once (port 0: the system picks one); throws when the address is taken.
  StunYanitlayici(boost::asio::io_context& io, const std::string& adres, unsigned short port);
  ~StunYanitlayici();
  void baslat();
  void durdur();
  unsigned short port() const;

  struct Ic;

 private:
  std::shared_ptr<Ic> ic_;
};

}  // namespace quvana::sunucu
