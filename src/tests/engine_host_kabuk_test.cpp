// The whole link under a display: quvana-desktop starts the engine, its embedded
// page connects to it and gets pong; a killed shell takes the engine with it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {

std::string oku(const fs::path& p) {
  std::ifstream f(p);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

template <class F>
bool bekle(F kosul, std::chrono::seconds sure) {
  auto son = std::chrono::steady_clock::now() + sure;
  while (std::chrono::steady_clock::now() < son) {
    if (kosul()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return kosul();
}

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

}  // namespace

TEST(EngineHostKabuk, TheEmbeddedPageReachesTheEngineAndAKilledShellLeavesNoEngine) {
  const std::string program = QUVANA_BUILD_DIR "/src/quvana-desktop";
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
  ASSERT_TRUE(fs::exists(program));
  ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);

  char sablon[] = "/tmp/quvana-kabuk-motor.XXXXXX";
  ASSERT_NE(mkdtemp(sablon), nullptr);
  const fs::path dizin = sablon;
  fs::create_directory(dizin / "run");
  fs::permissions(dizin / "run", fs::perms::owner_all);
  const int port = bos_port();
  ASSERT_GT(port, 0);

  std::vector<std::string> ortam;
  for (char** e = environ; *e; ++e) {
    std::string s = *e;
    if (s.rfind("XDG_STATE_HOME=", 0) && s.rfind("XDG_RUNTIME_DIR=", 0) && s.rfind("LOCALAPPDATA=", 0) &&
        s.rfind("QUVANA_MOTOR_PORTU=", 0))
      ortam.push_back(s);
  }
  ortam.push_back("XDG_STATE_HOME=" + dizin.string());
  ortam.push_back("XDG_RUNTIME_DIR=" + (dizin / "run").string());
  ortam.push_back("QUVANA_MOTOR_PORTU=" + std::to_string(port));
  ortam.push_back("QV_DEBUG=1");  // the page's console goes to standard output
  // WebKit under a bare Xvfb, possibly as root.
  ortam.push_back("WEBKIT_DISABLE_COMPOSITING_MODE=1");
  ortam.push_back("WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS=1");
  std::vector<char*> envp;
  for (auto& s : ortam) envp.push_back(s.data());
  envp.push_back(nullptr);
  std::string yol = program;
  std::vector<char*> argv{yol.data(), nullptr};
  const std::string cikti = (dizin / "cikti.txt").string();

  pid_t kabuk = fork();
  ASSERT_GE(kabuk, 0);
  if (kabuk == 0) {
    int fd = open(cikti.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(fd, 1);
    dup2(fd, 2);
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }

  const fs::path klasor = dizin / "Quvana" / "QuvanaDesktop";
  bool pong = bekle([&] { return oku(cikti).find(">>> [motor] baglandi, pong alindi") != std::string::npos; },
                    std::chrono::seconds(90));
  std::smatch m;
  std::string debug = oku(klasor / "debug.log");
  bool bulundu = std::regex_search(debug, m, std::regex(R"(\[ENGINE\] Motor baslatildi \(pid (\d+), port (\d+)\))"));
  pid_t motor = bulundu ? static_cast<pid_t>(std::stoi(m[1])) : -1;

  kill(kabuk, SIGKILL);
  waitpid(kabuk, nullptr, 0);

  EXPECT_TRUE(pong) << oku(cikti);
  ASSERT_TRUE(bulundu) << debug;
  EXPECT_EQ(m[2], std::to_string(port));
  EXPECT_NE(oku(klasor / "engine.log").find("Istemci baglandi: 127.0.0.1:"), std::string::npos);
  int durum = 0;
  EXPECT_TRUE(bekle([&] { return waitpid(motor, &durum, WNOHANG) == motor; }, std::chrono::seconds(10)));
  EXPECT_TRUE(WIFSIGNALED(durum) && WTERMSIG(durum) == SIGKILL);
  // The web view's helper processes came back to this process too; they follow the shell out.
  bekle([] { return waitpid(-1, nullptr, WNOHANG) < 0; }, std::chrono::seconds(10));
  fs::remove_all(dizin);
}
