#include "log.hpp"
#include "utf8.hpp"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>

namespace gunluk {

namespace {

// The base folder: LOCALAPPDATA when set, else the per-user state folder
// (never a shared temporary folder, where another user could plant links).
std::string taban() {
  if (const char* l = std::getenv("LOCALAPPDATA"); l && utf8::gecerli(l)) return l;
  if (const char* x = std::getenv("XDG_STATE_HOME"); x && x[0] == '/') return x;
  const char* ev = std::getenv("HOME");
  if (!ev || !*ev) {
    if (const passwd* p = getpwuid(getuid())) ev = p->pw_dir;
  }
  std::string yol(ev ? ev : "");
  yol += "/.local/state";
  return yol;
}

// Opens (creating with 0700) the folder `ad` below `ust`, refusing links.
int alt_klasor(int ust, const char* ad) {
  mkdirat(ust, ad, 0700);
  return openat(ust, ad, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

}  // namespace

std::filesystem::path kullanici_klasoru() { return taban(); }

std::filesystem::path klasor() { return std::filesystem::path(taban()) / "Quvana" / "QuvanaDesktop"; }

void log(std::string_view mesaj) {
  std::string t = taban();
  int kok = AT_FDCWD;
  if (!t.empty()) {
    // Parents of the base folder: created as needed, private.
    std::error_code e;
    std::filesystem::path p(t);
    if (!std::filesystem::exists(p, e)) {
      std::filesystem::create_directories(p, e);
      chmod(t.c_str(), 0700);
    }
    kok = open(t.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (kok < 0) return;
  }
  int quvana = alt_klasor(kok, "Quvana");
  if (kok != AT_FDCWD) close(kok);
  if (quvana < 0) return;
  int masaustu = alt_klasor(quvana, "QuvanaDesktop");
  close(quvana);
  if (masaustu < 0) return;
  int fd = openat(masaustu, "engine.log", O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  close(masaustu);
  if (fd < 0) return;
  auto simdi = std::chrono::system_clock::now().time_since_epoch();
  auto sn = std::chrono::duration_cast<std::chrono::seconds>(simdi).count();
  std::string satir = "[";
  satir += std::to_string(sn < 0 ? 0 : sn);
  satir += "] [ENGINE] ";
  satir.append(mesaj);
  satir += '\n';
  // One write per line, so concurrent lines never interleave.
  [[maybe_unused]] auto yazilan = write(fd, satir.data(), satir.size());
  close(fd);
}

}  // namespace gunluk
