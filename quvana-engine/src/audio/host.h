// The audio I/O layer the engine runs over: device listing, default and
// supported configurations, and streams that call a data callback per block.
// Implementations: ALSA (alsa_host.cpp), a running JACK server (jack_host.cpp),
// a running PulseAudio server (pulse_host.cpp) and a scripted fake for tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace audio::host {

enum class Yon : std::uint8_t { giris, cikis };  // capture, playback
enum class Bicim : std::uint8_t { f32, s32, s16, diger };

struct BlokAraligi {
  std::uint32_t min = 0;
  std::uint32_t max = 0;
};

// Default stream configuration of a device in one direction.
struct Varsayilan {
  std::uint16_t kanal = 2;
  std::uint32_t hiz = 48000;
  std::optional<BlokAraligi> blok;  // unknown when empty
  Bicim bicim = Bicim::f32;
};

// One supported configuration range.
struct Aralik {
  std::uint16_t kanal = 2;
  std::uint32_t hiz_min = 0;
  std::uint32_t hiz_max = 0;
  std::optional<BlokAraligi> blok;
  Bicim bicim = Bicim::f32;
};

struct AkisAyari {
  std::uint16_t kanal = 2;
  std::uint32_t hiz = 48000;
  std::uint32_t blok = 0;  // frames per block; 0 = the driver's default
};

// Data callback: interleaved samples of the stream's format (float*,
// int32_t* or int16_t*), `n` samples in all.
using VeriGeri = std::function<void(void* veri, std::size_t n)>;
// Error callback: the layer's text and whether the device is gone.
using HataGeri = std::function<void(const std::string& metin, bool cihaz_gitti)>;

// A built stream. Releasing it stops its thread and closes the device.
class Akis {
 public:
  virtual ~Akis() = default;
  virtual bool baslat(std::string& hata) = 0;
};

class Host {
 public:
  virtual ~Host() = default;
  // The layer's name in log lines and messages.
  virtual const char* ad() const { return "ALSA"; }
  // Every device name in the layer's order; empty optional when listing fails.
  virtual std::optional<std::vector<std::string>> cihazlar() = 0;
  // Names of the devices that support a direction.
  virtual std::optional<std::vector<std::string>> cihazlar(Yon yon) = 0;
  virtual std::string varsayilan_cihaz(Yon yon) = 0;
  virtual std::optional<Varsayilan> varsayilan_yapi(const std::string& ad, Yon yon) = 0;
  virtual std::optional<std::vector<Aralik>> araliklar(const std::string& ad, Yon yon) = 0;
  virtual std::unique_ptr<Akis> akis_kur(const std::string& ad, Yon yon, const AkisAyari& ayar, Bicim bicim,
                                         VeriGeri veri, HataGeri hata, std::string& hata_metni) = 0;
};

// The ALSA layer.
Host& alsa();
// The layer over a running JACK server (or PipeWire's JACK face).
Host& jack();
bool jack_calisiyor();
// The layer over a running PulseAudio server (or PipeWire's PulseAudio face).
Host& pulse();
bool pulse_calisiyor();
// Where a monitor opens its devices unless handed another: JACK while a JACK
// server runs, else PulseAudio while a PulseAudio server runs, else ALSA.
Host& varsayilan();

// The text ALSA streams give when the device went away.
inline constexpr const char* kCihazYok = "The requested device is no longer available.";

}  // namespace audio::host
