/*
 * Judges votes in a stage event's poll purely from the JSON records handed in; nothing is fetched
 * or kept between calls. Field lookups go through one helper that yields null for whatever is
 * absent, so incomplete records fall into the ordinary comparisons. The vote check first ties the
 * key to the caller, then matches the open poll and the scores, and only then asks whether the
 * caller is entitled to vote.
 */
#include "kurallar/sahne.hpp"

#include "kurallar/topluluk.hpp"

#include <algorithm>
#include <array>

namespace quvana::sunucu::sahne {
namespace {

// Returns a reference into b or to a shared null, which lets calls be nested; the result must not
// outlive b.
const json& alan(const json& b, const char* ad) {
  static const json yok;
  if (!b.is_object()) return yok;
  auto it = b.find(ad);
  return it == b.end() ? yok : *it;
}

bool listede(const json& l, const std::string& uid) {
  return l.is_array() && std::find(l.begin(), l.end(), json(uid)) != l.end();
}

constexpr std::array<const char*, 8> kEkipRolleri{"duzenleyen", "muzisyen", "sesci", "isikci",
                                                  "biletci", "barmen", "guvenlik", "juri"};

}  // namespace

bool kimlikGecerli(const json& v) {
  if (!v.is_string()) return false;
  const auto& s = v.get_ref<const std::string&>();
  return !s.empty() && s.size() <= 128 && std::all_of(s.begin(), s.end(), [](unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
}

bool oyHakki(const json& etkinlik, const json& topluluk, const json& oy, const std::string& anahtar,
             const std::string& uid) {
  const auto& tur = alan(oy, "tur");
  // With tur "p1" and uid "u_7" the key must be "p1_u_7". A tur of "p_1" fails in oySahibi, which
  // splits at the first "_".
  if (!tur.is_string() || anahtar != tur.get<std::string>() + "_" + uid || !oySahibi(anahtar, uid)) return false;
  const auto& oylama = alan(etkinlik, "oylama");
  if (alan(oylama, "acik") != true || alan(oylama, "tur") != tur) return false;
  const auto& muzisyenler = alan(oylama, "muzisyenler");
  if (!muzisyenler.is_array() || muzisyenler.empty() || listede(muzisyenler, uid)) return false;
  const auto& puan = alan(oy, "puan");
  if (!puan.is_string()) return false;
  const auto& p = puan.get_ref<const std::string&>();
  // For three musicians "503" passes, while "50" and "506" fail.
  if (p.size() != muzisyenler.size() || !std::all_of(p.begin(), p.end(), [](char c) { return c >= '0' && c <= '5'; }))
    return false;
  const auto& roller = alan(etkinlik, "roller");
  // A jury poll is decided here, so tickets and management rights do not count.
  if (alan(alan(etkinlik, "kurallar"), "puanlama") == "juri") return listede(alan(roller, "juri"), uid);
  // A missing "biletli" counts as a free event.
  if (alan(etkinlik, "biletli") != true || listede(alan(etkinlik, "biletler"), uid)) return true;
  if (topluluk::yonetici(topluluk, uid)) return true;
  return alan(etkinlik, "aktif") == true &&
         std::any_of(kEkipRolleri.begin(), kEkipRolleri.end(), [&](const char* r) { return listede(alan(roller, r), uid); });
}

bool oySahibi(const std::string& anahtar, const std::string& uid) {
  auto i = anahtar.find('_');
  return !uid.empty() && i != std::string::npos && i > 0 && anahtar.compare(i + 1, std::string::npos, uid) == 0;
}

bool oySayici(const json& etkinlik, const json& topluluk, const std::string& uid) {
  return topluluk::yonetici(topluluk, uid) || listede(alan(alan(etkinlik, "roller"), "duzenleyen"), uid);
}

}  // namespace quvana::sunucu::sahne
