// The audio layer over a running PulseAudio: a private server with null sinks,
// "quvana_kaynak" (its monitor is what is captured) and "quvana_bos" (where the
// engine plays). No JACK server answers, so the layer choice is the one a
// desktop without JACK gets.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>
#include <thread>

#include "audio/efekt.h"
#include "audio/host.h"
#include "audio/izleme.h"
#include "izleme_ayari.hpp"
#include "ses_pulse.hpp"

namespace {

using audio::host::Bicim;
using audio::host::Yon;

class SesPulse : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("JACK_DEFAULT_SERVER", "quvana-yok", 1);
    setenv("JACK_NO_START_SERVER", "1", 1);
    hazir_ = rig_.baslat_();
  }
  static void TearDownTestSuite() {
    izleme_.stop_monitor();
    rig_.durdur();
  }
  void SetUp() override {
    if (!hazir_) GTEST_SKIP() << "PulseAudio is not available";
  }
  void TearDown() override { izleme_.stop_monitor(); }

  static inline audio::efekt::Degerler efekt_;
  static inline ses_test::PulseRig rig_;
  static inline bool hazir_ = false;
  static inline audio::Izleme izleme_;
};

bool icinde(const std::optional<std::vector<std::string>>& l, const std::string& ad) {
  return l && std::find(l->begin(), l->end(), ad) != l->end();
}

// Waits (up to 10 s: a busy machine) until `kosul` holds.
template <class F>
bool bekle(F kosul) {
  for (int i = 0; i < 1000 && !kosul(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return kosul();
}

}  // namespace

TEST_F(SesPulse, ChosenWhileTheServerRunsAndListsItsSinksAndSources) {
  EXPECT_STREQ(audio::host::varsayilan().ad(), "PulseAudio");
  auto& h = audio::host::pulse();
  const auto cikis = h.cihazlar(Yon::cikis), giris = h.cihazlar(Yon::giris);
  EXPECT_TRUE(icinde(cikis, "default") && icinde(cikis, "quvana_bos") && !icinde(cikis, "quvana_kaynak.monitor"));
  EXPECT_TRUE(icinde(giris, "default") && icinde(giris, "quvana_kaynak.monitor") && !icinde(giris, "quvana_bos"));
  EXPECT_TRUE(h.varsayilan_yapi("quvana_bos", Yon::cikis));
  EXPECT_FALSE(h.varsayilan_yapi("quvana_bos", Yon::giris));
  EXPECT_FALSE(h.araliklar("quvana_yok", Yon::cikis));

  // Where no server answers, ALSA carries the session.
  setenv("PULSE_SERVER", "unix:/nonexistent/quvana-pulse", 1);
  EXPECT_FALSE(audio::host::pulse_calisiyor());
  EXPECT_STREQ(audio::host::varsayilan().ad(), "ALSA");
  unsetenv("PULSE_SERVER");
}

// A tone played into a sink comes back whole from its monitor, in blocks of
// exactly the asked size, with no error on either stream.
TEST_F(SesPulse, StreamsCarryWholeBlocksThroughTheServer) {
  auto& h = audio::host::pulse();
  std::atomic<int> hatalar{0}, yanlis_boy{0}, alinan{0};
  std::atomic<float> tepe{0.0f};
  auto hata_geri = [&](const std::string&, bool) { ++hatalar; };
  std::string hata;
  auto giris = h.akis_kur(
      "quvana_kaynak.monitor", Yon::giris, {2, 48000, 128}, Bicim::f32,
      [&](void* v, std::size_t n) {
        if (n != 256) ++yanlis_boy;
        float t = 0;
        for (std::size_t i = 0; i < n; ++i) t = std::max(t, std::fabs(static_cast<const float*>(v)[i]));
        if (t > tepe.load()) tepe.store(t);
        ++alinan;
      },
      hata_geri, hata);
  ASSERT_TRUE(giris) << hata;
  std::uint64_t faz = 0;
  auto cikis = h.akis_kur(
      "quvana_kaynak", Yon::cikis, {2, 48000, 128}, Bicim::f32,
      [&](void* v, std::size_t n) {
        if (n != 256) ++yanlis_boy;
        auto* f = static_cast<float*>(v);
        for (std::size_t i = 0; i < n / 2; ++i, ++faz)
          f[2 * i] = f[2 * i + 1] =
              0.5f * static_cast<float>(std::sin(2.0 * std::numbers::pi * 440.0 * static_cast<double>(faz) / 48000.0));
      },
      hata_geri, hata);
  ASSERT_TRUE(cikis) << hata;
  ASSERT_TRUE(giris->baslat(hata)) << hata;
  ASSERT_TRUE(cikis->baslat(hata)) << hata;
  EXPECT_TRUE(bekle([&] { return tepe.load() > 0.45f; })) << "tone not heard, loudest " << tepe.load();
  cikis.reset();
  giris.reset();
  EXPECT_LT(tepe.load(), 0.55f);
  EXPECT_GT(alinan.load(), 0);
  EXPECT_EQ(yanlis_boy.load(), 0);
  EXPECT_EQ(hatalar.load(), 0);
}

// A session runs on this layer, says so, and its stream threads sleep between
// blocks instead of spinning.
TEST_F(SesPulse, MonitorSessionNamesTheLayerAndItsThreadsSleep) {
  auto r = izleme_.start_monitor(izleme_ayari(R"({"backend":"genel","buffer_frames":128})"), {},
                                 audio::Paylasilan{.efekt = &efekt_});
  ASSERT_TRUE(std::holds_alternative<audio::MonitorStats>(r)) << std::get<std::string>(r);
  EXPECT_EQ(std::get<audio::MonitorStats>(r).backend, "PulseAudio");
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  ASSERT_EQ(ses_test::is_suresi("quvana-pa-").size(), 2u);
  const auto pay = ses_test::is_paylari("quvana-pa-", std::chrono::seconds(2));
  izleme_.stop_monitor();
  ASSERT_EQ(pay.size(), 2u);
  // A spinning thread takes a whole core; one that sleeps a few per cent.
  for (std::size_t i = 0; i < 2; ++i) EXPECT_LT(pay[i], 0.5) << "stream thread " << i;
}

// A server that goes away ends the stream with "device gone", not a hang.
TEST_F(SesPulse, ServerGoingAwayEndsTheStreamAsDeviceGone) {
  std::atomic<int> gitti{0};
  std::string hata;
  auto giris = audio::host::pulse().akis_kur(
      "default", Yon::giris, {2, 48000, 256}, Bicim::f32, [](void*, std::size_t) {},
      [&](const std::string& m, bool g) {
        if (g && m == audio::host::kCihazYok) ++gitti;
      },
      hata);
  ASSERT_TRUE(giris) << hata;
  ASSERT_TRUE(giris->baslat(hata)) << hata;
  rig_.durdur();
  EXPECT_TRUE(bekle([&] { return gitti.load() == 1; }));
  giris.reset();
  hazir_ = rig_.baslat_();
}
