/*
 * Runs the static-file, page, installer-address and update-feed lookups against small folder trees
 * made for each test under the system temp directory. The process id in the folder name keeps test
 * processes running at the same time apart. Each test writes its files, walks a table of request
 * paths or descriptors with the expected answers, then deletes the tree. Many refused rows are
 * near copies of accepted ones, so they show which single difference turns a path away.
 */
#include "guncelleme/connect.hpp"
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
  // The temporary stream closes at the end of the statement, so the content is on disk before the
  // first lookup.
  std::ofstream(kok / "index.html") << "<html>";
  std::ofstream(kok / "assets" / "a-1.js") << "js";
  std::ofstream(kok / "assets" / "fragman.mp4") << "mp4";
  std::ofstream(kok.string() + ".gizli") << "disarida";
  // The link's target exists and its name ends in .js like the served script, so neither a missing
  // file nor an odd extension can explain the refusal expected below.
  fs::create_symlink(kok.string() + ".gizli", kok / "assets" / "bag.js");
  // A null type means the path must give nothing. "/assets/../index.html" and "/assets//a-1.js"
  // would both reach existing files if normalised, so such paths have to be refused, not tidied
  // up.
  const std::pair<const char*, const char*> tablo[] = {
      {"/", "text/html; charset=utf-8"},
      {"/index.html", "text/html; charset=utf-8"},
      {"/assets/a-1.js", "text/javascript; charset=utf-8"},
      {"/assets/fragman.mp4", "video/mp4"},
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
  // An empty root gives nothing even for "/", which succeeds with a real folder.
  EXPECT_EQ(siteDosyasi("", "/"), std::nullopt);
  fs::remove_all(kok);
  // This file sits beside the root, and remove_all deletes a link without following it, so it
  // needs its own removal.
  fs::remove(kok.string() + ".gizli");
}

TEST(Site, KlasorSayfalariUzantisizAdreslerVeGorusmeYollari) {
  auto kok = fs::temp_directory_path() / ("site-sayfa-test-" + std::to_string(::getpid()));
  fs::create_directories(kok / "rehber" / "asio-nedir");
  fs::create_directories(kok / "__" / "auth");
  std::ofstream(kok / "index.html") << "ana";
  std::ofstream(kok / "gorusme.html") << "gorusme";
  std::ofstream(kok / "rehber" / "index.html") << "rehber";
  std::ofstream(kok / "rehber" / "asio-nedir" / "index.html") << "asio";
  std::ofstream(kok / "robots.txt") << "User-agent: *";
  std::ofstream(kok / "sitemap.xml") << "<urlset/>";
  std::ofstream(kok / "__" / "auth" / "handler") << "<html>";
  struct Satir {
    const char* yol;
    const char* icerik;  // nullptr: nothing
    const char* tur;
  };
  // %61 is "a", so that row must reach asio-nedir. %2e%2e is "..", and it is refused although
  // rehber/../index.html exists, so the check has to hold for the decoded path too. "/g/" without
  // a code gives nothing, while "/g/AB12CD" gives gorusme.html.
  const Satir tablo[] = {
      {"/", "ana", "text/html; charset=utf-8"},
      {"/rehber/", "rehber", "text/html; charset=utf-8"},
      {"/rehber", "rehber", "text/html; charset=utf-8"},
      {"/rehber/asio-nedir/", "asio", "text/html; charset=utf-8"},
      {"/rehber/%61sio-nedir/", "asio", "text/html; charset=utf-8"},
      {"/gorusme", "gorusme", "text/html; charset=utf-8"},
      {"/g/AB12CD", "gorusme", "text/html; charset=utf-8"},
      {"/robots.txt", "User-agent: *", "text/plain; charset=utf-8"},
      {"/sitemap.xml", "<urlset/>", "application/xml"},
      {"/__/auth/handler", "<html>", "text/html; charset=utf-8"},
      {"/g/", nullptr, ""},
      {"/rehber//", nullptr, ""},
      {"/rehber/%2e%2e/index.html", nullptr, ""},
      {"/rehber/%2", nullptr, ""},
      {"/rehber%00/", nullptr, ""},
      {"/yok/", nullptr, ""},
  };
  for (auto& t : tablo) {
    auto d = siteSayfasi(kok.string(), t.yol);
    ASSERT_EQ(d.has_value(), t.icerik != nullptr) << t.yol;
    // Refused rows end here, so their empty type is never compared.
    if (!d) continue;
    EXPECT_EQ(d->first, t.icerik) << t.yol;
    EXPECT_EQ(d->second, t.tur) << t.yol;
  }
  fs::remove_all(kok);
}

TEST(Guncelleme, ConnectIndirmeAdresiYalnizKlasordekiGecerliAdiVerir) {
  auto kok = fs::temp_directory_path() / ("connect-test-" + std::to_string(::getpid()));
  fs::create_directories(kok / "connect" / "guncelleme");
  std::ofstream(kok / "connect" / "guncelleme" / "QuvanaConnect_Kurulum_1.4.2.exe") << "exe";
  std::ofstream(kok / "gizli.exe") << "disarida";
  const std::string sabit(kConnectSabitKurulum);
  // The first two rows are equally well formed and differ only in whether the file is on disk.
  // Wrong JSON shapes and broken JSON must end in the fixed address, not in an exception.
  const std::pair<const char*, std::string> tablo[] = {
      {R"({"dosya":"QuvanaConnect_Kurulum_1.4.2.exe"})", "/connect/guncelleme/QuvanaConnect_Kurulum_1.4.2.exe"},
      {R"({"dosya":"QuvanaConnect_Kurulum_1.4.3.exe"})", sabit},  // named but not there
      {R"({"dosya":"../gizli.exe"})", sabit},
      {R"({"dosya":"QuvanaConnect_Kurulum_1/../../gizli.exe"})", sabit},
      {R"({"dosya":"a/b"})", sabit},
      {R"({"dosya":"QuvanaConnect_Kurulum_v.exe"})", sabit},  // no version digit
      {R"({"dosya":"QuvanaConnect_Kurulum_.exe"})", sabit},
      {R"({"dosya":7})", sabit},
      {R"(["QuvanaConnect_Kurulum_1.4.2.exe"])", sabit},
      {R"({"dosya":"QuvanaConnect_Kurulum_1.4.2.exe")", sabit},  // broken JSON
      {nullptr, sabit},                                            // no descriptor
  };
  for (auto& [paket, beklenen] : tablo) {
    // Clears the previous row's descriptor, otherwise the null row would still find one. Removing
    // a file that is not there is no error, so the first pass works too.
    fs::remove(kok / "connect" / "guncelleme" / "paket.json");
    if (paket) std::ofstream(kok / "connect" / "guncelleme" / "paket.json") << paket;
    EXPECT_EQ(connectIndirmeAdresi(kok.string()), beklenen) << (paket ? paket : "yok");
  }
  EXPECT_EQ(connectIndirmeAdresi(""), sabit);
  // The name check takes no folder. Letters, "-" and "_" may follow the first digit, but a space
  // may not, and .exe must end the name.
  EXPECT_TRUE(connectKurulumAdi("QuvanaConnect_Kurulum_2-beta_x.exe"));
  EXPECT_FALSE(connectKurulumAdi("QuvanaConnect_Kurulum_2.exe.txt"));
  EXPECT_FALSE(connectKurulumAdi("QuvanaConnect_Kurulum_2 1.exe"));
  fs::remove_all(kok);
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
  // The feed file is not written yet, and its absence answers 204, whereas an absent package
  // answers 404.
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
    // Keeps "not this host's path" (empty) apart from "ours but not found" (a value holding 404).
    ASSERT_EQ(y.has_value(), t.durum >= 0) << t.yol;
    if (!y) continue;
    EXPECT_EQ(int(y->durum), t.durum) << t.yol;
    EXPECT_EQ(y->tur, t.tur) << t.yol;
  }
  EXPECT_EQ(guncellemeDosyasi(kok.string(), "/downloads/linux/Quvana-2.6.630.tar.gz")->icerik, "paket");
  // Published later: the same path now answers the feed.
  std::ofstream(kok / "linux" / "guncelleme.json") << R"({"version":"2.6.630"})";
  // This path gave 204 in the loop, so an answer remembered from that call would fail here.
  EXPECT_EQ(guncellemeDosyasi(kok.string(), "/downloads/linux/guncelleme.json")->durum, 200u);
  fs::remove_all(kok);
}
