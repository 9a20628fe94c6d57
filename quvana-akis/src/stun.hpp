// STUN Binding (RFC 5389) as the network's probe uses it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "adres.hpp"

namespace akis::stun {

inline constexpr std::uint32_t SIHIRLI_CEREZ = 0x2112A442;
inline constexpr std::uint16_t BAGLAMA_ISTEGI = 0x0001;
inline constexpr std::uint16_t BAGLAMA_BASARILI = 0x0101;
inline constexpr std::uint16_t MAPPED_ADDRESS = 0x0001;
inline constexpr std::uint16_t XOR_MAPPED_ADDRESS = 0x0020;

using IslemKimligi = std::array<std::uint8_t, 12>;

std::array<std::uint8_t, 20> istek_yap(const IslemKimligi& kimlik);

// The external IPv4 address of a Binding Success Response with this transaction
// id; nothing when the datagram is not such an answer. The source is checked by
// the caller.
std::optional<Adres> yanit_oku(std::span<const std::uint8_t> d, const IslemKimligi& kimlik);

}  // namespace akis::stun
