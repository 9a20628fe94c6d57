// The run command as a user meets it: scripts/run.sh on this build tree, in a
// network namespace of its own (so its fixed ports are its own) under the
// test display. Its traffic stays on this machine, and quitting from the tray
// ends it with nothing left behind.
#include "surec.hpp"

#include <gio/gio.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using surec::bekle;
using surec::oku;

namespace {

const fs::path KAYNAK = fs::path(QUVANA_TESTDATA).parent_path();

bool komut_var(const std::string& komut) { return std::system((komut + " >/dev/null 2>&1").c_str()) == 0; }

// Clicks the tray menu item labelled `etiket` of the program `sahip` over its
// session bus, as a panel would. Empty on success, else what went wrong.
std::string tepside_tikla(const std::string& adres, pid_t sahip, const std::string& etiket) {
  GError* e = nullptr;
  GDBusConnection* c = g_dbus_connection_new_for_address_sync(
      adres.c_str(),
      GDBusConnectionFlags(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT | G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
      nullptr, nullptr, &e);
  if (!c) {
    std::string h = e->message;
    g_error_free(e);
    return h;
  }
  auto cagir = [&](const char* hedef, const char* yol, const char* arayuz, const char* yontem, GVariant* arg,
                   const char* tur) {
    GVariant* r = g_dbus_connection_call_sync(c, hedef, yol, arayuz, yontem, arg, G_VARIANT_TYPE(tur),
                                              G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, nullptr);
    return r;
  };
  std::string hata = "no tray menu of pid " + std::to_string(sahip) + " on the bus";
  GVariant* adlar = cagir("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "ListNames",
                          nullptr, "(as)");
  GVariantIter* it = nullptr;
  const char* ad = nullptr;
  if (adlar) g_variant_get(adlar, "(as)", &it);
  while (it && g_variant_iter_next(it, "&s", &ad)) {
    if (ad[0] != ':') continue;
    GVariant* p = cagir("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                        "GetConnectionUnixProcessID", g_variant_new("(s)", ad), "(u)");
    guint32 pid = 0;
    if (p) {
      g_variant_get(p, "(u)", &pid);
      g_variant_unref(p);
    }
    if (pid != guint32(sahip)) continue;
    const char* menu = "/org/ayatana/NotificationItem/main_tray/Menu";
    const char* etiketler[] = {"label", nullptr};
    GVariant* duzen = cagir(ad, menu, "com.canonical.dbusmenu", "GetLayout",
                            g_variant_new("(ii^as)", 0, -1, etiketler), "(u(ia{sv}av))");
    if (!duzen) continue;
    GVariant* kok = g_variant_get_child_value(duzen, 1);
    GVariant* cocuklar = g_variant_get_child_value(kok, 2);
    std::optional<gint32> kimlik;
    for (gsize i = 0; i < g_variant_n_children(cocuklar) && !kimlik; ++i) {
      GVariant* sarili = g_variant_get_child_value(cocuklar, i);
      GVariant* oge = g_variant_get_variant(sarili);
      gint32 id = 0;
      GVariant* ozellikler = nullptr;
      GVariant* alt = nullptr;
      g_variant_get(oge, "(i@a{sv}@av)", &id, &ozellikler, &alt);
      const char* yazi = nullptr;
      if (g_variant_lookup(ozellikler, "label", "&s", &yazi) && etiket == yazi) kimlik = id;
      g_variant_unref(ozellikler);
      g_variant_unref(alt);
      g_variant_unref(oge);
      g_variant_unref(sarili);
    }
    g_variant_unref(cocuklar);
    g_variant_unref(kok);
    g_variant_unref(duzen);
    if (!kimlik) {
      hata = "no item " + etiket + " in the tray menu";
      continue;
    }
    GVariant* r = cagir(ad, menu, "com.canonical.dbusmenu", "Event",
                        g_variant_new("(isvu)", *kimlik, "clicked", g_variant_new_int32(0), guint32(0)), "()");
    if (r) {
      g_variant_unref(r);
      hata.clear();
    } else {
      hata = "the click was refused";
    }
    break;
  }
  if (it) g_variant_iter_free(it);
  if (adlar) g_variant_unref(adlar);
  g_object_unref(c);
  return hata;
}

// One `make run` (scripts/run.sh) on this build tree, with its own state and
// data folders; traced, every process's outgoing connects and sends go to iz().
class Calistirma {
 public:
  explicit Calistirma(bool izle = false) {
    char sablon[] = "/tmp/quvana-calistirma.XXXXXX";
    if (!mkdtemp(sablon)) return;
    dizin = sablon;
    // The run command sets the engine's network settings, its port and the session bus itself.
    auto ortam = surec::ortam(
        {"XDG_STATE_HOME", "XDG_DATA_HOME", "LOCALAPPDATA", "QUVANA_MOTOR_PORTU", "QUVANA_STUN_SUNUCULARI",
         "QUVANA_LAN_YOKLAMA", "DBUS_SESSION_BUS_ADDRESS", "ASAN_OPTIONS"},
        {"XDG_STATE_HOME=" + (dizin / "durum").string(), "XDG_DATA_HOME=" + (dizin / "veri").string(),
         "QUVANA_RUN_AGACI=" QUVANA_BUILD_DIR,
         "QV_DEBUG=1",  // the page's console goes to the output
         "WEBKIT_DISABLE_COMPOSITING_MODE=1",
         // A traced process cannot be stopped by the leak checker; leaks are not this suite's subject.
         "ASAN_OPTIONS=detect_leaks=0"});
    std::vector<std::string> arg = {"unshare", "-n", "--", "bash", "-c", "ip link set lo up && exec \"$@\"", "bash"};
    if (izle)
      arg.insert(arg.end(), {"strace", "-f", "--seccomp-bpf", "-qq", "-s", "0", "-e", "signal=none", "-e",
                             "trace=connect,sendto,sendmsg,sendmmsg", "-o", iz().string()});
    arg.push_back((KAYNAK / "scripts" / "run.sh").string());
    pid = surec::baslat(arg, ortam, dizin / "cikti.txt", true);
  }
  ~Calistirma() {
    if (pid > 0 && !bitti) {
      kill(-pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
    // Whatever is left came back to this process: end it and reap it.
    for (pid_t p : kalanlar()) kill(p, SIGKILL);
    bekle([] { return waitpid(-1, nullptr, WNOHANG) < 0; }, 10s);
    if (!dizin.empty()) fs::remove_all(dizin);
  }

  std::string cikti() const { return oku(dizin / "cikti.txt"); }
  fs::path iz() const { return dizin / "iz.txt"; }
  std::string motor_gunlugu() const { return oku(dizin / "durum" / "Quvana" / "QuvanaDesktop" / "engine.log"); }

  // Up: the engine's network opened and the page had its pong.
  bool acildi() const {
    return bekle(
        [&] {
          return motor_gunlugu().find("[udp] UDP ") != std::string::npos &&
                 cikti().find(">>> [motor] baglandi, pong alindi") != std::string::npos;
        },
        180s);
  }

  // The desktop program of this run (the one whose state folder is ours).
  std::optional<pid_t> masaustu() const {
    for (auto& r : surec::tablo())
      if (r.ad == "quvana-desktop" && surec::ortam_degeri(r.pid, "XDG_STATE_HOME") == (dizin / "durum").string())
        return r.pid;
    return std::nullopt;
  }

  std::string tepsiden_cik() const {
    auto m = masaustu();
    if (!m) return "quvana-desktop is not running";
    auto adres = surec::ortam_degeri(*m, "DBUS_SESSION_BUS_ADDRESS");
    if (!adres) return "quvana-desktop has no session bus";
    std::string hata;
    bekle([&] { return (hata = tepside_tikla(*adres, *m, "Çıkış")).empty(); }, 60s);
    return hata;
  }

  // Waits for the run command to return; its exit status.
  std::optional<int> donus(std::chrono::seconds sure) {
    int durum = 0;
    if (!bekle([&] { return waitpid(pid, &durum, WNOHANG) == pid; }, sure)) return std::nullopt;
    bitti = true;
    return WIFEXITED(durum) ? WEXITSTATUS(durum) : 128 + WTERMSIG(durum);
  }

  // Processes of the run still alive (they are this process's children by now).
  static std::vector<pid_t> kalanlar() { return surec::cocuklar(getpid()); }

  fs::path dizin;
  pid_t pid = -1;
  bool bitti = false;
};

// One destination of an outgoing connect or send in the trace.
struct Hedef {
  std::string adres;
  int port = 0;
  std::string satir;
};

// Every IPv4/IPv6 destination in an strace log of connect/sendto/sendmsg/sendmmsg;
// a line naming an address family of the internet in another form counts as unread.
std::vector<Hedef> hedefler(const std::string& iz, std::vector<std::string>& okunamayan) {
  static const std::regex v4(R"re(sa_family=AF_INET, sin_port=htons\((\d+)\), sin_addr=inet_addr\("([0-9.]+)"\))re");
  static const std::regex v6(
      R"re(sa_family=AF_INET6, sin6_port=htons\((\d+)\), sin6_flowinfo=[^,]+, inet_pton\(AF_INET6, "([^"]+)")re");
  std::vector<Hedef> v;
  std::istringstream s(iz);
  std::string satir;
  while (std::getline(s, satir)) {
    if (satir.find("AF_INET") == std::string::npos) continue;
    bool bulundu = false;
    for (const auto* r : {&v4, &v6})
      for (auto i = std::sregex_iterator(satir.begin(), satir.end(), *r); i != std::sregex_iterator(); ++i) {
        v.push_back({(*i)[2], std::stoi((*i)[1]), satir});
        bulundu = true;
      }
    if (!bulundu) okunamayan.push_back(satir);
  }
  return v;
}

bool bu_makine(const std::string& adres) {
  return adres.rfind("127.", 0) == 0 || adres == "::1" || adres.rfind("::ffff:127.", 0) == 0;
}

bool izlenebilir() { return komut_var("unshare -n true") && komut_var("ip -V"); }

}  // namespace

// Traced from the first process on: the run, the engine started through the
// shell included, connects and sends only to this machine and looks up no
// names, and the engine learns its outside address from quvana-sunucu's STUN.
TEST(Calistirma, MakeRunSendsNothingOffTheMachine) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
  if (!izlenebilir() || !komut_var("strace -V")) GTEST_SKIP() << "needs unshare, ip and strace";
  ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
  Calistirma izli(true);
  ASSERT_GT(izli.pid, 0);
  ASSERT_TRUE(izli.acildi()) << izli.cikti() << izli.motor_gunlugu();
  const std::string gunluk = izli.motor_gunlugu();
  EXPECT_TRUE(std::regex_search(gunluk, std::regex(R"(\[udp\] UDP \d+ acildi; dis adres Some\(127\.0\.0\.1:\d+\))")))
      << gunluk;
  EXPECT_EQ(izli.tepsiden_cik(), "");
  EXPECT_TRUE(izli.donus(60s)) << izli.cikti();

  std::vector<std::string> okunamayan;
  const auto h = hedefler(oku(izli.iz()), okunamayan);
  EXPECT_TRUE(okunamayan.empty()) << okunamayan.front();
  bool stun = false, motor = false;
  for (const auto& x : h) {
    EXPECT_TRUE(bu_makine(x.adres)) << x.satir;
    EXPECT_NE(x.port, 53) << "name lookup: " << x.satir;
    stun |= x.adres == "127.0.0.1" && x.port == 3478;
    motor |= x.adres == "127.0.0.1" && x.port == 7849;
  }
  // The trace saw the engine's probe and the page reaching the engine.
  EXPECT_TRUE(stun);
  EXPECT_TRUE(motor);
}

// Quitting from the tray ends the run command: it returns, and nothing it
// started (backend, app, engine, web processes, display services) is left.
TEST(Calistirma, QuittingFromTheTrayReturnsWithNothingLeft) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
  if (!izlenebilir()) GTEST_SKIP() << "needs unshare and ip";
  ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
  Calistirma c;
  ASSERT_GT(c.pid, 0);
  ASSERT_TRUE(c.acildi()) << c.cikti() << c.motor_gunlugu();
  const auto veri = fs::status(c.dizin / "veri" / "quvana-sunucu").permissions();
  EXPECT_EQ(veri & fs::perms::all, fs::perms::owner_all);

  ASSERT_EQ(c.tepsiden_cik(), "");
  EXPECT_EQ(c.donus(60s), 0) << c.cikti();
  std::vector<pid_t> kalan;
  EXPECT_TRUE(bekle(
      [&] {
        while (waitpid(-1, nullptr, WNOHANG) > 0) {
        }
        kalan = Calistirma::kalanlar();
        return kalan.empty();
      },
      15s))
      << "left: " << oku("/proc/" + std::to_string(kalan.empty() ? 0 : kalan[0]) + "/cmdline");
}
