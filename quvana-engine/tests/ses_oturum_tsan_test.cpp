// The monitor session over the scripted audio layer: discovery, the device
// thread's choices, the session's rings and threads, and the sound path.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <dirent.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <mutex>
#include <thread>

#include "audio/efekt.h"
#include "audio/cihaz_thread.h"
#include "audio/gunluk.h"
#include "audio/izleme.h"
#include "ses_yanit.hpp"
#include "audio/sahte_host.h"
#include "izleme_ayari.hpp"

using yanit::json;
using audio::host::Aralik;
using audio::host::BlokAraligi;
using audio::host::Bicim;
using audio::host::SahteHost;
using audio::host::Varsayilan;
using audio::host::Yon;
using ::testing::HasSubstr;

namespace {

// Runs whole monitor sessions on a scripted host whose ilerle moves the streams on by blocks, then
// checks replies, log lines, ring sizes, thread names and the recorded output. Thread names are
// read from /proc to see that a session's threads come and go with it. The monitor object is
// static and shared by the tests, while the host, log and effect values belong to one test; the
// fixture therefore attaches them in SetUp and detaches them in TearDown. A test that attaches a
// host of its own hands sahte_ back before that host goes out of scope.
std::vector<std::string> thread_adlari() {
  std::vector<std::string> adlar;
  if (DIR* d = opendir("/proc/self/task")) {
    while (dirent* e = readdir(d)) {
      if (e->d_name[0] == '.') continue;
      // A thread may end between the directory read and this open; getline then fails and the name
      // is left out.
      std::ifstream f(std::string("/proc/self/task/") + e->d_name + "/comm");
      std::string ad;
      if (std::getline(f, ad)) adlar.push_back(ad);
    }
    closedir(d);
  }
  return adlar;
}

// Linux keeps 15 characters of a thread name. "quvana-mic-pump" is exactly that long; a longer
// name would be cut and would not match here.
bool thread_var(const std::string& ad) {
  for (const auto& a : thread_adlari())
    if (a == ad) return true;
  return false;
}

audio::MonitorConfig ayar(const char* metin) {
  return izleme_ayari(metin);
}

class SesOturum : public ::testing::Test {
 protected:
  void SetUp() override {
    audio::gunluk_ata([this](const std::string& s) {
      // The session's own threads log too, so the list is guarded.
      std::lock_guard k(mu_);
      satirlar_.push_back(s);
    });
    sahte_.cihaz_ekle(SahteHost::basit("default"));
    izleme_.host_ata(&sahte_);
  }
  // The order matters. Stopping first ends the use of the host and the effect values, and the log
  // sink goes last so that lines written while stopping still have somewhere to go. The reply time
  // is put back because izleme_ is static and a short one would carry over into the next test.
  void TearDown() override {
    izleme_.stop_monitor();
    izleme_.yanit_suresi_ata(std::chrono::milliseconds(10000));
    izleme_.host_ata(nullptr);
    audio::gunluk_ata(nullptr);
  }
  // Returns a copy, so callers can walk it without holding the lock while other threads log.
  std::vector<std::string> satirlar() {
    std::lock_guard k(mu_);
    return satirlar_;
  }
  bool satir_var(const std::string& s) {
    for (const auto& x : satirlar())
      if (x == s) return true;
    return false;
  }
  // Starts a session on the fixture's effect values and with no endpoint maker. On a refusal the
  // error text is recorded as a failure, and std::get then throws, which ends the test.
  audio::MonitorStats basla(const char* metin) {
    auto r = izleme_.start_monitor(ayar(metin), {}, audio::Paylasilan{.efekt = &efekt_});
    if (auto* h = std::get_if<std::string>(&r)) ADD_FAILURE() << *h;
    return std::get<audio::MonitorStats>(r);
  }

  audio::efekt::Degerler efekt_;  // outlives the session, stopped in TearDown
  SahteHost sahte_;
  std::mutex mu_;
  std::vector<std::string> satirlar_;
  // The monitor under test, with the pumps' sinks.
  static inline audio::Izleme izleme_;
};

}  // namespace

TEST_F(SesOturum, RefusedBackendsLeaveNothingRunning) {
  struct {
    const char* komut;
    const char* metin;
  } const durumlar[] = {
      {R"({"backend":"asio"})", "ASIO destegi bu surumde derlenmedi. Ayrintilar icin quvana-engine/README-ASIO.md"},
      {R"({"backend":"connect"})", "Bu platformda ses surucusu yok"},
  };
  for (const auto& d : durumlar) {
    const json y = yanit::start_monitor_yanit(izleme_, ayar(d.komut));
    // The same text must reach the page in the reply and the log behind its prefix.
    EXPECT_EQ(y, (json{{"type", "monitor_error"}, {"error", d.metin}}));
    EXPECT_FALSE(izleme_.oturum_var());
    EXPECT_TRUE(satir_var(std::string("[CTRL] Izleme baslatilamadi: ") + d.metin));
    EXPECT_FALSE(thread_var("quvana-mic-pump"));
    EXPECT_FALSE(thread_var("quvana-gurultu"));
    EXPECT_FALSE(thread_var("quvana-genel"));
  }
}

TEST_F(SesOturum, RingSizesFollowTheRequestedRate) {
  struct Durum {
    const char* komut;
    std::uint32_t hiz;
    std::size_t mic, calma, ham, ham_kanal;
    bool mono;
  };
  // Twenty mix entries that alternate between channels 0 and 1, more than the 16 that are kept.
  const std::string yirmi = [] {
    std::string s = "[";
    for (int i = 0; i < 20; ++i) s += std::string(i ? "," : "") + "[" + std::to_string(i % 2) + "]";
    return s + "]";
  }();
  // Kept in a variable because the table below stores only its c_str pointer.
  const std::string yirmi_komut = R"({"backend":"genel","input_mix":)" + yirmi + "}";
  // The mic ring holds 0.2 s of stereo at the requested rate: 96000 * 0.4 = 38400 samples, and the
  // calma ring is twice that. The rate used is at least 48000, so 44100 still gives 19200, and
  // 153600 for the largest request corresponds to 384000. The raw ring takes 9600 samples for each
  // mix entry: 16 * 9600 = 153600. Mono needs equal left and right channels and no mix.
  const Durum durumlar[] = {
      {R"({"backend":"genel","sample_rate":96000})", 48000, 38400, 76800, 0, 0, false},
      {R"({"backend":"genel","sample_rate":44100})", 48000, 19200, 38400, 0, 0, false},
      {R"({"backend":"genel"})", 48000, 19200, 38400, 0, 0, false},
      {R"({"backend":"wasapi_shared","sample_rate":4294967295})", 48000, 153600, 307200, 0, 0, false},
      {yirmi_komut.c_str(), 48000, 19200, 38400, 153600, 16, false},
      {R"({"backend":"genel","input_mix":[[0]]})", 48000, 19200, 38400, 9600, 1, false},
      {R"({"backend":"genel","input_left":0,"input_right":0})", 48000, 19200, 38400, 0, 0, true},
  };
  for (const auto& d : durumlar) {
    const auto s = basla(d.komut);
    // The rings follow the request, while the session reports the rate the device really runs at.
    EXPECT_EQ(s.sample_rate, d.hiz) << d.komut;
    auto b = izleme_.halka_boyutlari();
    ASSERT_TRUE(b) << d.komut;
    EXPECT_EQ(b->mic, d.mic) << d.komut;
    EXPECT_EQ(b->calma, d.calma) << d.komut;
    EXPECT_EQ(b->ham, d.ham) << d.komut;
    EXPECT_EQ(b->ham_kanal, d.ham_kanal) << d.komut;
    EXPECT_EQ(b->mono, d.mono) << d.komut;
  }
  EXPECT_TRUE(satir_var("[genel] istenen 96000 Hz acilamadi; 48000 Hz'de devam"));
  // Comes from the restarts in the loop: a new start stops the session before it, and the last one
  // is still running here.
  EXPECT_TRUE(satir_var("[audio] izleme durduruluyor, thread'ler bekleniyor"));
  EXPECT_TRUE(satir_var("[audio] izleme durduruldu, cihaz serbest"));
}

TEST_F(SesOturum, StartedSnapshotAndLiveStats) {
  const json y = yanit::start_monitor_yanit(izleme_, ayar(R"({"backend":"genel"})"));
  ASSERT_EQ(y["type"], "monitor_started");
  const json& s = y["stats"];
  EXPECT_EQ(s["running"], true);
  EXPECT_EQ(s["backend"], "ALSA / PipeWire");
  EXPECT_EQ(s["input_device"], "default");
  EXPECT_EQ(s["output_device"], "default");
  EXPECT_EQ(s["buffer_frames"], 256);  // no first block within 300 ms: the chosen block
  EXPECT_EQ(s["underruns"], 0);
  EXPECT_EQ(s["hardware_latency_ms"], 0.0);
  // 2 / 48000 s is about 0.042 ms, against 5.33 ms for the 256 output frames.
  EXPECT_FLOAT_EQ(s["giris_ms"].get<float>(), 2.0f / 48000 * 1000);  // one-frame input fallback
  EXPECT_FLOAT_EQ(s["cikis_ms"].get<float>(), 256.0f / 48000 * 1000);
  EXPECT_TRUE(thread_var("quvana-genel"));
  EXPECT_TRUE(thread_var("quvana-mic-pump"));
  EXPECT_TRUE(satir_var("[genel] ALSA izleme: default -> default | 48000 Hz, tampon 256"));

  sahte_.ilerle(3, false, true);  // playback without capture: every block runs dry
  const json st = yanit::monitor_stats_yanit(izleme_)["stats"];
  // Latency is the value from the start snapshot; blocks played since then do not change it.
  EXPECT_EQ(st["latency_ms"], s["latency_ms"]);
  EXPECT_EQ(st["buffer_frames"], 256);
  EXPECT_EQ(st["running"], true);

  izleme_.stop_monitor();
  EXPECT_FALSE(thread_var("quvana-genel"));
  EXPECT_FALSE(thread_var("quvana-mic-pump"));
  // Stopping must close both streams as well as end the threads.
  EXPECT_EQ(sahte_.akis_sayisi(), 0u);
  EXPECT_TRUE(satir_var("[genel] izleme kapatildi"));
  // Stopping with no session is not an error and gets the usual reply.
  EXPECT_EQ(yanit::stop_monitor_yanit(izleme_), (json{{"type", "monitor_stopped"}}));
}

TEST_F(SesOturum, GainIsClampedButEchoed) {
  sahte_.giris_sinyali([](std::size_t, std::size_t) { return 0.1f; });
  basla(R"({"backend":"genel","monitor_gain":-3})");
  // The reply echoes 10, but the stored gain is clamped to 4, as the 0.4 played below shows.
  EXPECT_EQ(yanit::monitor_gain_yanit(izleme_, 10.0f), (json{{"type", "monitor_gain_set"}, {"applied", true}, {"gain", 10.0}}));
  // Six blocks take playback past priming, so the last sample is voice and not silence.
  sahte_.ilerle(6);
  const auto k = sahte_.kayit();
  ASSERT_FALSE(k.empty());
  EXPECT_FLOAT_EQ(k.back(), 0.4f);  // 0.1 at the stored gain of 4
  // NaN falls back to gain 1, so the next block carries the input unchanged at 0.1.
  izleme_.monitor_gain(std::nanf(""));
  sahte_.ilerle(1);
  EXPECT_FLOAT_EQ(sahte_.kayit().back(), 0.1f);
}

TEST_F(SesOturum, LostDeviceStopsRunning) {
  basla(R"({"backend":"genel"})");
  sahte_.kaybet("default");
  EXPECT_FALSE(izleme_.monitor_stats().running);
  // Losing the device clears running but keeps the session, with its threads and rings, until
  // someone stops it.
  EXPECT_TRUE(izleme_.oturum_var());
  EXPECT_TRUE(satir_var(std::string("[genel] akis hatasi: ") + audio::host::kCihazYok));
  izleme_.stop_monitor();
  EXPECT_FALSE(izleme_.oturum_var());
}

TEST_F(SesOturum, RestartStopsTheRunningSessionFirst) {
  basla(R"({"backend":"genel"})");
  basla(R"({"backend":"genel","input_id":"yok"})");
  EXPECT_TRUE(satir_var("[audio] izleme durduruluyor, thread'ler bekleniyor"));
  EXPECT_TRUE(satir_var("[genel] 'yok' bulunamadi; varsayilan cihaz kullaniliyor"));
  EXPECT_EQ(izleme_.monitor_stats().input_device, "default");
  // One capture and one playback stream. Four would mean that the first session was left open.
  EXPECT_EQ(sahte_.akis_sayisi(), 2u);
}

TEST_F(SesOturum, DeviceListFilterAndCache) {
  SahteHost h;
  auto tam = SahteHost::basit("x");
  auto gir_yalniz = SahteHost::basit("plughw:1,0", 44100, 1);
  gir_yalniz.cikis.reset();
  gir_yalniz.cikis_araliklari.clear();
  // nullopt leaves the block range unknown; the list then reports 64 as the smallest block.
  auto bilinmez = SahteHost::basit("pipewire", 48000, 2, Bicim::f32, std::nullopt);
  for (const char* ad : {"default", "sysdefault:CARD=A", "hw:0,0", "plughw:1,0", "null", "pipewire", "dmix:0",
                         "front:CARD=A", "pulse"}) {
    // The hw, null, dmix and front names are expected to be filtered out by name. "pulse" drops
    // out for another reason: the line below takes away both its directions.
    SahteHost::Cihaz c = std::string(ad) == "plughw:1,0" ? gir_yalniz
                         : std::string(ad) == "pipewire" ? bilinmez
                                                         : SahteHost::basit(ad);
    if (std::string(ad) == "pulse") c.giris.reset(), c.cikis.reset();
    h.cihaz_ekle(c);
  }
  // Given another rate on purpose: the 48000 in the first entry below proves that the first
  // "default" was kept.
  h.cihaz_ekle(SahteHost::basit("default", 96000));  // a second "default" is skipped
  izleme_.host_ata(&h);
  // Asked through another backend name, yet the entries come back marked genel.
  const json y = yanit::audio_devices_yanit(izleme_, audio::Backend::wasapi_exclusive);
  const json& l = y["devices"];
  ASSERT_EQ(l.size(), 4u) << y.dump();
  EXPECT_EQ(l[0]["id"], "default");
  EXPECT_EQ(l[1]["id"], "sysdefault:CARD=A");
  EXPECT_EQ(l[2]["id"], "plughw:1,0");
  EXPECT_EQ(l[3]["id"], "pipewire");
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(l[i]["is_default"], i == 0);
  EXPECT_EQ(l[0].dump(),
            R"({"backend":"genel","bluetooth":false,"default_buffer_frames":256,"id":"default","input_channels":2,)"
            R"("input_names":[],"is_default":true,"is_input":true,"is_output":true,"kulaklik":false,)"
            R"("min_buffer_frames":64,"name":"default","output_channels":2,"output_names":[],"sample_rate":48000,)"
            R"("state":"active"})");
  EXPECT_EQ(l[2]["is_output"], false);
  EXPECT_EQ(l[2]["output_channels"], 0);
  EXPECT_EQ(l[2]["input_channels"], 1);
  EXPECT_EQ(l[2]["sample_rate"], 44100);
  EXPECT_EQ(l[3]["min_buffer_frames"], 64);

  // While monitoring the last list is answered, whatever the devices do.
  ASSERT_TRUE(std::holds_alternative<audio::MonitorStats>(izleme_.start_monitor(ayar(R"({"backend":"genel"})"))));
  h.liste_bozuk(true);
  EXPECT_EQ(yanit::audio_devices_yanit(izleme_, audio::Backend::genel), y);
  izleme_.stop_monitor();
  // With the session gone the devices are asked again, and the broken listing gives an empty list
  // instead of the cached one.
  EXPECT_EQ(yanit::audio_devices_yanit(izleme_, audio::Backend::genel)["devices"], json::array());
  // h is local, so the static monitor must stop pointing at it before the test returns.
  izleme_.host_ata(&sahte_);
}

TEST_F(SesOturum, ConfigurationChoice) {
  struct Durum {
    const char* ad;
    std::uint16_t varsayilan_kanal;
    std::vector<Aralik> araliklar;
    std::uint16_t kanal;
    Bicim bicim;
  };
  // Channel count outranks format: a mono s16 range beats a stereo f32 one when the default is
  // mono. The bounds of a rate range are included, so 8000 to 48000 accepts 48000. If no range has
  // the default count and the formats are equal, the later range is taken. A kanal of 0 in a row
  // means that no configuration is expected.
  const Durum durumlar[] = {
      {"float wins over s16", 2, {{2, 8000, 96000, {}, Bicim::s16}, {2, 8000, 96000, {}, Bicim::f32}}, 2, Bicim::f32},
      {"default channels first", 1, {{1, 8000, 96000, {}, Bicim::s16}, {2, 8000, 96000, {}, Bicim::f32}}, 1, Bicim::s16},
      {"rate outside", 2, {{2, 96000, 192000, {}, Bicim::f32}, {2, 8000, 48000, {}, Bicim::s32}}, 2, Bicim::s32},
      {"tie: later wins", 4, {{6, 8000, 96000, {}, Bicim::s32}, {8, 8000, 96000, {}, Bicim::s32}}, 8, Bicim::s32},
      {"other formats never", 2, {{2, 8000, 96000, {}, Bicim::diger}}, 0, Bicim::diger},
  };
  for (const auto& d : durumlar) {
    SahteHost h;
    SahteHost::Cihaz c;
    c.ad = "default";
    c.cikis = Varsayilan{d.varsayilan_kanal, 48000, {}, Bicim::f32};
    c.cikis_araliklari = d.araliklar;
    h.cihaz_ekle(c);
    izleme_.host_ata(&h);
    auto s = audio::genel::yapilandirma(h, "default", Yon::cikis, 48000);
    if (d.kanal == 0) {
      EXPECT_FALSE(s) << d.ad;
    } else {
      ASSERT_TRUE(s) << d.ad;
      EXPECT_EQ(s->kanal, d.kanal) << d.ad;
      EXPECT_EQ(s->bicim, d.bicim) << d.ad;
    }
  }
  izleme_.host_ata(&sahte_);
}

TEST_F(SesOturum, BlockSizeChoice) {
  struct Durum {
    const char* ad;
    std::uint32_t istek;
    std::optional<BlokAraligi> giris, cikis;
    std::uint32_t blok;  // 0: the driver's default (512 in the scripted layer)
  };
  // The request, 256 when it is 0, is brought into the overlap of both ranges: 32 against
  // 128..4096 and 64..8192 becomes 128. With no overlap, or with one range unknown, no size is
  // forced and the driver picks its own for both directions.
  const Durum durumlar[] = {
      {"default request", 0, BlokAraligi{64, 8192}, BlokAraligi{64, 8192}, 256},
      {"small request", 32, BlokAraligi{128, 4096}, BlokAraligi{64, 8192}, 128},
      {"no overlap", 256, BlokAraligi{512, 1024}, BlokAraligi{2048, 4096}, 0},
      {"unknown range", 256, std::nullopt, BlokAraligi{64, 8192}, 0},
  };
  for (const auto& d : durumlar) {
    SahteHost h;
    auto c = SahteHost::basit("default");
    c.giris_araliklari[0].blok = d.giris;
    c.cikis_araliklari[0].blok = d.cikis;
    h.cihaz_ekle(c);
    izleme_.host_ata(&h);
    const std::string komut = R"({"backend":"genel","buffer_frames":)" + std::to_string(d.istek) + "}";
    auto s = basla(komut.c_str());
    EXPECT_EQ(h.blok_karesi(Yon::giris), d.blok ? d.blok : 512u) << d.ad;
    EXPECT_EQ(h.blok_karesi(Yon::cikis), d.blok ? d.blok : 512u) << d.ad;
    if (!d.blok) {
      // Until a block arrives the stats show 256, although the scripted driver runs 512; only the
      // log line tells that the driver chose.
      EXPECT_EQ(s.buffer_frames, 256u) << d.ad;
      EXPECT_TRUE(satir_var("[genel] ALSA izleme: default -> default | 48000 Hz, tampon surucu varsayilani")) << d.ad;
    }
    // The streams belong to the local host, so the session has to end before h is destroyed.
    izleme_.stop_monitor();
  }
  izleme_.host_ata(&sahte_);
}

TEST_F(SesOturum, NoCommonRate) {
  SahteHost h;
  h.cihaz_ekle(SahteHost::basit("default", 22050));
  h.cihaz_ekle(SahteHost::basit("cikis", 96000));
  izleme_.host_ata(&h);
  auto r = izleme_.start_monitor(ayar(R"({"backend":"genel","output_id":"cikis"})"));
  // The error names both devices, and a start that failed this late, on the device thread, must
  // still leave neither session nor thread behind.
  ASSERT_TRUE(std::holds_alternative<std::string>(r));
  EXPECT_EQ(std::get<std::string>(r), "ALSA: 'default' ve 'cikis' ortak bir ornekleme hizinda acilamadi");
  EXPECT_FALSE(izleme_.oturum_var());
  EXPECT_FALSE(thread_var("quvana-genel"));
  izleme_.host_ata(&sahte_);
}

TEST_F(SesOturum, MixEntryConversion) {
  struct {
    float pan, gain, sol, sag;
  } const tablo[] = {{2, -1, 0, 0}, {0.5f, 2, 1, 2}, {0, 1, 1, 1}, {NAN, INFINITY, 1, 1}, {-1, 1, 1, 0}};
  // Pan is clamped to -1..1 and turns down the opposite side: pan 0.5 at gain 2 gives left 2 * (1
  // - 0.5) = 1 and right 2. A negative gain becomes 0, a NaN pan 0 and an infinite gain 1.
  std::vector<audio::GirisKarisimi> k;
  for (const auto& t : tablo) k.push_back({0, t.pan, t.gain});
  // Five rows and these 15 make 20 entries, of which the first 16 are kept.
  for (int i = 0; i < 15; ++i) k.push_back({1, 0, 1});
  const auto c = audio::genel::karisim_cevir(k);
  ASSERT_EQ(c.size(), 16u);
  for (std::size_t i = 0; i < std::size(tablo); ++i) {
    EXPECT_FLOAT_EQ(c[i].sol, tablo[i].sol) << i;
    EXPECT_FLOAT_EQ(c[i].sag, tablo[i].sag) << i;
  }
}

TEST_F(SesOturum, LateDeviceThreadIsParkedAndReleased) {
  izleme_.yanit_suresi_ata(std::chrono::milliseconds(100));
  // Opening takes 400 ms against a wait of 100 ms, so the start gives up while the device thread
  // is still busy.
  sahte_.kurulum_kancasi([] { std::this_thread::sleep_for(std::chrono::milliseconds(400)); });
  const json y = yanit::start_monitor_yanit(izleme_, ayar(R"({"backend":"genel"})"));
  EXPECT_EQ(y, (json{{"type", "monitor_error"}, {"error", "ALSA yanit vermedi (zaman asimi)."}}));
  sahte_.kurulum_kancasi(nullptr);
  izleme_.yanit_suresi_ata(std::chrono::milliseconds(10000));
  basla(R"({"backend":"genel"})");  // waits for the parked thread first
  EXPECT_TRUE(satir_var("[genel] acilis gec kaldi; akislar birakildi"));
  // The late thread had to release what it opened, so the two streams counted are those of the new
  // session.
  EXPECT_EQ(sahte_.akis_sayisi(), 2u);
}

// A tone captured by the device comes out of the playback stream after the
// priming delay, processed by the chain exactly as a chain of its own does it.
TEST_F(SesOturum, CapturedToneIsHeardThroughTheChain) {
  // Written before the start, and the reference chain below reads the same values, so both chains
  // work with equal settings.
  efekt_.deger_yaz(audio::efekt::LIM_ACIK, 1);
  efekt_.deger_yaz(audio::efekt::LIM_TAVAN_DB, -6);
  efekt_.deger_yaz(audio::efekt::EQ_ACIK, 1);
  efekt_.deger_yaz(audio::efekt::EQ_ORTA_DB, 6);
  efekt_.deger_yaz(audio::efekt::REV_ACIK, 1);
  auto ton = [](std::size_t i, std::size_t) { return 0.8f * static_cast<float>(std::sin(2 * M_PI * 1000 * i / 48000.0)); };
  sahte_.giris_sinyali(ton);
  basla(R"({"backend":"genel","buffer_frames":256})");
  constexpr std::size_t kBlok = 256, kSayi = 40;
  sahte_.ilerle(kSayi);
  const auto k = sahte_.kayit();
  ASSERT_EQ(k.size(), 2 * kBlok * kSayi);

  audio::Zincir z(48000, &efekt_);
  std::vector<float> beklenen(2 * kBlok * kSayi);
  for (std::size_t i = 0; i < kBlok * kSayi; ++i) beklenen[2 * i] = beklenen[2 * i + 1] = ton(i, 0);
  // Fed in the device's own blocks and in order, because the filters and the reverb carry state
  // from one block to the next.
  for (std::size_t b = 0; b < kSayi; ++b) z.isle_ortak(beklenen.data() + 2 * kBlok * b, 2 * kBlok);

  // First block: 256 frames wait, in + out = 512 are needed; from the second on the voice plays.
  for (std::size_t i = 0; i < 2 * kBlok; ++i) ASSERT_EQ(k[i], 0.0f) << i;
  // The output runs one block (512 samples) behind the input. The last captured block is therefore
  // still waiting at the end, which is the 256 queued frames checked below.
  for (std::size_t i = 0; i + 2 * kBlok < k.size(); ++i) ASSERT_FLOAT_EQ(k[i + 2 * kBlok], beklenen[i]) << i;
  const auto s = izleme_.monitor_stats();
  EXPECT_EQ(s.underruns, 0u);
  EXPECT_EQ(s.overruns, 0u);
  EXPECT_EQ(s.queued_frames, 256u);
  // The input peak is measured before the chain, so the limiter does not lower it. Sample 12 of a
  // 48-sample period is a quarter turn, where the sine reaches its top.
  EXPECT_FLOAT_EQ(s.peak_input, 0.8f * static_cast<float>(std::sin(2 * M_PI * 12 / 48)));
}

TEST_F(SesOturum, CountersUnderInjectedXruns) {
  sahte_.giris_sinyali([](std::size_t, std::size_t) { return 0.2f; });
  basla(R"({"backend":"genel","buffer_frames":256})");
  sahte_.ilerle(4);
  EXPECT_EQ(izleme_.monitor_stats().underruns, 0u);
  // The first dry block still plays the 256 frames left in the queue, the second finds nothing and
  // counts, and the third is silent because playback is priming again.
  sahte_.ilerle(3, false, true);  // capture misses three blocks
  EXPECT_EQ(izleme_.monitor_stats().underruns, 1u);  // then unprimed: silent, not counted again
  // 200 blocks are 51200 frames, more than the ring can take.
  sahte_.ilerle(200, true, false);  // playback misses: the monitor ring fills
  EXPECT_GE(izleme_.monitor_stats().overruns, 1u);
  EXPECT_EQ(izleme_.monitor_stats().queued_frames, 0u);  // stale until the next playback block
  sahte_.ilerle(1);
  const auto s = izleme_.monitor_stats();
  EXPECT_GT(s.queued_frames, 0u);
  EXPECT_TRUE(s.running);
}

// The device thread asks the endpoint maker once, at the device rate and the
// 16384-frame block, before the streams run; the mono flag follows the input.
TEST_F(SesOturum, EndpointMakerIsCalledOnceAtTheDeviceRate) {
  struct {
    const char* komut;
    bool mono;
  } const durumlar[] = {
      {R"({"backend":"genel"})", false},
      {R"({"backend":"genel","input_left":1,"input_right":1})", true},
      {R"({"backend":"genel","input_left":1,"input_right":1,"input_mix":[{"channel":1}]})", false},
  };
  // A mix cancels mono, even when the left and right channels are equal and the mix has a single
  // entry.
  for (const auto& d : durumlar) EXPECT_EQ(audio::genel::mono(ayar(d.komut)), d.mono) << d.komut;

  std::vector<std::pair<std::uint32_t, std::size_t>> cagrilar;
  // Starts at 99 so that a maker that was not called cannot pass for one called with no streams
  // open.
  std::atomic<std::size_t> akis_var{99};
  audio::UcKurucu kurucu = [&](std::uint32_t hiz, std::size_t blok) -> std::unique_ptr<akis::SesUcu> {
    cagrilar.emplace_back(hiz, blok);
    akis_var = sahte_.akis_sayisi();
    return nullptr;  // no network: the monitor runs without it
  };
  auto r = izleme_.start_monitor(ayar(R"({"backend":"genel","sample_rate":48000})"), kurucu);
  ASSERT_TRUE(std::holds_alternative<audio::MonitorStats>(r));
  sahte_.ilerle(4);
  izleme_.stop_monitor();
  // The list is plain and is filled inside the maker, so it is read only after stop_monitor has
  // ended the device thread.
  ASSERT_EQ(cagrilar.size(), 1u);
  EXPECT_EQ(cagrilar[0], (std::pair<std::uint32_t, std::size_t>{48000, 16384}));
  EXPECT_EQ(akis_var.load(), 0u);
}
