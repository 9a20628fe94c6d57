// Upload chunks as a page may send them: any sequence of binary messages
// against an open upload, then the container check over what arrived.
//   byte 0..3   announced size (taken modulo 1 MiB, plus 1)
//   then        messages, each a 16-bit little-endian length and its bytes
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "audio/karaoke_cozucu.hpp"
#include "audio/karaoke_komut.hpp"
#include "buyuk_girdi.hpp"

namespace {
// The karaoke state an engine would own, kept across inputs as the engine's is.
karaoke::Ortak O;
}  // namespace

// Room for uploads of the largest size this layout announces, in many chunks.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  quvana::ortak::buyuk_girdiler(argc, argv, 4u << 20);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* veri, std::size_t boy) {
  if (boy < 4) return 0;
  const std::uint32_t duyurulan = (std::uint32_t{veri[0]} | (std::uint32_t{veri[1]} << 8) |
                                   (std::uint32_t{veri[2]} << 16) | (std::uint32_t{veri[3]} << 24)) %
                                      (1u << 20) +
                                  1;
  karaoke::yukle_bas(O, "fuzz", duyurulan);
  std::size_t i = 4;
  while (i + 2 <= boy) {
    const std::size_t n = std::min<std::size_t>(veri[i] | (std::size_t{veri[i + 1]} << 8), boy - i - 2);
    const std::span<const std::uint8_t> mesaj(veri + i + 2, n);
    i += 2 + n;
    if (auto p = karaoke::parca_oku(mesaj)) {
      const std::size_t once = O.YUKLEME.kayit->veri.size();
      const bool alindi = karaoke::yukleme_ekle(O, p->ofset, p->veri);
      const std::size_t sonra = O.YUKLEME.kayit->veri.size();
      if (sonra > duyurulan || (alindi ? sonra != once + p->veri.size() : sonra != once)) std::abort();
    }
  }
  const auto& alinan = O.YUKLEME.kayit->veri;
  karaoke::kap_tani(alinan);
  karaoke::mp3_bosluk(alinan);
  return 0;
}
