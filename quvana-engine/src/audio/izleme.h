// The monitor: the one optional session (start, stop, gain, statistics), the
// latency measurement over it and the pumps' sinks. The engine object owns one;
// the control side turns these records into replies.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <variant>

#include "audio/olcum.h"
#include "audio/paylasilan.h"
#include "audio/pompa.h"
#include "audio/cihaz_thread.h"
#include "audio/types.h"

namespace audio {

struct HalkaBoyutlari {
  std::size_t mic = 0;
  std::size_t ham = 0;  // 0 without an input mix
  std::size_t calma = 0;
  std::size_t ham_kanal = 0;
  bool mono = false;
};

// The latency measurement: starting it needs a running monitor on a device the
// engine drives itself (not the companion mixer).
struct GecikmeOlcBaslangici {
  bool basladi = false;
  bool uygun = false;
};

struct GecikmeOlcDurumu {
  enum Durum : std::uint8_t { bos, suruyor, bitti } durum = bos;
  Olcer::Sonuc sonuc;
  float tepe = 0;
  float gurultu = 0;
  float hesaplanan_ms = 0;  // the device's own input + output latency
  bool calisiyor = false;
};

class Izleme {
 public:
  Izleme();
  ~Izleme();  // stops the session
  Izleme(const Izleme&) = delete;
  Izleme& operator=(const Izleme&) = delete;

  // Starts a session (stopping the running one first): the snapshot, or the error
  // text. `kurucu`: the peer network's endpoint maker (none: no network audio).
  // `paylasilan`: the engine's records the streams and pumps reach.
  std::variant<MonitorStats, std::string> start_monitor(const MonitorConfig& ayar, UcKurucu kurucu = {},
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
  std::optional<HalkaBoyutlari> halka_boyutlari();

  // The audio layer sessions open their devices on (none: ALSA); the next
  // session and device list use it.
  void host_ata(host::Host* h);
  host::Host& host();
  // How long a start waits for the device thread (10 s; tests shorten it).
  void yanit_suresi_ata(std::chrono::milliseconds sure);

  // `olcer`: the meter the running session's streams were handed.
  GecikmeOlcBaslangici gecikme_olc_baslat(Olcer& olcer);
  // The measurement's state; one that outlived its time is closed first.
  GecikmeOlcDurumu gecikme_olc_durumu(Olcer& olcer);

  // Where the pumps hand their blocks; kept across sessions.
  const SinklerPtr sinkler = std::make_shared<Sinkler>();

 private:
  struct Oturum;

  std::mutex mu_;
  std::unique_ptr<Oturum> SESSION;  // none: no monitor
  std::atomic<host::Host*> host_{nullptr};
  std::atomic<std::int64_t> yanit_ms_{10000};
};

}  // namespace audio
