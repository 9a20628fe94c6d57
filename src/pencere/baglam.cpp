/*
 * Decides by glob patterns whether a window may run a command. Names without the "plugin:" prefix
 * pass at once; the rest need a matching window pattern and, when an address is given, a matching
 * URL pattern of the plug-in.
 */
#include "pencere/baglam.hpp"

#include <glib.h>

namespace quvana::pencere {

std::optional<std::string> yetki_denetle(const Baglam& b, const std::string& komut, const std::string& pencere,
                                         const std::string* adres) {
  if (komut.rfind("plugin:", 0) != 0) return std::nullopt;  // the shell's own commands answer every window
  auto red = "Command " + komut + " not allowed by ACL";
  auto it = b.yetkiler.find(komut);
  if (it == b.yetkiler.end()) return red;
  bool izinli = false;
  for (auto& desen : it->second.pencereler)
    if (g_pattern_match_simple(desen.c_str(), pencere.c_str())) izinli = true;
  if (!izinli) return red;
  if (adres) {
    auto ayir = komut.find('|');
    // For "plugin:window|hide" the bar is at 13, so six characters from 7 give "window".
    std::string eklenti = komut.substr(7, ayir - 7);
    auto k = b.kapsamlar.find(eklenti);
    // A plug-in with no pattern list refuses every address.
    bool kapsamda = false;
    if (k != b.kapsamlar.end())
      for (auto& desen : k->second)
        if (g_pattern_match_simple(desen.c_str(), adres->c_str())) kapsamda = true;
    if (!kapsamda) return "Not allowed to open url " + *adres;
  }
  return std::nullopt;
}

}  // namespace quvana::pencere
