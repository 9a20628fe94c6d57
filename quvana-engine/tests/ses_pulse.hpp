// A private PulseAudio for tests: null sinks "quvana_bos" (default sink, where
// the engine plays) and "quvana_kaynak" (its monitor is the default source,
// what the engine captures), reached through ALSA's pulse plugin. Started in
// its own runtime folder, stopped and removed after.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/alt_surec.hpp"

namespace ses_test {

// Standard output to `cikti` (what a recorder writes), standard error dropped.
inline pid_t baslat(const std::vector<std::string>& argv, const std::string& cikti = "") {
  return alt_surec::baslat(argv, alt_surec::ortam(), cikti.empty() ? "/dev/null" : cikti, {.hata_atilir = true});
}

// The sound tools end on their signal; one that hangs is killed after 10 s.
inline void bitir(pid_t pid, int isaret = SIGTERM) { alt_surec::bitir(pid, std::chrono::seconds(10), isaret); }

inline int calistir(const std::vector<std::string>& argv) {
  pid_t pid = baslat(argv);
  if (pid <= 0) return -1;
  int st = 0;
  waitpid(pid, &st, 0);
  return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

class PulseRig {
 public:
  // Must run before this process first touches ALSA.
  bool baslat_() {
    if (calistir({"sh", "-c", "command -v pulseaudio && command -v pactl && command -v pacat"}) != 0) return false;
    char sablon[] = "/tmp/quvana-ses-pa.XXXXXX";
    if (!mkdtemp(sablon)) return false;
    dizin = sablon;
    const auto run = dizin / "run";
    std::filesystem::create_directories(run);
    std::filesystem::permissions(run, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace);
    setenv("XDG_RUNTIME_DIR", run.c_str(), 1);
    setenv("PULSE_RUNTIME_PATH", (run / "pulse").c_str(), 1);
    unsetenv("PULSE_SERVER");
    // Several rigs run at once under one test session bus: off the bus, they never meet.
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    pid_ = baslat({"pulseaudio", "--daemonize=no", "--exit-idle-time=-1", "--disallow-exit", "-n",
                   "--load=module-null-sink sink_name=quvana_bos rate=48000",
                   "--load=module-null-sink sink_name=quvana_kaynak rate=48000",
                   "--load=module-native-protocol-unix auth-anonymous=1",
                   "--log-target=file:" + (dizin / "pulse.log").string()});
    for (int i = 0; i < 100 && calistir({"pactl", "info"}) != 0; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (calistir({"pactl", "set-default-sink", "quvana_bos"}) != 0 ||
        calistir({"pactl", "set-default-source", "quvana_kaynak.monitor"}) != 0)
      return false;
    // An idle null sink renders in large late bursts; a steady low-latency
    // stream of silence keeps its monitor flowing like a microphone.
    sessiz_ = baslat({"pacat", "--playback", "-d", "quvana_kaynak", "--format=float32le", "--rate=48000", "--channels=2",
                      "--raw", "--latency-msec=10", "/dev/zero"});
    // A fresh server takes a moment before its monitors flow; wait for 0.1 s of audio.
    calistir({"timeout", "10", "sh", "-c",
              "parec -d quvana_kaynak.monitor --raw --format=float32le --rate=48000 --channels=2 --latency-msec=10 "
              "| head -c 38400 >/dev/null"});
    return true;
  }
  void durdur() {
    bitir(sessiz_);
    sessiz_ = -1;
    bitir(pid_);
    pid_ = -1;
    if (!dizin.empty()) std::filesystem::remove_all(dizin);
    dizin.clear();
  }

  std::filesystem::path dizin;

 private:
  pid_t pid_ = -1;
  pid_t sessiz_ = -1;
};

// CPU time (clock ticks) of each of this process's threads whose name begins with `on`.
inline std::vector<long long> is_suresi(const std::string& on) {
  std::vector<long long> s;
  for (const auto& g : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream f(g.path() / "stat");
    std::string satir;
    std::getline(f, satir);
    const auto a = satir.find('('), b = satir.rfind(')');
    if (a == std::string::npos || b == std::string::npos || satir.compare(a + 1, on.size(), on) != 0) continue;
    std::istringstream r(satir.substr(b + 2));
    std::string alan;
    for (int i = 0; i < 11; ++i) r >> alan;  // state .. cmajflt
    long long kullanici = 0, sistem = 0;
    r >> kullanici >> sistem;
    s.push_back(kullanici + sistem);
  }
  return s;
}

// The share of one core each of those threads used over `sure`; empty when
// their number changed meanwhile.
inline std::vector<double> is_paylari(const std::string& on, std::chrono::milliseconds sure) {
  const auto once = is_suresi(on);
  const auto t0 = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(sure);
  const auto sonra = is_suresi(on);
  const double gecen = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  std::vector<double> pay;
  if (sonra.size() != once.size()) return pay;
  for (std::size_t i = 0; i < once.size(); ++i)
    pay.push_back(static_cast<double>(sonra[i] - once[i]) / static_cast<double>(sysconf(_SC_CLK_TCK)) / gecen);
  return pay;
}

}  // namespace ses_test
