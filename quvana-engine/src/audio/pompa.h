// The pumps between the audio engine and the page: the mic pump hands the
// processed capture as 48 kHz stereo to MIC_SINK, the raw pump hands the
// selected input channels to HAM_SINK.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>

#include "audio/paylasilan.h"
#include "audio/spsc.h"
#include "audio/temizlik.h"

namespace audio {

using MikSink = std::function<void(std::span<const float> ornekler)>;
using HamSink = std::function<void(std::span<const float> ornekler, std::uint32_t kanal, std::uint32_t hiz)>;

// The two sinks, installed by the control server; the pumps call them with the
// sink's lock held.
class Sinkler {
 public:
  void kur(MikSink mik, HamSink ham);
  // Hand one block to the installed sink (nothing without one).
  void mikrofon(std::span<const float> ornekler);
  void ham(std::span<const float> ornekler, std::uint32_t kanal, std::uint32_t hiz);

 private:
  std::mutex mik_mu_;
  MikSink MIC_SINK;
  std::mutex ham_mu_;
  HamSink HAM_SINK;
};
using SinklerPtr = std::shared_ptr<Sinkler>;

using DurPtr = std::shared_ptr<std::atomic<bool>>;
using HizPtr = std::shared_ptr<std::atomic<std::uint32_t>>;

struct MicPompasi {
  FloatHalkaPtr mic;
  FloatHalkaPtr gurultu_giris;    // mono 48 kHz to the noise worker
  FloatHalkaPtr temiz_sayfa;      // denoised mono 48 kHz back
  std::shared_ptr<std::atomic<bool>> model_hazir;
  HizPtr cihaz_hizi;
  std::uint32_t R = 48000;
  DurPtr dur;
  const karaoke::Ortak* karaoke = nullptr;  // karaoke playing turns suppression off; may be null
  temizlik::Bayraklar* temizlik = nullptr;  // the suppression switches; none: never suppressed
  SinklerPtr sinkler;                       // none: blocks are dropped
};
void mic_pompasi(MicPompasi p);

struct HamPompasi {
  FloatHalkaPtr ham;
  std::uint32_t kanal = 1;
  HizPtr cihaz_hizi;
  std::uint32_t R = 48000;
  DurPtr dur;
  SinklerPtr sinkler;  // none: blocks are dropped
};
void ham_pompasi(HamPompasi p);

}  // namespace audio
