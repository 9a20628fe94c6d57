/*
 * Tests the shell's engine launcher against a small shell script that stands in for the engine.
 * The fixture gives each test a fresh temp folder, points the state folder and the engine path
 * into it, and the tests then drive start, restart and stop. Results are read from three places:
 * the files the script writes, the shell's debug.log and the process table. Environment, working
 * directory and launcher state belong to the whole process, so the engine must be stopped before
 * the folder goes. What happens in another process is polled for, not expected at once.
 */
#include "engine_host.hpp"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>

namespace fs = std::filesystem;
namespace eh = quvana::engine_host;

namespace {

// A missing file reads as an empty string, so callers can poll a file that has yet to appear.
std::string oku(const fs::path& p) {
  std::ifstream f(p);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

void yaz(const fs::path& p, const std::string& icerik, fs::perms izin = fs::perms::owner_all) {
  fs::create_directories(p.parent_path());
  std::ofstream(p) << icerik;
  fs::permissions(p, izin);
}

// Checks the condition every 20 ms and once more after the deadline, so it runs at least once even
// with a zero wait and a late success still counts.
template <class F>
bool bekle(F kosul, std::chrono::milliseconds sure = std::chrono::seconds(10)) {
  auto son = std::chrono::steady_clock::now() + sure;
  while (std::chrono::steady_clock::now() < son) {
    if (kosul()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return kosul();
}

// A stand-in engine: records its arguments and token, then sleeps as the same process.
constexpr const char* kSahteMotor =
    "#!/bin/sh\n"
    "printf '%s\\n' \"$@\" > \"$SAHTE_CIKTI.arg\"\n"
    "printf '%s' \"$QUVANA_MOTOR_JETONU\" > \"$SAHTE_CIKTI.jeton\"\n"
    "printf '%s\\n' \"$QUVANA_STUN_SUNUCULARI\" \"$QUVANA_LAN_YOKLAMA\" > \"$SAHTE_CIKTI.ortam\"\n"
    "exec sleep 600\n";

class EngineHost : public ::testing::Test {
 protected:
  void SetUp() override {
    char sablon[] = "/tmp/quvana-motor-evi.XXXXXX";
    ASSERT_NE(mkdtemp(sablon), nullptr);
    dizin = sablon;
    setenv("XDG_STATE_HOME", (dizin / "durum").c_str(), 1);
    unsetenv("LOCALAPPDATA");
    unsetenv(eh::kPortDegiskeni);
    setenv("SAHTE_CIKTI", (dizin / "cikti").c_str(), 1);
    motor = dizin / "bin" / "quvana-engine";
    yaz(motor, kSahteMotor);
    eh::motor_yolu_ayarla(motor);
  }
  // The engine is stopped first, while the folder holding its script, output and log still exists.
  void TearDown() override {
    eh::stop();
    eh::motor_yolu_ayarla(std::nullopt);
    fs::remove_all(dizin);
  }
  std::string gunluk() { return oku(dizin / "durum" / "Quvana" / "QuvanaDesktop" / "debug.log"); }
  int satir_sayisi(const std::string& parca) {
    std::string g = gunluk();
    int n = 0;
    for (auto i = g.find(parca); i != std::string::npos; i = g.find(parca, i + 1)) ++n;
    return n;
  }

  fs::path dizin, motor;
};

}  // namespace

TEST(EngineHostYollar, CandidatesAreBesideTheExecutableThenTheBuildTree) {
  EXPECT_EQ(eh::aday_yollar("/opt/quvana/quvana-desktop"),
            (std::vector<fs::path>{"/opt/quvana/quvana-engine", "/opt/quvana-engine/quvana-engine"}));
  EXPECT_EQ(eh::aday_yollar("/b/test/src/quvana-desktop"),
            (std::vector<fs::path>{"/b/test/src/quvana-engine", "/b/test/quvana-engine/quvana-engine"}));
  // Without an absolute executable path there is no folder to derive candidates from, and the list
  // stays empty.
  EXPECT_TRUE(eh::aday_yollar("").empty());
  EXPECT_TRUE(eh::aday_yollar("quvana-desktop").empty());
}

TEST_F(EngineHost, TheCopyBesideTheExecutableWinsOverABuildTree) {
  fs::path agac = dizin / "agac";
  yaz(agac / "src" / "quvana-engine", "#!/bin/sh\n");
  yaz(agac / "quvana-engine" / "quvana-engine", "#!/bin/sh\n");
  EXPECT_EQ(eh::motoru_bul(agac / "src" / "quvana-desktop"), agac / "src" / "quvana-engine");
  fs::remove(agac / "src" / "quvana-engine");
  EXPECT_EQ(eh::motoru_bul(agac / "src" / "quvana-desktop"), agac / "quvana-engine" / "quvana-engine");
  // A file that is not executable does not count.
  fs::permissions(agac / "quvana-engine" / "quvana-engine", fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(eh::motoru_bul(agac / "src" / "quvana-desktop"), std::nullopt);
}

TEST_F(EngineHost, TheWorkingDirectoryIsNeverSearched) {
  eh::motor_yolu_ayarla(std::nullopt);
  // The test binary has no engine beside it under this name in a temp folder; a
  // planted engine in the working directory must be ignored.
  fs::path eski = fs::current_path();
  yaz(dizin / "quvana-engine" / "target" / "release" / "quvana-engine", kSahteMotor);
  yaz(dizin / "quvana-engine" / "target" / "debug" / "quvana-engine", kSahteMotor);
  yaz(dizin / "quvana-engine" / "quvana-engine", kSahteMotor);
  fs::current_path(dizin);
  auto bulunan = eh::motoru_bul(fs::read_symlink("/proc/self/exe"));
  // Restored before the checks, because the working directory is shared by the whole process and
  // this folder is removed in TearDown.
  fs::current_path(eski);
  // An engine may really exist beside the test binary, so a hit is allowed as long as it is not
  // the planted one.
  if (bulunan) {
    EXPECT_NE(bulunan->parent_path().parent_path(), dizin);
  }
  for (auto& a : eh::aday_yollar(fs::read_symlink("/proc/self/exe"))) EXPECT_TRUE(a.is_absolute());
}

TEST_F(EngineHost, StartsOnceWithPortParentAndTokenInTheEnvironment) {
  setenv("QUVANA_STUN_SUNUCULARI", "127.0.0.1:3478,127.0.0.2:3478", 1);
  setenv("QUVANA_LAN_YOKLAMA", "127.0.0.1:80", 1);
  eh::start();
  eh::start();  // a healthy child is left alone
  ASSERT_TRUE(eh::is_running());
  // The script writes .arg, then .jeton, then .ortam. Once .jeton exists, .arg is complete and can
  // be compared directly, but the redirection creates .jeton before its content arrives, so token
  // and settings are polled below.
  ASSERT_TRUE(bekle([&] { return fs::exists(dizin / "cikti.jeton") && fs::exists(dizin / "cikti.arg"); }));
  EXPECT_EQ(oku(dizin / "cikti.arg"), "--port=7849\n--parent-pid=" + std::to_string(getpid()) + "\n");
  EXPECT_TRUE(bekle([&] { return oku(dizin / "cikti.jeton") == eh::jeton(); }));
  // The user's network settings pass on with the rest of the environment.
  EXPECT_TRUE(bekle([&] { return oku(dizin / "cikti.ortam") == "127.0.0.1:3478,127.0.0.2:3478\n127.0.0.1:80\n"; }))
      << oku(dizin / "cikti.ortam");
  unsetenv("QUVANA_STUN_SUNUCULARI");
  unsetenv("QUVANA_LAN_YOKLAMA");
  EXPECT_TRUE(std::regex_match(eh::jeton(), std::regex("[0-9a-f]{64}")));
  // A count of one after two starts shows that the second launched nothing.
  EXPECT_EQ(satir_sayisi("[ENGINE] Motor baslatildi (pid " + std::to_string(*eh::pid()) + ", port 7849): " +
                         motor.string()),
            1);
  auto bilgi = eh::get_capture_engine_info();
  // The whole object is compared, so an extra key would fail too.
  EXPECT_EQ(bilgi, (nlohmann::json{{"port", 7849}, {"running", true}, {"jeton", eh::jeton()}}));
  // The token never shows up in the engine's command line or the log.
  EXPECT_EQ(oku(dizin / "cikti.arg").find(eh::jeton()), std::string::npos);
  EXPECT_EQ(gunluk().find(eh::jeton()), std::string::npos);
}

TEST_F(EngineHost, ACrashedEngineReadsAsStoppedAndTheNextRestartStartsANewOne) {
  setenv(eh::kPortDegiskeni, "40123", 1);
  eh::start();
  pid_t ilk = *eh::pid();
  ASSERT_TRUE(eh::is_running());
  kill(ilk, SIGKILL);
  ASSERT_TRUE(bekle([] { return !eh::is_running(); }));
  EXPECT_EQ(eh::get_capture_engine_info()["running"], false);
  // The port comes from the setting and is reported even while no engine runs.
  EXPECT_EQ(eh::get_capture_engine_info()["port"], 40123);
  // Two quick restarts: one new engine.
  EXPECT_EQ(eh::restart_capture_engine(), nullptr);
  EXPECT_EQ(eh::restart_capture_engine(), nullptr);
  ASSERT_TRUE(eh::is_running());
  EXPECT_NE(*eh::pid(), ilk);
  // One line from the first start and one from the first restart; the second restart found a
  // healthy child.
  EXPECT_EQ(satir_sayisi("[ENGINE] Motor baslatildi"), 2);
  EXPECT_EQ(satir_sayisi(", port 40123)"), 2);
}

// Nobody asks about a dead engine: the shell still reaps it at once, no zombie stays.
TEST_F(EngineHost, ADeadEngineIsReapedWithoutBeingAsked) {
  eh::start();
  const pid_t p = *eh::pid();
  // A zombie keeps its /proc entry until it is waited for, so the entry vanishing proves the
  // reaping.
  const fs::path proc = "/proc/" + std::to_string(p);
  ASSERT_TRUE(fs::exists(proc));
  kill(p, SIGKILL);
  EXPECT_TRUE(bekle([&] { return !fs::exists(proc); })) << "zombie: " << oku(proc / "stat");
  EXPECT_FALSE(eh::is_running());
  eh::stop();  // the reaped child is not signalled again
  EXPECT_EQ(satir_sayisi("[ENGINE] Motor sonlandirildi"), 1);
}

TEST_F(EngineHost, StopKillsTheChildOnceAndStoppingNothingLogsNothing) {
  eh::stop();
  EXPECT_EQ(satir_sayisi("Motor sonlandirildi"), 0);
  eh::start();
  pid_t p = *eh::pid();
  eh::stop();
  EXPECT_FALSE(eh::is_running());
  EXPECT_EQ(eh::pid(), std::nullopt);
  // Signal 0 delivers nothing and only probes the pid; a zombie would still be found and give 0.
  EXPECT_EQ(kill(p, 0), -1);  // killed and reaped
  eh::stop();
  EXPECT_EQ(satir_sayisi("[ENGINE] Motor sonlandirildi"), 1);
}

TEST_F(EngineHost, AMissingOrBrokenEngineIsLoggedAndTheShellGoesOn) {
  eh::motor_yolu_ayarla(dizin / "yok" / "quvana-engine");
  eh::start();
  EXPECT_FALSE(eh::is_running());
  EXPECT_EQ(satir_sayisi("[ENGINE] Motor baslatilamadi: No such file or directory"), 1);
  // Restart returns null on failure as well, so only the running flag tells the caller.
  EXPECT_EQ(eh::restart_capture_engine(), nullptr);
  EXPECT_EQ(eh::get_capture_engine_info()["running"], false);
}

// A shell that dies without stopping the engine takes the engine with it.
TEST_F(EngineHost, AKilledShellLeavesNoEngineBehind) {
  // Orphans come back to this test process, so their end can be observed.
  ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
  int boru[2];
  ASSERT_EQ(pipe(boru), 0);
  pid_t kabuk = fork();
  ASSERT_GE(kabuk, 0);
  // The child plays the shell: the engine is started here, so it is the child's own and the test
  // process keeps no record of it. The child must never return into the test runner, hence _exit
  // and the endless pause.
  if (kabuk == 0) {
    eh::start();
    auto p = eh::pid();
    // -1 reports a failed start, which the parent's check for a positive pid catches.
    pid_t deger = p ? *p : -1;
    if (write(boru[1], &deger, sizeof deger) != sizeof deger) _exit(2);
    for (;;) pause();
  }
  // With this copy of the write end open, read could never see end of file if the child exited
  // before writing.
  close(boru[1]);
  pid_t motor_pid = -1;
  ASSERT_EQ(read(boru[0], &motor_pid, sizeof motor_pid), ssize_t(sizeof motor_pid));
  close(boru[0]);
  ASSERT_GT(motor_pid, 0);
  ASSERT_TRUE(bekle([&] { return fs::exists(dizin / "cikti.jeton"); }));
  kill(kabuk, SIGKILL);
  waitpid(kabuk, nullptr, 0);
  int durum = 0;
  // Until the orphan is handed over, waitpid fails with -1 and the polling goes on. The script's
  // sleep lasts 600 seconds, so an end within ten is not its own.
  ASSERT_TRUE(bekle([&] { return waitpid(motor_pid, &durum, WNOHANG) == motor_pid; }));
  EXPECT_TRUE(WIFSIGNALED(durum));
  EXPECT_EQ(WTERMSIG(durum), SIGKILL);
}
