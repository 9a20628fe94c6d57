#include "commands.hpp"

#include "engine_host.hpp"
#include "ws_streamer.hpp"

#include <cstdio>

namespace quvana::commands {

using pencere::Cevap;
using pencere::gerekli;
using pencere::Istek;
using pencere::istege_bagli;
using pencere::Json;
using pencere::Tur;

void kaydet(pencere::KomutTablosu& t) {
  t.ekle("console_log", Tur::satir_ici, [](Istek& i) {
    auto msg = gerekli<std::string>(i, "msg");
    std::printf("[FRONTEND LOG] %s\n", msg.c_str());
    std::fflush(stdout);
    ws_streamer::log_to_file("[CONSOLE] " + msg);
    return Cevap::tamam();
  });
  t.ekle("gunluk_motor_kuyrugu", Tur::satir_ici, [](Istek& i) {
    auto adet = istege_bagli<std::uint32_t>(i, "adet").value_or(150);
    return Cevap::tamam(Json(ws_streamer::motor_kuyrugu(adet)));
  });
  t.ekle("get_capture_engine_info", Tur::esyok, [](Istek&) {
    return Cevap::tamam(engine_host::get_capture_engine_info());
  });
  t.ekle("restart_capture_engine", Tur::esyok, [](Istek&) {
    return Cevap::tamam(engine_host::restart_capture_engine());
  });
}

void kurulum(pencere::Uygulama&) {}

}  // namespace quvana::commands
