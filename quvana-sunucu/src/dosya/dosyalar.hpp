// Uploaded files: stored under the data folder with generated names (never a name or
// path from the request), served back read-only.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace quvana::sunucu {

struct DosyaAyarlari {
  std::string dizin;                     // e.g. DATA/dosyalar
  std::size_t en_cok = 25u << 20;        // bytes per file
};

// A "Range" header over a file of `boyut` bytes. Only one "bytes=" range is served in part
// (media players seek with it); anything else gets the whole file, as HTTP allows.
struct Aralik {
  enum Tur { Tamami, Parca, Karsilanamaz } tur = Tamami;
  std::size_t bas = 0, son = 0;  // inclusive, for Parca
};
Aralik aralikCoz(std::string_view baslik, std::size_t boyut);

class Dosyalar {
 public:
  explicit Dosyalar(DosyaAyarlari ayar);
  // Stores the bytes; answers the relative address "uploads/<name>" or nullopt with hata.
  std::optional<std::string> kaydet(std::string_view tur, const std::string& veri, std::string& hata);
  // Content and media type of "uploads/<name>", or nullopt.
  std::optional<std::pair<std::string, std::string>> oku(std::string_view yol) const;
  std::size_t sinir() const { return ayar_.en_cok; }
  const std::string& dizin() const { return ayar_.dizin; }

  // Media type -> file extension for the types kept as they are; others are stored as "bin".
  static std::string uzanti(std::string_view tur);
  static std::string turu(std::string_view uzanti);

 private:
  DosyaAyarlari ayar_;
};

}  // namespace quvana::sunucu
