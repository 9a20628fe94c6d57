/*
 * Turns the id of a channel, room, conversation or DAW session into a yes or no for an account,
 * reading records through the caller's oku. Channel and room questions share one walk that finds
 * the communities listing the id and puts a condition to each, with the rights themselves judged
 * in topluluk. Direct conversations, groups and DAW sessions are looked up without that walk.
 * Nothing is cached, so each call reads the records again.
 */
#include "kurallar/sohbet.hpp"

#include "kurallar/topluluk.hpp"

#include <algorithm>
#include <string_view>

namespace quvana::sunucu::sohbet {

namespace {
// The returned pointer points into c, so callers keep c in a local for as long as they use it.
const json* kanalKaydi(const json& c, const std::string& kanal) {
  if (!c.is_object() || !c.contains("channels") || !c["channels"].is_array()) return nullptr;
  for (const auto& k : c["channels"])
    if (k.is_object() && k.value("id", json()) == kanal) return &k;
  return nullptr;
}

bool yoneticilere(const json& k) {
  auto g = k.find("gorunurluk");
  return g != k.end() && g->is_object() && g->value("kim", json()) == "yonetici";
}
}  // namespace

// "c1-chat" and "c1-ch-1700" both give "c1". A bare "-chat" gives nullopt, because something must
// precede the suffix.
std::optional<std::string> sahipTopluluk(const std::string& kanal) {
  auto sonu = [&](std::string_view s) {
    return kanal.size() > s.size() && kanal.compare(kanal.size() - s.size(), s.size(), s) == 0;
  };
  for (std::string_view s : {"-chat", "-jam"})
    if (sonu(s)) return kanal.substr(0, kanal.size() - s.size());
  auto r = kanal.find_last_not_of("0123456789");
  // Without trailing digits, or with nothing but digits, the id cannot have the "-ch-" form.
  if (r == std::string::npos || r + 1 == kanal.size()) return std::nullopt;
  auto govde = kanal.substr(0, r + 1);  // "{cid}-ch-"
  if (govde.size() > 4 && govde.compare(govde.size() - 4, 4, "-ch-") == 0)
    return govde.substr(0, govde.size() - 4);
  return std::nullopt;
}

bool herListeleyen(const BelgeOkur& oku, const std::string& kanal,
                   const std::function<bool(const json& topluluk, const json& kanal)>& f) {
  // A named owner settles the matter alone: if its record is absent or does not list the channel,
  // the answer is no and no other prefix is tried.
  if (auto sahip = sahipTopluluk(kanal)) {
    if (sahip->empty()) return false;
    json c = oku({"communities", *sahip});
    const json* k = kanalKaydi(c, kanal);
    return k && f(c, *k);
  }
  // For "a-b-c" the communities "a" and "a-b" are read. One refusal ends the walk, and bulundu
  // keeps an unlisted channel from passing by default.
  bool bulundu = false;
  for (auto i = kanal.find('-'); i != std::string::npos; i = kanal.find('-', i + 1)) {
    if (i == 0) continue;
    json c = oku({"communities", kanal.substr(0, i)});
    const json* k = kanalKaydi(c, kanal);
    if (!k) continue;
    bulundu = true;
    if (!f(c, *k)) return false;
  }
  return bulundu;
}

bool kanalUyesi(const BelgeOkur& oku, const std::string& kanal, const std::string& uid) {
  if (uid.empty() || kanal.empty()) return false;
  return herListeleyen(oku, kanal, [&](const json& c, const json& k) {
    return topluluk::uye(c, uid) && (!yoneticilere(k) || topluluk::yonetici(c, uid));
  });
}

bool odaUyesi(const BelgeOkur& oku, const std::string& oda, const std::string& uid) {
  if (uid.empty() || oda.empty()) return false;
  // For an id that names its community, the existence of that record is enough to claim the room.
  // If the community does not list it, kanalUyesi then refuses everybody. For other ids the
  // always-true condition reduces the walk to "does anyone list it".
  bool sahipli = false;
  if (auto s = sahipTopluluk(oda)) sahipli = !s->empty() && oku({"communities", *s}).is_object();
  else sahipli = herListeleyen(oku, oda, [](const json&, const json&) { return true; });
  return !sahipli || kanalUyesi(oku, oda, uid);
}

bool acikOda(const BelgeOkur& oku, const std::string& oda) {
  return !oda.empty() && herListeleyen(oku, oda, [](const json& c, const json& k) {
    return c.value("discoverStatus", json()) == "approved" && k.value("type", json()) == "voice" && !yoneticilere(k);
  });
}

bool sesTasiyici(const BelgeOkur& oku, const std::string& oda, const std::string& uid, const std::string& hedef) {
  if (uid.empty() || uid == hedef) return false;
  return herListeleyen(oku, oda, [&](const json& t, const json&) {
    // Owner and administrators pass this test too, since etkinIzinler gives them every bit.
    if (!(topluluk::etkinIzinler(t, uid) & topluluk::MOVE_MEMBERS)) return false;
    return hedef.empty() ? true : topluluk::islemYapabilir(t, uid, hedef);
  });
}

bool sohbetUyesi(const BelgeOkur& oku, const std::string& oda, const std::string& uid) {
  if (uid.empty() || oda.empty()) return false;
  // The first letter decides before any "_" is looked for, so an id starting with "g" is never
  // read as a pair.
  if (oda[0] == 'g') {
    json g = oku({"groups", oda});
    if (!g.is_object() || !g.contains("memberIds") || !g["memberIds"].is_array()) return false;
    const auto& m = g["memberIds"];
    return std::find(m.begin(), m.end(), json(uid)) != m.end();
  }
  auto i = oda.find('_');
  // Exactly one "_" is accepted; "a_b_c" could be split in two ways and is refused.
  if (i == std::string::npos || oda.find('_', i + 1) != std::string::npos) return false;
  auto a = oda.substr(0, i), b = oda.substr(i + 1);
  return !a.empty() && !b.empty() && (a == uid || b == uid);
}

namespace {
json dawOturumu(const BelgeOkur& oku, const std::string& topluluk) {
  if (topluluk.empty()) return nullptr;
  json o = oku({"communities", topluluk, "dawOturum", "aktif"});
  return o.is_object() && o.value("aktif", json(false)) == true ? o : json(nullptr);
}
}  // namespace

bool dawKatilimci(const BelgeOkur& oku, const std::string& topluluk, const std::string& uid) {
  json o = dawOturumu(oku, topluluk);
  if (uid.empty() || !o.is_object() || !o.contains("katilimcilar") || !o["katilimcilar"].is_array()) return false;
  const auto& k = o["katilimcilar"];
  return std::find(k.begin(), k.end(), json(uid)) != k.end();
}

bool dawIzleyici(const BelgeOkur& oku, const std::string& topluluk, const std::string& uid) {
  json o = dawOturumu(oku, topluluk);
  if (!o.is_object() || uid.empty()) return false;
  // A missing "digerleriGorebilir" counts as true. When it is false, listed participants still get
  // in.
  return o.value("digerleriGorebilir", json(true)) != false || dawKatilimci(oku, topluluk, uid);
}

}  // namespace quvana::sunucu::sohbet
