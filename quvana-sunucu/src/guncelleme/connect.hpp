// The companion app's download link "/connect/indir.php": a redirect to the installer the
// update descriptor names, else to the fixed-name installer, so a download always starts.
#pragma once
#include <string>
#include <string_view>

namespace quvana::sunucu {

inline constexpr std::string_view kConnectSabitKurulum = "/downloads/QuvanaConnect_Kurulum.exe";

// True for "QuvanaConnect_Kurulum_<digit>[0-9A-Za-z._-]*.exe": a plain name, never a path.
bool connectKurulumAdi(std::string_view ad);

// The Location for the download: "/connect/guncelleme/<name>" when <dizin>/connect/guncelleme/
// paket.json is an object whose string "dosya" is a valid name of a file in that folder.
std::string connectIndirmeAdresi(const std::string& dizin);

}  // namespace quvana::sunucu
