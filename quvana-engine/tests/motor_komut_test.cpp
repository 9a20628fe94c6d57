// The command reader: every refusal text pages rely on, and the defaults.
#include <gtest/gtest.h>

#include "komut.hpp"

namespace {

// Feeds command texts to parse_command, whose result holds either a Command or a refusal string.
// `hata` flattens both outcomes into one string so that refusals compare by exact wording, while
// `oku` unwraps one expected command type so that its fields can be checked. The name table serves
// twice: `hepsi` builds the list quoted in unknown-command refusals from it, and its positions
// must equal the variant indices of Command. No server or connection takes part.
const char* const ADLAR_SIRALI[] = {
    "start_capture", "paylasim_ses_ayarla", "paylasim_ses_durumu", "thumbnails", "stop_capture", "monitors",
    "audio_backends", "audio_devices", "start_monitor", "stop_monitor", "monitor_gain", "monitor_stats",
    "gecikme_olc", "gecikme_olc_durum", "dinleme_yoklama", "dinleme_yoklama_durum", "gurultu", "udp_bilgi",
    "udp_esler", "udp_kazanc", "udp_kip", "udp_uyarlanir", "udp_gonder", "udp_durum", "udp_seviye",
    "udp_aktarici", "connect_durum", "connect_ayarla", "connect_karisim", "connect_ayarla_genel",
    "connect_voicemeeter", "efekt_ayarla", "efekt_durum", "ping", "karaoke_yukle_bas", "karaoke_yukle_bitti",
    "karaoke_oynat", "karaoke_ara", "karaoke_kapat", "karaoke_ayar", "karaoke_uygulama", "karaoke_durum",
    "karaoke_uygulamalar", "karaoke_kendi", "zincir_kaynak", "zincir_ayar", "zincir_durum"};

// Built from the table above and not from komut::ADLAR, so a command renamed, added or moved in
// the engine shows up as a difference in the refusal text.
std::string hepsi() {
  std::string o = "one of ";
  bool ilk = true;
  for (auto a : ADLAR_SIRALI) {
    if (!ilk) o += ", ";
    ilk = false;
    o += std::string("`") + a + "`";
  }
  return o;
}

// A text that reads comes back as "<okundu: name>", which matches no refusal in the table. A row
// that is wrongly accepted therefore fails and shows which command was read, and the same helper
// can confirm accepted texts.
std::string hata(std::string_view metin) {
  auto r = parse_command(metin);
  if (auto* h = std::get_if<std::string>(&r)) return *h;
  return "<okundu: " + std::string(komut::ad(std::get<Command>(r))) + ">";
}

// Fails the test when the text is refused or reads as another command, then returns a default T.
// ASSERT macros can't be used in a function that returns a value, so the caller runs on with
// defaults; the first failure reported is the cause, and later ones may only follow from it.
template <class T>
T oku(std::string_view metin) {
  auto r = parse_command(metin);
  if (auto* h = std::get_if<std::string>(&r)) {
    ADD_FAILURE() << metin << " -> " << *h;
    return T{};
  }
  auto* t = std::get_if<T>(&std::get<Command>(r));
  if (!t) {
    ADD_FAILURE() << metin << " -> " << komut::ad(std::get<Command>(r));
    return T{};
  }
  return *t;
}

// Both members own their text because some rows are put together at run time, from `hepsi()` or
// from the long bracket string.
struct Red {
  std::string metin;
  std::string beklenen;
};

TEST(MotorKomut, RefusalTexts) {
  // The part before the brackets is 19 characters long, so the 127th bracket stands at column 146,
  // the one named in the refusal. The object itself is one level, which makes that bracket level
  // 128.
  std::string derin = R"({"type":"ping","a":)" + std::string(127, '[');
  // Faults in a command's fields carry no position, while faults in the text or in the type tag
  // end with line and column. Columns count from 1 and start again on each line: the closing quote
  // of "Ping" is column 14 on one line, but column 13 once the brace sits on the line before.
  // Among numbers, 300 is an integer out of range for u8 (invalid value), 1.0 is the wrong type,
  // and 2^64 no longer fits a 64-bit integer and is reported as floating point.
  const Red tablo[] = {
      // fields of the commands
      {R"({"type":"gurultu"})", "missing field `acik`"},
      {R"({"type":"gurultu","acik":true,"acik":false})", "duplicate field `acik`"},
      {R"({"type":"gurultu","acik":1})", "invalid type: integer `1`, expected a boolean"},
      {R"({"type":"udp_kip","kip":300})", "invalid value: integer `300`, expected u8"},
      {R"({"type":"udp_kip","kip":-1})", "invalid value: integer `-1`, expected u8"},
      {R"({"type":"udp_kip","kip":1.0})", "invalid type: floating point `1.0`, expected u8"},
      {R"({"type":"udp_kip","kip":1e2})", "invalid type: floating point `100.0`, expected u8"},
      {R"({"type":"udp_kip","kip":18446744073709551616})",
       "invalid type: floating point `18446744073709552000.0`, expected u8"},
      {R"({"type":"udp_kip","kip":-0})", "invalid type: floating point `-0.0`, expected u8"},
      {R"({"type":"thumbnails","pids":[1,"x"]})", R"(invalid type: string "x", expected u32)"},
      {R"({"type":"thumbnails"})", "missing field `pids`"},
      {R"({"type":"start_capture","haric_adlar":null})", "invalid type: null, expected a sequence"},
      {R"({"type":"dinleme_yoklama","giris":null})", "invalid type: null, expected a string"},
      {R"({"type":"efekt_ayarla"})", "missing field `alanlar`"},
      {R"({"type":"karaoke_yukle_bas","ad":"a","boy":-1})", "invalid value: integer `-1`, expected usize"},
      {R"({"type":"karaoke_ara","sn":true})", "invalid type: boolean `true`, expected f64"},
      {R"({"type":"udp_kazanc","gain":"x\n"})", R"(invalid type: string "x\n", expected f32)"},
      {R"({"type":"zincir_ayar","senkron_ms":2147483648})", "invalid value: integer `2147483648`, expected i32"},
      {R"({"type":"zincir_ayar","senkron_ms":0.5})", "invalid type: floating point `0.5`, expected i32"},
      // records in lists
      {R"({"type":"udp_esler","esler":[{"kimlik":"a","ip":"1.2.3.4","port":1}]})", "missing field `anahtar`"},
      {R"({"type":"udp_esler","esler":[{"kimlik":"a","ip":"i","port":70000,"anahtar":"k"}]})",
       "invalid value: integer `70000`, expected u16"},
      {R"({"type":"udp_esler","esler":[3]})", "invalid type: integer `3`, expected struct UdpEs"},
      {R"({"type":"udp_esler","esler":[["k","1.2.3.4"]]})", "invalid length 2, expected struct UdpEs with 5 elements"},
      {R"({"type":"udp_esler","esler":[{"kimlik":"a","kimlik":"b"}]})", "duplicate field `kimlik`"},
      {R"({"type":"udp_aktarici","aktaricilar":[{"adres":"a"}]})", "missing field `bilet`"},
      {R"({"type":"udp_aktarici","aktaricilar":["a"]})",
       R"(invalid type: string "a", expected struct AktariciBilgisi)"},
      {R"({"type":"connect_karisim","seritler":[["k",1,2,3]]})", "invalid length 4, expected 3 elements in sequence"},
      {R"({"type":"connect_karisim","seritler":{}})", "invalid type: map, expected a sequence"},
      // share-audio mode and backend
      {R"({"type":"start_capture","ses_kipi":"Sistem"})",
       "unknown variant `Sistem`, expected one of `akilli`, `sistem`, `kapali`"},
      {R"({"type":"paylasim_ses_ayarla","ses_kipi":1})", "invalid type: integer `1`, expected string or map"},
      {R"({"type":"paylasim_ses_ayarla","ses_kipi":{}})", "invalid value: map, expected map with a single key"},
      {R"({"type":"paylasim_ses_ayarla","ses_kipi":{"sistem":1}})", "invalid type: integer `1`, expected unit"},
      {R"({"type":"audio_devices","backend":"x"})",
       "unknown variant `x`, expected one of `wasapi_shared`, `wasapi_exclusive`, `asio`, `connect`, `genel`"},
      // start_monitor
      {R"({"type":"start_monitor"})", "missing field `backend`"},
      {R"({"type":"start_monitor","backend":"genel","buffer_frames":1.5})",
       "invalid type: floating point `1.5`, expected u32"},
      {R"({"type":"start_monitor","backend":"genel","gurultu":1})", "invalid type: integer `1`, expected a boolean"},
      {R"({"type":"start_monitor","backend":"genel","input_id":null})", "invalid type: null, expected a string"},
      {R"({"type":"start_monitor","backend":"genel","backend":"genel"})", "duplicate field `backend`"},
      {R"({"type":"start_monitor","backend":"genel","input_mix":[[1,0,1,2]]})",
       "invalid length 4, expected 3 elements in sequence"},
      {R"({"type":"start_monitor","backend":"genel","input_mix":[{"pan":1}]})", "missing field `channel`"},
      {R"(["start_monitor"])", "invalid type: sequence, expected struct variant Command::StartMonitor"},
      // array form
      {R"(["monitor_gain"])", "invalid length 0, expected struct variant Command::MonitorGain with 1 element"},
      {R"(["monitor_gain",0.5,1])", "invalid length 2, expected 1 element in sequence"},
      {R"(["ping",1])", "invalid length 1, expected 0 elements in sequence"},
      {R"(["thumbnails"])", "invalid length 0, expected struct variant Command::Thumbnails with 2 elements"},
      // the text itself, with positions
      {R"({"type":"Ping"})", "unknown variant `Ping`, expected " + hepsi() + " at line 1 column 14"},
      {"{\n\"type\":\"Ping\"}", "unknown variant `Ping`, expected " + hepsi() + " at line 2 column 13"},
      {R"({"type":5})", "invalid type: integer `5`, expected variant identifier at line 1 column 9"},
      {R"({"type":[1]})", "invalid type: sequence, expected variant identifier at line 1 column 8"},
      {R"(["Ping"])", "unknown variant `Ping`, expected " + hepsi() + " at line 1 column 7"},
      {R"("ping")", R"(invalid type: string "ping", expected internally tagged enum Command at line 1 column 6)"},
      {"5", "invalid type: integer `5`, expected internally tagged enum Command at line 1 column 1"},
      {"null", "invalid type: null, expected internally tagged enum Command at line 1 column 4"},
      {"[]", "missing field `type` at line 1 column 2"},
      {"{}", "missing field `type` at line 1 column 2"},
      {R"({"a":1})", "missing field `type` at line 1 column 7"},
      {R"({"type":"ping","type":"ping"})", "duplicate field `type` at line 1 column 21"},
      {R"({"type":"ping"} {"type":"ping"})", "trailing characters at line 1 column 17"},
      {R"({"type":"ping",})", "trailing comma at line 1 column 16"},
      {R"({"type":"ping")", "EOF while parsing an object at line 1 column 14"},
      {R"({"type":"ping","a":tru})", "expected ident at line 1 column 23"},
      {"  ", "EOF while parsing a value at line 1 column 2"},
      {derin, "recursion limit exceeded at line 1 column 146"},
      // a field fault comes before trailing text
      {R"({"type":"gurultu"} x)", "missing field `acik`"},
  };
  // The whole text must match, and the input is printed on failure because the rows have no names
  // of their own.
  for (const auto& r : tablo) EXPECT_EQ(hata(r.metin), r.beklenen) << r.metin;
}

// Sends each name with no fields. Commands without required fields read, and their variant index
// must equal the table position: audio_devices gives 7. Commands with required fields are refused,
// as thumbnails is for `pids`.
TEST(MotorKomut, EveryNameInItsPlace) {
  for (std::size_t k = 0; k < std::size(ADLAR_SIRALI); ++k) {
    std::string metin = std::string(R"({"type":")") + ADLAR_SIRALI[k] + "\"}";
    auto r = parse_command(metin);
    if (auto* c = std::get_if<Command>(&r)) {
      EXPECT_EQ(c->index(), k) << metin;
    } else {
      // A missing-field refusal still shows that the name was recognised, since an unknown name
      // would give an "unknown variant" text.
      EXPECT_TRUE(std::get<std::string>(r).starts_with("missing field `")) << metin << " " << std::get<std::string>(r);
    }
  }
}

// Counterpart of the recursion row in the refusal table: the object plus 126 arrays make 127
// levels, the deepest nesting that still reads; one more bracket is refused.
TEST(MotorKomut, NestingUpToTheLimitReads) {
  std::string m = R"({"type":"ping","a":)" + std::string(126, '[') + std::string(126, ']') + "}";
  EXPECT_EQ(hata(m), "<okundu: ping>");
}

TEST(MotorKomut, DefaultsAndAcceptedForms) {
  // The tag may come last, after unknown fields with nested values, so the reader can't rely on
  // seeing the type first.
  EXPECT_EQ(hata(R"({"a":[1,{"b":null}],"c":{"d":[]},"type":"ping"})"), "<okundu: ping>");
  EXPECT_EQ(hata(R"({"typ\u0065":"pin\u0067"})"), "<okundu: ping>");
  EXPECT_EQ(hata(" \t\r\n{\"type\":\"ping\"}\n "), "<okundu: ping>");

  EXPECT_FLOAT_EQ(oku<komut::MonitorGain>(R"({"type":"monitor_gain","gain":2})").gain, 2.0f);
  // In the array form the values after the name fill the fields by position.
  EXPECT_FLOAT_EQ(oku<komut::MonitorGain>(R"(["monitor_gain",0.5])").gain, 0.5f);

  auto sc = oku<komut::StartCapture>(R"({"type":"start_capture"})");
  EXPECT_EQ(sc.pid, 0u);
  EXPECT_TRUE(sc.audio);
  EXPECT_TRUE(sc.video);
  EXPECT_EQ(sc.max_height, 0u);
  EXPECT_EQ(sc.fps, 0u);
  EXPECT_EQ(sc.monitor, 0u);
  EXPECT_FALSE(sc.ses_kipi);
  EXPECT_TRUE(sc.haric_adlar.empty() && sc.dahil_adlar.empty() && sc.ogrenilen_adlar.empty());

  // Null and an empty list must stay apart: null leaves the optional unset, while [] gives a list
  // that is present but empty. In start_capture the same field is a plain list, and null is
  // refused there.
  auto pa = oku<komut::PaylasimSesAyarla>(R"({"type":"paylasim_ses_ayarla","haric_adlar":null,"dahil_adlar":[]})");
  EXPECT_FALSE(pa.haric_adlar);
  ASSERT_TRUE(pa.dahil_adlar);
  EXPECT_TRUE(pa.dahil_adlar->empty());
  // A mode may also be written as a map with its name as the single key. The value must then be
  // null or an empty map; the refusal table has the same form with 1, which fails.
  EXPECT_EQ(oku<komut::PaylasimSesAyarla>(R"({"type":"paylasim_ses_ayarla","ses_kipi":{"sistem":null}})").ses_kipi,
            komut::Kip::sistem);
  EXPECT_EQ(oku<komut::PaylasimSesAyarla>(R"({"type":"paylasim_ses_ayarla","ses_kipi":{"kapali":{}}})").ses_kipi,
            komut::Kip::kapali);

  EXPECT_EQ(oku<komut::DinlemeYoklama>(R"({"type":"dinleme_yoklama"})").giris, "");
  // Only audio_devices falls back to a backend here; start_monitor without one is refused.
  EXPECT_EQ(oku<komut::AudioDevices>(R"({"type":"audio_devices"})").backend, audio::Backend::wasapi_exclusive);

  auto uk = oku<komut::UdpKazanc>(R"({"type":"udp_kazanc","gain":0.5})");
  EXPECT_FALSE(uk.kimlik);
  EXPECT_FLOAT_EQ(uk.gain, 0.5f);
  EXPECT_FLOAT_EQ(uk.pan, 0.0f);
  EXPECT_FLOAT_EQ(uk.parlak, 1.0f);
  // The null stands for `kimlik` and 0.8 for `gain`. The array ends there, so the remaining fields
  // take their defaults, as they do in the object form.
  auto ukd = oku<komut::UdpKazanc>(R"(["udp_kazanc",null,0.8])");
  EXPECT_FALSE(ukd.kimlik);
  EXPECT_FLOAT_EQ(ukd.gain, 0.8f);
  EXPECT_FLOAT_EQ(ukd.parlak, 1.0f);

  auto ua = oku<komut::UdpAktarici>(R"({"type":"udp_aktarici"})");
  EXPECT_FALSE(ua.adres || ua.bilet || ua.aktaricilar);
  EXPECT_FALSE(ua.gizli);

  // Records in a list may also be arrays or objects, even mixed. Four values are enough for the
  // first peer because `aktarma`, the fifth, is optional; two values are refused in the table
  // above.
  auto ue = oku<komut::UdpEsler>(R"({"type":"udp_esler","esler":[["k","1.2.3.4",9,"a"],{"kimlik":"m","ip":"i","port":1,"anahtar":"x","aktarma":"r"}]})");
  ASSERT_EQ(ue.esler.size(), 2u);
  EXPECT_EQ(ue.esler[0].port, 9);
  EXPECT_FALSE(ue.esler[0].aktarma);
  EXPECT_EQ(ue.esler[1].aktarma, "r");

  auto ck = oku<komut::ConnectKarisim>(R"({"type":"connect_karisim","seritler":[{"kimlik":"a"}]})");
  ASSERT_EQ(ck.seritler.size(), 1u);
  EXPECT_FLOAT_EQ(ck.seritler[0].gain, 1.0f);
  EXPECT_FLOAT_EQ(ck.seritler[0].pan, 0.0f);

  // `alanlar` must be present but may be null, which is kept as a JSON null; leaving it out is a
  // refusal.
  EXPECT_TRUE(oku<komut::EfektAyarla>(R"({"type":"efekt_ayarla","alanlar":null})").alanlar.is_null());
  auto ca = oku<komut::ConnectAyarla>(R"({"type":"connect_ayarla","serit":"s","alanlar":{"a":[1,-2,0.5]}})");
  // The extra parentheses keep the commas inside the braces from splitting the macro's arguments.
  // nlohmann turns a list of pairs that begin with a string into an object, so this is
  // {"a":[1,-2,0.5]}.
  EXPECT_EQ(ca.alanlar, (nlohmann::json{{"a", {1, -2, 0.5}}}));

  // The unknown field is skipped along with its nested value, so what follows are the defaults of
  // a monitor that names only its backend.
  auto sm = oku<komut::StartMonitor>(R"({"type":"start_monitor","backend":"genel","bilinmeyen":[{}]})").config;
  EXPECT_EQ(sm.backend, audio::Backend::genel);
  EXPECT_EQ(sm.input_id, "");
  EXPECT_EQ(sm.buffer_frames, 0u);
  EXPECT_FLOAT_EQ(sm.monitor_gain, 1.0f);
  // The right channels default to index 1, not 0.
  EXPECT_EQ(sm.input_right, 1u);
  EXPECT_EQ(sm.output_right, 1u);
  EXPECT_FALSE(sm.gurultu);
  EXPECT_TRUE(sm.kucuk_dilim);
  // Covers the map form of the backend and both record forms of the mix. [3] gives only the
  // channel, and the object leaves out the gain, so both entries end up with gain 1.
  auto mix = oku<komut::StartMonitor>(
                 R"({"type":"start_monitor","backend":{"asio":null},"input_mix":[[3],{"channel":2,"pan":-0.5}]})")
                 .config;
  EXPECT_EQ(mix.backend, audio::Backend::asio);
  ASSERT_EQ(mix.input_mix.size(), 2u);
  EXPECT_EQ(mix.input_mix[0].channel, 3u);
  EXPECT_FLOAT_EQ(mix.input_mix[0].gain, 1.0f);
  EXPECT_FLOAT_EQ(mix.input_mix[1].pan, -0.5f);
  EXPECT_FLOAT_EQ(mix.input_mix[1].gain, 1.0f);

  auto ka = oku<komut::KaraokeAyar>(R"({"type":"karaoke_ayar","senkron_ms":-20,"kulak":null})");
  EXPECT_EQ(ka.senkron_ms, -20);
  EXPECT_FALSE(ka.kulak);
  // 2^64 - 1 is the largest size that reads as an integer; a value one higher would be taken as
  // floating point, as the refusal table shows for `kip`.
  EXPECT_EQ(oku<komut::KaraokeYukleBas>(R"({"type":"karaoke_yukle_bas","ad":"\u00e7","boy":18446744073709551615})").boy,
            18446744073709551615ull);
}

}  // namespace
