// Daily allowances: what a key (an account, a client address, "all") may keep per UTC
// day, as a count and bytes. Forgotten when the day turns.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>

namespace quvana::sunucu {

struct Pay {
  std::size_t adet = 0, bayt = 0;
};

class GunlukPay {
 public:
  // Takes one item of `bayt` from the key's allowance when it fits under `sinir`; the
  // day is the caller's (days since the epoch).
  bool al(const std::string& anahtar, std::size_t bayt, Pay sinir, std::int64_t gun);
  // Whether it would fit, taking nothing (and keeping no entry for a new key).
  bool sigar(const std::string& anahtar, std::size_t bayt, Pay sinir, std::int64_t gun);

 private:
  void gunDegisti(std::int64_t gun);
  std::int64_t gun_ = -1;
  std::unordered_map<std::string, Pay> paylar_;
};

// Days since the epoch, UTC.
std::int64_t bugun();

}  // namespace quvana::sunucu
