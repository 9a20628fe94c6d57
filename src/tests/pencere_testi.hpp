// Shared by the suites that open the desktop window: the shell's names they use, and a
// fixture with a display check, a private folder for the run's logs and instance lock,
// and the guard that ends a run that hangs.
#pragma once
#include "kabuk.hpp"
#include "tests/gtk_testi.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace quvana::pencere_testi {

using pencere::Cevap;
using pencere::Istek;
using pencere::Json;
using pencere::Tur;
using pencere::Uygulama;
namespace fs = std::filesystem;

class PencereTesti : public ::testing::Test {
 protected:
  // ad names the private folder: /tmp/quvana-<ad>-XXXXXX.
  explicit PencereTesti(std::string ad) : ad_(std::move(ad)) {}

  fs::path gecici;
  bool zaman_asimi = false;

  // Derived set-ups go on only when this passed: !IsSkipped() && !HasFatalFailure().
  void SetUp() override {
    if (!g_getenv("DISPLAY")) GTEST_SKIP() << "no display";
    // Xvfb has no GPU: WebKit draws without accelerated compositing.
    g_setenv("WEBKIT_DISABLE_COMPOSITING_MODE", "1", TRUE);
    std::string sablon = "/tmp/quvana-" + ad_ + "-XXXXXX";
    ASSERT_NE(mkdtemp(sablon.data()), nullptr);
    gecici = sablon;
    g_setenv("LOCALAPPDATA", (gecici / "log").c_str(), TRUE);
  }
  void TearDown() override {
    if (!gecici.empty()) fs::remove_all(gecici);
  }

  // Ends the run with 3 and sets zaman_asimi when it has not ended by then. Generous: a
  // loaded machine runs many web views at once.
  void zamanAsimiKur(Uygulama& u) {
    gtk_testi::sonra(240000, [this, &u] {
      zaman_asimi = true;
      u.cikis(3);
    });
  }

 private:
  std::string ad_;
};

}  // namespace quvana::pencere_testi
