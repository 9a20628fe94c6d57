// The update watcher: a background thread that asks the update feed for a newer
// release, keeps the one it found as the pending update and tells the page
// ("guncelleme-var"); and the installer behind the page's "Güncelle" (simdi_guncelle).
// Nothing here installs anything by itself.
#pragma once
#include "guncelleme/guncelleyici.hpp"
#include "pencere/komut.hpp"
#include "pencere/pencere.hpp"

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace quvana::zorunlu_bekci {

using Json = nlohmann::json;
namespace fs = std::filesystem;

struct Bekleyen {
  std::string surum;
  std::vector<std::string> notlar;  // at most 12
  bool elle = false;                // the watcher always sets false
};
Json json(const Bekleyen& b);

inline constexpr std::size_t kEnCokNot = 12;
inline constexpr std::chrono::seconds kIlkBekleme{30}, kAralik{60};
inline constexpr std::chrono::seconds kDenetimSuresi{20}, kKurulumSuresi{1800};

// What the watcher and the installer need of the application.
struct Uyg {
  Json guncelleyici_ayari;  // the context's "updater" settings
  std::string surum;        // the running version
  std::function<void(const std::string&, const Json&)> yay;  // event to every page
  fs::path kurulum_dizini;                                   // the application's own folder
  std::string program_adi;                                   // the program's file name in it
  // Stops the engine, releases the single-instance registration, logs and starts
  // `program`; returns only when that failed (the text says why).
  std::function<std::string(const fs::path& program)> yeniden_baslat;
};
// The compiled settings, this program's folder from /proc/self/exe, events posted to
// the event loop; uygulamadan takes the settings of the running application's context.
Uyg derlenmis();
Uyg uygulamadan(pencere::Uygulama& app);

// Lines that start with "- ", text after the dash trimmed, blanks dropped, first 12.
std::vector<std::string> notlari_ayikla(const std::string& govde);

void baslat(pencere::Uygulama& app);
std::optional<Bekleyen> guncelleme_bekleyen();
bool duyuruldu_mu(const std::string& surum);
void duyur_bekleyen(const Uyg& app, const Bekleyen& b);
void log(const std::string& mesaj);

// The command body: an error text, or nothing (then the process is restarting).
std::optional<std::string> simdi_guncelle(const Uyg& app);

// guncelleme_bekleyen and simdi_guncelle.
void kaydet(pencere::KomutTablosu& t);

// Tests: forget the pending update and the failure memory.
void sifirla();

namespace platform {
std::variant<guncelleme::Guncelleyici, std::string> guncelleyici(const Uyg& app, std::chrono::seconds zaman_asimi);
void denetle(const Uyg& app);
void hata_yaz(const std::string& mesaj);
}  // namespace platform

}  // namespace quvana::zorunlu_bekci
