/*
 * Holds the share-audio settings and status in two process-wide records, each behind its own
 * mutex, and answers commands from them in JSON. A settings command has its application names
 * brought to one comparable form, is stored under the settings lock, and is answered with the
 * current status. The two locks are never held together here.
 */
#include "paylasim_ses.hpp"
#include "utf8.hpp"

#include <locale.h>
#include <wctype.h>

#include <cmath>

namespace paylasim_ses {

namespace {

struct DurumKaydi {
  std::mutex mu;
  Durum durum;
};
DurumKaydi& DURUM() {
  static DurumKaydi d;
  return d;
}

// Unicode White_Space.
bool bosluk_mu(char32_t c) {
  return (c >= 0x09 && c <= 0x0d) || c == 0x20 || c == 0x85 || c == 0xa0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200a) || c == 0x2028 || c == 0x2029 || c == 0x202f || c == 0x205f || c == 0x3000;
}

std::vector<char32_t> coz(std::string_view s) {
  std::vector<char32_t> o;
  for (std::size_t k = 0; k < s.size();) {
    auto c = static_cast<unsigned char>(s[k]);
    std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
    char32_t cp = n == 1 ? c : n == 2 ? c & 0x1f : n == 3 ? c & 0x0f : c & 0x07;
    // The bound stops a sequence cut short at the end from reading past the view. Example: bytes
    // C4 B0 give 4, then (4 << 6) | 0x30 = 0x130.
    for (std::size_t j = 1; j < n && k + j < s.size(); ++j) cp = (cp << 6) | (s[k + j] & 0x3f);
    o.push_back(cp);
    k += n;
  }
  return o;
}

// Made once and kept for the life of the process. Null if the system lacks this locale; names then
// keep their case.
locale_t utf8_yerel() {
  static locale_t l = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
  return l;
}

}  // namespace

AyarKaydi& AYAR() {
  static AyarKaydi a;
  return a;
}

std::string ad_normallestir(std::string_view ad) {
  auto k = coz(ad);
  std::size_t bas = 0, son = k.size();
  while (bas < son && bosluk_mu(k[bas])) ++bas;
  while (son > bas && bosluk_mu(k[son - 1])) --son;
  locale_t l = utf8_yerel();
  auto harf = [&](std::size_t i) { return l && iswalpha_l(static_cast<wint_t>(k[i]), l); };
  std::string o;
  for (std::size_t i = bas; i < son; ++i) {
    char32_t c = k[i];
    if (c == 0x130) {  // İ lower-cases to i with a combining dot
      o += "i\xcc\x87";
      continue;
    }
    // Sigma ending a word has its own small form: in "ΟΔΟΣ" the last letter becomes ς, while in
    // "ΣΑ" it becomes σ below.
    if (c == 0x3a3 && i > bas && harf(i - 1) && !(i + 1 < son && harf(i + 1))) {
      utf8::ekle(o, 0x3c2);  // final sigma
      continue;
    }
    utf8::ekle(o, l ? static_cast<char32_t>(towlower_l(static_cast<wint_t>(c), l)) : c);
  }
  // Runs after lower-casing, so "App.EXE" also becomes "app"; "a.exe.exe" keeps one suffix.
  if (o.ends_with(".exe")) o.resize(o.size() - 4);
  return o;
}

nlohmann::json paylasim_ses_ayarla(const komut::PaylasimSesAyarla& k) {
  auto normal = [](const std::vector<std::string>& v) {
    std::vector<std::string> o;
    o.reserve(v.size());
    for (const auto& a : v) o.push_back(ad_normallestir(a));
    return o;
  };
  {
    auto& a = AYAR();
    std::lock_guard l(a.mu);
    // A field left out keeps its stored value; a list that is present replaces the old one whole,
    // so an empty list clears it.
    if (k.ses_kipi) a.ayarlar.ses_kipi = *k.ses_kipi;
    if (k.haric_adlar) a.ayarlar.haric_adlar = normal(*k.haric_adlar);
    if (k.dahil_adlar) a.ayarlar.dahil_adlar = normal(*k.dahil_adlar);
    if (k.ogrenilen_adlar) a.ayarlar.ogrenilen_adlar = normal(*k.ogrenilen_adlar);
    // Counts every call, even one that changes nothing, under the same lock as the settings.
    ++a.degisim_sayaci;
  }
  return paylasim_ses_durumu();
}

nlohmann::json paylasim_ses_durumu() {
  Durum d;
  {
    auto& kayit = DURUM();
    std::lock_guard l(kayit.mu);
    d = kayit.durum;
  }
  // Indexed by the value of Neden, so the order must match that enum.
  static const char* const NEDENLER[] = {"uygulama", "kullanici", "quvana", "mikser", "kullanici_haric", "yanki"};
  auto kaynaklar = nlohmann::json::array();
  for (const auto& k : d.kaynaklar) {
    // JSON has no NaN or infinity, so such a level goes out as null.
    nlohmann::json seviye = std::isfinite(k.seviye) ? nlohmann::json(static_cast<double>(k.seviye)) : nullptr;
    kaynaklar.push_back({{"pid", k.pid},
                         {"ad", k.ad},
                         {"dahil", k.dahil},
                         {"neden", NEDENLER[static_cast<int>(k.neden)]},
                         {"seviye", seviye}});
  }
  return {{"type", "paylasim_ses_durumu"},
          {"calisiyor", d.calisiyor},
          {"etkin", d.etkin},
          {"kaynaklar", kaynaklar},
          {"otomatik_haric", d.otomatik_haric},
          {"yanki_uyari", d.yanki_uyari}};
}

}  // namespace paylasim_ses
