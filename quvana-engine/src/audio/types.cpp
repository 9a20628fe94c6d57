#include "audio/types.h"

#include "json_derinlik.hpp"

#include <array>
#include <cmath>
#include <limits>
#include <set>

namespace audio {

namespace {

constexpr std::array<std::string_view, 5> kBackendAdlari = {"wasapi_shared", "wasapi_exclusive", "asio",
                                                           "connect", "genel"};

Hata tur_hatasi(std::string_view anahtar, std::string_view beklenen) {
  return {"invalid type for `" + std::string(anahtar) + "`, expected " + std::string(beklenen)};
}

Okunan<std::uint32_t> u32_oku(std::string_view anahtar, const json& j) {
  if (j.is_number_unsigned()) {
    auto v = j.get<std::uint64_t>();
    if (v > std::numeric_limits<std::uint32_t>::max()) return Hata{"invalid value for `" + std::string(anahtar) + "`: out of range for u32"};
    return static_cast<std::uint32_t>(v);
  }
  if (j.is_number_integer()) return Hata{"invalid value for `" + std::string(anahtar) + "`: negative number for u32"};
  return tur_hatasi(anahtar, "u32");
}

Okunan<float> f32_oku(std::string_view anahtar, const json& j) {
  if (!j.is_number()) return tur_hatasi(anahtar, "f32");
  return static_cast<float>(j.get<double>());
}

Okunan<bool> bool_oku(std::string_view anahtar, const json& j) {
  if (!j.is_boolean()) return tur_hatasi(anahtar, "a boolean");
  return j.get<bool>();
}

Okunan<std::string> str_oku(std::string_view anahtar, const json& j) {
  if (!j.is_string()) return tur_hatasi(anahtar, "a string");
  return j.get<std::string>();
}

template <class T, class F>
bool al(const json& nesne, std::string_view anahtar, T& hedef, std::string& hata, F okuyucu) {
  auto it = nesne.find(anahtar);
  if (it == nesne.end()) return true;
  auto r = okuyucu(anahtar, *it);
  if (auto* h = std::get_if<Hata>(&r)) {
    hata = h->metin;
    return false;
  }
  hedef = std::get<0>(r);
  return true;
}

}  // namespace

std::string_view backend_adi(Backend b) { return kBackendAdlari[static_cast<std::size_t>(b)]; }

json f32_json(float f) {
  if (!std::isfinite(f)) return nullptr;
  return static_cast<double>(f);
}

Okunan<Backend> backend_oku(const json& j) {
  const json* ad = &j;
  if (j.is_object()) {
    if (j.size() != 1 || !j.begin().value().is_null()) return Hata{std::string("invalid value for `backend`: expected a variant name")};
    for (std::size_t i = 0; i < kBackendAdlari.size(); ++i)
      if (j.begin().key() == kBackendAdlari[i]) return static_cast<Backend>(i);
    return Hata{"unknown variant `" + j.begin().key() + "`"};
  }
  if (!ad->is_string()) return Hata{std::string("invalid type for `backend`, expected a variant name")};
  const auto& s = ad->get_ref<const std::string&>();
  for (std::size_t i = 0; i < kBackendAdlari.size(); ++i)
    if (s == kBackendAdlari[i]) return static_cast<Backend>(i);
  return Hata{"unknown variant `" + s + "`, expected one of `wasapi_shared`, `wasapi_exclusive`, `asio`, `connect`, `genel`"};
}

Okunan<GirisKarisimi> karisim_oku(const json& j) {
  GirisKarisimi k;
  std::string hata;
  if (j.is_array()) {
    if (j.empty()) return Hata{std::string("invalid length 0, expected an input mix entry with a channel")};
    if (j.size() > 3) return Hata{"invalid length " + std::to_string(j.size()) + ", expected at most 3 elements"};
    auto c = u32_oku("channel", j[0]);
    if (auto* h = std::get_if<Hata>(&c)) return *h;
    k.channel = std::get<0>(c);
    if (j.size() > 1) {
      auto p = f32_oku("pan", j[1]);
      if (auto* h = std::get_if<Hata>(&p)) return *h;
      k.pan = std::get<0>(p);
    }
    if (j.size() > 2) {
      auto g = f32_oku("gain", j[2]);
      if (auto* h = std::get_if<Hata>(&g)) return *h;
      k.gain = std::get<0>(g);
    }
    return k;
  }
  if (!j.is_object()) return Hata{std::string("invalid type for an input mix entry, expected an object or an array")};
  if (!j.contains("channel")) return Hata{std::string("missing field `channel`")};
  if (!al(j, "channel", k.channel, hata, u32_oku) || !al(j, "pan", k.pan, hata, f32_oku) ||
      !al(j, "gain", k.gain, hata, f32_oku))
    return Hata{hata};
  return k;
}

Okunan<MonitorConfig> monitor_config_oku(const json& komut) {
  if (!komut.is_object()) return Hata{std::string("invalid type for start_monitor, expected an object")};
  MonitorConfig c;
  auto b = komut.find("backend");
  if (b == komut.end()) return Hata{std::string("missing field `backend`")};
  auto br = backend_oku(*b);
  if (auto* h = std::get_if<Hata>(&br)) return *h;
  c.backend = std::get<0>(br);
  std::string hata;
  bool tamam = al(komut, "input_id", c.input_id, hata, str_oku) &&
               al(komut, "output_id", c.output_id, hata, str_oku) &&
               al(komut, "buffer_frames", c.buffer_frames, hata, u32_oku) &&
               al(komut, "sample_rate", c.sample_rate, hata, u32_oku) &&
               al(komut, "monitor_gain", c.monitor_gain, hata, f32_oku) &&
               al(komut, "input_left", c.input_left, hata, u32_oku) &&
               al(komut, "input_right", c.input_right, hata, u32_oku) &&
               al(komut, "output_left", c.output_left, hata, u32_oku) &&
               al(komut, "output_right", c.output_right, hata, u32_oku) &&
               al(komut, "gurultu", c.gurultu, hata, bool_oku) &&
               al(komut, "kucuk_dilim", c.kucuk_dilim, hata, bool_oku) &&
               al(komut, "ozel_kip", c.ozel_kip, hata, bool_oku) &&
               al(komut, "ozel_giris_kapali", c.ozel_giris_kapali, hata, bool_oku) &&
               al(komut, "ks", c.ks, hata, bool_oku);
  if (!tamam) return Hata{hata};
  if (auto m = komut.find("input_mix"); m != komut.end()) {
    if (!m->is_array()) return tur_hatasi("input_mix", "a sequence");
    for (const auto& e : *m) {
      auto k = karisim_oku(e);
      if (auto* h = std::get_if<Hata>(&k)) return *h;
      c.input_mix.push_back(std::get<0>(k));
    }
  }
  return c;
}

bool yinelenen_anahtar_var(std::string_view metin) {
  // As deep as the command reader goes, and no deeper.
  if (!quvana::ortak::derinlik_icinde(metin, 128)) return false;
  std::vector<std::set<std::string>> yigin;
  bool var = false;
  json::parser_callback_t cb = [&](int, json::parse_event_t olay, json& deger) {
    switch (olay) {
      case json::parse_event_t::object_start: yigin.emplace_back(); break;
      case json::parse_event_t::object_end:
        if (!yigin.empty()) yigin.pop_back();
        break;
      case json::parse_event_t::key:
        if (!yigin.empty() && !yigin.back().insert(deger.get<std::string>()).second) var = true;
        break;
      default: break;
    }
    return true;
  };
  json sonuc = json::parse(metin.begin(), metin.end(), cb, false);
  (void)sonuc;
  return var;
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
