// The shell under a real display (Xvfb): the bridge with its four command kinds
// and events, the window state table of the start-up, second starts, close → hide.
#include "bildirim/bildirim_penceresi.hpp"
#include "tests/pencere_testi.hpp"
#include "ws_streamer.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <xcb/xcb.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

// Runs the real desktop shell inside the test process and checks it from both ends, through what
// the test page reports and through the shell's own flags, windows and log. A fixture test picks a
// scenario name, sets a report callback and calls baslat, which registers the test commands and
// blocks until something calls cikis. The page asks for the scenario with test_senaryo and sends
// results through test_sonuc, which stores them and runs the callback that drives the next step.
// Expectations are mostly checked after baslat returns, so callbacks may capture the test's locals
// by reference.
const quvana::varlik::Tablo& quvana_test_sayfa_tablosu();

using namespace quvana;
using namespace quvana::pencere_testi;

namespace {

using gtk_testi::sonra;

// Calls f once kosul holds (polled every 50 ms on the event loop).
void olunca(std::function<bool()> kosul, std::function<void()> f) {
  // A condition that already holds runs f at once, inside the caller. There is no time limit here:
  // a condition that stays false is polled for as long as the event loop runs.
  if (kosul()) {
    f();
    return;
  }
  // Both functions are copied into the next timer, so they outlive this call. Whatever they
  // capture by reference must still live until the condition holds.
  sonra(50, [kosul, f] { olunca(kosul, f); });
}

// Returns an empty string when the file can't be opened, so a missing log shows up as a failed
// search or comparison rather than an exception.
std::string oku(const fs::path& p) {
  std::ifstream f(p);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// Calls a shell command as the page of window `pencere` would; the answer comes later.
void komut(Uygulama& u, const std::string& pencere, const std::string& ad, Json arg,
           std::function<void(pencere::Cevap)> yanit) {
  // Only the name and the JSON argument are filled in; the raw body and headers stay as Istek
  // leaves them, so this helper suits commands that read arg.
  Istek i;
  i.ad = ad;
  i.arg = std::move(arg);
  u.cagri(pencere, std::move(i), std::move(yanit));
}

// A private Xvfb for as long as it lives; DISPLAY names it meanwhile.
struct OzelEkran {
  // Stays -1 while no server runs; the destructor signals and reaps only a positive pid.
  pid_t pid = -1;
  // ad is the display name such as ":99" and stays empty until a server has answered, which is
  // also how the caller detects failure. onceki keeps the earlier DISPLAY for the destructor.
  std::string ad, onceki;
  OzelEkran() {
    if (const char* d = g_getenv("DISPLAY")) onceki = d;
    // Two servers starting at once may pick the same free number; the loser tries again.
    for (int deneme = 0; deneme < 5 && ad.empty(); ++deneme) baslat();
  }
  // One attempt: forks the server and blocks until it reports its display number or dies. On
  // failure ad stays empty, and that keeps the constructor's loop going.
  void baslat() {
    int boru[2];
    if (pipe(boru) != 0) return;
    pid = fork();
    if (pid == 0) {
      // The child keeps only the write end, which it must pass on open across exec because the
      // server writes to it by number.
      close(boru[0]);
      const std::string fd = std::to_string(boru[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x800x24", "-nolisten", "tcp", nullptr);
      // Reached only when exec fails. _exit skips the exit handlers and buffered output inherited
      // from the test process, which must not run twice.
      _exit(127);
    }
    // The parent has to drop its copy of the write end: otherwise read would never see end of file
    // if the child died without writing, and the test would hang.
    close(boru[1]);
    char tampon[16] = {};
    // One byte is held back so that the zero-filled buffer stays terminated for strcspn. End of
    // file gives 0 and a failed fork gives -1; both count as no server.
    ssize_t n = pid > 0 ? read(boru[0], tampon, sizeof tampon - 1) : -1;  // the server writes its number when ready
    close(boru[0]);
    if (n > 0) {
      // Cuts at the newline, so "99\n" becomes ":99".
      ad = ":" + std::string(tampon, std::strcspn(tampon, "\n"));
      g_setenv("DISPLAY", ad.c_str(), TRUE);
    } else if (pid > 0) {
      // A server that gave no number is stopped and reaped before the next attempt, so no process
      // or zombie is left behind.
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
      pid = -1;
    }
  }
  ~OzelEkran() {
    if (!onceki.empty()) g_setenv("DISPLAY", onceki.c_str(), TRUE);
    if (pid > 0) {
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
    }
  }
};

// Fixture shared by the shell tests. Members are set before baslat and read after it; in between
// they are used by the commands and callbacks running inside the application.
class Masaustu : public PencereTesti {
 protected:
  Masaustu() : PencereTesti("masaustu") {}
  // Last report under each name; a later report with the same name replaces the earlier one.
  std::map<std::string, Json> raporlar;
  // Addresses handed to the opener, in order of arrival.
  std::vector<std::string> acilanlar;
  // Runs after each stored report. It may be left empty, but then something else has to end the
  // event loop.
  std::function<void(Uygulama&, const std::string&, const Json&)> rapor_gelince;
  // Answer to test_senaryo, so it must be set before the page asks.
  std::string senaryo = "yuklendi";
  // Passed to the start-up as yedek_sure. Tests that must not meet the fallback timer raise it far
  // beyond their own running time.
  std::chrono::milliseconds yedek{1000};

  void SetUp() override {
    PencereTesti::SetUp();
    // A skip or fatal failure in the base SetUp returns only from that function, so it has to be
    // checked here before going on.
    if (IsSkipped() || HasFatalFailure()) return;
    // Gives the run its own runtime directory with owner-only access, as XDG_RUNTIME_DIR requires.
    // A child started by a test inherits the variable and so shares the directory with the running
    // instance.
    fs::create_directories(gecici / "run");
    fs::permissions(gecici / "run", fs::perms::owner_all);
    g_setenv("XDG_RUNTIME_DIR", (gecici / "run").c_str(), TRUE);
    // These flags are global to the process and would otherwise carry the outcome of the previous
    // test into this one.
    ARKADA = false;
    PENCERE_GOSTERILDI = false;
    WEBVIEW_GIZLI = false;
    bildirim_penceresi::HAZIR = false;
  }

  std::string debug_log() { return oku(gecici / "log" / "Quvana" / "QuvanaDesktop" / "debug.log"); }

  // Puts the program name in front, starts the application with the test page and hooks, and
  // returns its exit code once the event loop has ended.
  int baslat(std::vector<std::string> argumanlar) {
    argumanlar.insert(argumanlar.begin(), "quvana-desktop");
    AcilisAyarlari a;
    a.yedek_sure = yedek;
    a.sayfa = quvana_test_sayfa_tablosu();
    a.ek_komutlar = [this](pencere::KomutTablosu& t) { test_komutlari(t); };
    a.ek_kurulum = [this](Uygulama& u) {
      // Replaces the opener with a recorder, so the tests see which addresses were let through
      // without starting a browser.
      u.acici([this](const std::string& adres) {
        acilanlar.push_back(adres);
        return true;
      });
      zamanAsimiKur(u);
    };
    return calistir(argumanlar, std::move(a));
  }

  void test_komutlari(pencere::KomutTablosu& t) {
    t.ekle("test_senaryo", Tur::satir_ici, [this](Istek&) { return Cevap::tamam(senaryo); });
    // The report is stored before the callback runs, so the callback can already find it in
    // raporlar. A missing "veri" becomes null, while a missing "ad" is an error from gerekli.
    t.ekle("test_sonuc", Tur::esli, [this](Istek& i) {
      auto ad = pencere::gerekli<std::string>(i, "ad");
      Json veri = i.arg.value("veri", Json());
      raporlar[ad] = veri;
      if (rapor_gelince) rapor_gelince(*Uygulama::ornek(), ad, veri);
      return Cevap::tamam();
    });
    // Taken while the commands are being registered; the bodies below compare their own thread
    // with it to show where each kind runs.
    auto ana = std::this_thread::get_id();
    t.ekle("test_satir_ici", Tur::satir_ici, [](Istek& i) { return Cevap::tamam(pencere::gerekli<int>(i, "sayi") + 1); });
    t.ekle("test_esli", Tur::esli, [ana](Istek& i) {
      auto m = pencere::gerekli<std::string>(i, "metin");
      return Cevap::tamam(Json{{"metin", m + "!"}, {"ana_is", std::this_thread::get_id() == ana}});
    });
    // The sleep blocks its thread for the requested time, which an asynchronous command may do
    // without stalling the event loop.
    t.ekle("test_esyok", Tur::esyok, [ana](Istek& i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(pencere::gerekli<std::uint32_t>(i, "ms")));
      return Cevap::tamam(Json{{"ana_is", std::this_thread::get_id() == ana}});
    });
    // Reports what arrived of the raw body: its size, its last byte as a number from 0 to 255, and
    // one header. An empty body gives -1, which no byte can equal.
    t.ekle("test_ham", Tur::ham, [ana](Istek& i) {
      return Cevap::tamam(Json{{"boy", i.govde.size()},
                               {"son", i.govde.empty() ? -1 : int(i.govde.back())},
                               {"ad", i.baslik.count("x-ad") ? i.baslik["x-ad"] : ""},
                               {"ana_is", std::this_thread::get_id() == ana}});
    });
    // Byte k is k * 100 modulo 256, so n = 4 gives 0, 100, 200, 44. Values above 127 would reveal
    // a path that treats the bytes as text.
    t.ekle("test_ham_bayt", Tur::esyok, [](Istek& i) {
      std::vector<unsigned char> b(pencere::gerekli<std::uint32_t>(i, "n"));
      for (std::size_t k = 0; k < b.size(); ++k) b[k] = static_cast<unsigned char>(k * 100);
      return Cevap::baytlar(b);
    });
    t.ekle("test_hata", Tur::esli, [](Istek&) { return Cevap::hatali("bir hata oldu"); });
    // Sends the argument back as an event, so one value crosses the bridge in both directions.
    t.ekle("test_olay_iste", Tur::esli, [](Istek& i) {
      Uygulama::ornek()->yay("test-olay", i.arg.value("veri", Json()));
      return Cevap::tamam();
    });
  }
};

TEST_F(Masaustu, BridgeCommandsOfEveryKindAndEvents) {
  // Set before the start to show that the start-up leaves an existing value alone; PencereDurumu
  // covers the unset case.
  g_setenv("WEBKIT_DISABLE_DMABUF_RENDERER", "0", TRUE);
  senaryo = "kopru";
  rapor_gelince = [](Uygulama& u, const std::string& ad, const Json&) {
    if (ad == "kopru") u.cikis(0);
  };
  ASSERT_EQ(baslat({}), 0) << "timed out";
  EXPECT_STREQ(g_getenv("WEBKIT_DISABLE_DMABUF_RENDERER"), "0");  // a preset value stays
  ASSERT_TRUE(raporlar.count("kopru"));
  Json s = raporlar["kopru"];
  SCOPED_TRACE(s.dump());
  // test_satir_ici adds one, so this answer belongs to a call with 41.
  EXPECT_EQ(s["satir_ici"], Json({{"ok", 42}}));
  EXPECT_EQ(s["esli"]["ok"]["metin"], "merhaba!");
  EXPECT_EQ(s["esli"]["ok"]["ana_is"], true);
  EXPECT_EQ(s["esyok"]["ok"]["ana_is"], false);  // async bodies run on the worker pool
  EXPECT_EQ(s["ham"]["ok"]["boy"], 4);
  EXPECT_EQ(s["ham"]["ok"]["son"], 250);
  EXPECT_EQ(s["ham"]["ok"]["ad"], "şarkı.wav");
  EXPECT_EQ(s["jetonsuz"]["ok"], Json::array({403, "bridge call refused"}));
  EXPECT_EQ(s["head"]["ok"], Json::array({200, "audio/x-wav"}));
  EXPECT_EQ(s["get_yok"]["ok"], Json::array({200, "text/html"}));
  EXPECT_EQ(s["ham"]["ok"]["ana_is"], false);
  EXPECT_EQ(s["ham_bayt"]["ok"], Json::array({0, 100, 200, 44}));
  EXPECT_EQ(s["hata"]["hata"], "bir hata oldu");
  // This pair keeps two argument errors apart: a key that is absent, and a key that is present
  // with the wrong type.
  EXPECT_EQ(s["eksik"]["hata"], "invalid args `metin` for command `test_esli`: missing required key metin");
  EXPECT_EQ(s["yanlis_tur"]["hata"],
            "invalid args `metin` for command `test_esli`: invalid type: integer, expected a string");
  EXPECT_EQ(s["yok"]["hata"], "command mobil_ses not found");
  EXPECT_EQ(s["surum"]["ok"], "2.6.629");
  EXPECT_EQ(s["open_path"]["hata"], "Command plugin:opener|open_path not allowed by ACL");
  EXPECT_EQ(s["open_url_https"], Json({{"ok", nullptr}}));
  EXPECT_EQ(s["open_url_file"]["hata"], "Not allowed to open url file:///etc/passwd");
  // Exactly one entry: the refused file address must not have reached the opener at all.
  EXPECT_EQ(acilanlar, std::vector<std::string>{"https://example.org/a"});
  // The window sits on the test display's one screen.
  EXPECT_GT(s["ic_boyut"]["ok"]["width"].get<int>(), 0);
  EXPECT_EQ(s["ekran"]["ok"]["scaleFactor"], 1);
  EXPECT_GE(s["ekran"]["ok"]["workArea"]["size"]["width"].get<int>(), s["ic_boyut"]["ok"]["width"].get<int>());
  EXPECT_EQ(s["arka_plan"], Json({{"ok", nullptr}}));
  EXPECT_EQ(s["arka_plan_yanlis"]["hata"], "invalid args `color` for command `set_background_color`");
  EXPECT_EQ(s["arkada_mi"]["ok"], false);
  EXPECT_EQ(s["acilista"]["hata"], "yalnizca Windows");
  EXPECT_EQ(s["acilista_tur"]["hata"],
            "invalid args `acik` for command `acilista_baslat_ayarla`: invalid type: string, expected a boolean");
  EXPECT_EQ(s["acilista_durum"], Json({{"ok", nullptr}}));
  // The quote and the closing script tag would break an event that was pasted unescaped into
  // script text; they have to come back unchanged.
  EXPECT_EQ(s["olay"]["ok"], Json({{"a", {1, "iki"}}, {"tirnak", "\"</script>"}}));
  EXPECT_EQ(s["global"]["ok"], "function");

  EXPECT_EQ(s["tablo_satir_ici"], Json({{"ok", nullptr}}));
  EXPECT_EQ(s["tablo_esli"], Json({{"ok", false}}));
  EXPECT_EQ(s["tablo_esyok"]["ok"]["key"], "A");
  EXPECT_EQ(s["tablo_ham"]["hata"], "VST3 eklentileri yalnizca Windows surumunde destekleniyor.");
  EXPECT_EQ(s["gunluk"], Json({{"ok", nullptr}}));
  EXPECT_EQ(s["konsol"], Json({{"ok", nullptr}}));
  std::string log = debug_log();
  EXPECT_NE(log.find("[7] [WS] [CONSOLE] [WARN] >>> [ses] sayfadan\n"), std::string::npos) << log;
  EXPECT_NE(log.find("] [WS] [CONSOLE] [ERROR] >>> [ag] iki\n"), std::string::npos) << log;
  EXPECT_NE(log.find("] [WS] [CONSOLE] konsoldan\n"), std::string::npos) << log;
  // Equality rather than a search: the [ses] line must be the file's sole content, without the
  // [WS] [CONSOLE] prefix it has in debug.log.
  EXPECT_EQ(oku(gecici / "log" / "Quvana" / "QuvanaDesktop" / "gunluk" / "ses.log"), "[7] [WARN] >>> [ses] sayfadan\n");
}

// The window state table: normal and background start × page ready or silent.
struct DurumSatiri {
  // Input: start with --arka.
  bool arka;
  // Input: the page runs the "hazir" scenario instead of staying silent.
  bool hazir;
  // Expected PENCERE_GOSTERILDI at exit.
  bool gosterildi;
  // Expected WEBVIEW_GIZLI at exit.
  bool gizli;
  // Whether the log must say that the fallback timer opened the window. False also means the line
  // must be absent.
  bool zamanlayici_satiri;
  // Whether the log must say that the window stays hidden after a background start; false again
  // requires its absence.
  bool arka_satiri;
};

class PencereDurumu : public Masaustu, public ::testing::WithParamInterface<DurumSatiri> {};

TEST_P(PencereDurumu, AfterTheFallbackTimer) {
  const auto& d = GetParam();
  // Cleared so that the check for "1" after the run proves the start-up set it.
  g_unsetenv("WEBKIT_DISABLE_DMABUF_RENDERER");
  senaryo = d.hazir ? "hazir" : "yuklendi";
  // A ready page: the timer fires only after the report (as when the page is ready
  // within 6 s). A silent page: the timer fires after 1 s.
  yedek = std::chrono::milliseconds(d.hazir ? 600000 : 1000);
  auto baslangic = std::chrono::steady_clock::now();
  rapor_gelince = [&](Uygulama& u, const std::string&, const Json&) {
    if (d.hazir) {
      // Runs the timer body with no delay once the page has reported, instead of waiting for the
      // real one. It gets its own thread because the event loop must keep running, and 700 ms are
      // left for its effects.
      std::thread(show_fallback_timer, std::chrono::milliseconds(0)).detach();
      sonra(700, [&u] { u.cikis(0); });
      return;
    }
    // Time already used up by starting and loading, since the fallback timer doesn't wait for the
    // page's report.
    auto gecen = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - baslangic);
    // Waits for the rest of the timer plus 700 ms. With 1000 ms and a report after 400 ms that is
    // 600 + 700 = 1300 ms; a report after 1500 ms clamps the rest to 0 and waits 700 ms.
    sonra(int(std::max<std::int64_t>(0, (yedek - gecen).count())) + 700, [&u, &d] {
      // A normal start: wait until the timer has brought the window up.
      olunca([&d] { return d.arka || PENCERE_GOSTERILDI.load(); }, [&u] { sonra(200, [&u] { u.cikis(0); }); });
    });
  };
  // The unrelated argument in front shows that --arka is found at any position.
  ASSERT_EQ(baslat(d.arka ? std::vector<std::string>{"--baska", "--arka"} : std::vector<std::string>{}), 0);
  EXPECT_STREQ(g_getenv("WEBKIT_DISABLE_DMABUF_RENDERER"), "1");
  std::string rapor = d.hazir ? "hazir" : "yuklendi";
  ASSERT_TRUE(raporlar.count(rapor));
  EXPECT_EQ(raporlar[rapor]["arkada_mi"], d.arka);
  EXPECT_EQ(ARKADA.load(), d.arka);
  EXPECT_EQ(PENCERE_GOSTERILDI.load(), d.gosterildi);
  EXPECT_EQ(WEBVIEW_GIZLI.load(), d.gizli);
  std::string log = debug_log();
  EXPECT_EQ(log.find("[ACILIS] web tarafi haber vermedi; pencere yedek zamanlayiciyla aciliyor") != std::string::npos,
            d.zamanlayici_satiri)
      << log;
  EXPECT_EQ(log.find("[ACILIS] arkada acildi; pencere gizli kaliyor") != std::string::npos, d.arka_satiri) << log;
}

// In a normal start the window ends up shown either way, and only the silent page needs the timer,
// hence its log line. In a background start it stays unshown; only the ready page leads to
// WEBVIEW_GIZLI and the background line, while a silent one leaves neither line.
INSTANTIATE_TEST_SUITE_P(Durum, PencereDurumu,
                         ::testing::Values(DurumSatiri{false, true, true, false, false, false},
                                           DurumSatiri{false, false, true, false, true, false},
                                           DurumSatiri{true, true, false, true, false, true},
                                           DurumSatiri{true, false, false, false, false, false}),
                         [](const auto& i) {
                           return std::string(i.param.arka ? "Arka" : "Normal") + (i.param.hazir ? "Hazir" : "Sessiz");
                         });

// Neither a longer word nor a prefix of --arka counts, and an empty argument list is simply false.
TEST(AcilisBayragi, OnlyAnExactArgument) {
  EXPECT_TRUE(arka_bayragi({"quvana-desktop", "--arka"}));
  EXPECT_TRUE(arka_bayragi({"quvana-desktop", "quvana://x", "--baska", "--arka"}));
  EXPECT_FALSE(arka_bayragi({"quvana-desktop", "--arkadas"}));
  EXPECT_FALSE(arka_bayragi({"quvana-desktop", "--ark"}));
  EXPECT_FALSE(arka_bayragi({}));
}

// A second start hands its arguments to the running instance and exits.
class IkinciBaslatma : public Masaustu, public ::testing::WithParamInterface<bool> {};

TEST_P(IkinciBaslatma, ForwardsDeepLinksAndBringsTheWindowUpUnlessBackground) {
  const bool ikinci_arka = GetParam();
  const char* program = QUVANA_DESKTOP;
  yedek = std::chrono::milliseconds(60000);
  // -1 means the second process hasn't ended yet; -2 later stands for an end other than a normal
  // exit.
  int cikis_kodu = -1;
  rapor_gelince = [&](Uygulama& u, const std::string& ad, const Json&) {
    if (ad == "yuklendi") {
      std::vector<std::string> a{program, "quvana://oda/abc?x=1"};
      if (ikinci_arka) a.push_back("--arka");
      // g_spawn_sync blocks until the second process ends, and that process needs this instance's
      // event loop to take its arguments, so waiting on the main thread could deadlock. The
      // argument list is copied because the callback returns first.
      std::thread([this, a, &cikis_kodu] {
        std::vector<char*> argv;
        // The pointers lead into the thread's own copy of the strings, which stays alive
        // throughout the spawn call.
        for (auto& s : a) argv.push_back(const_cast<char*>(s.c_str()));
        argv.push_back(nullptr);
        gint durum = -1;
        g_spawn_sync(nullptr, argv.data(), nullptr, G_SPAWN_DEFAULT, nullptr, nullptr, nullptr, nullptr, &durum,
                     nullptr);
        // Goes back to the main thread, so cikis_kodu and raporlar are touched by one thread only.
        Uygulama::ana_is([this, durum, &cikis_kodu] {
          cikis_kodu = WIFEXITED(durum) ? WEXITSTATUS(durum) : -2;
          // The exit and the "derin" report may come in either order, and whichever is last ends
          // the run: this line when the report was first, the check in the callback when the exit
          // was.
          if (raporlar.count("derin")) sonra(300, [] { Uygulama::ornek()->cikis(0); });
        });
      }).detach();
    }
    if (ad == "derin" && cikis_kodu != -1) sonra(300, [&u] { u.cikis(0); });
  };
  // The first instance always starts in the background, so a visible window at the end can only
  // come from the second start.
  ASSERT_EQ(baslat({"--arka"}), 0);
  EXPECT_EQ(cikis_kodu, 0);
  ASSERT_TRUE(raporlar.count("derin"));
  // Only the deep link reaches the page; --arka must not appear beside it.
  EXPECT_EQ(raporlar["derin"], Json::array({"quvana://oda/abc?x=1"}));
  EXPECT_EQ(ARKADA.load(), ikinci_arka);
  EXPECT_EQ(PENCERE_GOSTERILDI.load(), !ikinci_arka);
}

INSTANTIATE_TEST_SUITE_P(Durum, IkinciBaslatma, ::testing::Values(false, true),
                         [](const auto& i) { return i.param ? std::string("Arka") : std::string("Normal"); });

TEST_F(Masaustu, CloseHidesAndTheSamePageComesBack) {
  yedek = std::chrono::milliseconds(60000);
  bool gizlendi = false, hala_var = false, geri_geldi = false;
  rapor_gelince = [&](Uygulama& u, const std::string& ad, const Json&) {
    if (ad == "yuklendi") {
      auto* p = u.pencere("main");
      // The close request is handled later by the event loop, so the hidden state has to be polled
      // for.
      gtk_window_close(GTK_WINDOW(p->gtk()));
      olunca([p] { return !p->gorunur_mu(); }, [&, p] {
        gizlendi = !p->gorunur_mu();
        // The same pointer under the same name shows that the window was hidden and not destroyed
        // and rebuilt.
        hala_var = u.pencere("main") == p;
        pencereyi_goster(u);  // what the tray's "show" does
        geri_geldi = p->gorunur_mu();
        // Asks the living page for its identity; the "kimlik" report that answers ends the run.
        u.yay("test-kimlik-sor", nullptr);
      });
    }
    if (ad == "kimlik") u.cikis(0);
  };
  ASSERT_EQ(baslat({}), 0);
  EXPECT_TRUE(gizlendi);
  EXPECT_TRUE(hala_var);
  EXPECT_TRUE(geri_geldi);
  EXPECT_EQ(raporlar["kimlik"], raporlar["yuklendi"]["kimlik"]);  // not reloaded
}

// The window's icon as other X clients see it: the first image of _NET_WM_ICON as ARGB words.
std::vector<std::uint32_t> pencere_simgesi(GtkWidget* w) {
  // Result layout: width, height, then width * height pixels. It stays empty when the connection,
  // the atom or the property can't be had.
  std::vector<std::uint32_t> r;
  // A separate connection sees only what the X server really holds, not what GTK has cached or
  // queued.
  xcb_connection_t* b = xcb_connect(nullptr, nullptr);
  // A failed connection object must still be released with xcb_disconnect.
  if (xcb_connection_has_error(b)) return xcb_disconnect(b), r;
  auto* atom = xcb_intern_atom_reply(b, xcb_intern_atom(b, 0, 12, "_NET_WM_ICON"), nullptr);
  if (atom) {
    auto xid = xcb_window_t(gdk_x11_window_get_xid(gtk_widget_get_window(w)));
    // The length is counted in 32-bit units, so up to 4 MiB are read.
    auto* c = xcb_get_property_reply(b, xcb_get_property(b, 0, xid, atom->atom, XCB_ATOM_CARDINAL, 0, 1 << 20), nullptr);
    if (c) {
      auto* v = static_cast<const std::uint32_t*>(xcb_get_property_value(c));
      std::size_t n = std::size_t(xcb_get_property_value_length(c)) / 4;
      // Guards against a truncated property before copying: 64 x 64 needs 2 + 4096 = 4098 words.
      // Further images after the first are dropped. The copy is needed because v points into the
      // reply, which is freed next.
      if (n >= 2 && n >= 2 + std::size_t(v[0]) * v[1]) r.assign(v, v + 2 + std::size_t(v[0]) * v[1]);
      std::free(c);
    }
    std::free(atom);
  }
  xcb_disconnect(b);
  return r;
}

TEST_F(Masaustu, DynamicIconBecomesTheWindowIcon) {
  yedek = std::chrono::milliseconds(60000);
  // Four colour bands with varying alpha, so a channel or row mix-up shows.
  Json rgba = Json::array();
  std::vector<std::uint32_t> beklenen{64, 64};
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      // With 64 steps of 4 the largest value is 252, so no channel wraps.
      std::uint8_t r = std::uint8_t(y * 4), g = std::uint8_t(x * 4), bl = std::uint8_t(y < 32 ? 200 : 17),
                   a = std::uint8_t(x < 32 ? 255 : 128);
      rgba.insert(rgba.end(), {r, g, bl, a});
      // Input bytes are in the order R, G, B, A, while the property holds ARGB words: the pixel at
      // x = 1, y = 1 is 4, 4, 200, 255 and becomes 0xFF0404C8.
      beklenen.push_back(std::uint32_t(a) << 24 | std::uint32_t(r) << 16 | std::uint32_t(g) << 8 | bl);
    }
  std::vector<std::uint32_t> once, sonra_;
  Json yanlis, dogru;
  rapor_gelince = [&](Uygulama& u, const std::string& ad, const Json&) {
    if (ad != "yuklendi") return;
    auto* w = u.pencere("main")->gtk();
    once = pencere_simgesi(w);
    komut(u, "main", "set_app_dynamic_icon", {{"rgbaBytes", Json::array({1, 2, 3})}, {"width", 64}, {"height", 64}},
          [&, w, rgba](Cevap c) {
            // Three bytes are sent where 64 * 64 * 4 = 16384 are needed. The command still answers
            // null and not an error, so the unchanged icon is the only sign of the refusal.
            yanlis = c.cins == Cevap::Cins::hata ? Json(c.hata) : c.deger;
            EXPECT_EQ(pencere_simgesi(w), once);  // a wrong pixel count changes nothing
            komut(u, "main", "set_app_dynamic_icon", {{"rgbaBytes", rgba}, {"width", 64}, {"height", 64}}, [&, w](Cevap c2) {
              dogru = c2.cins == Cevap::Cins::hata ? Json(c2.hata) : c2.deger;
              // The new property reaches the server some time after the answer, so the icon is
              // polled until it differs from the first one.
              olunca([&, w] { return pencere_simgesi(w) != once; }, [&, w] {
                sonra_ = pencere_simgesi(w);
                u.cikis(0);
              });
            });
          });
  };
  ASSERT_EQ(baslat({}), 0) << "timed out";
  EXPECT_TRUE(yanlis.is_null()) << yanlis.dump();
  EXPECT_TRUE(dogru.is_null()) << dogru.dump();
  EXPECT_EQ(sonra_, beklenen);
}

TEST_F(Masaustu, OutsideAddressesGoToTheOpenerAndTheWindowStaysOnTheApp) {
  senaryo = "gezinti";
  yedek = std::chrono::milliseconds(60000);
  int yukleme = 0;
  std::string adres_sonra;
  rapor_gelince = [&](Uygulama& u, const std::string& ad, const Json&) {
    // Only the first load starts the sequence; if the page were loaded again, its report would not
    // restart it.
    if (ad != "yuklendi" || ++yukleme > 1) return;
    u.yay("test-bag-tikla", "https://example.org/bag");
    // The second navigation waits for the first address to arrive, which fixes the order compared
    // at the end.
    olunca([&] { return acilanlar.size() >= 1; }, [&] {
      u.yay("test-adrese-git", "https://example.org/git");
      olunca([&] { return acilanlar.size() >= 2; }, [&] {
        // Leaves time for an unwanted navigation to take effect before the address is read.
        sonra(300, [&] {
          adres_sonra = u.pencere("main")->adres();
          u.cikis(0);
        });
      });
    });
  };
  ASSERT_EQ(baslat({}), 0);
  EXPECT_EQ(acilanlar, (std::vector<std::string>{"https://example.org/bag", "https://example.org/git"}));
  EXPECT_TRUE(adres_sonra.starts_with("qvapp://localhost/")) << adres_sonra;
}

TEST_F(Masaustu, FocusOfTheVisibleWindowEndsAKeptBackStart) {
  senaryo = "hazir";
  yedek = std::chrono::milliseconds(60000);
  bool gizliydi = false;
  rapor_gelince = [&](Uygulama& u, const std::string& ad, const Json&) {
    if (ad != "hazir") return;
    // Read before the focus event, to prove that the flag was set and that the event is what
    // cleared it.
    gizliydi = WEBVIEW_GIZLI;
    // The handler is called directly, so the outcome doesn't depend on a window manager giving
    // focus.
    on_window_event(*u.pencere("main"), pencere::PencereOlayi::odak_kazandi);
    u.cikis(0);
  };
  ASSERT_EQ(baslat({"--arka"}), 0);
  EXPECT_TRUE(gizliydi);
  EXPECT_FALSE(WEBVIEW_GIZLI.load());
  EXPECT_FALSE(ARKADA.load());
  EXPECT_TRUE(PENCERE_GOSTERILDI.load());
}

// Typing quickly and clicking at once on a slow page: the click waits for the typed keys,
// so the field holds every one of them when the click acts.
TEST_F(Masaustu, AClickRightAfterTypingActsOnEveryTypedKey) {
  if (!g_find_program_in_path("xdotool")) GTEST_SKIP() << "no xdotool";
  // A display of its own: on the shared one another suite's window may take the keys or the click.
  OzelEkran ekran;
  ASSERT_FALSE(ekran.ad.empty()) << "Xvfb did not start";
  senaryo = "tuslar";
  yedek = std::chrono::milliseconds(60000);
  rapor_gelince = [](Uygulama& u, const std::string& ad, const Json&) {
    if (ad == "tuslar") {
      u.cikis(0);
      return;
    }
    if (ad != "tus_hazir") return;
    // the lower half of the page is the button
    GtkWidget* web = GTK_WIDGET(u.pencere("main")->web());
    // xdotool needs screen coordinates, so the position within the view is added to the view's
    // origin. A 1280x800 view at 0,0 gives 640,600.
    gint x = 0, y = 0;
    gdk_window_get_origin(gtk_widget_get_window(web), &x, &y);
    x += gtk_widget_get_allocated_width(web) / 2;
    y += gtk_widget_get_allocated_height(web) * 3 / 4;
    // One shell chain keeps the gap between the last key and the click as small as possible, and a
    // failing step stops those after it.
    std::string betik = "xdotool mousemove " + std::to_string(x) + " " + std::to_string(y) +
                        " && xdotool type --delay 5 abcdefgh3 && xdotool click 1";
    const gchar* arg[] = {"sh", "-c", betik.c_str(), nullptr};
    // Must not wait for the shell: the keys and the click can only be handled once this callback
    // has returned to the event loop.
    ASSERT_TRUE(g_spawn_async(nullptr, const_cast<gchar**>(arg), nullptr, G_SPAWN_SEARCH_PATH, nullptr, nullptr,
                              nullptr, nullptr));
  };
  ASSERT_EQ(baslat({}), 0) << "timed out";
  EXPECT_EQ(raporlar["tuslar"], "abcdefgh3");
}

// The notification window: a card before the page is ready stays in the main page; after
// it, the card reaches the window, which sits on the lower right corner of the screen;
// a click on it brings the main window up and reports the card to the main page.
TEST_F(Masaustu, NotificationWindowTakesCardsOnceReadyAndAClickBringsTheAppUp) {
  senaryo = "bildirim";
  yedek = std::chrono::milliseconds(600000);
  // Text chosen to break any unescaped path into the page: quotes that close a call, a closing
  // script tag, the line separator U+2028 and control characters. The explicit length 8 keeps the
  // part after the leading NUL, which would otherwise end the string.
  const Json tuhaf = {{"id", "b1"},
                      {"tur", "dm"},
                      {"baslik", "\"}); window.kotu=1; ({\""},
                      {"govde", "</script><script>window.kotu=2</script> 'tek' \"cift\" \xe2\x80\xa8" +
                                    std::string("\0\x01\x07\x1b[31m", 8)},
                      {"siyahBeyaz", false},
                      {"sureSn", 6},
                      {"zaman", 1}};
  // Empty until the answer arrives, so a missing answer can't be mistaken for false.
  std::optional<Json> once, sonra;
  struct Geometri {
    int x = -1, y = -1, w = -1, h = -1;
  } g, beklenen;
  bool gorunurdu = false, odaklanmaz = false, kenarsiz = false, gorev_cubugunda_degil = false, boyutlanmaz = false;
  bool ana_gizlendi = false, ana_geri = false;
  std::string baslik;
  int yuklenen = 0;
  auto hazirsa = [&](Uygulama& u) {
    // The two pages may finish loading in either order; the second report is the one that goes on.
    if (++yuklenen < 2) return;  // both pages
    // The first card is sent while the notification page hasn't yet been told to get ready. That
    // event goes out only after the answer, so the answer can't depend on timing.
    komut(u, "main", "bildirim_gonder", {{"bildirim", tuhaf}}, [&u, &once](pencere::Cevap c) {
      once = c.cins == pencere::Cevap::Cins::hata ? Json(c.hata) : c.deger;
      u.yay("test-bildirim-hazir-ol", nullptr);
    });
  };
  rapor_gelince = [&](Uygulama& u, const std::string& ad, const Json& veri) {
    if (ad == "yuklendi" || ad == "bildirim_yuklendi") hazirsa(u);
    if (ad == "bildirim_hazir")
      komut(u, "main", "bildirim_gonder", {{"bildirim", tuhaf}},
            [&sonra](pencere::Cevap c) { sonra = c.cins == pencere::Cevap::Cins::hata ? Json(c.hata) : c.deger; });
    if (ad == "kart") {
      auto* p = u.pencere("bildirim");
      GdkMonitor* m = gdk_display_get_monitor_at_point(gtk_widget_get_display(p->gtk()), 0, 0);
      GdkRectangle r;
      gdk_monitor_get_workarea(m, &r);
      // The lower right corner of the work area: for 1280x800 at 0,0 it is x = 1280 - 392 = 888
      // and y = 800 - 126 = 674.
      beklenen = {r.x + r.width - 392, r.y + r.height - 126, 392, 126};
      // The X server places the window a moment later.
      olunca(
          [&, p] {
            // Null until the GTK window is realized; the poll then simply tries again.
            GdkWindow* w = gtk_widget_get_window(p->gtk());
            if (!w) return false;
            gdk_window_get_origin(w, &g.x, &g.y);
            g.w = gdk_window_get_width(w);
            g.h = gdk_window_get_height(w);
            return g.x == beklenen.x && g.y == beklenen.y && g.w == beklenen.w && g.h == beklenen.h;
          },
          [&, p, veri] {
            GtkWindow* w = GTK_WINDOW(p->gtk());
            gorunurdu = p->gorunur_mu();
            odaklanmaz = !gtk_window_get_accept_focus(w) && !gtk_window_get_focus_on_map(w);
            kenarsiz = !gtk_window_get_decorated(w);
            gorev_cubugunda_degil = gtk_window_get_skip_taskbar_hint(w);
            boyutlanmaz = !gtk_window_get_resizable(w);
            baslik = p->baslik();
            auto* ana = u.pencere("main");
            // Hidden first, so that its being visible in the "tiklandi" step can only be the
            // effect of the click.
            ana->gizle();
            ana_gizlendi = !ana->gorunur_mu();
            u.yay("test-bildirim-tikla", veri["kart"]["id"]);
          });
    }
    if (ad == "tiklandi") {
      ana_geri = u.pencere("main")->gorunur_mu();
      u.cikis(0);
    }
  };
  ASSERT_EQ(baslat({}), 0) << "timed out";
  // false means the card was left to the main page, true that the notification window took it.
  EXPECT_EQ(once, Json(false));
  EXPECT_EQ(sonra, Json(true));
  ASSERT_TRUE(raporlar.count("kart"));
  // The card arrives as the same value, and the page shows it as text.
  EXPECT_EQ(raporlar["kart"]["kart"], tuhaf);
  EXPECT_EQ(raporlar["kart"]["metin"], tuhaf["baslik"].get<std::string>() + "|" + tuhaf["govde"].get<std::string>());
  EXPECT_EQ(raporlar["kart"]["ogeler"], 1);
  EXPECT_EQ(raporlar["kart"]["kutu"], nullptr);
  EXPECT_EQ(g.x, beklenen.x);
  EXPECT_EQ(g.y, beklenen.y);
  EXPECT_EQ(g.w, 392);
  EXPECT_EQ(g.h, 126);
  EXPECT_TRUE(gorunurdu);
  EXPECT_TRUE(odaklanmaz);
  EXPECT_TRUE(kenarsiz);
  EXPECT_TRUE(gorev_cubugunda_degil);
  EXPECT_TRUE(boyutlanmaz);
  EXPECT_EQ(baslik, "Quvana Bildirimleri");
  EXPECT_TRUE(ana_gizlendi);
  EXPECT_TRUE(ana_geri);
  EXPECT_EQ(raporlar["tiklandi"], "b1");
  EXPECT_TRUE(PENCERE_GOSTERILDI.load());
  std::string log = debug_log();
  // Each entry is searched as a substring, so the first one can stop in the middle of the browser
  // arguments.
  for (const std::string& satir : std::vector<std::string>{
           "[BILDIRIM] pencere kuruldu (arguman: \"--use-fake-ui-for-media-stream", "[BILDIRIM] sayfa started: qvapp://localhost/bildirim.html",
        "[BILDIRIM] sayfa finished: qvapp://localhost/bildirim.html", "[BILDIRIM] pencere hazir degil; kutu ana pencerede",
        "[BILDIRIM] pencere hazir (sayfa calisiyor)",
        "[BILDIRIM] kutu: 392x126 @ " + std::to_string(beklenen.x) + "," + std::to_string(beklenen.y) + " gorunur=true"})
    EXPECT_NE(log.find(satir), std::string::npos) << satir << "\n" << log;
}

}  // namespace

// A page that keeps taking its web process down is reloaded three times a minute at most.
TEST(WebSureci, ReloadsAreLimitedWithinAMinute) {
  using S = std::chrono::steady_clock;
  // A fixed starting point in place of the real clock lets the test cover 200 seconds without
  // waiting.
  const S::time_point t0{};
  // Carried from row to row, so each verdict depends on the deaths before it and the rows can't be
  // reordered.
  std::vector<S::time_point> olumler;
  // Three deaths at 0, 10 and 20 s use up the minute, so 30 is refused. At 75 those at 0 and 10
  // are over a minute old and a reload is allowed again. At 76 the deaths at 20, 30 and 75 fill
  // the minute, which shows that a refused death counts too. By 200 all have expired.
  const std::vector<std::pair<int, bool>> satirlar = {{0, true}, {10, true}, {20, true}, {30, false},
                                                      {75, true}, {76, false}, {200, true}};
  for (auto [sn, izin] : satirlar)
    EXPECT_EQ(yeniden_yuklensin_mi(olumler, t0 + std::chrono::seconds(sn)), izin) << sn << " s";
}
