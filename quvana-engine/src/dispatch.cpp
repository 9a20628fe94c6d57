// Dispatch: a text command runs the handler of its row in the table; a binary
// message is an upload piece or audio for the output.
#include <cstring>
#include <utility>
#include <variant>
#include <vector>

#include "audio/karaoke_komut.hpp"
#include "motor_durumu.hpp"
#include "server.hpp"

namespace server {

namespace {

// Each row's handler over its record, by the row's place in the table.
template <std::size_t... K>
json satirla(Command& komut, Baglam& baglam, std::index_sequence<K...>) {
  using Calistir = json (*)(Command&, Baglam&);
  static constexpr Calistir tablo[] = {+[](Command& k, Baglam& b) {
    return komut::isle(std::get<K>(k), b);
  }...};
  return tablo[komut.index()](komut, baglam);
}

}  // namespace

json handle_command(Command komut, Baglam& baglam) {
  return satirla(komut, baglam, std::make_index_sequence<komut::komut_sayisi>{});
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
