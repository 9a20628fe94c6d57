// The two stream callbacks of a monitor session. They run on the audio I/O
// layer's capture and playback threads: no lock, no allocation, no sleep.
// Everything they need is allocated when they are made.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "audio/efekt.h"
#include "audio/ring.h"
#include "audio/spsc.h"
#include "audio/temizlik.h"
#include "ses_ucu.hpp"

namespace audio {

struct MonitorCounters {
  std::atomic<std::uint64_t> underruns{0};
  std::atomic<std::uint64_t> overruns{0};
  std::atomic<std::uint64_t> giris_kesinti{0};
  std::atomic<std::uint64_t> queued_frames{0};
  std::atomic<float> peak_input{0.0f};
  std::atomic<float> peak_output{0.0f};
  std::atomic<std::uint32_t> gain{0x3f800000u};  // 32-bit pattern of the monitor gain
  std::atomic<std::uint8_t> stopped{0};

  void kazanc_yaz(float g);
  float kazanc() const;
};

using BlokHucresi = std::shared_ptr<std::atomic<std::uint32_t>>;

// One input-mix entry as the capture callback uses it.
struct KarisimGirdisi {
  std::size_t kanal = 0;
  float sol = 1.0f;
  float sag = 1.0f;
};

inline constexpr std::size_t kDonusumOrnek = 65536;  // converted samples per block
inline constexpr std::size_t kHazirKare = 16384;     // stereo frames through chain and mixing
inline constexpr std::size_t kMonitorHalka = 98304;

class GirisGeri {
 public:
  struct Ayar {
    std::uint32_t hiz = 48000;
    std::size_t kanal = 2;
    std::uint32_t input_left = 0;
    std::uint32_t input_right = 1;
    std::vector<KarisimGirdisi> karisim;
    std::shared_ptr<MonitorCounters> sayac;
    BlokHucresi giris_blok;
    FloatHalkaPtr monitor;
    FloatHalkaPtr mic;  // may be empty
    FloatHalkaPtr ham;  // may be empty
  };
  explicit GirisGeri(Ayar a);

  void operator()(const float* v, std::size_t n);
  void operator()(const std::int32_t* v, std::size_t n);
  void operator()(const std::int16_t* v, std::size_t n);

 private:
  void isle(std::size_t count);

  Ayar a_;
  Zincir zincir_;
  std::vector<float> kazima_;
  std::vector<float> is_;
  std::vector<float> muzik_;  // karaoke send music of one block
  std::vector<float> zincir_sesi_;  // the chain peer's audio of one block
  std::uint32_t pencere_max_ = 0;
  std::uint32_t pencere_top_ = 0;
};

class CikisGeri {
 public:
  struct Ayar {
    std::size_t kanal = 2;
    std::uint32_t output_left = 0;   // already clamped to the device's channels
    std::uint32_t output_right = 1;
    std::shared_ptr<MonitorCounters> sayac;
    BlokHucresi giris_blok;
    BlokHucresi cikis_blok;
    FloatHalkaPtr monitor;
    std::shared_ptr<PlaybackSource> calma;  // the page's audio; may be empty
    std::unique_ptr<akis::SesUcu> uc;       // the peer network's endpoint; may be empty
    bool mono = false;                      // the endpoint sends one channel
    std::shared_ptr<TemizOkuyucu> temiz;    // the denoised voice for the network; may be empty
  };
  explicit CikisGeri(Ayar a);

  void operator()(float* v, std::size_t n);
  void operator()(std::int32_t* v, std::size_t n);
  void operator()(std::int16_t* v, std::size_t n);

 private:
  template <class T>
  void isle(T* v, std::size_t n);
  bool iki_al(float& l, float& r);

  Ayar a_;
  std::vector<float> monitor_;
  std::vector<float> esler_;
  std::vector<float> kulak_;  // karaoke ear music of one block
  std::vector<float> gonderilen_;  // the capture handed to the endpoint
  std::vector<float> temiz_;       // denoised mono voice of one block
  std::uint64_t min_dolu_ = UINT64_MAX;
  std::uint64_t pencere_top_ = 0;
  std::uint32_t asiri_ = 0;
  bool hazir_ = false;
};

// Sample conversions at the device edge.
float s32_f(std::int32_t x);
float s16_f(std::int16_t x);
std::int32_t f_s32(float x);
std::int16_t f_s16(float x);

}  // namespace audio
