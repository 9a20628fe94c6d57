/*
 * Stores event times per key in a deque, oldest first, which relies on callers passing times that
 * do not go backwards. Counting trims the old end of one key, while adding now and then sweeps the
 * whole table.
 */
#include "sinir/pencere.hpp"

namespace quvana::sunucu {

std::size_t PencereSayaci::say(const std::string& anahtar, std::int64_t simdi) {
  auto it = olaylar_.find(anahtar);
  if (it == olaylar_.end()) return 0;
  auto& d = it->second;
  while (!d.empty() && d.front() < simdi - pencere_) d.pop_front();
  if (d.empty()) {
    olaylar_.erase(it);
    return 0;
  }
  return d.size();
}

void PencereSayaci::ekle(const std::string& anahtar, std::int64_t simdi) {
  // Sweeping once per window keeps the cost low; a full table forces it earlier, even when the key
  // is already known.
  if (simdi - son_supurme_ >= pencere_ || olaylar_.size() >= en_cok_anahtar_) supur(simdi);
  olaylar_[anahtar].push_back(simdi);
}

void PencereSayaci::supur(std::int64_t simdi) {
  son_supurme_ = simdi;
  for (auto it = olaylar_.begin(); it != olaylar_.end();) {
    if (it->second.empty() || it->second.back() < simdi - pencere_) it = olaylar_.erase(it);
    else ++it;
  }
  // Still full of live keys: forget some rather than grow; a limit then restarts for them.
  while (olaylar_.size() >= en_cok_anahtar_) olaylar_.erase(olaylar_.begin());
}

}  // namespace quvana::sunucu
