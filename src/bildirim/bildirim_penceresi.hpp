// The desktop notification window: a small hidden web-view window ("bildirim")
// that shows cards at the lower right corner of the screen, above other apps.
#pragma once
#include "pencere/pencere.hpp"

#include <atomic>
#include <cstdint>

namespace quvana::bildirim_penceresi {

inline constexpr const char* kEtiket = "bildirim";
inline constexpr int kGenislik = 392;  // logical
inline constexpr int kIlkYukseklik = 120;
inline constexpr double kEnAz = 40, kEnCok = 900;

// True once the notification page has said it runs; never goes back.
extern std::atomic<bool> HAZIR;

// A monitor's work area in physical pixels.
struct Alan {
  std::int32_t x = 0, y = 0, w = 0, h = 0;
};
// The window's inner size and outer position in physical pixels.
struct Kutu {
  std::int32_t w = 0, h = 0, x = 0, y = 0;
  bool operator==(const Kutu&) const = default;
};

// Size for a logical stack height, placed on the lower right corner of the work area.
Kutu kutu_hesapla(double yukseklik, double olcek, Alan alan);

// Before GTK starts: under a Wayland session that offers XWayland, the X11 backend.
// GTK picks one backend per process, and a Wayland client may neither place its
// own window nor keep it above others, which the notification window needs.
void arka_ucu_sec();

// Creates the hidden window (set-up hook); failures are logged and the shell goes on.
void kur(pencere::Uygulama& app);

// bildirim_hazir, bildirim_gonder, bildirim_kutusu, bildirimden_ac.
void kaydet(pencere::KomutTablosu& t);

}  // namespace quvana::bildirim_penceresi
