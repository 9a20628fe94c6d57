// The shell's diagnostic logs: folder choice, record limits, area rules, rotation
// and the engine-log tail.
#include "ws_streamer.hpp"

#include <gtest/gtest.h>
#include <glib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace quvana::ws_streamer;
namespace fs = std::filesystem;

namespace {

// Gives the file's bytes unchanged, so a stray carriage return or a replaced character still
// shows. A file that can't be opened reads as an empty string.
std::string oku(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// Splits at newlines only. The newline that ends the last record adds no empty entry, so size() is
// the record count, and a missing file counts as 0.
std::vector<std::string> satirlar(const fs::path& p) {
  std::vector<std::string> v;
  std::istringstream s(oku(p));
  for (std::string l; std::getline(s, l);) v.push_back(l);
  return v;
}

class Gunluk : public ::testing::Test {
 protected:
  // gecici is the root that TearDown deletes; klasor_ is the folder that klasor() is expected to
  // name, and it does not exist yet when a test starts.
  fs::path gecici, klasor_;
  void SetUp() override {
    // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not a
    // string literal.
    char sablon[] = "/tmp/quvana-gunluk-XXXXXX";
    ASSERT_NE(mkdtemp(sablon), nullptr);
    gecici = sablon;
    g_setenv("LOCALAPPDATA", (gecici / "yerel").c_str(), TRUE);
    klasor_ = gecici / "yerel" / "Quvana" / "QuvanaDesktop";
  }
  void TearDown() override { fs::remove_all(gecici); }
  // The default time of 5000 is in milliseconds and appears as [5] in a log line.
  GunlukSatiri kayit(std::string a, std::string s = "bilgi", std::string m = "mesaj",
                     std::optional<std::uint64_t> z = 5000) {
    return {std::move(a), std::move(s), std::move(m), z};
  }
};

TEST_F(Gunluk, FolderBelowLocalAppDataElseBelowTheStateFolder) {
  EXPECT_EQ(klasor(), klasor_);
  log_to_file("merhaba");
  auto v = satirlar(klasor_ / "debug.log");
  ASSERT_EQ(v.size(), 1u);
  // log_to_file takes no time from the caller, so only the text around the time can be compared.
  EXPECT_TRUE(v[0].starts_with("[")) << v[0];
  EXPECT_TRUE(v[0].ends_with("] [WS] merhaba")) << v[0];
  struct stat st {};
  ASSERT_EQ(stat((klasor_ / "debug.log").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  ASSERT_EQ(stat(klasor_.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);

  // Both variables change inside one process, so klasor() has to read the environment at each
  // call; a cached folder would fail here. The next SetUp sets LOCALAPPDATA again.
  g_unsetenv("LOCALAPPDATA");
  g_setenv("XDG_STATE_HOME", (gecici / "durum").c_str(), TRUE);
  EXPECT_EQ(klasor(), gecici / "durum" / "Quvana" / "QuvanaDesktop");
  gunluk_yaz({kayit("ses")});
  EXPECT_TRUE(fs::exists(gecici / "durum" / "Quvana" / "QuvanaDesktop" / "gunluk" / "ses.log"));
}

TEST_F(Gunluk, RecordLinesLevelsAndTimes) {
  std::string uzun(5000, 'x');
  // Index 10 lies inside the part that is kept, so the cut message must still show this newline,
  // as a space.
  uzun[10] = '\n';
  // First record: \r and \n each become a space, hence two between a and b. Second: level names
  // are case-sensitive, so HATA falls back to LOG, and 2999 ms is cut to 2, not rounded to 3.
  // Third: a record without a time is still written.
  gunluk_yaz({kayit("ses", "uyari", "a\r\nb"), kayit("ses", "HATA", "b", 2999), kayit("ag", "hata", uzun, std::nullopt)});
  auto d = satirlar(klasor_ / "debug.log");
  ASSERT_EQ(d.size(), 3u);
  EXPECT_EQ(d[0], "[5] [WS] [CONSOLE] [WARN] >>> [ses] a  b");
  EXPECT_EQ(d[1], "[2] [WS] [CONSOLE] [LOG] >>> [ses] b");
  // The area files carry the same records in the same order, without the [WS] [CONSOLE] part.
  auto ses = satirlar(klasor_ / "gunluk" / "ses.log");
  EXPECT_EQ(ses, (std::vector<std::string>{"[5] [WARN] >>> [ses] a  b", "[2] [LOG] >>> [ses] b"}));
  auto ag = satirlar(klasor_ / "gunluk" / "ag.log");
  ASSERT_EQ(ag.size(), 1u);
  auto bas = ag[0].find(">>> [ag] ");
  ASSERT_NE(bas, std::string::npos);
  // The marker ">>> [ag] " is 9 characters long, so the message starts at bas + 9.
  std::string mesaj = ag[0].substr(bas + 9);
  EXPECT_EQ(mesaj.size(), 4000u);
  EXPECT_EQ(mesaj[10], ' ');
  EXPECT_TRUE(ag[0].find("[ERROR]") != std::string::npos);
}

TEST_F(Gunluk, MessageLimitCountsCharactersNotBytes) {
  std::string m;
  // This letter takes two bytes in UTF-8: 4100 of them are 8200 bytes. A limit of 4000 bytes would
  // leave only 2000 letters and could, at an odd limit, split one.
  for (int i = 0; i < 4100; ++i) m += "ş";
  gunluk_yaz({kayit("ses", "bilgi", m)});
  auto v = satirlar(klasor_ / "gunluk" / "ses.log");
  ASSERT_EQ(v.size(), 1u);
  EXPECT_EQ(g_utf8_strlen(v[0].c_str() + v[0].find(">>> [ses] ") + 10, -1), 4000);
}

TEST_F(Gunluk, AreaNames) {
  // A device name, alone or followed by digits, goes to genel in either case, while coma and con-1
  // are ordinary names. Capitals, dots and slashes are refused too, which keeps an area from
  // leaving the folder. The last two rows are the length limit: 32 characters pass, 33 do not.
  for (auto [a, beklenen] : std::initializer_list<std::pair<const char*, const char*>>{
           {"COM1", "genel"}, {"com", "genel"}, {"com7", "genel"}, {"lpt12", "genel"}, {"nul", "genel"},
           {"", "genel"}, {"aux9", "genel"}, {"ses/../x", "genel"}, {"Ses", "genel"}, {"coma", "coma"},
           {"con-1", "con-1"}, {"ses", "ses"}, {"a-b-9", "a-b-9"},
           {"abcdefghijklmnopqrstuvwxyz012345", "abcdefghijklmnopqrstuvwxyz012345"},
           {"abcdefghijklmnopqrstuvwxyz0123456", "genel"}})
    EXPECT_EQ(alan_adi(a), beklenen) << a;
  gunluk_yaz({kayit("COM1", "bilgi", "x"), kayit("coma", "bilgi", "y")});
  // Records that fall back to genel carry no area tag, so the refused name appears nowhere in this
  // line.
  EXPECT_EQ(satirlar(klasor_ / "gunluk" / "genel.log"), std::vector<std::string>{"[5] [LOG] >>> x"});
  EXPECT_TRUE(fs::exists(klasor_ / "gunluk" / "coma.log"));
  EXPECT_FALSE(fs::exists(klasor_ / "gunluk" / "COM1.log"));
}

TEST_F(Gunluk, BatchLimits) {
  std::vector<GunlukSatiri> v;
  // One record over the limit of 2000 for a single call; the surplus is dropped.
  for (int i = 0; i < 2001; ++i) v.push_back(kayit("ses"));
  gunluk_yaz(v);
  EXPECT_EQ(satirlar(klasor_ / "debug.log").size(), 2000u);

  std::vector<GunlukSatiri> alanlar;
  // The areas run from a100 to a169. The first 64 new ones, up to a163, get a file of their own;
  // the other six are written to debug.log only.
  for (int i = 0; i < 70; ++i) alanlar.push_back(kayit("a" + std::to_string(100 + i)));
  gunluk_yaz(alanlar);
  int dosya = 0;
  // Adds 1 for each file except ses.log, which the first batch left behind.
  for (auto& e : fs::directory_iterator(klasor_ / "gunluk")) dosya += e.path().filename() != "ses.log";
  EXPECT_EQ(dosya, 64);
  EXPECT_TRUE(fs::exists(klasor_ / "gunluk" / "a163.log"));
  EXPECT_FALSE(fs::exists(klasor_ / "gunluk" / "a164.log"));
  EXPECT_NE(oku(klasor_ / "debug.log").find(">>> [a169] "), std::string::npos);

  gunluk_yaz({});
  // 2000 lines from the first batch and 70 from the second; the empty batch adds none.
  EXPECT_EQ(satirlar(klasor_ / "debug.log").size(), 2070u);
}

TEST_F(Gunluk, RotationAtTheSizeBoundary) {
  fs::create_directories(klasor_ / "gunluk");
  auto doldur = [](const fs::path& p, std::uintmax_t boy) {
    std::ofstream f(p, std::ios::binary);
    f << std::string(boy, 'x');
  };
  // A file exactly at the limit stays and grows past it. One byte more and it is moved to .1
  // before the new record is written, which leaves ag.log with a single line.
  doldur(klasor_ / "gunluk" / "ses.log", kAlanSiniri);
  doldur(klasor_ / "gunluk" / "ag.log", kAlanSiniri + 1);
  doldur(klasor_ / "debug.log", kDebugSiniri + 1);
  doldur(klasor_ / "debug.log.1", 3);
  gunluk_yaz({kayit("ses"), kayit("ag")});
  EXPECT_GT(fs::file_size(klasor_ / "gunluk" / "ses.log"), kAlanSiniri);  // not above: kept
  EXPECT_FALSE(fs::exists(klasor_ / "gunluk" / "ses.log.1"));
  EXPECT_EQ(fs::file_size(klasor_ / "gunluk" / "ag.log.1"), kAlanSiniri + 1);
  EXPECT_EQ(satirlar(klasor_ / "gunluk" / "ag.log").size(), 1u);
  EXPECT_EQ(fs::file_size(klasor_ / "debug.log.1"), kDebugSiniri + 1);  // replaced
  EXPECT_EQ(satirlar(klasor_ / "debug.log").size(), 2u);
}

TEST_F(Gunluk, EngineLogTail) {
  fs::create_directories(klasor_);
  EXPECT_TRUE(motor_kuyrugu(150).empty());  // no engine.log yet
  {
    // The inner block closes the stream, so the whole log is on disk before the tail is read.
    std::ofstream f(klasor_ / "engine.log", std::ios::binary);
    std::size_t boy = 0;
    for (int i = 0; boy < 100000; ++i) {
      std::string l = "[1] [ENGINE] satir " + std::to_string(i) + "\r\n";
      f << l;
      boy += l.size();
    }
  }
  auto hepsi = motor_kuyrugu(1000);
  // However many lines are asked for, 500 is the most that comes back.
  EXPECT_EQ(hepsi.size(), 500u);
  auto v = motor_kuyrugu(100000);
  ASSERT_FALSE(v.empty());
  for (auto& l : v) EXPECT_TRUE(l.starts_with("[1] [ENGINE] satir ")) << l;  // the cut first line is gone
  EXPECT_FALSE(v.back().ends_with("\r"));
  EXPECT_TRUE(motor_kuyrugu(0).empty());
  EXPECT_EQ(motor_kuyrugu(3).size(), 3u);
  EXPECT_EQ(motor_kuyrugu(3).back(), v.back());

  // The temporary stream truncates the old log and closes at the end of the statement. The invalid
  // byte 0xff comes back as U+FFFD, the three bytes EF BF BD, and the blank line is kept as an
  // empty entry.
  std::ofstream(klasor_ / "engine.log", std::ios::binary) << "bir\nik\xff\n\n";
  EXPECT_EQ(motor_kuyrugu(10), (std::vector<std::string>{"bir", "ik\xef\xbf\xbd", ""}));
}

}  // namespace
