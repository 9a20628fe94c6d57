// Records the audio engine exchanges with the page.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace audio {

// The values serve as indices into BACKEND_ADLARI, so a new backend needs its name at the same
// position there.
enum class Backend : std::uint8_t { wasapi_shared, wasapi_exclusive, asio, connect, genel };
// Wire names in the enum's order; the command reader and the replies both use them.
inline constexpr std::array<std::string_view, 5> BACKEND_ADLARI = {"wasapi_shared", "wasapi_exclusive", "asio",
                                                                   "connect", "genel"};
// Catches a table whose length no longer matches the last enumerator, here genel. It cannot notice
// two swapped names, and an enumerator added after genel must take its place in this check.
static_assert(BACKEND_ADLARI.size() == static_cast<std::size_t>(Backend::genel) + 1);

std::string_view backend_adi(Backend b);

struct GirisKarisimi {
  std::uint32_t channel = 0;
  float pan = 0.0f;
  float gain = 1.0f;
};

// What a monitoring run is asked to use. Channel numbers count from zero, so the defaults pair
// channels 0 and 1 on both sides.
struct MonitorConfig {
  Backend backend = Backend::genel;
  std::string input_id;
  std::string output_id;
  std::uint32_t buffer_frames = 0;
  std::uint32_t sample_rate = 0;
  float monitor_gain = 1.0f;
  std::uint32_t input_left = 0;
  std::uint32_t input_right = 1;
  std::uint32_t output_left = 0;
  std::uint32_t output_right = 1;
  std::vector<GirisKarisimi> input_mix;
  bool gurultu = false;
  bool kucuk_dilim = true;
  bool ozel_kip = false;
  bool ozel_giris_kapali = false;
  bool ks = false;
};

// The defaults describe a monitor that is not running. The backend is text here, unlike the enum
// in MonitorConfig.
struct MonitorStats {
  bool running = false;
  std::string backend;
  std::string input_device;
  std::string output_device;
  std::uint32_t sample_rate = 0;
  std::uint32_t buffer_frames = 0;
  float latency_ms = 0.0f;
  float hardware_latency_ms = 0.0f;
  float giris_ms = 0.0f;
  float cikis_ms = 0.0f;
  bool ozel = false;
  std::uint32_t queued_frames = 0;
  std::uint64_t underruns = 0;
  std::uint64_t overruns = 0;
  std::uint64_t giris_kesinti = 0;
  bool ks = false;
  float peak_input = 0.0f;
  float peak_output = 0.0f;
};

struct BackendInfo {
  std::string id;
  std::string label;
  bool available = false;
  // Stays empty when there is nothing to explain, which differs from an empty text.
  std::optional<std::string> reason;
  float typical_latency_ms = 0.0f;
};

struct DeviceInfo {
  std::string id;
  std::string name;
  std::string backend;
  // Direction flags are independent, so one record can describe a device that does both.
  bool is_input = false;
  bool is_output = false;
  bool is_default = false;
  std::uint32_t sample_rate = 0;
  std::vector<std::uint32_t> supported_rates;
  std::uint16_t input_channels = 0;
  std::uint16_t output_channels = 0;
  std::vector<std::string> input_names;
  std::vector<std::string> output_names;
  std::uint32_t min_buffer_frames = 64;
  // At 48 kHz, 256 frames last about 5.3 ms and the minimum of 64 about 1.3 ms.
  std::uint32_t default_buffer_frames = 256;
  std::string state = "active";
  bool bluetooth = false;
  bool kulaklik = false;
};

}  // namespace audio
