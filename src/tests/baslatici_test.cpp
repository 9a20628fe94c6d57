// The launcher folder rule, the look file and the update marker, in a temporary tree.
#include "baslatici.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace quvana;
namespace fs = std::filesystem;

namespace {

// Every test gets an empty folder of its own, removed with all its contents afterwards.
class Baslatici : public ::testing::Test {
 protected:
  fs::path kok;
  void SetUp() override {
    // mkdtemp writes the final name over the X characters, so this must be a writable array, not a
    // pointer to a literal.
    char sablon[] = "/tmp/quvana-baslatici-XXXXXX";
    ASSERT_NE(mkdtemp(sablon), nullptr);
    kok = sablon;
  }
  void TearDown() override { fs::remove_all(kok); }
  void dosya(const fs::path& p, const std::string& icerik = "") {
    fs::create_directories(p.parent_path());
    // The stream is a temporary, closed at the end of this statement, so the file is complete when
    // the helper returns.
    std::ofstream(p) << icerik;
  }
  std::string oku(const fs::path& p) {
    std::ifstream f(p);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
};

}  // namespace

// The root is the parent of a folder named app, in either spelling tried here, and must hold
// Quvana.exe. Folder c lacks that file and a/bin has the wrong folder name. No quvana-desktop file
// is created, so the rule works from the program's path alone.
TEST_F(Baslatici, LauncherFolderRule) {
  dosya(kok / "a" / "Quvana.exe");
  dosya(kok / "b" / "Quvana.exe");
  dosya(kok / "c" / "Baska.exe");
  fs::create_directories(kok / "d" / "app" / "Quvana.exe");  // a folder, not the program
  struct Durum {
    fs::path program;
    std::optional<fs::path> beklenen;
  };
  for (auto& d : std::vector<Durum>{{kok / "a" / "app" / "quvana-desktop", kok / "a"},
                                    {kok / "b" / "App" / "quvana-desktop", kok / "b"},
                                    {kok / "c" / "app" / "quvana-desktop", std::nullopt},
                                    {kok / "a" / "bin" / "quvana-desktop", std::nullopt},
                                    {kok / "d" / "app" / "quvana-desktop", std::nullopt}})
    EXPECT_EQ(baslatici::kurulum_koku(d.program), d.beklenen) << d.program;
  EXPECT_EQ(baslatici::kurulum_koku(), std::nullopt);  // the test program's own folder
}

TEST_F(Baslatici, LookFile) {
  using baslatici::baslatici_gorunumu_yaz;
  const std::string icerik = R"({"surum":1,"tema":"obsidian","vurgu":"#f5b83d","zemin":["#000000","#000000","#000000"],"aci":160})";
  // Refusals come before the folder is looked at.
  for (auto k : {std::optional<fs::path>(), std::optional<fs::path>(kok)}) {
    // Valid JSON, but an array: only an object is accepted, and the error text is the same as for
    // broken JSON.
    EXPECT_EQ(baslatici_gorunumu_yaz("[1,2]", k), "gorunum gecerli JSON degil");
    EXPECT_EQ(baslatici_gorunumu_yaz("{\"a\":", k), "gorunum gecerli JSON degil");
    // Six characters before the x run and two after it make 2041 + 8 = 2049 bytes of valid JSON,
    // so size alone is the reason for the refusal.
    EXPECT_EQ(baslatici_gorunumu_yaz("{\"a\":\"" + std::string(2049 - 8, 'x') + "\"}", k), "gorunum cok buyuk");
  }
  // Without an installation a valid look is no error; it is just not written.
  EXPECT_EQ(baslatici_gorunumu_yaz(icerik, std::nullopt), std::nullopt);
  EXPECT_FALSE(fs::exists(kok / "gorunum.json"));

  EXPECT_EQ(baslatici_gorunumu_yaz(icerik, kok), std::nullopt);
  EXPECT_EQ(oku(kok / "gorunum.json"), icerik);  // as given, not re-serialised
  auto once = fs::last_write_time(kok / "gorunum.json");
  // Moving the time back an hour makes a second write show up even where file times are coarse.
  fs::last_write_time(kok / "gorunum.json", once - std::chrono::hours(1));
  EXPECT_EQ(baslatici_gorunumu_yaz(icerik, kok), std::nullopt);
  EXPECT_EQ(fs::last_write_time(kok / "gorunum.json"), once - std::chrono::hours(1));  // the same text is not written again
  EXPECT_EQ(baslatici_gorunumu_yaz("{ }", kok), std::nullopt);
  EXPECT_EQ(oku(kok / "gorunum.json"), "{ }");
  // The look file is the only entry, so no temporary file stays behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(kok), fs::directory_iterator()), 1);
}

// The marker file's presence means updates are off, so a fresh folder reads as on. Without an
// installation the state is unknown, and setting it is an error.
TEST_F(Baslatici, UpdateMarker) {
  using baslatici::vst_guncelleme_ayarla;
  using baslatici::vst_guncelleme_durumu;
  EXPECT_EQ(vst_guncelleme_durumu(std::nullopt), std::nullopt);
  EXPECT_EQ(vst_guncelleme_ayarla(true, std::nullopt), (std::variant<bool, std::string>("baslatici kurulumu bulunamadi")));

  EXPECT_EQ(vst_guncelleme_durumu(kok), true);
  EXPECT_EQ(vst_guncelleme_ayarla(false, kok), (std::variant<bool, std::string>(false)));
  EXPECT_EQ(oku(kok / "vst-guncelleme-kapali"), "kullanici kapatti\n");
  EXPECT_EQ(vst_guncelleme_durumu(kok), false);
  // The second round has no marker left to remove and must still succeed.
  for (int i = 0; i < 2; ++i) EXPECT_EQ(vst_guncelleme_ayarla(true, kok), (std::variant<bool, std::string>(true)));
  EXPECT_EQ(vst_guncelleme_durumu(kok), true);
}

// Outcomes that carry a text show it quoted in brackets; the others are the bare name.
TEST(VstGuncelleme, OutcomeLogForm) {
  using namespace vst_guncelleme;
  EXPECT_EQ(yaz(Kuruldu{"2.6.1"}), "Kuruldu(\"2.6.1\")");
  EXPECT_EQ(yaz(Guncel{}), "Guncel");
  EXPECT_EQ(yaz(Kilitli{}), "Kilitli");
  EXPECT_EQ(yaz(Kapali{}), "Kapali");
  EXPECT_EQ(yaz(Hata{"x"}), "Hata(\"x\")");
}
