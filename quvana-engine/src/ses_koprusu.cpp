/*
 * Keeps one microphone sink and one raw-capture sink behind a mutex and hands blocks to them,
 * while playback and the monitor stop go straight to the audio layer.
 */
#include "ses_koprusu.hpp"

#include <mutex>

#include "audio/izleme.h"
#include "audio/pompa.h"

namespace ses_koprusu {

namespace {
std::mutex mu;
MikSink MIK;
HamSink HAM;
}  // namespace

void sinkleri_kur(MikSink mik, HamSink ham) {
  // Passed as copies, since both are moved from below.
  audio::sinkleri_kur(mik, ham);
  std::lock_guard l(mu);
  MIK = std::move(mik);
  HAM = std::move(ham);
}

void mikrofon(std::span<const float> ornekler) {
  MikSink s;
  {
    std::lock_guard l(mu);
    // Copied so that the sink runs unlocked and may itself install new sinks without deadlock.
    s = MIK;
  }
  if (s) s(ornekler);
}

void ham(std::span<const float> ornekler, std::uint32_t kanal, std::uint32_t oran) {
  HamSink s;
  {
    std::lock_guard l(mu);
    s = HAM;
  }
  if (s) s(ornekler, kanal, oran);
}

void ham_cal(std::span<const float> ornekler) { audio::ham_cal(ornekler); }

void izlemeyi_durdur() { audio::stop_monitor(); }

}  // namespace ses_koprusu
