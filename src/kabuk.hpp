// Start-up of quvana-desktop and the rules that bring the main window up.
#pragma once
#include "pencere/pencere.hpp"

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace quvana {

extern std::atomic<bool> ARKADA;              // started with "--arka"
extern std::atomic<bool> PENCERE_GOSTERILDI;  // main window brought up at least once
extern std::atomic<bool> WEBVIEW_GIZLI;       // ready during a background start, kept back

// What tests change of the start-up; the program uses the defaults.
struct AcilisAyarlari {
  std::chrono::milliseconds yedek_sure{6000};
  std::string tek_ornek_dizini;  // empty: the per-user default
  varlik::Tablo sayfa;           // the embedded page
  std::function<void(pencere::KomutTablosu&)> ek_komutlar;
  std::function<void(pencere::Uygulama&)> ek_kurulum;
  std::function<void(pencere::Baglam&)> baglami_degistir;  // e.g. another version or update feed
  std::vector<std::string> video_evleri;  // the frame script's video domains; empty: the video site's
};

int run(int argc, char** argv);  // main.cpp
int calistir(const std::vector<std::string>& argumanlar, AcilisAyarlari ayar);

// The first argument equal to "--arka" marks a background start.
bool arka_bayragi(const std::vector<std::string>& argumanlar);

void pencereyi_goster(pencere::Uygulama& app);
void pencereyi_one_getir(pencere::Uygulama& app);
void on_setup(pencere::Uygulama& app, std::chrono::milliseconds yedek_sure);
bool on_window_event(pencere::Pencere& p, pencere::PencereOlayi olay);
void on_second_instance(pencere::Uygulama& app, const std::vector<std::string>& argumanlar);
void show_fallback_timer(std::chrono::milliseconds sure);

// Whether a window whose web process died now may load its page again: a page
// that keeps taking its web process down would otherwise reload for ever, so
// after three deaths within a minute the window is left as it is. `olumler`
// holds the window's recent deaths.
inline constexpr int kYenidenYuklemeSiniri = 3;
bool yeniden_yuklensin_mi(std::vector<std::chrono::steady_clock::time_point>& olumler,
                          std::chrono::steady_clock::time_point simdi);

// Releases the single-instance lock and socket (the update installer, before a restart).
void tek_ornek_kilidi_birak();

// Commands of the start-up: acilis_hazir, arkada_mi, acilista_baslat_ayarla, acilista_baslat_durumu.
void acilis_komutlari(pencere::KomutTablosu& t);

}  // namespace quvana
