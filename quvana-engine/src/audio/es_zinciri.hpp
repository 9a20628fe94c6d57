// Peer-audio chain: one chosen peer's decoded audio, set aside by the playback
// side, mixed into the microphone signal the page receives, held back by the
// device delay plus a sync offset.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "audio/spsc.h"

namespace akis {
class Ag;
}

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

// The chain's state; the engine object owns it.
struct Ortak {
  std::atomic<bool> AKTIF{false};
  Yazan YAZ;
  Okuyan OKU;
  std::atomic<float> SEVIYE{1.0f};
  std::atomic<std::int32_t> SENKRON_MS{0};
  std::atomic<bool> KARISIYOR{false};
};

// Playback thread, once per output block: the chain peer's frames of this
// block (`adet` samples, stereo) or none; P is the block's frame count.
void cikis_yaz(Ortak& o, const float* kareler, std::size_t adet, std::size_t P);
// Capture thread, once per input block: fills the n-sample stereo buffer with
// chain audio held back by the device delay `ic_gecikme` (frames at `hiz`)
// plus the sync offset; true when something was mixed.
bool gonder(Ortak& o, float* tampon, std::size_t n, std::uint32_t hiz, std::uint32_t ic_gecikme);

// The chain's status; `ag`: the open peer network, or none.
struct Durum {
  bool acik = false;
  bool karisiyor = false;
  float seviye = 1.0f;
  std::int32_t senkron_ms = 0;
  std::optional<std::string> kaynak;
  bool kaynak_bagli = false;  // the source peer was heard in the last two seconds
};
Durum durum(Ortak& o, const std::shared_ptr<akis::Ag>& ag);
// The commands: choose the source peer (none or empty closes the chain), set
// level and sync offset.
void kaynak_sec(Ortak& o, const std::shared_ptr<akis::Ag>& ag, const std::optional<std::string>& kaynak);
void ayarla(Ortak& o, std::optional<float> seviye, std::optional<std::int32_t> senkron_ms);

}  // namespace zincir
