// Reading the engine's command line.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace baslangic {

// The value of `ad` as "--x=value" or "--x value"; the first matching argument decides.
std::optional<std::string> parse_arg(const std::vector<std::string>& argumanlar, std::string_view ad);

// Decimal digits with one optional leading '+', fitting `sinir`.
std::optional<std::uint64_t> sayi_oku(std::string_view metin, std::uint64_t sinir);

struct Secenekler {
  std::uint16_t port = 7849;
  std::optional<std::uint32_t> parent;
  std::optional<std::uint32_t> kare_olcum;
  std::uint64_t sure = 10;
  std::uint64_t yukseklik = 1080;
  std::uint64_t fps = 60;
  bool asio_liste = false;
};

Secenekler oku(const std::vector<std::string>& argumanlar);

// "None" or "Some(n)", as the first log line writes the parent.
std::string parent_yazi(const std::optional<std::uint32_t>& parent);

}  // namespace baslangic
