/*
 * Derives two kinds of documents from community records: a summary per community and a list of
 * banning communities per account. Both entry points return only the writes that differ from what
 * is stored, with null standing for removal, and leave applying them to the caller. One follows a
 * batch of changes and adjusts the stored ban lists; the other recomputes everything from the full
 * set of records and also drops documents that no record backs. They share the same summary and
 * list builders, so both arrive at the same form.
 */
#include "agac/topluluk_ozeti.hpp"

#include "kurallar/sohbet.hpp"

#include <set>

namespace quvana::sunucu::ozet {

namespace {

// Bans come either as an object keyed by account id, whose values are ignored, or as an array of
// ids; both end up as one set.
std::set<std::string> yasaklilar(const json& c) {
  std::set<std::string> s;
  if (!c.is_object()) return s;
  auto it = c.find("bannedUsers");
  if (it == c.end()) return s;
  if (it->is_object())
    for (const auto& [id, v] : it->items()) s.insert(id);
  else if (it->is_array())
    for (const auto& id : *it)
      if (id.is_string()) s.insert(id.get<std::string>());
  return s;
}

// No bans left means null, so the document is removed rather than kept empty. The set's sorted
// order makes equal lists compare equal as JSON arrays.
json yasakListesi(const std::set<std::string>& cidler) {
  if (cidler.empty()) return nullptr;
  return json{{"topluluklar", json(std::vector<std::string>(cidler.begin(), cidler.end()))}};
}

// The inverse of yasakListesi; a null or malformed document reads as no bans.
std::set<std::string> listedekiler(const json& belge) {
  std::set<std::string> s;
  if (!belge.is_object() || !belge.contains("topluluklar") || !belge["topluluklar"].is_array()) return s;
  for (const auto& id : belge["topluluklar"])
    if (id.is_string()) s.insert(id.get<std::string>());
  return s;
}

}  // namespace

json ozet(const std::string& cid, const json& c, const BelgeOkur& oku) {
  if (!c.is_object()) return nullptr;
  json o = json::object();
  // Fields are copied by name and only when they are strings, so anything else in the record stays
  // out of the summary unless it is added here.
  for (const char* a : {"name", "shortName", "color", "avatar", "purpose", "type", "discoverStatus", "davetAyari"}) {
    auto it = c.find(a);
    if (it != c.end() && it->is_string()) o[a] = *it;
  }
  o["isDiscoverable"] = c.value("isDiscoverable", json(false)) == true;
  // The count a join adds one to: the list's length, which the rules keep the count to.
  auto uyeler = c.find("members");
  auto sayi = c.find("memberCount");
  // Three listed members with a memberCount of 7 give 3; the stored number is used only when
  // members is not an array, and 0 when neither is usable.
  o["memberCount"] = uyeler != c.end() && uyeler->is_array() ? json(uyeler->size())
                     : sayi != c.end() && sayi->is_number() ? *sayi
                                                            : json(0);
  // Channels only as the discover spotlight shows them: the voice rooms anyone may look into.
  json kanallar = json::array();
  if (c.value("discoverStatus", json()) == "approved" && c.contains("channels") && c["channels"].is_array()) {
    // Reads of this community are answered with c itself, so the room check judges the record
    // being summarised and not whatever oku holds for it.
    sohbet::BelgeOkur tek = [&](const Yol& y) { return y == Yol{"communities", cid} ? c : oku(y); };
    for (const auto& k : c["channels"]) {
      if (!k.is_object() || !k.contains("id") || !k["id"].is_string()) continue;
      const auto& id = k["id"].get_ref<const std::string&>();
      if (!sohbet::acikOda(tek, id)) continue;
      json kayit = {{"id", id}, {"type", "voice"}, {"name", k.value("name", json(""))}};
      if (k.value("konser", json(false)) == true) kayit["konser"] = true;
      kanallar.push_back(std::move(kayit));
    }
  }
  o["channels"] = std::move(kanallar);
  return o;
}

Yazilar izleyenler(const std::vector<Degisim>& degisimler, const BelgeOkur& oku) {
  Yazilar c;
  // Shared by all changes in the batch, so an account touched by several communities gets one
  // write with the combined result. Separate writes, each built from the stored list, would
  // overwrite one another.
  std::map<std::string, std::set<std::string>> listeler;  // account -> its ban list as it becomes
  for (const auto& d : degisimler) {
    if (d.yol.size() != 2 || d.yol[0] != "communities") continue;
    const auto& cid = d.yol[1];
    // A deleted record gives a null summary, and its empty new ban set takes the community off
    // each formerly banned account's list below.
    json yeni = ozet(cid, d.yeni, oku);
    if (yeni != oku({OZETLER, cid})) c.emplace_back(Yol{OZETLER, cid}, std::move(yeni));
    auto once = yasaklilar(d.eski), sonra = yasaklilar(d.yeni);
    for (const auto* s : {&once, &sonra})
      for (const auto& uid : *s) {
        // Banned both before and after: the list needs no change. Any account that gets past this
        // is in exactly one of the two sets, so it is handled once.
        if (once.count(uid) && sonra.count(uid)) continue;
        auto it = listeler.find(uid);
        // The stored list is read on first touch only; later changes build on the copy. With A
        // stored, unbanning in A and banning in B leaves just B.
        if (it == listeler.end()) it = listeler.emplace(uid, listedekiler(oku({YASAKLAR, uid}))).first;
        if (sonra.count(uid)) it->second.insert(cid);
        else it->second.erase(cid);
      }
  }
  for (const auto& [uid, cidler] : listeler) {
    json yeni = yasakListesi(cidler);
    if (yeni != oku({YASAKLAR, uid})) c.emplace_back(Yol{YASAKLAR, uid}, std::move(yeni));
  }
  return c;
}

Yazilar hepsiniKur(const std::map<std::string, json>& topluluklar, const std::map<std::string, json>& ozetler,
                   const std::map<std::string, json>& yasaklar) {
  Yazilar c;
  std::map<std::string, std::set<std::string>> olmali;
  // Answers from the given records alone; any other path reads as null.
  BelgeOkur oku = [&](const Yol& y) {
    auto it = y.size() == 2 && y[0] == "communities" ? topluluklar.find(y[1]) : topluluklar.end();
    return it == topluluklar.end() ? json(nullptr) : it->second;
  };
  for (const auto& [cid, t] : topluluklar) {
    json o = ozet(cid, t, oku);
    auto it = ozetler.find(cid);
    if (it == ozetler.end() || it->second != o) c.emplace_back(Yol{OZETLER, cid}, std::move(o));
    // Ban lists are rebuilt from nothing here, not adjusted, so a stale entry in a stored list
    // cannot survive.
    for (const auto& uid : yasaklilar(t)) olmali[uid].insert(cid);
  }
  // The loop above visits existing communities only, so summaries whose record is gone need this
  // pass of their own.
  for (const auto& [cid, o] : ozetler)
    if (!topluluklar.count(cid)) c.emplace_back(Yol{OZETLER, cid}, nullptr);
  for (const auto& [uid, cidler] : olmali) {
    json l = yasakListesi(cidler);
    auto it = yasaklar.find(uid);
    if (it == yasaklar.end() || it->second != l) c.emplace_back(Yol{YASAKLAR, uid}, std::move(l));
  }
  // Likewise for accounts that no community bans any more: they have no entry in olmali and would
  // otherwise keep their old list.
  for (const auto& [uid, l] : yasaklar)
    if (!olmali.count(uid)) c.emplace_back(Yol{YASAKLAR, uid}, nullptr);
  return c;
}

}  // namespace quvana::sunucu::ozet
