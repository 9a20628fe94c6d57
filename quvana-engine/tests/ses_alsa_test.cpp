// Real ALSA without a sound card: a private PulseAudio with null sinks, reached
// through ALSA's pulse plugin. "quvana_kaynak" is what the engine captures (its
// monitor is the default source); "quvana_bos" is where the engine plays.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "audio/efekt.h"
#include "audio/mod.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

pid_t baslat(const std::vector<std::string>& argv, const std::string& cikti = "") {
  std::vector<char*> a;
  for (const auto& s : argv) a.push_back(const_cast<char*>(s.c_str()));
  a.push_back(nullptr);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&fa, 1, cikti.empty() ? "/dev/null" : cikti.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  if (posix_spawnp(&pid, a[0], &fa, nullptr, a.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&fa);
  return pid;
}

void bitir(pid_t pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  int st = 0;
  waitpid(pid, &st, 0);
}

int calistir(const std::vector<std::string>& argv) {
  pid_t pid = baslat(argv);
  if (pid <= 0) return -1;
  int st = 0;
  waitpid(pid, &st, 0);
  return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

class SesAlsa : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (calistir({"sh", "-c", "command -v pulseaudio && command -v pactl && command -v pacat"}) != 0) return;
    char sablon[] = "/tmp/quvana-ses-pa.XXXXXX";
    if (!mkdtemp(sablon)) return;
    dizin_ = sablon;
    const fs::path run = dizin_ / "run";
    fs::create_directories(run);
    fs::permissions(run, fs::perms::owner_all, fs::perm_options::replace);
    setenv("XDG_RUNTIME_DIR", run.c_str(), 1);
    setenv("PULSE_RUNTIME_PATH", (run / "pulse").c_str(), 1);
    unsetenv("PULSE_SERVER");
    pa_ = baslat({"pulseaudio", "--daemonize=no", "--exit-idle-time=-1", "--disallow-exit", "-n",
                  "--load=module-null-sink sink_name=quvana_bos rate=48000",
                  "--load=module-null-sink sink_name=quvana_kaynak rate=48000",
                  "--load=module-native-protocol-unix auth-anonymous=1",
                  "--log-target=file:" + (dizin_ / "pulse.log").string()});
    for (int i = 0; i < 100 && calistir({"pactl", "info"}) != 0; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    hazir_ = calistir({"pactl", "set-default-sink", "quvana_bos"}) == 0 &&
             calistir({"pactl", "set-default-source", "quvana_kaynak.monitor"}) == 0;
  }
  static void TearDownTestSuite() {
    audio::stop_monitor();
    bitir(pa_);
    if (!dizin_.empty()) fs::remove_all(dizin_);
  }
  void SetUp() override {
    if (!hazir_) GTEST_SKIP() << "PulseAudio is not available";
    audio::efekt::varsayilana_don();
  }
  void TearDown() override {
    audio::stop_monitor();
    audio::efekt::varsayilana_don();
  }

  static inline fs::path dizin_;
  static inline pid_t pa_ = -1;
  static inline bool hazir_ = false;
};

}  // namespace

TEST_F(SesAlsa, ListsDefaultAndPulse) {
  const auto y = audio::audio_devices_yanit(audio::Backend::genel);
  bool varsayilan = false, pulse = false;
  for (const auto& d : y["devices"]) {
    varsayilan |= d["id"] == "default" && d["is_default"] == true && d["is_output"] == true;
    pulse |= d["id"] == "pulse" && d["is_input"] == true;
  }
  EXPECT_TRUE(varsayilan) << y.dump();
  EXPECT_TRUE(pulse) << y.dump();
}

TEST_F(SesAlsa, MonitorSessionStartsReportsAndStops) {
  const auto y = audio::start_monitor_yanit(
      std::get<audio::MonitorConfig>(audio::monitor_config_oku(audio::json::parse(R"({"backend":"genel"})"))));
  ASSERT_EQ(y["type"], "monitor_started") << y.dump();
  EXPECT_EQ(y["stats"]["sample_rate"], 48000);
  EXPECT_EQ(y["stats"]["input_device"], "default");
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  const auto s = audio::monitor_stats_yanit()["stats"];
  EXPECT_EQ(s["running"], true);
  EXPECT_GT(s["latency_ms"].get<double>(), 0.0);
  EXPECT_EQ(audio::stop_monitor_yanit()["type"], "monitor_stopped");
  EXPECT_FALSE(audio::oturum_var());
}

// A 1 kHz tone at 0.8 played into the capture sink comes out of the engine
// through the limiter (-6 dB ceiling) into the playback sink.
TEST_F(SesAlsa, CapturedToneIsPlayedThroughTheChain) {
  namespace ef = audio::efekt;
  ef::deger_yaz(ef::LIM_ACIK, 1);
  ef::deger_yaz(ef::LIM_TAVAN_DB, -6);
  const fs::path ton = dizin_ / "ton.raw", kayit = dizin_ / "kayit.raw";
  {
    std::ofstream f(ton, std::ios::binary);
    for (int i = 0; i < 48000 * 4; ++i) {
      const float v = 0.8f * static_cast<float>(std::sin(2 * M_PI * 1000 * i / 48000.0));
      f.write(reinterpret_cast<const char*>(&v), sizeof v);
      f.write(reinterpret_cast<const char*>(&v), sizeof v);
    }
  }
  auto r = audio::start_monitor(
      std::get<audio::MonitorConfig>(audio::monitor_config_oku(audio::json::parse(R"({"backend":"genel"})"))));
  ASSERT_TRUE(std::holds_alternative<audio::MonitorStats>(r)) << std::get<std::string>(r);
  const pid_t kaydedici = baslat({"parec", "-d", "quvana_bos.monitor", "--format=float32le", "--rate=48000",
                                  "--channels=2", "--raw"},
                                 kayit.string());
  const pid_t calici = baslat({"pacat", "--playback", "-d", "quvana_kaynak", "--format=float32le", "--rate=48000",
                               "--channels=2", "--raw", ton.string()});
  std::this_thread::sleep_for(std::chrono::milliseconds(3000));
  const auto s = audio::monitor_stats();
  bitir(calici);
  bitir(kaydedici);
  audio::stop_monitor();

  std::vector<float> ornek(fs::file_size(kayit) / sizeof(float));
  std::ifstream g(kayit, std::ios::binary);
  g.read(reinterpret_cast<char*>(ornek.data()), static_cast<std::streamsize>(ornek.size() * sizeof(float)));
  ASSERT_GT(ornek.size(), 48000u) << "nothing recorded";
  float tepe = 0;
  std::size_t yuksek = 0;
  for (float x : ornek) {
    tepe = std::max(tepe, std::fabs(x));
    if (std::fabs(x) > 0.3f) ++yuksek;
  }
  EXPECT_GT(yuksek, 24000u) << "tone not heard";
  EXPECT_LT(tepe, 0.52f);
  EXPECT_GT(tepe, 0.45f);
  EXPECT_GT(s.peak_input, 0.7f);
}
