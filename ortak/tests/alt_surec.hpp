// Child processes for the suites and benchmarks that run programs: start one with
// its output in a file, wait on a condition or a port it prints, end it, read files,
// keep a folder for it.
// Each suite's own rig (server, engine, shell, sound server) builds on these.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace alt_surec {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

inline std::string oku(const fs::path& p) {
  std::ifstream f(p);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// A fresh folder made from `kalip` (ending in XXXXXX), removed with everything in it.
class GeciciKlasor {
 public:
  explicit GeciciKlasor(std::string kalip) {
    if (!::mkdtemp(kalip.data())) throw std::runtime_error("cannot make " + kalip);
    yol_ = kalip;
  }
  ~GeciciKlasor() {
    std::error_code e;
    fs::remove_all(yol_, e);
  }
  GeciciKlasor(const GeciciKlasor&) = delete;
  GeciciKlasor& operator=(const GeciciKlasor&) = delete;
  const fs::path& yol() const { return yol_; }
  operator const fs::path&() const { return yol_; }

 private:
  fs::path yol_;
};

// Polls `kosul` every `aralik` for up to `sure`.
template <class F>
bool bekle(F kosul, std::chrono::milliseconds sure, std::chrono::milliseconds aralik = 100ms) {
  const auto son = std::chrono::steady_clock::now() + sure;
  while (std::chrono::steady_clock::now() < son) {
    if (kosul()) return true;
    std::this_thread::sleep_for(aralik);
  }
  return kosul();
}

// This process's environment without the variables named in `silinen` or set by
// `ek`, then `ek` ("NAME=value").
inline std::vector<std::string> ortam(const std::vector<std::string>& silinen = {},
                                      const std::vector<std::string>& ek = {}) {
  const auto ad = [](const std::string& s) { return s.substr(0, s.find('=')); };
  std::vector<std::string> v;
  for (char** e = environ; *e; ++e) {
    const std::string s = *e;
    bool sil = false;
    for (const auto& a : silinen) sil |= ad(s) == a;
    for (const auto& y : ek) sil |= ad(s) == ad(y);
    if (!sil) v.push_back(s);
  }
  v.insert(v.end(), ek.begin(), ek.end());
  return v;
}

struct Secenek {
  bool grup = false;        // a process group of its own
  bool hata_atilir = false;  // standard error to /dev/null instead of `cikti`
};

// Starts `argv` (looked up in PATH when it has no slash) with the environment
// `ortam`; standard input from /dev/null, standard output and error to `cikti`.
// -1 when it cannot start.
inline pid_t baslat(std::vector<std::string> argv, std::vector<std::string> ortam, const fs::path& cikti,
                    Secenek secenek = {}) {
  std::vector<char*> a, o;
  for (auto& s : argv) a.push_back(s.data());
  a.push_back(nullptr);
  for (auto& s : ortam) o.push_back(s.data());
  o.push_back(nullptr);
  const std::string yol = cikti.string();
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&fa, 1, yol.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (secenek.hata_atilir) posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
  else posix_spawn_file_actions_adddup2(&fa, 1, 2);
  posix_spawnattr_t at;
  posix_spawnattr_init(&at);
  if (secenek.grup) {
    posix_spawnattr_setflags(&at, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&at, 0);
  }
  pid_t pid = -1;
  if (posix_spawnp(&pid, a[0], &fa, &at, a.data(), o.data()) != 0) pid = -1;
  posix_spawnattr_destroy(&at);
  posix_spawn_file_actions_destroy(&fa);
  return pid;
}

// Sends `isaret`, gives the process `izin` to end, then kills it; reaps it.
inline void bitir(pid_t pid, std::chrono::milliseconds izin = 2s, int isaret = SIGTERM) {
  if (pid <= 0) return;
  kill(pid, isaret);
  // -1: not (or no longer) our child, nothing to reap.
  const auto bitti = [pid] {
    int st = 0;
    const pid_t r = waitpid(pid, &st, WNOHANG);
    return r == pid || r < 0;
  };
  if (bekle(bitti, izin, 10ms)) return;
  kill(pid, SIGKILL);
  int st = 0;
  waitpid(pid, &st, 0);
}

// The number after `onek` in the file, once it appears (up to `sure`); gives up
// early when `canli` (if given) says the writer has ended.
inline std::optional<std::uint16_t> port_bekle(const fs::path& dosya, const std::string& onek,
                                               std::chrono::milliseconds sure = 10s,
                                               const std::function<bool()>& canli = {}) {
  std::optional<std::uint16_t> port;
  bekle(
      [&] {
        const auto g = oku(dosya);
        if (auto k = g.find(onek); k != std::string::npos) {
          port = static_cast<std::uint16_t>(std::stoi(g.substr(k + onek.size())));
          return true;
        }
        return canli && !canli();
      },
      sure, 10ms);
  return port;
}

}  // namespace alt_surec
