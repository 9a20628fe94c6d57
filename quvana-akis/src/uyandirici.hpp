// Park/unpark for the sender thread: a wake-up before the wait is not lost.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace akis {

class Uyandirici {
 public:
  void uyandir() {
    {
      std::lock_guard k(m_);
      bayrak_ = true;
    }
    cv_.notify_one();
  }
  void bekle(std::chrono::milliseconds en_cok) {
    std::unique_lock k(m_);
    cv_.wait_for(k, en_cok, [&] { return bayrak_; });
    bayrak_ = false;
  }

 private:
  std::mutex m_;
  std::condition_variable cv_;
  bool bayrak_ = false;
};

}  // namespace akis
