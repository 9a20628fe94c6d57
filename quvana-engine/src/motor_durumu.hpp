// The engine object: the state the handlers, the streams and the pumps share,
// made once by the program body and handed down (to handlers through their
// context, to a monitor session's streams and pumps through their settings).
#pragma once

#include "audio/efekt.h"
#include "audio/es_zinciri.hpp"
#include "audio/izleme.h"
#include "audio/karaoke_ortak.hpp"
#include "audio/olcum.h"
#include "audio/paylasilan.h"
#include "audio/temizlik.h"
#include "ag_yuvasi.hpp"

namespace motor {

struct Motor {
  karaoke::Ortak karaoke;
  zincir::Ortak zincir;
  audio::temizlik::Bayraklar temizlik;
  audio::Olcer olcer;
  udp::Yuva ag_yuvasi;  // the peer network
  audio::efekt::Degerler efekt;  // the effects chain's live values
  // The monitor session and the pumps' sinks; made last, so its session stops
  // before the records its streams reach are gone.
  audio::Izleme izleme;

  // What a monitor session's streams and pumps are handed.
  audio::Paylasilan paylasilan() {
    return {&karaoke, &zincir, &temizlik, &olcer, &ag_yuvasi.GONDER, &efekt};
  }
};

}  // namespace motor
