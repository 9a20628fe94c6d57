// Inside the route table: each area's rows, and what the area files share.
#pragma once
#include "ag/yollar.hpp"

#include <optional>
#include <vector>

namespace quvana::sunucu {

// A route that always answers, at once.
template <Yanit (*F)(Sunucu::Ic&, const HttpIstegi&)>
bool hemen(Sunucu::Ic& ic, const HttpIstegi& istek, const Yanitla& yanitla) {
  yanitla(F(ic, istek));
  return true;
}

// A route that may leave the request to the rows below.
template <std::optional<Yanit> (*F)(Sunucu::Ic&, const HttpIstegi&)>
bool belki(Sunucu::Ic& ic, const HttpIstegi& istek, const Yanitla& yanitla) {
  auto y = F(ic, istek);
  if (!y) return false;
  yanitla(std::move(*y));
  return true;
}

// A POST body that carries the caller's token as "jeton": its text fields and the account.
struct JetonluGovde {
  nlohmann::json g;
  std::optional<Kimlik> kimlik;
  std::string alan(const char* a) const;
};
JetonluGovde jetonluOku(Sunucu::Ic& ic, const std::string& metin);

// Uploaded files and the analysis jobs.
std::vector<YolKaydi> dosyaYollari();
// Gateway routes beside the databases.
std::vector<YolKaydi> gecitYollari();
// Moderators' chat deletes and voice moves.
std::vector<YolKaydi> toplulukYollari();
// Accounts: the e-mail link pages and the JSON routes under /hesap/.
std::vector<YolKaydi> hesapYollari();
// Test control, answered only with the test flag.
std::vector<YolKaydi> testYollari();

}  // namespace quvana::sunucu
