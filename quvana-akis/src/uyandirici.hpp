// Park/unpark for the sender thread: a wake-up before the wait is not lost.
// Waking takes no lock (the audio thread wakes the sender).
#pragma once

#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <ctime>

namespace akis {

class Uyandirici {
 public:
  void uyandir() {
    if (bayrak_.exchange(1) == 0) ::syscall(SYS_futex, adres(), FUTEX_WAKE_PRIVATE, 1, nullptr, nullptr, 0);
  }
  void bekle(std::chrono::milliseconds en_cok) {
    timespec ts{};
    ts.tv_sec = static_cast<time_t>(en_cok.count() / 1000);
    ts.tv_nsec = static_cast<long>((en_cok.count() % 1000) * 1000000);
    bekle_(&ts);
  }
  // Until woken, however long that takes.
  void bekle() { bekle_(nullptr); }

 private:
  void bekle_(const timespec* en_cok) {
    if (bayrak_.exchange(0) == 1) return;
    ::syscall(SYS_futex, adres(), FUTEX_WAIT_PRIVATE, 0, en_cok, nullptr, 0);
    // Reading the flag back (not just clearing it) pairs with a waker that came
    // meanwhile, so what it changed before waking is seen by the next round.
    bayrak_.exchange(0);
  }
  std::uint32_t* adres() { return reinterpret_cast<std::uint32_t*>(&bayrak_); }
  std::atomic<std::uint32_t> bayrak_{0};
};

}  // namespace akis
