/*
 * Carries out audio commands and turns their outcome into JSON objects tagged with "type". A
 * command function acts on the object it is handed, then builds its reply from the returned result
 * or from a status read afterwards. Karaoke commands that change playback and the chain commands
 * answer with the whole status, so a page sees the resulting state and not an echo of its request.
 * Floating-point values pass through helpers that replace non-finite ones with null. No state is
 * kept here between calls.
 */
#include "ses_yanit.hpp"

#include <cmath>
#include <string>
#include <variant>

#include "audio/cihaz_thread.h"
#include "audio/efekt.h"
#include "audio/gunluk.h"
#include "audio/karaoke_komut.hpp"

namespace yanit {

using namespace audio;

namespace {

// Counterpart of f32_json for doubles: NaN and the infinities have no JSON number form, so they
// become null.
json f64_json(double d) { return std::isfinite(d) ? json(d) : json(nullptr); }

json karaoke_durum_nesnesi(const karaoke::Durum& d) {
  // nlohmann::json keeps object keys sorted, so the order of the entries here does not affect the
  // text sent.
  return json{
      {"ad", d.ad},
      {"caliyor", d.caliyor},
      {"gonder", f32_json(d.gonder)},
      {"hata", d.hata},
      {"ic_gecikme_ms", f64_json(d.ic_gecikme_ms)},
      {"kip", d.dosya ? "dosya" : "yok"},
      {"konum_sn", f64_json(d.konum_sn)},
      {"kulak", f32_json(d.kulak)},
      {"pid", d.pid},
      {"senkron_ms", d.senkron_ms},
      {"sure_sn", f64_json(d.sure_sn)},
      {"transpoze", d.transpoze},
  };
}

// The karaoke status reply, with the command's failure if it had one.
json karaoke_durum_yaniti(karaoke::Ortak& o, std::optional<std::string> hata = std::nullopt) {
  json y{{"type", "karaoke_durum"}, {"durum", karaoke_durum_nesnesi(karaoke::durum(o))}};
  // Placed beside "durum", apart from the "hata" inside it, which comes from the player's own
  // status. On success the outer key is absent, not null.
  if (hata) y["hata"] = std::move(*hata);
  return y;
}

}  // namespace

json f32_json(float f) {
  if (!std::isfinite(f)) return nullptr;
  // Widening keeps the float's exact value, so 0.1f is written as 0.10000000149011612 and not as
  // 0.1.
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

// "reason" is present even without a value, as null, unlike the optional keys that other replies
// leave out.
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
  // Left out when empty, so a reader has to treat the key as optional.
  if (!d.supported_rates.empty()) j["supported_rates"] = d.supported_rates;
  return j;
}

json audio_backends_yanit() {
  // Starts as an explicit array: a default json is null, and an empty listing would then go out as
  // null instead of [].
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
  // The result holds either the stats or an error text. std::get below throws on any other
  // alternative, so a new one would need its own branch.
  auto r = izleme.start_monitor(ayar, std::move(kurucu), paylasilan);
  if (auto* s = std::get_if<MonitorStats>(&r)) return json{{"type", "monitor_started"}, {"stats", to_json_value(*s)}};
  return json{{"type", "monitor_error"}, {"error", std::get<std::string>(r)}};
}

json stop_monitor_yanit(Izleme& izleme) {
  // The reply is the same whether or not a monitor was running.
  izleme.stop_monitor();
  gunluk("[CTRL] Dogrudan izleme durduruldu");
  return json{{"type", "monitor_stopped"}};
}

json monitor_gain_yanit(Izleme& izleme, float gain) {
  const bool uygulandi = izleme.monitor_gain(gain);
  // "gain" repeats the requested value even when "applied" is false, so it does not tell which
  // gain is in effect.
  return json{{"type", "monitor_gain_set"}, {"applied", uygulandi}, {"gain", f32_json(gain)}};
}

json monitor_stats_yanit(Izleme& izleme) {
  return json{{"type", "monitor_stats"}, {"stats", to_json_value(izleme.monitor_stats())}};
}

// Known, well-kinded members are applied; anything else is skipped.
json efekt_ayarla_yanit(efekt::Degerler& d, const json& alanlar) {
  if (alanlar.is_object()) {
    for (const auto& oge : alanlar.items()) {
      const auto& v = oge.value();
      // The JSON kind picks the argument type: true arrives as a bool, while 1 arrives as the
      // double 1.0 and not as a switch.
      if (v.is_boolean())
        d.ayarla(oge.key(), v.get<bool>());
      else if (v.is_number())
        d.ayarla(oge.key(), v.get<double>());
    }
  }
  // Skipped members raise no error; the page finds out by comparing the returned values with those
  // it sent. A non-object input changes nothing and still gets this status.
  return efekt_durum_yanit(d);
}

json gecikme_olc_yanit(Izleme& izleme, Olcer& olcer) {
  const auto r = izleme.gecikme_olc_baslat(olcer);
  return json{{"type", "gecikme_olc_tamam"}, {"basladi", r.basladi}, {"uygun", r.uygun}};
}

json gecikme_olc_durum_yanit(Izleme& izleme, Olcer& olcer) {
  const auto d = izleme.gecikme_olc_durumu(olcer);
  const auto& r = d.sonuc;
  // Any state other than bos and bitti is reported as "suruyor", so a newly added state would read
  // as still running. "ms" is null both without a result and for a non-finite one.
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

json efekt_durum_yanit(const efekt::Degerler& d) {
  // One snapshot serves the whole loop. Its entries are matched to the table by index, so value i
  // must belong to row i and both must have kSatirSayisi entries.
  const auto degerler = d.durum();
  json alanlar = json::object();
  for (std::size_t i = 0; i < efekt::kSatirSayisi; ++i) {
    const std::string k(efekt::TABLO[i].anahtar);
    // Switch rows are held as floats too: 0.0 becomes false and any other value, such as 1.0,
    // true. The remaining rows stay numbers.
    if (efekt::TABLO[i].anahtar_mi)
      alanlar[k] = degerler[i] != 0.0f;
    else
      alanlar[k] = f32_json(degerler[i]);
  }
  return json{{"type", "efekt_durum"}, {"alanlar", alanlar}};
}

json gurultu_yanit(temizlik::Bayraklar& b, bool acik) {
  // "acik" is what was asked for and "aktif" what the call returned; the two can differ.
  const bool aktif = temizlik::ac(b, acik);
  return json{{"type", "gurultu_tamam"}, {"acik", acik}, {"aktif", aktif}};
}

json karaoke_yukle_bas_yanit(karaoke::Ortak& o, const std::string& ad, std::uint64_t boy) {
  json y{{"type", "karaoke_tamam"}};
  // Starting an upload answers with a short acknowledgement instead of the status; a missing
  // "hata" means it was accepted.
  if (auto hata = karaoke::yukle_bas(o, ad, boy)) y["hata"] = std::move(*hata);
  return y;
}

// The argument is evaluated before the helper's body runs, so the status already reflects the
// finished upload.
json karaoke_yukle_bitti_yanit(karaoke::Ortak& o) { return karaoke_durum_yaniti(o, karaoke::yukle_bitti(o)); }

json karaoke_oynat_yanit(karaoke::Ortak& o, bool acik) {
  karaoke::oynat(o, acik);
  return karaoke_durum_yaniti(o);
}

json karaoke_ara_yanit(karaoke::Ortak& o, double sn) {
  karaoke::ara(o, sn);
  return karaoke_durum_yaniti(o);
}

json karaoke_kapat_yanit(karaoke::Ortak& o) {
  karaoke::kapat(o);
  return karaoke_durum_yaniti(o);
}

json karaoke_ayar_yanit(karaoke::Ortak& o, std::optional<float> kulak, std::optional<float> gonder,
                        std::optional<std::int32_t> senkron_ms, std::optional<std::int32_t> transpoze) {
  // The optionals are handed on as they came, which keeps an absent setting distinct from one set
  // to 0.
  karaoke::ayarla(o, kulak, gonder, senkron_ms, transpoze);
  return karaoke_durum_yaniti(o);
}

// Choosing another program's audio is not offered on this platform.
json karaoke_uygulama_yanit(karaoke::Ortak& o) { return karaoke_durum_yaniti(o, "yalnizca Windows"); }
json karaoke_durum_yanit(karaoke::Ortak& o) { return karaoke_durum_yaniti(o); }
// An empty list in the usual reply shape, so a page can handle it without a special case.
json karaoke_uygulamalar_yanit() { return json{{"type", "karaoke_uygulamalar"}, {"liste", json::array()}}; }
// Changes nothing in the player: the current status goes back with a fixed failure text.
json karaoke_kendi_yanit(karaoke::Ortak& o) { return karaoke_durum_yaniti(o, "yalnizca Windows"); }

json zincir_durum_yanit(zincir::Ortak& o, const std::shared_ptr<akis::Ag>& ag) {
  const auto d = zincir::durum(o, ag);
  // The nested braces become objects only because each inner list is a pair starting with a
  // string; one entry of another shape would turn its level into an array. Keys here are
  // camelCase, such as "senkronMs", where the karaoke status has "senkron_ms".
  return {{"type", "zincir_durum"},
          {"durum",
           {{"acik", d.acik},
            {"karisiyor", d.karisiyor},
            {"seviye", f32_json(d.seviye)},
            {"senkronMs", d.senkron_ms},
            {"kaynak", d.kaynak ? json(*d.kaynak) : json(nullptr)},
            {"kaynakBagli", d.kaynak_bagli}}}};
}

json zincir_kaynak_yanit(zincir::Ortak& o, const std::shared_ptr<akis::Ag>& ag,
                         const std::optional<std::string>& kaynak) {
  // An empty optional is passed on as it is, and the status read next shows which source is then
  // set, null for none.
  zincir::kaynak_sec(o, ag, kaynak);
  return zincir_durum_yanit(o, ag);
}

json zincir_ayar_yanit(zincir::Ortak& o, const std::shared_ptr<akis::Ag>& ag, std::optional<float> seviye,
                       std::optional<std::int32_t> senkron_ms) {
  // Applying the settings does not involve the network; `ag` is needed only for the status that
  // follows.
  zincir::ayarla(o, seviye, senkron_ms);
  return zincir_durum_yanit(o, ag);
}

}  // namespace yanit
