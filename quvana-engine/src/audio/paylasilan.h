// The engine's shared records that a monitor session's streams and pumps
// reach. The engine object owns them and outlives every session; the audio
// layer only borrows them.
#pragma once

namespace karaoke {
struct Ortak;
}
namespace zincir {
struct Ortak;
}
namespace udp {
class Yuva;
}

namespace audio {

struct Olcer;
namespace temizlik {
struct Bayraklar;
}

// Null: that part is idle.
struct Paylasilan {
  karaoke::Ortak* karaoke = nullptr;
  zincir::Ortak* zincir = nullptr;         // the peer-audio chain
  temizlik::Bayraklar* temizlik = nullptr;  // the noise-suppression switches
  Olcer* olcer = nullptr;                   // the latency meter
  const udp::Yuva* ag = nullptr;            // the network's switches; none: own audio is sent
};

}  // namespace audio
