// Real ALSA without a sound card: a private PulseAudio with null sinks, reached
// through ALSA's pulse plugin. "quvana_kaynak" is what the engine captures (its
// monitor is the default source); "quvana_bos" is where the engine plays.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "audio/efekt.h"
#include "audio/host.h"
#include "audio/izleme.h"
#include "ses_yanit.hpp"
#include "ses_pulse.hpp"
#include "izleme_ayari.hpp"

namespace {

namespace fs = std::filesystem;
using ses_test::baslat;
using ses_test::bitir;

class SesAlsa : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    hazir_ = rig_.baslat_();
    // A running PulseAudio would carry the session itself; these cases are the ALSA layer's.
    izleme_.host_ata(&audio::host::alsa());
  }
  static void TearDownTestSuite() {
    izleme_.stop_monitor();
    rig_.durdur();
  }
  void SetUp() override {
    if (!hazir_) GTEST_SKIP() << "PulseAudio is not available";
    efekt_.varsayilana_don();
  }
  void TearDown() override {
    izleme_.stop_monitor();
    efekt_.varsayilana_don();
  }

  static inline audio::efekt::Degerler efekt_;
  static inline ses_test::PulseRig rig_;
  static inline bool hazir_ = false;
  // The monitor under test, with the pumps' sinks.
  static inline audio::Izleme izleme_;
};

}  // namespace

TEST_F(SesAlsa, ListsDefaultAndPulse) {
  const auto y = yanit::audio_devices_yanit(izleme_, audio::Backend::genel);
  bool varsayilan = false, pulse = false;
  for (const auto& d : y["devices"]) {
    varsayilan |= d["id"] == "default" && d["is_default"] == true && d["is_output"] == true;
    pulse |= d["id"] == "pulse" && d["is_input"] == true;
  }
  EXPECT_TRUE(varsayilan) << y.dump();
  EXPECT_TRUE(pulse) << y.dump();
}

TEST_F(SesAlsa, MonitorSessionStartsReportsAndStops) {
  const auto y = yanit::start_monitor_yanit(izleme_, 
      izleme_ayari(R"({"backend":"genel"})"));
  ASSERT_EQ(y["type"], "monitor_started") << y.dump();
  EXPECT_EQ(y["stats"]["sample_rate"], 48000);
  EXPECT_EQ(y["stats"]["input_device"], "default");
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  const auto s = yanit::monitor_stats_yanit(izleme_)["stats"];
  EXPECT_EQ(s["running"], true);
  EXPECT_GT(s["latency_ms"].get<double>(), 0.0);
  EXPECT_EQ(yanit::stop_monitor_yanit(izleme_)["type"], "monitor_stopped");
  EXPECT_FALSE(izleme_.oturum_var());
}

// A 1 kHz tone at 0.8 played into the capture sink comes out of the engine
// through the limiter (-6 dB ceiling) into the playback sink.
TEST_F(SesAlsa, CapturedToneIsPlayedThroughTheChain) {
  efekt_.deger_yaz(audio::efekt::LIM_ACIK, 1);
  efekt_.deger_yaz(audio::efekt::LIM_TAVAN_DB, -6);
  const fs::path ton = rig_.dizin / "ton.raw", kayit = rig_.dizin / "kayit.raw";
  {
    std::ofstream f(ton, std::ios::binary);
    for (int i = 0; i < 48000 * 15; ++i) {
      const float v = 0.8f * static_cast<float>(std::sin(2 * M_PI * 1000 * i / 48000.0));
      f.write(reinterpret_cast<const char*>(&v), sizeof v);
      f.write(reinterpret_cast<const char*>(&v), sizeof v);
    }
  }
  auto r = izleme_.start_monitor(izleme_ayari(R"({"backend":"genel"})"), {}, audio::Paylasilan{.efekt = &efekt_});
  ASSERT_TRUE(std::holds_alternative<audio::MonitorStats>(r)) << std::get<std::string>(r);
  const pid_t calici = baslat({"pacat", "--playback", "-d", "quvana_kaynak", "--format=float32le", "--rate=48000",
                               "--channels=2", "--raw", ton.string()});
  // Wait until the engine captures the tone, then record what it plays.
  for (int i = 0; i < 250 && izleme_.monitor_stats().peak_input < 0.7f; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  const pid_t kaydedici = baslat({"parec", "-d", "quvana_bos.monitor", "--format=float32le", "--rate=48000",
                                  "--channels=2", "--raw", "--latency-msec=20"},
                                 kayit.string());
  // Two seconds of what the sink got, however slowly a loaded machine records.
  for (int i = 0; i < 500; ++i) {
    std::error_code e;
    if (fs::file_size(kayit, e) >= 48000 * 8 * 2 && !e) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  const auto s = izleme_.monitor_stats();
  bitir(calici);
  bitir(kaydedici, SIGINT);
  izleme_.stop_monitor();

  std::vector<float> ornek(fs::file_size(kayit) / sizeof(float));
  std::ifstream g(kayit, std::ios::binary);
  g.read(reinterpret_cast<char*>(ornek.data()), static_cast<std::streamsize>(ornek.size() * sizeof(float)));
  ASSERT_GT(ornek.size(), 9600u) << "nothing recorded";
  float tepe = 0;
  std::size_t yuksek = 0;
  for (float x : ornek) {
    tepe = std::max(tepe, std::fabs(x));
    if (std::fabs(x) > 0.3f) ++yuksek;
  }
  EXPECT_GT(yuksek, 9600u) << "tone not heard";  // more than 0.1 s of it
  EXPECT_LT(tepe, 0.52f);
  EXPECT_GT(tepe, 0.45f);
  EXPECT_GT(s.peak_input, 0.7f);
}


// The server's plugin keeps its descriptor ready while it has any room; the
// stream threads must still sleep between periods, not spin on it.
TEST_F(SesAlsa, StreamThreadsSleepBetweenPeriods) {
  auto r = izleme_.start_monitor(izleme_ayari(R"({"backend":"genel"})"), {}, audio::Paylasilan{.efekt = &efekt_});
  ASSERT_TRUE(std::holds_alternative<audio::MonitorStats>(r)) << std::get<std::string>(r);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  ASSERT_EQ(ses_test::is_suresi("quvana-alsa").size(), 2u);
  const auto pay = ses_test::is_paylari("quvana-alsa", std::chrono::seconds(2));
  izleme_.stop_monitor();
  ASSERT_EQ(pay.size(), 2u);
  // A spinning thread takes a whole core; one that sleeps a few per cent.
  for (std::size_t i = 0; i < 2; ++i) EXPECT_LT(pay[i], 0.5) << "stream thread " << i;
}
