#include "guncelleme/guncelleme.hpp"

#include "site/site.hpp"

namespace quvana::sunucu {

std::optional<GuncellemeYaniti> guncellemeDosyasi(const std::string& dizin, std::string_view yol) {
  std::string_view goreli;
  if (yol.starts_with("/downloads/")) goreli = yol.substr(10);
  else if (yol == "/guncelleme/paket.json") goreli = "/paket.json";
  // The companion app's installers, where its download link points.
  else if (yol.starts_with("/connect/guncelleme/") && yol.size() > 20) goreli = yol;
  else return std::nullopt;
  GuncellemeYaniti y;
  // "/" alone would name the folder's index page.
  auto d = goreli.size() > 1 && !dizin.empty() ? siteDosyasi(dizin, goreli, kGuncellemeDosyasiSiniri) : std::nullopt;
  if (d) {
    y.icerik = std::move(d->first);
    y.tur = std::move(d->second);
  } else {
    // Nothing published yet is "no update" for the app's watcher, not a failure.
    y.durum = goreli.ends_with("/guncelleme.json") ? 204 : 404;
  }
  return y;
}

}  // namespace quvana::sunucu
