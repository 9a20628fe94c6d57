// Latency measurement on scripted time over the scripted audio layer.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>

#include "audio/gunluk.h"
#include "audio/izleme.h"
#include "ses_yanit.hpp"
#include "audio/olcum.h"
#include "audio/sahte_host.h"
#include "izleme_ayari.hpp"

using yanit::json;
using audio::Olcer;
using audio::host::SahteHost;

namespace {

// Measures loopback delay on a clock that moves only when a test moves it, so the results are
// exact numbers. The fixture gives the scripted host to the monitor and the clock to the Olcer;
// blok then runs one device step and adds 5 ms. A test starts a measurement through the reply
// function, steps blocks and reads the outcome the same way, while the last test drives an Olcer
// directly. The clock is a global atomic because Olcer takes a plain function, which cannot carry
// state.
std::atomic<std::uint64_t> g_saat{0};
std::uint64_t saat() { return g_saat.load(); }

class SesOlcum : public ::testing::Test {
 protected:
  void SetUp() override {
    audio::gunluk_ata([](const std::string&) {});
    g_saat = 1000;
    olcer_.saat.store(saat);
    olcer_.durum.store(Olcer::bos);
    sahte_.cihaz_ekle(SahteHost::basit("default"));
    izleme_.host_ata(&sahte_);
  }
  void TearDown() override {
    // Stop comes first: izleme_ is static and outlives the host and Olcer of this test, which a
    // running session still uses.
    izleme_.stop_monitor();
    izleme_.host_ata(nullptr);
    olcer_.durum.store(Olcer::bos);
    audio::gunluk_ata(nullptr);
  }
  // Blocks of 240 frames at 48 kHz: 5000 us each, capture then playback.
  void blok(std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
      // The clock moves after the step, so capture and playback of one block see the same time.
      sahte_.ilerle(1);
      g_saat += 5000;
    }
  }
  void basla() {
    auto r = izleme_.start_monitor(izleme_ayari(R"({"backend":"genel","buffer_frames":240})"), {}, {.olcer = &olcer_});
    ASSERT_TRUE(std::holds_alternative<audio::MonitorStats>(r));
  }
  SahteHost sahte_;
  Olcer olcer_;
  // The monitor under test, with the pumps' sinks.
  static inline audio::Izleme izleme_;
};

}  // namespace

TEST_F(SesOlcum, LoopbackDelayIsMeasured) {
  sahte_.geri_dongu(1000);  // 20.833 ms
  basla();
  blok(10);
  EXPECT_EQ(yanit::gecikme_olc_yanit(izleme_, olcer_), (json{{"type", "gecikme_olc_tamam"}, {"basladi", true}, {"uygun", true}}));
  // A second start while one is running is refused and leaves the first going.
  EXPECT_EQ(yanit::gecikme_olc_yanit(izleme_, olcer_)["basladi"], false);
  const std::size_t bas = sahte_.kayit().size();
  blok(400);
  const json d = yanit::gecikme_olc_durum_yanit(izleme_, olcer_);
  EXPECT_EQ(d["type"], "gecikme_olc_durum");
  // Tells that the monitor runs, not that a measurement does: the result below is already
  // finished.
  EXPECT_EQ(d["calisiyor"], true);
  const json& s = d["sonuc"];
  EXPECT_EQ(s["durum"], "bitti");
  EXPECT_EQ(s["duyulan"], 5);
  EXPECT_EQ(s["tur"], 5);
  EXPECT_NEAR(s["ms"].get<double>(), 20.833, 0.01);
  EXPECT_NEAR(s["yayilim_ms"].get<double>(), 0.0, 0.01);
  EXPECT_FLOAT_EQ(s["tepe"].get<float>(), 0.5f);
  EXPECT_EQ(s["gurultu"], 0.0);

  // The output carried only bursts: 48 frames starting at +0.5, else silence.
  const auto k = sahte_.kayit();
  std::size_t dolu = 0;
  // Steps by two to look at the left sample of each frame, from where the recording stood when the
  // measurement began.
  for (std::size_t i = bas; i < k.size(); i += 2) dolu += k[i] != 0.0f;
  EXPECT_EQ(dolu, 5u * 48);
}

TEST_F(SesOlcum, WithoutLoopbackEveryTryMisses) {
  basla();
  const std::uint64_t t0 = g_saat;
  EXPECT_TRUE(yanit::gecikme_olc_yanit(izleme_, olcer_)["basladi"]);
  std::size_t bloklar = 0;
  // About 5.8 s of scripted time is 1160 blocks of 5 ms; the limit of 2000 only ends the loop if
  // the measurement does not finish.
  while (olcer_.durum.load() != Olcer::bitti && bloklar < 2000) {
    blok(1);
    ++bloklar;
  }
  EXPECT_NEAR(static_cast<double>(g_saat - t0), 5.8e6, 0.1e6);
  const json s = yanit::gecikme_olc_durum_yanit(izleme_, olcer_)["sonuc"];
  EXPECT_TRUE(s["ms"].is_null());
  EXPECT_EQ(s["duyulan"], 0);
  EXPECT_EQ(s["tur"], 5);
}

TEST_F(SesOlcum, RefusedWithoutMonitorAndClosedWhenStalled) {
  EXPECT_EQ(yanit::gecikme_olc_yanit(izleme_, olcer_), (json{{"type", "gecikme_olc_tamam"}, {"basladi", false}, {"uygun", false}}));
  const json d = yanit::gecikme_olc_durum_yanit(izleme_, olcer_);
  EXPECT_EQ(d["sonuc"]["durum"], "bos");
  EXPECT_EQ(d["calisiyor"], false);
  EXPECT_EQ(d["hesaplanan_ms"], 0.0);

  basla();
  ASSERT_TRUE(yanit::gecikme_olc_yanit(izleme_, olcer_)["basladi"]);
  izleme_.stop_monitor();
  g_saat += 7000000;
  // With the monitor stopped no block moves the measurement on, so reading the status has to close
  // it. At 7 s after the start it is still open, at 8.000001 s it is closed.
  EXPECT_EQ(yanit::gecikme_olc_durum_yanit(izleme_, olcer_)["sonuc"]["durum"], "suruyor");
  g_saat += 1000001;
  EXPECT_EQ(yanit::gecikme_olc_durum_yanit(izleme_, olcer_)["sonuc"]["durum"], "bitti");
}

TEST_F(SesOlcum, ResultsAndThresholds) {
  Olcer o;
  EXPECT_TRUE(o.baslat(0, 5));
  EXPECT_EQ(o.hiz.load(), 8000u);
  EXPECT_FALSE(o.baslat(48000, 6));
  // Zero stands for a missed try. The heard ones sort to 10000, 11000, 12000, 13000; with an even
  // count the upper middle one is the result, 12 ms, and the spread is 13 - 10 = 3 ms.
  const std::uint64_t us[5] = {12000, 10000, 0, 11000, 13000};
  for (int i = 0; i < 5; ++i) o.sonuclar[i] = us[i];
  o.tur = 5;
  auto r = o.sonuc();
  ASSERT_TRUE(r.ms);
  EXPECT_FLOAT_EQ(*r.ms, 12.0f);
  EXPECT_FLOAT_EQ(r.yayilim_ms, 3.0f);
  EXPECT_EQ(r.duyulan, 4u);
  EXPECT_EQ(r.tur, 5u);

  struct {
    float gurultu, ornek;
    // The rows fit a threshold of 0.02 or four times the noise, whichever is larger: noise 0.001
    // gives 0.02 and noise 0.1 gives 0.4.
    bool duyuldu;
  } const esikler[] = {{0.001f, 0.021f, true}, {0.001f, 0.019f, false}, {0.1f, 0.39f, false}, {0.1f, 0.41f, true}};
  for (const auto& e : esikler) {
    Olcer m;
    m.baslat(48000, 0);
    m.gurultu = e.gurultu;
    m.durum = Olcer::dinleme;
    m.faz_bas = 0;
    float blok[2 * 480] = {};
    blok[2 * 480 - 1] = e.ornek;  // last frame of a 10 ms block
    m.giris(blok, 2 * 480, 2, 2000);
    EXPECT_EQ(m.tur.load(), e.duyuldu ? 1u : 0u) << e.gurultu << " " << e.ornek;
    // 2000 is the time of the first frame in the block. The sample sits in frame 479, which adds
    // 479000000 / 48000 = 9979 us, so 11979 is expected.
    if (e.duyuldu) {
      EXPECT_EQ(m.sonuclar[0].load(), 2000u + 479u * 1000000 / 48000);
    }
    // The captured block is silenced whether or not the burst was heard.
    for (float x : blok) ASSERT_EQ(x, 0.0f);
  }
}
