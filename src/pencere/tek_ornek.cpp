/*
 * Lets one process per folder run by taking an flock on a lock file, and passes a later start's
 * arguments to the lock holder over a Unix socket as one line of JSON. al comes first: it either
 * takes the lock and binds the socket, or connects, sends its arguments and returns false. dinle
 * then watches the socket from the GLib main loop, where a handler reads the line, answers with
 * one byte and calls the stored callback.
 */
#include "pencere/tek_ornek.hpp"

#include <glib-unix.h>
#include <glib.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace quvana::pencere {

namespace {

// Checked before each read, so a message can pass it by less than one 4096-byte buffer; an array
// cut off here no longer parses and is dropped.
constexpr std::size_t kEnCok = 64 * 1024;

bool adres_kur(const std::string& yol, sockaddr_un& a) {
  std::memset(&a, 0, sizeof a);
  a.sun_family = AF_UNIX;
  // The closing NUL must fit as well: with Linux's 108-byte sun_path the longest usable path is
  // 107 bytes.
  if (yol.size() >= sizeof a.sun_path) return false;
  std::memcpy(a.sun_path, yol.c_str(), yol.size() + 1);
  return true;
}

// A private folder of ours: made 0700, refused when it is a link or someone else's.
bool ozel_dizin(const std::string& d) {
  if (g_mkdir_with_parents(d.c_str(), 0700) != 0) return false;
  struct stat st {};
  if (lstat(d.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid()) return false;
  if ((st.st_mode & 077) != 0) chmod(d.c_str(), 0700);
  return true;
}

}  // namespace

TekOrnek::TekOrnek(std::string dizin) : dizin_(std::move(dizin)) {}

TekOrnek::~TekOrnek() { birak(); }

std::string TekOrnek::varsayilan_dizin(const std::string& kimlik) {
  const char* r = g_getenv("XDG_RUNTIME_DIR");
  if (r && *r) return std::string(r) + "/" + kimlik;
  return std::string(g_get_tmp_dir()) + "/" + kimlik + "-" + std::to_string(getuid());
}

bool TekOrnek::al(const std::vector<std::string>& argumanlar) {
  if (!ozel_dizin(dizin_)) {
    g_warning("single instance: cannot use %s; running without it", dizin_.c_str());
    return true;
  }
  std::string kilit = dizin_ + "/tek-ornek.kilit", soket = dizin_ + "/tek-ornek.soket";
  kilit_ = open(kilit.c_str(), O_CREAT | O_RDWR | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (kilit_ < 0) {
    g_warning("single instance: cannot open %s; running without it", kilit.c_str());
    return true;
  }
  sockaddr_un a;
  if (!adres_kur(soket, a)) return true;
  // The lock, not the socket file, decides who is first. The kernel drops it when its holder dies,
  // so a socket file left by a crash can be removed here before bind, which would fail on an
  // existing path.
  if (flock(kilit_, LOCK_EX | LOCK_NB) == 0) {
    unlink(soket.c_str());
    soket_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (soket_ >= 0 && (bind(soket_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || listen(soket_, 8) != 0)) {
      close(soket_);
      soket_ = -1;
    }
    if (soket_ >= 0) chmod(soket.c_str(), 0600);
    return true;
  }
  close(kilit_);
  kilit_ = -1;
  // Another instance holds the lock: hand it our arguments. It may still be binding.
  std::string ileti = nlohmann::json(argumanlar).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  // At most 50 tries 100 ms apart, about five seconds, to cover the gap between the other process
  // taking the lock and listening.
  for (int deneme = 0; deneme < 50; ++deneme) {
    int s = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0) break;
    if (connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) {
      std::size_t gonderilen = 0;
      while (gonderilen < ileti.size()) {
        auto n = send(s, ileti.data() + gonderilen, ileti.size() - gonderilen, MSG_NOSIGNAL);
        if (n <= 0) break;
        gonderilen += std::size_t(n);
      }
      shutdown(s, SHUT_WR);
      char c;
      (void)!recv(s, &c, 1, 0);  // wait until the running instance has read it
      close(s);
      return false;
    }
    close(s);
    g_usleep(100 * 1000);
  }
  return false;
}

void TekOrnek::dinle(std::function<void(std::vector<std::string>)> f) {
  geri_ = std::move(f);
  // A second call only swaps the callback, as the watch already exists.
  if (soket_ < 0 || kaynak_) return;
  kaynak_ = g_unix_fd_add(
      soket_, G_IO_IN,
      [](gint fd, GIOCondition, gpointer d) -> gboolean {
        auto* t = static_cast<TekOrnek*>(d);
        int c = accept4(fd, nullptr, nullptr, SOCK_CLOEXEC);
        if (c < 0) return G_SOURCE_CONTINUE;
        ucred kim{};
        socklen_t boy = sizeof kim;
        if (getsockopt(c, SOL_SOCKET, SO_PEERCRED, &kim, &boy) != 0 || kim.uid != getuid()) {
          close(c);
          return G_SOURCE_CONTINUE;
        }
        // This handler blocks the event loop while it reads, so each recv gives up after two
        // seconds of silence.
        timeval sure{2, 0};
        setsockopt(c, SOL_SOCKET, SO_RCVTIMEO, &sure, sizeof sure);
        std::string veri;
        char tampon[4096];
        while (veri.size() < kEnCok) {
          auto n = recv(c, tampon, sizeof tampon, 0);
          if (n <= 0) break;
          veri.append(tampon, std::size_t(n));
          if (veri.back() == '\n') break;
        }
        (void)!send(c, "1", 1, MSG_NOSIGNAL);
        close(c);
        // Parsing without exceptions gives a discarded value on bad input, which is_array then
        // rejects.
        auto j = nlohmann::json::parse(veri, nullptr, false);
        if (!j.is_array()) return G_SOURCE_CONTINUE;
        std::vector<std::string> argumanlar;
        for (auto& e : j)
          if (e.is_string()) argumanlar.push_back(e.get<std::string>());
        if (t->geri_) t->geri_(std::move(argumanlar));
        return G_SOURCE_CONTINUE;
      },
      this);
}

// The watch goes before its descriptor is closed. The lock goes last: were it released earlier, a
// new process could bind its socket and have that file unlinked here.
void TekOrnek::birak() {
  if (kaynak_) {
    g_source_remove(kaynak_);
    kaynak_ = 0;
  }
  if (soket_ >= 0) {
    close(soket_);
    soket_ = -1;
    unlink((dizin_ + "/tek-ornek.soket").c_str());
  }
  if (kilit_ >= 0) {
    close(kilit_);
    kilit_ = -1;
  }
}

}  // namespace quvana::pencere
