#include "soz/arama.hpp"

#include <cctype>
#include <cstdint>
#include <sstream>

namespace quvana::sunucu {

namespace {

// Lower case with the Turkish letters and their look-alikes folded to plain ones.
std::string katla(const std::string& s) {
  static const std::pair<const char*, char> esler[] = {
      {"ı", 'i'}, {"İ", 'i'}, {"ş", 's'}, {"Ş", 's'}, {"ğ", 'g'}, {"Ğ", 'g'}, {"ç", 'c'}, {"Ç", 'c'},
      {"ö", 'o'}, {"Ö", 'o'}, {"ü", 'u'}, {"Ü", 'u'}, {"â", 'a'}, {"î", 'i'}, {"û", 'u'}, {"é", 'e'}};
  std::string c;
  for (std::size_t i = 0; i < s.size();) {
    bool oldu = false;
    for (const auto& [a, b] : esler) {
      std::string_view v(a);
      if (s.compare(i, v.size(), v) == 0) {
        c += b;
        i += v.size();
        oldu = true;
        break;
      }
    }
    if (oldu) continue;
    auto ch = static_cast<unsigned char>(s[i++]);
    c += std::isalnum(ch) || ch >= 0x80 ? static_cast<char>(std::tolower(ch)) : ' ';
  }
  return c;
}

std::vector<std::string> kelimeler(const std::string& s) {
  std::vector<std::string> k;
  std::istringstream in(katla(s));
  for (std::string w; in >> w;) k.push_back(w);
  return k;
}

bool hepsiIcinde(const std::string& metin, const std::vector<std::string>& aranan) {
  for (const auto& w : aranan)
    if (metin.find(w) == std::string::npos) return false;
  return !aranan.empty();
}

std::string alan(const nlohmann::json& b, const char* ad) {
  return b.contains(ad) && b[ad].is_string() ? b[ad].get<std::string>() : "";
}

// A stable numeric id from the document's key (the answer's ids are numbers).
std::int64_t sayisalKimlik(const std::string& anahtar) {
  std::uint64_t h = 1469598103934665603ull;
  for (unsigned char c : anahtar) h = (h ^ c) * 1099511628211ull;
  return static_cast<std::int64_t>(h & ((1ull << 53) - 1));
}

}  // namespace

nlohmann::json sozAra(const std::vector<std::pair<std::string, nlohmann::json>>& belgeler, const std::string& sanatci,
                      const std::string& sarki, const std::string& sorgu) {
  auto aranan_sanatci = kelimeler(sanatci), aranan_sarki = kelimeler(sarki), aranan = kelimeler(sorgu);
  nlohmann::json c = nlohmann::json::array();
  for (const auto& [anahtar, b] : belgeler) {
    if (c.size() >= 20) break;
    if (!b.is_object()) continue;
    auto plain = alan(b, "plainLyrics"), synced = alan(b, "syncedLyrics");
    if (plain.empty() && synced.empty()) continue;
    auto ad = katla(alan(b, "trackName")), kim = katla(alan(b, "artistName"));
    bool uyar = !aranan_sarki.empty() || !aranan_sanatci.empty()
                    ? hepsiIcinde(ad, aranan_sarki) && (aranan_sanatci.empty() || hepsiIcinde(kim, aranan_sanatci))
                    : hepsiIcinde(kim + " " + ad, aranan);
    if (!uyar) continue;
    nlohmann::json g = {{"id", sayisalKimlik(anahtar)},
                        {"trackName", alan(b, "trackName")},
                        {"artistName", alan(b, "artistName")},
                        {"plainLyrics", plain},
                        {"syncedLyrics", synced.empty() ? nlohmann::json() : nlohmann::json(synced)}};
    g["duration"] = b.contains("duration") && b["duration"].is_number() ? b["duration"] : nlohmann::json();
    c.push_back(std::move(g));
  }
  return c;
}

}  // namespace quvana::sunucu
