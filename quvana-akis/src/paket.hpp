// Packets that cross between the network threads and the audio thread.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "kuyruk.hpp"

namespace akis {

inline constexpr std::size_t PARCA_BAYT = 700;
inline constexpr std::size_t GELEN_HALKA = 256;   // per peer
inline constexpr std::size_t GIDEN_HALKA = 256;
inline constexpr std::size_t GIDEN_BAYT = 1424;

// One received audio packet, as the receiver hands it to the peer's playout.
// Bytes beyond a part's length are zero.
struct GelenPaket {
  std::uint64_t varis_us = 0;  // network clock
  double ppq = 0;
  float bpm = 0;
  bool caliyor = false;
  std::uint32_t sira = 0;
  std::array<std::uint8_t, PARCA_BAYT> asil{};   // part 2: Opus frame or raw PCM
  std::array<std::uint8_t, PARCA_BAYT> yedek{};  // part 1: previous Opus, or this frame's Opus when raw
  std::uint16_t ornek = 0;
  std::uint16_t asil_uzunluk = 0;
  std::uint16_t yedek_uzunluk = 0;
  std::uint8_t ham_kanal = 0;  // channels of raw PCM, 0 for Opus
  bool uzayacak = false;
};

// One plaintext queued by the audio endpoint for the sender thread.
struct GidenPaket {
  std::uint16_t uzunluk = 0;
  std::array<std::uint8_t, GIDEN_BAYT> bayt{};
};

using GelenUretici = kuyruk::Uretici<GelenPaket>;
using GelenTuketici = kuyruk::Tuketici<GelenPaket>;
using GidenUretici = kuyruk::Uretici<GidenPaket>;
using GidenTuketici = kuyruk::Tuketici<GidenPaket>;

}  // namespace akis
