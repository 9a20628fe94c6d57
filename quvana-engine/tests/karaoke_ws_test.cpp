// Karaoke as a page uses it over the control connection, on the scripted
// audio layer: upload, play, seek and transpose; the music is heard in the
// device output and comes back in kind-4 frames behind it by the sync offset
// plus the device delay.
#include <cmath>
#include <cstring>

#include "audio/karaoke_ortak.hpp"
#include "audio/izleme.h"
#include "audio/sahte_host.h"
#include "karaoke_ornek.hpp"
#include "motor_istemci.hpp"

namespace {

using namespace motor_test;
using json = nlohmann::json;
using audio::host::SahteHost;

// Karaoke's state in the engine under test.
karaoke::Ortak& karaoke_durumu() { return motor_nesnesi().karaoke; }

class KaraokeWs : public ::testing::Test {
 protected:
  // One scripted device for the whole suite: streams of a monitor that the
  // server stops late still find it.
  static void SetUpTestSuite() {
    sahte_.cihaz_ekle(SahteHost::basit("default"));
    motor_nesnesi().izleme.host_ata(&sahte_);
  }
  static inline SahteHost& sahte_ = *new SahteHost;  // outlives the server's threads
  void TearDown() override { motor_test::motor_nesnesi().izleme.stop_monitor(); }

  // The player works ahead of the device; the scripted blocks run faster than
  // real time, so playing starts with the ear ring well filled.
  static void dolmasini_bekle() {
    for (int i = 0; i < 300 && karaoke_durumu().YAZILAN.load() < karaoke_durumu().KULAK_OKUNAN.load() + 12000; ++i)
      std::this_thread::sleep_for(10ms);
  }

  // Uploads a file in 60000-byte chunks and finishes; the finish reply.
  static json yukle(Sayfa& s, const std::string& ad, const std::vector<std::uint8_t>& v) {
    s.gonder(json{{"type", "karaoke_yukle_bas"}, {"ad", ad}, {"boy", v.size()}}.dump());
    EXPECT_EQ(s.cevap(), R"({"type":"karaoke_tamam"})");
    for (std::size_t o = 0; o < v.size(); o += 60000) {
      const std::size_t n = std::min<std::size_t>(60000, v.size() - o);
      std::vector<std::uint8_t> m = {'Q', 'V', 'K', 'R', static_cast<std::uint8_t>(o), static_cast<std::uint8_t>(o >> 8),
                                     static_cast<std::uint8_t>(o >> 16), static_cast<std::uint8_t>(o >> 24)};
      m.insert(m.end(), v.begin() + static_cast<std::ptrdiff_t>(o), v.begin() + static_cast<std::ptrdiff_t>(o + n));
      s.ikili(m);
    }
    s.gonder(R"({"type":"karaoke_yukle_bitti"})");
    return json::parse(s.cevap());
  }

  static json sor(Sayfa& s, const json& k) {
    s.gonder(k.dump());
    return json::parse(s.cevap());
  }

  // Runs device blocks of 10 ms at about real time, so the mic pump keeps up,
  // each once the player has its music ready (a sanitizer build may shift
  // pitch slower than real time).
  static void cal(std::size_t blok, bool bekle = true) {
    for (std::size_t i = 0; i < blok; ++i) {
      std::this_thread::sleep_for(8ms);
      for (int k = 0; bekle && k < 200; ++k) {
        const auto yazilan = static_cast<std::int64_t>(karaoke_durumu().YAZILAN.load());
        if (yazilan - static_cast<std::int64_t>(karaoke_durumu().KULAK_OKUNAN.load()) >= 960) break;
        std::this_thread::sleep_for(1ms);
      }
      sahte_.ilerle(1);
    }
  }

  // Kind-4 samples that arrived until the reply to a status request.
  static std::vector<float> mikrofon(Sayfa& s) {
    s.gonder(R"({"type":"karaoke_durum"})");
    std::vector<float> v;
    for (;;) {
      auto m = s.al();
      if (!m.ikili) return v;
      std::uint32_t tur;
      std::memcpy(&tur, m.veri.data(), 4);
      if (tur != 4) continue;
      const std::size_t n = (m.veri.size() - 4) / 4;
      const std::size_t o = v.size();
      v.resize(o + n);
      std::memcpy(v.data() + o, m.veri.data() + 4, 4 * n);
    }
  }

};

}  // namespace

TEST_F(KaraokeWs, EveryFormatUploadsAndPlays) {
  karaoke_test::Ornekler ornek;
  Sayfa s;
  EXPECT_EQ(s.metin(), SELAM);
  ASSERT_EQ(sor(s, {{"type", "start_monitor"}, {"backend", "genel"}, {"buffer_frames", 480}})["type"], "monitor_started");
  for (const char* uzanti : {"m4a", "mp3", "ogg", "flac", "wav"}) {
    const std::string ad = std::string("ton44.") + uzanti;
    SCOPED_TRACE(ad);
    const auto y = yukle(s, ad, *ornek.al(ad));
    ASSERT_FALSE(y.contains("hata")) << y.dump();
    EXPECT_EQ(y["durum"]["kip"], "dosya");
    EXPECT_EQ(y["durum"]["ad"], ad);
    EXPECT_NEAR(y["durum"]["sure_sn"].get<double>(), 2.0, 0.002);
    dolmasini_bekle();
    EXPECT_EQ(sor(s, {{"type", "karaoke_oynat"}, {"acik", true}})["durum"]["caliyor"], true);
    const std::size_t once = sahte_.kayit().size();
    cal(50);
    const auto k = sahte_.kayit();
    const std::vector<float> yeni(k.begin() + static_cast<std::ptrdiff_t>(once), k.end());
    const auto bas = karaoke_test::ilk_ses(yeni, 0.01f);
    ASSERT_LT(bas + 9600, yeni.size() / 2);
    EXPECT_NEAR(karaoke_test::frekans(yeni, 0, bas + 480, 9600, 48000), 1000.0, 2.0);
    EXPECT_NEAR(karaoke_test::guc(yeni, 1, bas + 480, 9600, 1000, 48000), 0.4 / 2, 0.01);
    mikrofon(s);  // drain
  }
  EXPECT_EQ(sor(s, {{"type", "karaoke_kapat"}})["durum"]["kip"], "yok");
  s.kapat();
}

TEST_F(KaraokeWs, SendMusicInKind4FramesSeekAndTranspose) {
  karaoke_test::Ornekler ornek;
  Sayfa s;
  EXPECT_EQ(s.metin(), SELAM);
  ASSERT_EQ(sor(s, {{"type", "start_monitor"}, {"backend", "genel"}, {"buffer_frames", 480}})["type"], "monitor_started");
  ASSERT_FALSE(yukle(s, "adim.flac", *ornek.al("adim.flac")).contains("hata"));
  const auto ayar = sor(s, {{"type", "karaoke_ayar"}, {"senkron_ms", 100}, {"gonder", 1.0}});
  const double ic_ms = ayar["durum"]["ic_gecikme_ms"].get<double>();
  const auto ic = static_cast<std::size_t>(std::llround(ic_ms * 48));
  EXPECT_EQ(ic, karaoke_durumu().IC_GECIKME.load());

  dolmasini_bekle();
  mikrofon(s);
  const std::size_t once = sahte_.kayit().size() / 2;
  sor(s, {{"type", "karaoke_oynat"}, {"acik", true}});
  cal(150);  // 1.5 s
  const auto cikis = sahte_.kayit();
  const std::vector<float> kulak(cikis.begin() + static_cast<std::ptrdiff_t>(2 * once), cikis.end());
  const auto mic = mikrofon(s);
  const auto k = karaoke_test::ilk_ses(kulak), g = karaoke_test::ilk_ses(mic);
  // The ear hears the tone one second into the file; the page gets it later
  // by the sync offset plus the device delay. The send music starts with the
  // first block at or past that lag and keeps the rest (less than a block,
  // inside the 25 ms that are never corrected).
  EXPECT_NEAR(static_cast<double>(k), 48000, 960);
  EXPECT_GE(g - k, 4800 + ic) << "ear " << k << ", page " << g;
  EXPECT_LT(g - k, 4800 + ic + 480) << "ear " << k << ", page " << g;
  EXPECT_NEAR(karaoke_test::frekans(mic, 0, g + 480, 9600, 48000), 1000.0, 2.0);

  // Seek back into the tone and shift it up an octave.
  sor(s, {{"type", "karaoke_ayar"}, {"transpoze", 12}});
  EXPECT_EQ(sor(s, {{"type", "karaoke_ara"}, {"sn", 1.2}})["type"], "karaoke_durum");
  for (int i = 0; i < 400 && karaoke_durumu().BASLANGIC.load() != 57600; ++i) std::this_thread::sleep_for(5ms);
  cal(1, false);  // the readers take the new generation
  dolmasini_bekle();
  cal(60);
  const auto d = sor(s, {{"type", "karaoke_durum"}})["durum"];
  EXPECT_NEAR(d["konum_sn"].get<double>(), 1.2 + 0.6, 0.03);
  EXPECT_EQ(d["transpoze"], 12);
  const auto son = sahte_.kayit();
  const std::vector<float> yukari(son.end() - 2 * 9600, son.end());
  EXPECT_NEAR(karaoke_test::frekans(yukari, 0, 0, 9600, 48000), 2000.0, 10.0);
  s.kapat();
}
