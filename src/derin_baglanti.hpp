// Call deep links (quvana://g/{code}): the shell's link check and the pending-link file,
// which another program may leave for the next start. The file sits in the user's own
// runtime folder ($XDG_RUNTIME_DIR), else in the app's state folder: never a shared
// temporary folder, where another user could plant or swap it.
#pragma once
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace quvana::derin_baglanti {

inline constexpr const char* kDosyaAdi = "quvana-derin-baglanti.txt";
inline constexpr std::chrono::seconds kTazelik{300};

// 12..64 bytes, "quvana://g/" then ASCII letters and digits (one trailing "/" allowed).
bool gecerli(std::string_view metin);

std::filesystem::path dosya_yolu();

// Reads and deletes the file (whatever it holds); the link when it is fresh and valid.
std::optional<std::string> bekleyen(const std::filesystem::path& yol, std::chrono::system_clock::time_point simdi);

}  // namespace quvana::derin_baglanti
