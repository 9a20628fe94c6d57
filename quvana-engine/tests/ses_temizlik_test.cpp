// Noise suppression: the worker's passes over scripted time with stand-in
// runners, the output callback's reader of the denoised stream, and the reply
// of the switch command.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "audio/gunluk.h"
#include "audio/temizlik.h"
#include "ses_yanit.hpp"

using namespace std::chrono_literals;
namespace tz = audio::temizlik;

namespace {

// Multiplies by 2; each hop costs `maliyet` scripted seconds; fails on hop `bozuk`.
struct Kazanc : gurultu::Gurultu {
  // Points into the fixture, so a test can change the cost or the failing hop after the worker has
  // built the runner.
  double* saat;
  double* maliyet;
  int* bozuk;
  int sayi = 0;
  Kazanc(double* s, double* m, int* b) : saat(s), maliyet(m), bozuk(b) {}
  std::size_t hop() const override { return 480; }
  // Hops are counted from 1 and the count is not reset, so `bozuk` names one absolute call on this
  // runner and the hops after it succeed again. A failing hop returns before the scripted clock
  // moves.
  std::optional<std::string> isle(std::span<const float> g, std::span<float> c) override {
    if (++sayi == *bozuk) return "tensor boyu yanlis";
    *saat += *maliyet;
    for (std::size_t i = 0; i < g.size(); ++i) c[i] = 2 * g[i];
    return std::nullopt;
  }
};

// Drives the worker on the test's own thread, one `tur()` at a time. Clock, sleep and runner
// set-up are replaced by fixture members, so load and nap lengths are exact numbers rather than
// timings of the machine.
class SesTemizlik : public ::testing::Test {
 protected:
  void SetUp() override {
    audio::gunluk_ata([this](const std::string& s) { satirlar_.push_back(s); });
    bayrak_.ACIK.store(false);
    bayrak_.AKTIF.store(false);
  }
  void TearDown() override {
    // The log callback captures this fixture, so it has to be unhooked before the fixture is
    // destroyed.
    audio::gunluk_ata(nullptr);
    bayrak_.ACIK.store(false);
    bayrak_.AKTIF.store(false);
  }

  // A worker over fresh rings; `kur_hata` non-empty makes the set-up fail.
  std::unique_ptr<tz::Isci> isci(std::size_t gonder_kapasite = tz::kHalka) {
    // Each call makes new rings, but the clock, the set-up count, the log lines and `hazir_` carry
    // over from an earlier worker in the same test.
    giris_ = std::make_shared<audio::FloatHalka>(tz::kHalka);
    sayfa_ = std::make_shared<audio::FloatHalka>(tz::kHalka);
    gonder_ = std::make_shared<audio::FloatHalka>(gonder_kapasite);
    tz::IsciAyar a{std::make_shared<std::atomic<bool>>(false), giris_, hazir_, sayfa_, gonder_, &bayrak_};
    a.kurucu = [this]() -> gurultu::Sonuc {
      ++kurulum_;
      // Makes the load take 12.6 ms of scripted time, which the log line rounds to 13 ms.
      saat_ += 0.0126;
      // Read when the set-up runs, so a test can clear the error later and let the next attempt
      // succeed.
      if (!kur_hata_.empty()) return kur_hata_;
      return std::make_unique<Kazanc>(&saat_, &maliyet_, &bozuk_);
    };
    a.saat = [this] { return saat_; };
    // Records the nap instead of sleeping, which lets tests check which wait a pass chose.
    a.uyu = [this](std::chrono::milliseconds m) { uykular_.push_back(m.count()); };
    return std::make_unique<tz::Isci>(std::move(a));
  }
  void besle(std::size_t n) {
    // Sample number k has the value (k % 1000) / 1000. The counter runs on across calls, so a
    // value read back tells which sample it was, even over several feeds.
    for (std::size_t i = 0; i < n; ++i) ASSERT_TRUE(giris_->push(static_cast<float>(beslenen_++ % 1000) * 1e-3f));
  }
  static std::vector<float> bosalt(audio::FloatHalka& h) {
    std::vector<float> v;
    float f;
    while (h.pop(f)) v.push_back(f);
    return v;
  }
  int satir_sayisi(const std::string& s) const {
    return static_cast<int>(std::count(satirlar_.begin(), satirlar_.end(), s));
  }

  std::vector<std::string> satirlar_;
  std::vector<long> uykular_;
  double saat_ = 100.0, maliyet_ = 0.0;
  // -1 matches no hop, because the runner counts upwards from 1.
  int bozuk_ = -1, kurulum_ = 0;
  std::size_t beslenen_ = 0;
  std::string kur_hata_;
  std::shared_ptr<std::atomic<bool>> hazir_ = std::make_shared<std::atomic<bool>>(false);
  audio::FloatHalkaPtr giris_, sayfa_, gonder_;
  tz::Bayraklar bayrak_;
};

// Compared as a whole line by `satir_sayisi`, so it must equal the worker's message exactly.
const std::string kVazgecti =
    "[gurultu] bu bilgisayar modeli gercek zamanda calistiramiyor; gurultu azaltma birakildi, ses ham geciyor";

}  // namespace

TEST_F(SesTemizlik, IdleDiscardsInputAndLoadsOnlyWhenWanted) {
  auto w = isci();
  besle(500);
  w->tur();
  // With the switch off the input is thrown away, so no stale audio is waiting when suppression is
  // turned on.
  EXPECT_EQ(giris_->bekleyen(), 0u);
  EXPECT_EQ(kurulum_, 0);
  EXPECT_EQ(uykular_, std::vector<long>{20});

  bayrak_.ACIK.store(true);
  w->tur();
  EXPECT_EQ(kurulum_, 1);
  EXPECT_TRUE(hazir_->load());
  EXPECT_EQ(satirlar_, std::vector<std::string>{"[gurultu] model hazir (13 ms)"});

  // Switched off, the model stays loaded and is not set up again.
  bayrak_.ACIK.store(false);
  w->tur();
  bayrak_.ACIK.store(true);
  w->tur();
  EXPECT_EQ(kurulum_, 1);
  EXPECT_TRUE(w->model_var());
}

TEST_F(SesTemizlik, HopsOfTheRunnerReachBothRingsAndTheRemainderWaits) {
  auto w = isci();
  bayrak_.ACIK.store(true);
  w->tur();  // load
  besle(1000);
  w->tur();
  // 1000 samples are two hops of 480 with 40 left over, and those 40 stay inside the worker, not
  // in the input ring.
  EXPECT_EQ(w->bekleyen(), 40u);
  auto s = bosalt(*sayfa_), g = bosalt(*gonder_);
  ASSERT_EQ(s.size(), 960u);
  EXPECT_EQ(s, g);
  EXPECT_FLOAT_EQ(s[959], 2 * 0.959f);

  besle(440);  // with the 40 waiting: one hop, nothing left
  w->tur();
  EXPECT_EQ(w->bekleyen(), 0u);
  s = bosalt(*sayfa_);
  ASSERT_EQ(s.size(), 480u);
  EXPECT_FLOAT_EQ(s[0], 2 * 0.960f);  // the waiting samples come first

  // An empty ring: the worker naps 1 ms.
  uykular_.clear();
  w->tur();
  EXPECT_EQ(uykular_, std::vector<long>{1});
  // At most 9600 samples per pass.
  besle(9600);
  // 9600 samples are exactly 20 hops, so a full pass leaves no remainder.
  w->tur();
  EXPECT_EQ(bosalt(*sayfa_).size(), 9600u);
}

TEST_F(SesTemizlik, AFullRingLosesSamplesForItselfOnly) {
  // The send ring holds 500 samples while the pass produces 960, so 460 are lost there and the
  // page ring still gets the full 960.
  auto w = isci(500);
  bayrak_.ACIK.store(true);
  w->tur();
  besle(1000);
  w->tur();
  EXPECT_EQ(sayfa_->bekleyen(), 960u);
  EXPECT_EQ(gonder_->bekleyen(), 500u);
}

TEST_F(SesTemizlik, AFailedHopDeliversNothingButKeepsTheModel) {
  auto w = isci();
  bayrak_.ACIK.store(true);
  w->tur();
  // The first hop of the next pass succeeds and the second fails. Nothing from the pass may come
  // out, not even the finished first hop.
  bozuk_ = 2;
  besle(1000);
  w->tur();
  EXPECT_EQ(satir_sayisi("[gurultu] cerceve islenemedi: cerceve islenemedi: tensor boyu yanlis"), 1);
  EXPECT_EQ(sayfa_->bekleyen(), 0u);
  EXPECT_EQ(gonder_->bekleyen(), 0u);
  EXPECT_TRUE(w->model_var());
  EXPECT_TRUE(hazir_->load());
  EXPECT_EQ(w->bekleyen(), 0u);  // the failed pass's audio is not retried
  besle(960);
  // These two hops count past the failing number, so the same runner delivers again without a new
  // set-up.
  w->tur();
  EXPECT_EQ(sayfa_->bekleyen(), 960u);
}

TEST_F(SesTemizlik, FailedSetUpIsLoggedOnceAndRetriedAfterSwitchingOffAndOn) {
  kur_hata_ = "bu surumde cikarim motoru yok";
  auto w = isci();
  bayrak_.ACIK.store(true);
  w->tur();
  w->tur();
  w->tur();
  EXPECT_EQ(kurulum_, 1);
  EXPECT_EQ(satirlar_, std::vector<std::string>{
                           "[gurultu] model yuklenemedi, ses ham gececek: model kurulamadi: bu surumde cikarim motoru yok"});
  // The first pass spends itself on the failed attempt; the two after it only nap 50 ms each.
  EXPECT_EQ(uykular_, (std::vector<long>{50, 50}));
  EXPECT_FALSE(hazir_->load());
  besle(100);  // not taken while given up: the mic pump does not route audio here either
  w->tur();
  EXPECT_EQ(giris_->bekleyen(), 100u);

  bayrak_.ACIK.store(false);
  // The worker has to make a pass with the switch off to forget that it gave up. Turning the flag
  // off and on between two passes would go unseen.
  w->tur();
  EXPECT_FALSE(w->vazgecti());
  kur_hata_.clear();
  bayrak_.ACIK.store(true);
  w->tur();
  EXPECT_EQ(kurulum_, 2);
  EXPECT_TRUE(hazir_->load());
}

// Without a kurucu the worker sets up the model stored in the program; a build
// without one logs the missing model once and passes audio on raw.
TEST_F(SesTemizlik, TheEnginesOwnRunnerStartsWithTheStoredModel) {
  auto giris = std::make_shared<audio::FloatHalka>(tz::kHalka);
  auto sayfa = std::make_shared<audio::FloatHalka>(tz::kHalka);
  // There is no send ring here, so the worker must accept a null one. The clock is also left at
  // its default.
  tz::IsciAyar a{std::make_shared<std::atomic<bool>>(false), giris, hazir_, sayfa, nullptr, &bayrak_};
  a.uyu = [](std::chrono::milliseconds) {};
  tz::Isci w(std::move(a));
  bayrak_.ACIK.store(true);
  w.tur();
  if (gurultu::gomulu_arsiv().empty()) {
    EXPECT_TRUE(w.vazgecti());
    EXPECT_FALSE(hazir_->load());
    EXPECT_EQ(satirlar_, std::vector<std::string>{
                             "[gurultu] model yuklenemedi, ses ham gececek: model kurulamadi: bu surumde cikarim motoru yok"});
  } else {
    EXPECT_FALSE(w.vazgecti());
    EXPECT_TRUE(hazir_->load());
    ASSERT_EQ(satirlar_.size(), 1u);
    // The load is timed by the real clock here, so only the start of the line can be compared.
    EXPECT_EQ(satirlar_[0].rfind("[gurultu] model hazir (", 0), 0u) << satirlar_[0];
  }
}

// Windows of 2 s of audio (ten full passes); the load is busy time over audio time.
TEST_F(SesTemizlik, TwoOverloadedWindowsInARowDropTheModel) {
  // The cases show that overloaded windows must be adjacent: a light window between two heavy ones
  // resets the count, so 0.95, 0.5, 0.95 ends with a count of 1. A load of 0.79 does not count as
  // overloaded.
  const struct {
    std::vector<double> yukler;
    bool birakildi;
    std::uint32_t asiri;
  } durumlar[] = {
      {{0.95, 0.95}, true, 0},
      {{0.95, 0.5}, false, 0},
      {{0.95, 0.5, 0.95}, false, 1},
      {{0.79, 0.79}, false, 0},
  };
  for (const auto& d : durumlar) {
    satirlar_.clear();
    // The ready flag is shared by all cases, so a value left by the previous one must not satisfy
    // this one's check.
    hazir_->store(false);
    auto w = isci();
    bayrak_.ACIK.store(true);
    w->tur();
    for (std::size_t p = 0; p < 10 * d.yukler.size(); ++p) {
      // A hop is 480 samples, or 10 ms at 48 kHz. At load 0.95 it costs 9.5 ms, so the 200 hops of
      // a window take 1.9 s for 2 s of audio.
      maliyet_ = d.yukler[p / 10] * 0.01;
      besle(9600);
      w->tur();
      bosalt(*sayfa_);
      bosalt(*gonder_);
      // The model must survive up to the last pass, which pins the drop to the end of the second
      // window and not earlier.
      if (p + 1 < 10 * d.yukler.size()) {
        ASSERT_TRUE(w->model_var()) << p;
      }
    }
    EXPECT_EQ(!w->model_var(), d.birakildi) << d.yukler.size();
    EXPECT_EQ(w->vazgecti(), d.birakildi);
    EXPECT_EQ(hazir_->load(), !d.birakildi);
    EXPECT_EQ(satir_sayisi(kVazgecti), d.birakildi ? 1 : 0);
    if (!d.birakildi) {
      EXPECT_EQ(w->asiri(), d.asiri);
    }
  }
}

TEST_F(SesTemizlik, TheDroppingPassDeliversNothing) {
  auto w = isci();
  bayrak_.ACIK.store(true);
  w->tur();
  maliyet_ = 0.0095;
  // Twenty passes make two windows at load 0.95, so pass 19 closes the second one. The rings are
  // emptied after the earlier passes only, so whatever they hold at the end would come from the
  // dropping pass.
  for (int p = 0; p < 20; ++p) {
    besle(9600);
    w->tur();
    if (p < 19) {
      bosalt(*sayfa_);
      bosalt(*gonder_);
    }
  }
  EXPECT_EQ(sayfa_->bekleyen(), 0u);
  EXPECT_EQ(gonder_->bekleyen(), 0u);
  // Given up: switching off and on loads again.
  bayrak_.ACIK.store(false);
  w->tur();
  bayrak_.ACIK.store(true);
  w->tur();
  EXPECT_EQ(kurulum_, 2);
  EXPECT_TRUE(hazir_->load());
}

TEST_F(SesTemizlik, RunStopsOnTheFlagAndClearsModelReady) {
  auto giris = std::make_shared<audio::FloatHalka>(tz::kHalka);
  auto dur = std::make_shared<std::atomic<bool>>(true);
  // Set beforehand so that the check at the end proves `calis()` cleared it.
  hazir_->store(true);
  tz::IsciAyar a{dur, giris, hazir_, std::make_shared<audio::FloatHalka>(tz::kHalka), nullptr, &bayrak_};
  int kurulum = 0;
  a.kurucu = [&]() -> gurultu::Sonuc {
    ++kurulum;
    return std::string("x");
  };
  bayrak_.ACIK.store(true);
  // Runs on the test's thread and comes back only because the stop flag is already set.
  tz::Isci(std::move(a)).calis();
  EXPECT_EQ(kurulum, 0);  // the flag is read before the first pass
  EXPECT_FALSE(hazir_->load());
}

TEST(TemizOkuyucu, StartsWithAMarginCutsTheBacklogAndRestartsOnAShortfall) {
  auto h = std::make_shared<audio::FloatHalka>(tz::kHalka);
  audio::TemizOkuyucu o(h);
  // Filled with 9 so that zeros in the block prove the reader wrote the silence itself.
  std::vector<float> blok(256, 9.0f);
  std::size_t yazilan = 0;
  // Each sample's value is its position in the stream, so the first value of a block shows how
  // many samples were skipped.
  auto koy = [&](std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) h->push(static_cast<float>(yazilan++));
  };

  // One sample short of a block plus the 720 margin: the reader gives silence and takes nothing.
  koy(975);
  o.oku(blok);
  EXPECT_EQ(h->bekleyen(), 975u);
  EXPECT_FALSE(o.basladi());
  EXPECT_EQ(blok, std::vector<float>(256, 0.0f));

  koy(1);  // 976 = 256 + 720
  o.oku(blok);
  EXPECT_TRUE(o.basladi());
  EXPECT_EQ(blok[0], 0.0f);
  EXPECT_EQ(blok[255], 255.0f);
  EXPECT_EQ(h->bekleyen(), 720u);

  koy(3000 - 720);  // 3000 queued: 824 go first
  // Dropping 824 of the 3000 leaves 2176, which is this block of 256 plus 1920. The ring began at
  // sample 256, so the block starts at 1080.
  o.oku(blok);
  EXPECT_EQ(blok[0], 256.0f + 824.0f);
  EXPECT_EQ(h->bekleyen(), 3000u - 824u - 256u);

  o.bosalt();
  EXPECT_FALSE(o.basladi());
  EXPECT_EQ(h->bekleyen(), 0u);

  koy(976);
  o.oku(blok);
  ASSERT_TRUE(o.basladi());
  float f;
  for (int i = 0; i < 520; ++i) h->pop(f);  // 200 left after starting
  // 200 samples cannot fill a block of 256. The reader plays a whole block of silence, leaves the
  // 200 queued and waits for the margin again.
  o.oku(blok);
  EXPECT_EQ(blok, std::vector<float>(256, 0.0f));
  EXPECT_FALSE(o.basladi());
  EXPECT_EQ(h->bekleyen(), 200u);
}

TEST_F(SesTemizlik, SwitchReplySetsTheFlagAndReportsTheMicPumpsDecision) {
  EXPECT_EQ(yanit::gurultu_yanit(bayrak_, true).dump(), R"({"acik":true,"aktif":false,"type":"gurultu_tamam"})");
  EXPECT_TRUE(bayrak_.ACIK.load());
  bayrak_.AKTIF.store(true);  // only the mic pump changes it
  // Switching off does not touch `AKTIF`, so the reply can say off and still active until the mic
  // pump decides anew.
  EXPECT_EQ(yanit::gurultu_yanit(bayrak_, false).dump(), R"({"acik":false,"aktif":true,"type":"gurultu_tamam"})");
  EXPECT_FALSE(bayrak_.ACIK.load());
  EXPECT_TRUE(bayrak_.AKTIF.load());
}
