// Screen capture: one monitor grabbed at a frame rate, scaled, JPEG-encoded on
// several threads and handed to a sink in ascending frame order.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace video_capture {

struct Target {
  enum class Tur : std::uint8_t { Monitor, Window };
  Tur tur = Tur::Monitor;
  std::uint32_t deger = 0;  // monitor index or process id

  static Target monitor(std::uint32_t index) { return {Tur::Monitor, index}; }
  static Target window(std::uint32_t pid) { return {Tur::Window, pid}; }
  // "Monitor { index: 3 }" or "Window { pid: 4242 }", as the log writes it.
  std::string debug() const;
};

// One captured image: RGBA, rows top to bottom, no padding.
struct Kare {
  std::vector<std::uint8_t> piksel;
  std::uint64_t sira = 0;
  std::uint32_t en = 0;
  std::uint32_t yukseklik = 0;
  std::uint8_t bicim = 2;  // RGBA
};

// One axis's scaling tables; the weights of a position sum to 256.
struct Tablo {
  std::vector<std::uint32_t> bas;
  std::vector<std::uint32_t> adet;
  std::vector<std::uint32_t> agirlik_bas;
  std::vector<std::uint16_t> agirlik;
};
Tablo tablo(std::uint32_t n_in, std::uint32_t n_out);

// The size an image is encoded at under a height limit (0: no limit).
std::pair<std::uint32_t, std::uint32_t> hedef_boyut(std::uint32_t en, std::uint32_t yukseklik, std::uint32_t max_height);

struct Kodlanan {
  std::optional<std::vector<std::uint8_t>> jpeg;
  std::vector<std::uint8_t> piksel;  // always handed back
};
Kodlanan encode_raw(std::vector<std::uint8_t> piksel, std::uint32_t en, std::uint32_t yukseklik, std::uint8_t bicim,
                    std::uint32_t max_height, std::uint8_t kalite);

// The frame pool shared by a run's capture thread and its encoders.
class Yuva {
 public:
  // The waiting frame; waits for one; nothing once closed.
  std::optional<Kare> al();
  void kapat();
  void geri_ver(std::vector<std::uint8_t> tampon);
  // A pixel buffer an encoder gave back, or an empty one.
  std::vector<std::uint8_t> yedek_al();
  // Puts a frame in the waiting place (numbered by the caller); a frame still
  // waiting there is dropped and counted.
  void koy(Kare kare);

  std::atomic<std::uint64_t> atilan{0};
  std::atomic<std::uint64_t> giden{0};
  std::atomic<std::uint64_t> kodlama_us{0};

 private:
  std::mutex mu_;
  std::optional<Kare> bekleyen_kare_;
  bool kapatildi_ = false;
  std::condition_variable cv_;
  std::mutex yedek_mu_;
  std::vector<std::vector<std::uint8_t>> yedekler_;
};

// Called with each published JPEG, in ascending frame order.
using Sink = std::function<void(std::vector<std::uint8_t>&& jpeg)>;

// Encoder threads per run: half the usable processors, from 2 to 4.
unsigned kodlayici_sayisi();

// Starts one run on detached threads and returns at once; it ends when
// `calisiyor` turns false.
void spawn_capture(Target hedef, std::uint64_t fps, std::uint32_t max_height,
                   std::shared_ptr<std::atomic<bool>> calisiyor, std::shared_ptr<Sink> sink);

// ---- the screen layer (X11, or a Wayland compositor's screen copy)

struct EkranBilgisi {
  std::string ad;  // empty when the system does not name it
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::uint32_t en = 0;  // logical size: pixels divided by the monitor's scale
  std::uint32_t yukseklik = 0;
  bool birincil = false;
  std::uint32_t kimlik = 0;  // the layer's own handle of the monitor
};

// The monitors in the system's order, or nothing when they cannot be listed.
std::optional<std::vector<EkranBilgisi>> ekranlar();

// What one run keeps between grabs: the chosen monitor and the layer's connection.
struct EkranOnbellegi {
  EkranOnbellegi();
  ~EkranOnbellegi();
  EkranOnbellegi(const EkranOnbellegi&) = delete;
  EkranOnbellegi& operator=(const EkranOnbellegi&) = delete;
  struct Ic;
  std::unique_ptr<Ic> ic;
};

// One screenshot of monitor `index` (the first when beyond the list), or
// nothing; `tampon` is a spare pixel buffer to fill, when there is one.
std::optional<Kare> grab_monitor(std::uint32_t index, EkranOnbellegi& onbellek, std::vector<std::uint8_t> tampon = {});

// The reply of `monitors`.
nlohmann::json monitors_yaniti();

// ---- frame measurement

struct Olcum {
  std::chrono::steady_clock::time_point zaman;
  std::size_t boy = 0;
};
// "kare: n | r kare/sn | ort. k KB | aralik p50 a ms, p95 b ms, en uzun c ms", or "kare: n" below 2.
std::string olcum_satiri(const std::vector<Olcum>& ornekler);
// Runs the pipeline for `sure` seconds with a measuring sink; the result line.
std::string kare_olcum(Target hedef, std::uint64_t sure, std::uint32_t yukseklik, std::uint64_t fps);

}  // namespace video_capture
