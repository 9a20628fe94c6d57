/*
 * Assembles the context the application starts from: identity, one main window, command grants,
 * plug-in settings, icon and page table. baglam_olustur drives the rest: it checks the version
 * with semver_mi, fills in the window, turns command lists into grant keys through onekle, and
 * takes the updater settings and the drawn icon from their own functions. Invalid built-in values
 * end it with BaglamHatasi, so a caller gets a complete context or none.
 */
#include "yapilandirma.hpp"

#include <glib.h>

#include <cmath>
#include <regex>

#ifndef QUVANA_GUNCELLEME_SUNUCUSU
// Applies only when the build defines no host. A replacement must be a quoted string without a
// trailing slash, because the feed path appended to it begins with one.
#define QUVANA_GUNCELLEME_SUNUCUSU "http://127.0.0.1:7850"
#endif
#ifndef QUVANA_GUNCELLEME_ANAHTARI
#define QUVANA_GUNCELLEME_ANAHTARI ""
#endif

namespace quvana::yapilandirma {

using Json = nlohmann::json;

// Leading zeros and suffixes fail: 2.6.629 passes, while 2.06.1 and 2.6.1-beta do not. The pattern
// is compiled once, on the first call.
bool semver_mi(const std::string& s) {
  static const std::regex r(R"(^(0|[1-9][0-9]*)\.(0|[1-9][0-9]*)\.(0|[1-9][0-9]*)$)");
  return std::regex_match(s, r);
}

pencere::Simge varsayilan_simge() {
  // The logo mark: a gold ring with a short tail, on transparent ground.
  pencere::Simge s{32, 32, std::vector<std::uint8_t>(32 * 32 * 4, 0)};
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      // Distance from the pixel's centre to the point (15, 15). Pixel (25, 14) gives dx 10.5 and
      // dy -0.5, so r is about 10.5 and it lies on the ring.
      double dx = x + 0.5 - 15.0, dy = y + 0.5 - 15.0, r = std::sqrt(dx * dx + dy * dy);
      bool halka = r >= 8.5 && r <= 12.5;
      // A diagonal band three pixels wide, from (18, 18) in the ring's hole, r about 4.9, out past
      // the ring's outer edge towards the lower right.
      bool kuyruk = x >= 18 && x <= 27 && std::abs((x - 18) - (y - 18)) <= 1 && y >= 18 && y <= 28;
      if (!halka && !kuyruk) continue;
      // Pixels are stored row by row, four bytes each, so (1, 1) starts at byte 132. Skipped
      // pixels keep their zero alpha.
      auto* p = &s.rgba[std::size_t(y * 32 + x) * 4];
      p[0] = 0xe3, p[1] = 0xb3, p[2] = 0x41, p[3] = 0xff;
    }
  return s;
}

namespace {

// Builds the keys that grants are stored under: window and close give plugin:window|close.
std::vector<std::string> onekle(const std::string& eklenti, std::initializer_list<const char*> adlar) {
  std::vector<std::string> v;
  for (auto a : adlar) v.push_back("plugin:" + eklenti + "|" + a);
  return v;
}

}  // namespace

nlohmann::json guncelleyici_ayari() {
  return {{"endpoints", Json::array({std::string(QUVANA_GUNCELLEME_SUNUCUSU) + "/downloads/linux/guncelleme.json"})},
          {"pubkey", QUVANA_GUNCELLEME_ANAHTARI}};
}

pencere::Baglam baglam_olustur(varlik::Tablo sayfa) {
  pencere::Baglam b;
  b.productName = "Quvana App";
  b.mainBinaryName = "Quvana";
  b.version = kSurum;
  b.identifier = "com.quvana.app";
  // Checked before the rest is built, so a bad kSurum stops the start with its value in the
  // message.
  if (!semver_mi(b.version)) throw BaglamHatasi("version is not a semantic version: " + b.version);

  pencere::PencereTanimi m;
  m.label = "main";
  m.create = true;
  m.url = "index.html";
  m.title = "Quvana Studio";
  m.width = 1280;
  m.height = 720;
  m.maximized = true;
  m.decorations = false;
  m.visible = true;
  m.focus = true;
  m.transparent = false;
  m.fullscreen = false;
  m.center = false;
  m.dragDropEnabled = false;
  m.backgroundColor = std::array<std::uint8_t, 4>{22, 22, 24, 255};
  m.additionalBrowserArgs =
      "--use-fake-ui-for-media-stream --disable-features=WebRtcHideLocalIpsWithMdns --enable-low-end-device-mode "
      "--disable-rgba-4444-textures --disable-low-res-tiling";
  b.pencereler.push_back(m);

#ifdef QUVANA_GELISTIRME
  b.gelistirme_adresi = "http://127.0.0.1:1420";
  // Parsed only to prove the address is valid; the result is released at once and the string
  // itself is what the context keeps.
  GUri* u = g_uri_parse(b.gelistirme_adresi->c_str(), G_URI_FLAGS_NONE, nullptr);
  if (!u) throw BaglamHatasi("development server address does not parse");
  g_uri_unref(u);
#endif

  // Grants of the framework's commands; the shell's own commands are outside this list.
  std::vector<std::string> ana;
  for (auto& grup : {
           onekle("app", {"name", "version", "identifier", "bundle_type", "framework_version",
                          "supports_multiple_windows", "register_listener", "remove_listener"}),
           onekle("window",
                  {"inner_size", "outer_size", "inner_position", "outer_position", "available_monitors",
                   "current_monitor", "primary_monitor", "monitor_from_point", "cursor_position", "scale_factor",
                   "title", "theme", "is_fullscreen", "is_minimized", "is_maximized", "is_focused", "is_decorated",
                   "is_resizable", "is_maximizable", "is_minimizable", "is_closable", "is_visible", "is_enabled",
                   "is_always_on_top", "is_visible_on_all_workspaces", "is_skip_taskbar", "get_all_windows",
                   "close", "hide", "show", "minimize", "unminimize", "maximize", "unmaximize", "toggle_maximize",
                   "internal_toggle_maximize", "start_dragging", "set_focus", "set_size", "set_position",
                   "set_background_color", "set_overlay_icon"}),
           onekle("webview", {"get_all_webviews", "webview_position", "webview_size", "internal_toggle_devtools"}),
           onekle("menu", {"new", "append", "prepend", "insert", "remove", "remove_at", "items", "get", "popup",
                           "create_default", "set_as_app_menu", "set_as_window_menu", "text", "set_text",
                           "is_enabled", "set_enabled", "set_accelerator", "set_as_windows_menu_for_nsapp",
                           "set_as_help_menu_for_nsapp", "is_checked", "set_checked", "set_icon"}),
           onekle("tray", {"new", "get_by_id", "remove_by_id", "set_icon", "set_menu", "set_tooltip", "set_title",
                           "set_visible", "set_temp_dir_path", "set_icon_as_template", "set_show_menu_on_left_click",
                           "get_icon"}),
           onekle("image", {"new", "from_bytes", "from_path", "rgba", "size"}),
           onekle("path", {"basename", "dirname", "extname", "is_absolute", "join", "normalize", "resolve",
                           "resolve_directory"}),
           onekle("resources", {"close"}),
           onekle("deep-link", {"get_current"}),
           onekle("opener", {"open_url", "reveal_item_in_dir"}),
       })
    ana.insert(ana.end(), grup.begin(), grup.end());
  // Indexing creates the entry for a command on first use. A command left out of the lists above
  // gets no entry here.
  for (auto& k : ana) b.yetkiler[k].pencereler.push_back("main");
  // Event commands are granted to the bildirim window too. This assignment replaces the whole
  // window list, so an event command added to ana would lose what the loop above stored.
  for (auto& k : onekle("event", {"emit", "emit_to", "listen", "unlisten"})) b.yetkiler[k].pencereler = {"main", "bildirim"};
  // Keyed by the bare plug-in name, unlike the grants, which use full command keys. It lists the
  // address patterns for opener: mail, telephone and web.
  b.kapsamlar["opener"] = {"mailto:*", "tel:*", "http://*", "https://*"};

  b.eklenti_ayarlari = Json{
      {"deep-link", {{"desktop", {{"schemes", Json::array({"quvana"})}}}}},
      {"updater", guncelleyici_ayari()},
  };
  b.varsayilan_simge = varsayilan_simge();
  b.sayfa = sayfa;
  return b;
}

}  // namespace quvana::yapilandirma
