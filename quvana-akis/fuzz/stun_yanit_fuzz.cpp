// Reading STUN answers never crashes, whatever the datagram.
#include <cstdint>

#include "stun.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* veri, std::size_t n) {
  akis::stun::IslemKimligi kimlik{};
  if (n >= 20)
    for (int i = 0; i < 12; ++i) kimlik[i] = veri[8 + i];
  (void)akis::stun::yanit_oku(std::span<const std::uint8_t>(veri, n), kimlik);
  return 0;
}
