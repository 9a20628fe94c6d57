/*
 * Finds saved lyrics by track and artist name and shapes the matches into JSON answers.
 * SozDizini::ekle folds the names as a record enters, and ara folds the query through the same
 * katla, so both sides compare as plain text. sozAra joins the steps for a given set of records:
 * it fills an index, maps keys back to records, and passes the keys found by ara to sozYaniti. The
 * index holds keys and folded names but no lyrics, so its users must fetch the records for the
 * returned keys themselves.
 */
#include "soz/arama.hpp"

#include <cctype>
#include <cstdint>
#include <map>
#include <sstream>

namespace quvana::sunucu {

namespace {

// Lower case with the Turkish letters and their look-alikes folded to plain ones.
std::string katla(const std::string& s) {
  static const std::pair<const char*, char> esler[] = {
      {"ı", 'i'}, {"İ", 'i'}, {"ş", 's'}, {"Ş", 's'}, {"ğ", 'g'}, {"Ğ", 'g'}, {"ç", 'c'}, {"Ç", 'c'},
      {"ö", 'o'}, {"Ö", 'o'}, {"ü", 'u'}, {"Ü", 'u'}, {"â", 'a'}, {"î", 'i'}, {"û", 'u'}, {"é", 'e'}};
  std::string c;
  // The letter table is tried before the single-byte step, because its letters take two bytes in
  // UTF-8 and must be consumed whole; "Gül" becomes "gul".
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
    // Bytes from 0x80 up are kept so that other UTF-8 letters survive, while punctuation becomes a
    // blank and so separates words: "a-b" is searched as "a" and "b".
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

// Words match anywhere in the text, even inside a longer word: "gul" is found in "gulen".
bool hepsiIcinde(const std::string& metin, const std::vector<std::string>& aranan) {
  for (const auto& w : aranan)
    if (metin.find(w) == std::string::npos) return false;
  // An empty word list matches nothing, so a blank query returns no entries instead of the first
  // 20.
  return !aranan.empty();
}

std::string alan(const nlohmann::json& b, const char* ad) {
  return b.contains(ad) && b[ad].is_string() ? b[ad].get<std::string>() : "";
}

// A stable numeric id from the document's key (the answer's ids are numbers).
std::int64_t sayisalKimlik(const std::string& anahtar) {
  std::uint64_t h = 1469598103934665603ull;
  for (unsigned char c : anahtar) h = (h ^ c) * 1099511628211ull;
  // 53 bits keep the id non-negative and within the integers a double holds exactly, as JavaScript
  // readers of JSON numbers need.
  return static_cast<std::int64_t>(h & ((1ull << 53) - 1));
}

}  // namespace

void SozDizini::ekle(const std::string& anahtar, const nlohmann::json& b) {
  if (!b.is_object()) return;
  auto sozlu = [&](const char* a) { return b.contains(a) && b[a].is_string() && !b[a].get_ref<const std::string&>().empty(); };
  if (!sozlu("plainLyrics") && !sozlu("syncedLyrics")) return;
  auto ad = [&](const char* a) {
    // The cut comes before folding, so kAdBayt counts the raw UTF-8 bytes of the name and katla
    // never walks a huge string.
    return b.contains(a) && b[a].is_string() ? katla(b[a].get_ref<const std::string&>().substr(0, kAdBayt)) : "";
  };
  girdiler_.push_back({anahtar, ad("trackName"), ad("artistName")});
}

std::vector<std::string> SozDizini::ara(const std::string& sanatci, const std::string& sarki,
                                        const std::string& sorgu) const {
  auto aranan_sanatci = kelimeler(sanatci), aranan_sarki = kelimeler(sarki), aranan = kelimeler(sorgu);
  std::vector<std::string> c;
  for (const auto& g : girdiler_) {
    if (c.size() >= 20) break;
    // Words in either the artist or the track field make `sorgu` ignored. An artist without a
    // track finds nothing, since hepsiIcinde refuses an empty list.
    bool uyar = !aranan_sarki.empty() || !aranan_sanatci.empty()
                    ? hepsiIcinde(g.ad, aranan_sarki) && (aranan_sanatci.empty() || hepsiIcinde(g.kim, aranan_sanatci))
                    : hepsiIcinde(g.kim + " " + g.ad, aranan);
    if (uyar) c.push_back(g.anahtar);
  }
  return c;
}

nlohmann::json sozYaniti(const std::string& anahtar, const nlohmann::json& b) {
  auto synced = alan(b, "syncedLyrics");
  // Missing synced lyrics become null, while the other text fields become "".
  nlohmann::json g = {{"id", sayisalKimlik(anahtar)},
                      {"trackName", alan(b, "trackName")},
                      {"artistName", alan(b, "artistName")},
                      {"plainLyrics", alan(b, "plainLyrics")},
                      {"syncedLyrics", synced.empty() ? nlohmann::json() : nlohmann::json(synced)}};
  g["duration"] = b.contains("duration") && b["duration"].is_number() ? b["duration"] : nlohmann::json();
  return g;
}

nlohmann::json sozAra(const std::vector<std::pair<std::string, nlohmann::json>>& belgeler, const std::string& sanatci,
                      const std::string& sarki, const std::string& sorgu) {
  SozDizini d;
  // The pointers refer into `belgeler`, which outlives this call; the records are not copied.
  std::map<std::string, const nlohmann::json*> bul;
  for (const auto& [anahtar, b] : belgeler) {
    d.ekle(anahtar, b);
    bul.emplace(anahtar, &b);
  }
  nlohmann::json c = nlohmann::json::array();
  for (const auto& a : d.ara(sanatci, sarki, sorgu)) c.push_back(sozYaniti(a, *bul.at(a)));
  return c;
}

}  // namespace quvana::sunucu
