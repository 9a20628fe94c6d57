// What the server keeps beside every community record for those outside it. The record itself
// (members, roles, bans, channels) is read only by its members; discover, the join flow and
// invite cards read toplulukOzetleri/{cid} instead, and a banned account learns its own bans
// from toplulukYasaklari/{uid}. Nobody writes either: they follow the records.
#pragma once
#include "agac/yol.hpp"

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace quvana::sunucu::ozet {

using Yazilar = std::vector<std::pair<Yol, json>>;
using BelgeOkur = std::function<json(const Yol&)>;

inline const std::string OZETLER = "toplulukOzetleri", YASAKLAR = "toplulukYasaklari";

// The public face of communities/CID holding topluluk (null for no record): its name and look,
// the member count, the discover and invitation settings, and, on the discover list, the voice
// channels that list shows to everyone (oku reads the other records a channel id may name).
json ozet(const std::string& cid, const json& topluluk, const BelgeOkur& oku);

// The summary and ban-list writes that follow writes of community records (eski before,
// yeni after, per written path); oku reads the stored documents. Other paths add nothing.
struct Degisim {
  Yol yol;
  json eski, yeni;
};
Yazilar izleyenler(const std::vector<Degisim>& degisimler, const BelgeOkur& oku);

// Everything to write so that the kept documents match the records: for data stored before
// summaries existed, and for anything that drifted. Each map is id -> document.
Yazilar hepsiniKur(const std::map<std::string, json>& topluluklar, const std::map<std::string, json>& ozetler,
                   const std::map<std::string, json>& yasaklar);

}  // namespace quvana::sunucu::ozet
