#include "ag/yollar.hpp"

#include "ag/yol_parcalari.hpp"
#include "agac/yol.hpp"
#include "guncelleme/connect.hpp"
#include "guncelleme/guncelleme.hpp"
#include "sinir/json_oku.hpp"
#include "site/site.hpp"

namespace quvana::sunucu {

namespace {

using json = nlohmann::json;

// GET /api/search: the lyrics users saved, for anyone (like a public lyrics service).
Yanit sozAramasi(Sunucu::Ic& ic, const HttpIstegi& istek) {
  // The index of names is rebuilt only after the store changed, not for every search.
  auto surum = ic.motor.koleksiyonSurumu({kSozArsivi});
  auto* belgeler = ic.motor.koleksiyonBelgeleri({kSozArsivi});
  if (surum != ic.soz_surumu) {
    ic.soz_dizini.temizle();
    if (belgeler)
      for (const auto& [id, b] : *belgeler) ic.soz_dizini.ekle(id, b);
    ic.soz_surumu = surum;
  }
  const auto& hedef = istek.hedef;
  json c = json::array();
  std::size_t bayt = 0;
  for (const auto& id : ic.soz_dizini.ara(sorguDegeri(hedef, "artist_name"), sorguDegeri(hedef, "track_name"),
                                          sorguDegeri(hedef, "q"))) {
    // Past 1 MiB of lyrics the answer ends, so one search costs little whatever it matches.
    if (bayt >= (1u << 20)) break;
    c.push_back(sozYaniti(id, belgeler->at(id)));
    bayt += c.back()["plainLyrics"].get_ref<const std::string&>().size();
    if (c.back()["syncedLyrics"].is_string()) bayt += c.back()["syncedLyrics"].get_ref<const std::string&>().size();
  }
  auto y = onarilmisJsonYaniti(c);
  y.set(http::field::access_control_allow_origin, "*");
  return y;
}

// GET /hype/toplam: totals are public; the signed-out card page shows them.
Yanit hypeToplami(Sunucu::Ic& ic, const HttpIstegi& istek) {
  auto uid = sorguDegeri(istek.hedef, "uid");
  const json& h = uid.empty() || uid.find('/') != std::string::npos ? json() : agacAl(ic.motor.kok(), {"hype", uid});
  auto y = jsonYaniti(json{{"toplam", h.is_object() && h.value("toplam", json()).is_number() ? h["toplam"] : json(0)}});
  y.set(http::field::access_control_allow_origin, "*");
  return y;
}

// The update host's feed, packages and mandatory-version document.
Yanit guncellemeYolu(Sunucu::Ic& ic, const HttpIstegi& istek) {
  auto g = guncellemeDosyasi(ic.ayar.guncelleme_dizini, istek.yol);
  if (!g) return hataYaniti(404, "yok");  // the rows name only the update host's paths
  Yanit y{static_cast<http::status>(g->durum), 11};
  if (g->durum == 200) {
    y.set(http::field::content_type, g->tur);
    y.set("X-Content-Type-Options", "nosniff");
    if (g->tur == "application/octet-stream") y.set(http::field::content_disposition, "attachment");
    y.body() = std::move(g->icerik);
  }
  return y;
}

// The companion app's download link: always a redirect, never cached.
Yanit connectIndirme(Sunucu::Ic& ic, const HttpIstegi&) {
  Yanit y{http::status::found, 11};
  y.set(http::field::cache_control, "no-store");
  y.set(http::field::location, connectIndirmeAdresi(ic.ayar.guncelleme_dizini));
  return y;
}

// A file of the built page, when there is one at the path.
std::optional<Yanit> siteYolu(Sunucu::Ic& ic, const HttpIstegi& istek) {
  if (ic.ayar.site_dizini.empty()) return std::nullopt;
  auto d = siteSayfasi(ic.ayar.site_dizini, istek.yol);
  if (!d) return std::nullopt;
  Yanit y{http::status::ok, 11};
  y.set(http::field::content_type, d->second);
  y.set("X-Content-Type-Options", "nosniff");
  y.body() = std::move(d->first);
  return y;
}

Yanit saglik(Sunucu::Ic&, const HttpIstegi&) {
  Yanit y{http::status::ok, 11};
  y.set(http::field::content_type, "text/plain");
  y.body() = "tamam\n";
  return y;
}

std::vector<YolKaydi> tabloyuKur() {
  std::vector<YolKaydi> t = dosyaYollari();
  auto ekle = [&](std::vector<YolKaydi> v) { t.insert(t.end(), v.begin(), v.end()); };
  ekle({{http::verb::get, "/api/search", false, hemen<sozAramasi>},
        {http::verb::get, "/hype/toplam", false, hemen<hypeToplami>}});
  ekle(gecitYollari());
  ekle(toplulukYollari());
  ekle({{http::verb::get, "/connect/indir.php", false, hemen<connectIndirme>},
        {http::verb::get, "/downloads/", true, hemen<guncellemeYolu>},
        {http::verb::get, "/connect/guncelleme/", true, hemen<guncellemeYolu>},
        {http::verb::get, "/guncelleme/paket.json", false, hemen<guncellemeYolu>},
        // The page's files come before the fixed pages below, whatever their names.
        {http::verb::get, "/", true, belki<siteYolu>},
        {http::verb::get, "/saglik", false, hemen<saglik>}});
  ekle(hesapYollari());
  ekle(testYollari());
  return t;
}

}  // namespace

const std::vector<YolKaydi>& yolTablosu() {
  static const std::vector<YolKaydi> tablo = tabloyuKur();
  return tablo;
}

void yonlendir(Sunucu::Ic& ic, const HttpIstegi& istek, const Yanitla& yanitla) {
  if (istek.yontem() == http::verb::options) return yanitla(bos());
  for (const auto& k : yolTablosu()) {
    if (k.yontem != istek.yontem()) continue;
    if (k.onek ? !istek.yol.starts_with(k.yol) : istek.yol != k.yol) continue;
    if (k.isle(ic, istek, yanitla)) return;
  }
  // A POST no row takes: a body that is not JSON is a bad request before an unknown route.
  if (istek.yontem() == http::verb::post && jsonOku(istek.govde()).is_discarded())
    return yanitla(hataYaniti(400, "gecersiz"));
  yanitla(hataYaniti(404, "yok"));
}

}  // namespace quvana::sunucu
