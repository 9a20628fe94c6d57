#include "pencere/tus_sirasi.hpp"

#include <gtk/gtk.h>
#include <jsc/jsc.h>
#include <webkit2/webkit2.h>

#include <cstdint>
#include <deque>

namespace quvana::pencere {
namespace {

// A button event this soon after a key press may overtake it (µs).
constexpr gint64 kYakin = 500'000;
// Held no longer than this, whatever the page answers (µs): a key the page never counts
// (typed into a frame, or before it loaded) must not stop the mouse.
constexpr gint64 kSinir = 1'000'000;
constexpr guint kYeniden = 5;  // ms between questions

struct Durum {
  WebKitWebView* web = nullptr;
  std::int64_t gonderilen = 0;  // key presses handed to WebKit since the page was committed
  gint64 son_tus = 0;
  gint64 bekleme_basi = 0;
  std::deque<GdkEvent*> bekleyen;
  bool geciriliyor = false;
  bool soruluyor = false;
  bool bitti = false;
};

void birak(Durum* d) {
  d->geciriliyor = true;
  while (!d->bekleyen.empty()) {
    GdkEvent* e = d->bekleyen.front();
    d->bekleyen.pop_front();
    if (!d->bitti) gtk_widget_event(GTK_WIDGET(d->web), e);
    gdk_event_free(e);
  }
  d->geciriliyor = false;
}

void sor(Durum* d);

void yanit(GObject* kaynak, GAsyncResult* sonuc, gpointer veri) {
  auto* d = static_cast<Durum*>(veri);
  d->soruluyor = false;
  JSCValue* v = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(kaynak), sonuc, nullptr);
  const double gorulen = v && jsc_value_is_number(v) ? jsc_value_to_double(v) : -1;
  if (v) g_object_unref(v);
  if (d->bitti) {
    birak(d);
    delete d;
    return;
  }
  if (gorulen < 0 || gorulen >= double(d->gonderilen) || g_get_monotonic_time() - d->bekleme_basi > kSinir) {
    birak(d);
    return;
  }
  g_timeout_add(kYeniden, +[](gpointer p) -> gboolean {
    sor(static_cast<Durum*>(p));
    return G_SOURCE_REMOVE;
  }, d);
  d->soruluyor = true;  // the timer stands for the next question
}

void sor(Durum* d) {
  if (d->bitti) {
    birak(d);
    delete d;
    return;
  }
  d->soruluyor = true;
  webkit_web_view_evaluate_javascript(d->web, kSayfaTusSayaci, -1, nullptr, nullptr, nullptr, yanit, d);
}

gboolean tus(GtkWidget*, GdkEventKey*, gpointer veri) {
  auto* d = static_cast<Durum*>(veri);
  ++d->gonderilen;
  d->son_tus = g_get_monotonic_time();
  return FALSE;
}

gboolean dugme(GtkWidget*, GdkEvent* e, gpointer veri) {
  auto* d = static_cast<Durum*>(veri);
  if (d->geciriliyor) return FALSE;
  if (d->bekleyen.empty()) {
    if (e->type != GDK_BUTTON_PRESS || g_get_monotonic_time() - d->son_tus > kYakin) return FALSE;
    d->bekleme_basi = g_get_monotonic_time();
  }
  d->bekleyen.push_back(gdk_event_copy(e));
  if (!d->soruluyor) sor(d);
  return TRUE;
}

void yuklendi(WebKitWebView*, WebKitLoadEvent olay, gpointer veri) {
  if (olay == WEBKIT_LOAD_COMMITTED) static_cast<Durum*>(veri)->gonderilen = 0;
}

}  // namespace

void tus_sirasini_koru(WebKitWebView* web) {
  auto* d = new Durum;
  d->web = web;
  g_signal_connect(web, "key-press-event", G_CALLBACK(tus), d);
  g_signal_connect(web, "button-press-event", G_CALLBACK(dugme), d);
  g_signal_connect(web, "button-release-event", G_CALLBACK(dugme), d);
  g_signal_connect(web, "load-changed", G_CALLBACK(yuklendi), d);
  // A question still on its way frees the state when it comes back.
  g_object_set_data_full(G_OBJECT(web), "quvana-tus-sirasi", d, +[](gpointer p) {
    auto* d = static_cast<Durum*>(p);
    d->bitti = true;
    if (!d->soruluyor) {
      birak(d);
      delete d;
    }
  });
}

}  // namespace quvana::pencere
