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
#include <fstream>
#include <functional>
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

// A connection to a bus by its address; null (and `hata` set) when it cannot be made.
GDBusConnection* bus_baglan(const std::string& adres, std::string& hata) {
  GError* e = nullptr;
  GDBusConnection* c = g_dbus_connection_new_for_address_sync(
      adres.c_str(),
      GDBusConnectionFlags(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT | G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
      nullptr, nullptr, &e);
  if (!c) {
    hata = e->message;
    g_error_free(e);
  }
  return c;
}

GVariant* cagir(GDBusConnection* c, const char* hedef, const char* yol, const char* arayuz, const char* yontem,
                GVariant* arg, const char* tur) {
  return g_dbus_connection_call_sync(c, hedef, yol, arayuz, yontem, arg, G_VARIANT_TYPE(tur), G_DBUS_CALL_FLAGS_NONE,
                                     5000, nullptr, nullptr);
}

// The names on a bus.
std::vector<std::string> bus_adlari(GDBusConnection* c) {
  std::vector<std::string> v;
  GVariant* adlar =
      cagir(c, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "ListNames", nullptr, "(as)");
  if (!adlar) return v;
  GVariantIter* it = nullptr;
  const char* ad = nullptr;
  g_variant_get(adlar, "(as)", &it);
  while (g_variant_iter_next(it, "&s", &ad)) v.emplace_back(ad);
  g_variant_iter_free(it);
  g_variant_unref(adlar);
  return v;
}

// One item of a tray menu as a panel reads it.
struct TepsiOgesi {
  gint32 kimlik = 0;
  std::string etiket;
  bool etkin = true;
};

const char* const TEPSI_MENUSU = "/org/ayatana/NotificationItem/main_tray/Menu";

// The bus name holding the tray menu of the program `sahip`, and its top items.
std::optional<std::pair<std::string, std::vector<TepsiOgesi>>> tepsi_menusu(GDBusConnection* c, pid_t sahip) {
  for (const auto& ad : bus_adlari(c)) {
    if (ad[0] != ':') continue;
    GVariant* p = cagir(c, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                        "GetConnectionUnixProcessID", g_variant_new("(s)", ad.c_str()), "(u)");
    guint32 pid = 0;
    if (p) {
      g_variant_get(p, "(u)", &pid);
      g_variant_unref(p);
    }
    if (pid != guint32(sahip)) continue;
    const char* ozellik_adlari[] = {"label", "enabled", nullptr};
    GVariant* duzen = cagir(c, ad.c_str(), TEPSI_MENUSU, "com.canonical.dbusmenu", "GetLayout",
                            g_variant_new("(ii^as)", 0, -1, ozellik_adlari), "(u(ia{sv}av))");
    if (!duzen) continue;
    std::vector<TepsiOgesi> ogeler;
    GVariant* kok = g_variant_get_child_value(duzen, 1);
    GVariant* cocuklar = g_variant_get_child_value(kok, 2);
    for (gsize i = 0; i < g_variant_n_children(cocuklar); ++i) {
      GVariant* sarili = g_variant_get_child_value(cocuklar, i);
      GVariant* oge = g_variant_get_variant(sarili);
      GVariant* ozellikler = nullptr;
      GVariant* alt = nullptr;
      TepsiOgesi o;
      g_variant_get(oge, "(i@a{sv}@av)", &o.kimlik, &ozellikler, &alt);
      const char* yazi = nullptr;
      if (g_variant_lookup(ozellikler, "label", "&s", &yazi)) o.etiket = yazi;
      gboolean etkin = TRUE;  // absent means enabled
      if (g_variant_lookup(ozellikler, "enabled", "b", &etkin)) o.etkin = etkin;
      ogeler.push_back(o);
      g_variant_unref(ozellikler);
      g_variant_unref(alt);
      g_variant_unref(oge);
      g_variant_unref(sarili);
    }
    g_variant_unref(cocuklar);
    g_variant_unref(kok);
    g_variant_unref(duzen);
    return std::make_pair(ad, std::move(ogeler));
  }
  return std::nullopt;
}

// The labels of the tray menu of the program `sahip`, in order; empty without one.
std::vector<std::string> tepsi_etiketleri(const std::string& adres, pid_t sahip) {
  std::string hata;
  GDBusConnection* c = bus_baglan(adres, hata);
  std::vector<std::string> v;
  if (!c) return v;
  if (auto m = tepsi_menusu(c, sahip))
    for (const auto& o : m->second) v.push_back(o.etiket);
  g_object_unref(c);
  return v;
}

// Clicks the tray menu item labelled `etiket` of the program `sahip` over its
// session bus, as a panel would. Empty on success, else what went wrong.
std::string tepside_tikla(const std::string& adres, pid_t sahip, const std::string& etiket) {
  std::string hata;
  GDBusConnection* c = bus_baglan(adres, hata);
  if (!c) return hata;
  hata = "no tray menu of pid " + std::to_string(sahip) + " on the bus";
  if (auto m = tepsi_menusu(c, sahip)) {
    hata = "no item " + etiket + " in the tray menu";
    for (const auto& o : m->second) {
      if (o.etiket != etiket) continue;
      if (!o.etkin) {
        hata = "the item " + etiket + " is disabled";
        break;
      }
      GVariant* r = cagir(c, m->first.c_str(), TEPSI_MENUSU, "com.canonical.dbusmenu", "Event",
                          g_variant_new("(isvu)", o.kimlik, "clicked", g_variant_new_int32(0), guint32(0)), "()");
      if (r) g_variant_unref(r);
      hata = r ? "" : "the click was refused";
      break;
    }
  }
  g_object_unref(c);
  return hata;
}

// Clicks the first element of the page named `ad` (its accessible name, spaces
// trimmed) through the accessibility bus of the session at `adres`, as assistive
// technology would; with `tikla` false only finds it. Empty on success, else what
// went wrong.
std::string sayfada_tikla(const std::string& adres, const std::string& ad, bool tikla = true) {
  std::string hata;
  GDBusConnection* oturum = bus_baglan(adres, hata);
  if (!oturum) return hata;
  GVariant* a = cagir(oturum, "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", nullptr, "(s)");
  g_object_unref(oturum);
  if (!a) return "no accessibility bus";
  const char* a11y = nullptr;
  g_variant_get(a, "(&s)", &a11y);
  GDBusConnection* c = bus_baglan(a11y, hata);
  g_variant_unref(a);
  if (!c) return hata;

  auto metin_ozelligi = [&](const std::string& hedef, const std::string& yol, const char* ozellik) {
    std::string m;
    GVariant* r = cagir(c, hedef.c_str(), yol.c_str(), "org.freedesktop.DBus.Properties", "Get",
                        g_variant_new("(ss)", "org.a11y.atspi.Accessible", ozellik), "(v)");
    if (!r) return m;
    GVariant* v = nullptr;
    g_variant_get(r, "(v)", &v);
    if (g_variant_is_of_type(v, G_VARIANT_TYPE_STRING)) m = g_variant_get_string(v, nullptr);
    g_variant_unref(v);
    g_variant_unref(r);
    return m;
  };
  auto kirp = [](std::string s) {
    const auto b = s.find_first_not_of(" \t\n"), e = s.find_last_not_of(" \t\n");
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
  };
  // Depth first from a web process's document; true once clicked.
  std::function<bool(const std::string&, const std::string&, int)> ara = [&](const std::string& hedef,
                                                                              const std::string& yol, int derinlik) {
    if (derinlik > 60) return false;
    if (kirp(metin_ozelligi(hedef, yol, "Name")) == ad) {
      if (!tikla) {
        hata.clear();
        return true;
      }
      GVariant* r = cagir(c, hedef.c_str(), yol.c_str(), "org.a11y.atspi.Action", "DoAction", g_variant_new("(i)", 0),
                          "(b)");
      if (r) g_variant_unref(r);
      hata = r ? "" : "the element " + ad + " took no action";
      return true;
    }
    GVariant* r = cagir(c, hedef.c_str(), yol.c_str(), "org.a11y.atspi.Accessible", "GetChildren", nullptr, "(a(so))");
    if (!r) return false;
    GVariantIter* it = nullptr;
    const char* h = nullptr;
    const char* y = nullptr;
    bool bulundu = false;
    g_variant_get(r, "(a(so))", &it);
    while (!bulundu && g_variant_iter_next(it, "(&s&o)", &h, &y))
      if (std::string_view(y) != "/org/a11y/atspi/null") bulundu = ara(h, y, derinlik + 1);
    g_variant_iter_free(it);
    g_variant_unref(r);
    return bulundu;
  };

  hata = "no web page on the accessibility bus";
  const std::string kok = "/org/a11y/webkit/accessible";
  for (const auto& isim : bus_adlari(c)) {
    if (isim.find("WebProcess") == std::string::npos) continue;
    // The document's object sits under the web process's root folder.
    GVariant* x = cagir(c, isim.c_str(), kok.c_str(), "org.freedesktop.DBus.Introspectable", "Introspect", nullptr,
                        "(s)");
    if (!x) continue;
    const char* xml = nullptr;
    g_variant_get(x, "(&s)", &xml);
    static const std::regex dugum(R"re(<node name="([^"]+)")re");
    std::vector<std::string> belgeler;
    std::string metin = xml;
    for (auto i = std::sregex_iterator(metin.begin(), metin.end(), dugum); i != std::sregex_iterator(); ++i)
      belgeler.push_back(kok + "/" + (*i)[1].str());
    g_variant_unref(x);
    hata = "no element named " + ad + " in the page";
    bool bulundu = false;
    for (const auto& b : belgeler)
      if ((bulundu = ara(isim, b, 0))) break;
    if (bulundu) break;
  }
  g_object_unref(c);
  return hata;
}

// One `make run` (scripts/run.sh) on this build tree, with its own state and
// data folders; traced, every process's outgoing connects and sends go to iz().
class Calistirma {
 public:
  // `ek`: more of the environment (NAME=value). `yol`: the namespace also gets an
  // interface with a default route (to nowhere), so the programs see a network as on
  // a connected machine; the web view reports itself offline without one.
  explicit Calistirma(bool izle = false, const std::vector<std::string>& ek = {}, bool yol = false) {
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
    ortam.insert(ortam.end(), ek.begin(), ek.end());
    const std::string ag = yol ? "ip link set lo up && ip link add qv0 type veth peer name qv1 && "
                                 "ip addr add 10.213.0.1/30 dev qv0 && ip link set qv0 up && ip link set qv1 up && "
                                 "ip route add default via 10.213.0.2 && exec \"$@\""
                               : "ip link set lo up && exec \"$@\"";
    std::vector<std::string> arg = {"unshare", "-n", "--", "bash", "-c", ag, "bash"};
    if (izle)
      arg.insert(arg.end(), {"strace", "-f", "--seccomp-bpf", "-qq", "-s", "0", "-e", "signal=none", "-e",
                             "trace=connect,sendto,sendmsg,sendmmsg", "-o", iz().string()});
    arg.push_back((KAYNAK / "scripts" / "run.sh").string());
    pid = surec::baslat(arg, ortam, dizin / "cikti.txt", {.grup = true});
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

  // The session bus of this run's desktop program.
  std::optional<std::string> oturum_busu() const {
    auto m = masaustu();
    return m ? surec::ortam_degeri(*m, "DBUS_SESSION_BUS_ADDRESS") : std::nullopt;
  }

  // Clicks the tray item `etiket` once it is there and enabled; empty on success.
  std::string tepside(const std::string& etiket, std::chrono::seconds sure = 60s) const {
    auto m = masaustu();
    if (!m) return "quvana-desktop is not running";
    auto adres = oturum_busu();
    if (!adres) return "quvana-desktop has no session bus";
    std::string hata;
    bekle([&] { return (hata = tepside_tikla(*adres, *m, etiket)).empty(); }, sure);
    return hata;
  }

  std::vector<std::string> tepsi() const {
    auto m = masaustu();
    auto adres = oturum_busu();
    return m && adres ? tepsi_etiketleri(*adres, *m) : std::vector<std::string>{};
  }

  // Clicks the page's element named `ad` once it is there (or only waits for it); empty on success.
  std::string sayfada(const std::string& ad, std::chrono::seconds sure = 60s, bool tikla = true) const {
    auto adres = oturum_busu();
    if (!adres) return "quvana-desktop has no session bus";
    std::string hata;
    bekle([&] { return (hata = sayfada_tikla(*adres, ad, tikla)).empty(); }, sure);
    return hata;
  }

  // Types `metin` into the focused field of the desktop program's window, as the keyboard would.
  bool yaz(const std::string& metin) const {
    auto m = masaustu();
    if (!m) return false;
    auto ekran = surec::ortam_degeri(*m, "DISPLAY");
    if (!ekran) return false;
    const std::string p = std::to_string(*m);
    return komut_var("export DISPLAY=" + *ekran + " && w=$(xdotool search --pid " + p + " --onlyvisible | head -1) && " +
                     "[ -n \"$w\" ] && xdotool windowfocus --sync \"$w\" && xdotool type --delay 30 '" + metin +
                     "' && xdotool key Return");
  }

  std::string tepsiden_cik() const { return tepside("Çıkış"); }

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

// On a built tree make's own steps stay cheap: the package list is checked with one
// query (one per package cost seconds), and only a new build tree is configured.
TEST(Calistirma, MakeAsksForThePackagesOnceAndConfiguresOnlyANewTree) {
  if (!komut_var("command -v dpkg-query") || !komut_var("make --version")) GTEST_SKIP() << "needs dpkg-query and make";
  // deps.sh stamps the lock it installed from; with another lock it would run npm in this tree
  const fs::path damga = KAYNAK / "sayfa" / "node_modules" / ".quvana-lock";
  if (!fs::exists(damga) || oku(damga) != oku(KAYNAK / "sayfa" / "package-lock.json"))
    GTEST_SKIP() << "the page's packages are not installed from this lock";
  char sablon[] = "/tmp/quvana-make-XXXXXX";
  ASSERT_NE(mkdtemp(sablon), nullptr);
  const fs::path gecici = sablon, kayit = gecici / "cagrilar";
  // dpkg-query counts its calls; apt-get and npm install nothing here
  auto ara = [&](const std::string& ad, const std::string& sonra) {
    const fs::path yol = gecici / ad;
    std::ofstream(yol) << "#!/bin/sh\necho " << ad << " >>" << kayit << "\n" << sonra << "\n";
    fs::permissions(yol, fs::perms::owner_all);
  };
  ara("dpkg-query", "exec /usr/bin/dpkg-query \"$@\"");
  ara("apt-get", "exit 1");
  ara("npm", "exit 1");
  const std::string yol = "PATH=" + gecici.string() + ":\"$PATH\" ";
  EXPECT_EQ(std::system((yol + "make -s -C " + KAYNAK.string() + " deps >/dev/null 2>&1").c_str()), 0);
  EXPECT_EQ(oku(kayit), "dpkg-query\n");

  // With the tree's build.ninja there (-o: taken as up to date) no configure step runs; without it one does.
  auto adimlar = [&](const std::string& ek) {
    const fs::path cikti = gecici / "adimlar";
    std::system(("make -n -C " + KAYNAK.string() + " -o deps -o sayfa/dist/index.html " + ek + " build >" + cikti.string() + " 2>&1").c_str());
    return oku(cikti);
  };
  EXPECT_EQ(adimlar("-o build/run/build.ninja").find("cmake -S"), std::string::npos);
  EXPECT_NE(adimlar("-B").find("cmake -S"), std::string::npos);
  fs::remove_all(gecici);
}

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

// The tray in the real program: a signed-in user on the main screen joins a voice
// channel (the audio on the engine's UDP path), and the tray's mute reaches the
// page (the menu follows its state) and the engine (the own audio stops going out,
// and goes again on the second click); deafening mutes as well and undeafening undoes it.
TEST(Calistirma, MuteFromTheTrayReachesThePageAndTheEngine) {
#ifndef QUVANA_ANA_MASAUSTU
  GTEST_SKIP() << "the page with the main screen was not built (needs npx and sayfa/node_modules)";
#else
  if (!komut_var("command -v Xvfb")) GTEST_SKIP() << "needs Xvfb (a display of its own)";
  if (!izlenebilir()) GTEST_SKIP() << "needs unshare and ip";
  if (!komut_var("test -x /usr/libexec/at-spi-bus-launcher")) GTEST_SKIP() << "needs at-spi2-core (the accessibility bus)";
  if (!komut_var("xdotool version")) GTEST_SKIP() << "needs xdotool";
  ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
  // The development route's main screen signs in a test user that quvana-sunucu --test verifies and
  // seeds. A display of its own: the keys typed below go to the window that has the focus there.
  Calistirma c(false, {"QUVANA_EKRAN=ana", "QUVANA_RUN_MASAUSTU=" QUVANA_ANA_MASAUSTU, "QUVANA_OZEL_EKRAN=1"}, true);
  ASSERT_GT(c.pid, 0);
  ASSERT_TRUE(c.acildi()) << c.cikti() << c.motor_gunlugu();
  EXPECT_EQ(c.tepsi(), (std::vector<std::string>{"Mikrofonu Kapat", "Sesi Kapat", "", "Göster", "Çıkış"}));

  // The new user picks a user name (the field has the focus) and leaves the studio set-up at its defaults.
  ASSERT_EQ(c.sayfada("Kullanıcı Adı Belirleyin", 120s, false), "") << c.cikti();
  ASSERT_TRUE(c.yaz("tepsi.deneme"));
  ASSERT_EQ(c.sayfada("Kurulumu Tamamla ve Giriş Yap"), "") << c.cikti();
  // A seeded community's empty voice channel, joined as a user would.
  ASSERT_EQ(c.sayfada("Caz Atölyesi"), "") << c.cikti();
  ASSERT_EQ(c.sayfada("Prova 1"), "") << c.cikti();
  ASSERT_EQ(c.sayfada("Kanala Katıl"), "") << c.cikti();
  ASSERT_TRUE(bekle([&] { return c.cikti().find("ses bu odada dogrudan UDP ile gidecek (motor)") != std::string::npos; },
                    60s))
      << c.cikti();

  // [item clicked, the menu's two toggles after it, the engine's sending lines so far (off, on)];
  // deafening mutes too, undeafening opens the microphone it closed.
  const struct {
    const char* oge;
    std::vector<std::string> menu;
    int kapali, acik;
  } adimlar[] = {
      {"Mikrofonu Kapat", {"Mikrofonu Aç", "Sesi Kapat"}, 1, 0},
      {"Mikrofonu Aç", {"Mikrofonu Kapat", "Sesi Kapat"}, 1, 1},
      {"Sesi Kapat", {"Mikrofonu Aç", "Sesi Aç"}, 2, 1},
      {"Sesi Aç", {"Mikrofonu Kapat", "Sesi Kapat"}, 2, 2},
  };
  for (const auto& a : adimlar) {
    SCOPED_TRACE(a.oge);
    ASSERT_EQ(c.tepside(a.oge), "");
    EXPECT_TRUE(bekle(
        [&] {
          auto e = c.tepsi();
          return e.size() > 1 && std::vector(e.begin(), e.begin() + 2) == a.menu;
        },
        30s))
        << testing::PrintToString(c.tepsi());
    EXPECT_TRUE(bekle(
        [&] {
          const auto g = c.motor_gunlugu();
          return surec::sayi(g, "[udp] kendi sesin gonderimi kapatildi") == a.kapali &&
                 surec::sayi(g, "[udp] kendi sesin gonderimi acildi") == a.acik;
        },
        30s))
        << c.motor_gunlugu();
  }

  EXPECT_EQ(c.tepsiden_cik(), "");
  EXPECT_EQ(c.donus(60s), 0) << c.cikti();
#endif
}
