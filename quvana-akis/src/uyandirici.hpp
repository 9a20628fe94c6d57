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
    if (bayrak_.exchange(0) == 1) return;
    timespec ts{};
    ts.tv_sec = static_cast<time_t>(en_cok.count() / 1000);
    ts.tv_nsec = static_cast<long>((en_cok.count() % 1000) * 1000000);
    ::syscall(SYS_futex, adres(), FUTEX_WAIT_PRIVATE, 0, &ts, nullptr, 0);
    bayrak_.store(0);
  }

 private:
  std::uint32_t* adres() { return reinterpret_cast<std::uint32_t*>(&bayrak_); }
  std::atomic<std::uint32_t> bayrak_{0};
};

}  // namespace akis
