// The audio commands over the control server, on real ALSA through a private
// PulseAudio null sink: what a page does to list devices and monitor itself.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <future>
#include <optional>
#include <thread>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include "audio/izleme.h"
#include "server.hpp"
#include "motor_istemci.hpp"
#include "ses_pulse.hpp"
#include "ws_oku.hpp"

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using json = nlohmann::json;
using namespace std::chrono_literals;

constexpr char JETON[] = "5e5a7e57";

class SesWs : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    char kalip[] = "/tmp/ses_ws_XXXXXX";
    setenv("LOCALAPPDATA", mkdtemp(kalip), 1);
    log_dizini_ = kalip;
    hazir_ = rig_.baslat_();
    if (!hazir_) return;
    port_ = motor_test::sunucu_baslat(JETON);
  }
  static void TearDownTestSuite() {
    motor_test::motor_nesnesi().izleme.stop_monitor();
    rig_.durdur();
    // A stop begun by the last page leaving may still be writing its log lines.
    std::error_code ec;
    for (int i = 0; i < 20 && std::filesystem::remove_all(log_dizini_, ec) == static_cast<std::uintmax_t>(-1); ++i)
      std::this_thread::sleep_for(50ms);
  }
  void SetUp() override {
    if (!hazir_) GTEST_SKIP() << "PulseAudio is not available";
  }

  static inline ses_test::PulseRig rig_;
  static inline bool hazir_ = false;
  static inline std::uint16_t port_ = 0;
  static inline std::filesystem::path log_dizini_;
};

class Sayfa {
 public:
  explicit Sayfa(std::uint16_t port) {
    ws_.next_layer().connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port));
    ws_.handshake("127.0.0.1", std::string("/?jeton=") + JETON);
  }
  // The next message of either kind.
  std::pair<bool, std::string> al(std::chrono::seconds sure = 15s) {
    auto m = ws_test::oku(ws_, io_, sure);
    if (!m) throw std::runtime_error("no message in time");
    return *m;
  }
  void ikili_gonder(const std::vector<float>& v) {
    ws_.binary(true);
    ws_.write(asio::buffer(v.data(), v.size() * sizeof(float)));
  }
  // The next text message (binary frames are skipped).
  json metin(std::chrono::seconds sure = 15s) {
    for (;;) {
      auto [ikili, m] = al(sure);
      if (!ikili) return json::parse(m);
    }
  }
  json sor(const json& komut) {
    ws_.text(true);
    ws_.write(asio::buffer(komut.dump()));
    return metin();
  }
  void kapat() { ws_.close(websocket::close_code::normal); }

 private:
  asio::io_context io_;
  websocket::stream<beast::tcp_stream> ws_{io_};
};

}  // namespace

TEST_F(SesWs, PageListsDevicesMonitorsAndStops) {
  Sayfa s(port_);
  EXPECT_EQ(s.metin()["type"], "ready");

  const json b = s.sor({{"type", "audio_backends"}});
  ASSERT_EQ(b["type"], "audio_backends");
  EXPECT_EQ(b["backends"][0]["id"], "genel");

  const json d = s.sor({{"type", "audio_devices"}});
  ASSERT_EQ(d["type"], "audio_devices");
  bool varsayilan = false;
  bool bos = false, kaynak = false;
  for (const auto& c : d["devices"]) {
    varsayilan |= c["id"] == "default";
    // The running server's own sinks and sources are the devices.
    bos |= c["id"] == "quvana_bos" && c["is_output"] == true;
    kaynak |= c["id"] == "quvana_kaynak.monitor" && c["is_input"] == true;
  }
  EXPECT_TRUE(varsayilan && bos && kaynak) << d.dump();

  const json bas = s.sor({{"type", "start_monitor"}, {"backend", "genel"}, {"monitor_gain", 0.5}});
  ASSERT_EQ(bas["type"], "monitor_started") << bas.dump();
  EXPECT_EQ(bas["stats"]["sample_rate"], 48000);
  EXPECT_EQ(bas["stats"]["running"], true);

  std::this_thread::sleep_for(300ms);
  const json st = s.sor({{"type", "monitor_stats"}});
  ASSERT_EQ(st["type"], "monitor_stats");
  EXPECT_EQ(st["stats"]["running"], true);
  EXPECT_EQ(st["stats"]["backend"], "PulseAudio");

  EXPECT_EQ(s.sor({{"type", "monitor_gain"}, {"gain", 10}}),
            (json{{"type", "monitor_gain_set"}, {"applied", true}, {"gain", 10.0}}));
  EXPECT_EQ(s.sor({{"type", "stop_monitor"}}), (json{{"type", "monitor_stopped"}}));
  EXPECT_EQ(s.sor({{"type", "monitor_stats"}})["stats"]["running"], false);
  EXPECT_EQ(s.sor({{"type", "efekt_ayarla"}, {"alanlar", {{"dly_ms", 5000}}}})["alanlar"]["dly_ms"], 1500.0);
  s.kapat();
}

TEST_F(SesWs, LastPageLeavingStopsTheMonitor) {
  auto s = std::make_unique<Sayfa>(port_);
  s->metin();
  ASSERT_EQ(s->sor({{"type", "start_monitor"}, {"backend", "genel"}})["type"], "monitor_started");
  EXPECT_TRUE(motor_test::motor_nesnesi().izleme.oturum_var());
  s->kapat();
  s.reset();
  for (int i = 0; i < 250 && motor_test::motor_nesnesi().izleme.oturum_var(); ++i) std::this_thread::sleep_for(20ms);
  EXPECT_FALSE(motor_test::motor_nesnesi().izleme.oturum_var());
}

TEST_F(SesWs, PageReceivesMicAndRawFramesAndPlaysItsAudio) {
  Sayfa s(port_);
  s.metin();
  const json bas = s.sor({{"type", "start_monitor"}, {"backend", "genel"}, {"input_mix", {{0}, {1, 0.5}}}});
  ASSERT_EQ(bas["type"], "monitor_started") << bas.dump();
  std::size_t mik = 0, ham = 0;
  for (int i = 0; i < 400 && (mik < 5 || ham < 2); ++i) {
    auto [ikili, veri] = s.al();
    if (!ikili) continue;
    std::uint32_t bas_alan[3] = {};
    std::memcpy(bas_alan, veri.data(), std::min<std::size_t>(veri.size(), 12));
    if (bas_alan[0] == 4) {
      EXPECT_EQ(veri.size(), 4u + 480 * 4);
      ++mik;
    } else if (bas_alan[0] == 6) {
      EXPECT_EQ(bas_alan[1], 2u);
      EXPECT_EQ(bas_alan[2], 48000u);
      EXPECT_EQ(veri.size(), 12u + 960 * 2 * 4);
      ++ham;
    }
  }
  EXPECT_GE(mik, 5u);
  EXPECT_GE(ham, 2u);

  // The page's audio reaches the output: the capture is silent, so any
  // output peak comes from it.
  std::vector<float> parca(2 * 480, 0.3f);
  bool duyuldu = false;
  for (int i = 0; i < 2000 && !duyuldu; ++i) {
    s.ikili_gonder(parca);  // a little faster than real time; a full ring drops the rest
    std::this_thread::sleep_for(8ms);
    duyuldu = std::fabs(motor_test::motor_nesnesi().izleme.monitor_stats().peak_output - 0.3f) < 0.01f;
  }
  EXPECT_TRUE(duyuldu);
  s.sor({{"type", "stop_monitor"}});
  s.kapat();
}

// With the output sink's monitor as the capture, the meter hears all five bursts.
TEST_F(SesWs, LatencyMeterHearsTheBurstsThroughTheSink) {
  ASSERT_EQ(ses_test::calistir({"pactl", "set-default-source", "quvana_bos.monitor"}), 0);
  Sayfa s(port_);
  s.metin();
  ASSERT_EQ(s.sor({{"type", "start_monitor"}, {"backend", "genel"}})["type"], "monitor_started");
  // Until the sink's monitor flows the bursts would come back late.
  ses_test::calistir({"timeout", "10", "sh", "-c",
                      "parec -d quvana_bos.monitor --raw --format=float32le --rate=48000 --channels=2 "
                      "--latency-msec=10 | head -c 38400 >/dev/null"});
  std::this_thread::sleep_for(500ms);
  // On a loaded machine the sound server can drop a burst in a playback
  // underrun, so the measurement gets three chances to hear all five and
  // must hear at least four.
  json d;
  for (int deneme = 0; deneme < 3; ++deneme) {
    EXPECT_EQ(s.sor({{"type", "gecikme_olc"}}),
              (json{{"type", "gecikme_olc_tamam"}, {"basladi", true}, {"uygun", true}}));
    for (int i = 0; i < 100; ++i) {
      d = s.sor({{"type", "gecikme_olc_durum"}});
      if (d["sonuc"]["durum"] == "bitti") break;
      std::this_thread::sleep_for(100ms);
    }
    if (d["sonuc"]["duyulan"] == 5) break;
  }
  EXPECT_EQ(d["sonuc"]["durum"], "bitti") << d.dump();
  EXPECT_GE(d["sonuc"]["duyulan"].get<int>(), 4) << d.dump();
  EXPECT_EQ(d["sonuc"]["tur"], 5);
  EXPECT_GT(d["sonuc"]["ms"].get<double>(), 0.0);
  s.sor({{"type", "stop_monitor"}});
  s.kapat();
  ses_test::calistir({"pactl", "set-default-source", "quvana_kaynak.monitor"});
}
