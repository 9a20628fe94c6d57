// Peer-audio chain: one chosen peer's decoded audio, set aside by the playback
// side, mixed into the microphone signal the page receives, held back by the
// device delay plus a sync offset.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "audio/spsc.h"

namespace zincir {

// Four seconds of interleaved stereo at 48000 Hz.
inline constexpr std::size_t halka_ornek = 384000;

struct Yazan {
  std::mutex mu;
  audio::FloatHalkaPtr halka;
};
struct Okuyan {
  std::mutex mu;
  audio::FloatHalkaPtr halka;
  float tutulan[2] = {0.0f, 0.0f};
  bool caliyor = false;  // false: collecting the delay
};

extern std::atomic<bool> AKTIF;
extern Yazan YAZ;
extern Okuyan OKU;
extern std::atomic<float> SEVIYE;
extern std::atomic<std::int32_t> SENKRON_MS;
extern std::atomic<bool> KARISIYOR;

// Playback thread, once per output block: the chain peer's frames of this
// block (`adet` samples, stereo) or none; P is the block's frame count.
void cikis_yaz(const float* kareler, std::size_t adet, std::size_t P);
// Capture thread, once per input block: fills the n-sample stereo buffer with
// chain audio held back by the device delay `ic_gecikme` (frames at `hiz`)
// plus the sync offset; true when something was mixed.
bool gonder(float* tampon, std::size_t n, std::uint32_t hiz, std::uint32_t ic_gecikme);

nlohmann::json durum();
// The commands; each answers with the chain's status.
nlohmann::json zincir_kaynak(const std::optional<std::string>& kaynak);
nlohmann::json zincir_ayar(std::optional<float> seviye, std::optional<std::int32_t> senkron_ms);
nlohmann::json zincir_durum();

}  // namespace zincir
