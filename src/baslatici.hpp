// The launcher installation around the shell: the folder that holds "Quvana.exe" with the
// shell in its "app" subfolder, the look file and the plug-in update marker the shell
// keeps there for the launcher, and the plug-in update loop.
#pragma once
#include "pencere/pencere.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <variant>

namespace quvana::baslatici {

// The launcher folder of a program at `program`, or nothing.
std::optional<std::filesystem::path> kurulum_koku(const std::filesystem::path& program);
// The running program's, looked up afresh each time.
std::optional<std::filesystem::path> kurulum_koku();

// Nothing on success, else the error text. `kok` is the launcher folder, if any.
std::optional<std::string> baslatici_gorunumu_yaz(const std::string& icerik, const std::optional<std::filesystem::path>& kok);
// Updates on after the change, or the error text.
std::variant<bool, std::string> vst_guncelleme_ayarla(bool acik, const std::optional<std::filesystem::path>& kok);
// Nothing without a launcher folder.
std::optional<bool> vst_guncelleme_durumu(const std::optional<std::filesystem::path>& kok);

}  // namespace quvana::baslatici

namespace quvana::vst_guncelleme {

struct Kuruldu {
  std::string surum;
};
struct Guncel {};
struct Kilitli {};
struct Kapali {};
struct Hata {
  std::string metin;
};
using Sonuc = std::variant<Kuruldu, Guncel, Kilitli, Kapali, Hata>;

// Kuruldu("2.1"), Guncel, ... as the debug log writes it.
std::string yaz(const Sonuc& s);

// The loop thread, only inside a launcher installation.
void baslat(pencere::Uygulama& app);

}  // namespace quvana::vst_guncelleme
