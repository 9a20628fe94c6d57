// The shell's call-link check and the pending-link file: freshness, trimming, consumed
// whatever it held, and a link in its place never followed.
#include "derin_baglanti.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace quvana;
namespace fs = std::filesystem;
using std::chrono::seconds;

TEST(DerinBaglanti, LinkCheck) {
  struct D {
    std::string metin;
    bool gecerli;
  } durumlar[] = {
      {"quvana://g/ABCDEFGHJK", true},
      {"quvana://g/ABCDEFGHJK/", true},
      {"quvana://g/A", true},  // the shell checks the shape; the page checks the code
      {"quvana://g/ABCDEFGHJ0", true},
      {"QUVANA://g/ABCDEFGHJK", false},
      {"quvana://g/", false},
      {"quvana://g//", false},
      {"quvana://g/ABC-DEF", false},
      {"quvana://g/ABCDEFGHJK//", false},
      {"quvana://g/ABCDEFGHJK?x", false},
      {"quvana://oda/ABCDEFGHJK", false},
      {"quvana://g/" + std::string(53, 'a'), true},  // 64 bytes
      {"quvana://g/" + std::string(54, 'a'), false},
  };
  for (const auto& d : durumlar) EXPECT_EQ(derin_baglanti::gecerli(d.metin), d.gecerli) << d.metin;
}

TEST(DerinBaglanti, PendingFile) {
  auto dizin = fs::temp_directory_path() / ("quvana-derin-" + std::to_string(::getpid()));
  fs::create_directories(dizin);
  auto yol = dizin / derin_baglanti::kDosyaAdi;
  struct D {
    const char* icerik;
    int yas_sn;  // the file's age; negative: written in the future
    std::optional<std::string> sonuc;
  } durumlar[] = {
      {"  quvana://g/ABCDEFGHJK/\n", 10, "quvana://g/ABCDEFGHJK/"},
      {"quvana://g/ABCDEFGHJK", 300, "quvana://g/ABCDEFGHJK"},
      {"quvana://g/ABCDEFGHJK", 301, std::nullopt},
      {"quvana://g/ABCDEFGHJK", -5, std::nullopt},
      {"QUVANA://g/ABCDEFGHJK", 1, std::nullopt},
      {"", 1, std::nullopt},
  };
  for (const auto& d : durumlar) {
    std::ofstream(yol) << d.icerik;
    auto simdi = std::chrono::floor<seconds>(std::chrono::system_clock::now());
    timespec z[2];
    z[0] = z[1] = {static_cast<time_t>((simdi - seconds(d.yas_sn)).time_since_epoch() / seconds(1)), 0};
    ASSERT_EQ(::utimensat(AT_FDCWD, yol.c_str(), z, 0), 0);
    EXPECT_EQ(derin_baglanti::bekleyen(yol, simdi), d.sonuc) << d.icerik << " " << d.yas_sn;
    EXPECT_FALSE(fs::exists(yol)) << "consumed";
  }
  EXPECT_EQ(derin_baglanti::bekleyen(yol, std::chrono::system_clock::now()), std::nullopt);  // none

  // A link in place of the file: not read, removed itself, its target left alone.
  auto hedef = dizin / "hedef.txt";
  std::ofstream(hedef) << "quvana://g/ABCDEFGHJK";
  fs::create_symlink(hedef, yol);
  EXPECT_EQ(derin_baglanti::bekleyen(yol, std::chrono::system_clock::now()), std::nullopt);
  EXPECT_FALSE(fs::is_symlink(yol));
  EXPECT_TRUE(fs::exists(hedef));
  fs::remove_all(dizin);
}
