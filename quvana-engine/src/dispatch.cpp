// Dispatch: a text command's record selects its handler; a binary message is
// an upload piece or audio for the output.
#include <cstring>
#include <vector>

#include "audio/karaoke_komut.hpp"
#include "motor_durumu.hpp"
#include "server.hpp"

namespace server {

json handle_command(Command komut, Baglam& baglam) {
  return std::visit([&](auto& k) { return komut::isle(k, baglam); }, komut);
}

void handle_binary(std::span<const std::uint8_t> veri, Baglam& baglam) {
  if (auto p = karaoke::parca_oku(veri)) {
    karaoke::yukleme_ekle(baglam.motor->karaoke, p->ofset, p->veri);
    return;
  }
  if (veri.size() < 4) return;
  std::vector<float> ornekler(veri.size() / 4);
  std::memcpy(ornekler.data(), veri.data(), ornekler.size() * 4);
  baglam.motor->izleme.ham_cal(ornekler);
}

}  // namespace server

namespace komut {

// Touches no state.
json isle(Ping&, Baglam&) { return json{{"type", "pong"}}; }

}  // namespace komut
