// Wait-free single-producer single-consumer ring with an exact capacity.
// Slots are allocated once; pushing and popping never allocate.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace kuyruk {

template <class T>
class Kuyruk {
 public:
  explicit Kuyruk(std::size_t kapasite) : yuvalar_(kapasite ? kapasite : 1) {}

  std::size_t kapasite() const { return yuvalar_.size(); }

  // Producer side. False when full (the value is not taken).
  template <class U>
  bool it(U&& deger) {
    const std::uint64_t y = yaz_.load(std::memory_order_relaxed);
    if (y - oku_.load(std::memory_order_acquire) >= yuvalar_.size()) return false;
    yuvalar_[y % yuvalar_.size()] = std::forward<U>(deger);
    yaz_.store(y + 1, std::memory_order_release);
    return true;
  }
  // Producer side, in place: the callback fills the slot. False when full.
  template <class F>
  bool yerinde_it(F&& doldur) {
    const std::uint64_t y = yaz_.load(std::memory_order_relaxed);
    if (y - oku_.load(std::memory_order_acquire) >= yuvalar_.size()) return false;
    doldur(yuvalar_[y % yuvalar_.size()]);
    yaz_.store(y + 1, std::memory_order_release);
    return true;
  }

  // Consumer side. False when empty.
  bool al(T& cikti) {
    const std::uint64_t o = oku_.load(std::memory_order_relaxed);
    if (yaz_.load(std::memory_order_acquire) == o) return false;
    cikti = std::move(yuvalar_[o % yuvalar_.size()]);
    oku_.store(o + 1, std::memory_order_release);
    return true;
  }
  // Consumer side: the oldest slot without copying, then `birak` to release it.
  T* bak() {
    const std::uint64_t o = oku_.load(std::memory_order_relaxed);
    if (yaz_.load(std::memory_order_acquire) == o) return nullptr;
    return &yuvalar_[o % yuvalar_.size()];
  }
  void birak() { oku_.store(oku_.load(std::memory_order_relaxed) + 1, std::memory_order_release); }

  std::size_t bekleyen() const {
    return static_cast<std::size_t>(yaz_.load(std::memory_order_acquire) - oku_.load(std::memory_order_acquire));
  }

 private:
  std::vector<T> yuvalar_;
  alignas(64) std::atomic<std::uint64_t> yaz_{0};
  alignas(64) std::atomic<std::uint64_t> oku_{0};
};

// The two ends share the ring; each end belongs to exactly one thread.
template <class T>
struct Uretici {
  std::shared_ptr<Kuyruk<T>> k;
  template <class U>
  bool it(U&& d) { return k->it(std::forward<U>(d)); }
  template <class F>
  bool yerinde_it(F&& f) { return k->yerinde_it(std::forward<F>(f)); }
};

template <class T>
struct Tuketici {
  std::shared_ptr<Kuyruk<T>> k;
  bool al(T& c) { return k->al(c); }
  T* bak() { return k->bak(); }
  void birak() { k->birak(); }
  std::size_t bekleyen() const { return k->bekleyen(); }
};

template <class T>
std::pair<Uretici<T>, Tuketici<T>> yap(std::size_t kapasite) {
  auto k = std::make_shared<Kuyruk<T>>(kapasite);
  return {Uretici<T>{k}, Tuketici<T>{k}};
}

}  // namespace kuyruk
