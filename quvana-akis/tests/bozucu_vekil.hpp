// A two-socket impairment proxy for tests: whatever reaches one side leaves the
// other, after seeded loss (with bursts), delay, jitter, reordering and duplication.
#pragma once

#include <poll.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <queue>
#include <random>
#include <thread>
#include <vector>

#include "sahte_stun.hpp"

namespace test {

struct Bozulma {
  double kayip = 0;            // share of packets lost outside bursts
  double patlama = 0;          // chance per packet that a loss burst starts
  int patlama_uzunlugu = 0;    // packets lost in a burst
  std::chrono::microseconds gecikme{0};
  std::chrono::microseconds titreme{0};  // uniform extra delay 0..titreme
  double sirasiz = 0;          // share held back by an extra 3 ms (reordered)
  double cift = 0;             // share sent twice
  std::uint32_t tohum = 1;
};

class BozucuVekil {
 public:
  // `a` and `b` are the two real ends. A sends to b_icin() to reach B, B to a_icin().
  BozucuVekil(const akis::Adres& a, const akis::Adres& b, Bozulma bz)
      : a_(a), b_(b), bz_(bz), rnd_(bz.tohum), fd_{udp_soket("127.0.0.1"), udp_soket("127.0.0.1")} {
    is_ = std::thread([this] { dongu(); });
  }
  ~BozucuVekil() {
    dur_ = true;
    is_.join();
    ::close(fd_[0]);
    ::close(fd_[1]);
  }
  akis::Adres b_icin() const { return soket_adresi(fd_[0]); }
  akis::Adres a_icin() const { return soket_adresi(fd_[1]); }
  int kaybedilen() const { return kayip_.load(); }
  // Off: every packet passes at once, untouched (a clean path through the same sockets).
  void bozsun(bool acik) { bozuk_.store(acik); }
  int iletilen() const { return iletilen_.load(); }
  // Arrival times (steady clock) and sizes of what A sends, kept while asked to.
  void varis_kaydet(bool acik) {
    std::lock_guard k(varis_mu_);
    varis_acik_ = acik;
    if (acik) varislar_.clear();
  }
  std::vector<std::pair<std::chrono::steady_clock::time_point, std::size_t>> varislar() const {
    std::lock_guard k(varis_mu_);
    return varislar_;
  }

 private:
  struct Bekleyen {
    std::chrono::steady_clock::time_point zaman;
    int fd;
    akis::Adres hedef;
    std::vector<std::uint8_t> veri;
    bool operator>(const Bekleyen& o) const { return zaman > o.zaman; }
  };

  void al(int yuz) {
    std::vector<std::uint8_t> t(2048);
    sockaddr_storage ss{};
    socklen_t l = sizeof ss;
    const ssize_t n = ::recvfrom(fd_[yuz], t.data(), t.size(), MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&ss), &l);
    if (n < 0) return;
    t.resize(static_cast<std::size_t>(n));
    if (yuz == 0) {
      std::lock_guard k(varis_mu_);
      if (varis_acik_) varislar_.emplace_back(std::chrono::steady_clock::now(), t.size());
    }
    std::uniform_real_distribution<double> u(0, 1);
    if (!bozuk_.load()) {
      kuyruk_.push(Bekleyen{std::chrono::steady_clock::now(), fd_[1 - yuz], yuz == 0 ? b_ : a_, std::move(t)});
      return;
    }
    if (patlama_kalan_ > 0) {
      --patlama_kalan_;
      ++kayip_;
      return;
    }
    if (u(rnd_) < bz_.patlama) {
      patlama_kalan_ = bz_.patlama_uzunlugu - 1;
      ++kayip_;
      return;
    }
    if (u(rnd_) < bz_.kayip) {
      ++kayip_;
      return;
    }
    auto zaman = std::chrono::steady_clock::now() + bz_.gecikme +
                 std::chrono::microseconds(static_cast<long>(u(rnd_) * static_cast<double>(bz_.titreme.count())));
    if (u(rnd_) < bz_.sirasiz) zaman += std::chrono::milliseconds(3);
    // Side 0 carries A's traffic to B (leaving from side 1), and back.
    Bekleyen b{zaman, fd_[1 - yuz], yuz == 0 ? b_ : a_, std::move(t)};
    if (u(rnd_) < bz_.cift) kuyruk_.push(b);
    kuyruk_.push(std::move(b));
  }

  void dongu() {
    while (!dur_) {
      pollfd p[2] = {{fd_[0], POLLIN, 0}, {fd_[1], POLLIN, 0}};
      ::poll(p, 2, 1);
      for (int i = 0; i < 2; ++i)
        if (p[i].revents & POLLIN) al(i);
      const auto simdi = std::chrono::steady_clock::now();
      while (!kuyruk_.empty() && kuyruk_.top().zaman <= simdi) {
        const auto& b = kuyruk_.top();
        ::sendto(b.fd, b.veri.data(), b.veri.size(), 0, b.hedef.sa(), b.hedef.uzunluk);
        ++iletilen_;
        kuyruk_.pop();
      }
    }
  }

  akis::Adres a_, b_;
  Bozulma bz_;
  std::mt19937 rnd_;
  int fd_[2];
  int patlama_kalan_ = 0;
  std::priority_queue<Bekleyen, std::vector<Bekleyen>, std::greater<Bekleyen>> kuyruk_;
  std::atomic<bool> dur_{false};
  std::atomic<bool> bozuk_{true};
  std::atomic<int> kayip_{0}, iletilen_{0};
  mutable std::mutex varis_mu_;
  bool varis_acik_ = false;
  std::vector<std::pair<std::chrono::steady_clock::time_point, std::size_t>> varislar_;
  std::thread is_;
};

}  // namespace test
