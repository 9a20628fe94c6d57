// Per-peer sending decisions, taken under the peer-table lock so the actual
// sending happens without it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "adres.hpp"
#include "aktarma.hpp"

namespace akis {

struct Hedef {
  Adres adres;
  std::uint8_t kip = 2;  // 0 direct, 1 through the chosen relay, 2 nowhere
  KimlikBayt aktarma_kimligi{};
  std::uint8_t aktarici = 0;
  bool genc = false;    // younger than 3 s and direct sending allowed
  bool gizli = false;   // direct sending not allowed
  std::array<bool, 3> kullanilir{};  // relay usable for this peer
  std::uint8_t kabul = 0;  // acceptance bits to announce: 1 short frames, 2 raw PCM
};

}  // namespace akis
