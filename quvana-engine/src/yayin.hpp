// Frame fan-out to the connected pages: a broadcast channel of byte frames in
// which a slow reader skips frames, and a latest-value slot for screen frames.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace server {

using Kare = std::shared_ptr<const std::vector<std::uint8_t>>;
using Uyandir = std::function<void()>;

// Broadcast channel: every subscriber has its own position; a sender never waits.
class Yayin : public std::enable_shared_from_this<Yayin> {
 public:
  explicit Yayin(std::size_t kapasite = 2048) : halka_(kapasite) {}

  class Alici {
   public:
    struct Sonuc {
      Kare kare;                    // the next frame, or null when none waits
      std::uint64_t kacirilan = 0;  // frames lost to lag before this call
    };
    Sonuc al();
    ~Alici();
    Alici(const Alici&) = delete;
    Alici& operator=(const Alici&) = delete;

   private:
    friend class Yayin;
    Alici(std::shared_ptr<Yayin> y, std::uint64_t sonraki) : yayin_(std::move(y)), sonraki_(sonraki) {}
    std::shared_ptr<Yayin> yayin_;
    std::uint64_t sonraki_;
    Uyandir uyandir_;
  };

  // A new position at the next frame sent; `uyandir` is called (under the
  // channel's lock, so it must only signal) whenever a frame arrives.
  std::unique_ptr<Alici> abone_ol(Uyandir uyandir);
  // False (the frame is dropped) when nobody is subscribed.
  bool gonder(Kare kare);
  std::size_t abone_sayisi() const;

 private:
  mutable std::mutex mu_;
  std::vector<Kare> halka_;
  std::uint64_t kuyruk_ = 0;  // sequence number of the next frame
  std::vector<Alici*> aliciler_;
};

// Latest-value slot: a reader sees only the newest frame.
class EkranSlotu : public std::enable_shared_from_this<EkranSlotu> {
 public:
  class Okur {
   public:
    // The newest frame when it changed since the last call (it may be null).
    bool degisti(Kare& kare);
    ~Okur();
    Okur(const Okur&) = delete;
    Okur& operator=(const Okur&) = delete;

   private:
    friend class EkranSlotu;
    explicit Okur(std::shared_ptr<EkranSlotu> s) : slot_(std::move(s)) {}
    std::shared_ptr<EkranSlotu> slot_;
    std::uint64_t gorulen_ = 0;
    Uyandir uyandir_;
  };

  // The value present now counts as already seen.
  std::unique_ptr<Okur> okur(Uyandir uyandir);
  void yaz(Kare kare);

 private:
  std::mutex mu_;
  Kare deger_;
  std::uint64_t surum_ = 0;
  std::vector<Okur*> okurlar_;
};

}  // namespace server
