// Counts events per key within a sliding window (failed sign-ins per address, sign-ups
// per client address). Keys whose events all left the window are swept out, and the
// number of keys is capped, so that a flood of distinct keys cannot grow it without end.
#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>

namespace quvana::sunucu {

class PencereSayaci {
 public:
  // pencere in the caller's time unit; en_cok_anahtar bounds the keys kept.
  PencereSayaci(std::int64_t pencere, std::size_t en_cok_anahtar = 100000)
      : pencere_(pencere), en_cok_anahtar_(en_cok_anahtar) {}

  // Events of the key still inside the window at simdi.
  std::size_t say(const std::string& anahtar, std::int64_t simdi);
  void ekle(const std::string& anahtar, std::int64_t simdi);
  void sil(const std::string& anahtar) { olaylar_.erase(anahtar); }
  std::size_t anahtarSayisi() const { return olaylar_.size(); }

 private:
  void supur(std::int64_t simdi);

  std::int64_t pencere_;
  std::size_t en_cok_anahtar_;
  std::int64_t son_supurme_ = 0;
  std::unordered_map<std::string, std::deque<std::int64_t>> olaylar_;
};

}  // namespace quvana::sunucu
