// Noise suppression: the worker thread "quvana-gurultu" turns the mic pump's
// mono 48 kHz stream into a denoised one, hop by hop, and the output callback
// reads the denoised stream through a TemizOkuyucu.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "gurultu.hpp"
#include "audio/spsc.h"

namespace audio {

namespace temizlik {

// The switches; the engine object owns them.
struct Bayraklar {
  std::atomic<bool> ACIK{false};   // suppression wanted
  std::atomic<bool> AKTIF{false};  // suppression running (written by the mic pump only)
};

inline constexpr std::size_t kHalka = 9600;  // each of the three rings, mono 48 kHz

struct IsciAyar {
  std::shared_ptr<std::atomic<bool>> dur;
  FloatHalkaPtr giris;                              // from the mic pump
  std::shared_ptr<std::atomic<bool>> model_hazir;
  FloatHalkaPtr sayfa;                              // back to the mic pump
  FloatHalkaPtr gonder;                             // to the output callback; may be empty
  Bayraklar* bayrak = nullptr;                      // none: suppression stays off
  // Test seams; empty means the engine's own.
  gurultu::Kurucu kurucu;                           // sets the runner up
  std::function<double()> saat;                     // monotonic seconds
  std::function<void(std::chrono::milliseconds)> uyu;
};

// The worker's state and one pass of its loop, so that tests can step it.
class Isci {
 public:
  explicit Isci(IsciAyar a);
  ~Isci();
  void tur();
  void calis();  // passes until the stop flag, then lets everything go

  bool model_var() const { return runner_ != nullptr; }
  bool vazgecti() const { return vazgecti_; }
  std::uint32_t asiri() const { return asiri_; }
  std::size_t bekleyen() const { return bekleyen_.size(); }

 private:
  void yukle();
  void isle();
  void birak();

  IsciAyar a_;
  std::unique_ptr<gurultu::Gurultu> runner_;
  bool vazgecti_ = false;
  std::uint32_t asiri_ = 0;
  double mesgul_ = 0;          // busy seconds of the current window
  std::uint64_t ses_ = 0;      // audio samples of the current window (exact, unlike summed seconds)
  std::vector<float> alinan_, cikan_, bekleyen_, kare_;
};

// Starts "quvana-gurultu"; empty when the thread cannot be started.
std::optional<std::thread> isci_baslat(IsciAyar a);

// The "gurultu" switch; answers whether suppression runs now (the mic pump
// follows the switch on its next block).
bool ac(Bayraklar& b, bool acik);

}  // namespace temizlik

// The output callback's end of the denoised send ring: no lock, no allocation.
class TemizOkuyucu {
 public:
  explicit TemizOkuyucu(FloatHalkaPtr halka) : halka_(std::move(halka)) {}
  void oku(std::span<float> cikis);
  void bosalt();  // suppression is off: drop what waits and start over
  bool basladi() const { return basladi_; }

 private:
  FloatHalkaPtr halka_;
  bool basladi_ = false;
};

}  // namespace audio
