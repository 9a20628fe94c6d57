// Noise suppression between threads: the mic pump routes the capture through
// the worker at 48 kHz only, and a monitor session starts the worker with the
// engine's own runner, which cannot start in this build.
#include <gtest/gtest.h>

#include <mutex>
#include <thread>

#include "audio/gunluk.h"
#include "audio/izleme.h"
#include "audio/pompa.h"
#include "audio/sahte_host.h"
#include "audio/temizlik.h"
#include "izleme_ayari.hpp"
#include "ses_yanit.hpp"

using audio::host::SahteHost;
using namespace std::chrono_literals;
namespace tz = audio::temizlik;

namespace {

struct Kazanc : gurultu::Gurultu {
  std::atomic<int>* sayi;
  explicit Kazanc(std::atomic<int>* s) : sayi(s) {}
  std::size_t hop() const override { return 480; }
  std::optional<std::string> isle(std::span<const float> g, std::span<float> c) override {
    ++*sayi;
    for (std::size_t i = 0; i < g.size(); ++i) c[i] = 2 * g[i];
    return std::nullopt;
  }
};

class SesTemizlikIs : public ::testing::Test {
 protected:
  void SetUp() override {
    audio::gunluk_ata([this](const std::string& s) {
      std::lock_guard k(mu_);
      satirlar_.push_back(s);
    });
    izleme_.sinkler->kur(
        [this](std::span<const float> v) {
          std::lock_guard k(mu_);
          mik_.insert(mik_.end(), v.begin(), v.end());
        },
        nullptr);
    bayrak_.ACIK.store(false);
    bayrak_.AKTIF.store(false);
  }
  void TearDown() override {
    dur_->store(true);
    for (auto& t : is_) t.join();
    izleme_.stop_monitor();
    izleme_.host_ata(nullptr);
    izleme_.sinkler->kur(nullptr, nullptr);
    audio::gunluk_ata(nullptr);
    bayrak_.ACIK.store(false);
    bayrak_.AKTIF.store(false);
  }

  // The worker with a doubling runner and the mic pump at `hiz`.
  void calistir(std::uint32_t hiz) {
    auto giris = std::make_shared<audio::FloatHalka>(tz::kHalka);
    auto sayfa = std::make_shared<audio::FloatHalka>(tz::kHalka);
    tz::IsciAyar a{dur_, giris, hazir_, sayfa, std::make_shared<audio::FloatHalka>(tz::kHalka), &bayrak_};
    a.kurucu = [this]() -> gurultu::Sonuc { return std::make_unique<Kazanc>(&hop_); };
    is_.push_back(std::move(*tz::isci_baslat(std::move(a))));
    audio::MicPompasi p{mic_, giris, sayfa, hazir_, std::make_shared<std::atomic<std::uint32_t>>(hiz), 48000, dur_,
                        nullptr, &bayrak_, izleme_.sinkler};
    is_.emplace_back([p] { audio::mic_pompasi(p); });
  }
  // 10 ms of stereo capture, left 0.2 and right 0.4.
  void yakala(std::size_t kare) {
    for (std::size_t i = 0; i < kare; ++i) {
      mic_->push(0.2f);
      mic_->push(0.4f);
    }
  }
  template <class F>
  bool bekle(F kosul) {
    for (int i = 0; i < 500; ++i) {
      {
        std::lock_guard k(mu_);
        if (kosul()) return true;
      }
      std::this_thread::sleep_for(10ms);
    }
    return false;
  }

  std::mutex mu_;
  std::vector<std::string> satirlar_;
  std::vector<float> mik_;
  std::shared_ptr<std::atomic<bool>> dur_ = std::make_shared<std::atomic<bool>>(false);
  std::shared_ptr<std::atomic<bool>> hazir_ = std::make_shared<std::atomic<bool>>(false);
  audio::FloatHalkaPtr mic_ = std::make_shared<audio::FloatHalka>(2 * 9600);
  std::atomic<int> hop_{0};
  tz::Bayraklar bayrak_;
  std::vector<std::thread> is_;
  // The monitor under test, with the pumps' sinks.
  static inline audio::Izleme izleme_;
};

}  // namespace

TEST_F(SesTemizlikIs, At48kThePageGetsTheDenoisedMonoOnBothChannels) {
  bayrak_.ACIK.store(true);
  calistir(48000);
  for (int i = 0; i < 300 && !hazir_->load(); ++i) std::this_thread::sleep_for(5ms);
  ASSERT_TRUE(hazir_->load());
  mik_.clear();
  // The pump hands on the worker's output only when the next capture comes, so capture
  // keeps coming until enough came back: a worker that lags on a loaded machine only
  // makes this take longer.
  bool geldi = false;
  for (int b = 0; b < 1000 && !geldi; ++b) {
    yakala(480);
    std::this_thread::sleep_for(5ms);
    std::lock_guard k(mu_);
    geldi = mik_.size() >= 2 * 480 * 30;
  }
  ASSERT_TRUE(geldi) << mik_.size();
  EXPECT_TRUE(bayrak_.AKTIF.load());
  std::lock_guard k(mu_);
  // The first chunks may be raw (taken before the model was ready); the end is denoised.
  EXPECT_FLOAT_EQ(mik_[mik_.size() - 1], 0.6f);
  EXPECT_FLOAT_EQ(mik_[mik_.size() - 2], 0.6f);
}

TEST_F(SesTemizlikIs, At44100TheModelLoadsButNothingReachesIt) {
  bayrak_.ACIK.store(true);
  calistir(44100);
  for (int i = 0; i < 300 && !hazir_->load(); ++i) std::this_thread::sleep_for(5ms);
  ASSERT_TRUE(hazir_->load());
  for (int b = 0; b < 20; ++b) yakala(441);
  ASSERT_TRUE(bekle([&] { return mik_.size() >= 2 * 480 * 15; }));
  EXPECT_FALSE(bayrak_.AKTIF.load());
  EXPECT_EQ(hop_.load(), 0);
  std::lock_guard k(mu_);
  EXPECT_NEAR(mik_[mik_.size() - 2], 0.2f, 0.02f);  // converted, not denoised
  EXPECT_NEAR(mik_[mik_.size() - 1], 0.4f, 0.02f);
}

TEST_F(SesTemizlikIs, AMonitorSessionTakesItsOwnFieldAndPassesAudioRawInThisBuild) {
  if (!gurultu::gomulu_arsiv().empty()) GTEST_SKIP() << "this build carries the model archive";
  SahteHost sahte;
  sahte.cihaz_ekle(SahteHost::basit("default"));
  izleme_.host_ata(&sahte);
  auto basla = [this](const char* komut) {
    auto r = izleme_.start_monitor(izleme_ayari(komut), {}, {.temizlik = &bayrak_});
    ASSERT_TRUE(std::holds_alternative<audio::MonitorStats>(r)) << std::get<std::string>(r);
  };

  // Switched on before any monitor: the session's own field wins.
  EXPECT_EQ(yanit::gurultu_yanit(bayrak_, true)["aktif"], false);
  basla(R"({"backend":"genel"})");
  EXPECT_FALSE(bayrak_.ACIK.load());

  basla(R"({"backend":"genel","gurultu":true})");
  EXPECT_TRUE(bayrak_.ACIK.load());
  const std::string satir =
      "[gurultu] model yuklenemedi, ses ham gececek: model kurulamadi: bu surumde cikarim motoru yok";
  ASSERT_TRUE(bekle([&] { return std::count(satirlar_.begin(), satirlar_.end(), satir) == 1; }));
  sahte.ilerle(20);
  ASSERT_TRUE(bekle([&] { return !mik_.empty(); }));
  EXPECT_FALSE(bayrak_.AKTIF.load());
  izleme_.stop_monitor();
  std::lock_guard k(mu_);
  EXPECT_EQ(std::count(satirlar_.begin(), satirlar_.end(), satir), 1);  // logged once
}
