// The engine's shared records that a monitor session's streams and pumps
// reach. The engine object owns them and outlives every session; the audio
// layer only borrows them.
#pragma once

namespace karaoke {
struct Ortak;
}

namespace audio {

// Null: that part is idle.
struct Paylasilan {
  karaoke::Ortak* karaoke = nullptr;
};

}  // namespace audio
