// Runs the real plugscan binary as a process.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

// After calistir one of durum and sinyal keeps its default: a normal exit leaves sinyal at 0, a
// fatal signal leaves durum at -1.
struct Sonuc {
  int durum = -1;       // exit status, or -1 when killed
  int sinyal = 0;       // signal that ended it, if any
  std::string hata;     // what it wrote on standard error
  std::string cikti;    // what it wrote on standard output
};

// Returns once every write end of the pipe is closed; a read error ends the loop the same way as
// end of stream.
std::string hepsini_oku(int fd) {
  std::string s;
  char buf[256];
  ssize_t n;
  while ((n = ::read(fd, buf, sizeof buf)) > 0) s.append(buf, static_cast<size_t>(n));
  return s;
}

// Starts plugscan with args; stderr_kapali closes its standard error first.
Sonuc calistir(const std::vector<std::string>& args, bool stderr_kapali = false) {
  int err[2], out[2];
  EXPECT_EQ(::pipe(err), 0);
  EXPECT_EQ(::pipe(out), 0);
  pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(out[1], STDOUT_FILENO);
    // The err pipe's own descriptors are closed just below, so descriptor 2 is absent after exec
    // and plugscan's write fails.
    if (stderr_kapali) ::close(STDERR_FILENO);
    else ::dup2(err[1], STDERR_FILENO);
    ::close(err[0]); ::close(err[1]); ::close(out[0]); ::close(out[1]);
    std::vector<char*> argv{const_cast<char*>(PLUGSCAN_PATH)};
    for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(PLUGSCAN_PATH, argv.data());
    ::_exit(127);
  }
  ::close(err[1]);
  ::close(out[1]);
  Sonuc s;
  // The parent's copies of the write ends must be closed by now, or read would never report the
  // end of the stream.
  s.hata = hepsini_oku(err[0]);
  s.cikti = hepsini_oku(out[0]);
  ::close(err[0]);
  ::close(out[0]);
  int st = 0;
  ::waitpid(pid, &st, 0);
  if (WIFEXITED(st)) s.durum = WEXITSTATUS(st);
  if (WIFSIGNALED(st)) s.sinyal = WTERMSIG(st);
  return s;
}

const std::string kSatir = "VST3 yoklamasi yalnizca Windows'ta destekleniyor.\n";

}  // namespace

TEST(Plugscan, WritesTheOneLineAndExitsTwoWhateverTheArguments) {
  for (const auto& args : std::vector<std::vector<std::string>>{
           {}, {"a", "b"}, {"/usr/lib/vst3/Plugin.vst3"}, {"--help"}}) {
    Sonuc s = calistir(args);
    EXPECT_EQ(s.durum, 2);
    EXPECT_EQ(s.hata, kSatir);
    // 49 characters of text plus the newline.
    EXPECT_EQ(s.hata.size(), 50u);
    EXPECT_TRUE(s.cikti.empty());
  }
}

TEST(Plugscan, RedirectedToAFileHoldsExactlyTheLine) {
  // mkstemp writes the chosen name over the X's, so this must be a writable array; unlink later
  // uses the same buffer.
  char yol[] = "/tmp/plugscan-XXXXXX";
  int fd = ::mkstemp(yol);
  ASSERT_GE(fd, 0);
  pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(fd, STDERR_FILENO);
    ::execl(PLUGSCAN_PATH, PLUGSCAN_PATH, "x", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int st = 0;
  ::waitpid(pid, &st, 0);
  ::lseek(fd, 0, SEEK_SET);
  // The child wrote through the same open file description, so without the rewind this would read
  // from the end and return nothing.
  EXPECT_EQ(hepsini_oku(fd), kSatir);
  ::close(fd);
  ::unlink(yol);
  // Checked after the cleanup, because a failing ASSERT leaves the test at once and would
  // otherwise leave the file behind.
  ASSERT_TRUE(WIFEXITED(st));
  EXPECT_EQ(WEXITSTATUS(st), 2);
}

TEST(Plugscan, ClosedStandardErrorIsAnAbnormalEnd) {
  Sonuc s = calistir({}, /*stderr_kapali=*/true);
  EXPECT_NE(s.durum, 2);
  // abort() raises SIGABRT, so durum stays -1. A failed exec would exit with 127 and sinyal 0,
  // which this check catches.
  EXPECT_NE(s.sinyal, 0);
}
