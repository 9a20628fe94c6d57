/*
 * Answers STUN Binding Requests on one UDP socket. stun_yaniti_yap turns a datagram and its sender
 * into reply bytes without touching the socket; Ic owns the socket and runs the receive loop that
 * calls it. StunYanitlayici binds in its constructor and posts the start and the close to the
 * socket's strand, each holding a share of Ic, so Ic outlives its owner until the loop has ended.
 */
#include "stun/stun_yanitlayici.hpp"

#include <array>

namespace quvana::sunucu {

namespace asio = boost::asio;
using asio::ip::udp;

namespace {
constexpr std::uint32_t CEREZ = 0x2112A442;
constexpr std::uint16_t XOR_MAPPED_ADDRESS = 0x0020;

std::uint16_t be16(const std::uint8_t* p) { return static_cast<std::uint16_t>((p[0] << 8) | p[1]); }
std::uint32_t be32(const std::uint8_t* p) {
  return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}
void yaz16(std::vector<std::uint8_t>& v, std::uint16_t x) {
  v.push_back(static_cast<std::uint8_t>(x >> 8));
  v.push_back(static_cast<std::uint8_t>(x));
}
}  // namespace

std::optional<std::vector<std::uint8_t>> stun_yaniti_yap(std::span<const std::uint8_t> d, const udp::endpoint& kaynak) {
  // A STUN header has 20 bytes and its two top bits are zero; the size test must come first, as
  // the reads below rely on it.
  if (d.size() < 20 || (d[0] & 0xC0) != 0) return std::nullopt;
  if (be16(d.data()) != 0x0001 || be32(d.data() + 4) != CEREZ) return std::nullopt;
  const std::size_t uzunluk = be16(d.data() + 2);
  // The length field leaves out the header, so a bare 20-byte request must carry 0; trailing bytes
  // are refused.
  if (uzunluk % 4 != 0 || uzunluk != d.size() - 20) return std::nullopt;

  std::vector<std::uint8_t> y;
  yaz16(y, 0x0101);
  yaz16(y, 0);  // length, below
  // This puts the cookie and transaction id at y[4] to y[19], the offsets the address is XORed
  // with below.
  y.insert(y.end(), d.begin() + 4, d.begin() + 20);  // cookie and transaction id
  // The port is XORed with the cookie's upper half: 5000 (0x1388) is sent as 0x329A.
  const std::uint16_t port = kaynak.port() ^ 0x2112;
  yaz16(y, XOR_MAPPED_ADDRESS);
  const auto ip = kaynak.address();
  // A dual-stack socket reports IPv4 peers as ::ffff:a.b.c.d; those get the plain IPv4 form.
  if (ip.is_v4() || (ip.is_v6() && ip.to_v6().is_v4_mapped())) {
    const auto b = ip.is_v4() ? ip.to_v4().to_bytes() : asio::ip::make_address_v4(asio::ip::v4_mapped, ip.to_v6()).to_bytes();
    yaz16(y, 8);
    y.push_back(0);
    y.push_back(0x01);
    yaz16(y, port);
    for (int i = 0; i < 4; ++i) y.push_back(b[i] ^ y[4 + i]);
  } else {
    const auto b = ip.to_v6().to_bytes();
    yaz16(y, 20);
    y.push_back(0);
    y.push_back(0x02);
    yaz16(y, port);
    for (int i = 0; i < 16; ++i) y.push_back(b[i] ^ y[4 + i]);  // cookie then transaction id
  }
  // 12 for IPv4 (4 bytes of attribute header and 8 of value), 24 for IPv6.
  const std::size_t l = y.size() - 20;
  y[2] = static_cast<std::uint8_t>(l >> 8);
  y[3] = static_cast<std::uint8_t>(l);
  return y;
}

struct StunYanitlayici::Ic : std::enable_shared_from_this<StunYanitlayici::Ic> {
  explicit Ic(asio::io_context& io) : soket(asio::make_strand(io)) {}
  udp::socket soket;
  std::array<std::uint8_t, 2048> tampon{};
  udp::endpoint kaynak;

  void oku() {
    soket.async_receive_from(asio::buffer(tampon), kaynak,
                             [self = shared_from_this()](boost::system::error_code hata, std::size_t n) {
                               // A closed socket ends the loop and releases Ic; after other errors
                               // it goes on receiving.
                               if (hata == asio::error::operation_aborted || !self->soket.is_open()) return;
                               if (!hata) {
                                 if (auto y = stun_yaniti_yap(std::span(self->tampon.data(), n), self->kaynak)) {
                                   boost::system::error_code yok;
                                   // The send is synchronous, so `kaynak` is no longer needed when
                                   // oku() lets the next datagram overwrite it.
                                   self->soket.send_to(asio::buffer(*y), self->kaynak, 0, yok);
                                 }
                               }
                               self->oku();
                             });
  }
};

StunYanitlayici::StunYanitlayici(asio::io_context& io, const std::string& adres, unsigned short port)
    : ic_(std::make_shared<Ic>(io)) {
  const udp::endpoint uc(asio::ip::make_address(adres), port);
  ic_->soket.open(uc.protocol());
  ic_->soket.bind(uc);
}

StunYanitlayici::~StunYanitlayici() { durdur(); }

void StunYanitlayici::baslat() {
  asio::post(ic_->soket.get_executor(), [ic = ic_] { ic->oku(); });
}

void StunYanitlayici::durdur() {
  asio::post(ic_->soket.get_executor(), [ic = ic_] {
    boost::system::error_code yok;
    ic->soket.close(yok);
  });
}

unsigned short StunYanitlayici::port() const { return ic_->soket.local_endpoint().port(); }

}  // namespace quvana::sunucu
