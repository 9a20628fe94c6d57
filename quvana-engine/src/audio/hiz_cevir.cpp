/*
 * Queues interleaved stereo samples in the playback ring, first resampling them from 48 kHz when
 * the device runs at another rate of 8000 Hz or more.
 */
#include "audio/hiz_cevir.h"

#include <algorithm>

namespace audio {

HizCevirici::HizCevirici(FloatHalkaPtr halka, std::uint32_t cihaz_hizi) : halka_(std::move(halka)) {
  if (cihaz_hizi != 48000 && cihaz_hizi >= 8000) {
    yeniden_ = yeniden::Yeniden::yeni(0.9 * std::min(cihaz_hizi / 48000.0, 1.0));
    giris_ = halka::Halka::yeni();
    is_.assign(4096, 0.0f);
    cikti_.reserve(32768);
    // Input frames consumed per output frame: 0.5 for a 96000 Hz device.
    adim_ = 48000.0 / cihaz_hizi;
  }
}

void HizCevirici::yaz(const float* v, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i)
    if (!halka_->push(v[i])) return;
}

void HizCevirici::it(std::span<const float> ornekler) {
  if (!yeniden_) {
    yaz(ornekler.data(), ornekler.size());
    return;
  }
  // Pieces small enough that the input ring never drops frames.
  constexpr std::size_t kParca = 2 * 2048;
  for (std::size_t bas = 0; bas < ornekler.size(); bas += kParca) {
    const std::size_t n = std::min(kParca, ornekler.size() - bas);
    giris_.it(ornekler.data() + bas, n);
    std::size_t kare;
    // A full block of 2048 frames may leave more input waiting, so only a shorter one ends the
    // loop.
    do {
      kare = yeniden_->uret(giris_, is_, adim_);
      yaz(is_.data(), 2 * kare);
    } while (kare >= is_.size() / 2);
  }
}

}  // namespace audio
