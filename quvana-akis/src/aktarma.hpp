// Relay frames "QVA1" and the entries of the relay table.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "adres.hpp"

namespace akis {

using An = std::chrono::steady_clock::time_point;
using KimlikBayt = std::array<std::uint8_t, 8>;

namespace aktarma {

inline constexpr std::array<std::uint8_t, 4> SIHIR = {'Q', 'V', 'A', '1'};
inline constexpr std::uint8_t KAYIT = 1, ONAY = 2, ILET = 3, CEREZ = 17, TAMAM = 18, GELEN = 19;
inline constexpr std::size_t BAS = 5;
inline constexpr std::size_t CEREZ_UZUNLUGU = 21;
inline constexpr std::size_t ONAY_UZUNLUGU = 29;
inline constexpr std::size_t EN_COK_AKTARICI = 3;
inline constexpr std::size_t HEX_EN_COK = 512;

// "QVA1", type, relay id, token.
void kayit_yaz(const KimlikBayt& kimlik, std::span<const std::uint8_t> bilet, std::vector<std::uint8_t>& c);
// "QVA1", 2, relay id, 16 cookie bytes.
void onay_yaz(const KimlikBayt& kimlik, std::span<const std::uint8_t> cerez, std::vector<std::uint8_t>& c);
// "QVA1", 3, target relay id, sealed frame.
void ilet_yaz(const KimlikBayt& hedef, std::span<const std::uint8_t> cerceve, std::vector<std::uint8_t>& c);
// "QVA1", type, body (relay side).
void cerceve_yaz(std::uint8_t tur, std::span<const std::uint8_t> govde, std::vector<std::uint8_t>& c);

// The type of a relay frame (at least 5 bytes headed "QVA1"), else nothing.
std::optional<std::uint8_t> tur(std::span<const std::uint8_t> d);

// Trimmed hexadecimal text: an even count of at most 512 digits (either case).
std::optional<std::vector<std::uint8_t>> hex_oku(std::string_view metin);
std::string hex_yaz(std::span<const std::uint8_t> b);

}  // namespace aktarma

// One entry of the relay table.
struct Aktarici {
  Adres adres;
  std::vector<std::uint8_t> bilet;  // never empty
  std::optional<An> son_kayit;      // set by the sender
  std::optional<An> son_onay;       // set by the receiver on TAMAM
};

// Ready: confirmed less than 16 s ago (or, the clock having stepped back, in the future).
bool aktarici_hazir_mi(const Aktarici& a, An simdi);

}  // namespace akis
