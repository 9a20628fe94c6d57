// Counts allocations, for the tests and benchmarks that check a real-time path makes none.
// Include it in one file of a program: it replaces the global operator new and delete in
// every form (plain, array, aligned, nothrow). An allocation or a free is counted while
// counting is on for the whole program (`hepsi`) or for the thread that makes it (`bu_is`).
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace ayirma {

inline std::atomic<bool> hepsi{false};
inline thread_local bool bu_is = false;
inline std::atomic<std::uint64_t> ayrilan{0};
inline std::atomic<std::uint64_t> birakilan{0};

inline bool sayiyor() { return bu_is || hepsi.load(std::memory_order_relaxed); }

inline void* ayir(std::size_t n, std::size_t hiza = 0) {
  if (sayiyor()) ayrilan.fetch_add(1, std::memory_order_relaxed);
  if (n == 0) n = 1;
  // aligned_alloc takes a size that is a multiple of the alignment
  void* p = hiza > alignof(std::max_align_t) ? std::aligned_alloc(hiza, (n + hiza - 1) / hiza * hiza) : std::malloc(n);
  if (p == nullptr) throw std::bad_alloc();
  return p;
}

inline void* ayir_atmadan(std::size_t n, std::size_t hiza = 0) noexcept {
  try {
    return ayir(n, hiza);
  } catch (...) {
    return nullptr;
  }
}

inline void birak(void* p) noexcept {
  if (p != nullptr && sayiyor()) birakilan.fetch_add(1, std::memory_order_relaxed);
  std::free(p);
}

}  // namespace ayirma

void* operator new(std::size_t n) { return ayirma::ayir(n); }
void* operator new[](std::size_t n) { return ayirma::ayir(n); }
void* operator new(std::size_t n, std::align_val_t h) { return ayirma::ayir(n, std::size_t(h)); }
void* operator new[](std::size_t n, std::align_val_t h) { return ayirma::ayir(n, std::size_t(h)); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return ayirma::ayir_atmadan(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return ayirma::ayir_atmadan(n); }
void* operator new(std::size_t n, std::align_val_t h, const std::nothrow_t&) noexcept {
  return ayirma::ayir_atmadan(n, std::size_t(h));
}
void* operator new[](std::size_t n, std::align_val_t h, const std::nothrow_t&) noexcept {
  return ayirma::ayir_atmadan(n, std::size_t(h));
}
void operator delete(void* p) noexcept { ayirma::birak(p); }
void operator delete[](void* p) noexcept { ayirma::birak(p); }
void operator delete(void* p, std::size_t) noexcept { ayirma::birak(p); }
void operator delete[](void* p, std::size_t) noexcept { ayirma::birak(p); }
void operator delete(void* p, std::align_val_t) noexcept { ayirma::birak(p); }
void operator delete[](void* p, std::align_val_t) noexcept { ayirma::birak(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { ayirma::birak(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { ayirma::birak(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { ayirma::birak(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { ayirma::birak(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { ayirma::birak(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { ayirma::birak(p); }
