/*
 * Derives an account's standing from a single community record. The checks for owner,
 * administrator and member build on one another, and rank and permissions start from them before
 * adding what the roles give. Lists or roles of the wrong shape count as absent.
 */
#include "kurallar/topluluk.hpp"

#include <algorithm>

namespace quvana::sunucu::topluluk {

namespace {
bool listede(const json& c, const char* alan, const std::string& uid) {
  if (!c.is_object()) return false;
  auto it = c.find(alan);
  return it != c.end() && it->is_array() && std::find(it->begin(), it->end(), json(uid)) != it->end();
}
}  // namespace

bool sahip(const json& c, const std::string& uid) {
  if (uid.empty() || !c.is_object()) return false;
  auto it = c.find("ownerId");
  return it != c.end() && it->is_string() && it->get_ref<const std::string&>() == uid;
}

bool yonetici(const json& c, const std::string& uid) {
  return !uid.empty() && (sahip(c, uid) || listede(c, "admins", uid));
}

bool uye(const json& c, const std::string& uid) { return yonetici(c, uid) || (!uid.empty() && listede(c, "members", uid)); }

namespace {
// Calls f once for each role whose "memberIds" holds uid, in stored order.
template <class F>
void rolleri(const json& c, const std::string& uid, F&& f) {
  if (!c.is_object() || !c.contains("roles") || !c["roles"].is_array()) return;
  for (const auto& r : c["roles"])
    if (r.is_object() && listede(r, "memberIds", uid)) f(r);
}
}  // namespace

std::int64_t rutbe(const json& c, const std::string& uid) {
  if (uid.empty() || !c.is_object()) return -1;
  if (sahip(c, uid)) return 9007199254740991;
  if (yonetici(c, uid)) return 1000000;
  std::int64_t en = 0;
  // var lets the first role replace the starting 0, so positions -5 and -2 give -2, not 0.
  bool var = false;
  rolleri(c, uid, [&](const json& r) {
    auto p = r.value("position", json(0));
    std::int64_t v = p.is_number() ? p.get<std::int64_t>() : 0;
    en = var ? std::max(en, v) : v;
    var = true;
  });
  return en;
}

std::int64_t etkinIzinler(const json& c, const std::string& uid) {
  if (yonetici(c, uid)) return TUM_IZINLER;
  // Membership comes first: a role that lists a non-member gives no permissions.
  if (!uye(c, uid)) return 0;
  std::int64_t i = TEMEL_IZINLER;
  rolleri(c, uid, [&](const json& r) {
    auto p = r.value("permissions", json(0));
    if (p.is_number_integer()) i |= p.get<std::int64_t>();
  });
  // A member with one role of 128 gets 3 | 128 = 131. The administrator bit widens the result to
  // the full set, and unknown bits are dropped.
  return (i & ADMINISTRATOR) ? TUM_IZINLER : (i & TUM_IZINLER);
}

bool islemYapabilir(const json& c, const std::string& aktor, const std::string& hedef) {
  if (!c.is_object() || aktor.empty() || hedef.empty() || aktor == hedef || sahip(c, hedef)) return false;
  // Administrators skip the rank comparison, so they can act on each other despite equal rank. For
  // everyone else a tie refuses.
  if (yonetici(c, aktor)) return true;
  return rutbe(c, aktor) > rutbe(c, hedef);
}

}  // namespace quvana::sunucu::topluluk
