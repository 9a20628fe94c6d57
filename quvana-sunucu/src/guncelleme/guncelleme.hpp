// The update host: the update feed, the signed packages and the page's mandatory-version
// document, as files of one folder (DATA/guncelleme). "/downloads/<path>" names
// <folder>/<path>; "/guncelleme/paket.json" names <folder>/paket.json; the companion app's
// "/connect/guncelleme/<name>" names <folder>/connect/guncelleme/<name>. The server only
// serves them: packages are signed by whoever publishes, and the app checks them.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quvana::sunucu {

inline constexpr std::size_t kGuncellemeDosyasiSiniri = 512u << 20;

struct GuncellemeYaniti {
  unsigned durum = 200;  // 200 with the file, 204 for a feed not published, 404
  std::string icerik, tur;
};

// The answer for a GET path, or nothing when the path is not the update host's.
std::optional<GuncellemeYaniti> guncellemeDosyasi(const std::string& dizin, std::string_view yol);

}  // namespace quvana::sunucu
