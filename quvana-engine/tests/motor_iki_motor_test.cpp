// Two engine processes on loopback, each on the scripted audio layer with a
// click train as its microphone, started and joined over their control
// connections as two pages would: each hears the other's clicks, directly and
// through the embedded backend's relay service.
#include <gtest/gtest.h>

#include "motor_surec.hpp"

namespace {

using namespace motor_surec;

const std::string PROGRAM = QUVANA_BUILD_DIR "/quvana-engine/quvana-engine-sahte";
const std::string SUNUCU = QUVANA_BUILD_DIR "/quvana-sunucu/quvana-sunucu";

class IkiMotor : public ::testing::Test {
 protected:
  void TearDown() override {
    a_.reset();
    b_.reset();
    sunucu_.reset();
  }

  // Both start a monitor with 2.5 ms device blocks, hearing only the peer,
  // and add each other.
  void bagla() {
    a_ = std::make_unique<Motor>(PROGRAM, kok_, "a");
    b_ = std::make_unique<Motor>(PROGRAM, kok_, "b");
    for (Motor* m : {a_.get(), b_.get()}) {
      const auto r = m->sor({{"type", "start_monitor"}, {"backend", "genel"}, {"buffer_frames", 120}, {"monitor_gain", 0}},
                            "monitor_started");
      ASSERT_EQ(r["stats"]["buffer_frames"], 120);
      ASSERT_EQ(m->sor("udp_bilgi")["hazir"], true) << m->gunluk();
    }
    EXPECT_NE(a_->gunluk().find("[udp] ses ucu hazir: 48000 Hz, 16384 kare, stereo"), std::string::npos);
    const json ea = a_->es_girdisi("a"), eb = b_->es_girdisi("b");
    EXPECT_EQ(a_->sor({{"type", "udp_esler"}, {"esler", {eb}}}, "udp_esler_tamam")["sayi"], 1);
    EXPECT_EQ(b_->sor({{"type", "udp_esler"}, {"esler", {ea}}}, "udp_esler_tamam")["sayi"], 1);
  }

  // Plays for `sure`; the click delays (ms) each side heard in that time.
  std::pair<std::vector<double>, std::vector<double>> dinle(std::chrono::milliseconds sure) {
    const auto bas = simdi_ns();
    std::this_thread::sleep_for(sure);
    const auto son = simdi_ns() - 200'000'000;  // a click needs its window
    auto a = tik_gecikmeleri(a_->kayit(), bas, son), b = tik_gecikmeleri(b_->kayit(), bas, son);
    std::printf("one-way delay, median: A->B %.2f ms, B->A %.2f ms\n", ortanca(b), ortanca(a));
    return {a, b};
  }

  static json es_durumu(Motor& m) {
    const auto d = m.sor("udp_durum");
    return d["esler"].empty() ? json() : d["esler"][0];
  }

  GeciciKlasor kok_{"iki_motor"};
  std::unique_ptr<Motor> a_, b_;
  std::unique_ptr<AktarmaSunucusu> sunucu_;
};

TEST_F(IkiMotor, DogrudanVeAktaricidanDuyarlar) {
  bagla();
  std::this_thread::sleep_for(500ms);  // the peers find each other and their playout settles
  auto [a_duydu, b_duydu] = dinle(1500ms);
  // Five clicks in the window; a late start-up may lose one.
  EXPECT_GE(a_duydu.size(), 4u) << a_->gunluk();
  EXPECT_GE(b_duydu.size(), 4u) << b_->gunluk();
  for (double ms : a_duydu) EXPECT_LT(ms, 100.0);
  for (double ms : b_duydu) EXPECT_LT(ms, 100.0);
  auto d = es_durumu(*b_);
  EXPECT_EQ(d["kimlik"], "a");
  EXPECT_GT(d["alinan"].get<std::uint64_t>(), 100u);
  EXPECT_EQ(d["aktarmada"], false);

  // The embedded backend's relay service; each engine's page signs in and asks for a
  // ticket for its engine's relay id.
  sunucu_ = std::make_unique<AktarmaSunucusu>(SUNUCU, kok_);
  const std::string adres = sunucu_->adres();
  for (Motor* m : {a_.get(), b_.get()}) {
    const auto jeton = sunucu_->kaydol(std::string(m == a_.get() ? "a" : "b") + "@ornek.com");
    const auto [durum, liste] = sunucu_->aktarma(jeton, m->sor("udp_bilgi")["aktarma"]);
    ASSERT_EQ(durum, 200u) << liste;
    ASSERT_EQ(liste["sunucular"][0]["udp"]["adres"], adres);
    m->sor({{"type", "udp_aktarici"}, {"adres", adres}, {"bilet", AktarmaSunucusu::bilet(liste)}, {"gizli", true}},
           "udp_aktarici_tamam");
  }
  bool hazir = false;
  for (int i = 0; i < 100 && !hazir; ++i) {
    std::this_thread::sleep_for(30ms);
    hazir = a_->sor("udp_bilgi")["aktarici_hazir"] == true && b_->sor("udp_bilgi")["aktarici_hazir"] == true &&
            es_durumu(*a_)["aktarmada"] == true && es_durumu(*b_)["aktarmada"] == true;
  }
  ASSERT_TRUE(hazir) << a_->gunluk();
  const auto once = es_durumu(*b_)["alinan"].get<std::uint64_t>();
  std::tie(a_duydu, b_duydu) = dinle(1500ms);
  EXPECT_GE(a_duydu.size(), 4u) << a_->gunluk();
  EXPECT_GE(b_duydu.size(), 4u) << b_->gunluk();
  for (double ms : b_duydu) EXPECT_LT(ms, 100.0);
  d = es_durumu(*b_);
  EXPECT_EQ(d["aktarici"], adres);
  EXPECT_GT(d["alinan"].get<std::uint64_t>(), once + 100);
  EXPECT_NE(a_->gunluk().find("[udp] es b sesi aktaricidan gidiyor (dogrudan yol kapali: IP gizli)"), std::string::npos);
}

TEST_F(IkiMotor, IzlemeDurunca) {
  bagla();
  std::this_thread::sleep_for(300ms);
  // Sending off: the peer hears nothing more from B, while A still sends.
  EXPECT_EQ(b_->sor({{"type", "udp_gonder"}, {"acik", false}}, "udp_gonder_tamam")["acik"], false);
  std::this_thread::sleep_for(300ms);
  auto [a_duydu, b_duydu] = dinle(1000ms);
  EXPECT_TRUE(a_duydu.empty());
  EXPECT_GE(b_duydu.size(), 3u);
  // The endpoint goes with the playback stream.
  b_->sor({{"type", "stop_monitor"}}, "monitor_stopped");
  EXPECT_EQ(b_->sor("udp_bilgi")["hazir"], false);
  EXPECT_NE(b_->gunluk().find("[genel] izleme kapatildi"), std::string::npos);
}

}  // namespace
