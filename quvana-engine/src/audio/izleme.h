// The monitor session: start, stop, gain and statistics, and the latency
// measurement over it. The control side turns these records into replies.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <variant>

#include "audio/olcum.h"
#include "audio/paylasilan.h"
#include "audio/types.h"
#include "udp.hpp"

namespace audio {

// Starts a session (stopping the running one first): the snapshot, or the error
// text. `kurucu`: the peer network's endpoint maker (none: no network audio).
// `paylasilan`: the engine's records the streams and pumps reach.
std::variant<MonitorStats, std::string> start_monitor(const MonitorConfig& ayar, udp::UcKurucu kurucu = {},
                                                      Paylasilan paylasilan = {});
void stop_monitor();
// Stores the clamped gain in the running session; false without one.
bool monitor_gain(float gain);
MonitorStats monitor_stats();
bool oturum_var();
// The page's raw 48 kHz stereo audio for the monitor's output; dropped
// without a session or when the playback ring is full.
void ham_cal(std::span<const float> ornekler);

// Ring capacities of the running session (for tests and diagnostics).
struct HalkaBoyutlari {
  std::size_t mic = 0;
  std::size_t ham = 0;  // 0 without an input mix
  std::size_t calma = 0;
  std::size_t ham_kanal = 0;
  bool mono = false;
};
std::optional<HalkaBoyutlari> halka_boyutlari();

// The latency measurement: starting it needs a running monitor on a device the
// engine drives itself (not the companion mixer).
struct GecikmeOlcBaslangici {
  bool basladi = false;
  bool uygun = false;
};
// `olcer`: the meter the running session's streams were handed.
GecikmeOlcBaslangici gecikme_olc_baslat(Olcer& olcer);

struct GecikmeOlcDurumu {
  enum Durum : std::uint8_t { bos, suruyor, bitti } durum = bos;
  Olcer::Sonuc sonuc;
  float tepe = 0;
  float gurultu = 0;
  float hesaplanan_ms = 0;  // the device's own input + output latency
  bool calisiyor = false;
};
// The measurement's state; one that outlived its time is closed first.
GecikmeOlcDurumu gecikme_olc_durumu(Olcer& olcer);

}  // namespace audio
