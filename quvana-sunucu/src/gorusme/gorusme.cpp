/*
 * Answers the lesson-call routes: isle maps a route name and a JSON body to a status and a JSON
 * reply. Guests use "bilgi" and "bilet" with a code, and the remaining routes need the teacher's
 * token. Two tree records point at each other: gorusme_kodlari leads from code to account,
 * gorusme_sahipleri from account to code and name. A guest's ticket starts with the role
 * "bekleyen", and the teacher's routes change that role in the media server's participant
 * metadata. Ticket counts and removals are kept in this object's memory.
 */
#include "gorusme/gorusme.hpp"

#include <algorithm>

#include "utf8.hpp"

namespace quvana::sunucu::gorusme {

bool kodGecerli(std::string_view kod) {
  return kod.size() == kKodUzunlugu &&
         std::all_of(kod.begin(), kod.end(), [](char c) { return kKodAlfabesi.find(c) != std::string_view::npos; });
}

namespace {

// One code point from UTF-8; an invalid byte reads as U+FFFD.
char32_t sonraki(std::string_view s, std::size_t& i) {
  auto b = static_cast<unsigned char>(s[i]);
  if (b < 0x80) {
    ++i;
    return b;
  }
  // The lead byte's top bits give the number of continuation bytes. For 0xC4 0xB1, 0xC4 >> 5 is 6,
  // so n is 1; the mask 0x3F >> 1 leaves 4, and (4 << 6) | 0x31 is 0x131.
  int n = (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : 0;
  // Skips one byte only, so the bytes after a bad or cut-off lead byte are read afresh and a valid
  // character among them is kept.
  if (n == 0 || i + n >= s.size()) {
    ++i;
    return 0xFFFD;
  }
  char32_t c = b & (0x3F >> n);
  for (int k = 1; k <= n; ++k) {
    auto d = static_cast<unsigned char>(s[i + k]);
    if ((d & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    c = (c << 6) | (d & 0x3F);
  }
  i += n + 1;
  return c;
}

// Control characters plus invisible ones, such as zero-width marks and direction overrides, which
// could reorder a shown name or make two names look alike.
bool kontrolYaDaBicim(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0xAD || c == 0x61C || c == 0x180E ||
         (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) || (c >= 0x2060 && c <= 0x206F) ||
         c == 0xFEFF || (c >= 0xFFF9 && c <= 0xFFFB);
}

bool bosluk(char32_t c) {
  return c == ' ' || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 ||
         c == 0x202F || c == 0x205F || c == 0x3000;
}

}  // namespace

std::string adTemizle(std::string_view ad) {
  std::vector<char32_t> k;
  for (std::size_t i = 0; i < ad.size();) {
    char32_t c = sonraki(ad, i);
    bool b = kontrolYaDaBicim(c) || bosluk(c);
    if (b) {
      // A run of blanks adds a single one, and nothing is added while k is empty, so leading
      // blanks vanish.
      if (!k.empty() && k.back() != ' ') k.push_back(' ');
    } else {
      k.push_back(c);
    }
  }
  while (!k.empty() && k.back() == ' ') k.pop_back();
  // The cut can land just after a blank, which is why the trimming is repeated below.
  if (k.size() > 40) k.resize(40);
  while (!k.empty() && k.back() == ' ') k.pop_back();
  std::string o;
  for (char32_t c : k) utf8::ekle(o, c);
  return o;
}

namespace {

Cevap hata(unsigned durum, const char* kod) { return {durum, json{{"hata", kod}}}; }

// A missing field, a wrong type or a non-object body all read as "", so callers need only test for
// empty.
std::string alan(const json& g, const char* a) {
  return g.is_object() && g.contains(a) && g[a].is_string() ? g[a].get<std::string>() : "";
}

std::string rolu(const Katilimci& k) {
  return k.metadata.is_object() && k.metadata.contains("rol") && k.metadata["rol"].is_string()
             ? k.metadata["rol"].get<std::string>()
             : "";
}

// The tree keeps names and codes under keys: a case-folded name is the removal's key.
std::string katla(const std::string& ad) {
  std::string o = ad;
  std::transform(o.begin(), o.end(), o.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return o;
}

}  // namespace

std::optional<std::string> Kapi::sahip(const json& g) { return o_.uid(alan(g, "jeton")); }

// Draws until the code is free, then writes both records. It does not retire an earlier code;
// "yenile" does that before calling.
std::string Kapi::yeniKod(const std::string& uid, const std::string& ad) {
  std::string kod;
  do kod = o_.rastgele(kKodUzunlugu);
  while (!o_.oku({"gorusme_kodlari", kod}).is_null());
  o_.yaz({"gorusme_kodlari", kod}, {{"uid", uid}});
  o_.yaz({"gorusme_sahipleri", uid}, {{"kod", kod}, {"ad", ad}});
  return kod;
}

// Compares names because each ticket carries a new random identity. Expired entries are dropped
// here, when the teacher's list is next consulted, so no timer is needed.
bool Kapi::cikarilmis(const std::string& uid, const std::string& ad) {
  auto it = cikarilanlar_.find(uid);
  if (it == cikarilanlar_.end()) return false;
  auto simdi = o_.simdi_ms();
  std::erase_if(it->second, [&](const auto& x) { return x.second.bitis <= simdi; });
  for (const auto& [kimlik, c] : it->second)
    if (katla(c.ad) == katla(ad)) return true;
  return false;
}

Cevap Kapi::isle(const std::string& yol, const json& g) {
  if (yol == "bilgi" || yol == "bilet") {
    auto kod = alan(g, "kod");
    // The shape is checked before the code is used as a tree key.
    if (!kodGecerli(kod)) return hata(404, "yok");
    const json sahibi = o_.oku({"gorusme_kodlari", kod});
    if (!sahibi.is_object() || !sahibi.value("uid", json()).is_string()) return hata(404, "yok");
    auto uid = sahibi["uid"].get<std::string>();
    const json kayit = o_.oku({"gorusme_sahipleri", uid});
    std::string ogretmen = kayit.is_object() && kayit.value("ad", json()).is_string() ? kayit["ad"].get<std::string>() : "";
    if (yol == "bilgi") return {200, {{"ad", ogretmen.empty() ? "Öğretmen" : ogretmen}}};

    auto simdi = o_.simdi_ms();
    // Counted per code, not per guest, and before the name is checked, so asks refused below use
    // up the allowance too.
    if (biletler_.say(kod, simdi) >= kDakikadaBilet) return hata(429, "sik");
    biletler_.ekle(kod, simdi);
    auto ad = adTemizle(alan(g, "ad"));
    if (ad.empty()) return hata(400, "ad");
    if (cikarilmis(uid, ad)) return hata(403, "cikarildi");
    if (!medya_) return hata(404, "sfu-yok");
    std::size_t bekleyen = 0;
    for (const auto& k : medya_->katilimcilar(oda(uid)))
      if (rolu(k) == "bekleyen") ++bekleyen;
    if (bekleyen >= kEnCokBekleyen) return hata(503, "dolu");
    // The "konuk-" prefix is what later lets the teacher's routes act on this participant; yayin
    // stays false until "al".
    Katilimci k{"konuk-" + o_.rastgele(12), ad, {{"rol", "bekleyen"}}, false};
    auto bilet = medya_->bilet(oda(uid), k);
    return {200, {{"adres", medya_->adres()}, {"bilet", bilet}, {"kimlik", k.kimlik}, {"oda", oda(uid)}}};
  }

  auto uid = sahip(g);
  if (!uid) return hata(401, "yetki");
  const json kayit = o_.oku({"gorusme_sahipleri", *uid});
  auto kod = kayit.is_object() && kayit.value("kod", json()).is_string() ? kayit["kod"].get<std::string>() : "";
  auto ad = kayit.is_object() && kayit.value("ad", json()).is_string() ? kayit["ad"].get<std::string>() : "";

  if (yol == "benim") {
    auto yeni_ad = adTemizle(alan(g, "ad"));
    // An empty name keeps the old one. If there is no code yet the name is not written here, since
    // yeniKod stores it with the new code.
    if (!yeni_ad.empty() && yeni_ad != ad) {
      ad = yeni_ad;
      if (!kod.empty()) o_.yaz({"gorusme_sahipleri", *uid}, {{"kod", kod}, {"ad", ad}});
    }
    if (kod.empty()) kod = yeniKod(*uid, ad);
    return {200, {{"kod", kod}, {"ad", ad}}};
  }
  if (yol == "yenile") {
    // Clears the old code's record so that it no longer leads to the account; yeniKod then
    // overwrites the account's own record.
    if (!kod.empty()) o_.yaz({"gorusme_kodlari", kod}, nullptr);
    return {200, {{"kod", yeniKod(*uid, ad)}}};
  }
  if (yol == "affet") {
    auto it = cikarilanlar_.find(*uid);
    if (it != cikarilanlar_.end()) it->second.erase(alan(g, "kimlik"));
    return {200, json::object()};
  }
  // Unknown routes are turned away before the media server test, so they answer "yok" and not
  // "sfu-yok".
  if (yol != "sahip-bilet" && yol != "al" && yol != "reddet" && yol != "cikar" && yol != "bitir") return hata(404, "yok");
  if (!medya_) return hata(404, "sfu-yok");

  if (yol == "sahip-bilet") {
    // The identity derives from the account, so it is the same on each ask, and it cannot match
    // the "konuk-" test below.
    Katilimci k{"ogretmen-" + *uid, ad.empty() ? "Öğretmen" : ad, {{"rol", "ogretmen"}}, true};
    auto bilet = medya_->bilet(oda(*uid), k);
    return {200, {{"adres", medya_->adres()}, {"bilet", bilet}, {"kimlik", k.kimlik}, {"oda", oda(*uid)}}};
  }
  if (yol == "bitir") {
    medya_->odaKapat(oda(*uid));
    return {200, json::object()};
  }

  auto kimlik = alan(g, "kimlik");
  auto kisiler = medya_->katilimcilar(oda(*uid));
  auto bu = std::find_if(kisiler.begin(), kisiler.end(), [&](const Katilimci& k) { return k.kimlik == kimlik; });
  // Only guests are the teacher's to admit, refuse or remove.
  if (bu == kisiler.end() || !kimlik.starts_with("konuk-")) return hata(404, "yok");
  if (yol == "al") {
    // Tested before the head count, so admitting the same guest twice in a full room answers
    // "iceride" and not "dolu".
    if (rolu(*bu) == "konuk" && bu->yayin) return hata(409, "iceride");
    // With a limit of 8, the eighth guest finds 7 inside and enters; the ninth finds 8 and is
    // refused.
    auto iceride = std::count_if(kisiler.begin(), kisiler.end(), [](const Katilimci& k) { return rolu(k) == "konuk"; });
    if (static_cast<std::size_t>(iceride) >= kEnCokKonuk) return hata(503, "dolu");
    bu->metadata = {{"rol", "konuk"}};
    bu->yayin = true;
  } else if (yol == "reddet") {
    bu->metadata = {{"rol", "reddedildi"}};
    bu->yayin = false;
  } else {  // cikar
    // Recorded before the removal, so that a guest who asks again at once already meets the entry.
    // The term is 10 * 60 * 1000 = 600000 ms.
    cikarilanlar_[*uid][kimlik] = {bu->ad, o_.simdi_ms() + kCikarmaMs};
    medya_->cikar(oda(*uid), kimlik);
    return {200, json::object()};
  }
  if (!medya_->guncelle(oda(*uid), *bu)) return hata(404, "yok");
  return {200, json::object()};
}

}  // namespace quvana::sunucu::gorusme
