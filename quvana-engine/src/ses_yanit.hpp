// Replies of the audio commands, each one JSON object carrying "type": the
// control side's view of the monitor session and the audio layer's records.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "audio/es_zinciri.hpp"
#include "audio/izleme.h"
#include "audio/karaoke_ortak.hpp"
#include "audio/olcum.h"
#include "audio/paylasilan.h"
#include "audio/temizlik.h"
#include "audio/types.h"

namespace yanit {

using json = nlohmann::json;

// A 32-bit float as JSON: its exact 64-bit widening, null when not finite.
json f32_json(float f);

json to_json_value(const audio::MonitorStats& s);
json to_json_value(const audio::BackendInfo& b);
json to_json_value(const audio::DeviceInfo& d);

json audio_backends_yanit();
json audio_devices_yanit(audio::Izleme& izleme, audio::Backend backend);
json start_monitor_yanit(audio::Izleme& izleme, const audio::MonitorConfig& ayar, audio::UcKurucu kurucu = {},
                         audio::Paylasilan paylasilan = {});
json stop_monitor_yanit(audio::Izleme& izleme);
json monitor_gain_yanit(audio::Izleme& izleme, float gain);
json monitor_stats_yanit(audio::Izleme& izleme);
json efekt_ayarla_yanit(audio::efekt::Degerler& d, const json& alanlar);
json gecikme_olc_yanit(audio::Izleme& izleme, audio::Olcer& olcer);
json gecikme_olc_durum_yanit(audio::Izleme& izleme, audio::Olcer& olcer);
json efekt_durum_yanit(const audio::efekt::Degerler& d);
json gurultu_yanit(audio::temizlik::Bayraklar& b, bool acik);

json karaoke_yukle_bas_yanit(karaoke::Ortak& o, const std::string& ad, std::uint64_t boy);
json karaoke_yukle_bitti_yanit(karaoke::Ortak& o);
json karaoke_oynat_yanit(karaoke::Ortak& o, bool acik);
json karaoke_ara_yanit(karaoke::Ortak& o, double sn);
json karaoke_kapat_yanit(karaoke::Ortak& o);
json karaoke_ayar_yanit(karaoke::Ortak& o, std::optional<float> kulak, std::optional<float> gonder,
                        std::optional<std::int32_t> senkron_ms, std::optional<std::int32_t> transpoze);
json karaoke_uygulama_yanit(karaoke::Ortak& o);
json karaoke_durum_yanit(karaoke::Ortak& o);
json karaoke_uygulamalar_yanit();
json karaoke_kendi_yanit(karaoke::Ortak& o);

// The peer-audio chain's commands; `ag`: the open peer network, or none.
json zincir_kaynak_yanit(zincir::Ortak& o, const std::shared_ptr<akis::Ag>& ag,
                         const std::optional<std::string>& kaynak);
json zincir_ayar_yanit(zincir::Ortak& o, const std::shared_ptr<akis::Ag>& ag, std::optional<float> seviye,
                       std::optional<std::int32_t> senkron_ms);
json zincir_durum_yanit(zincir::Ortak& o, const std::shared_ptr<akis::Ag>& ag);

}  // namespace yanit
