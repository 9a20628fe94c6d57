// The shell's diagnostic logs: debug.log, the page's per-area files in gunluk/,
// and the tail of the engine's engine.log. No operation reports a failure.
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quvana::ws_streamer {

inline constexpr std::uintmax_t kDebugSiniri = 10 * 1024 * 1024;
inline constexpr std::uintmax_t kAlanSiniri = 2 * 1024 * 1024;

// One record of the page's log batch.
struct GunlukSatiri {
  std::string a;  // area
  std::string s;  // "bilgi", "uyari", "hata"
  std::string m;  // message
  std::optional<std::uint64_t> z;  // ms since 1970
};

// Quvana/QuvanaDesktop below LOCALAPPDATA, else below the user's state folder
// ($XDG_STATE_HOME or ~/.local/state); created 0700 when missing.
std::filesystem::path klasor();

void log_to_file(std::string_view mesaj);
void gunluk_yaz(const std::vector<GunlukSatiri>& satirlar);
std::vector<std::string> motor_kuyrugu(std::uint32_t adet);
void dondur(const std::filesystem::path& yol, std::uintmax_t sinir);

// The area a record is filed under: its own name, or "genel".
std::string alan_adi(std::string_view a);

}  // namespace quvana::ws_streamer
