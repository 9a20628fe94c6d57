/*
 * Turns the analysis routes into calls on the job queue and wraps the outcome as an HTTP answer.
 * Starting a job goes from content type to boundary to parsed form to job request, and the first
 * step that fails decides the status code. Queries pass uid along with the job id and return
 * either status JSON or a whole audio file read into memory.
 */
#include "analiz/yollar.hpp"

#include "analiz/cok_parca.hpp"

#include <fstream>
#include <sstream>

namespace quvana::sunucu::analiz {

HttpCevap hataCevabi(unsigned durum, std::string_view detay) {
  return {durum, "application/json", nlohmann::json{{"detail", detay}}.dump()};
}

HttpCevap analizBaslat(AnalizIsleri& isler, const std::string& uid, std::string_view icerik_turu, std::string_view govde) {
  auto sinir = sinirCizgisi(icerik_turu);
  if (!sinir) return hataCevabi(415, "Form bekleniyordu.");
  auto form = formOku(govde, *sinir);
  if (!form) return hataCevabi(400, "Form okunamadı.");
  auto dosya = form->find("dosya");
  if (dosya == form->end() || dosya->second.deger.empty()) return hataCevabi(400, "Şarkı dosyası eksik.");
  // A flag counts as set only when its text is exactly "true"; a missing field or "1" reads as
  // false.
  auto evet = [&](const char* ad) {
    auto it = form->find(ad);
    return it != form->end() && it->second.deger == "true";
  };
  IsIstegi istek;
  istek.uid = uid;
  istek.veri = std::move(dosya->second.deger);
  if (auto s = form->find("sozler"); s != form->end()) istek.sozler = std::move(s->second.deger);
  istek.ayir = evet("vokal_ayir");
  istek.yalniz_ayir = evet("yalniz_ayir");
  auto id = isler.ekle(std::move(istek));
  if (!id) return hataCevabi(503, "Sunucu meşgul, biraz sonra yeniden dene.");
  return {200, "application/json", nlohmann::json{{"is", *id}}.dump()};
}

HttpCevap analizSorgu(AnalizIsleri& isler, const std::string& uid, std::string_view kalan) {
  // "abc" asks for the status of job abc, while "abc/vokal" asks for its file "vokal".
  auto bolu = kalan.find('/');
  std::string id(kalan.substr(0, bolu));
  if (bolu == std::string_view::npos) {
    auto d = isler.durum(id, uid);
    if (!d) return hataCevabi(404, "Analiz bulunamadı.");
    return {200, "application/json", d->dump()};
  }
  auto yol = isler.dosya(id, uid, std::string(kalan.substr(bolu + 1)));
  if (!yol) return hataCevabi(404, "Dosya bulunamadı.");
  std::ifstream f(*yol, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  // A failed open shows in the state of f, so it is caught here even though the copy has already
  // run.
  if (!f) return hataCevabi(404, "Dosya bulunamadı.");
  return {200, "audio/mpeg", s.str()};
}

}  // namespace quvana::sunucu::analiz
