/*
 * Assembles one script text and hands it to every web frame: eklenti takes the app origins from
 * the context, betik fills the template's three placeholders with the pitch module and two JSON
 * lists, and the result joins cerceve_betikleri.
 */
#include "karaoke/youtube_uzam.hpp"

#include "pencere/pencere.hpp"
#include "youtube_uzam_js.hpp"

#include <nlohmann/json.hpp>

namespace quvana::youtube_uzam {

namespace {

// The search resumes behind the inserted text, so a replacement that contains the pattern is not
// matched again and the loop ends.
std::string hepsini_degistir(std::string s, const std::string& ne, const std::string& ile) {
  for (auto p = s.find(ne); p != std::string::npos; p = s.find(ne, p + ile.size())) s.replace(p, ne.size(), ile);
  return s;
}

std::string ilkini_degistir(std::string s, const std::string& ne, const std::string& ile) {
  if (auto p = s.find(ne); p != std::string::npos) s.replace(p, ne.size(), ile);
  return s;
}

std::string json(const std::vector<std::string>& v) {
  return nlohmann::json(v).dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
}

}  // namespace

std::string betik(const std::vector<std::string>& kokenler, const std::vector<std::string>& evler) {
  // The page's module loses its exports so that it runs inside a plain script.
  std::string modul = hepsini_degistir(kTranspozeJs, "export function ", "function ");
  std::string s = ilkini_degistir(kYoutubeUzamJs, "/*TRANSPOZE*/", modul);
  s = ilkini_degistir(s, "%%KOKENLER%%", json(kokenler));
  return ilkini_degistir(s, "%%EVLER%%", json(evler));
}

void eklenti(pencere::Baglam& b, const std::vector<std::string>& evler) {
  b.cerceve_betikleri.push_back(betik(pencere::uygulama_kokenleri(b), evler));
}

}  // namespace quvana::youtube_uzam
