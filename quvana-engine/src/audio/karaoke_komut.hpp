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

#include "audio/spsc.h"

namespace karaoke {

using json = nlohmann::json;

inline constexpr std::uint64_t kEnBuyukDosya = 209715200;  // 200 MiB

// The upload in progress: at most one.
struct YuklemeKaydi {
  std::string ad;
  std::vector<std::uint8_t> veri;  // bytes received so far
  std::uint64_t boy = 0;           // size announced at the start
};
struct YuklemeYuvasi {
  std::mutex mu;
  std::optional<YuklemeKaydi> kayit;
};
inline YuklemeYuvasi YUKLEME;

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
bool yukleme_ekle(std::uint32_t ofset, std::span<const std::uint8_t> veri);

// Ends the running session and prepares the next one: a new generation,
// positions at 0, fresh ear and send rings in their slots, the file's record.
struct Halkalar {
  audio::FloatHalkaPtr kulak;   // producer side for the player
  audio::FloatHalkaPtr gonder;
};
Halkalar oturum_kur(const std::string& ad, double sure_sn);

// The status object of "karaoke_durum" replies.
json durum();

json karaoke_yukle_bas_yanit(const std::string& ad, std::uint64_t boy);
json karaoke_yukle_bitti_yanit();  // karaoke::yukle_bitti
json karaoke_oynat_yanit(bool acik);
json karaoke_ara_yanit(double sn);
json karaoke_kapat_yanit();
json karaoke_ayar_yanit(std::optional<float> kulak, std::optional<float> gonder, std::optional<std::int32_t> senkron_ms,
                        std::optional<std::int32_t> transpoze);
json karaoke_uygulama_yanit();
json karaoke_durum_yanit();
json karaoke_uygulamalar_yanit();
json karaoke_kendi_yanit();

}  // namespace karaoke
