/*
 * Serves the page's commands for splitting a song into vocals and music, listening for lyrics,
 * reading or deleting a job's results and cancelling. Both long commands take the same path: a new
 * job number, a stop of the running engine, preparation of the needed files, a fresh job folder,
 * the request body on disk, then the engine run. The number must be taken before the stop, because
 * that is how an older job learns that it is out of date. Separation leaves its folder for the
 * page to read and then delete, while listening removes its own. The header helpers reduce request
 * text to values that can go into file names and arguments.
 */
#include "karaoke/komutlar.hpp"

#include "karaoke/vokal_ayir.hpp"
#include "pencere/pencere.hpp"

#include <glib.h>

#include <cstdlib>
#include <fstream>

namespace quvana::vokal_ayir {

// Accepts tab and 0x20 to 0x7e. The raw letter "ş" fails, while its escaped form "%C5%9F" passes.
bool yazdirilabilir(const std::string& s) {
  for (unsigned char c : s)
    if (c != '\t' && (c < 0x20 || c > 0x7e)) return false;
  return true;
}

// The folder is worked out at each call and throws when there is none; the job functions turn that
// into a failed result. The event function captures its value by copy, so the queued work does not
// depend on the caller's object.
Uyg& uygulama() {
  static Uyg u{
      [] {
        auto* app = pencere::Uygulama::ornek();
        const char* xdg = g_getenv("XDG_DATA_HOME");
        const char* ev = g_getenv("HOME");
        fs::path taban;
        // A relative XDG_DATA_HOME is ignored and HOME is used instead.
        if (xdg && fs::path(xdg).is_absolute()) taban = xdg;
        else if (ev && *ev) taban = fs::path(ev) / ".local" / "share";
        if (!app || taban.empty()) throw std::runtime_error("unknown path");
        return taban / app->baglam().identifier;
      },
      [](const Json& v) {
        pencere::Uygulama::ana_is([v] {
          if (auto* app = pencere::Uygulama::ornek()) app->yay(kOlay, v);
        });
      }};
  return u;
}

// Decodes percent escapes. An incomplete or malformed escape stays as text, so "s%C3%B6z%" gives
// "söz%". The result must be UTF-8: "%FF" gives nullopt.
std::optional<std::string> baslik(const std::optional<std::string>& deger) {
  if (!deger || !yazdirilabilir(*deger)) return std::nullopt;
  const std::string& d = *deger;
  std::string r;
  for (std::size_t i = 0; i < d.size(); ++i) {
    int a, b;
    if (d[i] == '%' && i + 2 < d.size() && (a = g_ascii_xdigit_value(d[i + 1])) >= 0 &&
        (b = g_ascii_xdigit_value(d[i + 2])) >= 0) {
      r += char(a * 16 + b);
      i += 2;
    } else {
      r += d[i];
    }
  }
  if (!g_utf8_validate_len(r.data(), gsize(r.size()), nullptr)) return std::nullopt;
  return r;
}

// The result becomes part of a file name, so only one to five ASCII letters or digits pass, with
// their case kept. "dizin/x.ogg" gives "ogg"; ".ogg", "nokta." and "uzun.extension" give "mp3".
std::string uzanti(const std::string& dosya_adi) {
  std::string ad = dosya_adi.substr(dosya_adi.rfind('/') == std::string::npos ? 0 : dosya_adi.rfind('/') + 1);
  auto n = ad.rfind('.');
  if (n == std::string::npos || n == 0) return "mp3";
  std::string u = ad.substr(n + 1);
  if (u.empty() || u.size() > 5) return "mp3";
  for (unsigned char c : u)
    if (!g_ascii_isalnum(char(c))) return "mp3";
  return u;
}

// Checks only the form, one to five ASCII letters, not whether the language exists. "t1" and
// "english" become "auto".
std::string dil(const std::optional<std::string>& deger) {
  if (!deger || deger->empty() || deger->size() > 5) return "auto";
  for (unsigned char c : *deger)
    if (!g_ascii_isalpha(char(c))) return "auto";
  return *deger;
}

}  // namespace quvana::vokal_ayir

namespace quvana::karaoke {

using pencere::Cevap;
using pencere::Istek;
using pencere::Json;
using pencere::Tur;
namespace va = vokal_ayir;
namespace fs = std::filesystem;

namespace {

constexpr const char* kHamDegil = "Gövde ham bayt olmalı";

// The flush comes before the final test, because a full disk may show only when the buffered bytes
// are written.
bool yazdir(const fs::path& yol, const void* veri, std::size_t n, std::string& hata) {
  std::ofstream f(yol, std::ios::binary | std::ios::trunc);
  if (f) f.write(static_cast<const char*>(veri), std::streamsize(n));
  if (f) f.flush();
  if (f) return true;
  hata = std::error_code(errno ? errno : EIO, std::generic_category()).message();
  return false;
}

// surec puts this prefix on an engine that ended without a result. It is a signal for soz_dinle's
// retry and is not shown to the page; "motor: " prefixes stay.
std::string kapandi_atla(std::string m) {
  constexpr std::string_view onek = "kapandi: ";
  if (m.rfind(onek, 0) == 0) m.erase(0, onek.size());
  return m;
}


std::optional<std::string> baslik_degeri(const Istek& i, const std::string& ad) {
  auto it = i.baslik.find(ad);
  if (it == i.baslik.end()) return std::nullopt;
  return it->second;
}

// Path bytes need not be UTF-8, and the JSON library throws when it dumps a string that is not.
std::string metin(const fs::path& p) {
  std::string s = p.string();
  gchar* g = g_utf8_make_valid(s.data(), gssize(s.size()));
  std::string r = g;
  g_free(g);
  return r;
}

// On success the folder with the stems and the log stays until vokal_ayir_temizle or the next job
// removes it; a failure after its creation removes it here.
Cevap vokal_ayir(Istek& i) {
  if (!i.ham) return Cevap::hatali(kHamDegil);
  // As it came: percent escapes stay, only the extension is used.
  auto ad_basligi = baslik_degeri(i, "x-ad");
  std::string ad = ad_basligi && va::yazdirilabilir(*ad_basligi) ? *ad_basligi : "sarki.mp3";
  const va::Uyg& app = va::uygulama();
  // In the other order an older job could start its engine just after the stop and still count as
  // current.
  auto is = va::yeni_is();
  va::durdur_calisani();

  auto& ayar = va::AYARLAR();
  auto motor = va::hazirla(app, is, ayar.motor);
  if (!motor.tamam()) return Cevap::hatali(motor.hata_metni());
  auto dizin = va::is_dizini(app, is);
  if (!dizin.tamam()) return Cevap::hatali(dizin.hata_metni());
  fs::path d = dizin.deger();
  fs::path girdi = d / ("girdi." + va::uzanti(ad));
  std::string hata;
  if (!yazdir(girdi, i.govde.data(), i.govde.size(), hata)) {
    std::error_code yok;
    fs::remove_all(d, yok);
    return Cevap::hatali("Şarkı diske yazılamadı: " + hata);
  }
  auto r = va::surec(app, is, motor.deger(),
                     {"ayir", girdi.string(), (d / "cikti").string(), "--manifest",
                      ayar.indirme_koku + "/htdemucs/manifest.json", "--model-sha", ayar.ayirma_model_ozeti},
                     d / "motor.log", ayar.motor.ad);
  std::error_code yok;
  // The song copy goes whether or not the engine succeeded.
  fs::remove(girdi, yok);
  if (!r.tamam()) {
    fs::remove_all(d, yok);
    return Cevap::hatali(kapandi_atla(r.hata_metni()));
  }
  const Json& j = r.deger();
  // A missing field or one of another type becomes an empty text, so the answer has the same keys
  // each time.
  auto yazi = [&](const char* k) { return j.contains(k) && j[k].is_string() ? j[k].get<std::string>() : ""; };
  Json cevap = Json::object();
  cevap["vokal"] = yazi("vokal");
  cevap["muzik"] = yazi("muzik");
  cevap["sure_sn"] = j.contains("sure_sn") && j["sure_sn"].is_number() ? j["sure_sn"] : Json(0);
  cevap["dizin"] = metin(d);
  return Cevap::tamam(cevap);
}

// Needs two prepared files, the engine and its model. The answer is held in memory, so the job
// folder can go on success and failure alike.
Cevap soz_dinle(Istek& i) {
  if (!i.ham) return Cevap::hatali(kHamDegil);
  std::string dil = va::dil(va::baslik(baslik_degeri(i, "x-dil")));
  std::string ipucu = va::baslik(baslik_degeri(i, "x-ipucu")).value_or("");
  const va::Uyg& app = va::uygulama();
  auto is = va::yeni_is();
  va::durdur_calisani();

  auto& ayar = va::AYARLAR();
  auto motor = va::hazirla(app, is, ayar.soz_motor);
  if (!motor.tamam()) return Cevap::hatali(motor.hata_metni());
  auto model = va::hazirla(app, is, ayar.soz_model);
  if (!model.tamam()) return Cevap::hatali(model.hata_metni());
  auto dizin = va::is_dizini(app, is);
  if (!dizin.tamam()) return Cevap::hatali(dizin.hata_metni());
  fs::path d = dizin.deger();
  std::string hata;
  if (!yazdir(d / "ses.f32", i.govde.data(), i.govde.size(), hata)) {
    std::error_code yok;
    fs::remove_all(d, yok);
    return Cevap::hatali("Ses diske yazılamadı: " + hata);
  }
  yazdir(d / "ipucu.txt", ipucu.data(), ipucu.size(), hata);
  std::vector<std::string> argumanlar{"dinle", (d / "ses.f32").string(), "--model", model.deger().string(),
                                      "--dil",  dil, "--ipucu", (d / "ipucu.txt").string()};
  auto r = va::surec(app, is, motor.deger(), argumanlar, d / "motor.log", ayar.soz_motor.ad);
  // Only an end without a result is retried. An error the engine reported itself, a failed start
  // or a cancelled job goes straight back.
  if (!r.tamam() && r.hata_metni().rfind("kapandi: ", 0) == 0 && va::guncel_mi(is)) {
    // A crash on the graphics card: once more on the processor.
    argumanlar.push_back("--islemci");
    // surec empties the log when it opens it, so an error text now quotes the second run.
    r = va::surec(app, is, motor.deger(), argumanlar, d / "motor.log", ayar.soz_motor.ad);
  }
  std::error_code yok;
  fs::remove_all(d, yok);
  if (!r.tamam()) return Cevap::hatali(kapandi_atla(r.hata_metni()));
  return Cevap::tamam(r.deger());
}

std::string os_hatasi(const std::error_code& ec) { return ec.message(); }

}  // namespace

void kaydet(pencere::KomutTablosu& t) {
  t.ekle("vokal_ayir", Tur::ham, vokal_ayir);
  t.ekle("soz_dinle", Tur::ham, soz_dinle);
  t.ekle("vokal_ayir_dosya", Tur::esyok, [](Istek& i) {
    auto yol = pencere::gerekli<std::string>(i, "yol");
    // The path comes from the page; is_icinde resolves it and refuses what lies outside the job
    // area.
    auto p = va::is_icinde(va::uygulama(), yol);
    if (!p.tamam()) return Cevap::hatali(p.hata_metni());
    std::ifstream f(p.deger(), std::ios::binary);
    if (!f) return Cevap::hatali(os_hatasi(std::error_code(errno ? errno : EIO, std::generic_category())));
    std::vector<unsigned char> b((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    if (f.bad()) return Cevap::hatali(os_hatasi(std::error_code(EIO, std::generic_category())));
    // The bytes go out as a JSON array of numbers.
    return Cevap::tamam(Json(std::move(b)));
  });
  t.ekle("vokal_ayir_temizle", Tur::esyok, [](Istek& i) {
    auto yol = pencere::gerekli<std::string>(i, "yol");
    auto p = va::is_icinde(va::uygulama(), yol);
    if (!p.tamam()) return Cevap::hatali(p.hata_metni());
    std::error_code ec;
    // The job area itself is refused by is_icinde, so this removes at most what lies below it.
    fs::remove_all(p.deger(), ec);
    if (ec) return Cevap::hatali(os_hatasi(ec));
    return Cevap::tamam();
  });
  t.ekle("vokal_ayir_iptal", Tur::esyok, [](Istek&) {
    // Same order as in the long commands. The new number also ends a download, which has no child
    // process to kill.
    va::yeni_is();
    va::durdur_calisani();
    return Cevap::tamam();
  });
}

}  // namespace quvana::karaoke
