// Counts every allocation of the program that includes this (once, in one
// file): the runner's test and benchmark check that a warmed-up hop makes none.
#pragma once

#include <atomic>
#include <cstdlib>
#include <new>

inline std::atomic<long> g_ayrilan{0};

void* operator new(std::size_t n) {
  g_ayrilan.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
