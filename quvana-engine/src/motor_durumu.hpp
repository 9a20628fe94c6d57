// The engine object: the state the handlers, the streams and the pumps share,
// made once by the program body and handed down (to handlers through their
// context, to a monitor session's streams and pumps through their settings).
#pragma once

#include "audio/paylasilan.h"
#include "audio/karaoke_ortak.hpp"

namespace motor {

struct Motor {
  karaoke::Ortak karaoke;

  // What a monitor session's streams and pumps are handed.
  audio::Paylasilan paylasilan() { return {&karaoke}; }
};

}  // namespace motor
