#include "guncelleme/guncelleme.hpp"
#include "site/site.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace quvana::sunucu;
namespace fs = std::filesystem;

TEST(Site, YalnizKlasordekiDuzDosyalar) {
  auto kok = fs::temp_directory_path() / ("site-test-" + std::to_string(::getpid()));
  fs::create_directories(kok / "assets");
  std::ofstream(kok / "index.html") << "<html>";
  std::ofstream(kok / "assets" / "a-1.js") << "js";
  std::ofstream(kok.string() + ".gizli") << "disarida";
  fs::create_symlink(kok.string() + ".gizli", kok / "assets" / "bag.js");
  const std::pair<const char*, const char*> tablo[] = {
      {"/", "text/html; charset=utf-8"},
      {"/index.html", "text/html; charset=utf-8"},
      {"/assets/a-1.js", "text/javascript; charset=utf-8"},
      {"/assets/bag.js", nullptr},
      {"/assets", nullptr},
      {"/../site.gizli", nullptr},
      {"/assets/../index.html", nullptr},
      {"/assets//a-1.js", nullptr},
      {"/.gizli", nullptr},
      {"/yok.html", nullptr},
      {"index.html", nullptr},
  };
  for (auto [yol, tur] : tablo) {
    auto d = siteDosyasi(kok.string(), yol);
    EXPECT_EQ(d.has_value(), tur != nullptr) << yol;
    if (d && tur) {
      EXPECT_EQ(d->second, tur) << yol;
    }
  }
  EXPECT_EQ(siteDosyasi("", "/"), std::nullopt);
  fs::remove_all(kok);
  fs::remove(kok.string() + ".gizli");
}

TEST(Guncelleme, Besleme204PaketlerVeZorunluSurumBelgesi) {
  auto kok = fs::temp_directory_path() / ("guncelleme-test-" + std::to_string(::getpid()));
  fs::create_directories(kok / "linux");
  std::ofstream(kok / "linux" / "Quvana-2.6.630.tar.gz") << "paket";
  std::ofstream(kok / "paket.json") << R"({"surum":"2.6.630"})";
  std::ofstream(kok / "index.html") << "<html>";
  struct Satir {
    const char* yol;
    int durum;  // -1: not the update host's path
    const char* tur;
  };
  const Satir tablo[] = {
      {"/downloads/linux/guncelleme.json", 204, ""},
      {"/downloads/linux/Quvana-2.6.630.tar.gz", 200, "application/octet-stream"},
      {"/downloads/linux/yok.tar.gz", 404, ""},
      {"/downloads/../paket.json", 404, ""},
      {"/downloads/", 404, ""},
      {"/guncelleme/paket.json", 200, "application/json"},
      {"/guncelleme/index.html", -1, ""},
      {"/index.html", -1, ""},
  };
  for (auto& t : tablo) {
    auto y = guncellemeDosyasi(kok.string(), t.yol);
    ASSERT_EQ(y.has_value(), t.durum >= 0) << t.yol;
    if (!y) continue;
    EXPECT_EQ(int(y->durum), t.durum) << t.yol;
    EXPECT_EQ(y->tur, t.tur) << t.yol;
  }
  EXPECT_EQ(guncellemeDosyasi(kok.string(), "/downloads/linux/Quvana-2.6.630.tar.gz")->icerik, "paket");
  // Published later: the same path now answers the feed.
  std::ofstream(kok / "linux" / "guncelleme.json") << R"({"version":"2.6.630"})";
  EXPECT_EQ(guncellemeDosyasi(kok.string(), "/downloads/linux/guncelleme.json")->durum, 200u);
  fs::remove_all(kok);
}
