/*
 * Puts an icon with a four-item menu in the desktop's tray and turns menu clicks and shortcut
 * presses into calls on an Eylemler table. kur creates the two records, loads the indicator
 * library, builds the menu and keeps the indicator object in g_gosterge; update_tray_menu and
 * simge_guncelle later change what it shows. The records exist even when the library does not
 * load, so label updates and shortcuts work without a tray. Each record has its own mutex, which
 * guards its fields.
 */
#include "tepsi.hpp"

#include "kabuk.hpp"
#include "pencere/tek_ornek.hpp"
#include "ws_streamer.hpp"

#if __has_include("engine_host.hpp")
#include "engine_host.hpp"
// Without the header, motoru_durdur becomes an empty function that can still be called, so the
// exit path is the same in both builds.
#define QUVANA_MOTOR_VAR 1
#endif

#include <dlfcn.h>
#include <gtk/gtk.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace quvana::tepsi {

namespace {

// durumlari_kaydet never replaces an existing record, so the raw pointers handed out stay valid
// once it has run.
std::unique_ptr<TrayMenuState> g_menu;
std::unique_ptr<ShortcutState> g_kisayol;

std::string baglama_yaz(const std::optional<std::string>& b) { return b ? "Some(\"" + *b + "\")" : "None"; }

// The caller holds the record's mutex. Without a tray o.gtk is null and only the record keeps the
// new text and state.
void oge_uygula(MenuOgesi& o) {
  if (!o.gtk) return;
  gtk_menu_item_set_label(GTK_MENU_ITEM(o.gtk), o.metin.c_str());
  gtk_widget_set_sensitive(GTK_WIDGET(o.gtk), o.etkin);
}

// The indicator library's few entry points, resolved at run time.
struct Gosterge {
  void* kutuphane = nullptr;
  void* (*yeni)(const char*, const char*, int) = nullptr;
  void (*durum)(void*, int) = nullptr;
  void (*menu)(void*, GtkMenu*) = nullptr;
  void (*simge)(void*, const char*, const char*) = nullptr;
  // Null until kur has created the indicator; simge_guncelle takes null to mean there is no tray.
  void* nesne = nullptr;
};
Gosterge g_gosterge;

bool gosterge_yukle() {
  for (const char* ad : {"libayatana-appindicator3.so.1", "libappindicator3.so.1"}) {
    // RTLD_NOW makes a library with unresolved symbols fail here, so the next name is tried
    // instead of a later call failing.
    g_gosterge.kutuphane = dlopen(ad, RTLD_NOW | RTLD_LOCAL);
    if (g_gosterge.kutuphane) break;
  }
  if (!g_gosterge.kutuphane) return false;
  g_gosterge.yeni = reinterpret_cast<decltype(g_gosterge.yeni)>(dlsym(g_gosterge.kutuphane, "app_indicator_new"));
  g_gosterge.durum = reinterpret_cast<decltype(g_gosterge.durum)>(dlsym(g_gosterge.kutuphane, "app_indicator_set_status"));
  g_gosterge.menu = reinterpret_cast<decltype(g_gosterge.menu)>(dlsym(g_gosterge.kutuphane, "app_indicator_set_menu"));
  g_gosterge.simge =
      reinterpret_cast<decltype(g_gosterge.simge)>(dlsym(g_gosterge.kutuphane, "app_indicator_set_icon_full"));
  // All four entry points are required, because kur calls them without checking each one.
  return g_gosterge.yeni && g_gosterge.durum && g_gosterge.menu && g_gosterge.simge;
}

// The indicator takes a picture file: the default icon, written to the private runtime folder.
std::string simge_dosyasi(const pencere::Simge& s, const char* ad = "tepsi-simge.png") {
  if (s.rgba.empty()) return {};
  auto dizin = pencere::TekOrnek::varsayilan_dizin("com.quvana.app");
  std::error_code e;
  // The error is not looked at here: if the folder is missing, the save below fails and the result
  // is an empty path.
  std::filesystem::create_directories(dizin, e);
  std::string yol = dizin + "/" + ad;
  GBytes* b = g_bytes_new(s.rgba.data(), s.rgba.size());
  // Four bytes per pixel without row padding: a picture 32 wide has rows of 128 bytes. The pixbuf
  // holds its own reference to the bytes, so b can be released at once.
  GdkPixbuf* p = gdk_pixbuf_new_from_bytes(b, GDK_COLORSPACE_RGB, TRUE, 8, int(s.genislik), int(s.yukseklik),
                                           int(s.genislik * 4));
  g_bytes_unref(b);
  bool ok = p && gdk_pixbuf_save(p, yol.c_str(), "png", nullptr, nullptr);
  if (p) g_object_unref(p);
  return ok ? yol : std::string();
}

}  // namespace

TrayMenuState* tray_menu_state() { return g_menu.get(); }
ShortcutState* shortcut_state() { return g_kisayol.get(); }

void durumlari_kaydet() {
  if (!g_menu) g_menu = std::make_unique<TrayMenuState>();
  if (!g_kisayol) g_kisayol = std::make_unique<ShortcutState>();
}

// The functions capture app by reference, so it must outlive the returned table.
Eylemler uygulama_eylemleri(pencere::Uygulama& app) {
  Eylemler e;
  e.yay = [&app](const std::string& olay) { app.yay(olay, nullptr); };
  e.goster = [&app] { pencereyi_goster(app); };
  e.motoru_durdur = [] {
#ifdef QUVANA_MOTOR_VAR
    engine_host::stop();
#endif
  };
  e.cikis = [&app](int kod) {
    app.cikis(kod);
    // With no GTK main loop running there is none to leave, so the process is ended directly.
    if (gtk_main_level() == 0) std::exit(kod);
  };
  return e;
}

void on_tray_menu_event(const Eylemler& e, const std::string& id) {
  if (id == "toggle_mute") e.yay("tray-toggle-mute");
  else if (id == "toggle_deafen") e.yay("tray-toggle-deafen");
  else if (id == "show") e.goster();
  else if (id == "exit") {
    // The engine is stopped first because cikis may end the process and not return.
    e.motoru_durdur();
    e.cikis(0);
  }
}

void on_tray_icon_event(const Eylemler& e, SimgeOlayi olay) {
  if (olay == SimgeOlayi::cift_tik) e.goster();
}

// Lower-casing comes first so that "KeyM" and "Digit1" match the lower-case words: "Ctrl+KeyM"
// becomes "ctrl+m", "Digit1" becomes "1". Only ASCII letters change, whatever the locale.
std::string normalize_shortcut(std::string s) {
  for (auto& c : s) c = char(g_ascii_tolower(c));
  for (const char* sil : {"key", "digit", " "}) {
    std::string k = sil;
    for (auto p = s.find(k); p != std::string::npos; p = s.find(k, p)) s.erase(p, k.size());
  }
  return s;
}

void on_global_shortcut(const Eylemler& e, const pencere::Kisayol& basilan, bool birakildi) {
  // Acting on the release as well would toggle twice and undo the press.
  if (birakildi) return;
  std::string metin = basilan.metin();
  ws_streamer::log_to_file("[SHORTCUT] Key pressed: '" + metin + "'");
  ShortcutState* d = shortcut_state();
  if (!d) return;
  // The lock is held while e.yay runs, so nothing called from there may take this mutex again.
  std::lock_guard kilit(d->kilit);
  ws_streamer::log_to_file("[SHORTCUT] State: mute=" + baglama_yaz(d->mute) + ", deafen=" + baglama_yaz(d->deafen));
  std::string p = normalize_shortcut(metin);
  // The binding takes the same route as the pressed key, through metin and normalize_shortcut, so
  // different spellings of one key compare equal. An unset or unreadable binding matches nothing.
  auto eslesir = [&](const std::optional<std::string>& b) {
    if (!b) return false;
    auto c = pencere::kisayol_coz(*b);
    return std::holds_alternative<pencere::Kisayol>(c) &&
           normalize_shortcut(std::get<pencere::Kisayol>(c).metin()) == p;
  };
  if (eslesir(d->mute)) {
    ws_streamer::log_to_file("[SHORTCUT] -> Emitting tray-toggle-mute");
    e.yay("tray-toggle-mute");
  }
  // Not an else: one key bound to both toggles sends both events.
  if (eslesir(d->deafen)) {
    ws_streamer::log_to_file("[SHORTCUT] -> Emitting tray-toggle-deafen");
    e.yay("tray-toggle-deafen");
  }
}

void update_tray_menu(bool bagli, bool sessiz, bool sagir) {
  TrayMenuState* d = tray_menu_state();
  if (!d) return;
  std::lock_guard kilit(d->kilit);
  d->mute.etkin = bagli;
  d->deafen.etkin = bagli;
  // The label names what a click will do, so a muted microphone offers "Mikrofonu Aç". When not
  // connected, the mute state is ignored and the disabled item reads "Mikrofonu Kapat".
  d->mute.metin = bagli && sessiz ? "Mikrofonu Aç" : "Mikrofonu Kapat";
  d->deafen.metin = bagli && sagir ? "Sesi Aç" : "Sesi Kapat";
  oge_uygula(d->mute);
  oge_uygula(d->deafen);
}

bool simge_guncelle(const pencere::Simge& s) {
  if (!g_gosterge.nesne) return false;
  // The indicator keeps a picture it has seen by its name: every change gets the other name.
  static bool ikinci = false;
  // The first change writes tepsi-simge-2.png, the next tepsi-simge-1.png; kur uses a third name,
  // so the first change is seen too.
  ikinci = !ikinci;
  std::string yol = simge_dosyasi(s, ikinci ? "tepsi-simge-2.png" : "tepsi-simge-1.png");
  if (yol.empty()) return false;
  g_gosterge.simge(g_gosterge.nesne, yol.c_str(), "Quvana");
  return true;
}

bool kur(pencere::Uygulama& app) {
  // Comes before the library check so that the records exist even when kur returns false.
  durumlari_kaydet();
  if (!gosterge_yukle()) {
    g_warning("tray: no indicator library (libayatana-appindicator3); running without a tray icon");
    return false;
  }
  GtkWidget* menu = gtk_menu_new();
  gtk_widget_set_name(menu, "tray_menu");
  auto oge = [&](const char* id, const char* metin, bool etkin) {
    GtkWidget* w = gtk_menu_item_new_with_label(metin);
    gtk_widget_set_sensitive(w, etkin);
    // The item owns its copy of the id, which g_free releases together with the item.
    g_object_set_data_full(G_OBJECT(w), "quvana-id", g_strdup(id), g_free);
    // A C callback cannot capture, so the handler fetches the application and the item's id when
    // the click arrives.
    g_signal_connect(w, "activate", G_CALLBACK(+[](GtkMenuItem* m, gpointer) {
                       auto* u = pencere::Uygulama::ornek();
                       if (!u) return;
                       on_tray_menu_event(uygulama_eylemleri(*u),
                                          static_cast<const char*>(g_object_get_data(G_OBJECT(m), "quvana-id")));
                     }),
                     nullptr);
    gtk_menu_shell_append(GTK_MENU_SHELL(menu), w);
    return w;
  };
  {
    std::lock_guard k(g_menu->kilit);
    g_menu->mute.gtk = oge("toggle_mute", "Mikrofonu Kapat", false);
    g_menu->deafen.gtk = oge("toggle_deafen", "Sesi Kapat", false);
  }
  gtk_menu_shell_append(GTK_MENU_SHELL(menu), gtk_separator_menu_item_new());
  oge("show", "Göster", true);
  oge("exit", "Çıkış", true);
  // GTK 3 widgets start hidden; without this the menu would have no visible items.
  gtk_widget_show_all(menu);

  std::string simge = simge_dosyasi(app.baglam().varsayilan_simge);
  g_gosterge.nesne = g_gosterge.yeni("main_tray", simge.empty() ? "audio-input-microphone" : simge.c_str(), 0);
  if (!g_gosterge.nesne) {
    g_warning("tray: the indicator could not be created; running without a tray icon");
    return false;
  }
  // Sets the icon again because the constructor takes no description text.
  g_gosterge.simge(g_gosterge.nesne, simge.empty() ? "audio-input-microphone" : simge.c_str(), "Quvana");
  g_gosterge.menu(g_gosterge.nesne, GTK_MENU(menu));
  g_gosterge.durum(g_gosterge.nesne, 1);  // active
  return true;
}

}  // namespace quvana::tepsi
