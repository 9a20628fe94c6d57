// Karaoke playback with a scripted clock: the player's passes and the device
// callbacks' readers run in turn on the test thread.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "audio/karaoke_komut.hpp"
#include "audio/karaoke_ortak.hpp"
#include "audio/karaoke_oyuncu.hpp"
#include "karaoke_ornek.hpp"
#include "ses_yanit.hpp"

namespace kk = karaoke;
using karaoke_test::K;
using namespace std::chrono_literals;
using karaoke_test::Betik;
using karaoke_test::durumu_sifirla;

namespace {

class KaraokeOynatma : public ::testing::Test {
 protected:
  void SetUp() override { durumu_sifirla(); }
  void TearDown() override { durumu_sifirla(); }
  karaoke_test::Ornekler ornek;
};

}  // namespace

// Every format reaches the ear at the music rate with its pitch and length;
// the 44100 Hz files go through the interpolator (step 0.91875).
TEST_F(KaraokeOynatma, EveryFormatPlaysAtPitchInTheEar) {
  for (const char* uzanti : {"m4a", "mp3", "ogg", "flac", "wav"}) {
    for (const char* taban : {"ton1k", "ton44"}) {
      const std::string ad = std::string(taban) + "." + uzanti;
      SCOPED_TRACE(ad);
      durumu_sifirla();
      Betik b(ornek.al(ad));
      K.CALIYOR = true;
      b.sonuna_kadar();
      ASSERT_FALSE(K.CALIYOR);
      const auto bas = karaoke_test::ilk_ses(b.kulak, 0.01f);
      std::size_t son = b.kulak.size() / 2;
      while (son > 0 && std::fabs(b.kulak[2 * son - 2]) < 0.01f) --son;
      EXPECT_NEAR(static_cast<double>(son - bas), 96000.0, 100.0);
      EXPECT_NEAR(karaoke_test::frekans(b.kulak, 0, bas + 4800, 48000, 48000), 1000.0, 1.0);
      EXPECT_NEAR(karaoke_test::frekans(b.kulak, 1, bas + 4800, 48000, 48000), 1000.0, 1.0);
      EXPECT_NEAR(karaoke_test::guc(b.kulak, 0, bas + 4800, 48000, 1000, 48000), 0.5 * 0.8 / 2, 0.01);
      EXPECT_EQ(K.KULAK_OKUNAN.load(), K.YAZILAN.load());
    }
  }
}

TEST_F(KaraokeOynatma, TranspositionMovesTheTone) {
  struct Durum {
    std::int32_t yari_ton;
    double hz;
  };
  for (const Durum d : {Durum{12, 2000}, Durum{-12, 500}, Durum{7, 1000 * std::pow(2.0, 7 / 12.0)}, Durum{-3, 1000 * std::pow(2.0, -3 / 12.0)}}) {
    SCOPED_TRACE(d.yari_ton);
    durumu_sifirla();
    Betik b(ornek.al("ton1k.wav"));
    K.TRANSPOZE = d.yari_ton;
    K.CALIYOR = true;
    for (int i = 0; i < 150; ++i) b.blok();
    EXPECT_NEAR(karaoke_test::frekans(b.kulak, 0, 24000, 36000, 48000), d.hz, d.hz * 0.003);
  }
}

// Once the shifters exist they hold the music back by 1536 frames, also after
// the shift goes back to 0; a seek drops them and the delay with them.
TEST_F(KaraokeOynatma, ShifterDelayStaysUntilASeek) {
  Betik b(ornek.al("adim.wav"));
  K.TRANSPOZE = 4;
  K.CALIYOR = true;
  for (int i = 0; i < 50; ++i) b.blok();  // 0.5 s
  K.TRANSPOZE = 0;
  for (int i = 0; i < 100; ++i) b.blok();
  EXPECT_NEAR(static_cast<double>(karaoke_test::ilk_ses(b.kulak)), 48000 + 1536, 2);

  b.kulak.clear();
  K.ARA_MS = 500;
  // Blocks until the ear reader takes the new generation play nothing.
  std::size_t sessiz = 0;
  for (int i = 0; i < 150; ++i) {
    b.blok();
    if (K.KULAK_OKUNAN.load() <= 24000) sessiz = static_cast<std::size_t>(i) + 1;
  }
  EXPECT_GE(sessiz, 1u);
  EXPECT_NEAR(static_cast<double>(karaoke_test::ilk_ses(b.kulak)), 480.0 * sessiz + 24000, 2);
}

// Sync 100 ms and a device delay of 480 frames at 48000 Hz: the send music
// runs exactly 5280 frames behind the ear music.
TEST_F(KaraokeOynatma, SendMusicIsDelayedBySyncAndDeviceDelay) {
  K.SENKRON_MS = 100;
  K.IC_GECIKME = 480;
  K.GONDER_SEVIYE = 1.0f;
  Betik b(ornek.al("adim.wav"));
  K.CALIYOR = true;
  for (int i = 0; i < 200; ++i) b.blok();
  const auto kulak = karaoke_test::ilk_ses(b.kulak), gonder = karaoke_test::ilk_ses(b.gonder);
  EXPECT_NEAR(static_cast<double>(kulak), 48000, 2);
  EXPECT_EQ(gonder, kulak + 5280);
  // Silent (false) until the ear is 5280 frames ahead, then music.
  EXPECT_FALSE(b.gonder_sonuc[10]);
  EXPECT_TRUE(b.gonder_sonuc[11]);
  for (std::size_t i = 0; i < 24000; ++i)
    ASSERT_FLOAT_EQ(b.gonder[2 * (gonder + i)], b.kulak[2 * (kulak + i)] / 0.8f) << i;
}

// The send reader's correction by the lag e (frames behind its target):
// within 25 ms nothing, up to 60 ms one frame per block, beyond that a jump
// forward or silence.
TEST_F(KaraokeOynatma, SendLagCorrection) {
  struct Durum {
    std::int64_t e;
    std::uint64_t okunan;  // frames the block takes from the ring
    bool sonuc;
  };
  const std::size_t F = 480;
  const Durum durumlar[] = {{0, F, true},        {1200, F, true},  {1201, F + 1, true}, {-1200, F, true},
                            {-1201, F - 1, true}, {2880, F + 1, true}, {2881, 2881 + F, true}, {-2880, F - 1, true},
                            {-2881, 0, false}};
  for (const auto& d : durumlar) {
    SCOPED_TRACE(d.e);
    durumu_sifirla();
    K.SENKRON_MS = 100;
    K.IC_GECIKME = 480;
    K.KIP = 1;
    K.CALIYOR = true;
    auto halka = std::make_shared<audio::FloatHalka>(40000);
    for (int i = 0; i < 40000; ++i) halka->push(static_cast<float>(i));
    {
      std::lock_guard k(K.GONDER.mu);
      K.GONDER.halka = halka;
      K.GONDER.nesil = K.NESIL;
      K.GONDER.calisiyor = true;
    }
    K.KULAK_OKUNAN = 100000;
    K.GONDER_OKUNAN = static_cast<std::uint64_t>(100000 - 5280 - d.e);
    std::vector<float> t(2 * F);
    EXPECT_EQ(kk::gonder_muzik(K, t.data(), t.size()), d.sonuc);
    EXPECT_EQ(K.GONDER_OKUNAN.load(), static_cast<std::uint64_t>(100000 - 5280 - d.e) + d.okunan);
    EXPECT_EQ(halka->bekleyen(), 40000 - 2 * d.okunan);
    if (d.okunan == F + 1) {
      EXPECT_EQ(t[2 * (F / 2 + 1)], 2.0f * (F / 2 + 2) * 0.8f);  // one frame dropped after the middle
    }
    if (d.okunan == F - 1) {
      EXPECT_EQ(t[2 * (F - 1)], t[2 * (F - 2)]);  // the last frame repeated
    }
  }
}

// A seek while paused shows the new position at once; the new music is
// written only after playback resumes and both readers took the generation.
TEST_F(KaraokeOynatma, SeekWhilePaused) {
  Betik b(ornek.al("adim.wav"));
  K.CALIYOR = true;
  for (int i = 0; i < 20; ++i) b.blok();
  yanit::karaoke_oynat_yanit(K, false);
  const auto yanit = yanit::karaoke_ara_yanit(K, 1.5);
  EXPECT_EQ(K.ARA_MS.load(), 1500);
  b.doldur();
  EXPECT_EQ(kk::durum(K).konum_sn, 1.5);
  for (int i = 0; i < 10; ++i) b.doldur(), b.ilerlet(10ms);
  EXPECT_EQ(K.YAZILAN.load(), 72000u);  // nothing written while the readers wait

  yanit::karaoke_oynat_yanit(K, true);
  b.kulak.clear();
  for (int i = 0; i < 20; ++i) b.blok();
  EXPECT_EQ(K.KULAK_ONAY.load(), K.NESIL.load());
  EXPECT_EQ(K.GONDER_ONAY.load(), K.NESIL.load());
  // From 1.5 s the tone plays at once (after the block that took the generation).
  EXPECT_LE(karaoke_test::ilk_ses(b.kulak), 482u);
  EXPECT_GT(K.KULAK_OKUNAN.load(), 72000u);
}

TEST_F(KaraokeOynatma, SeekCommandClampsAndNeedsAFile) {
  struct Durum {
    double sn;
    std::int64_t ms;
  };
  yanit::karaoke_ara_yanit(K, 3);
  EXPECT_EQ(K.ARA_MS.load(), -1);
  K.KIP = 1;
  for (const auto d : {Durum{-3, 0}, Durum{12.5, 12500}, Durum{std::nan(""), 0}, Durum{1e300, INT64_MAX}}) {
    yanit::karaoke_ara_yanit(K, d.sn);
    EXPECT_EQ(K.ARA_MS.load(), d.ms) << d.sn;
  }
}

// At the end of the file with sync 200 ms and no device delay, playback stops
// 250 ms after the ear ring has drained to 16 frames or fewer.
TEST_F(KaraokeOynatma, EndOfFileStopsAfterTheSendDelay) {
  K.SENKRON_MS = 200;
  Betik b(ornek.al("ton1k.flac"));
  K.CALIYOR = true;
  auto bos = b.zaman(), durdu = b.zaman();
  bool bosaldi = false;
  for (int i = 0; i < 2000 && K.CALIYOR; ++i) {
    durdu = b.zaman();  // the stop happens in the player's pass at the start of a block
    b.blok();
    if (!bosaldi && K.YAZILAN == 96000 && K.KULAK_OKUNAN == 96000) bosaldi = true, bos = b.zaman();
  }
  ASSERT_TRUE(bosaldi);
  EXPECT_FALSE(K.CALIYOR);
  // Passes come every 30 ms here (a 20 ms sleep and a 10 ms block).
  const auto gecen = std::chrono::duration_cast<std::chrono::milliseconds>(durdu - bos);
  EXPECT_GE(gecen, 250ms);
  EXPECT_LT(gecen, 250ms + 30ms);
}

// Nothing reads the send ring: it fills after four seconds of music, the
// player stalls, and 500 ms later feeds the ear alone; the send reader then
// restarts at the written position.
TEST_F(KaraokeOynatma, FullSendRingLetsTheEarGoOn) {
  Betik b(ornek.al("uzun.wav"));
  K.CALIYOR = true;
  std::vector<float> k(960);
  for (int i = 0; i < 500; ++i) {  // 4.8 s of ear blocks, no send reader
    b.doldur();
    kk::kulak_ekle(K, k.data(), k.size());
    b.ilerlet(10ms);
  }
  EXPECT_TRUE(K.GONDER_KOPUK.load());
  EXPECT_GT(K.YAZILAN.load(), 4u * 48000);
  std::vector<float> g(960);
  kk::gonder_muzik(K, g.data(), g.size());
  EXPECT_FALSE(K.GONDER_KOPUK.load());
  EXPECT_EQ(K.GONDER_OKUNAN.load(), K.YAZILAN.load());
}

TEST_F(KaraokeOynatma, NetworkMusic) {
  kk::izleme_basladi(K, 48000, 4.0f, 6.0f);
  EXPECT_EQ(K.IC_GECIKME.load(), 480u);
  EXPECT_EQ(K.UDP_OKU.halka->kapasite(), 48000u);
  K.KIP = 1;
  K.CALIYOR = true;
  // The send side wrote a stereo block; a mono endpoint gets (left + right) / 2.
  const float blok[] = {0.2f, 0.4f, -0.5f, 0.1f};
  kk::udp_yaz(K, blok, 4);
  float mono[2] = {1.0f, 1.0f};
  kk::udp_muzik_ekle(K, mono, 2, 1);
  EXPECT_FLOAT_EQ(mono[0], 1.3f);
  EXPECT_FLOAT_EQ(mono[1], 0.8f);

  // A backlog above block + 30 ms is cut to block + 10 ms before reading.
  std::vector<float> dolu(2 * 2000, 0.25f);
  kk::udp_yaz(K, dolu.data(), dolu.size());
  std::vector<float> st(2 * 100, 0.0f);
  kk::udp_muzik_ekle(K, st.data(), st.size(), 2);
  EXPECT_EQ(K.UDP_OKU.halka->bekleyen(), 2u * 480);
  EXPECT_FLOAT_EQ(st[0], 0.25f);

  // Paused: the next playback block empties the ring and adds nothing.
  yanit::karaoke_oynat_yanit(K, false);
  std::vector<float> sessiz(200, 0.0f);
  EXPECT_FALSE(kk::gonder_muzik(K, sessiz.data(), sessiz.size()));
  kk::udp_muzik_ekle(K, sessiz.data(), sessiz.size(), 2);
  EXPECT_EQ(K.UDP_OKU.halka->bekleyen(), 0u);
  EXPECT_EQ(sessiz[0], 0.0f);
}

// A new device rate under a loaded file asks for a seek to where the ear is.
TEST_F(KaraokeOynatma, RateChangeSeeksToTheEarPosition) {
  kk::izleme_basladi(K, 48000, 0, 0);
  K.KIP = 1;
  K.KULAK_OKUNAN = 96000;
  kk::izleme_basladi(K, 44100, 0, 0);
  EXPECT_EQ(K.HIZ.load(), 44100u);
  EXPECT_EQ(K.ARA_MS.load(), 2000);
  K.ARA_MS = -1;
  kk::izleme_basladi(K, 4000, 0, 0);
  EXPECT_EQ(K.HIZ.load(), 8000u);
}
