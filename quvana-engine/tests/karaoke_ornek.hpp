// Test helpers for the karaoke suites: sample files made at test time by
// scripts/karaoke-ornekleri.sh into a private temporary folder, and a few
// signal measurements.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace karaoke_test {

class Ornekler {
 public:
  Ornekler() {
    std::string sablon = (std::filesystem::temp_directory_path() / "quvana-karaoke-XXXXXX").string();
    if (mkdtemp(sablon.data())) dizin_ = sablon;
  }
  ~Ornekler() {
    std::error_code e;
    if (!dizin_.empty()) std::filesystem::remove_all(dizin_, e);
  }
  Ornekler(const Ornekler&) = delete;
  Ornekler& operator=(const Ornekler&) = delete;

  // The bytes of one sample file, made on first use.
  std::shared_ptr<const std::vector<std::uint8_t>> al(const std::string& ad) {
    const auto yol = std::filesystem::path(dizin_) / ad;
    if (!std::filesystem::exists(yol)) {
      const std::string betik = std::string(QUVANA_TESTDATA) + "/../scripts/karaoke-ornekleri.sh";
      const std::string komut = "sh '" + betik + "' '" + dizin_ + "' '" + ad + "'";
      EXPECT_EQ(std::system(komut.c_str()), 0) << komut;
    }
    std::ifstream f(yol, std::ios::binary);
    return std::make_shared<const std::vector<std::uint8_t>>(std::istreambuf_iterator<char>(f),
                                                             std::istreambuf_iterator<char>());
  }

 private:
  std::string dizin_;
};

// Strength of `hz` in a stretch of one channel of interleaved stereo (Goertzel).
inline double guc(const std::vector<float>& stereo, std::size_t kanal, std::size_t bas, std::size_t n, double hz,
                  double hiz) {
  const double w = 2 * std::numbers::pi * hz / hiz, k = 2 * std::cos(w);
  double s1 = 0, s2 = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const double s = stereo[2 * (bas + i) + kanal] + k * s1 - s2;
    s2 = s1;
    s1 = s;
  }
  return std::sqrt(s1 * s1 + s2 * s2 - k * s1 * s2) / static_cast<double>(n);
}

// Frequency of a steady tone in one channel, from its rising zero crossings.
inline double frekans(const std::vector<float>& stereo, std::size_t kanal, std::size_t bas, std::size_t n,
                      double hiz) {
  double ilk = -1, son = -1;
  int sayi = 0;
  for (std::size_t i = bas + 1; i < bas + n; ++i) {
    const float a = stereo[2 * (i - 1) + kanal], b = stereo[2 * i + kanal];
    if (a < 0 && b >= 0) {
      const double t = static_cast<double>(i - 1) + a / (a - b);
      if (ilk < 0)
        ilk = t;
      else
        ++sayi;
      son = t;
    }
  }
  return sayi > 0 ? sayi * hiz / (son - ilk) : 0;
}

// First frame whose left sample rises above `esik`.
inline std::size_t ilk_ses(const std::vector<float>& stereo, float esik = 0.05f) {
  for (std::size_t i = 0; 2 * i < stereo.size(); ++i)
    if (std::fabs(stereo[2 * i]) > esik) return i;
  return stereo.size() / 2;
}

}  // namespace karaoke_test
