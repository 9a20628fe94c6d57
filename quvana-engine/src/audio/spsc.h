// Wait-free single-producer single-consumer ring of f32 samples with an exact
// capacity (not rounded to a power of two). One slot is kept free to tell a
// full ring from an empty one.
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <new>

namespace audio {

class FloatHalka {
 public:
  explicit FloatHalka(std::size_t kapasite)
      : boyut_(kapasite + 1), veri_(std::make_unique<float[]>(kapasite + 1)) {}

  std::size_t kapasite() const { return boyut_ - 1; }

  // Producer side. Fails (value lost) when full.
  bool push(float v) {
    const std::size_t w = yaz_.load(std::memory_order_relaxed);
    std::size_t sonraki = w + 1;
    if (sonraki == boyut_) sonraki = 0;
    if (sonraki == oku_onbellek_) {
      oku_onbellek_ = oku_.load(std::memory_order_acquire);
      if (sonraki == oku_onbellek_) return false;
    }
    veri_[w] = v;
    yaz_.store(sonraki, std::memory_order_release);
    return true;
  }

  // Consumer side. Fails when empty.
  bool pop(float& v) {
    const std::size_t r = oku_.load(std::memory_order_relaxed);
    if (r == yaz_onbellek_) {
      yaz_onbellek_ = yaz_.load(std::memory_order_acquire);
      if (r == yaz_onbellek_) return false;
    }
    v = veri_[r];
    std::size_t sonraki = r + 1;
    if (sonraki == boyut_) sonraki = 0;
    oku_.store(sonraki, std::memory_order_release);
    return true;
  }

  // Consumer side: samples waiting.
  std::size_t bekleyen() const {
    const std::size_t w = yaz_.load(std::memory_order_acquire);
    const std::size_t r = oku_.load(std::memory_order_relaxed);
    return w >= r ? w - r : boyut_ - r + w;
  }

 private:
  const std::size_t boyut_;
  std::unique_ptr<float[]> veri_;
  alignas(64) std::atomic<std::size_t> yaz_{0};
  std::size_t oku_onbellek_ = 0;  // producer's view of the read index
  alignas(64) std::atomic<std::size_t> oku_{0};
  std::size_t yaz_onbellek_ = 0;  // consumer's view of the write index
};

using FloatHalkaPtr = std::shared_ptr<FloatHalka>;

}  // namespace audio
