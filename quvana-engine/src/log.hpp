// The engine log: one line per call appended to engine.log.
#pragma once

#include <filesystem>
#include <string_view>

// `log` cannot name a namespace beside the C library's log(), hence gunluk.
namespace gunluk {

// Appends "[<unix seconds>] [ENGINE] <message>" and a line feed. Never fails,
// never throws; any thread may call it (not the audio data callbacks).
void log(std::string_view mesaj);

// The per-user base folder: LOCALAPPDATA when set, else $XDG_STATE_HOME, else
// ~/.local/state. Never a shared temporary folder.
std::filesystem::path kullanici_klasoru();

// The folder engine.log lives in, worked out from the environment now.
std::filesystem::path klasor();

}  // namespace gunluk
