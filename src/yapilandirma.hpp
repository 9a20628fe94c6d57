// The application context: identity, the main window, grants, plug-in settings,
// the default icon and the embedded page files, all fixed at build time.
#pragma once
#include "pencere/baglam.hpp"

#include <stdexcept>

namespace quvana::yapilandirma {

inline constexpr const char* kSurum = "2.6.629";

struct BaglamHatasi : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Builds the context from the compiled values and the page table; throws
// BaglamHatasi when a built-in value is invalid.
pencere::Baglam baglam_olustur(varlik::Tablo sayfa);

// The updater's settings: the feed on the update host and the public key.
nlohmann::json guncelleyici_ayari();

// The same check the build makes of the version: major.minor.patch only.
bool semver_mi(const std::string& s);

// The 32 x 32 RGBA default icon.
pencere::Simge varsayilan_simge();

}  // namespace quvana::yapilandirma
