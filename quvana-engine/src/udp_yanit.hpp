// The engine's nine network commands on the control side: what each does to
// the network and the reply it gives, with or without an open network.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ag.hpp"
#include "komut.hpp"

namespace yanit {

using json = nlohmann::json;
using akis::Ag;
using akis::DurumKaydi;

// The commands' own records, as the reader builds them.
using EsGirdisi = komut::UdpEs;
using AktariciGirdisi = komut::AktariciBilgisi;

// `ag` may be null (not open yet, or the opening failed).
json udp_bilgi(const std::shared_ptr<Ag>& ag);
json udp_esler(const std::shared_ptr<Ag>& ag, const std::vector<EsGirdisi>& esler);
json udp_kazanc(const std::shared_ptr<Ag>& ag, const std::optional<std::string>& kimlik, float gain, float pan,
                float parlak);
json udp_kip(akis::Anahtarlar& a, std::uint8_t kip);
json udp_uyarlanir(akis::Anahtarlar& a, bool acik);
// `gonder`: the network slot's send switch.
json udp_gonder(std::atomic<bool>& gonder, bool acik);
json udp_durum(const std::shared_ptr<Ag>& ag);
json udp_seviye(const std::shared_ptr<Ag>& ag);
json udp_aktarici(const std::shared_ptr<Ag>& ag, const std::optional<std::string>& adres,
                  const std::optional<std::string>& bilet, bool gizli,
                  const std::optional<std::vector<AktariciGirdisi>>& aktaricilar);

// A level for udp_seviye: 3 decimals (half away from zero), at most 4; NaN and
// +inf give 4, -inf gives null.
json seviye_degeri(float seviye);
json durum_json(const DurumKaydi& d);

}  // namespace yanit
