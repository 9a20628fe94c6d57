/*
 * Checks call links and takes a pending one from a file left for the next start. A caller gets the
 * path from dosya_yolu and passes it with the current time to bekleyen, which reads the file,
 * deletes it, and lets gecerli judge the trimmed text.
 */
#include "derin_baglanti.hpp"
#include "ws_streamer.hpp"

#include <glib.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quvana::derin_baglanti {

namespace fs = std::filesystem;

bool gecerli(std::string_view metin) {
  constexpr std::string_view onek = "quvana://g/";
  if (metin.size() < 12 || metin.size() > 64 || !metin.starts_with(onek)) return false;
  auto kod = metin.substr(onek.size());
  if (kod.ends_with('/')) kod.remove_suffix(1);
  if (kod.empty()) return false;
  for (char c : kod)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  return true;
}

fs::path dosya_yolu() {
  const char* r = g_getenv("XDG_RUNTIME_DIR");
  if (r && *r && g_path_is_absolute(r)) return fs::path(r) / kDosyaAdi;
  return ws_streamer::klasor() / kDosyaAdi;
}

std::optional<std::string> bekleyen(const fs::path& yol, std::chrono::system_clock::time_point simdi) {
  // A link in place of the file is neither followed nor read.
  int fd = ::open(yol.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  std::string metin;
  bool taze = false, okundu = false;
  if (fd >= 0) {
    struct stat st {};
    // O_NONBLOCK keeps a FIFO at this path from stalling the open; this test then refuses it.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
      auto zaman = std::chrono::system_clock::time_point(std::chrono::seconds(st.st_mtim.tv_sec) +
                                                         std::chrono::nanoseconds(st.st_mtim.tv_nsec));
      // A modification time in the future counts as stale; an age of exactly kTazelik still
      // passes.
      taze = zaman <= simdi && simdi - zaman <= kTazelik;
      // A valid link is at most 64 bytes: more is read only to be thrown away.
      char tampon[1024];
      ssize_t n = ::read(fd, tampon, sizeof tampon);
      okundu = n >= 0;
      if (okundu) metin.assign(tampon, static_cast<std::size_t>(n));
    }
    ::close(fd);
  }
  std::error_code e;
  // Runs on every outcome, so a link is offered at most once when removal succeeds.
  fs::remove(yol, e);
  if (!okundu || !taze) return std::nullopt;
  auto bas = metin.find_first_not_of(" \t\r\n\f\v");
  if (bas == std::string::npos) return std::nullopt;
  metin = metin.substr(bas, metin.find_last_not_of(" \t\r\n\f\v") - bas + 1);
  if (!gecerli(metin)) return std::nullopt;
  return metin;
}

}  // namespace quvana::derin_baglanti
