// The layer over a running JACK server: a private jackd with the dummy driver
// (48 kHz, 256-frame periods), reached by its own server name.
#include <gtest/gtest.h>
#include <jack/jack.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <new>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "audio/gunluk.h"
#include "audio/host.h"
#include "audio/izleme.h"
#include "izleme_ayari.hpp"
#include "tests/alt_surec.hpp"
#include "tests/ayirma_sayaci.hpp"

namespace {

namespace fs = std::filesystem;
using audio::host::Bicim;
using audio::host::Yon;
using namespace std::chrono_literals;

class SesJack : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (access("/usr/bin/jackd", X_OK) != 0) return;
    ad_ = "quvana-test-" + std::to_string(getpid());
    setenv("JACK_NO_START_SERVER", "1", 1);
    jackd_ = jackd(ad_);
  }

  // A dummy-driver server named `ad`, made the default one, with its driver's
  // ports in (the server answers clients a moment before they are).
  static pid_t jackd(const std::string& ad) {
    setenv("JACK_DEFAULT_SERVER", ad.c_str(), 1);
    const pid_t p = alt_surec::baslat({"/usr/bin/jackd", "-n", ad, "-d", "dummy", "-r", "48000", "-p", "256"},
                                      alt_surec::ortam({}, {"JACK_NO_AUDIO_RESERVATION=1"}), "/dev/null");
    auto hazir = [] {
      const auto c = audio::host::jack().cihazlar();
      return c && !c->empty();
    };
    // A loaded machine may take seconds to bring the server up; a skip would hide the suite.
    for (int i = 0; i < 600 && p > 0 && !hazir(); ++i) std::this_thread::sleep_for(50ms);
    return p;
  }
  static void TearDownTestSuite() {
    if (jackd_ > 0) alt_surec::bitir(jackd_);
    unsetenv("JACK_DEFAULT_SERVER");
  }
  void SetUp() override {
    if (!audio::host::jack_calisiyor()) GTEST_SKIP() << "jackd is not available";
  }

  // Names of the ports connected to each of `istemci`'s ports, in port order.
  static std::vector<std::string> baglantilar(const std::string& istemci) {
    std::vector<std::string> s;
    jack_status_t st{};
    jack_client_t* c = jack_client_open("olcer", JackNoStartServer, &st);
    if (!c) return s;
    const char** p = jack_get_ports(c, (istemci + ":.*").c_str(), JACK_DEFAULT_AUDIO_TYPE, 0);
    for (const char** i = p; p && *i; ++i) {
      const char** b = jack_port_get_all_connections(c, jack_port_by_name(c, *i));
      for (const char** j = b; b && *j; ++j) s.push_back(*j);
      if (b) jack_free(b);
    }
    if (p) jack_free(p);
    jack_client_close(c);
    return s;
  }

  // Called first in the data callbacks: marks the calling thread once asked to.
  static void isaretle() {
    if (say_.load() && !ayirma::bu_is) {
      ayirma::bu_is = true;
      ++isaretli_;
    }
  }

  static inline std::atomic<bool> say_{false};
  static inline std::atomic<int> sira_{0};
  static inline std::atomic<int> once_cikis_{0};
  static inline std::atomic<int> isaretli_{0};
  static inline std::string ad_;
  static inline pid_t jackd_ = -1;
};

TEST_F(SesJack, ListsTheServersClientsWithItsRateAndPeriod) {
  auto& h = audio::host::jack();
  EXPECT_EQ(&audio::host::varsayilan(), &h);
  EXPECT_STREQ(h.ad(), "JACK");
  const auto hepsi = h.cihazlar();
  ASSERT_TRUE(hepsi);
  EXPECT_EQ(*hepsi, std::vector<std::string>{"system"});
  EXPECT_EQ(h.cihazlar(Yon::giris), std::vector<std::string>{"system"});
  EXPECT_EQ(h.varsayilan_cihaz(Yon::giris), "system");
  EXPECT_EQ(h.varsayilan_cihaz(Yon::cikis), "system");
  for (Yon y : {Yon::giris, Yon::cikis}) {
    const auto v = h.varsayilan_yapi("system", y);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->kanal, 2);
    EXPECT_EQ(v->hiz, 48000u);
    ASSERT_TRUE(v->blok);
    EXPECT_EQ(v->blok->min, 256u);
    EXPECT_EQ(v->blok->max, 256u);
    EXPECT_EQ(v->bicim, Bicim::f32);
    const auto a = h.araliklar("system", y);
    ASSERT_TRUE(a);
    ASSERT_EQ(a->size(), 1u);
    EXPECT_EQ((*a)[0].hiz_min, 48000u);
    EXPECT_EQ((*a)[0].hiz_max, 48000u);
  }
  EXPECT_FALSE(h.varsayilan_yapi("yok", Yon::giris));
  EXPECT_FALSE(h.varsayilan_yapi("system:capture_1", Yon::giris));
}

// Streams are clients of the server wired to the device's ports; the data
// callback gets one server period per cycle.
TEST_F(SesJack, StreamsRunOncePerServerPeriodOnTheDevicesPorts) {
  auto& h = audio::host::jack();
  struct Sayac {
    std::atomic<int> cagri{0};
    std::atomic<int> yanlis{0};
  } gs, cs;
  std::atomic<int> hata{0};
  auto hata_geri = [&](const std::string&, bool) { ++hata; };
  std::string e;
  auto g = h.akis_kur("system", Yon::giris, {2, 48000, 256}, Bicim::f32,
                      [&](void*, std::size_t n) {
                        isaretle();
                        sira_.store(1);
                        ++gs.cagri;
                        if (n != 512) ++gs.yanlis;
                      },
                      hata_geri, e);
  ASSERT_TRUE(g) << e;
  auto c = h.akis_kur("system", Yon::cikis, {2, 48000, 256}, Bicim::f32,
                      [&](void* p, std::size_t n) {
                        isaretle();
                        // Counted once both run: each playback block follows a capture block.
                        if (sira_.exchange(2) != 1 && gs.cagri > 0) ++once_cikis_;
                        ++cs.cagri;
                        if (n != 512) ++cs.yanlis;
                        std::fill_n(static_cast<float*>(p), n, 0.25f);
                      },
                      hata_geri, e);
  ASSERT_TRUE(c) << e;
  ASSERT_TRUE(g->baslat(e)) << e;
  ASSERT_TRUE(c->baslat(e)) << e;
  for (int i = 0; i < 200 && (gs.cagri < 5 || cs.cagri < 5); ++i) std::this_thread::sleep_for(10ms);
  // From here on the server's threads count what they allocate; the process
  // callbacks must not.
  const int once = gs.cagri + cs.cagri;
  say_.store(true);
  for (int i = 0; i < 200 && gs.cagri + cs.cagri < once + 4; ++i) std::this_thread::sleep_for(10ms);
  const auto ayrilan = ayirma::ayrilan.load();
  const int sonra = gs.cagri + cs.cagri;
  for (int i = 0; i < 200 && gs.cagri + cs.cagri < sonra + 20; ++i) std::this_thread::sleep_for(10ms);
  EXPECT_GT(isaretli_.load(), 0);
  EXPECT_EQ(ayirma::ayrilan.load(), ayrilan) << "the process callbacks allocated";
  EXPECT_GE(gs.cagri.load(), 5);
  EXPECT_GE(cs.cagri.load(), 5);
  EXPECT_EQ(gs.yanlis.load(), 0);
  EXPECT_EQ(cs.yanlis.load(), 0);
  // One client carries both directions, capture first in every cycle.
  EXPECT_EQ(baglantilar("quvana"), (std::vector<std::string>{"system:capture_1", "system:capture_2",
                                                              "system:playback_1", "system:playback_2"}));
  EXPECT_EQ(once_cikis_.load(), 0) << "a playback block was made before that cycle's capture";
  g.reset();
  EXPECT_EQ(baglantilar("quvana"), (std::vector<std::string>{"system:playback_1", "system:playback_2"}));
  const int kalan = cs.cagri;
  for (int i = 0; i < 200 && cs.cagri < kalan + 3; ++i) std::this_thread::sleep_for(10ms);
  EXPECT_GE(cs.cagri - kalan, 3) << "playback stopped with the capture";
  c.reset();
  EXPECT_EQ(hata.load(), 0);
  EXPECT_TRUE(baglantilar("quvana").empty());
}

TEST_F(SesJack, RefusesWhatTheServerDoesNotRun) {
  auto& h = audio::host::jack();
  struct Durum {
    Bicim bicim;
    std::uint32_t hiz;
    std::string cihaz;
  };
  for (const auto& d : {Durum{Bicim::s16, 48000, "system"}, Durum{Bicim::f32, 44100, "system"},
                        Durum{Bicim::f32, 48000, "yok"}}) {
    std::string e;
    auto a = h.akis_kur(d.cihaz, Yon::cikis, {2, d.hiz, 256}, d.bicim, [](void*, std::size_t) {},
                        [](const std::string&, bool) {}, e);
    EXPECT_FALSE(a) << d.cihaz << " " << d.hiz;
    EXPECT_FALSE(e.empty());
  }
}

// A server that goes away is a device gone: the error callback says so.
TEST_F(SesJack, ServerGoneIsReportedAsDeviceGone) {
  struct Sunucu {
    pid_t pid;
    ~Sunucu() {
      if (pid > 0) alt_surec::bitir(pid);
    }
  } ikinci{jackd(ad_ + "-b")};
  std::atomic<int> gitti{0};
  std::string e;
  auto a = audio::host::jack().akis_kur("system", Yon::cikis, {2, 48000, 256}, Bicim::f32,
                                        [](void* p, std::size_t n) { std::fill_n(static_cast<float*>(p), n, 0.0f); },
                                        [&](const std::string& metin, bool g) {
                                          if (g && metin == audio::host::kCihazYok) ++gitti;
                                        },
                                        e);
  setenv("JACK_DEFAULT_SERVER", ad_.c_str(), 1);
  ASSERT_TRUE(a) << e;
  ASSERT_TRUE(a->baslat(e)) << e;
  alt_surec::bitir(ikinci.pid);
  ikinci.pid = -1;
  for (int i = 0; i < 300 && gitti == 0; ++i) std::this_thread::sleep_for(10ms);
  EXPECT_EQ(gitti.load(), 1);
  a.reset();
}

// With no layer handed to it, a monitor opens its devices on the running server
// and says so in its start line.
TEST_F(SesJack, MonitorSessionUsesTheServer) {
  std::mutex mu;
  std::vector<std::string> satirlar;
  audio::gunluk_ata([&](const std::string& s) {
    std::lock_guard k(mu);
    satirlar.push_back(s);
  });
  audio::Izleme izleme;
  auto r = izleme.start_monitor(izleme_ayari(R"({"backend":"genel"})"), {}, {});
  ASSERT_TRUE(std::holds_alternative<audio::MonitorStats>(r)) << std::get<std::string>(r);
  const auto s = std::get<audio::MonitorStats>(r);
  EXPECT_EQ(s.backend, "JACK");
  EXPECT_EQ(s.input_device, "system");
  EXPECT_EQ(s.sample_rate, 48000u);
  EXPECT_EQ(s.buffer_frames, 256u);
  izleme.stop_monitor();
  audio::gunluk_ata(nullptr);
  bool bulundu = false;
  for (const auto& l : satirlar) bulundu |= l == "[genel] JACK izleme: system -> system | 48000 Hz, tampon 256";
  EXPECT_TRUE(bulundu);
}

}  // namespace
