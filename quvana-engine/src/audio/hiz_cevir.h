// HizCevirici: takes the page's 48 kHz stereo audio and queues it in the
// playback ring at the device rate.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "audio/spsc.h"
#include "halka.hpp"
#include "yeniden.hpp"

namespace audio {

class HizCevirici {
 public:
  HizCevirici(FloatHalkaPtr halka, std::uint32_t cihaz_hizi);
  // Samples that find the ring full are dropped.
  void it(std::span<const float> ornekler);

 private:
  void yaz(const float* v, std::size_t n);

  FloatHalkaPtr halka_;
  std::optional<yeniden::Yeniden> yeniden_;
  halka::Halka giris_;
  std::vector<float> is_;
  std::vector<float> cikti_;
  double adim_ = 1.0;
};

}  // namespace audio
