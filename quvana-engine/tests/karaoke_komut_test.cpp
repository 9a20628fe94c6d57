// Karaoke commands: upload, refusals, status, settings, and one real player
// thread from upload to close.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "audio/gunluk.h"
#include "audio/karaoke_komut.hpp"
#include "audio/karaoke_ortak.hpp"
#include "karaoke_ornek.hpp"
#include "ses_yanit.hpp"

namespace kk = karaoke;
using karaoke_test::K;

namespace {

// Builds one binary chunk: four tag bytes, the offset with its lowest byte first, then `n` filler
// bytes. Offset 65536 is written as 0, 0, 1, 0.
std::vector<std::uint8_t> parca(std::uint32_t ofset, std::size_t n, std::uint8_t dolgu = 7) {
  std::vector<std::uint8_t> m = {'Q', 'V', 'K', 'R', static_cast<std::uint8_t>(ofset), static_cast<std::uint8_t>(ofset >> 8),
                                 static_cast<std::uint8_t>(ofset >> 16), static_cast<std::uint8_t>(ofset >> 24)};
  m.resize(8 + n, dolgu);
  return m;
}

// What the connection does with a binary message.
bool gonder(const std::vector<std::uint8_t>& m) {
  // False both when the message isn't a chunk and when the upload refuses it; the caller can't
  // tell which.
  auto p = kk::parca_oku(m);
  return p && kk::yukleme_ekle(K, p->ofset, p->veri);
}

// Announces the file and sends it in order, leaving the finish to the test. 10000 bytes in chunks
// of 4000 go out as 4000, 4000 and 2000. A failed ASSERT leaves only this helper, not the calling
// test.
void yukle(const std::string& ad, const std::vector<std::uint8_t>& dosya, std::size_t parca_boyu = 65536) {
  ASSERT_FALSE(yanit::karaoke_yukle_bas_yanit(K, ad, dosya.size()).contains("hata"));
  for (std::size_t o = 0; o < dosya.size(); o += parca_boyu) {
    auto m = parca(static_cast<std::uint32_t>(o), std::min(parca_boyu, dosya.size() - o));
    std::memcpy(m.data() + 8, dosya.data() + o, m.size() - 8);
    ASSERT_TRUE(gonder(m));
  }
}

// Collects the engine's log lines during a test and tidies the shared state K afterwards. K
// outlives each test, so an open session or upload would otherwise leak into the next one.
class KaraokeKomut : public ::testing::Test {
 protected:
  void SetUp() override {
    audio::gunluk_ata([this](const std::string& s) {
      std::lock_guard k(mu_);
      satirlar_.push_back(s);
    });
  }
  void TearDown() override {
    yanit::karaoke_kapat_yanit(K);
    // The log function holds `this`, so it is detached before the fixture is destroyed.
    audio::gunluk_ata(nullptr);
    std::lock_guard k(K.YUKLEME.mu);
    K.YUKLEME.kayit.reset();
  }
  std::vector<std::string> satirlar() {
    // Returns a copy made under the lock, so a test can search it while other threads go on
    // logging.
    std::lock_guard k(mu_);
    return satirlar_;
  }

 private:
  std::mutex mu_;
  std::vector<std::string> satirlar_;
};

}  // namespace

TEST_F(KaraokeKomut, StatusAtStartUp) {
  // Compares the whole text, which works because the JSON library sorts its keys. The long 0.8 is
  // the float value printed as a double. K must still have its start-up values here.
  EXPECT_EQ(yanit::karaoke_durum_yanit(K).dump(),
            R"({"durum":{"ad":"","caliyor":false,"gonder":0.800000011920929,"hata":"","ic_gecikme_ms":0.0,)"
            R"("kip":"yok","konum_sn":0.0,"kulak":0.800000011920929,"pid":0,"senkron_ms":0,"sure_sn":0.0,)"
            R"("transpoze":0},"type":"karaoke_durum"})");
  EXPECT_EQ(yanit::karaoke_uygulamalar_yanit().dump(), R"({"liste":[],"type":"karaoke_uygulamalar"})");
  EXPECT_EQ(yanit::karaoke_uygulama_yanit(K)["hata"], "yalnizca Windows");
  EXPECT_EQ(yanit::karaoke_kendi_yanit(K)["hata"], "yalnizca Windows");
  EXPECT_EQ(yanit::karaoke_kendi_yanit(K)["type"], "karaoke_durum");
}

TEST_F(KaraokeKomut, SettingsAreClamped) {
  struct Durum {
    std::optional<float> kulak, gonder;
    std::optional<std::int32_t> senkron, transpoze;
    const char* anahtar;
    double beklenen;
  };
  // The rows run in order on the same K: the last one expects the 1.5 left by the row before it.
  // The expected numbers are exact in a float, so they can be compared for equality.
  const Durum durumlar[] = {
      {5.0f, {}, {}, {}, "kulak", 2.0},       {{}, -1.0f, {}, {}, "gonder", 0.0},
      {{}, 20.0f, {}, {}, "gonder", 16.0},    {{}, {}, -900, {}, "senkron_ms", -500},
      {{}, {}, 1001, {}, "senkron_ms", 1000}, {{}, {}, {}, 13, "transpoze", 12},
      {{}, {}, {}, -13, "transpoze", -12},    {1.5f, {}, {}, {}, "kulak", 1.5},
      {{}, {}, {}, {}, "kulak", 1.5},  // an empty setting changes nothing
  };
  for (const auto& d : durumlar) {
    const auto y = yanit::karaoke_ayar_yanit(K, d.kulak, d.gonder, d.senkron, d.transpoze);
    EXPECT_EQ(y["durum"][d.anahtar].get<double>(), d.beklenen) << d.anahtar;
  }
  // Puts the four settings back to their start-up values for the tests that follow.
  yanit::karaoke_ayar_yanit(K, 0.8f, 0.8f, 0, 0);
}

TEST_F(KaraokeKomut, UploadSizeLimits) {
  struct Durum {
    std::uint64_t boy;
    const char* hata;
  };
  // The limit is 200 * 1024 * 1024 = 209715200 bytes, itself accepted. One byte more is refused,
  // though the text, in whole megabytes, still says 200.
  const Durum durumlar[] = {{0, "dosya boyu uygun degil (0 MB)"},
                            {209715201, "dosya boyu uygun degil (200 MB)"},
                            {1ull << 40, "dosya boyu uygun degil (1048576 MB)"},
                            {209715200, nullptr},
                            {1, nullptr}};
  for (const auto& d : durumlar) {
    // A marker: a refused upload must leave the transposition alone, an accepted one sets it back
    // to 0.
    K.TRANSPOZE = 3;
    const auto y = yanit::karaoke_yukle_bas_yanit(K, "a.mp3", d.boy);
    EXPECT_EQ(y["type"], "karaoke_tamam");
    if (d.hata) {
      EXPECT_EQ(y.value("hata", ""), d.hata);
      EXPECT_EQ(K.TRANSPOZE.load(), 3);
    } else {
      EXPECT_FALSE(y.contains("hata")) << y.dump();
      EXPECT_EQ(K.TRANSPOZE.load(), 0);
    }
  }
}

// Chunks come in order, back to back; anything else is dropped without a word
// and the finish names what is missing.
TEST_F(KaraokeKomut, ChunksAndFinishRefusals) {
  EXPECT_FALSE(gonder(parca(0, 4)));  // no upload open
  yanit::karaoke_yukle_bas_yanit(K, "a.wav", 10);
  struct Durum {
    std::vector<std::uint8_t> m;
    bool alindi;
  };
  // The rows share one upload of 10 bytes. After the first, 6 have arrived, so only offset 6 fits:
  // 6 + 5 = 11 is too long, an empty chunk changes nothing, and 6 + 4 = 10 completes it.
  const Durum durumlar[] = {
      {parca(0, 6), true},   {parca(0, 6), false},  // a repeat
      {parca(7, 1), false},                          // a gap
      {parca(6, 5), false},                          // past the announced size
      {parca(6, 0), true},                           // 8 bytes: a chunk with no data
      {{'Q', 'V', 'K', 'R', 6, 0, 0}, false},        // 7 bytes: not a chunk
      {parca(6, 4), true},   {parca(10, 1), false},
  };
  for (std::size_t i = 0; i < std::size(durumlar); ++i) EXPECT_EQ(gonder(durumlar[i].m), durumlar[i].alindi) << i;
  // Ten bytes of 7s: complete, but not music.
  EXPECT_EQ(yanit::karaoke_yukle_bitti_yanit(K)["hata"], "dosya tanınmadı: Invalid data found when processing input");
  // The failed finish has already used up the upload, so a second one finds none.
  EXPECT_EQ(yanit::karaoke_yukle_bitti_yanit(K)["hata"], "yukleme baslamadi");

  yanit::karaoke_yukle_bas_yanit(K, "b.wav", 10);
  gonder(parca(0, 6));
  const auto y = yanit::karaoke_yukle_bitti_yanit(K);
  EXPECT_EQ(y["hata"], "dosya eksik geldi (6 / 10 bayt)");
  EXPECT_EQ(y["type"], "karaoke_durum");
  EXPECT_EQ(y["durum"]["kip"], "yok");
  EXPECT_EQ(yanit::karaoke_yukle_bitti_yanit(K)["hata"], "yukleme baslamadi");
}

// Upload, play through the real player thread, refuse a bad second file
// without disturbing it, then close.
TEST_F(KaraokeKomut, UploadPlayAndClose) {
  karaoke_test::Ornekler ornek;
  const auto dosya = ornek.al("ton1k.ogg");
  yukle("ton1k.ogg", *dosya, 4000);
  const auto y = yanit::karaoke_yukle_bitti_yanit(K);
  ASSERT_FALSE(y.contains("hata")) << y.dump();
  EXPECT_EQ(y["durum"]["kip"], "dosya");
  EXPECT_EQ(y["durum"]["ad"], "ton1k.ogg");
  EXPECT_NEAR(y["durum"]["sure_sn"].get<double>(), 2.0, 0.001);
  EXPECT_EQ(y["durum"]["caliyor"], false);
  const auto s = satirlar();
  EXPECT_NE(std::find(s.begin(), s.end(), "[karaoke] dosya hazir: ton1k.ogg (2 sn)"), s.end());

  EXPECT_EQ(yanit::karaoke_oynat_yanit(K, true)["durum"]["caliyor"], true);
  // The playback callback's reader, in real time: 10 ms blocks for 0.4 s.
  std::vector<float> kulak;
  // 960 floats are 480 stereo frames, 10 ms at 48000 Hz, so the loop gathers 19200 frames. The
  // sleep gives the player thread time to keep up, and each block starts as silence so that it
  // holds the music alone.
  for (int i = 0; i < 40; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::vector<float> b(960, 0.0f);
    kk::kulak_ekle(K, b.data(), b.size());
    kulak.insert(kulak.end(), b.begin(), b.end());
  }
  const auto bas = karaoke_test::ilk_ses(kulak, 0.01f);
  // The measurement below reads up to frame bas + 4480, so this keeps it inside the recording. It
  // also fails on pure silence, where ilk_ses returns the frame count.
  ASSERT_LT(bas + 4800, kulak.size() / 2);
  EXPECT_NEAR(karaoke_test::frekans(kulak, 0, bas + 480, 4000, 48000), 1000.0, 2.0);

  // The upload itself succeeds, since chunks aren't inspected for music; the refusal comes at the
  // finish, and the first file must still be loaded and playing after it.
  const std::vector<std::uint8_t> bozuk(100, 0x42);
  yukle("bozuk.mp3", bozuk);
  EXPECT_TRUE(yanit::karaoke_yukle_bitti_yanit(K)["hata"].get<std::string>().starts_with("dosya tanınmadı: "));
  EXPECT_EQ(K.KIP.load(), 1);
  EXPECT_TRUE(K.CALIYOR.load());

  const auto kapali = yanit::karaoke_kapat_yanit(K)["durum"];
  EXPECT_EQ(kapali["kip"], "yok");
  EXPECT_EQ(kapali["ad"], "");
  EXPECT_EQ(kapali["sure_sn"], 0.0);
  EXPECT_EQ(kapali["caliyor"], false);
  EXPECT_GT(kapali["konum_sn"].get<double>(), 0.0);  // the last position stays
  // Closing must end the session itself, not just clear the fields the status reports.
  EXPECT_FALSE(K.OTURUM.kayit.has_value());
  // Without a file, play and seek change nothing.
  EXPECT_EQ(yanit::karaoke_oynat_yanit(K, true)["durum"]["caliyor"], false);
}
