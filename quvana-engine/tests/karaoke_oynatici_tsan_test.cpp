// The karaoke player thread, both device callbacks' readers and the commands
// all at once, as they run in the engine: nothing may race.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

#include "audio/karaoke_komut.hpp"
#include "audio/karaoke_ortak.hpp"
#include "karaoke_ornek.hpp"
#include "ses_yanit.hpp"

namespace kk = karaoke;
using karaoke_test::K;
using namespace std::chrono_literals;

namespace {

void yukle(const std::string& ad, const std::vector<std::uint8_t>& v) {
  yanit::karaoke_yukle_bas_yanit(K, ad, v.size());
  for (std::size_t o = 0; o < v.size(); o += 50000) {
    std::vector<std::uint8_t> m = {'Q', 'V', 'K', 'R', static_cast<std::uint8_t>(o), static_cast<std::uint8_t>(o >> 8),
                                   static_cast<std::uint8_t>(o >> 16), static_cast<std::uint8_t>(o >> 24)};
    m.insert(m.end(), v.begin() + static_cast<std::ptrdiff_t>(o),
             v.begin() + static_cast<std::ptrdiff_t>(std::min(v.size(), o + 50000)));
    auto p = kk::parca_oku(m);
    ASSERT_TRUE(p && kk::yukleme_ekle(K, p->ofset, p->veri));
  }
}

}  // namespace

TEST(KaraokeOynaticiTsan, PlayerReadersAndCommandsTogether) {
  karaoke_test::durumu_sifirla();
  karaoke_test::Ornekler ornek;
  const auto dosya = ornek.al("ton1k.wav");
  kk::izleme_basladi(K, 48000, 5, 5);

  std::atomic<bool> dur{false};
  std::thread giris([&] {  // the capture callback
    std::vector<float> b(960);
    while (!dur) {
      kk::gonder_muzik(K, b.data(), b.size());
      std::this_thread::sleep_for(1ms);
    }
  });
  std::thread cikis([&] {  // the playback callback
    std::vector<float> k(960), u(480);
    while (!dur) {
      kk::kulak_ekle(K, k.data(), k.size());
      kk::udp_muzik_ekle(K, u.data(), u.size(), 1);
      std::this_thread::sleep_for(1ms);
    }
  });

  yukle("a.wav", *dosya);
  ASSERT_FALSE(yanit::karaoke_yukle_bitti_yanit(K).contains("hata"));
  yanit::karaoke_oynat_yanit(K, true);
  std::this_thread::sleep_for(100ms);
  yanit::karaoke_ayar_yanit(K, 1.2f, 2.0f, 120, 5);
  std::this_thread::sleep_for(100ms);
  yanit::karaoke_ara_yanit(K, 0.5);
  std::this_thread::sleep_for(100ms);
  yanit::karaoke_oynat_yanit(K, false);
  yanit::karaoke_ara_yanit(K, 1.0);
  yanit::karaoke_durum_yanit(K);
  yanit::karaoke_oynat_yanit(K, true);
  kk::izleme_basladi(K, 44100, 3, 3);  // a new monitor at another rate
  std::this_thread::sleep_for(100ms);
  // A new file while the first one plays replaces its session.
  yukle("b.wav", *dosya);
  ASSERT_FALSE(yanit::karaoke_yukle_bitti_yanit(K).contains("hata"));
  yanit::karaoke_oynat_yanit(K, true);
  // A busy machine may take a while to schedule the player: wait for the readers, don't guess.
  for (int i = 0; i < 1000 && K.KULAK_OKUNAN.load() == 0; ++i) std::this_thread::sleep_for(10ms);
  EXPECT_GT(K.KULAK_OKUNAN.load(), 0u);
  yanit::karaoke_kapat_yanit(K);

  dur = true;
  giris.join();
  cikis.join();
  karaoke_test::durumu_sifirla();
}
