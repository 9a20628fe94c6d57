// GET /api/search of the embedded server: a synced-lyrics search over the lyrics users
// saved to the shared lyric store (the document collection "sozArsivi").
#pragma once
#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace quvana::sunucu {

inline constexpr const char* kSozArsivi = "sozArsivi";

// The names of the stored lyrics, folded once, so that a search reads neither the lyrics
// nor more than the first bytes of a name, whatever a record holds.
class SozDizini {
 public:
  static constexpr std::size_t kAdBayt = 256;  // bytes of a name that are searched
  void temizle() { girdiler_.clear(); }
  // Records without lyrics are left out.
  void ekle(const std::string& anahtar, const nlohmann::json& belge);
  // With an artist: entries whose track name holds `sarki` and whose artist holds
  // `sanatci`; without: entries whose artist and track name hold every word of `sorgu`.
  // Case and Turkish letters are folded. The keys of at most 20, in the order added.
  std::vector<std::string> ara(const std::string& sanatci, const std::string& sarki, const std::string& sorgu) const;

 private:
  struct Girdi {
    std::string anahtar, ad, kim;  // folded track and artist names
  };
  std::vector<Girdi> girdiler_;
};

// One answer: {id, trackName, artistName, duration, plainLyrics, syncedLyrics}.
nlohmann::json sozYaniti(const std::string& anahtar, const nlohmann::json& belge);

// The search over records given at once (at most 20 answers).
nlohmann::json sozAra(const std::vector<std::pair<std::string, nlohmann::json>>& belgeler, const std::string& sanatci,
                      const std::string& sarki, const std::string& sorgu);

}  // namespace quvana::sunucu
