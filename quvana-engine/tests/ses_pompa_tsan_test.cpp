// The pumps to the page and the page's audio back, over the scripted layer.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <mutex>
#include <thread>

#include "audio/gunluk.h"
#include "audio/izleme.h"
#include "audio/pompa.h"
#include "audio/sahte_host.h"
#include "izleme_ayari.hpp"

using audio::host::SahteHost;
using namespace std::chrono_literals;

namespace {

// Runs the monitor over a scripted host and checks the audio handed to the page's sinks, and the
// page's audio played back out. The fixture installs sinks that append each chunk to shared
// vectors under a mutex, because chunks arrive while the test thread is polling. A test adds a
// device and an input signal, starts the monitor, advances the host by whole periods, then waits
// for chunks before checking them.
struct Toplanan {
  std::mutex mu;
  std::vector<std::vector<float>> mik;
  std::vector<std::vector<float>> ham;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> ham_bilgi;
  std::size_t mik_sayisi() {
    std::lock_guard k(mu);
    return mik.size();
  }
  std::size_t ham_sayisi() {
    std::lock_guard k(mu);
    return ham.size();
  }
};

class SesPompa : public ::testing::Test {
 protected:
  void SetUp() override {
    audio::gunluk_ata([](const std::string&) {});
    izleme_.sinkler->kur(
        [this](std::span<const float> v) {
          std::lock_guard k(t_.mu);
          t_.mik.emplace_back(v.begin(), v.end());
        },
        [this](std::span<const float> v, std::uint32_t kanal, std::uint32_t hiz) {
          std::lock_guard k(t_.mu);
          t_.ham.emplace_back(v.begin(), v.end());
          t_.ham_bilgi.emplace_back(kanal, hiz);
        });
    izleme_.host_ata(&sahte_);
  }
  void TearDown() override {
    // The monitor is static and outlives each fixture, while the sinks capture `this`. Stopping
    // comes first so no pump is still using the sinks or the host when they are detached.
    izleme_.stop_monitor();
    izleme_.sinkler->kur(nullptr, nullptr);
    izleme_.host_ata(nullptr);
    audio::gunluk_ata(nullptr);
  }
  void basla(const char* komut) {
    auto r = izleme_.start_monitor(izleme_ayari(komut));
    // A fatal assertion here leaves only this helper; the calling test carries on.
    ASSERT_TRUE(std::holds_alternative<audio::MonitorStats>(r)) << std::get<std::string>(r);
  }
  template <class F>
  void bekle(F kosul) {
    // Gives up after about 3 s without reporting it, so callers must check the condition
    // themselves.
    for (int i = 0; i < 300 && !kosul(); ++i) std::this_thread::sleep_for(10ms);
  }
  SahteHost sahte_;
  Toplanan t_;
  // The monitor under test, with the pumps' sinks.
  static inline audio::Izleme izleme_;
};

float ton(std::size_t i, std::size_t kanal) {
  // Channel 1 is the inverse of channel 0, so swapped or merged channels fail the comparison.
  return 0.5f * static_cast<float>(std::sin(2 * M_PI * 440 * i / 48000.0)) * (kanal == 0 ? 1.0f : -1.0f);
}

}  // namespace

TEST_F(SesPompa, MicChunksAt48kAreTheProcessedVoice) {
  sahte_.cihaz_ekle(SahteHost::basit("default"));
  sahte_.giris_sinyali(ton);
  basla(R"({"backend":"genel","buffer_frames":256})");
  sahte_.ilerle(20);  // 5120 frames: 21 chunks of 240 frames
  bekle([&] { return t_.mik_sayisi() >= 21; });
  std::lock_guard k(t_.mu);
  // 5120 / 240 leaves 80 frames over, too few for a 22nd chunk.
  ASSERT_EQ(t_.mik.size(), 21u);
  std::size_t kare = 0;
  for (const auto& p : t_.mik) {
    ASSERT_EQ(p.size(), 480u);
    // `kare` runs on across chunks, so a lost or repeated frame shifts all later comparisons.
    for (std::size_t i = 0; i < 240; ++i, ++kare) {
      ASSERT_FLOAT_EQ(p[2 * i], ton(kare, 0)) << kare;
      ASSERT_FLOAT_EQ(p[2 * i + 1], ton(kare, 1)) << kare;
    }
  }
  EXPECT_TRUE(t_.ham.empty());  // no input mix: no raw pump
}

TEST_F(SesPompa, MicChunksAt44100AreConvertedTo48k) {
  sahte_.cihaz_ekle(SahteHost::basit("default", 44100));
  sahte_.giris_sinyali(ton);
  basla(R"({"backend":"genel","buffer_frames":441})");
  for (int i = 0; i < 10; ++i) {  // one second of capture, slow enough for the mic ring
    sahte_.ilerle(10);
    // Ten periods of 441 frames are 100 ms, or 20 chunks of 5 ms. Two may still be outstanding: 18
    // on the first round, 198 on the last.
    const std::size_t hedef = 20u * (i + 1) - 2;
    bekle([&] { return t_.mik_sayisi() >= hedef; });
  }
  std::lock_guard k(t_.mu);
  std::size_t toplam = 0;
  for (const auto& p : t_.mik) toplam += p.size();
  ASSERT_GE(t_.mik.size(), 198u);
  const double ortalama = static_cast<double>(toplam) / static_cast<double>(t_.mik.size());
  // Checks the average, 240 frames x 2 channels, leaving room for single chunks to vary in size
  // after conversion.
  EXPECT_NEAR(ortalama, 480.0, 12.0);
}

TEST_F(SesPompa, RawChunksCarryTheMixChannels) {
  sahte_.cihaz_ekle(SahteHost::basit("default"));
  sahte_.giris_sinyali([](std::size_t, std::size_t c) { return c == 0 ? 0.25f : -0.5f; });
  basla(R"({"backend":"genel","buffer_frames":480,"input_mix":[[1,0,2],{"channel":0,"pan":-1}]})");
  sahte_.ilerle(10);  // 4800 frames: 5 chunks of 960 frames
  bekle([&] { return t_.ham_sayisi() >= 5; });
  std::lock_guard k(t_.mu);
  ASSERT_EQ(t_.ham.size(), 5u);
  for (std::size_t i = 0; i < t_.ham.size(); ++i) {
    // 960 frames x 2 mix entries: each entry has its own raw channel, in list order.
    ASSERT_EQ(t_.ham[i].size(), 1920u);
    EXPECT_EQ(t_.ham_bilgi[i], std::make_pair(2u, 48000u));
    EXPECT_FLOAT_EQ(t_.ham[i][0], -1.0f);  // channel 1 x gain 2
    EXPECT_FLOAT_EQ(t_.ham[i][1], 0.25f);  // channel 0, pan hard left
  }
}

// Stopping waits for a raw chunk still in the page's sink: the sink's owner may
// go away right after stop returns.
TEST_F(SesPompa, StopWaitsForTheRawPump) {
  std::atomic<bool> girdi{false}, cikti{false};
  izleme_.sinkler->kur(nullptr, [&](std::span<const float>, std::uint32_t, std::uint32_t) {
    // Only the first chunk is held for 300 ms; later ones return at once.
    if (girdi.exchange(true)) return;
    std::this_thread::sleep_for(300ms);
    cikti = true;
  });
  sahte_.cihaz_ekle(SahteHost::basit("default"));
  basla(R"({"backend":"genel","buffer_frames":480,"input_mix":[[0]]})");
  sahte_.ilerle(4);
  bekle([&] { return girdi.load(); });
  ASSERT_TRUE(girdi);
  izleme_.stop_monitor();
  // Still false if stop returned while the first chunk was sleeping in the sink.
  EXPECT_TRUE(cikti);
}

TEST_F(SesPompa, PageAudioIsHeardInTheOutput) {
  sahte_.cihaz_ekle(SahteHost::basit("default", 44100));
  basla(R"({"backend":"genel","buffer_frames":441})");
  std::vector<float> parca(2 * 480);
  for (std::size_t i = 0; i < 480; ++i) {
    parca[2 * i] = 0.3f;
    parca[2 * i + 1] = -0.3f;
  }
  for (int b = 0; b < 100; ++b) {  // the page sends 10 ms pieces in real time
    // 480 frames at 48 kHz and one 441-frame period at 44.1 kHz both last 10 ms, so supply keeps
    // pace with playback.
    izleme_.ham_cal(parca);
    sahte_.ilerle(1);
  }
  const auto k = sahte_.kayit();
  ASSERT_EQ(k.size(), 2u * 441 * 100);
  // Looks at the last frame, well after the start, with a tolerance for rate conversion.
  EXPECT_NEAR(k[k.size() - 2], 0.3f, 0.01f);
  EXPECT_NEAR(k[k.size() - 1], -0.3f, 0.01f);
  // Output begins with silence, even though a piece was sent before the first period.
  EXPECT_EQ(k[0], 0.0f);
}
