// Karaoke upload and the karaoke commands of the control connection; the
// control side answers each with the status below.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "audio/karaoke_ortak.hpp"
#include "audio/spsc.h"

namespace karaoke {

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

// The status of "karaoke_durum" replies.
struct Durum {
  std::string ad;
  bool caliyor = false;
  float gonder = 0.0f;
  std::string hata;
  double ic_gecikme_ms = 0.0;
  bool dosya = false;  // a file is loaded and its player runs
  double konum_sn = 0.0;
  float kulak = 0.0f;
  std::uint32_t pid = 0;
  std::int32_t senkron_ms = 0;
  double sure_sn = 0.0;
  std::int32_t transpoze = 0;
};
Durum durum(Ortak& o);

// The commands; those that can fail give the reason.
std::optional<std::string> yukle_bas(Ortak& o, const std::string& ad, std::uint64_t boy);
std::optional<std::string> yukle_bitti(Ortak& o);
void oynat(Ortak& o, bool acik);
void ara(Ortak& o, double sn);
void kapat(Ortak& o);
void ayarla(Ortak& o, std::optional<float> kulak, std::optional<float> gonder, std::optional<std::int32_t> senkron_ms,
            std::optional<std::int32_t> transpoze);

}  // namespace karaoke
