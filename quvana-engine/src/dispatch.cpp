// Command dispatch: the command's record selects its handler.
#include "server.hpp"

namespace server {

json handle_command(Command komut, Baglam& baglam) {
  return std::visit([&](auto& k) { return komut::isle(k, baglam); }, komut);
}

}  // namespace server

namespace komut {

// Touches no state.
json isle(Ping&, Baglam&) { return json{{"type", "pong"}}; }

}  // namespace komut
