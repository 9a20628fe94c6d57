// The monitor session: start, stop, gain and statistics, and the JSON
// replies of the audio commands for the control server.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <variant>

#include "audio/types.h"
#include "udp.hpp"

namespace audio {

// Starts a session (stopping the running one first): the snapshot, or the error
// text. `kurucu`: the peer network's endpoint maker (none: no network audio).
std::variant<MonitorStats, std::string> start_monitor(const MonitorConfig& ayar, udp::UcKurucu kurucu = {});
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

// Replies of the audio commands, each one JSON object carrying "type".
json audio_backends_yanit();
json audio_devices_yanit(Backend backend);
json start_monitor_yanit(const MonitorConfig& ayar, udp::UcKurucu kurucu = {});
json stop_monitor_yanit();
json monitor_gain_yanit(float gain);
json monitor_stats_yanit();
json efekt_ayarla_yanit(const json& alanlar);
json gecikme_olc_yanit();
json gecikme_olc_durum_yanit();
json efekt_durum_yanit();

}  // namespace audio
