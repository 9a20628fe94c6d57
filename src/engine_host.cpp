#include "engine_host.hpp"

#include "ws_streamer.hpp"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <sodium.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <future>
#include <mutex>
#include <system_error>
#include <thread>

extern char** environ;

namespace quvana::engine_host {

namespace fs = std::filesystem;

namespace {

struct Cocuk {
  pid_t pid = -1;
  bool bitti = false;  // reaped: the pid may belong to someone else now
  std::uint64_t nesil = 0;  // which start made it
};

std::mutex& kilit() {
  static std::mutex m;
  return m;
}
std::optional<Cocuk>& ENGINE_PROCESS() {
  static std::optional<Cocuk> c;
  return c;
}
std::optional<fs::path>& yol_ayari() {
  static std::optional<fs::path> y;
  return y;
}

// Polls the child without waiting; reaps it once it has exited.
bool hala_calisiyor(Cocuk& c) {
  if (c.bitti) return false;
  int durum = 0;
  pid_t r = waitpid(c.pid, &durum, WNOHANG);
  if (r == 0) return true;
  c.bitti = true;  // exited, or not our child any more
  return false;
}

// Reaps the child as soon as it exits, so a dead engine never lingers as a
// zombie until someone asks about it. It waits without reaping and reaps under
// the lock, so the pid never goes stale while stop() may still signal it.
void bekci_kur(pid_t pid, std::uint64_t nesil) {
  try {
    std::thread([pid, nesil] {
      siginfo_t bilgi{};
      while (waitid(P_PID, static_cast<id_t>(pid), &bilgi, WEXITED | WNOWAIT) != 0 && errno == EINTR) {
      }
      std::lock_guard l(kilit());
      auto& c = ENGINE_PROCESS();
      if (c && c->nesil == nesil) hala_calisiyor(*c);
    }).detach();
  } catch (const std::system_error&) {
    // Without a watcher the child is reaped at the next query instead.
  }
}

// The parent-death signal follows the thread that forked, not the process, so
// every engine is forked from one thread that lives as long as the shell.
class Dogurucu {
 public:
  Dogurucu() : is_(boost::asio::make_work_guard(ctx_)) {
    std::thread([this] { ctx_.run(); }).detach();
  }
  template <class F>
  auto calistir(F f) -> decltype(f()) {
    std::packaged_task<decltype(f())()> gorev(std::move(f));
    auto sonuc = gorev.get_future();
    boost::asio::post(ctx_, [&gorev] { gorev(); });
    return sonuc.get();
  }

 private:
  boost::asio::io_context ctx_;
  boost::asio::executor_work_guard<boost::asio::io_context::executor_type> is_;
};

Dogurucu& dogurucu() {
  // Never destroyed: its thread may still be parked in run() at exit.
  static Dogurucu* d = new Dogurucu();
  return *d;
}

struct Dogum {
  pid_t pid = -1;
  int hata = 0;
};

Dogum dogur(const fs::path& yol, std::uint16_t p) {
  // Everything the child needs is built before fork: no allocation after it.
  std::string dosya = yol.string();
  std::string port_arg = "--port=" + std::to_string(p);
  const pid_t ebeveyn = getpid();
  std::string ebeveyn_arg = "--parent-pid=" + std::to_string(ebeveyn);
  std::vector<char*> argv{dosya.data(), port_arg.data(), ebeveyn_arg.data(), nullptr};

  // The rest of the shell's environment passes on as it is: the user's STUN and
  // LAN-probe settings reach the engine this way.
  std::string jeton_satiri = std::string(kJetonDegiskeni) + "=" + jeton();
  const std::string onek = std::string(kJetonDegiskeni) + "=";
  std::vector<char*> envp;
  for (char** e = environ; e && *e; ++e)
    if (std::strncmp(*e, onek.c_str(), onek.size()) != 0) envp.push_back(*e);
  envp.push_back(jeton_satiri.data());
  envp.push_back(nullptr);

  // Reports an exec failure back through a close-on-exec pipe.
  int boru[2];
  if (pipe2(boru, O_CLOEXEC) != 0) return {-1, errno};

  pid_t pid = fork();
  if (pid < 0) {
    int h = errno;
    close(boru[0]);
    close(boru[1]);
    return {-1, h};
  }
  if (pid == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The shell may have died between fork and prctl.
    if (getppid() != ebeveyn) _exit(127);
    sigset_t bos;
    sigemptyset(&bos);
    sigprocmask(SIG_SETMASK, &bos, nullptr);
    // Standard streams are inherited; nothing else of the shell's is.
    if (boru[1] != 3) {
      dup2(boru[1], 3);
      fcntl(3, F_SETFD, FD_CLOEXEC);
    }
    close_range(4, ~0U, 0);
    execve(argv[0], argv.data(), envp.data());
    int h = errno;
    ssize_t yazilan = write(3, &h, sizeof h);
    (void)yazilan;
    _exit(127);
  }
  close(boru[1]);
  int h = 0;
  ssize_t n;
  do n = read(boru[0], &h, sizeof h);
  while (n < 0 && errno == EINTR);
  close(boru[0]);
  if (n == sizeof h) {
    waitpid(pid, nullptr, 0);
    return {-1, h};
  }
  return {pid, 0};
}

}  // namespace

std::vector<fs::path> aday_yollar(const fs::path& kendi_yolu) {
  std::vector<fs::path> v;
  if (kendi_yolu.empty() || !kendi_yolu.has_parent_path()) return v;
  fs::path dizin = kendi_yolu.parent_path();
  v.push_back(dizin / kMotorAdi);
  v.push_back(dizin.parent_path() / kMotorAdi / kMotorAdi);
  return v;
}

std::optional<fs::path> motoru_bul(const fs::path& kendi_yolu) {
  for (auto& a : aday_yollar(kendi_yolu)) {
    std::error_code ec;
    if (fs::is_regular_file(a, ec) && access(a.c_str(), X_OK) == 0) return a;
  }
  return std::nullopt;
}

std::uint16_t port() {
  const char* d = std::getenv(kPortDegiskeni);
  if (!d || !*d) return kPort;
  unsigned v = 0;
  auto [son, hata] = std::from_chars(d, d + std::strlen(d), v);
  if (hata != std::errc{} || *son != '\0' || v == 0 || v > 65535) return kPort;
  return static_cast<std::uint16_t>(v);
}

const std::string& jeton() {
  static const std::string j = [] {
    if (sodium_init() < 0) std::abort();
    unsigned char bayt[32];
    randombytes_buf(bayt, sizeof bayt);
    char hex[sizeof bayt * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, bayt, sizeof bayt);
    sodium_memzero(bayt, sizeof bayt);
    return std::string(hex);
  }();
  return j;
}

void motor_yolu_ayarla(std::optional<fs::path> yol) {
  std::lock_guard l(kilit());
  yol_ayari() = std::move(yol);
}

void start() {
  std::lock_guard l(kilit());
  auto& c = ENGINE_PROCESS();
  if (c && hala_calisiyor(*c)) return;

  std::optional<fs::path> yol = yol_ayari();
  if (!yol) {
    std::error_code ec;
    fs::path kendi = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) yol = motoru_bul(kendi);
  }
  if (!yol) {
    ws_streamer::log_to_file("[ENGINE] quvana-engine.exe bulunamadi. Ekran/ses paylasimi devre disi kalacak.");
    return;
  }
  const std::uint16_t p = port();
  Dogum d = dogurucu().calistir([&] { return dogur(*yol, p); });
  if (d.pid < 0) {
    ws_streamer::log_to_file(std::string("[ENGINE] Motor baslatilamadi: ") + std::strerror(d.hata));
    return;
  }
  static std::uint64_t nesil = 0;
  c = Cocuk{d.pid, false, ++nesil};
  bekci_kur(d.pid, c->nesil);
  ws_streamer::log_to_file("[ENGINE] Motor baslatildi (pid " + std::to_string(d.pid) + ", port " + std::to_string(p) +
                           "): " + yol->string());
}

void stop() {
  std::lock_guard l(kilit());
  auto c = std::exchange(ENGINE_PROCESS(), std::nullopt);
  if (!c) return;
  if (!c->bitti) {
    kill(c->pid, SIGKILL);
    while (waitpid(c->pid, nullptr, 0) < 0 && errno == EINTR) {
    }
  }
  ws_streamer::log_to_file("[ENGINE] Motor sonlandirildi");
}

bool is_running() {
  std::lock_guard l(kilit());
  auto& c = ENGINE_PROCESS();
  return c && hala_calisiyor(*c);
}

std::optional<pid_t> pid() {
  std::lock_guard l(kilit());
  auto& c = ENGINE_PROCESS();
  if (!c) return std::nullopt;
  return c->pid;
}

nlohmann::json get_capture_engine_info() {
  return {{"port", port()}, {"running", is_running()}, {"jeton", jeton()}};
}

nlohmann::json restart_capture_engine() {
  start();
  return nullptr;
}

}  // namespace quvana::engine_host
