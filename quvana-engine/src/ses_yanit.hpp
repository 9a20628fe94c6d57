// Replies of the audio commands, each one JSON object carrying "type": the
// control side's view of the monitor session and the audio layer's records.
#pragma once

#include <nlohmann/json.hpp>

#include "audio/izleme.h"
#include "audio/olcum.h"
#include "audio/paylasilan.h"
#include "audio/types.h"

namespace yanit {

using json = nlohmann::json;

json audio_backends_yanit();
json audio_devices_yanit(audio::Izleme& izleme, audio::Backend backend);
json start_monitor_yanit(audio::Izleme& izleme, const audio::MonitorConfig& ayar, audio::UcKurucu kurucu = {},
                         audio::Paylasilan paylasilan = {});
json stop_monitor_yanit(audio::Izleme& izleme);
json monitor_gain_yanit(audio::Izleme& izleme, float gain);
json monitor_stats_yanit(audio::Izleme& izleme);
json efekt_ayarla_yanit(const json& alanlar);
json gecikme_olc_yanit(audio::Izleme& izleme, audio::Olcer& olcer);
json gecikme_olc_durum_yanit(audio::Izleme& izleme, audio::Olcer& olcer);
json efekt_durum_yanit();

}  // namespace yanit
