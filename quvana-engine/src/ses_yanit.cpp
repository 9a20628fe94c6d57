#include "ses_yanit.hpp"

#include <string>
#include <variant>

#include "audio/cihaz_thread.h"
#include "audio/efekt.h"
#include "audio/gunluk.h"

namespace yanit {

using namespace audio;

json audio_backends_yanit() {
  json liste = json::array();
  for (const auto& b : list_backends()) liste.push_back(to_json_value(b));
  return json{{"type", "audio_backends"}, {"backends", liste}};
}

json audio_devices_yanit(Izleme& izleme, Backend backend) {
  json liste = json::array();
  for (const auto& d : list_devices(izleme.host(), backend, izleme.oturum_var())) liste.push_back(to_json_value(d));
  return json{{"type", "audio_devices"}, {"devices", liste}};
}

json start_monitor_yanit(Izleme& izleme, const MonitorConfig& ayar, UcKurucu kurucu, Paylasilan paylasilan) {
  auto r = izleme.start_monitor(ayar, std::move(kurucu), paylasilan);
  if (auto* s = std::get_if<MonitorStats>(&r)) return json{{"type", "monitor_started"}, {"stats", to_json_value(*s)}};
  return json{{"type", "monitor_error"}, {"error", std::get<std::string>(r)}};
}

json stop_monitor_yanit(Izleme& izleme) {
  izleme.stop_monitor();
  gunluk("[CTRL] Dogrudan izleme durduruldu");
  return json{{"type", "monitor_stopped"}};
}

json monitor_gain_yanit(Izleme& izleme, float gain) {
  const bool uygulandi = izleme.monitor_gain(gain);
  return json{{"type", "monitor_gain_set"}, {"applied", uygulandi}, {"gain", f32_json(gain)}};
}

json monitor_stats_yanit(Izleme& izleme) {
  return json{{"type", "monitor_stats"}, {"stats", to_json_value(izleme.monitor_stats())}};
}

json efekt_ayarla_yanit(const json& alanlar) {
  efekt::ayarla(alanlar);
  return efekt_durum_yanit();
}

json gecikme_olc_yanit(Izleme& izleme, Olcer& olcer) {
  const auto r = izleme.gecikme_olc_baslat(olcer);
  return json{{"type", "gecikme_olc_tamam"}, {"basladi", r.basladi}, {"uygun", r.uygun}};
}

json gecikme_olc_durum_yanit(Izleme& izleme, Olcer& olcer) {
  const auto d = izleme.gecikme_olc_durumu(olcer);
  const auto& r = d.sonuc;
  json sonuc{{"durum", d.durum == GecikmeOlcDurumu::bos ? "bos" : d.durum == GecikmeOlcDurumu::bitti ? "bitti" : "suruyor"},
             {"ms", r.ms ? f32_json(*r.ms) : json(nullptr)},
             {"yayilim_ms", f32_json(r.yayilim_ms)},
             {"duyulan", r.duyulan},
             {"tur", r.tur},
             {"tepe", f32_json(d.tepe)},
             {"gurultu", f32_json(d.gurultu)}};
  return json{{"type", "gecikme_olc_durum"},
              {"sonuc", sonuc},
              {"hesaplanan_ms", f32_json(d.hesaplanan_ms)},
              {"calisiyor", d.calisiyor}};
}

json efekt_durum_yanit() { return json{{"type", "efekt_durum"}, {"alanlar", efekt::durum()}}; }

}  // namespace yanit
