// A stream whose device loop runs on a thread of its own (the ALSA and
// PulseAudio layers; JACK calls us on the server's thread instead).
#pragma once

#include <atomic>
#include <string>
#include <system_error>
#include <thread>

#include "audio/host.h"

namespace audio::host {

class IsliAkis : public Akis {
 public:
  bool baslat(std::string& hata) final {
    try {
      is_ = std::thread([this] { calis(); });
    } catch (const std::system_error& e) {
      hata = e.what();
      return false;
    }
    return true;
  }

 protected:
  ~IsliAkis() override = default;

  // The device loop; returns when it ends or durmali() turns true.
  virtual void calis() = 0;
  bool durmali() const { return dur_.load(std::memory_order_relaxed); }

  // Stops and joins the loop. Each layer calls it first in its destructor,
  // before the device goes: the loop uses the layer's members. `uyandir`
  // wakes a loop that sleeps in a wait of its own.
  template <class Uyandir>
  void durdur(Uyandir uyandir) {
    dur_.store(true);
    uyandir();
    if (is_.joinable()) is_.join();
  }
  void durdur() {
    durdur([] {});
  }

 private:
  std::atomic<bool> dur_{false};
  std::thread is_;
};

}  // namespace audio::host
