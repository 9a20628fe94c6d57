// Command dispatch: the command's alternative selects its handler.
#include "isleyiciler.hpp"

namespace server {

json handle_command(Command komut, Baglam& baglam) {
  return std::visit([&](auto& k) { return isleyici::isle(k, baglam); }, komut);
}

namespace isleyici {

// Touches no state.
json isle(komut::Ping&, Baglam&) { return json{{"type", "pong"}}; }

}  // namespace isleyici

}  // namespace server
