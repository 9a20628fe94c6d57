// Mouse bindings for mute and deafen: parsed and kept, but no button is watched
// on this platform (there is no mouse hook here).
#pragma once
#include "pencere/pencere.hpp"

#include <string>

namespace quvana::mouse_hook {

// 0 none, 3 middle, 4 first extra, 5 second extra button.
int parse_button(const std::string& metin);

// The application handle of the last call (null before any).
pencere::Uygulama* app_handle();

void update_bindings(pencere::Uygulama* app, const std::string& mute, const std::string& deafen);

}  // namespace quvana::mouse_hook
