// Registering the mute and deafen bindings: normalising, the two command bodies'
// order and logs (against a recording service), the mouse button names, and the
// X11 service itself on a private Xvfb with keys sent by xdotool.
#include "kisayollar.hpp"
#include "mouse_hook.hpp"
#include "pencere/kuresel_kisayol.hpp"
#include "tepsi.hpp"
#include "ws_streamer.hpp"

#include <gtest/gtest.h>
#include <glib.h>
#include <xcb/xcb.h>
#include <X11/keysym.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

using namespace quvana;
namespace fs = std::filesystem;

namespace {

// Reads the whole file anew at each call, so a test that wants lines written later has to call it
// again. Lines of earlier steps in the same test are still in it.
std::string debug_log() {
  std::ifstream f(ws_streamer::klasor() / "debug.log");
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

class Gunluklu : public ::testing::Test {
 protected:
  fs::path gecici;
  void SetUp() override {
    char sablon[] = "/tmp/quvana-kisayol-XXXXXX";
    ASSERT_NE(mkdtemp(sablon), nullptr);
    gecici = sablon;
    // Each test logs into its own folder, which is why a search for a missing line can't be upset
    // by another test's output.
    g_setenv("LOCALAPPDATA", gecici.c_str(), TRUE);
  }
  void TearDown() override { fs::remove_all(gecici); }
};

// Registers what it is given, refusing the texts listed in `dolu`.
struct KayitServisi : pencere::KisayolServisi {
  // Compared with metin(), the parsed key's own text, and not with what the user typed.
  std::set<std::string> dolu;
  std::vector<std::string> kayitli;
  // Counts the releases; one update of the bindings is expected to make exactly one.
  int birakma = 0;
  // Follows the service's contract: nullopt means registered, a text is the reason for the
  // refusal. A refused key is not added to kayitli.
  std::optional<std::string> kaydet(const pencere::Kisayol& k) override {
    if (dolu.count(k.metin())) return "HotKey already registered";
    kayitli.push_back(k.metin());
    return std::nullopt;
  }
  void hepsini_birak() override {
    ++birakma;
    kayitli.clear();
  }
};

// Both texts are copied while the lock is held, since the return value is built before the guard
// is destroyed. The pair therefore belongs to one moment.
std::pair<std::optional<std::string>, std::optional<std::string>> durum() {
  auto* d = tepsi::shortcut_state();
  std::lock_guard k(d->kilit);
  return {d->mute, d->deafen};
}

}  // namespace

TEST(KisayolNormallestir, ModifierWordsAndBlanks) {
  // Modifier words are lower-cased and reduced to ctrl, shift, alt and super, and blanks around
  // each part go away. The key itself keeps its case: K stays K and f8 stays f8. An unfinished
  // "ctrl+" passes through unchanged, because refusing it is left to the parser, and in "ctrl++"
  // the second plus is the key.
  for (auto [girdi, beklenen] : std::initializer_list<std::pair<const char*, const char*>>{
           {" Control + f8 ", "ctrl+f8"},
           {"Win+Shift+K", "super+shift+K"},
           {"META+ALT+m", "super+alt+m"},
           {"Ctrl+Shift+M", "ctrl+shift+M"},
           {"super+F9", "super+F9"},
           {"ctrl+", "ctrl+"},
           {"F8", "F8"},
           {"  SPACE ", "SPACE"},
           {"Ctrl++", "ctrl++"}})
    EXPECT_EQ(commands::kisayol_normallestir(girdi), beklenen) << girdi;
}

TEST(FareDugmesi, NamesToCodes) {
  // Names are matched without regard to case or outer blanks. 0 means no button, for an empty text
  // as well as for an unknown name such as mouse6.
  for (auto [girdi, beklenen] : std::initializer_list<std::pair<const char*, int>>{
           {"Mouse3", 3}, {"MIDDLE", 3}, {" mouse4 ", 4}, {"X1", 4}, {"mouse5", 5}, {"x2", 5},
           {"mouse6", 0}, {"", 0}, {"F8", 0}, {"Mouse", 0}})
    EXPECT_EQ(mouse_hook::parse_button(girdi), beklenen) << girdi;
}

TEST_F(Gunluklu, MouseBindingsAreKeptAndLogged) {
  // Without an app handle the bindings are still taken and logged, but the notice about the
  // platform is not written.
  mouse_hook::update_bindings(nullptr, "mouse6", "");
  std::string log = debug_log();
  EXPECT_NE(log.find("[MOUSE] Atamalar guncellendi (mute: 0, deafen: 0)"), std::string::npos);
  EXPECT_EQ(log.find("[MOUSE] Fare kancasi"), std::string::npos);
  // Only the address of this int is used, as a handle that is stored and compared. It points to no
  // real Uygulama, so nothing on this path may dereference it.
  int yer = 0;
  auto* app = reinterpret_cast<pencere::Uygulama*>(&yer);
  mouse_hook::update_bindings(app, "MIDDLE", "x2");
  EXPECT_EQ(mouse_hook::app_handle(), app);
  // The log is read again because the earlier copy lacks the lines of the second call.
  log = debug_log();
  EXPECT_NE(log.find("[MOUSE] Atamalar guncellendi (mute: 3, deafen: 5)"), std::string::npos);
  EXPECT_NE(log.find("[MOUSE] Fare kancasi yalnizca Windows'ta destekleniyor"), std::string::npos);
}

TEST_F(Gunluklu, UpdateGlobalShortcutsRegistersStoresAndStopsAtTheFirstFailure) {
  struct Durum {
    const char *mute, *deafen;
    std::set<std::string> dolu;
    // hata is the answer to the caller; kmute and kdeafen are the texts left in the shared state,
    // in normalised form.
    std::optional<std::string> hata, kmute, kdeafen;
    // What the service holds afterwards, written as metin() gives it.
    std::vector<std::string> kayitli;
  };
  // Mute is parsed, registered and stored before deafen is looked at. So "ctrl+" with F9 leaves
  // nothing behind, while F8 with hyper+Q leaves F8 registered and stored although the call fails.
  // The first row shows the two spellings: " Control + f8 " is stored as ctrl+f8, and the service
  // sees control+F8. Empty or blank texts register nothing and are no error.
  for (auto& c : std::vector<Durum>{
           {" Control + f8 ", "Win+Shift+K", {}, std::nullopt, "ctrl+f8", "super+shift+K", {"control+F8", "shift+super+KeyK"}},
           {"", "F9", {}, std::nullopt, std::nullopt, "F9", {"F9"}},
           {"  ", "", {}, std::nullopt, std::nullopt, std::nullopt, {}},
           {"ctrl+", "F9", {}, "Failed to parse mute shortcut 'ctrl+': Couldn't identify \"ctrl+\" as a valid shortcut",
            std::nullopt, std::nullopt, {}},
           {"F8", "hyper+Q", {}, "Failed to parse deafen shortcut 'hyper+Q': Couldn't identify \"hyper\" as a valid modifier",
            "F8", std::nullopt, {"F8"}},
           {"F8", "F9", {"F8"}, "Failed to register mute shortcut: HotKey already registered", std::nullopt, std::nullopt, {}},
           {"F8", "F9", {"F9"}, "Failed to register deafen shortcut: HotKey already registered", "F8", std::nullopt, {"F8"}},
       }) {
    SCOPED_TRACE(std::string(c.mute) + " / " + c.deafen);
    KayitServisi s;
    s.dolu = c.dolu;
    // Stands for a binding from before the call. It has to be gone in each row, the failing ones
    // included, because the old keys are released first.
    s.kayitli = {"eski"};
    EXPECT_EQ(commands::update_global_shortcuts(s, c.mute, c.deafen), c.hata);
    EXPECT_EQ(s.birakma, 1);
    EXPECT_EQ(s.kayitli, c.kayitli);
    // The shared state lives on from row to row, so an expected nullopt also proves that the
    // previous row's text was cleared: after ctrl+f8 in the first row, mute must be empty in the
    // second.
    EXPECT_EQ(durum(), std::make_pair(c.kmute, c.kdeafen));
  }
  // Holds the lines of all the rows, as they share one log folder.
  std::string log = debug_log();
  for (auto satir : {"[SHORTCUT] update_global_shortcuts called (mute: ' Control + f8 ', deafen: 'Win+Shift+K')",
                     "[SHORTCUT] Parsing mute shortcut: 'ctrl+f8'", "[SHORTCUT] Mute shortcut registered: 'ctrl+f8'",
                     "[SHORTCUT] Deafen shortcut registered: 'super+shift+K'",
                     "[SHORTCUT] All shortcuts registered successfully",
                     "[SHORTCUT] Failed to parse mute 'ctrl+': Couldn't identify",
                     "[SHORTCUT] Failed to register deafen: HotKey already registered"})
    EXPECT_NE(log.find(satir), std::string::npos) << satir;
}

TEST(KodKeysym, NamesTheParserGives) {
  // 0 stands for a name without a key symbol. F24 is the last function key, a leading zero as in
  // F08 is refused, and Key needs a letter after it.
  for (auto [kod, sym] : std::initializer_list<std::pair<const char*, unsigned long>>{
           {"KeyM", XK_m}, {"Digit0", XK_0}, {"F1", XK_F1}, {"F24", XK_F24}, {"Space", XK_space},
           {"ArrowLeft", XK_Left}, {"Quote", XK_apostrophe}, {"F25", 0}, {"F08", 0}, {"Key", 0}})
    EXPECT_EQ(pencere::kod_keysym(kod), sym) << kod;
}

// A private X server: the grabs of one test never meet another suite's keys.
class OzelEkran : public Gunluklu {
 protected:
  // 0 until the server has been started; TearDown uses that to know whether there is a process to
  // stop.
  GPid xvfb = 0;
  std::string ekran;

  void SetUp() override {
    // The log folder comes first and is removed last, so it exists for as long as the server runs.
    Gunluklu::SetUp();
    for (const char* p : {"Xvfb", "xdotool"}) {
      gchar* yol = g_find_program_in_path(p);
      // Skipping in SetUp keeps the test body from running. TearDown still runs, finds xvfb at 0
      // and only removes the folder.
      if (!yol) GTEST_SKIP() << "no " << p;
      g_free(yol);
    }
    // With -displayfd the server picks a free display and writes its number and a newline to this
    // pipe once it can take connections. That serves as the ready signal too, so no waiting loop
    // is needed.
    int boru[2];
    ASSERT_EQ(pipe(boru), 0);
    std::string fd = std::to_string(boru[1]);
    const char* arg[] = {"Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0", "640x480x24", nullptr};
    GError* h = nullptr;
    // The descriptors stay open so that the child inherits the pipe's write end, and the child is
    // not reaped by GLib so that TearDown can wait for it.
    ASSERT_TRUE(g_spawn_async(nullptr, const_cast<char**>(arg), nullptr,
                              GSpawnFlags(G_SPAWN_SEARCH_PATH | G_SPAWN_DO_NOT_REAP_CHILD | G_SPAWN_LEAVE_DESCRIPTORS_OPEN |
                                          G_SPAWN_STDOUT_TO_DEV_NULL | G_SPAWN_STDERR_TO_DEV_NULL),
                              nullptr, nullptr, &xvfb, &h))
        << (h ? h->message : "");
    // Our copy of the write end must be closed before reading. Otherwise a server that dies early
    // would never cause an end of file, and the read would block for good.
    close(boru[1]);
    std::string no;
    char c;
    while (read(boru[0], &c, 1) == 1 && c != '\n') no += c;
    close(boru[0]);
    ASSERT_FALSE(no.empty()) << "Xvfb gave no display number";
    ekran = ":" + no;
  }
  void TearDown() override {
    if (xvfb) {
      // Ends the server and then collects it, so no zombie stays behind and the display is gone
      // before the next test starts its own.
      kill(xvfb, SIGTERM);
      int st;
      waitpid(xvfb, &st, 0);
      g_spawn_close_pid(xvfb);
    }
    Gunluklu::TearDown();
  }

  // Sends the combinations in order and returns when xdotool has ended. The events may still be
  // waiting in the service's connection, so the caller has to run the main loop. An ASSERT in here
  // leaves only this helper and not the test that called it.
  void xdotool(const std::vector<std::string>& tuslar) {
    std::vector<const char*> arg{"xdotool", "key"};
    // Only pointers are stored; the texts belong to tuslar, which outlives the synchronous call.
    for (auto& t : tuslar) arg.push_back(t.c_str());
    arg.push_back(nullptr);
    std::string env = "DISPLAY=" + ekran;
    // This replaces the whole environment, so the keys can only reach the private display. The
    // program itself is still looked up in the PATH of the test process.
    const char* ortam[] = {env.c_str(), nullptr};
    int durum = -1;
    GError* h = nullptr;
    ASSERT_TRUE(g_spawn_sync(nullptr, const_cast<char**>(arg.data()), const_cast<char**>(ortam), G_SPAWN_SEARCH_PATH,
                             nullptr, nullptr, nullptr, nullptr, &durum, &h))
        << (h ? h->message : "");
    ASSERT_TRUE(g_spawn_check_wait_status(durum, nullptr)) << "xdotool failed";
  }

  // Runs the main loop until `kosul` holds; generous for a loaded machine.
  bool bekle(std::function<bool()> kosul) {
    // The monotonic clock counts microseconds, so this is 30 seconds from now, whatever happens to
    // the wall clock.
    gint64 son = g_get_monotonic_time() + 30 * G_USEC_PER_SEC;
    while (!kosul() && g_get_monotonic_time() < son)
      if (!g_main_context_iteration(nullptr, FALSE)) g_usleep(10000);
    // Asked once more, so a condition that came true right at the deadline still counts.
    return kosul();
  }
};

TEST_F(OzelEkran, AGrabbedKeyEmitsTheBoundEventWhateverTheLockKeys) {
  // This list and the actions are declared before the service, whose callback refers to both, so
  // they are destroyed after it.
  std::vector<std::string> olaylar;
  tepsi::Eylemler e;
  e.yay = [&](const std::string& o) { olaylar.push_back(o); };
  pencere::X11Kisayollar servis(
      [&](const pencere::Kisayol& k, bool birakildi) { tepsi::on_global_shortcut(e, k, birakildi); }, ekran.c_str());
  ASSERT_TRUE(servis.bagli());
  ASSERT_EQ(commands::update_global_shortcuts(servis, "Ctrl+Shift+M", "F9"), std::nullopt);

  // NumLock and CapsLock on change the key state; each lock variant is grabbed.
  struct Durum {
    // Sent in one xdotool call, from left to right.
    std::vector<std::string> tuslar;
    const char* beklenen;
  };
  // A lock key toggles and stays on. The third row therefore runs with NumLock on, and the fourth
  // with NumLock and CapsLock both on.
  for (auto& d : std::vector<Durum>{{{"ctrl+shift+m"}, "tray-toggle-mute"},
                                    {{"F9"}, "tray-toggle-deafen"},
                                    {{"Num_Lock", "F9"}, "tray-toggle-deafen"},
                                    {{"Caps_Lock", "ctrl+shift+m"}, "tray-toggle-mute"}}) {
    SCOPED_TRACE(d.tuslar.back());
    olaylar.clear();
    xdotool(d.tuslar);
    ASSERT_TRUE(bekle([&] { return !olaylar.empty(); })) << "no event";
    // Compares the whole list, so a key that fired both bindings would fail as well.
    EXPECT_EQ(olaylar, std::vector<std::string>{d.beklenen});
  }

  // Other combinations are not grabbed; after the bindings change the old ones are gone.
  ASSERT_EQ(commands::update_global_shortcuts(servis, "", "F10"), std::nullopt);
  olaylar.clear();
  // F10 goes last on purpose: X delivers events in order, so anything the released keys still
  // triggered would arrive ahead of it.
  xdotool({"F9", "ctrl+shift+m", "F10"});
  ASSERT_TRUE(bekle([&] { return !olaylar.empty(); }));
  // Leaves time for late events and then drains the loop without blocking, so a surplus event
  // would be in the list by the comparison.
  g_usleep(200000);
  while (g_main_context_iteration(nullptr, FALSE)) {
  }
  EXPECT_EQ(olaylar, std::vector<std::string>{"tray-toggle-deafen"});
}

TEST_F(OzelEkran, ACombinationAnotherClientHoldsIsRefused) {
  // A second connection counts as another client for the server, which is what makes its grab
  // exclude the service.
  xcb_connection_t* diger = xcb_connect(ekran.c_str(), nullptr);
  ASSERT_FALSE(xcb_connection_has_error(diger));
  xcb_window_t kok = xcb_setup_roots_iterator(xcb_get_setup(diger)).data->root;
  // F8 with no modifier, as another program would take it.
  pencere::X11Kisayollar servis([](const pencere::Kisayol&, bool) {}, ekran.c_str());
  // Grabs name a keycode, not a symbol, so the code that carries F8 has to be looked up in this
  // server's map.
  xcb_keycode_t tus = 0;
  {
    const xcb_setup_t* kur = xcb_get_setup(diger);
    int adet = kur->max_keycode - kur->min_keycode + 1;
    auto* c = xcb_get_keyboard_mapping_reply(diger, xcb_get_keyboard_mapping(diger, kur->min_keycode, std::uint8_t(adet)), nullptr);
    ASSERT_NE(c, nullptr);
    // The reply is one flat table with keysyms_per_keycode entries for each code. Entry k *
    // keysyms_per_keycode is the unshifted symbol of the code min_keycode + k.
    for (int k = 0; k < adet && !tus; ++k)
      if (xcb_get_keyboard_mapping_keysyms(c)[k * c->keysyms_per_keycode] == XK_F8) tus = xcb_keycode_t(kur->min_keycode + k);
    // xcb hands out replies from malloc, and the caller frees them.
    std::free(c);
  }
  ASSERT_NE(tus, 0);
  // The checked form waits for the server's answer, and a null result means success. So the grab
  // is in force before the service tries the same key.
  ASSERT_EQ(xcb_request_check(diger, xcb_grab_key_checked(diger, 1, kok, 0, tus, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC)),
            nullptr);

  auto hata = commands::update_global_shortcuts(servis, "F8", "F9");
  ASSERT_TRUE(hata.has_value());
  EXPECT_EQ(hata->rfind("Failed to register mute shortcut: ", 0), 0u) << *hata;
  // Mute failed first, so neither binding may be stored, although F9 was free.
  EXPECT_EQ(durum(), std::make_pair(std::optional<std::string>(), std::optional<std::string>()));
  // The refused combination left no partial grab behind: once freed it can be taken.
  xcb_disconnect(diger);
  EXPECT_EQ(commands::update_global_shortcuts(servis, "F8", "F9"), std::nullopt);
}

TEST(KisayolServisi, WithoutADisplayEveryRegistrationIsRefused) {
  // No server answers at this display. The object must still be constructed and usable: kaydet has
  // to return a reason instead of touching a dead connection.
  pencere::X11Kisayollar servis([](const pencere::Kisayol&, bool) {}, ":999999");
  EXPECT_FALSE(servis.bagli());
  auto h = servis.kaydet(std::get<pencere::Kisayol>(pencere::kisayol_coz("F8")));
  ASSERT_TRUE(h.has_value());
  EXPECT_NE(h->find("X11"), std::string::npos);
}
