// Embedded file table: URL path -> brotli-compressed bytes, looked up through a
// minimal perfect hash made at build time by varlik_uretici.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quvana::varlik {

// FNV-1a over the bytes, mixed with a seed; shared by the generator and the lookup.
inline std::uint64_t karma(std::string_view s, std::uint64_t tohum) {
  std::uint64_t h = 0xcbf29ce484222325ull ^ (tohum * 0x9e3779b97f4a7c15ull);
  for (unsigned char c : s) {
    h ^= c;
    h *= 0x100000001b3ull;
  }
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdull;
  h ^= h >> 33;
  return h;
}

struct Girdi {
  const char* yol;            // "/index.html"
  std::uint64_t konum;        // offset of the compressed bytes in the blob
  std::uint32_t boy;          // compressed length
  std::uint32_t acik_boy;     // plain length
};

struct Tablo {
  const Girdi* girdiler = nullptr;    // in slot order
  std::size_t adet = 0;
  const std::uint32_t* kaydirma = nullptr;  // one displacement per group
  std::size_t grup = 0;
  const unsigned char* veri = nullptr;

  // Slot of a path, or nothing; one key comparison decides.
  std::optional<std::size_t> yuva(std::string_view yol) const {
    if (adet == 0 || grup == 0) return std::nullopt;
    std::size_t g = karma(yol, 0) % grup;
    std::size_t s = karma(yol, std::uint64_t{kaydirma[g]} + 1) % adet;
    if (yol != girdiler[s].yol) return std::nullopt;
    return s;
  }
  bool var(std::string_view yol) const { return yuva(yol).has_value(); }
  std::span<const unsigned char> sikisik(std::size_t s) const {
    return {veri + girdiler[s].konum, girdiler[s].boy};
  }
  // Decompressed bytes of one file, or nothing (absent or damaged).
  std::optional<std::vector<unsigned char>> ac(std::string_view yol) const;
};

}  // namespace quvana::varlik
