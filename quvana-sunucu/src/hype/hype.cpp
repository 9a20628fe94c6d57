/*
 * Turns wallet and room data from the tree into new balances, without writing the tree itself: ver
 * and dakika read kok and return path and value pairs for the caller to apply. Until those are
 * applied, a later call still sees the old balance. The attempt times and the per-pair daily
 * totals live in Kasa's memory instead, so they start empty with a new object. Kasa takes no lock,
 * so calls to ver on one object must not overlap.
 */
#include "hype/hype.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <set>

namespace quvana::sunucu::hype {

using json = nlohmann::json;

namespace {

std::int64_t sayi(const json& o, const char* a) {
  if (!o.is_object() || !o.contains(a) || !o[a].is_number()) return 0;
  double d = o[a].get<double>();
  return std::isfinite(d) && d >= 0 ? static_cast<std::int64_t>(std::floor(d)) : 0;
}

// Gives all five fields even when no wallet exists, so callers can read and write them back
// without checks.
json cuzdan(const json& kok, const std::string& uid) {
  const json& c = agacAl(kok, {"hype_cuzdan", uid});
  return json{{"puan", sayi(c, "puan")},
              {"gun", c.is_object() && c.value("gun", json()).is_string() ? c["gun"] : json("")},
              {"bugun", sayi(c, "bugun")},
              {"kazanc", sayi(c, "kazanc")},
              {"verilen", sayi(c, "verilen")}};
}

Sonuc hata(unsigned durum, const char* kod, std::optional<int> kalan = std::nullopt) {
  json g{{"hata", kod}};
  if (kalan) g["kalan"] = *kalan;
  return Sonuc{durum, std::move(g), {}};
}

}  // namespace

std::string gunAnahtari(std::int64_t ms) {
  // Shifting by three hours before the UTC conversion moves the day change to 21:00 UTC.
  std::time_t s = static_cast<std::time_t>((ms + 3 * 3'600'000) / 1000);
  std::tm t{};
  gmtime_r(&s, &t);
  char b[40];
  std::snprintf(b, sizeof b, "%04d-%02d-%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
  return b;
}

Sonuc Kasa::ver(const json& kok, const BelgeOku& belge, const std::optional<Kimlik>& kimlik, const json& govde,
                std::int64_t simdi) {
  if (!kimlik) return hata(401, "oturum");
  const auto& uid = kimlik->uid;
  auto& d = denemeler_[uid];
  while (!d.empty() && d.front() <= simdi - kDenemePenceresiMs) d.pop_front();
  if (static_cast<int>(d.size()) >= kDenemeSiniri) return hata(429, "cok-sik");
  // Recorded before the request is checked, so refused requests use up the window too; those
  // answered "cok-sik" are not recorded.
  d.push_back(simdi);

  std::string hedef = govde.is_object() && govde.value("hedef", json()).is_string() ? govde["hedef"].get<std::string>() : "";
  const json m = govde.is_object() ? govde.value("miktar", json()) : json();
  if (!m.is_number_integer()) return hata(400, "miktar");
  int miktar = m.get<int>();
  if (miktar != 1 && miktar != 5 && miktar != 10 && miktar != 25) return hata(400, "miktar");
  if (hedef == uid) return hata(400, "kendine");
  if (!kimlik->dogrulandi) return hata(403, "eposta");
  // hedef becomes one path segment, so empty names and slashes are ruled out before belge is
  // asked.
  if (hedef.empty() || hedef.find('/') != std::string::npos || !belge({"users", hedef}).is_object())
    return hata(404, "hedef");

  json c = cuzdan(kok, uid);
  if (c["puan"].get<std::int64_t>() < miktar * kHypePuani) return hata(400, "yetersiz");
  auto gun = gunAnahtari(simdi);
  // Totals are kept for the current day alone; the first request to get this far on a new day
  // clears them.
  if (gun != cift_gunu_) {
    cift_gunu_ = gun;
    ciftler_.clear();
  }
  int& verilmis = ciftler_[{uid, hedef}];
  // With 20 already given, a request for 10 is refused with kalan 5.
  if (verilmis + miktar > kCiftGunluk) return hata(429, "cift-tavan", kCiftGunluk - verilmis);
  verilmis += miktar;

  c["puan"] = c["puan"].get<std::int64_t>() - miktar * kHypePuani;
  c["verilen"] = c["verilen"].get<std::int64_t>() + miktar;
  auto toplam = sayi(agacAl(kok, {"hype", hedef}), "toplam") + miktar;
  Sonuc s{200, json{{"toplam", toplam}, {"puan", c["puan"]}}, {}};
  s.yazilar.push_back({{"hype_cuzdan", uid}, c});
  s.yazilar.push_back({{"hype", hedef, "toplam"}, toplam});
  return s;
}

std::vector<std::pair<Yol, json>> Kasa::dakika(const json& kok, std::int64_t simdi) {
  std::set<std::string> kazananlar;
  const json& odalar = agacAl(kok, {"rooms"});
  if (odalar.is_object())
    for (const auto& [oda, kayit] : odalar.items()) {
      if (!kayit.is_object() || !kayit.contains("voice_peers") || !kayit["voice_peers"].is_object()) continue;
      // A set, so one account connected twice to a room does not count as two.
      std::set<std::string> hesaplar;
      for (const auto& [es, p] : kayit["voice_peers"].items())
        if (p.is_object() && p.value("accountId", json()).is_string() && !p["accountId"].get<std::string>().empty())
          hesaplar.insert(p["accountId"].get<std::string>());
      if (hesaplar.size() >= 2) kazananlar.insert(hesaplar.begin(), hesaplar.end());
    }
  std::vector<std::pair<Yol, json>> yazilar;
  auto gun = gunAnahtari(simdi);
  for (const auto& uid : kazananlar) {
    if (uid.find('/') != std::string::npos) continue;
    json c = cuzdan(kok, uid);
    // A new day resets bugun but keeps puan, the spendable balance.
    if (c["gun"] != gun) {
      c["gun"] = gun;
      c["bugun"] = 0;
    }
    if (c["bugun"].get<std::int64_t>() >= kGunlukPuanTavani) continue;
    c["bugun"] = c["bugun"].get<std::int64_t>() + 1;
    c["puan"] = c["puan"].get<std::int64_t>() + 1;
    c["kazanc"] = c["kazanc"].get<std::int64_t>() + 1;
    yazilar.push_back({{"hype_cuzdan", uid}, std::move(c)});
  }
  return yazilar;
}

}  // namespace quvana::sunucu::hype
