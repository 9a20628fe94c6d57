// The engine's glue to the peer network: the process-wide network slot, the
// background opening and the switches read without locks.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string_view>

#include "ag.hpp"
#include "ses_ucu.hpp"

namespace udp {

struct AgYuvasi {
  std::mutex kilit;
  std::shared_ptr<akis::Ag> ag;
};

// Holds the network once it has opened; empty before and after a failed opening.
extern AgYuvasi AG;
// True while the opening runs.
extern std::atomic<bool> ACILIYOR;
// Send own audio to the peers (read by the audio endpoint).
extern std::atomic<bool> GONDER;

// A new reference to the open network, or none.
std::shared_ptr<akis::Ag> ag();

// Starts the opening on the thread "quvana-udp-ac" unless it already runs;
// returns at once.
void baslat_arkada();

// The engine's log writer (whole lines); standard error until set. Call before
// baslat_arkada.
void gunluk_ayarla(std::function<void(std::string_view)> yazici);
// Settings for the opening; the defaults read the environment switches. Call
// before baslat_arkada.
void ayarla(akis::Ayarlar ayarlar);

// The opening itself, as the thread runs it (tests call it directly).
void ac(akis::Ayarlar ayarlar);

// The endpoint maker the monitor start calls once with (device rate, block
// frames): waits up to 3 s while the network is still opening, then builds the
// endpoint (1 channel when `mono`, else 2). Nothing when there is no network.
using UcKurucu = std::function<std::unique_ptr<akis::SesUcu>(std::uint32_t hiz, std::size_t blok)>;
UcKurucu ucu_kurucu(bool mono);

}  // namespace udp
