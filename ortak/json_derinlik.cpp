/*
 * Bounds JSON nesting with a flat scan that keeps a counter instead of recursing, then parses
 * without exceptions, so both failures come back as a discarded value.
 */
#include "json_derinlik.hpp"

namespace quvana::ortak {

bool derinlik_icinde(std::string_view metin, std::size_t en_derin) {
  std::size_t derinlik = 0;
  bool metinde = false, kacis = false;
  for (char c : metin) {
    if (metinde) {
      // An escaped character is passed over, so \" does not end the string.
      if (kacis) kacis = false;
      else if (c == '\\') kacis = true;
      else if (c == '"') metinde = false;
      continue;
    }
    if (c == '"') metinde = true;
    else if (c == '[' || c == '{') {
      if (++derinlik > en_derin) return false;
    } else if ((c == ']' || c == '}') && derinlik > 0) {
      --derinlik;
    }
  }
  return true;
}

nlohmann::json json_oku(std::string_view metin, std::size_t en_derin) {
  if (!derinlik_icinde(metin, en_derin)) return nlohmann::json(nlohmann::json::value_t::discarded);
  return nlohmann::json::parse(metin, nullptr, false);
}

}  // namespace quvana::ortak
