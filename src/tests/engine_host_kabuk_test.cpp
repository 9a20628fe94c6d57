// The whole link under a display: quvana-desktop starts the engine, its embedded
// page connects to it and gets pong; a killed shell takes the engine with it; a
// killed engine or web process comes back.
#include "surec.hpp"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using surec::bekle;
using surec::oku;

namespace {

int bos_port() {
  int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t n = sizeof a;
  if (bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || getsockname(s, reinterpret_cast<sockaddr*>(&a), &n) != 0) {
    close(s);
    return -1;
  }
  close(s);
  return ntohs(a.sin_port);
}

// quvana-desktop under the display with its own state folder and engine port,
// the page's console on its standard output. Orphans come back to this process.
class KabukSureci {
 public:
  KabukSureci() {
    char sablon[] = "/tmp/quvana-kabuk-motor.XXXXXX";
    if (!mkdtemp(sablon)) return;
    dizin = sablon;
    fs::create_directory(dizin / "run");
    fs::permissions(dizin / "run", fs::perms::owner_all);
    port = bos_port();
    auto ortam = surec::ortam({"XDG_STATE_HOME", "XDG_RUNTIME_DIR", "LOCALAPPDATA", "QUVANA_MOTOR_PORTU"},
                              {"XDG_STATE_HOME=" + dizin.string(), "XDG_RUNTIME_DIR=" + (dizin / "run").string(),
                               "QUVANA_MOTOR_PORTU=" + std::to_string(port),
                               "QV_DEBUG=1",  // the page's console goes to standard output
                               // WebKit under a bare Xvfb, possibly as root.
                               "WEBKIT_DISABLE_COMPOSITING_MODE=1", "WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS=1"});
    pid = surec::baslat({QUVANA_BUILD_DIR "/src/quvana-desktop"}, ortam, dizin / "cikti.txt");
  }
  ~KabukSureci() {
    if (pid > 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
      // The web view's helper processes and the engine follow the shell out.
      bekle([] { return waitpid(-1, nullptr, WNOHANG) < 0; }, 10s);
    }
    if (!dizin.empty()) fs::remove_all(dizin);
  }

  std::string cikti() const { return oku(dizin / "cikti.txt"); }
  fs::path klasor() const { return dizin / "Quvana" / "QuvanaDesktop"; }
  std::string debug() const { return oku(klasor() / "debug.log"); }

  // How often the page has reached the engine and had its pong.
  bool pong_bekle(int n, std::chrono::seconds sure) const {
    return bekle([&] { return surec::sayi(cikti(), ">>> [motor] baglandi, pong alindi") >= n; }, sure);
  }

  // Pids of the engines the shell started, in order.
  std::vector<pid_t> motorlar() const {
    std::vector<pid_t> v;
    const std::string d = debug();
    const std::regex r(R"(\[ENGINE\] Motor baslatildi \(pid (\d+), port (\d+)\))");
    for (auto i = std::sregex_iterator(d.begin(), d.end(), r); i != std::sregex_iterator(); ++i)
      if ((*i)[2] == std::to_string(port)) v.push_back(static_cast<pid_t>(std::stoi((*i)[1])));
    return v;
  }

  fs::path dizin;
  int port = -1;
  pid_t pid = -1;
};

}  // namespace

TEST(EngineHostKabuk, TheEmbeddedPageReachesTheEngineAndAKilledShellLeavesNoEngine) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
  ASSERT_TRUE(fs::exists(QUVANA_BUILD_DIR "/src/quvana-desktop"));
  ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);

  KabukSureci k;
  ASSERT_GT(k.port, 0);
  ASSERT_GT(k.pid, 0);
  const bool pong = k.pong_bekle(1, 90s);
  const auto motorlar = k.motorlar();

  const pid_t kabuk = std::exchange(k.pid, -1);
  kill(kabuk, SIGKILL);
  waitpid(kabuk, nullptr, 0);

  EXPECT_TRUE(pong) << k.cikti();
  ASSERT_EQ(motorlar.size(), 1u) << k.debug();
  EXPECT_NE(oku(k.klasor() / "engine.log").find("Istemci baglandi: 127.0.0.1:"), std::string::npos);
  int sonuc = 0;
  EXPECT_TRUE(bekle([&] { return waitpid(motorlar[0], &sonuc, WNOHANG) == motorlar[0]; }, 10s));
  EXPECT_TRUE(WIFSIGNALED(sonuc) && WTERMSIG(sonuc) == SIGKILL);
  // The web view's helper processes came back to this process too; they follow the shell out.
  bekle([] { return waitpid(-1, nullptr, WNOHANG) < 0; }, 10s);
}

// The running app recovers from its parts dying and says so: a killed engine is
// noticed at once, reaped, started again through the shell and reconnected; a
// killed web process of the window brings the page back.
TEST(EngineHostKabuk, AKilledEngineAndAKilledWebProcessComeBack) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
  ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
  KabukSureci k;
  ASSERT_GT(k.pid, 0);
  ASSERT_TRUE(k.pong_bekle(1, 90s)) << k.cikti();
  const auto ilk = k.motorlar();
  ASSERT_EQ(ilk.size(), 1u) << k.debug();

  ASSERT_EQ(kill(ilk[0], SIGKILL), 0);
  // Noticed from the closed socket, not from a timeout.
  EXPECT_TRUE(bekle([&] { return k.cikti().find(">>> [motor] baglanti koptu") != std::string::npos; }, 5s))
      << k.cikti();
  EXPECT_TRUE(k.pong_bekle(2, 30s)) << k.cikti() << k.debug();
  const auto sonra = k.motorlar();
  ASSERT_EQ(sonra.size(), 2u) << k.debug();
  EXPECT_NE(sonra[1], ilk[0]);
  // The shell reaped the dead engine: no zombie of it stays under the shell.
  EXPECT_TRUE(bekle(
      [&] {
        auto s = surec::satir(ilk[0]);
        return !s || s->ebeveyn != k.pid;
      },
      10s));

  // Every web process of the shell goes; the window's is among them.
  const auto web = surec::cocuklar(k.pid, "WebKitWebProcess");
  ASSERT_FALSE(web.empty());
  for (pid_t p : web) kill(p, SIGKILL);
  EXPECT_TRUE(k.pong_bekle(3, 30s)) << k.cikti();
  EXPECT_EQ(surec::sayi(k.debug(), "[PENCERE] main penceresinin web sureci sonlandi; sayfa yeniden yukleniyor"), 1)
      << k.debug();
  EXPECT_FALSE(surec::cocuklar(k.pid, "WebKitWebProcess").empty());
  // The engine stayed as it was; the new page joined it.
  EXPECT_EQ(k.motorlar().size(), 2u);
}
