// The VST3 scan and its cache file. This platform hosts no plug-ins: the scan finds
// nothing and says so, and the cache remembers that answer like any other.
#pragma once
#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>

namespace quvana::vst3_tarama {

using Json = nlohmann::json;

inline constexpr const char* kTaramaYok = "Eklenti taramasi yalnizca Windows surumunde var.";

// The scan result (`TaramaSonucu`), keys in the order the shell writes them.
Json tara();

// APPDATA/Quvana/vst3-tarama.json, creating the folder; none without APPDATA or when
// the folder cannot be made.
std::optional<std::filesystem::path> onbellek_yolu();

// Best effort: a failed write is logged, never reported.
void onbellek_yaz(const Json& sonuc);

// The cached result in its object form, or null when there is none or it is unreadable.
Json vst3_onbellek();

// A result read back: objects or arrays of values in key order, unknown keys ignored;
// nullopt when a required key is missing or of the wrong type.
std::optional<Json> sonuc_coz(const Json& j);

}  // namespace quvana::vst3_tarama
