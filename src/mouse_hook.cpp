/*
 * Translates button names to numbers and remembers the application pointer behind a mutex.
 * update_bindings stores the pointer and uses the parsed numbers for its log lines alone.
 */
#include "mouse_hook.hpp"

#include "ws_streamer.hpp"

#include <algorithm>
#include <cctype>
#include <mutex>

namespace quvana::mouse_hook {

namespace {

struct Tutamac {
  std::mutex kilit;
  pencere::Uygulama* app = nullptr;
};

// A function-local static is built on first use, so callers do not depend on the initialisation
// order of globals.
Tutamac& APP_HANDLE() {
  static Tutamac t;
  return t;
}

}  // namespace

// Case and surrounding whitespace are ignored: " Mouse4 " gives 4, while an empty or unknown name
// gives 0.
int parse_button(const std::string& metin) {
  auto b = metin.find_first_not_of(" \t\r\n");
  std::string s = b == std::string::npos ? "" : metin.substr(b, metin.find_last_not_of(" \t\r\n") - b + 1);
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  if (s == "mouse3" || s == "middle") return 3;
  if (s == "mouse4" || s == "x1") return 4;
  if (s == "mouse5" || s == "x2") return 5;
  return 0;
}

pencere::Uygulama* app_handle() {
  std::lock_guard k(APP_HANDLE().kilit);
  return APP_HANDLE().app;
}

void update_bindings(pencere::Uygulama* app, const std::string& mute, const std::string& deafen) {
  int m = parse_button(mute), d = parse_button(deafen);
  {
    std::lock_guard k(APP_HANDLE().kilit);
    APP_HANDLE().app = app;
  }
  ws_streamer::log_to_file("[MOUSE] Atamalar guncellendi (mute: " + std::to_string(m) + ", deafen: " + std::to_string(d) + ")");
  if (m != 0 || d != 0) ws_streamer::log_to_file("[MOUSE] Fare kancasi yalnizca Windows'ta destekleniyor");
}

}  // namespace quvana::mouse_hook
