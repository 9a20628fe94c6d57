// Command line, log and frame fan-out of the engine core.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "baslangic.hpp"
#include "log.hpp"
#include "yayin.hpp"

namespace {

namespace fs = std::filesystem;

// Exercises the engine's argument parser, its log writer and two ways of handing frames to
// readers, all inside the test process. The argument test walks a table that pairs raw arguments
// with the options they should give. The log tests share a fixture with a fresh folder under /tmp
// and cleared environment variables, so each test sets only the ones that steer its log path. The
// frame tests send one-byte frames whose value shows which frame a reader received.
struct Satir {
  std::vector<std::string> arg;
  std::uint16_t port;
  std::optional<std::uint32_t> parent;
  std::optional<std::uint32_t> kare_olcum;
  bool asio;
};

TEST(MotorCekirdek, CommandLine) {
  // Port 7849 is what remains when no usable value was given: 70000 does not fit 16 bits, and
  // "12a" has a trailing letter. A word that starts with two dashes is not taken as a value, so
  // "--port" "--parent-pid=5" keeps 7849 and still sets the parent to 5. Of two equal options the
  // first wins.
  const Satir tablo[] = {
      {{}, 7849, {}, {}, false},
      {{"--port", "9000"}, 9000, {}, {}, false},
      {{"--port=9000"}, 9000, {}, {}, false},
      {{"--port"}, 7849, {}, {}, false},
      {{"--port", "--parent-pid=5"}, 7849, 5, {}, false},
      {{"--port=1", "--port=2"}, 1, {}, {}, false},
      {{"--port="}, 7849, {}, {}, false},
      {{"--port=12a"}, 7849, {}, {}, false},
      {{"--port=70000"}, 7849, {}, {}, false},
      {{"--port=-1"}, 7849, {}, {}, false},
      {{"--port=+8000"}, 8000, {}, {}, false},
      {{"--port=++8000"}, 7849, {}, {}, false},
      {{"--portx=5", "--port=6"}, 6, {}, {}, false},
      {{"--parent-pid=4294967295"}, 7849, 4294967295u, {}, false},
      {{"--parent-pid=4294967296"}, 7849, {}, {}, false},
      {{"--kare-olcum=abc"}, 7849, {}, {}, false},
      {{"--kare-olcum", "0", "--asio-liste"}, 7849, {}, 0u, true},
      {{"--asio-liste=1"}, 7849, {}, {}, false},
      {{"x", "--asio-liste"}, 7849, {}, {}, true},
  };
  for (const auto& s : tablo) {
    auto o = baslangic::oku(s.arg);
    std::string ad;
    for (auto& a : s.arg) ad += a + " ";
    EXPECT_EQ(o.port, s.port) << ad;
    EXPECT_EQ(o.parent, s.parent) << ad;
    EXPECT_EQ(o.kare_olcum, s.kare_olcum) << ad;
    EXPECT_EQ(o.asio_liste, s.asio) << ad;
  }
  EXPECT_EQ(baslangic::parent_yazi(std::nullopt), "None");
  EXPECT_EQ(baslangic::parent_yazi(4242u), "Some(4242)");
  auto o = baslangic::oku({"--sure", "3", "--yukseklik=x", "--fps=+30"});
  EXPECT_EQ(o.sure, 3u);
  EXPECT_EQ(o.yukseklik, 1080u);
  EXPECT_EQ(o.fps, 30u);
}

class Gunluk : public ::testing::Test {
 protected:
  void SetUp() override {
    char kalip[] = "/tmp/motor_log_XXXXXX";
    // mkdtemp writes the final name into its argument, so the template has to be a writable array
    // and not a string literal.
    kok_ = mkdtemp(kalip);
    unsetenv("LOCALAPPDATA");
    unsetenv("XDG_STATE_HOME");
  }
  void TearDown() override {
    unsetenv("LOCALAPPDATA");
    fs::remove_all(kok_);
  }
  static std::string oku(const fs::path& p) {
    std::ifstream f(p);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
  fs::path kok_;
};

TEST_F(Gunluk, LineFormatAndPrivateFolder) {
  setenv("XDG_STATE_HOME", kok_.c_str(), 1);
  gunluk::log("[genel] bir");
  gunluk::log("iki\nuc");
  fs::path dosya = kok_ / "Quvana" / "QuvanaDesktop" / "engine.log";
  EXPECT_EQ(gunluk::klasor(), dosya.parent_path());
  // regex_match must cover the whole file, so exactly two entries may exist, and the line break
  // inside the second must not produce a new prefix.
  std::regex bicim(R"(\[(\d+)\] \[ENGINE\] \[genel\] bir\n\[(\d+)\] \[ENGINE\] iki\nuc\n)");
  std::smatch m;
  auto metin = oku(dosya);
  ASSERT_TRUE(std::regex_match(metin, m, bicim)) << metin;
  EXPECT_NEAR(std::stoll(m[1]), static_cast<long long>(std::time(nullptr)), 5);

  struct stat st;
  ASSERT_EQ(stat(dosya.c_str(), &st), 0);
  // The mask drops the file type bits that st_mode also carries.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  ASSERT_EQ(stat(dosya.parent_path().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  ASSERT_EQ(stat((kok_ / "Quvana").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(Gunluk, LocalAppDataWinsAndLinksAreNotFollowed) {
  // The two variables name different folders, so the missing "durum" at the end proves which one
  // was used.
  setenv("XDG_STATE_HOME", (kok_ / "durum").c_str(), 1);
  setenv("LOCALAPPDATA", (kok_ / "yerel").c_str(), 1);
  fs::create_directories(kok_ / "yerel" / "Quvana" / "QuvanaDesktop");
  fs::path hedef = kok_ / "baska";
  { std::ofstream(hedef) << "x"; }
  fs::create_symlink(hedef, kok_ / "yerel" / "Quvana" / "QuvanaDesktop" / "engine.log");
  gunluk::log("yok");
  EXPECT_EQ(oku(hedef), "x");
  EXPECT_FALSE(fs::exists(kok_ / "durum"));

  // With the link gone, the next call must create a regular file in the same folder, so the
  // earlier refusal may not stick.
  fs::remove(kok_ / "yerel" / "Quvana" / "QuvanaDesktop" / "engine.log");
  gunluk::log("var");
  EXPECT_NE(oku(kok_ / "yerel" / "Quvana" / "QuvanaDesktop" / "engine.log").find("[ENGINE] var\n"),
            std::string::npos);
}

TEST_F(Gunluk, EmptyLocalAppDataIsTheCurrentFolder) {
  auto once = fs::current_path();
  // The working directory belongs to the whole process, so it is put back before the fixture
  // deletes this folder.
  fs::current_path(kok_);
  setenv("LOCALAPPDATA", "", 1);
  gunluk::log("burada");
  fs::current_path(once);
  EXPECT_TRUE(fs::exists(kok_ / "Quvana" / "QuvanaDesktop" / "engine.log"));
}

server::Kare kare(std::uint8_t n) { return std::make_shared<std::vector<std::uint8_t>>(1, n); }

TEST(MotorCekirdek, FanOutSkipsWhatASlowReaderLost) {
  auto y = std::make_shared<server::Yayin>(4);
  EXPECT_FALSE(y->gonder(kare(0)));  // nobody listens: dropped
  int uyandirma = 0;
  auto a = y->abone_ol([&] { ++uyandirma; });
  auto b = y->abone_ol({});
  EXPECT_EQ(y->abone_sayisi(), 2u);
  // Six frames go through room for four while a reads nothing, so 1 and 2 are lost to it. Its
  // first read reports both losses and already delivers frame 3.
  for (std::uint8_t k = 1; k <= 6; ++k) EXPECT_TRUE(y->gonder(kare(k)));
  EXPECT_EQ(uyandirma, 6);
  auto r = a->al();
  EXPECT_EQ(r.kacirilan, 2u);
  ASSERT_TRUE(r.kare);
  EXPECT_EQ((*r.kare)[0], 3);
  for (std::uint8_t k = 4; k <= 6; ++k) {
    r = a->al();
    EXPECT_EQ(r.kacirilan, 0u);
    EXPECT_EQ((*r.kare)[0], k);
  }
  EXPECT_FALSE(a->al().kare);
  // Releasing the handle is what ends a subscription.
  b.reset();
  EXPECT_EQ(y->abone_sayisi(), 1u);
  // A late subscriber starts at the next frame sent.
  auto c = y->abone_ol({});
  EXPECT_FALSE(c->al().kare);
  y->gonder(kare(7));
  EXPECT_EQ((*c->al().kare)[0], 7);
}

TEST(MotorCekirdek, ScreenSlotKeepsOnlyTheNewest) {
  auto s = std::make_shared<server::EkranSlotu>();
  s->yaz(kare(1));
  auto o = s->okur({});
  server::Kare k;
  EXPECT_FALSE(o->degisti(k));  // present before the reader: already seen
  // Two writes before one read count as a single change: frame 2 is never seen, and the next query
  // finds nothing new.
  s->yaz(kare(2));
  s->yaz(kare(3));
  ASSERT_TRUE(o->degisti(k));
  EXPECT_EQ((*k)[0], 3);
  EXPECT_FALSE(o->degisti(k));
}

}  // namespace
