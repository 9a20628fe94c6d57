// The updater: reads the update feed, downloads the offered package, verifies it
// (size, SHA-256 digest, minisign signature) and installs it over the application's
// own install folder. Every failure is a display text.
//
// Feed (JSON): "version" (or "name"), "notes", "pub_date", and "platforms" keyed
// "linux-x86_64" whose value (or the top level, for a one-platform feed) holds "url",
// "signature" (the minisign signature file, as text or base64), "size" (bytes) and
// "sha256" (hex). A 204 answer means no update.
//
// A package is a tar archive (gzip, xz or plain) of the install folder's files.
#pragma once
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>

namespace quvana::guncelleme {

namespace fs = std::filesystem;

struct Giris {
  std::string url, imza, sha256;
  std::uint64_t boyut = 0;
};

struct Guncelleme {
  std::string surum;
  std::string notlar;  // the feed's notes, empty when absent
  Giris giris;
};

// Semantic-version precedence: negative, 0 or positive; nothing when either is not a version.
std::optional<int> surum_karsilastir(const std::string& a, const std::string& b);

// The platform key this build looks for in the feed.
std::string platform_anahtari();

// A check's answer: an update, no update (nullopt), or a failure text.
using Denetim = std::variant<std::optional<Guncelleme>, std::string>;

// The feed's body read against the running version.
Denetim besleme_oku(const std::string& govde, const std::string& mevcut);

class Guncelleyici {
 public:
  // From the application's "updater" settings ("endpoints", "pubkey"); a failure text
  // when they do not give a feed address and a usable public key.
  static std::variant<Guncelleyici, std::string> olustur(const nlohmann::json& ayar, std::string mevcut_surum,
                                                        std::chrono::seconds zaman_asimi);

  Denetim denetle() const;

  // Download, verify and install; nothing on success, else the failure text. The
  // install folder is left as it was unless the whole new content is in place.
  std::optional<std::string> indir_ve_kur(const Giris& g, const fs::path& kurulum_dizini,
                                          const std::string& program_adi) const;

  // The steps, for tests.
  std::optional<std::string> indir(const Giris& g, std::string& govde) const;
  std::optional<std::string> dogrula(const Giris& g, const std::string& govde) const;

 private:
  Guncelleyici() = default;
  std::string besleme_, anahtar_, mevcut_;
  std::chrono::seconds zaman_asimi_{20};
};

// Replaces `dizin` with the package's files: unpacked beside it, checked to hold
// `program_adi`, flushed to disk, then swapped in with one rename. Nothing on success.
std::optional<std::string> paketi_kur(const std::string& paket, const fs::path& dizin, const std::string& program_adi);

}  // namespace quvana::guncelleme
