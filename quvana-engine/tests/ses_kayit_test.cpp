// Audio records as the page sends and reads them, and the effect table.
#include <gtest/gtest.h>

#include <fstream>

#include "audio/efekt.h"
#include "audio/izleme.h"
#include "ses_yanit.hpp"
#include "audio/types.h"
#include "izleme_ayari.hpp"

using yanit::json;

namespace {

// Checks the JSON that passes between page and engine: which start commands are readable, how
// replies are written, and whether the effect table agrees with the shared file. A refused command
// comes back from start_monitor_oku as a string in place of a configuration, which is what
// okunamaz tests for; izleme_ayari supplies the configuration where a command should be accepted.
// Replies are mostly compared as dumped text, so key order and number form count as well as
// values. The effect tests run the setter on one set of values and read the result from its reply.
bool okunamaz(const char* metin) { return std::holds_alternative<std::string>(start_monitor_oku(metin)); }

}  // namespace

TEST(SesKayit, OnlyBackendGivesDefaults) {
  const auto c = izleme_ayari(R"({"backend":"genel"})");
  EXPECT_EQ(c.backend, audio::Backend::genel);
  EXPECT_EQ(c.input_id, "");
  EXPECT_EQ(c.output_id, "");
  EXPECT_EQ(c.buffer_frames, 0u);
  EXPECT_EQ(c.sample_rate, 0u);
  EXPECT_EQ(c.monitor_gain, 1.0f);
  EXPECT_EQ(c.input_left, 0u);
  EXPECT_EQ(c.input_right, 1u);
  EXPECT_EQ(c.output_left, 0u);
  EXPECT_EQ(c.output_right, 1u);
  EXPECT_TRUE(c.input_mix.empty());
  EXPECT_FALSE(c.gurultu);
  // Among these switches, the one that is on when the command leaves it out.
  EXPECT_TRUE(c.kucuk_dilim);
  EXPECT_FALSE(c.ozel_kip);
  EXPECT_FALSE(c.ks);
}

TEST(SesKayit, UnreadableCommands) {
  // 4294967296 is 2^32, one past what the rate field holds; 4294967295 is accepted in the next
  // test. A null is not an empty string, and 1 is not a boolean. The object form of a backend
  // needs null as its value, so {"genel":1} fails. A mix entry needs a channel, and its array form
  // takes at most three items.
  const char* durumlar[] = {
      R"({})",
      R"({"backend":"genel","buffer_frames":256.5})",
      R"({"backend":"genel","buffer_frames":-1})",
      R"({"backend":"genel","sample_rate":4294967296})",
      R"({"backend":"genel","gurultu":1})",
      R"({"backend":"genel","input_id":null})",
      R"({"backend":"alsa"})",
      R"({"backend":3})",
      R"({"backend":{"genel":1}})",
      R"({"backend":"genel","input_mix":{}})",
      R"({"backend":"genel","input_mix":[{"pan":0.5}]})",
      R"({"backend":"genel","input_mix":[[1,0,1,2]]})",
      R"({"backend":"genel","input_mix":[[]]})",
      R"({"backend":"genel","monitor_gain":"1"})",
  };
  for (const char* d : durumlar) EXPECT_TRUE(okunamaz(d)) << d;
}

TEST(SesKayit, AcceptedForms) {
  // The array form of a mix entry is channel, pan, gain; what is left out becomes pan 0 and gain
  // 1. Unknown keys are skipped with whatever they contain, and a whole number is accepted for a
  // float field.
  const auto c = izleme_ayari(R"({"backend":{"asio":null},"monitor_gain":2,"sample_rate":4294967295,
                   "bilinmeyen":[1,{"x":null}],"input_mix":[[3],{"channel":2,"pan":-0.5},[1,0.25,3.5]],"input_id":""})");
  EXPECT_EQ(c.backend, audio::Backend::asio);
  EXPECT_EQ(c.monitor_gain, 2.0f);
  EXPECT_EQ(c.sample_rate, 4294967295u);
  ASSERT_EQ(c.input_mix.size(), 3u);
  EXPECT_EQ(c.input_mix[0].channel, 3u);
  EXPECT_EQ(c.input_mix[0].pan, 0.0f);
  EXPECT_EQ(c.input_mix[0].gain, 1.0f);
  EXPECT_EQ(c.input_mix[1].channel, 2u);
  EXPECT_EQ(c.input_mix[1].pan, -0.5f);
  EXPECT_EQ(c.input_mix[1].gain, 1.0f);
  EXPECT_EQ(c.input_mix[2].gain, 3.5f);
}

TEST(SesKayit, DuplicateFieldsAreRefused) {
  EXPECT_TRUE(okunamaz(R"({"backend":"genel","backend":"asio"})"));
  EXPECT_TRUE(okunamaz(R"({"backend":"genel","input_mix":[{"channel":1,"channel":2}]})"));
  // Repeats are judged within one object: the inner backend belongs to an unknown key and does not
  // clash with the outer one.
  EXPECT_FALSE(okunamaz(R"({"backend":"genel","x":{"backend":1}})"));
}

TEST(SesKayit, StatsWithoutSessionAndFloatWriting) {
  audio::Izleme izleme_;
  // Whole fields print as 0 and float fields as 0.0, with keys in alphabetical order.
  EXPECT_EQ(yanit::monitor_stats_yanit(izleme_).dump(),
            R"({"stats":{"backend":"","buffer_frames":0,"cikis_ms":0.0,"giris_kesinti":0,"giris_ms":0.0,)"
            R"("hardware_latency_ms":0.0,"input_device":"","ks":false,"latency_ms":0.0,"output_device":"",)"
            R"("overruns":0,"ozel":false,"peak_input":0.0,"peak_output":0.0,"queued_frames":0,"running":false,)"
            R"("sample_rate":0,"underruns":0},"type":"monitor_stats"})");
  audio::MonitorStats s;
  s.peak_input = std::numeric_limits<float>::quiet_NaN();
  s.peak_output = 0.8f;
  s.latency_ms = 10.0f;
  const json j = yanit::to_json_value(s);
  // The value itself must be null. A NaN kept as a number would turn into null only when dumped
  // and fail here.
  EXPECT_TRUE(j["peak_input"].is_null());
  // The float is widened to double before printing, so the rounding of 0.8f shows in the text.
  EXPECT_EQ(j["peak_output"].dump(), "0.800000011920929");
  EXPECT_EQ(j["latency_ms"].dump(), "10.0");
}

TEST(SesKayit, BackendListAndGainWithoutSession) {
  audio::Izleme izleme_;
  EXPECT_EQ(yanit::audio_backends_yanit().dump(),
            R"({"backends":[{"available":true,"id":"genel","label":"ALSA / PipeWire",)"
            R"("reason":"Kulaklık kullan: bu yolda yankı engelleme yok.","typical_latency_ms":10.0}],)"
            R"("type":"audio_backends"})");
  // The gain is echoed as sent even though nothing was applied; applied tells the page the
  // difference.
  EXPECT_EQ(yanit::monitor_gain_yanit(izleme_, 10.0f).dump(), R"({"applied":false,"gain":10.0,"type":"monitor_gain_set"})");
  EXPECT_EQ(yanit::audio_devices_yanit(izleme_, audio::Backend::asio).dump(), R"({"devices":[],"type":"audio_devices"})");
  EXPECT_EQ(yanit::audio_devices_yanit(izleme_, audio::Backend::connect).dump(), R"({"devices":[],"type":"audio_devices"})");
}

TEST(SesKayit, DeviceRecordNeverWritesEmptyRates) {
  audio::DeviceInfo d;
  d.id = d.name = "default";
  EXPECT_FALSE(yanit::to_json_value(d).contains("supported_rates"));
  d.supported_rates = {48000};
  EXPECT_TRUE(yanit::to_json_value(d).contains("supported_rates"));
}

// The engine and the page read one table of effect keys, ranges and defaults.
TEST(SesEfektTablosu, MatchesSharedTable) {
  std::ifstream f(QUVANA_TESTDATA "/ses/efektler.json");
  ASSERT_TRUE(f);
  const json t = json::parse(f)["satirlar"];
  // Stops the test on a length mismatch, because the loop below indexes TABLO by the JSON row.
  // Rows are matched by position, so both tables must keep the same order.
  ASSERT_EQ(t.size(), audio::efekt::kSatirSayisi);
  for (std::size_t i = 0; i < t.size(); ++i) {
    const auto& s = audio::efekt::TABLO[i];
    EXPECT_EQ(t[i]["anahtar"].get<std::string>(), s.anahtar);
    EXPECT_EQ(t[i]["min"].get<float>(), s.min) << s.anahtar;
    EXPECT_EQ(t[i]["max"].get<float>(), s.max) << s.anahtar;
    EXPECT_EQ(t[i]["varsayilan"].get<float>(), s.varsayilan) << s.anahtar;
    EXPECT_EQ(t[i]["anahtar_mi"].get<bool>(), s.anahtar_mi != 0) << s.anahtar;
  }
}

TEST(SesEfektTablosu, SettingClampsAndSkips) {
  audio::efekt::Degerler ef;
  struct Durum {
    const char* alanlar;
    const char* anahtar;
    json beklenen;
  };
  // The rows share one set of values, so their order matters: the array [1,2] is not an object and
  // changes nothing, which leaves rev_mix at the 40.5 of the row before. Numbers are clamped to
  // the range (5000 to 1500, 1 to 20), and any nonzero number turns a switch on in the gate row. A
  // string for a switch or a boolean for a number is ignored. The last row expects the float 0.3f
  // widened, which is not the double 0.3.
  const Durum durumlar[] = {
      {R"({"dly_ms":5000})", "dly_ms", 1500.0},
      {R"({"dly_ms":1})", "dly_ms", 20.0},
      {R"({"gate_acik":2})", "gate_acik", true},
      {R"({"gate_acik":0})", "gate_acik", false},
      {R"({"komp_acik":true})", "komp_acik", true},
      {R"({"eq_acik":"1"})", "eq_acik", false},
      {R"({"eq_bas_db":true})", "eq_bas_db", 0.0},
      {R"({"yok":1,"rev_mix":40.5})", "rev_mix", 40.5},
      {R"([1,2])", "rev_mix", 40.5},
      {R"({"eq_orta_q":0})", "eq_orta_q", static_cast<double>(0.3f)},
  };
  for (const auto& d : durumlar) {
    const json r = yanit::efekt_ayarla_yanit(ef, json::parse(d.alanlar));
    EXPECT_EQ(r["type"], "efekt_durum");
    EXPECT_EQ(r["alanlar"][d.anahtar], d.beklenen) << d.alanlar;
    // A reply carries the full table, not just the changed key.
    EXPECT_EQ(r["alanlar"].size(), audio::efekt::kSatirSayisi);
  }
  ef.varsayilana_don();
  EXPECT_EQ(yanit::efekt_durum_yanit(ef)["alanlar"]["eq_orta_q"].dump(), "0.699999988079071");
}
