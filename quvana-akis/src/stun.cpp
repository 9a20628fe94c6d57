/*
 * Writes and reads the STUN messages of an address probe: istek_yap makes a bare 20-byte Binding
 * Request, and yanit_oku returns the first IPv4 mapped address in an answer with the same
 * transaction id.
 */
#include "stun.hpp"

#include <cstring>

namespace akis::stun {

std::array<std::uint8_t, 20> istek_yap(const IslemKimligi& kimlik) {
  std::array<std::uint8_t, 20> p{};
  p[0] = 0x00;
  p[1] = 0x01;
  p[4] = 0x21;
  p[5] = 0x12;
  p[6] = 0xA4;
  p[7] = 0x42;
  std::memcpy(p.data() + 8, kimlik.data(), 12);
  return p;
}

std::optional<Adres> yanit_oku(std::span<const std::uint8_t> d, const IslemKimligi& kimlik) {
  if (d.size() < 20) return std::nullopt;
  if (((d[0] << 8) | d[1]) != BAGLAMA_BASARILI) return std::nullopt;
  if (std::memcmp(d.data() + 8, kimlik.data(), 12) != 0) return std::nullopt;
  std::size_t i = 20;
  while (i + 4 <= d.size()) {
    const unsigned tur = (d[i] << 8) | d[i + 1];
    const std::size_t l = (d[i + 2] << 8) | d[i + 3];
    if (d.size() - i < l + 4) break;
    const std::uint8_t* v = d.data() + i + 4;
    if ((tur == XOR_MAPPED_ADDRESS || tur == MAPPED_ADDRESS) && l >= 8 && v[1] == 0x01) {
      std::uint16_t port = static_cast<std::uint16_t>((v[2] << 8) | v[3]);
      std::uint32_t ip = (std::uint32_t(v[4]) << 24) | (std::uint32_t(v[5]) << 16) | (std::uint32_t(v[6]) << 8) | v[7];
      if (tur == XOR_MAPPED_ADDRESS) {
        // The port is masked with the upper half of the magic cookie, the address with all of it.
        port ^= 0x2112;
        ip ^= SIHIRLI_CEREZ;
      }
      return Adres::v4(ip, port);
    }
    // Values are padded to four bytes: l = 5 advances by 4 + 8 = 12.
    i += 4 + ((l + 3) & ~std::size_t(3));
  }
  return std::nullopt;
}

}  // namespace akis::stun
