/*
 * Keeps per-key daily totals in memory. Both checking and taking first pass through the day
 * change, which empties the table when the given day differs from the stored one.
 */
#include "sinir/gunluk_pay.hpp"

#include <chrono>

namespace quvana::sunucu {

std::int64_t bugun() {
  return std::chrono::duration_cast<std::chrono::hours>(std::chrono::system_clock::now().time_since_epoch()).count() / 24;
}

void GunlukPay::gunDegisti(std::int64_t gun) {
  if (gun == gun_) return;
  gun_ = gun;
  paylar_.clear();
}

bool GunlukPay::sigar(const std::string& anahtar, std::size_t bayt, Pay sinir, std::int64_t gun) {
  gunDegisti(gun);
  auto it = paylar_.find(anahtar);
  Pay p = it == paylar_.end() ? Pay{} : it->second;
  // Subtracting from the limit avoids the overflow that p.bayt + bayt could have; the middle test
  // keeps the subtraction from wrapping.
  return p.adet < sinir.adet && bayt <= sinir.bayt && p.bayt <= sinir.bayt - bayt;
}

bool GunlukPay::al(const std::string& anahtar, std::size_t bayt, Pay sinir, std::int64_t gun) {
  if (!sigar(anahtar, bayt, sinir, gun)) return false;
  auto& p = paylar_[anahtar];
  ++p.adet;
  p.bayt += bayt;
  return true;
}

}  // namespace quvana::sunucu
