// The engine's glue to the peer network: the network slot, the background
// opening and the switches read without locks. The engine object owns one
// slot; it must outlive the opening thread and every endpoint maker it hands out.
// The network library itself knows nothing of the engine.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>

#include "ag.hpp"
#include "audio/paylasilan.h"
#include "ses_ucu.hpp"

namespace udp {

struct AgYuvasi {
  std::mutex kilit;
  std::shared_ptr<akis::Ag> ag;
};

class Yuva {
 public:
  Yuva();

  // Holds the network once it has opened; empty before and after a failed opening.
  AgYuvasi AG;
  // True while the opening runs.
  std::atomic<bool> ACILIYOR{false};
  // Send own audio to the peers (read by the audio endpoint).
  std::atomic<bool> GONDER{true};
  // Frame adaptation and playout profile, handed to every network it opens.
  const std::shared_ptr<akis::Anahtarlar> anahtarlar = std::make_shared<akis::Anahtarlar>();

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
  audio::UcKurucu ucu_kurucu(bool mono);

 private:
  struct Yazici;

  void gunluk_yaz(std::string_view satir);

  // Shared with the network it opens, which may log after the slot is gone.
  std::shared_ptr<Yazici> yazici_;
  std::mutex ayar_kilidi_;
  std::optional<akis::Ayarlar> bekleyen_ayarlar_;
};

}  // namespace udp
