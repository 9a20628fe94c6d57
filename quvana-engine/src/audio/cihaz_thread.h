// Device discovery and the device thread "quvana-genel" that opens and holds
// the streams of a monitor session.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "audio/geri.h"
#include "audio/ring.h"
#include "audio/host.h"
#include "audio/spsc.h"
#include "audio/types.h"

namespace audio {

std::vector<BackendInfo> list_backends();
// The devices of `audio_devices`; `backend` absent reads as wasapi_exclusive.
// While a monitor session exists (`oturum_var`) the last list is answered.
std::vector<DeviceInfo> list_devices(host::Host& h, Backend backend = Backend::wasapi_exclusive,
                                     bool oturum_var = false);

namespace genel {

// The ALSA layer's name; a session's messages and log lines carry its layer's.
inline constexpr const char* kYol = "ALSA";

// Picked stream configuration at a rate.
struct Secim {
  std::uint16_t kanal = 2;
  std::optional<host::BlokAraligi> blok;
  host::Bicim bicim = host::Bicim::f32;
};

std::string cihaz_bul(host::Host& h, const std::string& ad, host::Yon yon);
std::optional<Secim> yapilandirma(host::Host& h, const std::string& cihaz, host::Yon yon, std::uint32_t hiz);

// Where a session opens its devices, and how long the start waits for the
// device thread before it gives up.
struct Katman {
  host::Host* host = nullptr;  // none: ALSA
  std::chrono::milliseconds yanit{10000};
};

struct Baslangic {
  std::string katman;  // the layer's name: "ALSA" or "JACK"
  std::string input_device;
  std::string output_device;
  std::vector<std::thread> threads;
  std::uint32_t sample_rate = 0;
  std::uint32_t buffer_frames = 0;
  float latency_ms = 0;
  float giris_ms = 0;
  float cikis_ms = 0;
  bool ozel = false;
  bool ks = false;
};

using DurBayragi = std::shared_ptr<std::atomic<bool>>;

// The peer network's endpoint sends one channel: no mix and one input channel.
bool mono(const MonitorConfig& ayar);

// `kurucu`: the peer network's endpoint maker, called once with (device rate,
// 16384) before the streams are built; may be empty.
std::variant<Baslangic, std::string> start_monitor(Katman katman, const MonitorConfig& ayar, std::shared_ptr<MonitorCounters> sayac,
                                                   DurBayragi dur, FloatHalkaPtr mic, FloatHalkaPtr ham,
                                                   std::shared_ptr<PlaybackSource> calma = nullptr,
                                                   UcKurucu kurucu = {},
                                                   std::shared_ptr<TemizOkuyucu> temiz = nullptr,
                                                   Paylasilan paylasilan = {});

// Mix entry conversion: first 16 entries, pan and gain clamped.
std::vector<KarisimGirdisi> karisim_cevir(const std::vector<GirisKarisimi>& k);

}  // namespace genel
}  // namespace audio
