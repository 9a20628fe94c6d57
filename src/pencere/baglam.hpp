// Everything the web-view layer needs to know about the application: identity,
// windows, grants, plug-in settings, default icon and the embedded page files.
#pragma once
#include "varlik/tablo.hpp"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace quvana::pencere {

struct PencereTanimi {
  std::string label;
  bool create = true;
  std::string url = "index.html";
  std::string title;
  int width = 800, height = 600;
  bool maximized = false, decorations = true, visible = true;
  bool resizable = true, maximizable = true, minimizable = true, closable = true;
  bool focus = true, focusable = true, shadow = true;
  bool transparent = false, fullscreen = false, center = false;
  bool alwaysOnTop = false, alwaysOnBottom = false, skipTaskbar = false;
  bool visibleOnAllWorkspaces = false, contentProtected = false;
  bool dragDropEnabled = true;
  std::optional<std::array<std::uint8_t, 4>> backgroundColor;
  std::optional<std::string> additionalBrowserArgs;
};

// One framework command's grant: the window patterns that may call it.
struct Yetki {
  std::vector<std::string> pencereler;
};

struct Simge {
  std::uint32_t genislik = 0, yukseklik = 0;
  std::vector<std::uint8_t> rgba;
};

struct Baglam {
  std::string productName, mainBinaryName, version, identifier;
  std::vector<PencereTanimi> pencereler;
  std::map<std::string, Yetki> yetkiler;              // "plugin:window|hide" -> windows
  std::map<std::string, std::vector<std::string>> kapsamlar;  // plug-in -> URL patterns
  nlohmann::json eklenti_ayarlari = nlohmann::json::object();
  Simge varsayilan_simge;
  varlik::Tablo sayfa;                                   // the embedded page files
  std::optional<std::string> gelistirme_adresi;          // development builds only
  std::string csp;                                       // none configured
  std::vector<std::string> cerceve_betikleri;            // plug-in scripts for every frame

  const PencereTanimi* pencere_tanimi(const std::string& label) const {
    for (auto& p : pencereler)
      if (p.label == label) return &p;
    return nullptr;
  }
};

// The command check: nothing when allowed, else the rejection text.
std::optional<std::string> yetki_denetle(const Baglam& b, const std::string& komut, const std::string& pencere,
                                         const std::string* adres = nullptr);

}  // namespace quvana::pencere
