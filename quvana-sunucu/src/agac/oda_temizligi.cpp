/*
 * Builds the writes that take an account out of voice rooms without applying them: the tree and
 * the community records are only read, and each removal is returned as a path paired with null.
 * For one room, the account's peer ids are gathered first, then addresses and signal pairs are
 * matched against them. For a community change, the accounts that counted as members before and no
 * longer do are run through that same room cleaning, once per channel.
 */
#include "agac/oda_temizligi.hpp"

#include <set>

namespace quvana::sunucu {

namespace {
// A missing accountId reads as null, which equals no uid. The is_object test has to come first,
// since value() throws on other kinds of JSON.
bool hesabin(const json& kayit, const std::string& uid) {
  return kayit.is_object() && kayit.value("accountId", json()) == uid;
}

// "A_to_B" with the peer on one side.
bool ciftinde(const std::string& cift, const std::set<std::string>& esler) {
  // For "a_to_b" i is 1, so the sides are "a" and, four characters past i, "b".
  auto i = cift.find("_to_");
  return i != std::string::npos && (esler.count(cift.substr(0, i)) || esler.count(cift.substr(i + 4)));
}

std::set<std::string> uyeler(const json& c) {
  std::set<std::string> u;
  if (!c.is_object()) return u;
  for (const char* alan : {"members", "admins"})
    if (auto it = c.find(alan); it != c.end() && it->is_array())
      for (const auto& x : *it)
        if (x.is_string()) u.insert(x.get<std::string>());
  // Admins and the owner count as well, so an account dropped from members but still in admins has
  // not left.
  if (auto it = c.find("ownerId"); it != c.end() && it->is_string()) u.insert(it->get<std::string>());
  return u;
}

void kanallar(const json& c, std::set<std::string>& k) {
  if (!c.is_object() || !c.contains("channels") || !c["channels"].is_array()) return;
  for (const auto& x : c["channels"])
    if (x.is_object() && x.value("id", json()).is_string()) k.insert(x["id"].get<std::string>());
}
}  // namespace

Yazilar odadanCikar(const json& kok, const std::string& oda, const std::string& uid, int* sayi) {
  Yazilar c;
  if (uid.empty() || oda.empty()) return c;
  const json& r = agacAl(kok, Yol{"rooms", oda});
  if (!r.is_object()) return c;
  std::set<std::string> esler;
  if (auto it = r.find("voice_peers"); it != r.end() && it->is_object())
    for (const auto& [es, kayit] : it->items())
      if (hesabin(kayit, uid)) esler.insert(es);
  // Counted before the registration below can add a peer, so it covers participant records alone.
  // The early returns above leave *sayi untouched.
  if (sayi) *sayi = static_cast<int>(esler.size());
  for (const auto& es : esler) c.push_back({Yol{"rooms", oda, "voice_peers", es}, nullptr});
  if (auto it = r.find("ses_hesaplari"); it != r.end() && it->is_object() && it->contains(uid)) {
    // The registered peer may have no participant record; adding it here, ahead of the next two
    // steps, lets its addresses and signals be found too.
    if ((*it)[uid].is_string()) esler.insert((*it)[uid].get<std::string>());
    c.push_back({Yol{"rooms", oda, "ses_hesaplari", uid}, nullptr});
  }
  if (auto it = r.find("udp_adres"); it != r.end() && it->is_object())
    for (const auto& [es, kayit] : it->items())
      if (hesabin(kayit, uid) || esler.count(es)) c.push_back({Yol{"rooms", oda, "udp_adres", es}, nullptr});
  if (auto it = r.find("signals"); it != r.end() && it->is_object())
    for (const auto& [cift, v] : it->items())
      if (ciftinde(cift, esler)) c.push_back({Yol{"rooms", oda, "signals", cift}, nullptr});
  return c;
}

Yazilar ayrilanlariCikar(const json& kok, const json& eski, const json& yeni) {
  Yazilar c;
  // A null yeni makes sonra empty, so all former members leave; a null eski yields no removals.
  auto once = uyeler(eski), sonra = uyeler(yeni);
  std::set<std::string> odalar;
  kanallar(eski, odalar);
  kanallar(yeni, odalar);
  for (const auto& uid : once) {
    if (sonra.count(uid)) continue;
    for (const auto& oda : odalar)
      for (auto& y : odadanCikar(kok, oda, uid)) c.push_back(std::move(y));
  }
  return c;
}

}  // namespace quvana::sunucu
