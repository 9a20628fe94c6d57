/*
 * Collects an upload's chunks, in strict order and under one lock, into a buffer shared by the
 * whole process.
 */
#include "karaoke_yukleme.hpp"

namespace karaoke {

Yukleme& YUKLEME() {
  static Yukleme y;
  return y;
}

bool parca_ekle(std::uint32_t ofset, std::span<const std::uint8_t> veri) {
  auto& y = YUKLEME();
  std::lock_guard l(y.mu);
  if (!y.acik) return false;
  auto& a = *y.acik;
  if (ofset != a.veri.size()) return false;
  // Widened to 64 bits first, so the sum cannot wrap in 32 bits and slip under the announced size.
  if (std::uint64_t{ofset} + veri.size() > a.boy) return false;
  a.veri.insert(a.veri.end(), veri.begin(), veri.end());
  return true;
}

}  // namespace karaoke
