/*
 * Drives the notification window from creation to click. The window is created hidden; its page
 * then reports that it runs, which sets HAZIR, and from then on cards are passed to the page as
 * script calls. The page asks for its box by height, and the handler picks a monitor, computes the
 * place, then shows the window. A click on a card goes the other way, to the main window. Until
 * HAZIR is set, the sender is told false so that the card can be shown in the main window instead.
 */
#include "bildirim/bildirim_penceresi.hpp"

#include "kabuk.hpp"
#include "ws_streamer.hpp"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace quvana::bildirim_penceresi {

std::atomic<bool> HAZIR{false};

using pencere::Cevap;
using pencere::Istek;
using pencere::Json;
using pencere::Tur;
using pencere::Uygulama;

namespace {

constexpr const char* kAnaPencere = "main";

// Rounds to a 32-bit integer with saturation; a non-number is 0.
std::int32_t doygun(double v) {
  // Must come first: NaN fails both range tests below and would reach the cast, where converting
  // it is undefined.
  if (std::isnan(v)) return 0;
  v = std::round(v);
  // The limits are tested before the cast because converting an out-of-range double to an integer
  // is undefined.
  if (v <= double(std::numeric_limits<std::int32_t>::min())) return std::numeric_limits<std::int32_t>::min();
  if (v >= double(std::numeric_limits<std::int32_t>::max())) return std::numeric_limits<std::int32_t>::max();
  return std::int32_t(v);
}

std::int32_t doygun(std::int64_t v) {
  return std::int32_t(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                               std::numeric_limits<std::int32_t>::max()));
}

// Serializer-made JSON only: the text is a value literal, never page-supplied source.
std::string json_metni(const Json& j) { return j.dump(-1, ' ', true, Json::error_handler_t::strict); }

Cevap hazir(Istek&) {
  // The exchange makes only the first report write the log line; a reloaded page may report again
  // without effect.
  if (!HAZIR.exchange(true)) ws_streamer::log_to_file("[BILDIRIM] pencere hazir (sayfa calisiyor)");
  return Cevap::tamam();
}

// Has three outcomes: false while the page has not reported, an error when the window or its page
// is unusable, and true once the script was handed over. True does not prove that the card was
// drawn.
Cevap gonder(Istek& i) {
  Json kart = pencere::gerekli<Json>(i, "bildirim");
  if (!HAZIR) {
    ws_streamer::log_to_file("[BILDIRIM] pencere hazir degil; kutu ana pencerede");
    return Cevap::tamam(false);
  }
  auto* app = Uygulama::ornek();
  pencere::Pencere* p = app ? app->pencere(kEtiket) : nullptr;
  if (!p) return Cevap::hatali("bildirim penceresi yok");
  std::string metin;
  try {
    // The strict dump throws on invalid UTF-8, which becomes an error answer here. Other non-ASCII
    // text is escaped, so the script stays plain ASCII.
    metin = json_metni(kart);
  } catch (const std::exception& e) {
    return Cevap::hatali(e.what());
  }
  // Cards carry other users' text: only the app's own notification page gets them.
  if (!p->web() || !app->uygulama_kokeni_mi(p->adres())) {
    std::string e = "bildirim sayfasi yuklu degil";
    ws_streamer::log_to_file("[BILDIRIM] pencereye verilemedi: " + e);
    return Cevap::hatali(e);
  }
  // The guard before the call makes the script do nothing when the page has not defined the
  // function.
  p->betik_calistir("window.__qvBildirimEkle && window.__qvBildirimEkle(" + metin + ")");
  return Cevap::tamam(true);
}

// Tries the monitor under the pointer, then the main window's, then the primary one, then the
// first in the list. Null means that the display has no monitor.
GdkMonitor* ekran_sec(GdkDisplay* d, Uygulama& app) {
  if (GdkSeat* koltuk = gdk_display_get_default_seat(d))
    if (GdkDevice* isaretci = gdk_seat_get_pointer(koltuk)) {
      int x = 0, y = 0;
      gdk_device_get_position(isaretci, nullptr, &x, &y);
      if (GdkMonitor* m = gdk_display_get_monitor_at_point(d, x, y)) return m;
    }
  if (auto* ana = app.pencere(kAnaPencere))
    if (GdkWindow* w = ana->gtk() ? gtk_widget_get_window(ana->gtk()) : nullptr)
      if (GdkMonitor* m = gdk_display_get_monitor_at_window(d, w)) return m;
  if (GdkMonitor* m = gdk_display_get_primary_monitor(d)) return m;
  return gdk_display_get_n_monitors(d) > 0 ? gdk_display_get_monitor(d, 0) : nullptr;
}

Cevap kutu(Istek& i) {
  // Both arguments are required even when hiding, where the height is not used.
  double yukseklik = pencere::gerekli<double>(i, "yukseklik");
  bool gorunur = pencere::gerekli<bool>(i, "gorunur");
  auto* app = Uygulama::ornek();
  pencere::Pencere* p = app ? app->pencere(kEtiket) : nullptr;
  if (!p || !p->gtk()) return Cevap::hatali("bildirim penceresi yok");
  if (!gorunur) {
    p->gizle();
    return Cevap::tamam();
  }
  GdkMonitor* m = ekran_sec(gtk_widget_get_display(p->gtk()), *app);
  if (!m) return Cevap::hatali("ekran bulunamadi");
  // GDK works in logical pixels with an integer scale; the box is computed in physical ones.
  int s = std::max(1, gdk_monitor_get_scale_factor(m));
  GdkRectangle r;
  gdk_monitor_get_workarea(m, &r);
  // With scale 2, a 1920x1040 logical work area at 0,0 and height 120, the physical box is 784x240
  // at 3056,1840; divided by 2 again, GTK gets 392x120 at 1528,920.
  Kutu k = kutu_hesapla(yukseklik, s, {r.x * s, r.y * s, r.width * s, r.height * s});
  GtkWindow* w = GTK_WINDOW(p->gtk());
  // The window is not resizable: its size request is its size.
  gtk_widget_set_size_request(p->gtk(), std::max(1, k.w / s), std::max(1, k.h / s));
  gtk_window_resize(w, std::max(1, k.w / s), std::max(1, k.h / s));
  gtk_window_move(w, k.x / s, k.y / s);
  // Size and place are set before this, and a window already on screen is only resized and moved.
  if (!p->gorunur_mu() && !p->goster()) {
    std::string e = "pencere gosterilemedi";
    ws_streamer::log_to_file("[BILDIRIM] gosterilemedi: " + e);
    return Cevap::hatali(e);
  }
  ws_streamer::log_to_file("[BILDIRIM] kutu: " + std::to_string(k.w) + "x" + std::to_string(k.h) + " @ " +
                           std::to_string(k.x) + "," + std::to_string(k.y) +
                           " gorunur=" + (p->gorunur_mu() ? "true" : "false"));
  gtk_window_set_keep_above(w, TRUE);
  return Cevap::tamam();
}

Cevap ac(Istek& i) {
  auto id = pencere::istege_bagli<std::string>(i, "id");
  auto* app = Uygulama::ornek();
  if (!app) return Cevap::tamam();
  pencereyi_goster(*app);
  pencere::Pencere* ana = app->pencere(kAnaPencere);
  // The main window comes up even without an id; the click is passed on only when that window
  // shows the app's own page.
  if (ana && id && app->uygulama_kokeni_mi(ana->adres()))
    ana->betik_calistir("window.__qvBildirimTiklandi && window.__qvBildirimTiklandi(" + json_metni(Json(*id)) + ")");
  return Cevap::tamam();
}

void yukleme(WebKitWebView* web, WebKitLoadEvent olay, gpointer) {
  if (olay != WEBKIT_LOAD_STARTED && olay != WEBKIT_LOAD_FINISHED) return;
  const char* u = webkit_web_view_get_uri(web);
  // The address may be null, and building a string from null is undefined.
  ws_streamer::log_to_file(std::string("[BILDIRIM] sayfa ") + (olay == WEBKIT_LOAD_STARTED ? "started" : "finished") +
                           ": " + (u ? u : ""));
}

}  // namespace

// At scale 1.5, height 120 and a work area of 2880x1620 at 0,0, the box is 588x180 at 2292,1440. A
// height of 20 is raised to 40 and one of 2000 cut to 900 before scaling.
Kutu kutu_hesapla(double yukseklik, double olcek, Alan alan) {
  Kutu k;
  k.w = doygun(kGenislik * olcek);
  // A non-number height counts as the smallest box.
  double y = std::isnan(yukseklik) ? kEnAz : std::min(kEnCok, std::max(kEnAz, yukseklik));
  k.h = doygun(y * olcek);
  // Summed in 64 bits, since x plus width may pass the 32-bit range before the box width is taken
  // off.
  k.x = doygun(std::int64_t(alan.x) + alan.w - k.w);
  k.y = doygun(std::int64_t(alan.y) + alan.h - k.h);
  return k;
}

void arka_ucu_sec() {
  if (g_getenv("WAYLAND_DISPLAY") && g_getenv("DISPLAY") && !g_getenv("GDK_BACKEND"))
    g_setenv("GDK_BACKEND", "x11", FALSE);
}

void kur(Uygulama& app) {
  // A second call finds the label in use and leaves the existing window alone.
  if (app.pencere(kEtiket)) return;
  pencere::PencereTanimi t;
  if (auto* ana = app.baglam().pencere_tanimi(kAnaPencere)) t.additionalBrowserArgs = ana->additionalBrowserArgs;
  t.label = kEtiket;
  t.url = "bildirim.html";
  t.title = "Quvana Bildirimleri";
  t.width = kGenislik;
  t.height = kIlkYukseklik;
  t.resizable = false;
  // Stays hidden until the page asks for a box with a height.
  t.visible = false;
  t.decorations = false;
  t.transparent = true;
  t.alwaysOnTop = true;
  t.skipTaskbar = true;
  t.focus = false;
  t.focusable = false;
  pencere::Pencere* p = app.pencere_ac(t);
  if (!p || !p->web()) {
    ws_streamer::log_to_file("[BILDIRIM] pencere kurulamadi: pencere olusturulamadi");
    return;
  }
  g_signal_connect(p->web(), "load-changed", G_CALLBACK(yukleme), nullptr);
  ws_streamer::log_to_file("[BILDIRIM] pencere kuruldu (arguman: " +
                           (t.additionalBrowserArgs ? "\"" + *t.additionalBrowserArgs + "\"" : std::string("yok")) +
                           ")");
}

void kaydet(pencere::KomutTablosu& t) {
  t.ekle("bildirim_hazir", Tur::esli, hazir);
  t.ekle("bildirim_gonder", Tur::esli, gonder);
  t.ekle("bildirim_kutusu", Tur::satir_ici, kutu);
  t.ekle("bildirimden_ac", Tur::satir_ici, ac);
}

}  // namespace quvana::bildirim_penceresi
