/*
 * Builds and recognises the relay frames, converts hexadecimal text to and from bytes, and decides
 * whether a relay entry is still confirmed. The writers replace the contents of a buffer the
 * caller passes in, so its memory can be reused between frames. Nothing here keeps state or takes
 * a lock; callers guard the relay table themselves.
 */
#include "aktarma.hpp"

#include <cstring>

namespace akis {
namespace aktarma {

void cerceve_yaz(std::uint8_t t, std::span<const std::uint8_t> govde, std::vector<std::uint8_t>& c) {
  c.clear();
  c.insert(c.end(), SIHIR.begin(), SIHIR.end());
  c.push_back(t);
  c.insert(c.end(), govde.begin(), govde.end());
}

namespace {
void kimlikli(std::uint8_t t, const KimlikBayt& k, std::span<const std::uint8_t> geri, std::vector<std::uint8_t>& c) {
  // Clearing comes first, so geri must not view c itself. The receiver keeps separate sealed and
  // wrapped buffers for this reason.
  c.clear();
  c.reserve(BAS + 8 + geri.size());
  c.insert(c.end(), SIHIR.begin(), SIHIR.end());
  c.push_back(t);
  c.insert(c.end(), k.begin(), k.end());
  c.insert(c.end(), geri.begin(), geri.end());
}

bool bosluk(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

int hex_deger(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Unicode white space at the ends, in UTF-8: the ASCII ones plus U+0085, U+00A0,
// U+1680, U+2000..U+200A, U+2028, U+2029, U+202F, U+205F, U+3000.
std::size_t bastaki_bosluk(std::string_view s) {
  if (s.empty()) return 0;
  const auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  if (bosluk(b(0))) return 1;
  if (s.size() >= 2 && b(0) == 0xC2 && (b(1) == 0x85 || b(1) == 0xA0)) return 2;
  if (s.size() >= 3) {
    // Packs three bytes into one number so that ranges can be compared: E2 80 83 becomes 0xE28083,
    // inside the U+2000 to U+200A run.
    const unsigned kod = (b(0) << 16) | (b(1) << 8) | b(2);
    if (kod == 0xE19A80 || (kod >= 0xE28080 && kod <= 0xE2808A) || kod == 0xE280A8 || kod == 0xE280A9 ||
        kod == 0xE280AF || kod == 0xE2819F || kod == 0xE38080)
      return 3;
  }
  return 0;
}

std::size_t sondaki_bosluk(std::string_view s) {
  // The match must cover the whole suffix. For " a", the two-byte suffix starts with a space but
  // matches only 1 byte, so nothing is trimmed.
  for (std::size_t n = 1; n <= 3 && n <= s.size(); ++n)
    if (bastaki_bosluk(s.substr(s.size() - n)) == n) return n;
  return 0;
}
}  // namespace

void kayit_yaz(const KimlikBayt& k, std::span<const std::uint8_t> bilet, std::vector<std::uint8_t>& c) {
  kimlikli(KAYIT, k, bilet, c);
}

void onay_yaz(const KimlikBayt& k, std::span<const std::uint8_t> cerez, std::vector<std::uint8_t>& c) {
  kimlikli(ONAY, k, cerez, c);
}

void ilet_yaz(const KimlikBayt& hedef, std::span<const std::uint8_t> cerceve, std::vector<std::uint8_t>& c) {
  kimlikli(ILET, hedef, cerceve, c);
}

std::optional<std::uint8_t> tur(std::span<const std::uint8_t> d) {
  // The length test guards both the comparison and the read of d[4].
  if (d.size() < BAS || std::memcmp(d.data(), SIHIR.data(), 4) != 0) return std::nullopt;
  return d[4];
}

// Spaces are trimmed before the length checks, so " 0aF1 " gives 10 and 241. Blank text gives an
// empty vector, not a failure.
std::optional<std::vector<std::uint8_t>> hex_oku(std::string_view m) {
  for (std::size_t n; (n = bastaki_bosluk(m)) > 0;) m.remove_prefix(n);
  for (std::size_t n; (n = sondaki_bosluk(m)) > 0;) m.remove_suffix(n);
  if (m.size() % 2 != 0 || m.size() > HEX_EN_COK) return std::nullopt;
  std::vector<std::uint8_t> b;
  b.reserve(m.size() / 2);
  for (std::size_t i = 0; i < m.size(); i += 2) {
    const int y = hex_deger(m[i]), d = hex_deger(m[i + 1]);
    if (y < 0 || d < 0) return std::nullopt;
    b.push_back(static_cast<std::uint8_t>(y * 16 + d));
  }
  return b;
}

std::string hex_yaz(std::span<const std::uint8_t> b) {
  static const char r[] = "0123456789abcdef";
  std::string s;
  s.reserve(b.size() * 2);
  for (auto x : b) {
    s.push_back(r[x >> 4]);
    s.push_back(r[x & 15]);
  }
  return s;
}

}  // namespace aktarma

bool aktarici_hazir_mi(const Aktarici& a, An simdi) {
  // Callers may read the clock before locking the table, so a confirmation can be later than
  // simdi. At exactly 16 s the entry is no longer ready.
  return a.son_onay && (*a.son_onay > simdi || simdi - *a.son_onay < std::chrono::seconds(16));
}

}  // namespace akis
