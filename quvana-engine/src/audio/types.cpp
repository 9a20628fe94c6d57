#include "audio/types.h"

#include <cmath>
#include <limits>

namespace audio {

std::string_view backend_adi(Backend b) { return BACKEND_ADLARI[static_cast<std::size_t>(b)]; }

json f32_json(float f) {
  if (!std::isfinite(f)) return nullptr;
  return static_cast<double>(f);
}

json to_json_value(const MonitorStats& s) {
  return json{{"running", s.running},
              {"backend", s.backend},
              {"input_device", s.input_device},
              {"output_device", s.output_device},
              {"sample_rate", s.sample_rate},
              {"buffer_frames", s.buffer_frames},
              {"latency_ms", f32_json(s.latency_ms)},
              {"hardware_latency_ms", f32_json(s.hardware_latency_ms)},
              {"giris_ms", f32_json(s.giris_ms)},
              {"cikis_ms", f32_json(s.cikis_ms)},
              {"ozel", s.ozel},
              {"queued_frames", s.queued_frames},
              {"underruns", s.underruns},
              {"overruns", s.overruns},
              {"giris_kesinti", s.giris_kesinti},
              {"ks", s.ks},
              {"peak_input", f32_json(s.peak_input)},
              {"peak_output", f32_json(s.peak_output)}};
}

json to_json_value(const BackendInfo& b) {
  return json{{"id", b.id},
              {"label", b.label},
              {"available", b.available},
              {"reason", b.reason ? json(*b.reason) : json(nullptr)},
              {"typical_latency_ms", f32_json(b.typical_latency_ms)}};
}

json to_json_value(const DeviceInfo& d) {
  json j{{"id", d.id},
         {"name", d.name},
         {"backend", d.backend},
         {"is_input", d.is_input},
         {"is_output", d.is_output},
         {"is_default", d.is_default},
         {"sample_rate", d.sample_rate},
         {"input_channels", d.input_channels},
         {"output_channels", d.output_channels},
         {"input_names", d.input_names},
         {"output_names", d.output_names},
         {"min_buffer_frames", d.min_buffer_frames},
         {"default_buffer_frames", d.default_buffer_frames},
         {"state", d.state},
         {"bluetooth", d.bluetooth},
         {"kulaklik", d.kulaklik}};
  if (!d.supported_rates.empty()) j["supported_rates"] = d.supported_rates;
  return j;
}

}  // namespace audio
