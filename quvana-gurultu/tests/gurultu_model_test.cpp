// The model stored in the program, on held-out speech and noise it was not trained
// on, through the same streaming runner the engine uses and through quvana-gurultu-wav.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include "gurultu.hpp"
#include "olcum.hpp"
#include "temizle.hpp"
#include "wav.hpp"

namespace {

std::vector<float> oku(const std::string& ad) {
  auto w = gurultu::wav_oku(std::string(QUVANA_GURULTU_SINAMA) + "/" + ad);
  if (auto* h = std::get_if<std::string>(&w)) ADD_FAILURE() << *h;
  return std::get_if<gurultu::Wav>(&w) ? std::get<gurultu::Wav>(w).ornek : std::vector<float>{};
}

std::vector<float> temizle(std::span<const float> giris) {
  auto r = gurultu::kur(gurultu::gomulu_arsiv(), gurultu::Ayarlar{});
  if (auto* h = std::get_if<std::string>(&r)) {
    ADD_FAILURE() << *h;
    return {};
  }
  auto c = gurultu::temizle(*std::get<0>(r), giris, std::get<std::size_t>(gurultu::gecikme(gurultu::gomulu_arsiv())));
  if (auto* h = std::get_if<std::string>(&c)) ADD_FAILURE() << *h;
  return std::get_if<std::vector<float>>(&c) ? std::get<std::vector<float>>(c) : std::vector<float>{};
}

class GurultuModeli : public ::testing::Test {
 protected:
  void SetUp() override {
    if (gurultu::gomulu_arsiv().empty()) GTEST_SKIP() << "this build carries no model archive";
  }
};

// Every held-out mixture at 5 dB SNR. A broken runner or archive loses tens of
// dB here; the stored model gains on average and most on clicks.
TEST_F(GurultuModeli, ImprovesHeldOutMixtures) {
  std::ifstream liste(std::string(QUVANA_GURULTU_SINAMA) + "/liste.txt");
  std::string satir;
  std::map<std::string, double> kazanc;
  int n = 0;
  double toplam = 0;
  while (std::getline(liste, satir)) {
    std::istringstream s(satir);
    std::string tur, snr, temiz_ad, gurultulu_ad;
    s >> tur >> snr >> temiz_ad >> gurultulu_ad;
    if (snr != "5") continue;
    const auto temiz = oku(temiz_ad), gurultulu = oku(gurultulu_ad);
    const auto cikan = temizle(gurultulu);
    ASSERT_EQ(cikan.size(), gurultulu.size());
    const double k = gurultu::si_sdr(temiz, cikan) - gurultu::si_sdr(temiz, gurultulu);
    kazanc[tur] += k / 3;
    toplam += k;
    ++n;
  }
  ASSERT_EQ(n, 15);
  EXPECT_GT(toplam / n, 0.5);
  EXPECT_GT(kazanc["tiklama"], 3.0);
}

TEST_F(GurultuModeli, LeavesCleanSpeechLargelyUntouched) {
  const auto temiz = oku("045_temiz_99_temiz.wav");
  EXPECT_GT(gurultu::si_sdr(temiz, temizle(temiz)), 10.0);
}

// The command-line tool: the same result as the runner, aligned with its input;
// other sample rates refused by name.
TEST_F(GurultuModeli, WavToolRunsTheModelAndRefusesOtherRates) {
  const auto dizin = std::filesystem::path(::testing::TempDir()) / "gurultu_wav";
  std::filesystem::create_directories(dizin);
  const std::string giris = QUVANA_GURULTU_SINAMA "/009_tiklama_0_gurultulu.wav", cikis = dizin / "cikis.wav";
  ASSERT_EQ(std::system(("'" QUVANA_GURULTU_WAV "' '" + giris + "' '" + cikis + "'").c_str()), 0);
  auto w = gurultu::wav_oku(cikis);
  ASSERT_TRUE(std::holds_alternative<gurultu::Wav>(w)) << std::get<std::string>(w);
  EXPECT_EQ(std::get<gurultu::Wav>(w).oran, 48000u);
  EXPECT_EQ(std::get<gurultu::Wav>(w).ornek, temizle(oku("009_tiklama_0_gurultulu.wav")));

  const std::string yavas = dizin / "44100.wav", hata = dizin / "hata.txt";
  ASSERT_EQ(gurultu::wav_yaz(yavas, {44100, 1, std::vector<float>(4410, 0.1f)}), "");
  EXPECT_NE(std::system(("'" QUVANA_GURULTU_WAV "' '" + yavas + "' '" + cikis + "' 2>'" + hata + "'").c_str()), 0);
  std::ifstream h(hata);
  const std::string metin((std::istreambuf_iterator<char>(h)), std::istreambuf_iterator<char>());
  EXPECT_NE(metin.find("44100 Hz; yalniz 48000 Hz destekleniyor"), std::string::npos) << metin;
}

}  // namespace
