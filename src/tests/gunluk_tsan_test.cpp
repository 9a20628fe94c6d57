// debug.log from many threads at once: no lock, one append per line, no torn lines.
#include "tepsi.hpp"
#include "ws_streamer.hpp"

#include <gtest/gtest.h>
#include <glib.h>

#include <filesystem>
#include <fstream>
#include <thread>

namespace fs = std::filesystem;
using namespace quvana;

TEST(GunlukEsZamanli, LinesFromManyThreadsStayWhole) {
  char sablon[] = "/tmp/quvana-gunluk-tsan-XXXXXX";
  ASSERT_NE(mkdtemp(sablon), nullptr);
  // The environment is set before a thread exists, since setenv is not safe beside threads that
  // read it.
  g_setenv("LOCALAPPDATA", sablon, TRUE);
  tepsi::durumlari_kaydet();
  std::vector<std::thread> is;
  for (int t = 0; t < 8; ++t)
    is.emplace_back([t] {
      // Each thread has its own actions. yay gets an empty body because calling an unset
      // std::function throws.
      tepsi::Eylemler e;
      e.yay = [](const std::string&) {};
      for (int i = 0; i < 200; ++i) {
        ws_streamer::log_to_file("is " + std::to_string(t) + " satir " + std::to_string(i) + std::string(100, 'x'));
        // Four times per thread, at 0, 50, 100 and 150, the shortcut path runs among the log
        // writes.
        if (i % 50 == 0) {
          auto* d = tepsi::shortcut_state();
          {
            // The lock ends with this block, before on_global_shortcut is called, so a handler
            // that takes the same lock can't deadlock.
            std::lock_guard k(d->kilit);
            d->mute = t % 2 ? "F8" : "ctrl+F8";
          }
          tepsi::on_global_shortcut(e, std::get<pencere::Kisayol>(pencere::kisayol_coz("F8")), false);
        }
      }
    });
  for (auto& t : is) t.join();
  std::ifstream f(ws_streamer::klasor() / "debug.log");
  int satir = 0, is_satiri = 0;
  for (std::string l; std::getline(f, l); ++satir)
    if (l.find("] [WS] is ") != std::string::npos) {
      ++is_satiri;
      EXPECT_TRUE(l.ends_with(std::string(100, 'x'))) << l;
    }
  // 1600 lines; a lost line or two lines run together would lower the count.
  EXPECT_EQ(is_satiri, 8 * 200);
  fs::remove_all(sablon);
}
