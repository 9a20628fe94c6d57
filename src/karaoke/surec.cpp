// Job numbering, job folders and the engine runner.
#include "karaoke/vokal_ayir.hpp"

#include <glib.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

extern char** environ;

namespace quvana::vokal_ayir {

// The number of the newest job; 0 means none yet, so the first job is 1. A job is current only
// while its number is still this one.
std::atomic<std::uint64_t> IS_NO{0};
std::mutex CALISAN_KILIDI;
// Guarded by CALISAN_KILIDI. Whoever takes an entry out must also reap that child, so each child
// is waited for once.
std::optional<Calisan> CALISAN;

namespace {

// A final line may carry a whole lyric transcript; anything longer is not ours.
constexpr std::size_t kEnUzunSatir = 64u << 20;

std::string gecerli_utf8(std::string_view s) {
  gchar* g = g_utf8_make_valid(s.data(), gssize(s.size()));
  std::string r = g;
  g_free(g);
  return r;
}

std::string_view kirp(std::string_view s) {
  auto bosluk = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
  while (!s.empty() && bosluk(s.front())) s.remove_prefix(1);
  while (!s.empty() && bosluk(s.back())) s.remove_suffix(1);
  return s;
}

// Kills the engine's whole process group, so nothing it started keeps the pipe open.
void oldur(pid_t pid) {
  if (pid > 0) ::kill(-pid, SIGKILL);
}

// Repeats when a signal interrupts the wait. The exit status is dropped, as the child was killed
// on purpose.
void bekle(pid_t pid) {
  while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
  }
}

std::string sistem_hatasi(int e) { return std::error_code(e, std::generic_category()).message(); }

}  // namespace

std::uint64_t yeni_is() { return IS_NO.fetch_add(1, std::memory_order_seq_cst) + 1; }
bool guncel_mi(std::uint64_t is) { return IS_NO.load(std::memory_order_seq_cst) == is; }

// Taking the entry out under the lock passes the duty to reap to this function; the runner then
// finds it gone and does not wait. Killing and waiting happen outside the lock.
void durdur_calisani() {
  std::optional<Calisan> c;
  {
    std::lock_guard k(CALISAN_KILIDI);
    c.swap(CALISAN);
  }
  if (!c) return;
  oldur(c->pid);
  // Its runner no longer waits for it; a killed process ends at once.
  bekle(c->pid);
}

fs::path ayir_kok(const Uyg& app) { return app.yerel_veri() / "ayir"; }

namespace {
Sonuc<fs::path> is_alani(const Uyg& app) {
  try {
    return ayir_kok(app) / "is";
  } catch (const std::exception& e) {
    return Sonuc<fs::path>::hata(e.what());
  }
}
}  // namespace

// Empties the whole area first, so one job's folder exists at a time. Entries that cannot be
// removed are passed over.
Sonuc<fs::path> is_dizini(const Uyg& app, std::uint64_t is) {
  auto alan = is_alani(app);
  if (!alan.tamam()) return alan;
  const fs::path& taban = alan.deger();
  std::error_code ec;
  for (fs::directory_iterator it(taban, ec), son; !ec && it != son; it.increment(ec)) {
    std::error_code yok;
    fs::remove_all(it->path(), yok);
  }
  // Job numbers start again in each process; the process id keeps the names apart.
  fs::path d = taban / ("is-" + std::to_string(is) + "-" + std::to_string(::getpid()));
  // On the first run the area does not exist and the loop leaves an error, which is no failure.
  ec.clear();
  fs::create_directories(d, ec);
  if (ec) return Sonuc<fs::path>::hata("Klasör açılamadı: " + ec.message());
  return d;
}

// Both sides are made canonical, so ".." and symbolic links are resolved before the comparison. A
// path that does not exist fails with the system's message.
Sonuc<fs::path> is_icinde(const Uyg& app, const std::string& yol) {
  auto alan = is_alani(app);
  if (!alan.tamam()) return alan;
  const fs::path& taban = alan.deger();
  std::error_code ec;
  fs::path t = fs::canonical(taban, ec);
  if (ec) return Sonuc<fs::path>::hata(ec.message());
  fs::path p = fs::canonical(fs::path(yol), ec);
  if (ec) return Sonuc<fs::path>::hata(ec.message());
  // Component by component: "is-1" must not pass for "is".
  auto [ti, pi] = std::mismatch(t.begin(), t.end(), p.begin(), p.end());
  // The first test means the path left the area before its end; the second means the path is the
  // area itself, which is refused too.
  if (ti != t.end() || pi == p.end()) return Sonuc<fs::path>::hata("izin yok");
  return p;
}

std::string stderr_kuyrugu(const fs::path& gunluk) {
  std::ifstream f(gunluk, std::ios::binary);
  if (!f) return "";
  std::stringstream ss;
  ss << f.rdbuf();
  if (f.bad()) return "";
  std::string hepsi = ss.str();
  // The cut is by bytes and may split a letter; gecerli_utf8 then replaces the broken part.
  std::string son = hepsi.size() > 600 ? hepsi.substr(hepsi.size() - 600) : hepsi;
  std::string metin = gecerli_utf8(son);
  std::string_view k = kirp(metin);
  if (k.empty()) return "";
  auto nl = k.rfind('\n');
  std::string_view satir = nl == std::string_view::npos ? k : k.substr(nl + 1);
  if (!satir.empty() && satir.back() == '\r') satir.remove_suffix(1);
  return " (" + std::string(kirp(satir)) + ")";
}

// Sorts one output line: text that is not JSON is dropped, "hata" or "bitti" sets the result, and
// the rest is returned as an event. A later final line replaces an earlier one, so "bitti"
// followed by "hata" ends as an error.
std::optional<Json> satir_isle(std::string_view satir, std::optional<Sonuc<Json>>& sonuc) {
  Json j = Json::parse(satir, nullptr, false);
  if (j.is_discarded()) return std::nullopt;
  if (j.is_object()) {
    auto h = j.find("hata");
    if (h != j.end() && h->is_string()) {
      sonuc = Sonuc<Json>::hata(h->get<std::string>());
      return std::nullopt;
    }
    // Only the key counts, not its value: {"bitti":1} is a result as well.
    if (j.contains("bitti")) {
      sonuc = Sonuc<Json>(std::move(j));
      return std::nullopt;
    }
  }
  return j;
}

// Starts the engine, registers it, passes its output lines on until the pipe closes, then reaps it
// and chooses the result. It blocks for the engine's whole life, and events are sent from the
// calling thread.
Sonuc<Json> surec(const Uyg& app, std::uint64_t is, const fs::path& program, const std::vector<std::string>& argumanlar,
                  const fs::path& gunluk, const std::string& ad) {
  using S = Sonuc<Json>;
  int log = ::open(gunluk.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (log < 0) return S::hata("Günlük açılamadı: " + sistem_hatasi(errno));
  int boru[2];
  if (::pipe2(boru, O_CLOEXEC) != 0) {
    int e = errno;
    ::close(log);
    return S::hata("motor: " + ad + " başlatılamadı: " + sistem_hatasi(e));
  }

  std::string dosya = program.string();
  // argv points into these strings, so the vector must not change once the pointers are taken.
  std::vector<std::string> metinler{dosya};
  metinler.insert(metinler.end(), argumanlar.begin(), argumanlar.end());
  std::vector<char*> argv;
  for (auto& m : metinler) argv.push_back(m.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t fa;
  posix_spawnattr_t at;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, boru[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&fa, log, STDERR_FILENO);
  posix_spawnattr_init(&at);
  // Its own process group: a kill reaches whatever the engine starts.
  posix_spawnattr_setflags(&at, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  // Zero makes the child's own pid the group number, which is what oldur needs for its negative
  // pid.
  posix_spawnattr_setpgroup(&at, 0);
  sigset_t bos, hepsi;
  sigemptyset(&bos);
  sigfillset(&hepsi);
  // The child would otherwise inherit signals this process blocks or ignores.
  posix_spawnattr_setsigmask(&at, &bos);
  posix_spawnattr_setsigdefault(&at, &hepsi);
  pid_t pid = -1;
  int e = posix_spawn(&pid, dosya.c_str(), &fa, &at, argv.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  posix_spawnattr_destroy(&at);
  ::close(boru[1]);
  ::close(log);
  if (e != 0) {
    ::close(boru[0]);
    return S::hata("motor: " + ad + " başlatılamadı: " + sistem_hatasi(e));
  }

  {
    std::lock_guard k(CALISAN_KILIDI);
    // Checked under the same lock as the registration. A cancel raises the number first and then
    // takes the lock, so it either finds the child registered or this test sees the new number.
    if (!guncel_mi(is)) {
      oldur(pid);
      bekle(pid);
      ::close(boru[0]);
      return S::hata(kIptal);
    }
    if (CALISAN) {
      // A child still registered belongs to an older job: it goes.
      oldur(CALISAN->pid);
      bekle(CALISAN->pid);
    }
    CALISAN = Calisan{is, pid};
  }

  std::optional<S> sonuc;
  std::string satir;
  bool tasti = false;
  char tampon[8192];
  auto satir_bitti = [&] {
    if (!tasti) {
      if (auto olay = satir_isle(satir, sonuc); olay && app.olay) app.olay(*olay);
    }
    satir.clear();
    tasti = false;
  };
  // The read ends when every copy of the write end is closed. The parent has closed its own, so
  // only the engine and its children hold it open.
  for (;;) {
    ssize_t n = ::read(boru[0], tampon, sizeof tampon);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    for (ssize_t i = 0; i < n; ++i) {
      if (tampon[i] == '\n') {
        satir_bitti();
      } else if (!tasti) {
        satir.push_back(tampon[i]);
        if (satir.size() > kEnUzunSatir) {
          tasti = true;
          // clear would keep the 64 MiB reserved; the swap gives it back. The rest of the line is
          // skipped up to its newline.
          std::string().swap(satir);
        }
      }
    }
  }
  // A last line without its newline still counts.
  if (!satir.empty() || tasti) satir_bitti();
  ::close(boru[0]);

  bool bizde = false;
  {
    std::lock_guard k(CALISAN_KILIDI);
    // If a cancel or a newer job took the entry, it has reaped the child too, and a second waitpid
    // must not follow.
    if (CALISAN && CALISAN->is == is && CALISAN->pid == pid) {
      CALISAN.reset();
      bizde = true;
    }
  }
  std::optional<int> durum;
  if (bizde) {
    int st = 0;
    pid_t r;
    while ((r = ::waitpid(pid, &st, 0)) < 0 && errno == EINTR) {
    }
    if (r == pid) durum = st;
  }

  // A cancel wins even over a result that has already arrived.
  if (!guncel_mi(is)) return S::hata(kIptal);
  // The final line decides, not the exit code: an engine that reports "bitti" and exits with 3 has
  // succeeded.
  if (sonuc) return *sonuc;
  std::string kuyruk = stderr_kuyrugu(gunluk);
  // Either the status is unknown, or the engine left with 0 but without a final line.
  if (!durum || (WIFEXITED(*durum) && WEXITSTATUS(*durum) == 0))
    return S::hata("kapandi: " + ad + " beklenmedik şekilde bitti" + kuyruk);
  // A death by signal has no exit code and is shown as 0x0; exit code 255 is shown as 0xff.
  unsigned kod = WIFEXITED(*durum) ? unsigned(WEXITSTATUS(*durum)) : 0u;
  char hex[16];
  std::snprintf(hex, sizeof hex, "0x%x", kod);
  return S::hata("kapandi: " + ad + " beklenmedik şekilde kapandı (kod " + hex + ")" + kuyruk);
}

}  // namespace quvana::vokal_ayir
