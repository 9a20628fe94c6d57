// The engine's shared records that a monitor session's streams and pumps
// reach. The engine object owns them and outlives every session; the audio
// layer only borrows them.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

namespace karaoke {
struct Ortak;
}
namespace zincir {
struct Ortak;
}
namespace akis {
class SesUcu;
}

namespace audio {

struct Olcer;
namespace temizlik {
struct Bayraklar;
}
namespace efekt {
struct Degerler;
}

// The peer network's endpoint maker the monitor start calls once with (device
// rate, block frames); it may return none, and may be empty (no network audio).
using UcKurucu = std::function<std::unique_ptr<akis::SesUcu>(std::uint32_t hiz, std::size_t blok)>;

// Null: that part is idle.
struct Paylasilan {
  karaoke::Ortak* karaoke = nullptr;
  zincir::Ortak* zincir = nullptr;         // the peer-audio chain
  temizlik::Bayraklar* temizlik = nullptr;  // the noise-suppression switches
  Olcer* olcer = nullptr;                   // the latency meter
  const std::atomic<bool>* GONDER = nullptr;  // the network's send switch; none: own audio is sent
  const efekt::Degerler* efekt = nullptr;     // the effects values; none: the defaults
};

}  // namespace audio
