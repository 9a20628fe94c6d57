// The tray icon and its menu, the mute/deafen shortcut key handler and the two
// records other parts reach: TrayMenuState and ShortcutState.
#pragma once
#include "pencere/kisayol.hpp"
#include "pencere/pencere.hpp"

#include <functional>
#include <mutex>
#include <optional>
#include <string>

namespace quvana::tepsi {

struct MenuOgesi {
  std::string id, metin;
  bool etkin = false;
  void* gtk = nullptr;  // the menu item, when a tray exists
};

struct TrayMenuState {
  std::mutex kilit;
  MenuOgesi mute{"toggle_mute", "Mikrofonu Kapat", false};
  MenuOgesi deafen{"toggle_deafen", "Sesi Kapat", false};
};

struct ShortcutState {
  std::mutex kilit;
  std::optional<std::string> mute, deafen;  // normalised bindings as registered
};

// Null until the set-up hook registers them.
TrayMenuState* tray_menu_state();
ShortcutState* shortcut_state();
void durumlari_kaydet();

// What the handlers do to the application; tests pass their own.
struct Eylemler {
  std::function<void(const std::string&)> yay;  // event to every page, payload null
  std::function<void()> goster;                  // pencereyi_goster
  std::function<void()> motoru_durdur;           // engine_host::stop
  std::function<void(int)> cikis;                // end the application
};
Eylemler uygulama_eylemleri(pencere::Uygulama& app);

void on_tray_menu_event(const Eylemler& e, const std::string& id);
enum class SimgeOlayi { tik, cift_tik, diger };
void on_tray_icon_event(const Eylemler& e, SimgeOlayi olay);

// Comparison form: lower-case, then every "key", every "digit" and every blank removed.
std::string normalize_shortcut(std::string s);
void on_global_shortcut(const Eylemler& e, const pencere::Kisayol& basilan, bool birakildi);

// Body of update_tray_menu: texts and enabled states of the two toggles.
void update_tray_menu(bool bagli, bool sessiz, bool sagir);

// The tray icon from RGBA pixels; false without a tray.
bool simge_guncelle(const pencere::Simge& s);

// Builds the tray (the indicator library is loaded at run time) and registers
// the records. Without the library the shell runs without a tray; false then.
bool kur(pencere::Uygulama& app);

}  // namespace quvana::tepsi
