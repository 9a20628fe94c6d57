// Size and place of the notification window for a stack height, a scale and a work
// area; the display backend chosen before GTK starts.
#include "bildirim/bildirim_penceresi.hpp"

#include <gtest/gtest.h>
#include <glib.h>

#include <cmath>
#include <limits>

using quvana::bildirim_penceresi::Alan;
using quvana::bildirim_penceresi::Kutu;
using quvana::bildirim_penceresi::kutu_hesapla;

namespace {

// A null-free table row: beklenen lists width, height, x and y in that order.
struct Durum {
  const char* ad;
  double yukseklik, olcek;
  Alan alan;
  Kutu beklenen;
};

// The width is 392 times the scale, the height is kept between 40 and 900 at scale 1, and the box
// touches the area's lower right corner. For one card on the first screen, x is 1920 - 392 = 1528
// and y is 1080 - 126 = 954.
TEST(BildirimKutusu, SizeAndLowerRightCornerOfTheWorkArea) {
  const double nan = std::nan("");
  const double sonsuz = std::numeric_limits<double>::infinity();
  const std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  Alan hd{0, 0, 1920, 1080};
  // A 48-pixel panel at the bottom (the work area ends above it) and a second monitor to the right.
  Alan panelli{1920, 0, 2560, 1392};
  // A height that is not a number counts as too low, while a scale that is not a number gives an
  // empty box in the corner. A negative origin is simply added: x is -1920 + 1920 - 392 = -392.
  for (const Durum& d : std::vector<Durum>{
           {"one card", 126, 1, hd, {392, 126, 1528, 954}},
           {"too low", 10, 1, hd, {392, 40, 1528, 1040}},
           {"too high", 2000, 1, hd, {392, 900, 1528, 180}},
           {"scale 1.5, one card", 126, 1.5, panelli, {588, 189, 1920 + 2560 - 588, 1392 - 189}},
           {"scale 2, four cards", 408, 2, hd, {784, 816, 1136, 264}},
           {"height not a number", nan, 1, hd, {392, 40, 1528, 1040}},
           {"infinite height", sonsuz, 1, hd, {392, 900, 1528, 180}},
           {"scale not a number", 126, nan, hd, {0, 0, 1920, 1080}},
           {"huge scale saturates", 126, 1e12, {0, 0, 100, 100}, {kMax, kMax, 100 - kMax, 100 - kMax}},
           {"work area at negative origin", 126, 1, {-1920, -200, 1920, 1080}, {392, 126, -392, 754}},
       }) {
    SCOPED_TRACE(d.ad);
    Kutu k = kutu_hesapla(d.yukseklik, d.olcek, d.alan);
    EXPECT_EQ(k.w, d.beklenen.w);
    EXPECT_EQ(k.h, d.beklenen.h);
    EXPECT_EQ(k.x, d.beklenen.x);
    EXPECT_EQ(k.y, d.beklenen.y);
  }
}

// A null value means the variable is not set.
struct Ortam {
  const char* ad;
  const char* wayland;
  const char* x11;
  const char* gdk;
  const char* beklenen;
};

// x11 is chosen only when both displays are present and GDK_BACKEND is still unset.
TEST(BildirimPenceresi, WaylandSessionsRunOnXWayland) {
  for (const Ortam& o : std::vector<Ortam>{
           {"wayland with xwayland", "wayland-0", ":0", nullptr, "x11"},
           {"wayland without xwayland", "wayland-0", nullptr, nullptr, nullptr},
           {"x11 session", nullptr, ":0", nullptr, nullptr},
           {"the user's choice stays", "wayland-0", ":0", "wayland", "wayland"},
       }) {
    SCOPED_TRACE(o.ad);
    // Each row sets or clears all three variables, because the first row leaves GDK_BACKEND at x11
    // and the second expects it unset.
    auto ayarla = [](const char* ad, const char* deger) {
      if (deger)
        g_setenv(ad, deger, TRUE);
      else
        g_unsetenv(ad);
    };
    ayarla("WAYLAND_DISPLAY", o.wayland);
    ayarla("DISPLAY", o.x11);
    ayarla("GDK_BACKEND", o.gdk);
    quvana::bildirim_penceresi::arka_ucu_sec();
    const char* g = g_getenv("GDK_BACKEND");
    // "(yok)" stands in for an unset variable, since a std::string cannot be built from null.
    EXPECT_EQ(g ? std::string(g) : std::string("(yok)"), o.beklenen ? std::string(o.beklenen) : std::string("(yok)"));
  }
}

}  // namespace
