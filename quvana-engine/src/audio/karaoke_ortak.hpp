// Karaoke: the shared state of the module and the ring readers that the
// device callbacks call on every block. Positions are frames (a left and a
// right sample) at the music rate HIZ.
//
// The readers never wait: they only try the slots' locks and skip the block
// when a command thread holds one. They never allocate.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "audio/spsc.h"

namespace karaoke {

inline constexpr std::uint32_t kVarsayilanHiz = 48000;  // music rate before a device ran

struct KulakYuvasi {
  std::mutex mu;
  audio::FloatHalkaPtr halka;  // consumer end of the ear ring
  std::uint64_t nesil = 0;
};
struct GonderYuvasi {
  std::mutex mu;
  audio::FloatHalkaPtr halka;  // consumer end of the send ring
  std::uint64_t nesil = 0;
  float tutulan[2] = {0.0f, 0.0f};  // held frame
  bool calisiyor = false;           // not started until the lag reaches 0
};
struct HalkaYuvasi {
  std::mutex mu;
  audio::FloatHalkaPtr halka;
};
// The running file player: its stop flag and thread.
struct OynaticiKaydi {
  std::shared_ptr<std::atomic<bool>> dur;
  std::thread thread;
};
struct OynaticiYuvasi {
  std::mutex mu;
  std::optional<OynaticiKaydi> kayit;
  // When the engine goes, a loaded file's player is stopped and waited for;
  // a joinable thread must never be destroyed.
  ~OynaticiYuvasi() {
    if (kayit && kayit->thread.joinable()) {
      kayit->dur->store(true);
      kayit->thread.join();
    }
  }
};
struct Bilgi {
  std::string ad;
  std::string hata;
  double sure_sn = 0.0;
  std::uint32_t pid = 0;
};
struct BilgiYuvasi {
  std::mutex mu;
  Bilgi b;
};

// The upload in progress: at most one.
struct YuklemeKaydi {
  std::string ad;
  std::vector<std::uint8_t> veri;  // bytes received so far
  std::uint64_t boy = 0;           // size announced at the start
};
struct YuklemeYuvasi {
  std::mutex mu;
  std::optional<YuklemeKaydi> kayit;
};

// The module's shared state: one per engine, owned by the engine object and
// handed to the command handlers, the device callbacks and the pumps.
struct Ortak {
  std::atomic<std::uint8_t> KIP{0};       // 1 while a file is loaded and its player runs
  std::atomic<bool> CALIYOR{false};       // playing; the readers do nothing while false
  std::atomic<std::int64_t> ARA_MS{-1};   // pending seek in ms, -1 none
  std::atomic<std::uint32_t> HIZ{kVarsayilanHiz};  // music rate in Hz
  std::atomic<float> KULAK_SEVIYE{0.8f};  // 0 … 2
  std::atomic<float> GONDER_SEVIYE{0.8f}; // 0 … 16
  std::atomic<std::int32_t> SENKRON_MS{0};  // −500 … 1000
  std::atomic<std::int32_t> TRANSPOZE{0};   // −12 … 12
  std::atomic<std::uint32_t> IC_GECIKME{0}; // device delay in frames
  std::atomic<std::uint64_t> NESIL{0};      // ring generation
  std::atomic<std::uint64_t> KULAK_ONAY{0};
  std::atomic<std::uint64_t> GONDER_ONAY{0};
  std::atomic<std::uint64_t> BASLANGIC{0};  // where the current generation starts
  std::atomic<std::uint64_t> YAZILAN{0};    // end of the music written into the rings
  std::atomic<std::uint64_t> KULAK_OKUNAN{0};
  std::atomic<std::uint64_t> GONDER_OKUNAN{0};
  std::atomic<bool> GONDER_KOPUK{false};  // the player wrote past a full send ring
  std::atomic<bool> UDP_ISTEK{false};     // network music wanted

  KulakYuvasi KULAK;
  GonderYuvasi GONDER;
  HalkaYuvasi UDP_YAZ;  // producer end of the network-music ring
  HalkaYuvasi UDP_OKU;  // consumer end of the network-music ring
  BilgiYuvasi BILGI;
  YuklemeYuvasi YUKLEME;
  OynaticiYuvasi OTURUM;  // last: its player is stopped before the rest goes
};

// Called by the device callbacks.
// Adds the ear music into a stereo buffer of `n` samples.
void kulak_ekle(Ortak& o, float* tampon, std::size_t n);
// Writes the send music into the first `n` samples of a stereo buffer and
// feeds the network-music ring; true when it read music for this block.
bool gonder_muzik(Ortak& o, float* tampon, std::size_t n);
// Adds the network music into the capture for the peers (1 or 2 channels).
void udp_muzik_ekle(Ortak& o, float* tampon, std::size_t n, std::size_t kanal);

// Reads up to `okunacak` frames and adds `yazilacak` frames × `seviye` into
// the buffer, spreading one dropped or repeated frame; returns frames read.
std::size_t yayarak_ekle(audio::FloatHalka& halka, std::size_t okunacak, std::size_t yazilacak, float* tampon,
                         std::size_t n, float tutulan[2], float seviye);
void udp_yaz(Ortak& o, const float* tampon, std::size_t n);

// Monitor start: the music rate, the device delay and a fresh network-music
// ring for a device running at `cihaz_hizi`.
void izleme_basladi(Ortak& o, std::uint32_t cihaz_hizi, float giris_ms, float cikis_ms);

// Stops and joins the player, clears KIP and CALIYOR, drops the ring ends.
void oturumu_bitir(Ortak& o);

}  // namespace karaoke
