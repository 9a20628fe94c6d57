// The sign-in listener's request reader and router over any bytes, arriving in reads of
// varying size (the first byte picks the size).
#include "yerel_giris.hpp"

#include <algorithm>
#include <cstring>

using namespace quvana::yerel_giris;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* veri, std::size_t boy) {
  if (boy == 0) return 0;
  const std::size_t parca = std::size_t(veri[0] % 64) + 1;
  std::size_t konum = 1;
  auto istek = oku([&](char* t, std::size_t n) -> long {
    std::size_t k = std::min({n, parca, boy - konum});
    std::memcpy(t, veri + konum, k);
    konum += k;
    return long(k);
  });
  if (!istek) return 0;
  Durum d{std::string(64, 'a'), std::nullopt, false};
  for (int i = 0; i < 2; ++i) {
    auto y = isle(*istek, d);
    (void)yanit_metni(y);
  }
  return 0;
}
