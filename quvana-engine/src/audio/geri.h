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
#include "audio/olcum.h"
#include "audio/paylasilan.h"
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
    karaoke::Ortak* karaoke = nullptr;  // the send music and the chain's timing; none: no music
    zincir::Ortak* zincir = nullptr;    // the peer-audio chain; none: no chain
    Olcer* olcer = nullptr;             // the latency meter; none: never measured
    const efekt::Degerler* efekt = nullptr;  // the effects values; none: the defaults
  };
  explicit GirisGeri(Ayar a);

  void operator()(const float* v, std::size_t n);
  void operator()(const std::int32_t* v, std::size_t n);
  void operator()(const std::int16_t* v, std::size_t n);

 private:
  void isle(std::size_t count);

  Ayar a_;
  Zincir efekt_zinciri_;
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
    karaoke::Ortak* karaoke = nullptr;      // the ear and network music; none: no music
    zincir::Ortak* zincir = nullptr;        // the peer-audio chain; none: no chain
    temizlik::Bayraklar* temizlik = nullptr;  // the suppression switches; none: never denoised
    Olcer* olcer = nullptr;                 // the latency meter; none: never measured
    const std::atomic<bool>* gonder = nullptr;  // the network's send switch; none: own audio is sent
  };
  explicit CikisGeri(Ayar a);

  void operator()(float* v, std::size_t n);
  void operator()(std::int32_t* v, std::size_t n);
  void operator()(std::int16_t* v, std::size_t n);

 private:
  template <class T>
  void isle(T* v, std::size_t n);

  // The stages one block runs through, in order; each keeps its own state.

  // The monitor ring: primed with one input plus one output block before it
  // plays, trimmed when it stays over-full, silent again after it ran dry.
  class MonitorAsamasi {
   public:
    // Fills P stereo frames into `cikis`. `sessiz`: this block plays silence.
    // `eksik`: the ring could not give what was asked.
    void oku(FloatHalka& halka, std::size_t kareler, std::uint64_t giris_blok, std::size_t P, float* cikis,
             bool& sessiz, bool& eksik);
    // One frame past the first P; false when the ring is empty.
    static bool iki_al(FloatHalka& halka, float& l, float& r);

   private:
    std::uint64_t min_dolu_ = UINT64_MAX;
    std::uint64_t pencere_top_ = 0;
    std::uint32_t asiri_ = 0;
    bool hazir_ = false;
  };

  // The denoised voice that replaces the capture on the network, while
  // suppression runs.
  class TemizAsamasi {
   public:
    TemizAsamasi(std::shared_ptr<TemizOkuyucu> okuyucu, const temizlik::Bayraklar* bayrak);
    // True when this block's voice is the denoised one (then in ses()).
    bool oku(std::size_t P);
    const float* ses() const { return ses_.data(); }

   private:
    std::shared_ptr<TemizOkuyucu> okuyucu_;
    const temizlik::Bayraklar* bayrak_;
    std::vector<float> ses_;  // mono
  };

  // The peer network's endpoint: sends the voice (before the monitor gain,
  // which is only what the user hears, with karaoke's network music), brings
  // back every peer's playout, and hands the chosen peer's audio to the
  // peer-audio chain.
  class AgAsamasi {
   public:
    AgAsamasi(std::unique_ptr<akis::SesUcu> uc, bool mono, karaoke::Ortak* karaoke, zincir::Ortak* zincir,
              const std::atomic<bool>* gonder);
    bool var() const { return uc_ != nullptr; }
    void isle(const float* monitor, const float* temiz, std::size_t P, float* esler);

   private:
    std::unique_ptr<akis::SesUcu> uc_;
    bool mono_;
    karaoke::Ortak* karaoke_;
    zincir::Ortak* zincir_;
    const std::atomic<bool>* gonder_;
    std::vector<float> gonderilen_;
  };

  // The latency meter's bursts, which replace the whole mix while it measures.
  class OlcumTonu {
   public:
    explicit OlcumTonu(Olcer* olcer) : olcer_(olcer) {}
    // Reads the meter's state at the start of a block; false when no measurement runs.
    bool basla();
    void ornek(float& L, float& R);
    void bitir();

   private:
    Olcer* olcer_;
    bool calisiyor_ = false;
    float adim_ = 0.0f;
    std::uint32_t kalan_ = 0;
    std::uint32_t indeks_ = 0;
  };

  Ayar a_;
  MonitorAsamasi monitor_asamasi_;
  TemizAsamasi temiz_asamasi_;
  AgAsamasi ag_asamasi_;
  OlcumTonu olcum_tonu_;
  std::vector<float> monitor_;
  std::vector<float> esler_;
  std::vector<float> kulak_;  // karaoke ear music of one block
};

// Sample conversions at the device edge.
float s32_f(std::int32_t x);
float s16_f(std::int16_t x);
std::int32_t f_s32(float x);
std::int16_t f_s16(float x);

}  // namespace audio
