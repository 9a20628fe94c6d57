/*
 * Stores uploaded bytes under random names in one folder, reads them back by relative address, and
 * parses Range headers for partial answers. kaydet derives the extension from the declared media
 * type and oku derives the type back from the extension, so the table below is what links the two
 * and no separate metadata is kept. oku accepts just the name shape that kaydet produces. The size
 * limit in ayar_ applies on writing and again on reading.
 */
#include "dosya/dosyalar.hpp"

#include <sodium.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <stdexcept>

namespace quvana::sunucu {

namespace {
struct Tur {
  const char* tur;
  const char* uzanti;
};
// Only types that browsers will not run as a page of the server's origin.
constexpr std::array<Tur, 16> TURLER = {{
    {"image/jpeg", "jpg"}, {"image/png", "png"},  {"image/webp", "webp"}, {"image/gif", "gif"},
    {"audio/mpeg", "mp3"}, {"audio/wav", "wav"},  {"audio/ogg", "ogg"},   {"audio/webm", "weba"},
    {"audio/flac", "flac"}, {"video/mp4", "mp4"}, {"video/webm", "webm"}, {"application/pdf", "pdf"},
    {"application/zip", "zip"}, {"text/plain", "txt"}, {"application/json", "json"},
    {"application/octet-stream", "bin"},
}};
}  // namespace

// Malformed headers return the default value, Tamami. With boyut 1000, "bytes=-200" gives 800 to
// 999, "bytes=900-" and "bytes=900-5000" both give 900 to 999, and "bytes=1000-" gives
// Karsilanamaz.
Aralik aralikCoz(std::string_view baslik, std::size_t boyut) {
  constexpr std::string_view ON = "bytes=";
  if (!baslik.starts_with(ON)) return {};
  auto deger = baslik.substr(ON.size());
  auto tire = deger.find('-');
  if (tire == std::string_view::npos || deger.find(',') != std::string_view::npos) return {};
  auto sayi = [](std::string_view m, std::size_t& n) {
    if (m.empty()) return false;
    auto [son, hata] = std::from_chars(m.data(), m.data() + m.size(), n);
    // from_chars stops at the first non-digit, so "12x" is caught by the end check; a number too
    // large for size_t sets hata.
    return hata == std::errc{} && son == m.data() + m.size();
  };
  std::size_t a = 0, b = 0;
  auto sol = deger.substr(0, tire), sag = deger.substr(tire + 1);
  if (sol.empty()) {  // the last `b` bytes
    if (!sayi(sag, b)) return {};
    if (b == 0 || boyut == 0) return {Aralik::Karsilanamaz};
    return {Aralik::Parca, boyut - std::min(b, boyut), boyut - 1};
  }
  if (!sayi(sol, a)) return {};
  // For an empty file b becomes 0 instead of wrapping around; the a >= boyut test then answers
  // Karsilanamaz.
  if (sag.empty()) b = boyut ? boyut - 1 : 0;
  else if (!sayi(sag, b) || b < a) return {};
  if (a >= boyut) return {Aralik::Karsilanamaz};
  return {Aralik::Parca, a, std::min(b, boyut - 1)};
}

Dosyalar::Dosyalar(DosyaAyarlari ayar) : ayar_(std::move(ayar)) {
  if (sodium_init() < 0) throw std::runtime_error("libsodium baslatilamadi");
  ::mkdir(ayar_.dizin.c_str(), 0700);
}

// Cuts parameters first, so "audio/webm; codecs=opus" yields "weba". The comparison is
// case-sensitive.
std::string Dosyalar::uzanti(std::string_view tur) {
  auto noktali = tur.find(';');
  if (noktali != std::string_view::npos) tur = tur.substr(0, noktali);
  while (!tur.empty() && tur.back() == ' ') tur.remove_suffix(1);
  for (const auto& t : TURLER)
    if (tur == t.tur) return t.uzanti;
  return "bin";
}

std::string Dosyalar::turu(std::string_view uzanti) {
  for (const auto& t : TURLER)
    if (uzanti == t.uzanti) return t.tur;
  return "application/octet-stream";
}

std::optional<std::string> Dosyalar::kaydet(std::string_view tur, const std::string& veri, std::string& hata) {
  if (veri.empty()) {
    hata = "Dosya boş";
    return std::nullopt;
  }
  if (veri.size() > ayar_.en_cok) {
    hata = "Dosya çok büyük";
    return std::nullopt;
  }
  // 16 random bytes become 32 hex digits plus the terminator; oku insists on exactly that length.
  unsigned char r[16];
  randombytes_buf(r, sizeof r);
  char hex[33];
  sodium_bin2hex(hex, sizeof hex, r, sizeof r);
  std::string ad = std::string(hex) + "." + uzanti(tur);
  std::string yol = ayar_.dizin + "/" + ad;
  // O_EXCL makes a name that already exists fail instead of overwriting the stored file.
  int fd = ::open(yol.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    hata = "Dosya kaydedilemedi";
    return std::nullopt;
  }
  std::size_t yazilan = 0;
  while (yazilan < veri.size()) {
    auto n = ::write(fd, veri.data() + yazilan, veri.size() - yazilan);
    if (n <= 0 && errno != EINTR) break;
    if (n > 0) yazilan += static_cast<std::size_t>(n);
  }
  ::close(fd);
  // A partly written file is removed, so the folder does not keep truncated content under a valid
  // name.
  if (yazilan != veri.size()) {
    ::unlink(yol.c_str());
    hata = "Dosya kaydedilemedi";
    return std::nullopt;
  }
  return "uploads/" + ad;
}

std::optional<std::pair<std::string, std::string>> Dosyalar::oku(std::string_view yol) const {
  // "uploads/" + 32 hex digits + "." + a known extension, nothing else.
  if (!yol.starts_with("uploads/")) return std::nullopt;
  auto ad = yol.substr(8);
  auto nokta = ad.find('.');
  // Also covers a name without a dot, since npos is not 32 either.
  if (nokta != 32) return std::nullopt;
  for (char c : ad.substr(0, 32))
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return std::nullopt;
  // The rest must equal a table extension in full, which rules out slashes and further dots.
  auto uz = ad.substr(33);
  bool bilinen = false;
  for (const auto& t : TURLER) bilinen = bilinen || uz == t.uzanti;
  if (!bilinen) return std::nullopt;
  std::string tam = ayar_.dizin + "/" + std::string(ad);
  int fd = ::open(tam.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  // Checked on the open descriptor, so the answer concerns the very file being read, and the size
  // is bounded before the buffer is allocated.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || static_cast<std::size_t>(st.st_size) > ayar_.en_cok) {
    ::close(fd);
    return std::nullopt;
  }
  std::string icerik(static_cast<std::size_t>(st.st_size), '\0');
  std::size_t okunan = 0;
  while (okunan < icerik.size()) {
    auto n = ::read(fd, icerik.data() + okunan, icerik.size() - okunan);
    if (n <= 0) break;
    okunan += static_cast<std::size_t>(n);
  }
  ::close(fd);
  // A file that shrank after fstat, or a read error, gives no content instead of a zero-padded
  // tail.
  if (okunan != icerik.size()) return std::nullopt;
  return std::pair{std::move(icerik), turu(uz)};
}

}  // namespace quvana::sunucu
