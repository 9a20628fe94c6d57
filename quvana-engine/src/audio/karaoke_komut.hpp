// Karaoke upload and the karaoke commands of the control connection. Each
// reply is one JSON object carrying "type".
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "audio/karaoke_ortak.hpp"
#include "audio/spsc.h"

namespace karaoke {

using json = nlohmann::json;

inline constexpr std::uint64_t kEnBuyukDosya = 209715200;  // 200 MiB

// A binary message from the page that is an upload chunk: "QVKR", the
// little-endian offset, then the data.
struct Parca {
  std::uint32_t ofset = 0;
  std::span<const std::uint8_t> veri;
};
std::optional<Parca> parca_oku(std::span<const std::uint8_t> mesaj);

// Appends a chunk when an upload is open, the offset is the number of bytes
// received so far and the announced size is not passed; otherwise drops it.
// True when it was taken.
bool yukleme_ekle(Ortak& o, std::uint32_t ofset, std::span<const std::uint8_t> veri);

// Ends the running session and prepares the next one: a new generation,
// positions at 0, fresh ear and send rings in their slots, the file's record.
struct Halkalar {
  audio::FloatHalkaPtr kulak;   // producer side for the player
  audio::FloatHalkaPtr gonder;
};
Halkalar oturum_kur(Ortak& o, const std::string& ad, double sure_sn);

// The status object of "karaoke_durum" replies.
json durum(Ortak& o);

json karaoke_yukle_bas_yanit(Ortak& o, const std::string& ad, std::uint64_t boy);
json karaoke_yukle_bitti_yanit(Ortak& o);  // karaoke::yukle_bitti
json karaoke_oynat_yanit(Ortak& o, bool acik);
json karaoke_ara_yanit(Ortak& o, double sn);
json karaoke_kapat_yanit(Ortak& o);
json karaoke_ayar_yanit(Ortak& o, std::optional<float> kulak, std::optional<float> gonder,
                        std::optional<std::int32_t> senkron_ms, std::optional<std::int32_t> transpoze);
json karaoke_uygulama_yanit(Ortak& o);
json karaoke_durum_yanit(Ortak& o);
json karaoke_uygulamalar_yanit();
json karaoke_kendi_yanit(Ortak& o);

}  // namespace karaoke
