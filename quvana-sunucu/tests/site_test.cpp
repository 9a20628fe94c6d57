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
