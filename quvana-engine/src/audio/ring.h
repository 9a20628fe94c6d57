// PlaybackSource: plays the audio the page sends, from the playback ring,
// one stereo frame per output frame. Keeps its own buffer near an adaptive
// fill target by tiny speed changes, crossfaded jumps and a fade-out when dry.
// Used only by the output callback once the stream runs: no lock, no allocation.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "audio/spsc.h"

namespace audio {

class PlaybackSource {
 public:
  explicit PlaybackSource(FloatHalkaPtr halka) : halka_(std::move(halka)) {}

  void hiz_ayarla(std::uint32_t hiz);
  std::pair<float, float> pop_frame();

  // Read-only views for tests and diagnostics.
  std::size_t dolu() const { return dolu_; }
  std::size_t hedef() const { return hedef_; }
  std::size_t taban() const { return taban_; }
  std::size_t tavan() const { return tavan_; }
  std::size_t boyut() const { return N_; }
  std::size_t pencere() const { return pencere_uz_; }
  std::size_t atla() const { return atla_; }
  float trim() const { return trim_; }
  bool bekliyor() const { return bekliyor_; }

 private:
  void ilerle(std::size_t k);
  void hizala();

  FloatHalkaPtr halka_;
  float hiz_ = 0;
  std::vector<float> sol_, sag_;
  std::size_t N_ = 0;
  std::size_t yaz_ = 0, oku_ = 0, dolu_ = 0;
  float kesir_ = 0;
  std::size_t hedef_ = 0, taban_ = 0, tavan_ = 0;
  std::size_t tepe_ = 0;
  std::size_t pencere_uz_ = 1, pencere_cagri_ = 0;
  std::size_t en_dusuk_ = SIZE_MAX;
  std::uint32_t degisimden_beri_ = 0;
  float trim_ = 0;
  bool durt_ = false;
  std::size_t atla_ = 0, capraz_ = 0;
  float son_l_ = 0, son_r_ = 0;
  std::uint32_t sonum_ = 0;
  bool bekliyor_ = true;
  std::int32_t geri_sayim_ = 0;
};

}  // namespace audio
