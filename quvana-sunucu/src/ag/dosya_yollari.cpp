/*
 * Serves kept files, takes uploads, and starts and looks up analyses over HTTP. dosyaYollari hands
 * out the route table, and each handler turns one request into a Yanit at once. The handlers share
 * the server's Ic, whose file store and analysis service may both be absent; their routes then
 * answer 404. The two POST handlers rely on istek.uid having been filled before they run, while
 * the analysis lookup checks the token itself and the file route asks for none.
 */
#include "ag/yol_parcalari.hpp"
#include "analiz/yollar.hpp"
#include "sinir/disk.hpp"

namespace quvana::sunucu {

namespace {

using json = nlohmann::json;

Yanit cevir(analiz::HttpCevap c) {
  Yanit y{static_cast<http::status>(c.durum), 11};
  y.set(http::field::content_type, c.tur);
  y.body() = std::move(c.govde);
  return y;
}

// GET /dosya/{path}: a kept file, or the byte range a player asks for.
Yanit dosyaVer(Sunucu::Ic& ic, const HttpIstegi& istek) {
  // Drops the 7 characters of "/dosya/", leaving the store's own path.
  auto d = ic.dosyalar ? ic.dosyalar->oku(istek.yol.substr(7)) : std::nullopt;
  if (!d) return hataYaniti(404, "yok");
  // Taken before the body is moved or cut, because Content-Range needs the whole file's size.
  auto boyut = d->first.size();
  auto aralik = aralikCoz(std::string(istek.ileti[http::field::range]), boyut);
  Yanit y{aralik.tur == Aralik::Parca          ? http::status::partial_content
          : aralik.tur == Aralik::Karsilanamaz ? http::status::range_not_satisfiable
                                               : http::status::ok,
          11};
  y.set(http::field::accept_ranges, "bytes");
  y.set(http::field::content_type, d->second);
  y.set("X-Content-Type-Options", "nosniff");
  // Never a page of this origin, whatever the bytes are.
  y.set("Content-Security-Policy", "sandbox; default-src 'none'");
  // Clients may keep a copy for a year without asking again, so the bytes behind an address must
  // not change.
  y.set(http::field::cache_control, "public, max-age=31536000, immutable");
  // Types other than image, audio and video are offered as a download instead of being shown in
  // the browser.
  if (!d->second.starts_with("image/") && !d->second.starts_with("audio/") && !d->second.starts_with("video/"))
    y.set(http::field::content_disposition, "attachment");
  y.set(http::field::access_control_allow_origin, "*");
  if (aralik.tur == Aralik::Karsilanamaz) {
    y.set(http::field::content_range, "bytes */" + std::to_string(boyut));
  } else if (aralik.tur == Aralik::Parca) {
    y.set(http::field::content_range, "bytes " + std::to_string(aralik.bas) + "-" + std::to_string(aralik.son) +
                                          "/" + std::to_string(boyut));
    // The last position is inclusive, hence the + 1: bas 100 and son 199 give 100 bytes.
    y.body() = d->first.substr(aralik.bas, aralik.son - aralik.bas + 1);
  } else {
    y.body() = std::move(d->first);
  }
  return y;
}

// POST /upload: raw bytes, bearer token, the type in X-File-Type (else Content-Type).
// The token was checked from the header, before the body was read.
Yanit yukle(Sunucu::Ic& ic, const HttpIstegi& istek) {
  if (istek.uid.empty()) return yuklemeHatasi(401, "Oturum gerekli");
  if (!ic.dosyalar) return yuklemeHatasi(404, "Dosya yükleme bu sunucuda kapalı");
  std::string tur(istek.ileti["X-File-Type"]);
  if (tur.empty()) tur = std::string(istek.ileti[http::field::content_type]);
  auto boyut = istek.govde().size();
  // Only asks whether the upload fits the day's allowance; it is booked after a successful save,
  // so a failed one costs the user nothing.
  if (!ic.yukleme_paylari.sigar(istek.uid, boyut, ic.ayar.yukleme_gunde, bugun()))
    return yuklemeHatasi(429, "Günlük yükleme sınırı doldu");
  // The reserve must still be free after the write: with a reserve of 1000 bytes, a 200-byte
  // upload needs 1200.
  if (bosYer(ic.dosyalar->dizin()) < ic.ayar.bos_yer + boyut) return yuklemeHatasi(507, "Sunucuda yer kalmadı");
  std::string hata;
  auto yol = ic.dosyalar->kaydet(tur, istek.govde(), hata);
  if (yol) ic.yukleme_paylari.al(istek.uid, boyut, ic.ayar.yukleme_gunde, bugun());
  // The status hangs on the exact error text from kaydet; rewording it there would turn 413 into
  // 400.
  if (!yol) return yuklemeHatasi(hata == "Dosya çok büyük" ? 413 : 400, hata);
  return jsonYaniti(json{{"url", ic.genel_adres + "/dosya/" + *yol}});
}

// POST /analiz: the token was checked from the header, like an upload's.
Yanit analizBaslat(Sunucu::Ic& ic, const HttpIstegi& istek) {
  if (istek.uid.empty()) return yuklemeHatasi(401, "Oturum gerekli", true);
  if (!ic.analiz) return yuklemeHatasi(404, "Analiz bu sunucuda kapalı", true);
  return cevir(analiz::analizBaslat(*ic.analiz, istek.uid, std::string(istek.ileti[http::field::content_type]),
                                    istek.govde()));
}

// GET /analiz/{id}[/vokal|/muzik].
Yanit analizSorgu(Sunucu::Ic& ic, const HttpIstegi& istek) {
  if (!ic.analiz) return cevir(analiz::hataCevabi(404, "Analiz bu sunucuda kapalı"));
  auto bilgi = baslikJetonu(ic.hesaplar, istek.ileti);
  if (!bilgi) return cevir(analiz::hataCevabi(401, "Oturum gerekli"));
  // Skips the 8 characters of "/analiz/", so the lookup gets "{id}" or "{id}/vokal", along with
  // the caller's uid.
  return cevir(analiz::analizSorgu(*ic.analiz, bilgi->uid, std::string_view(istek.yol).substr(8)));
}

}  // namespace

// The rows marked true are the ones whose handlers read the rest of the path after the prefix.
std::vector<YolKaydi> dosyaYollari() {
  return {
      {http::verb::get, "/dosya/", true, hemen<dosyaVer>},
      {http::verb::post, "/upload", false, hemen<yukle>},
      {http::verb::post, "/analiz", false, hemen<analizBaslat>},
      {http::verb::get, "/analiz/", true, hemen<analizSorgu>},
  };
}

}  // namespace quvana::sunucu
