// Command dispatch: the command's alternative selects its handler.
#include "isleyiciler.hpp"

namespace server {

json handle_command(Command komut, Baglam& baglam) {
  return std::visit([&](auto& k) { return isleyici::isle(k, baglam); }, komut);
}

json henuz_yok(std::string_view komut_adi) {
  return json{{"message", "Bu komut bu surumde henuz yok: " + std::string(komut_adi)}, {"type", "error"}};
}

namespace isleyici {

// Touches no state.
json isle(komut::Ping&, Baglam&) { return json{{"type", "pong"}}; }

}  // namespace isleyici

}  // namespace server
