// GET /api/search of the embedded server: a synced-lyrics search over the lyrics users
// saved to the shared lyric store (the document collection "sozArsivi").
#pragma once
#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <vector>

namespace quvana::sunucu {

inline constexpr const char* kSozArsivi = "sozArsivi";

// With an artist: entries whose track name holds `sarki` and whose artist holds
// `sanatci`; without: entries whose artist and track name hold every word of `sorgu`.
// Case and Turkish letters are folded. At most 20 answers, each
// {id, trackName, artistName, duration, plainLyrics, syncedLyrics}.
nlohmann::json sozAra(const std::vector<std::pair<std::string, nlohmann::json>>& belgeler, const std::string& sanatci,
                      const std::string& sarki, const std::string& sorgu);

}  // namespace quvana::sunucu
