// Tray menu and icon handlers, the shortcut normaliser and the key handler.
#include "tepsi.hpp"
#include "ws_streamer.hpp"

#include <gtest/gtest.h>
#include <glib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace quvana;
using tepsi::Eylemler;
namespace fs = std::filesystem;

namespace {

// Stands in for the application behind the tray: the callbacks from eylemler() append a label to
// olaylar, so a test hands them to a handler and then compares which actions ran and in which
// order. The callbacks hold a pointer to this object, which must outlive them. The shortcut and
// menu states, by contrast, are reached through the tepsi functions and shared by the tests that
// register them.
struct Kayit {
  std::vector<std::string> olaylar;
  Eylemler eylemler() {
    Eylemler e;
    e.yay = [this](const std::string& o) { olaylar.push_back("yay:" + o); };
    e.goster = [this] { olaylar.push_back("goster"); };
    e.motoru_durdur = [this] { olaylar.push_back("motor-dur"); };
    e.cikis = [this](int k) { olaylar.push_back("cikis:" + std::to_string(k)); };
    return e;
  }
};

// A log that does not exist yet reads as an empty string, so checks that a line is absent also
// hold then.
std::string debug_log() {
  std::ifstream f(ws_streamer::klasor() / "debug.log");
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

class Tepsi : public ::testing::Test {
 protected:
  fs::path gecici;
  void SetUp() override {
    // mkdtemp writes the final name into its argument, so this has to be a writable array and not
    // a string literal.
    char sablon[] = "/tmp/quvana-tepsi-XXXXXX";
    ASSERT_NE(mkdtemp(sablon), nullptr);
    gecici = sablon;
    g_setenv("LOCALAPPDATA", gecici.c_str(), TRUE);
  }
  void TearDown() override { fs::remove_all(gecici); }
};

// ASSERT macros need a void function, so a failed parse is recorded with EXPECT and an empty
// Kisayol is returned; a bare std::get would throw instead.
pencere::Kisayol coz(const std::string& s) {
  auto c = pencere::kisayol_coz(s);
  EXPECT_TRUE(std::holds_alternative<pencere::Kisayol>(c)) << s;
  return std::holds_alternative<pencere::Kisayol>(c) ? std::get<pencere::Kisayol>(c) : pencere::Kisayol{};
}

// Has to run before any test that calls durumlari_kaydet(), because nothing here takes the
// registered state back. GoogleTest's default order, that of definition, ensures it.
TEST_F(Tepsi, WithoutShortcutStateAPressIsOnlyLogged) {
  Kayit k;
  tepsi::on_global_shortcut(k.eylemler(), coz("F8"), false);
  EXPECT_TRUE(k.olaylar.empty());
  EXPECT_NE(debug_log().find("[SHORTCUT] Key pressed: 'F8'"), std::string::npos);
  EXPECT_EQ(debug_log().find("[SHORTCUT] State:"), std::string::npos);
}

TEST_F(Tepsi, MenuAndIconEvents) {
  struct Durum {
    std::string id;
    std::vector<std::string> beklenen;
  };
  // An unknown or empty id must do nothing. For exit the order counts too: the engine is stopped
  // before the application is told to quit with 0.
  for (auto& d : std::vector<Durum>{{"toggle_mute", {"yay:tray-toggle-mute"}},
                                    {"toggle_deafen", {"yay:tray-toggle-deafen"}},
                                    {"show", {"goster"}},
                                    {"exit", {"motor-dur", "cikis:0"}},
                                    {"tray_menu", {}},
                                    {"", {}}}) {
    Kayit k;
    tepsi::on_tray_menu_event(k.eylemler(), d.id);
    EXPECT_EQ(k.olaylar, d.beklenen) << d.id;
  }
  Kayit k;
  tepsi::on_tray_icon_event(k.eylemler(), tepsi::SimgeOlayi::tik);
  tepsi::on_tray_icon_event(k.eylemler(), tepsi::SimgeOlayi::diger);
  EXPECT_TRUE(k.olaylar.empty());
  tepsi::on_tray_icon_event(k.eylemler(), tepsi::SimgeOlayi::cift_tik);
  EXPECT_EQ(k.olaylar, std::vector<std::string>{"goster"});
}

TEST(Kisayol, NormaliseAndTextForm) {
  // The normaliser lower-cases, drops blanks and removes "key" and "digit" wherever they stand,
  // which is why Monkey becomes mon. It keeps the modifiers in the order given.
  for (auto [girdi, beklenen] : std::initializer_list<std::pair<const char*, const char*>>{
           {"shift+control+KeyM", "shift+control+m"}, {"F8", "f8"}, {"Digit1", "1"},
           {"control+ Key A", "control+a"}, {"Monkey", "mon"}})
    EXPECT_EQ(tepsi::normalize_shortcut(girdi), beklenen) << girdi;
  // The parsed form, unlike the normalised one, writes modifiers in a fixed order, so Ctrl+Shift+M
  // comes out as shift+control+KeyM.
  EXPECT_EQ(coz("Ctrl+Shift+M").metin(), "shift+control+KeyM");
  EXPECT_EQ(coz("super+shift+K").metin(), "shift+super+KeyK");
  EXPECT_EQ(coz("ctrl+f8").metin(), "control+F8");
  EXPECT_EQ(coz("alt+1").metin(), "alt+Digit1");
  EXPECT_EQ(coz("F24").metin(), "F24");
  // Refused are a missing key, an unknown modifier, a modifier after the key, and function keys
  // above F24.
  for (auto kotu : {"ctrl+", "", "F25", "hyper+K", "K+ctrl", "ctrl++"})
    EXPECT_TRUE(std::holds_alternative<std::string>(pencere::kisayol_coz(kotu))) << kotu;
}

TEST_F(Tepsi, KeyHandlerMatchesRegisteredBindings) {
  tepsi::durumlari_kaydet();
  auto* d = tepsi::shortcut_state();
  ASSERT_NE(d, nullptr);
  struct Durum {
    std::optional<std::string> mute, deafen;
    const char* basilan;
    bool birakildi;
    std::vector<std::string> beklenen;
  };
  // Bindings match by meaning, not spelling: ctrl+shift+M answers to Control+Shift+M. One key
  // bound to both actions emits both, mute first, and a release emits nothing.
  for (auto& c : std::vector<Durum>{
           {"F8", "F9", "F8", false, {"yay:tray-toggle-mute"}},
           {"F8", "F9", "F9", false, {"yay:tray-toggle-deafen"}},
           {"F8", "F9", "F8", true, {}},
           {"F8", "F9", "F7", false, {}},
           {"ctrl+shift+M", std::nullopt, "Control+Shift+M", false, {"yay:tray-toggle-mute"}},
           {"ctrl+f8", "ctrl+f8", "ctrl+F8", false, {"yay:tray-toggle-mute", "yay:tray-toggle-deafen"}},
           {std::nullopt, std::nullopt, "F8", false, {}},
       }) {
    {
      // The lock covers just the two writes and is released before the handler runs, since a
      // handler taking it on this same thread would block.
      std::lock_guard k(d->kilit);
      d->mute = c.mute;
      d->deafen = c.deafen;
    }
    Kayit k;
    tepsi::on_global_shortcut(k.eylemler(), coz(c.basilan), c.birakildi);
    EXPECT_EQ(k.olaylar, c.beklenen) << c.basilan;
  }
  // Read once after the loop, so it holds the lines of all rows together.
  std::string log = debug_log();
  EXPECT_NE(log.find("[SHORTCUT] Key pressed: 'F8'"), std::string::npos);
  EXPECT_NE(log.find("[SHORTCUT] State: mute=Some(\"F8\"), deafen=Some(\"F9\")"), std::string::npos);
  EXPECT_NE(log.find("[SHORTCUT] State: mute=None, deafen=None"), std::string::npos);
  EXPECT_NE(log.find("[SHORTCUT] Key pressed: 'shift+control+KeyM'"), std::string::npos);
  EXPECT_NE(log.find("[SHORTCUT] -> Emitting tray-toggle-mute"), std::string::npos);
  EXPECT_NE(log.find("[SHORTCUT] -> Emitting tray-toggle-deafen"), std::string::npos);
}

TEST(TepsiMenusu, UpdateTrayMenu) {
  tepsi::durumlari_kaydet();
  auto* m = tepsi::tray_menu_state();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->mute.metin, "Mikrofonu Kapat");
  EXPECT_FALSE(m->mute.etkin);
  struct Durum {
    bool bagli, sessiz, sagir;
    const char *mute, *deafen;
  };
  // A label names what a click would do, so a muted microphone shows "Mikrofonu Aç". Without a
  // connection both items are disabled and return to the "Kapat" labels, even if the mute and
  // deafen flags are set.
  for (auto& c : std::vector<Durum>{{true, false, false, "Mikrofonu Kapat", "Sesi Kapat"},
                                    {true, true, false, "Mikrofonu Aç", "Sesi Kapat"},
                                    {true, true, true, "Mikrofonu Aç", "Sesi Aç"},
                                    {false, true, true, "Mikrofonu Kapat", "Sesi Kapat"}}) {
    tepsi::update_tray_menu(c.bagli, c.sessiz, c.sagir);
    EXPECT_EQ(m->mute.metin, c.mute);
    EXPECT_EQ(m->deafen.metin, c.deafen);
    EXPECT_EQ(m->mute.etkin, c.bagli);
    EXPECT_EQ(m->deafen.etkin, c.bagli);
  }
}

}  // namespace
