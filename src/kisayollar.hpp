// The mute and deafen key bindings as the shell registers them with the
// global-shortcut service.
#pragma once
#include "pencere/kuresel_kisayol.hpp"
#include "pencere/pencere.hpp"

#include <optional>
#include <string>

namespace quvana::commands {

// Modifier words to one spelling ("control" -> "ctrl", "win"/"meta" -> "super"),
// every piece trimmed, other pieces kept in their case.
std::string kisayol_normallestir(const std::string& metin);

// Replaces every registration; nothing on success, else the error text. After a
// failure nothing from the failed step on is registered.
std::optional<std::string> update_global_shortcuts(pencere::KisayolServisi& servis, const std::string& mute,
                                                   const std::string& deafen);

// The app's service, made by kisayol_servisi_kur; null before.
pencere::KisayolServisi* kisayol_servisi();
void kisayol_servisi_kur(pencere::Uygulama& app);

}  // namespace quvana::commands
