// Media elements in the desktop window (Xvfb, a private PulseAudio): sounds and a video from
// the app's table, from blob: addresses and the interface sounds play to their end
// through WebKit's GStreamer player; the stage splash music plays in a sandboxed frame.
#include "tests/pencere_testi.hpp"
#include "tests/ses_pulse.hpp"

const quvana::varlik::Tablo& quvana_medya_sayfa_tablosu();

using namespace quvana;
using namespace quvana::pencere_testi;

namespace {

class Medya : public PencereTesti {
 protected:
  Medya() : PencereTesti("medya") {}
  ses_test::PulseRig ses;

  void SetUp() override {
    PencereTesti::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    // The web process finds the sound server the way an installed app does: its socket.
    if (!ses.baslat_()) GTEST_SKIP() << "no PulseAudio";
  }
  void TearDown() override {
    ses.durdur();
    PencereTesti::TearDown();
  }
};

TEST_F(Medya, MediaElementsPlayToTheirEnd) {
  Json sonuc;
  AcilisAyarlari a;
  a.sayfa = quvana_medya_sayfa_tablosu();
  a.tek_ornek_dizini = (gecici / "tek").string();
  a.ek_komutlar = [&](pencere::KomutTablosu& t) {
    t.ekle("test_sonuc", Tur::esli, [&](Istek& i) {
      sonuc[pencere::gerekli<std::string>(i, "ad")] = i.arg.value("veri", Json());
      Uygulama::ornek()->cikis(0);
      return Cevap::tamam();
    });
  };
  a.ek_kurulum = [this](Uygulama& u) { zamanAsimiKur(u); };
  ASSERT_EQ(calistir({"quvana-desktop"}, std::move(a)), 0);
  ASSERT_FALSE(zaman_asimi);
  SCOPED_TRACE(sonuc.dump(1));
  ASSERT_TRUE(sonuc.contains("medya"));
  std::size_t sfx = 0;
  for (auto& [ad, s] : sonuc["medya"]["oynatma"].items()) {
    SCOPED_TRACE(ad);
    EXPECT_FALSE(s.contains("hata"));
    EXPECT_EQ(s.value("bitti", false), true);
    ASSERT_TRUE(s["sure"].is_number());
    EXPECT_GT(s["sure"].get<double>(), 0.0);
    EXPECT_GE(s.value("en_cok", 0.0), 0.5 * s["sure"].get<double>());
    std::string adres = s["adres"];
    if (adres[0] == '/') {
      EXPECT_EQ(s["gorulen"], "qvapp://localhost" + adres);  // the page sees its own address
    }
    if (ad.rfind("sfx/", 0) == 0)
      ++sfx;
    else
      EXPECT_GE(s.value("ilerledi", 0), 1);  // the 0.8 s tones' time line moved on the way
  }
  EXPECT_GE(sfx, 10u);
  EXPECT_EQ(sonuc["medya"]["silinen"], "");
  // Elements that only load know their length before any play.
  ASSERT_EQ(sonuc["medya"]["on"].size(), 2u);
  for (auto& on : sonuc["medya"]["on"]) {
    EXPECT_FALSE(on.contains("hata"));
    EXPECT_GT(on.value("sure", 0.0), 0.5);
  }
  // The table answers byte ranges with the part, and a range past the end with 416
  // (ton.wav: 0.8 s of 16 kHz 16-bit mono, 25644 bytes).
  EXPECT_EQ(sonuc["medya"]["aralik"], Json({{"durum", 206},
                                             {"icerik_araligi", "bytes 8-11/25644"},
                                             {"kabul", "bytes"},
                                             {"govde", "WAVE"},
                                             {"disarida", 416},
                                             {"disarida_araligi", "bytes */25644"}}));
  // The stage-mode splash music plays in a sandboxed frame from a data: address.
  EXPECT_FALSE(sonuc["medya"]["cerceve"].contains("hata"));
  EXPECT_GT(sonuc["medya"]["cerceve"].value("en_cok", 0.0), 0.5);
  EXPECT_GT(sonuc["medya"]["cerceve"].value("sure", 0.0), 10.0);
  for (const char* ad : {"blob_wav", "tablo_wav", "mp3", "opus", "m4a", "webm_video"}) EXPECT_TRUE(sonuc["medya"]["oynatma"].contains(ad)) << ad;
}

}  // namespace
