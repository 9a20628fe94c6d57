#include "motor.hpp"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "audio/gunluk.h"
#include "baslangic.hpp"
#include "log.hpp"
#include "motor_durumu.hpp"
#include "server.hpp"
#include "video_capture.hpp"

namespace motor {

int calistir(int argc, char** argv, std::optional<akis::Ayarlar> ag_ayari, audio::host::Host* ses_katmani) {
  // Writing to a page that has gone away must fail the write, not end the process.
  std::signal(SIGPIPE, SIG_IGN);

  // The engine object lives as long as the control server.
  Motor motor;
  motor.izleme.host_ata(ses_katmani);

  // The audio engine and the peer network write into the same log.
  audio::gunluk_ata([](const std::string& satir) { gunluk::log(satir); });
  motor.ag_yuvasi.gunluk_ayarla([](std::string_view satir) { gunluk::log(satir); });

  std::vector<std::string> argumanlar(argv + 1, argv + argc);
  auto s = baslangic::oku(argumanlar);
  gunluk::log("Motor baslatiliyor (port=" + std::to_string(s.port) + ", parent=" + baslangic::parent_yazi(s.parent) +
              ")");
  if (s.parent) gunluk::log("Ana surec izleme yalnizca Windows'ta destekleniyor");

  if (s.kare_olcum) {
    auto hedef = *s.kare_olcum == 0 ? video_capture::Target::monitor(0) : video_capture::Target::window(*s.kare_olcum);
    auto satir = video_capture::kare_olcum(hedef, s.sure, static_cast<std::uint32_t>(s.yukseklik), s.fps);
    gunluk::log("[OLCUM] " + satir);
    std::puts(satir.c_str());
    return 0;
  }

  if (s.asio_liste) {
    std::puts("[]");
    return 0;
  }

  // The network opens in the background; the audio engine finds it later.
  if (ag_ayari) motor.ag_yuvasi.ayarla(std::move(*ag_ayari));
  motor.ag_yuvasi.baslat_arkada();

  server::Ayarlar ayarlar;
  ayarlar.port = s.port;
  ayarlar.parent = s.parent.value_or(0);
  if (const char* j = std::getenv("QUVANA_MOTOR_JETONU")) ayarlar.jeton = j;

  unsigned isci = std::thread::hardware_concurrency();
  if (isci == 0) isci = 1;
  // A port that cannot be bound is a failed start: the shell must see it.
  return server::run(ayarlar, motor, isci) ? 0 : 1;
}

}  // namespace motor
