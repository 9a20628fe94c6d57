// Every row of the shell's command table: its kind, a valid call and its answer,
// a missing argument and an argument of the wrong type.
#include "bildirim/bildirim_penceresi.hpp"
#include "commands.hpp"
#include "kabuk.hpp"
#include "vst3_tarama.hpp"

#include <gtest/gtest.h>
#include <glib.h>

#include <filesystem>
#include <fstream>

using namespace quvana;
using pencere::Cevap;
using pencere::Istek;
using pencere::Json;
using pencere::Tur;
namespace fs = std::filesystem;

namespace {

// The test build has no music-service token endpoint.
constexpr const char* kSpotifyAyarsiz = "Spotify baglantisi bu surumde ayarlanmamis (token adresi yok)";
// The answer of the DAW and VST3 commands on this platform. It comes after the arguments have been
// decoded, so the tests below also read it as proof that decoding succeeded.
constexpr const char* kVst3 = "VST3 eklentileri yalnizca Windows surumunde destekleniyor.";

// One command and what to expect of it. The rows fill the fields by position, so a new field
// belongs at the end, with a default.
struct Satir {
  const char* ad;
  Tur tur;
  Json gecerli;                // a valid argument object
  // Empty together with an empty hata means that only success is checked, as for vst3_tara, whose
  // answer contains the current time.
  std::optional<Json> sonuc;   // expected value, or
  std::string hata;            // expected error text ("" with a value)
  // nullptr skips the check, for commands without a required key.
  const char* eksik = nullptr; // a required key to drop
  // Laid over the valid arguments, so it may also name an optional key that gecerli leaves out,
  // such as durumB64 or adet. Null skips the check.
  Json yanlis = nullptr;       // {key: value of the wrong type}
};

// A complete channel with one clip in keyed form. The gains are given once as 1.0 and once as 1,
// since both spellings of a number have to decode.
Json kanal() {
  return {{"id", "k1"},
          {"klipler", Json::array({{{"kaynak_id", "s"}, {"baslangic", 0}, {"uzunluk", 10}, {"kaynak_ofset", 0},
                                    {"kazanc", 1.0}, {"giris", 0}, {"cikis", 0}}})},
          {"kazanc", 1},
          {"pan", -0.5},
          {"sessiz", false},
          {"yalniz", false}};
}


// In the fourth column Json(nullptr) expects the value null, while {} is an empty optional and
// expects nothing in particular. Mixing them up turns a comparison off without any failure. The
// rows assume the fixture's state: no APPDATA, no engine log and no window layer.
std::vector<Satir> satirlar() {
  // An explicit empty object, because a default Json is null.
  Json bos = Json::object();
  return {
      {"acilis_hazir", Tur::esli, bos, Json(nullptr), ""},
      {"acilista_baslat_ayarla", Tur::esli, {{"acik", true}}, {}, "yalnizca Windows", "acik", {{"acik", "yes"}}},
      {"acilista_baslat_durumu", Tur::satir_ici, bos, Json(nullptr), ""},
      {"analyze_audio_file", Tur::esyok, {{"filePath", "/x.wav"}},
       Json::parse(R"({"bpm":120,"chords":["Am","F","C","G"],"durationSeconds":180,"key":"A","scale":"minor"})"), "",
       "filePath", {{"filePath", 3}}},
      {"arkada_mi", Tur::esli, bos, Json(false), ""},
      {"console_log", Tur::satir_ici, {{"msg", "selam"}}, Json(nullptr), "", "msg", {{"msg", false}}},
      {"gunluk_motor_kuyrugu", Tur::satir_ici, bos, Json::array(), "", nullptr, {{"adet", -1}}},
      {"gunluk_yaz", Tur::esli,
       {{"satirlar", Json::array({{{"a", "ses"}, {"s", "bilgi"}, {"m", "x"}}, Json::array({"ag", "hata", "y", 1000})})}},
       Json(nullptr), "", "satirlar", {{"satirlar", Json::array({Json::array({"a", "s", "m"})})}}},
      {"get_capture_engine_info", Tur::esyok, bos, {}, ""},
      {"restart_capture_engine", Tur::esyok, bos, {}, ""},
      {"yerel_giris_baslat", Tur::esli, {{"durum", "x"}}, {}, "yerel giris dinleyicisi acilamadi: durum degeri cok kisa",
       "durum", {{"durum", 1}}},
      {"bildirim_gonder", Tur::esli, {{"bildirim", {{"baslik", "x"}}}}, Json(false), "", "bildirim"},
      {"bildirim_hazir", Tur::esli, bos, Json(nullptr), ""},
      {"bildirim_kutusu", Tur::satir_ici, {{"yukseklik", 120.5}, {"gorunur", true}}, {}, "bildirim penceresi yok",
       "gorunur", {{"yukseklik", "yuksek"}}},
      {"bildirimden_ac", Tur::satir_ici, {{"id", nullptr}}, Json(nullptr), "", nullptr, {{"id", 5}}},
      {"bekleyen_derin_baglanti", Tur::satir_ici, bos, Json(nullptr), ""},
      {"get_shareable_windows", Tur::esyok, bos, Json::array(), ""},
      {"soz_dinle", Tur::ham, bos, {}, "Gövde ham bayt olmalı"},
      {"vokal_ayir", Tur::ham, bos, {}, "Gövde ham bayt olmalı"},
      // Without a running window layer there is no data folder.
      {"vokal_ayir_dosya", Tur::esyok, {{"yol", "/a"}}, {}, "unknown path", "yol", {{"yol", Json::array()}}},
      {"vokal_ayir_iptal", Tur::esyok, bos, Json(nullptr), ""},
      {"vokal_ayir_temizle", Tur::esyok, {{"yol", "/a"}}, {}, "unknown path", "yol"},
      {"update_tray_menu", Tur::esli, {{"isConnected", true}, {"isMuted", false}, {"isDeafened", false}}, Json(nullptr), "",
       "isMuted", {{"isDeafened", 1}}},
      {"update_global_shortcuts", Tur::esli, {{"mute", "F8"}, {"deafen", "F9"}}, {},
       "Failed to register mute shortcut: no global-shortcut service",
       "deafen", {{"mute", 8}}},
      {"update_mouse_bindings", Tur::esyok, {{"mute", ""}, {"deafen", "Mouse4"}}, Json(nullptr), "",
       "mute"},
      {"spotify_refresh_token", Tur::esyok, {{"clientId", "c"}, {"refreshToken", "r"}}, {},
       kSpotifyAyarsiz, "refreshToken"},
      {"start_spotify_oauth_server", Tur::esyok, {{"clientId", "c"}, {"codeVerifier", "v"}, {"state", "s"}}, {},
       kSpotifyAyarsiz, "state"},
      // The test program sits in no launcher installation.
      {"baslatici_gorunumu_yaz", Tur::esli, {{"icerik", "{}"}}, Json(nullptr), "", "icerik"},
      {"vst_guncelleme_ayarla", Tur::esli, {{"acik", false}}, {}, "baslatici kurulumu bulunamadi", "acik",
       {{"acik", 0}}},
      {"vst_guncelleme_durumu", Tur::satir_ici, bos, Json(nullptr), ""},
      {"set_app_dynamic_icon", Tur::esli, {{"rgbaBytes", Json::array({0, 255, 3, 4})}, {"width", 1}, {"height", 1}},
       Json(nullptr), "", "width", {{"rgbaBytes", Json::array({256})}}},
      {"daw_aktar", Tur::esyok,
       {{"kanallar", Json::array({kanal()})}, {"zincirler", {{"k1", Json::array({"o1"})}}}, {"bas", 0}, {"son", 48000},
        {"ornekleme", 48000}},
       {}, kVst3, "son", {{"zincirler", {{"k1", Json::array({1})}}}}},
      {"daw_cal", Tur::esyok, {{"konum", 0}, {"dongu", Json::array({48000, 96000})}, {"ornekleme", 48000}}, {}, kVst3,
       "konum", {{"dongu", Json::array({1})}}},
      {"daw_dur", Tur::esyok, bos, {}, kVst3},
      {"daw_durum", Tur::esyok, bos, {}, kVst3},
      {"daw_ham_iste", Tur::esyok, {{"acik", true}}, {}, kVst3, "acik"},
      {"daw_izle", Tur::esyok, {{"kanallar", Json::array({Json::array({"a", "b"})})}, {"cihaz", "c"}, {"ornekleme", 44100}},
       {}, kVst3, "cihaz", {{"kanallar", Json::array({Json::array({"a"})})}}},
      {"daw_kaynak_budama", Tur::esyok, {{"yasayanlar", Json::array({"a", "b"})}}, {}, kVst3, "yasayanlar", {{"yasayanlar", "a"}}},
      {"daw_kaynak_yukle", Tur::ham, bos, {}, kVst3},
      {"daw_konum", Tur::esyok, {{"konum", 5}}, {}, kVst3, "konum", {{"konum", -5}}},
      {"daw_midi_cihazlari", Tur::esyok, bos, {}, kVst3},
      {"daw_midi_giris", Tur::esyok, {{"cihaz", nullptr}, {"kanal", "k1"}, {"ornekleme", 48000}}, {}, kVst3, "ornekleme",
       {{"ornekleme", 4294967296}}},
      {"daw_midi_kayit", Tur::esyok, {{"acik", false}}, {}, kVst3, "acik"},
      {"daw_proje", Tur::esyok,
       {{"kanallar", Json::array({kanal()})},
        {"zincirler", Json::object()},
        {"metronom", true},
        {"bpm", 120.5},
        {"vurusSayisi", 4},
        {"ornekleme", 48000}},
       {}, kVst3, "bpm", {{"vurusSayisi", 4.5}}},
      {"daw_seviye", Tur::esyok, {{"seviye", 0.8}}, {}, kVst3, "seviye", {{"seviye", "yuksek"}}},
      {"vst3_arayuz_ac", Tur::esyok, {{"ornekId", "o"}, {"kenar", nullptr}, {"baslik", 30}}, {}, kVst3, "ornekId",
       {{"kenar", -1}}},
      {"vst3_arayuz_kapat", Tur::esyok, {{"ornekId", "o"}}, {}, kVst3, "ornekId"},
      {"vst3_kanal_isle", Tur::ham, bos, {}, kVst3},
      {"vst3_ornek_ac", Tur::esyok, {{"ornekId", "o"}, {"yol", "/p"}, {"ornekleme", 48000.0}}, {}, kVst3, "yol",
       {{"durumB64", 1}}},
      {"vst3_ornek_durum_yaz", Tur::esyok, {{"ornekId", "o"}, {"durumB64", "AA=="}}, {}, kVst3, "durumB64"},
      {"vst3_ornek_durumu", Tur::esyok, {{"ornekId", "o"}}, {}, kVst3, "ornekId"},
      {"vst3_ornek_kapat", Tur::esyok, {{"ornekId", "o"}}, {}, kVst3, "ornekId"},
      {"vst3_tara", Tur::esyok, bos, {}, ""},
      {"vst3_onbellek", Tur::satir_ici, bos, Json(nullptr), ""},  // no APPDATA in the fixture
      {"sistem_bosta_sn", Tur::esli, bos, Json(nullptr), ""},
      {"imlec_kaydir", Tur::esli, {{"dx", -3}, {"dy", 4}}, Json(false), "", "dy", {{"dx", 2147483648}}},
      {"guncelleme_bekleyen", Tur::satir_ici, bos, Json(nullptr), ""},
      // Built without an update key, the updater cannot start.
      {"simdi_guncelle", Tur::esyok, bos, {}, "the updater has no public key (build setting QUVANA_GUNCELLEME_ANAHTARI)"},
  };
}

class KomutTablosu : public ::testing::Test {
 protected:
  // The table under test, filled anew for each test. It needs the pencere:: prefix, since the
  // fixture has the same name.
  pencere::KomutTablosu tablo;
  fs::path gecici;
  void SetUp() override {
    char sablon[] = "/tmp/quvana-komut-XXXXXX";
    ASSERT_NE(mkdtemp(sablon), nullptr);
    gecici = sablon;
    // Both variables are settled before the commands are registered, so no test reads or writes
    // the real user's logs or scan cache.
    g_setenv("LOCALAPPDATA", gecici.c_str(), TRUE);
    g_unsetenv("APPDATA");
    bildirim_penceresi::HAZIR = false;  // no notification page: cards stay in the main page
    acilis_komutlari(tablo);
    commands::kaydet(tablo);
  }
  void TearDown() override { fs::remove_all(gecici); }
  // Sends one call as the page in the main window would. An unknown name is reported as a test
  // failure and answered with an error, so the caller gets a Cevap in either case. EXPECT is used
  // because ASSERT can't leave a function that returns a value.
  Cevap calistir(const std::string& ad, Json arg) {
    Istek i;
    i.ad = ad;
    i.pencere = "main";
    i.arg = std::move(arg);
    const auto* k = tablo.bul(ad);
    EXPECT_NE(k, nullptr) << ad;
    return k ? pencere::KomutTablosu::calistir(*k, i) : Cevap::hatali("yok");
  }
};

TEST_F(KomutTablosu, HoldsExactlyTheTableRows) {
  auto v = satirlar();
  // Equal counts are half of the proof. EveryRow looks up each row's name in the table, so with
  // distinct names the two lists are the same set. A new command needs a row and both numbers
  // raised.
  EXPECT_EQ(tablo.hepsi().size(), 58u);
  EXPECT_EQ(v.size(), 58u);
  for (auto& [ad, k] : tablo.hepsi()) {
    // The bounds are the shortest and the longest name in the table: daw_cal has 7 letters and
    // start_spotify_oauth_server 26.
    EXPECT_GE(ad.size(), 7u) << ad;
    EXPECT_LE(ad.size(), 26u) << ad;
  }
}

TEST_F(KomutTablosu, EveryRow) {
  for (const Satir& s : satirlar()) {
    // Names the row in each failure below, as they all come from the same few lines.
    SCOPED_TRACE(s.ad);
    const auto* k = tablo.bul(s.ad);
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(int(k->tur), int(s.tur));
    // Only the lookup and the kind are checked for this command; the skip also leaves out the two
    // argument checks further down.
    if (std::string(s.ad) == "restart_capture_engine") continue;  // would start an engine
    Cevap c = calistir(s.ad, s.gecerli);
    if (!s.hata.empty()) {
      EXPECT_EQ(int(c.cins), int(Cevap::Cins::hata));
      EXPECT_EQ(c.hata, s.hata);
    } else {
      // Success is tested as "not an error", because a row without an expected value leaves the
      // kind of answer open.
      EXPECT_NE(int(c.cins), int(Cevap::Cins::hata)) << c.hata;
      if (s.sonuc) {
        EXPECT_EQ(c.deger, *s.sonuc);
      }
    }
    if (s.eksik) {
      Json a = s.gecerli;
      // Removes one key from otherwise valid arguments, so the answer can only be about that key.
      // For daw_konum without konum it is "invalid args `konum` for command `daw_konum`: missing
      // required key konum".
      a.erase(s.eksik);
      Cevap e = calistir(s.ad, a);
      EXPECT_EQ(e.hata, std::string("invalid args `") + s.eksik + "` for command `" + s.ad +
                            "`: missing required key " + s.eksik);
    }
    // Rows without a wrong value hold null here, which is not an object.
    if (s.yanlis.is_object()) {
      Json a = s.gecerli;
      // Replaces or adds the key and leaves the rest valid, so nothing else can be the first
      // error.
      for (auto& [anahtar, deger] : s.yanlis.items()) a[anahtar] = deger;
      Cevap e = calistir(s.ad, a);
      EXPECT_EQ(int(e.cins), int(Cevap::Cins::hata));
      // Each row has one wrong key, so begin() is the one to look for. Only the prefix is
      // compared, as the reason after it differs with the type.
      EXPECT_TRUE(e.hata.starts_with("invalid args `" + s.yanlis.begin().key() + "` for command `" + s.ad + "`: "))
          << e.hata;
    }
  }
}

TEST_F(KomutTablosu, LogRecordShapes) {
  struct Durum {
    const char* metin;
    const char* hata;  // nullptr: accepted
  };
  // A record may be an object or an array. In an object unknown keys are ignored, and z may be
  // null. In an array the position gives the meaning, so all four elements are needed and a
  // missing time has to be written as null: three or five elements are refused. The time must be a
  // whole number that is not negative.
  for (auto& d : std::vector<Durum>{
           {R"({"satirlar":[{"a":"x","s":"bilgi","m":"y","z":null,"fazla":1}]})", nullptr},
           {R"({"satirlar":[["x","bilgi","y",null]]})", nullptr},
           {R"({"satirlar":[]})", nullptr},
           {R"({"satirlar":[{"a":"x","s":"bilgi","m":"y","a":"z"}]})", "duplicate field `a`"},
           {R"({"satirlar":[{"a":"x","s":"bilgi"}]})", "missing field `m`"},
           {R"({"satirlar":[["x","bilgi","y"]]})", "invalid length 3, expected struct GunlukSatiri with 4 elements"},
           {R"({"satirlar":[["x","bilgi","y",1,2]]})", "invalid length 5, expected struct GunlukSatiri with 4 elements"},
           {R"({"satirlar":["x"]})", "invalid type: string, expected struct GunlukSatiri"},
           {R"({"satirlar":[{"a":"x","s":"bilgi","m":"y","z":-1}]})", "integer out of range"},
           {R"({"satirlar":[{"a":"x","s":"bilgi","m":"y","z":1.5}]})", "invalid type: number, expected an integer"},
       }) {
    // The rows are kept as text and go through the shell's own parser, because a repeated `a`
    // can't be seen any more once the record is an ordinary object.
    Json j = pencere::json_coz(d.metin);
    Cevap c = calistir("gunluk_yaz", j);
    if (d.hata) {
      EXPECT_EQ(c.hata, std::string("invalid args `satirlar` for command `gunluk_yaz`: ") + d.hata) << d.metin;
    } else {
      EXPECT_EQ(int(c.cins), int(Cevap::Cins::deger)) << d.metin << " " << c.hata;
    }
  }
}

TEST_F(KomutTablosu, DawRecordShapes) {
  // The positional form of a clip, in the order of the keyed one: source, start, length, source
  // offset, gain and the two fades' values.
  Json klip = {"s", 0, 10, 0, 1.0, 0, 0};
  // A positional channel needs its six values and may add two more. The second row gives both
  // extras. The third has null for the first of them, and fails only on 256 where the second row
  // had 60. The last two are short by one: a channel of five values, and a clip of six.
  for (auto [kanal_json, tamam] : std::initializer_list<std::pair<Json, bool>>{
           {{"k", Json::array({klip}), 1, 0, false, false}, true},
           {{"k", Json::array({klip}), 1, 0, false, false, {{"deger", 0.5}}, {{0, 10, 60, 100}}}, true},
           {{"k", Json::array({klip}), 1, 0, false, false, nullptr, {{0, 10, 256, 100}}}, false},
           {{"k", Json::array({klip}), 1, 0, false}, false},
           {{"k", Json::array({{"s", 0, 10, 0, 1.0, 0}}), 1, 0, false, false}, false},
       }) {
    // Everything except the channel is valid, so an error has to come from kanallar.
    Json a = {{"kanallar", {kanal_json}}, {"zincirler", Json::object()}, {"metronom", false}, {"bpm", 90},
              {"vurusSayisi", 3}, {"ornekleme", 44100}};
    Cevap c = calistir("daw_proje", a);
    if (tamam) {
      // The platform answer means that the record was decoded.
      EXPECT_EQ(c.hata, kVst3) << kanal_json.dump();
    } else {
      EXPECT_TRUE(c.hata.starts_with("invalid args `kanallar` for command `daw_proje`")) << c.hata;
    }
  }
  // The loop may be null, left out or an object with bas and son; the pair form [48000, 96000] is
  // covered by the table.
  EXPECT_EQ(calistir("daw_cal", {{"konum", 1}, {"dongu", nullptr}, {"ornekleme", 1}}).hata, kVst3);
  EXPECT_EQ(calistir("daw_cal", {{"konum", 1}, {"ornekleme", 1}}).hata, kVst3);
  EXPECT_EQ(calistir("daw_cal", {{"konum", 1}, {"dongu", {{"bas", 1}, {"son", 2}}}, {"ornekleme", 1}}).hata, kVst3);
}

// Arguments decode in the listed order and the first failure is the answer; only a fully
// decoded call gets the platform error.
TEST_F(KomutTablosu, DawArgumentErrorBeforePlatformError) {
  // Lacks only cikis. It sits inside a channel that is complete, so the error has to come up from
  // the inner record and still name the outer argument.
  Json klip_eksik = {{"kaynak_id", "s"}, {"baslangic", 0}, {"uzunluk", 1}, {"kaynak_ofset", 0}, {"kazanc", 1}, {"giris", 0}};
  Json kanal_eksik = {{"id", "k"}, {"klipler", {klip_eksik}}, {"kazanc", 1}, {"pan", 0}, {"sessiz", false}, {"yalniz", false}};
  struct Durum {
    const char* ad;
    Json arg;
    std::string hata;  // prefix of the expected answer
  };
  // Several rows have more than one fault, to fix which is reported. With konum -1, dongu 5 and a
  // text for ornekleme the answer names konum; once konum is valid it names dongu. The rows that
  // end in the platform answer are the counterpart: they show that the same commands accept good
  // values, such as an ornekleme of 44100.5.
  for (const Durum& d : std::vector<Durum>{
           {"daw_konum", {{"konum", 1.5}}, "invalid args `konum` for command `daw_konum`: invalid type: number"},
           {"daw_konum", {{"konum", -1}}, "invalid args `konum` for command `daw_konum`: integer out of range"},
           {"daw_cal", {{"konum", -1}, {"dongu", 5}, {"ornekleme", "x"}}, "invalid args `konum`"},
           {"daw_cal", {{"konum", 1}, {"dongu", Json::array({1})}, {"ornekleme", "x"}}, "invalid args `dongu`"},
           {"daw_cal", {{"konum", 1}, {"dongu", Json::array({48000, 96000})}, {"ornekleme", 48000}}, kVst3},
           {"daw_proje", {{"kanallar", {kanal_eksik}}, {"zincirler", 1}}, "invalid args `kanallar` for command `daw_proje`: missing field `cikis`"},
           {"daw_proje", {{"kanallar", Json::array()}, {"zincirler", {{"k", {1}}}}}, "invalid args `zincirler`"},
           {"daw_proje",
            {{"kanallar", Json::array()}, {"zincirler", {{"k", {"e1"}}}}, {"metronom", true}, {"bpm", 120.5},
             {"vurusSayisi", 4}, {"ornekleme", 48000}},
            kVst3},
           {"daw_midi_giris", {{"cihaz", 3}, {"kanal", nullptr}, {"ornekleme", 48000}}, "invalid args `cihaz`"},
           {"vst3_arayuz_ac", {{"ornekId", "o"}, {"kenar", -1}, {"baslik", nullptr}}, "invalid args `kenar`"},
           {"vst3_ornek_ac", {{"ornekId", "o"}, {"yol", "/p"}, {"ornekleme", 44100.5}, {"durumB64", nullptr}}, kVst3},
       }) {
    Cevap c = calistir(d.ad, d.arg);
    // Compares a prefix, so rows can stop at the argument's name where the reason doesn't matter.
    EXPECT_TRUE(c.hata.starts_with(d.hata)) << d.ad << " " << d.arg.dump() << " -> " << c.hata;
  }
}

// The page's own records (testdata/daw/kabuk_proje.json, written by the page's tests) decode
// without an argument error and reach the platform answer.
TEST_F(KomutTablosu, PageProjectRecordsDecode) {
  std::ifstream f(std::string(QUVANA_TESTDATA) + "/daw/kabuk_proje.json");
  // Stops here if the file can't be opened, so a wrong data path isn't mistaken for a decoding
  // error.
  ASSERT_TRUE(f.good());
  Json proje = pencere::json_coz(std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>()));
  // calistir takes its argument by value, so proje is still whole when two of its parts are used
  // below.
  EXPECT_EQ(calistir("daw_proje", proje).hata, kVst3);
  // The export takes the same channels and chains as the project, with a range of its own in place
  // of the tempo values.
  Json aktar = {{"kanallar", proje["kanallar"]}, {"zincirler", proje["zincirler"]}, {"bas", 0}, {"son", 96000}, {"ornekleme", 48000}};
  EXPECT_EQ(calistir("daw_aktar", aktar).hata, kVst3);
}

TEST_F(KomutTablosu, ScanAnswer) {
  Cevap c = calistir("vst3_tara", Json::object());
  ASSERT_EQ(int(c.cins), int(Cevap::Cins::deger));
  // A key missing from the answer would read as null here and fail the comparison.
  EXPECT_EQ(c.deger["bicim"], 3);
  EXPECT_EQ(c.deger["sure_ms"], 0);
  EXPECT_EQ(c.deger["eklentiler"], Json::array());
  EXPECT_EQ(c.deger["atlananlar"], Json::array());
  EXPECT_EQ(c.deger["hata"], "Eklenti taramasi yalnizca Windows surumunde var.");
  // The time is in milliseconds since 1970. A value in seconds, around 1.7 billion, would stay far
  // below this bound.
  EXPECT_GT(c.deger["tarih"].get<std::uint64_t>(), 1'600'000'000'000ull);
}

TEST_F(KomutTablosu, ScanCacheRoundTrip) {
  // Takes only the value of the answer, since neither command needs arguments.
  auto tablo_sonuc = [&](const char* ad) { return calistir(ad, Json::object()).deger; };
  // Without APPDATA there is no place for a cache: the scan still answers, and reading the cache
  // gives null instead of an error.
  g_unsetenv("APPDATA");
  EXPECT_EQ(tablo_sonuc("vst3_tara")["hata"], vst3_tarama::kTaramaYok);
  EXPECT_TRUE(tablo_sonuc("vst3_onbellek").is_null());

  // Neither app nor data exists yet, so the scan has to create the whole path before it can write.
  g_setenv("APPDATA", (gecici / "app" / "data").c_str(), TRUE);
  Json tarama = tablo_sonuc("vst3_tara");
  auto dosya = gecici / "app" / "data" / "Quvana" / "vst3-tarama.json";
  ASSERT_TRUE(fs::exists(dosya));
  std::ifstream f(dosya);
  std::string metin((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  EXPECT_EQ(metin, tarama.dump());  // compact, keys in the written order
  // Reading back gives the same record, the error text included, so a failed scan is cached like
  // any other.
  EXPECT_EQ(tablo_sonuc("vst3_onbellek"), tarama);

  // What reads as no cache, and what a kept record may look like.
  Json kunye = {{"yol", "/p.vst3"}, {"ad", "A"}, {"uretici", "U"}, {"surum", "1"}, {"kategori", "Fx"}, {"uid", "x"},
                {"ses_girisi", 2}, {"ses_cikisi", 2}, {"midi_var", false}, {"arayuz_var", true}};
  // Refused as a whole: another bicim, text that isn't JSON, a missing atlananlar, a negative
  // tarih, and a single plug-in record with fields missing. Accepted: the positional form, unknown
  // keys such as x, and a missing hata.
  for (auto [icerik, okunur] : std::initializer_list<std::pair<std::string, bool>>{
           {R"({"bicim":2,"tarih":1,"sure_ms":0,"eklentiler":[],"atlananlar":[],"hata":null})", false},
           {"not json", false},
           {R"({"bicim":3,"tarih":1,"sure_ms":0,"eklentiler":[]})", false},
           {R"({"bicim":3,"tarih":-1,"sure_ms":0,"eklentiler":[],"atlananlar":[]})", false},
           {R"([3,1,0,[],[]])", true},
           {R"({"bicim":3,"tarih":1,"sure_ms":0,"eklentiler":[],"atlananlar":[{"yol":"/q","sebep":"cokme","ayrinti":""}],"x":1})", true},
           {R"({"bicim":3,"tarih":1,"sure_ms":0,"eklentiler":[["/p.vst3","A","U","1","Fx","x",2,2,false,true]],"atlananlar":[]})", true},
           {R"({"bicim":3,"tarih":1,"sure_ms":0,"eklentiler":[{"yol":"/p.vst3"}],"atlananlar":[]})", false},
       }) {
    // The temporary stream is closed at the end of the statement, so the command below reads the
    // complete text.
    std::ofstream(dosya, std::ios::trunc) << icerik;
    Json r = tablo_sonuc("vst3_onbellek");
    EXPECT_EQ(!r.is_null(), okunur) << icerik;
    if (okunur) {
      EXPECT_EQ(r["bicim"], 3);
      // The key is there even when the file had none, as in [3,1,0,[],[]].
      EXPECT_TRUE(r.contains("hata")) << icerik;
      if (!r["eklentiler"].empty()) {
        // The file held this plug-in as a plain array; it comes back with its keys, equal to
        // kunye.
        EXPECT_EQ(r["eklentiler"][0], kunye);
      }
    }
  }

  // A file in the folder's place: the scan still answers, and nothing is cached.
  fs::remove(dosya);
  // The file has to be removed first, because create_directory can't replace it.
  fs::create_directory(dosya);
  EXPECT_EQ(tablo_sonuc("vst3_tara")["bicim"], 3);
  EXPECT_TRUE(tablo_sonuc("vst3_onbellek").is_null());
  g_unsetenv("APPDATA");
}

TEST_F(KomutTablosu, EngineLogTailArgument) {
  // Null is accepted like a missing count. The fixture's folder has no engine.log, so both calls
  // give an empty list and not an error; the table has the refused value, -1.
  EXPECT_EQ(calistir("gunluk_motor_kuyrugu", {{"adet", nullptr}}).deger, Json::array());
  EXPECT_EQ(calistir("gunluk_motor_kuyrugu", {{"adet", 0}}).deger, Json::array());
}

}  // namespace
