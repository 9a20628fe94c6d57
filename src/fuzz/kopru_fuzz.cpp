// Outside input of the bridge: the page's message text through the parser and
// every command's argument decoding, and request paths through the page table.
#include "commands.hpp"
#include "kabuk.hpp"
#include "varlik/istek.hpp"

#include <set>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* veri, std::size_t boy) {
  static quvana::pencere::KomutTablosu tablo = [] {
    quvana::pencere::KomutTablosu t;
    quvana::acilis_komutlari(t);
    quvana::commands::kaydet(t);
    return t;
  }();
  // Bodies with effects beyond their answer stay out.
  static const std::set<std::string> disarida{"acilis_hazir",  "console_log",           "gunluk_yaz",
                                              "restart_capture_engine", "get_capture_engine_info",
                                              "update_tray_menu"};
  std::string metin(reinterpret_cast<const char*>(veri), boy);
  quvana::pencere::Json j = quvana::pencere::json_coz(metin);
  if (j.is_object()) {
    for (auto& [ad, komut] : tablo.hepsi()) {
      if (disarida.count(ad)) continue;
      quvana::pencere::Istek i;
      i.ad = ad;
      i.arg = j;
      quvana::pencere::KomutTablosu::calistir(komut, i);
    }
  }
  quvana::varlik::Tablo bos;
  quvana::varlik::anahtar_bul(bos, metin);
  quvana::varlik::yuzde_coz(metin);
  // A Range header against a few body sizes: the answered part stays inside the body.
  for (std::uint64_t govde : {std::uint64_t{0}, std::uint64_t{1}, std::uint64_t{1445}, UINT64_MAX}) {
    auto p = quvana::varlik::parca_sec(metin, govde);
    if (p.durum == 206 && (p.boy == 0 || p.bas > govde || p.boy > govde - p.bas)) __builtin_trap();
  }
  return 0;
}
