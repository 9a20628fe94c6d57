// The updater, the watcher and the installer against a real quvana-sunucu serving
// releases that the tests publish and sign with minisign keys of their own.
#include "guncelleme/minisign.hpp"
#include "guncelleme/zorunlu_bekci.hpp"
#include "ws_streamer.hpp"
#include "yayin.hpp"

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <map>

using namespace quvana;
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Set once kok() has made the folder. The cleanup asks this flag because calling kok() just to
// find out would create the folder.
bool KOK_VAR = false;
// Made on first use, so that listing the tests leaves nothing behind.
const fs::path& kok() {
  // The lambda runs on the first call only. mkdtemp writes the final name into its argument, hence
  // the local array instead of a literal.
  static const fs::path p = [] {
    char k[] = "/tmp/quvana-guncelleme-XXXXXX";
    fs::path d = ::mkdtemp(k);
    KOK_VAR = true;
    // The shell's diagnostic log lands here.
    ::setenv("XDG_STATE_HOME", (d / "durum").c_str(), 1);
    ::unsetenv("LOCALAPPDATA");
    return d;
  }();
  return p;
}

// Every test program removes its folder, also those that never start the server.
struct Temizlik : ::testing::Environment {
  // The error_code overload keeps a failed removal from throwing out of the teardown.
  void TearDown() override {
    std::error_code ec;
    if (KOK_VAR) fs::remove_all(kok(), ec);
  }
};
// Registered during static initialisation, before the tests run. GoogleTest owns the object and
// deletes it; the variable exists only to make the call happen.
[[maybe_unused]] auto* const TEMIZLIK = ::testing::AddGlobalTestEnvironment(new Temizlik);

// The whole log so far. It grows across the tests of one process, so a test notes the text
// beforehand and looks only at what follows it.
std::string gunluk() { return yayin::oku(ws_streamer::klasor() / "debug.log"); }
// Counts occurrences, overlapping ones included, since each search resumes one character after the
// last hit.
int say(const std::string& metin, const std::string& parca) {
  int n = 0;
  for (auto i = metin.find(parca); i != std::string::npos; i = metin.find(parca, i + 1)) ++n;
  return n;
}

// Every file below a folder with its bytes.
std::map<std::string, std::string> icerik(const fs::path& d) {
  // Folders get a marker value, so an added or missing empty folder shows up in a comparison too.
  // Permissions are not part of the result.
  std::map<std::string, std::string> m;
  for (auto& e : fs::recursive_directory_iterator(d))
    m[fs::relative(e.path(), d).string()] = e.is_regular_file() ? yayin::oku(e.path()) : "<klasor>";
  return m;
}

// A small shell script with mode 0755 plays the program; its comment line carries the version,
// which lets a test tell the old file from the new.
void program_yaz(const fs::path& p, const std::string& govde) {
  yayin::yaz(p, "#!/bin/sh\n# " + govde + "\n");
  fs::permissions(p, fs::perms(0755));
}

// One server and two key pairs serve the whole suite, while recorded events, restarts and the
// folder counter belong to a single test. The usual order in a test is surum() to build and sign a
// release, sunucu->yayinla() to offer it, then a watcher call with uyg().
class Guncelleme : public ::testing::Test {
 protected:
  static inline std::unique_ptr<yayin::Sunucu> sunucu;
  static inline std::unique_ptr<yayin::Anahtar> anahtar, baska;

  // Both keys lie in the same folder under different names. The updater is configured with the
  // first; the second signs what must be refused.
  static void SetUpTestSuite() {
    sunucu = std::make_unique<yayin::Sunucu>(QUVANA_SUNUCU);
    anahtar = std::make_unique<yayin::Anahtar>(kok() / "anahtar", "test");
    baska = std::make_unique<yayin::Anahtar>(kok() / "anahtar", "baska");
  }
  // Runs before the global environment's teardown, so the server object is gone by the time the
  // folder is removed.
  static void TearDownTestSuite() { sunucu.reset(); }
  // The watcher keeps what it announced and what is pending outside the fixture, and the server
  // outlives a test. Without both resets the result would depend on the order of the tests.
  void SetUp() override {
    zorunlu_bekci::sifirla();
    sunucu->geri_cek();
  }

  // Filled by the callbacks of uyg(): announced events here, and below the programs asked to
  // restart. GoogleTest builds a new fixture per test, so both start empty.
  std::vector<json> olaylar;
  std::vector<fs::path> yeniden;
  // The callbacks capture this fixture, so the returned value must not be used after the test
  // ends. Tests that only check for updates can leave the folder empty.
  zorunlu_bekci::Uyg uyg(const fs::path& kurulum = {}) {
    zorunlu_bekci::Uyg u;
    u.guncelleyici_ayari = {{"endpoints", {sunucu->besleme()}}, {"pubkey", anahtar->ayar()}};
    u.surum = "2.6.629";
    u.yay = [this](const std::string& ad, const json& v) {
      EXPECT_EQ(ad, "guncelleme-var");
      olaylar.push_back(v);
    };
    u.kurulum_dizini = kurulum;
    u.program_adi = "quvana-desktop";
    // Records the request instead of starting anything. Because it returns a failure text, a
    // successful installation also ends with that text in these tests.
    u.yeniden_baslat = [this](const fs::path& p) {
      yeniden.push_back(p);
      return std::string("test: not restarted");
    };
    return u;
  }

  // A release whose package holds quvana-desktop (of that version) and a data file.
  yayin::Surum surum(const std::string& s, const std::string& notlar = "") {
    // Emptied first, so a second call with the same version packs no leftovers.
    fs::path d = kok() / ("paket-" + s);
    fs::remove_all(d);
    program_yaz(d / "quvana-desktop", "surum " + s);
    yayin::yaz(d / "paylasilan" / "veri.txt", "veri " + s);
    yayin::Surum v{s, notlar, yayin::paketle(d, kok() / ("paket-" + s + ".tar.gz"))};
    // The signer reads a file, so the package's exact bytes are written out first; the signature
    // covers the compressed archive, not the files inside.
    yayin::yaz(kok() / "imzalanan", v.paket);
    v.imza = anahtar->imzala(kok() / "imzalanan");
    return v;
  }

  // The running version's install folder, below a parent of its own.
  fs::path kurulum() {
    // The first call in a test gives kurulum-1/quvana, the second kurulum-2/quvana. Unpacking
    // happens beside the install folder, so a parent of its own lets a test compare the parent and
    // notice anything left there.
    fs::path d = kok() / ("kurulum-" + std::to_string(++no_)) / "quvana";
    program_yaz(d / "quvana-desktop", "surum 2.6.629");
    // A file that the packages lack: it tells replacing the folder from copying over it.
    yayin::yaz(d / "eski.txt", "eski");
    return d;
  }

 private:
  // Starts at 0 in each test, so the numbers separate folders within one test only.
  int no_ = 0;
};

// A note needs a dash followed by a space, after optional indentation. "-bitisik", a bare dash and
// a star line are dropped, surrounding blanks and carriage returns are trimmed, and of 15 notes
// the first 12 remain.
TEST(Notlar, YalnizcaTireVeBoslukIleBaslayanSatirlar) {
  struct Satir {
    std::string govde;
    std::vector<std::string> notlar;
  };
  std::string onbes;
  for (int i = 1; i <= 15; ++i) onbes += "- not " + std::to_string(i) + "\n";
  std::vector<std::string> oniki;
  for (int i = 1; i <= 12; ++i) oniki.push_back("not " + std::to_string(i));
  const Satir tablo[] = {
      {"- birinci\n-bitisik\n   -    ucuncu   \n- \n* yildiz", {"birinci", "ucuncu"}},
      {"- satir\r\n- iki\r\n", {"satir", "iki"}},
      {onbes, oniki},
      {"", {}},
      {"duz metin", {}},
  };
  for (auto& t : tablo) EXPECT_EQ(zorunlu_bekci::notlari_ayikla(t.govde), t.notlar) << t.govde;
}

// Numbers compare as numbers (1000 above 999), a pre-release ranks below its release, a numeric
// identifier below a word, and build metadata does not count. Two parts, a leading "v" or a
// leading zero make it no version. The table pins exactly -1, 0 and 1, which is stricter than the
// declared sign.
TEST(Surum, AnlamsalSurumSirasi) {
  struct Satir {
    const char *a, *b;
    std::optional<int> sonuc;
  };
  const Satir tablo[] = {
      {"2.6.630", "2.6.629", 1},      {"2.6.629", "2.6.629", 0},     {"2.6.628", "2.6.629", -1},
      {"2.6.1000", "2.6.999", 1},     {"2.10.0", "2.9.9", 1},        {"2.6.630-beta", "2.6.630", -1},
      {"2.6.630-beta", "2.6.629", 1}, {"1.0.0-alpha.2", "1.0.0-alpha.10", -1},
      {"1.0.0-alpha", "1.0.0-1", 1},  {"2.6.630+b1", "2.6.630", 0},  {"2.6", "2.6.0", std::nullopt},
      {"v2.6.630", "2.6.629", std::nullopt}, {"2.06.1", "2.6.1", std::nullopt},
  };
  for (auto& t : tablo) EXPECT_EQ(guncelleme::surum_karsilastir(t.a, t.b), t.sonuc) << t.a << " " << t.b;
}

TEST_F(Guncelleme, MinisignImzasi) {
  yayin::yaz(kok() / "veri", "paket baytlari");
  auto yeni = anahtar->imzala(kok() / "veri");
  auto eski = anahtar->imzala(kok() / "veri", true);
  auto yabanci = baska->imzala(kok() / "veri");
  // The trusted comment changed after signing.
  auto yorum = yeni;
  // Both texts have 11 characters and the signature over the data is untouched, so only the check
  // of the global signature can refuse this one.
  yorum.replace(yorum.find("quvana test"), 11, "quvana TEST");
  struct Satir {
    std::string imza, veri;
    bool gecerli;
  };
  // The last two rows have fewer than four lines and are refused before any base64 is decoded.
  const Satir tablo[] = {
      {yeni, "paket baytlari", true},       {yayin::b64(yeni), "paket baytlari", true},
      {eski, "paket baytlari", true},       {yeni, "paket baytlarI", false},
      {eski, "paket baytlari!", false},     {yabanci, "paket baytlari", false},
      {yorum, "paket baytlari", false},     {"", "paket baytlari", false},
      {"untrusted comment: x\n!!!\n", "paket baytlari", false},
  };
  // The negation is needed because imza_dogrula returns a text on failure and nothing on success.
  for (auto& t : tablo)
    EXPECT_EQ(!guncelleme::imza_dogrula(anahtar->ayar(), t.imza, t.veri).has_value(), t.gecerli) << t.imza;
  // The key file's own text and its bare key line serve as well.
  auto dosya = yayin::oku(anahtar->acik);
  EXPECT_FALSE(guncelleme::imza_dogrula(dosya, yeni, "paket baytlari"));
  // Cutting after the first newline leaves the key line alone, which takes the single-line branch
  // of the key reader.
  EXPECT_FALSE(guncelleme::imza_dogrula(dosya.substr(dosya.find('\n') + 1), yeni, "paket baytlari"));
}

TEST_F(Guncelleme, BekciHerSurumuBirKezDuyurur) {
  auto u = uyg();
  const std::string once = gunluk();
  zorunlu_bekci::platform::denetle(u);  // nothing published: 204
  EXPECT_TRUE(olaylar.empty());
  EXPECT_EQ(zorunlu_bekci::guncelleme_bekleyen(), std::nullopt);

  sunucu->yayinla(surum("2.6.630", "Bu surumde:\n- Odalar daha hizli aciliyor.\n- Mikser duzeldi.\nbaska satir"));
  // The same release is checked twice; the second check must add neither an event nor a log line.
  zorunlu_bekci::platform::denetle(u);
  zorunlu_bekci::platform::denetle(u);
  ASSERT_EQ(olaylar.size(), 1u);
  EXPECT_EQ(olaylar[0], json::parse(R"({"surum":"2.6.630","notlar":["Odalar daha hizli aciliyor.","Mikser duzeldi."],"elle":false})"));
  EXPECT_TRUE(zorunlu_bekci::duyuruldu_mu("2.6.630"));

  sunucu->yayinla(surum("2.6.631"));
  zorunlu_bekci::platform::denetle(u);
  ASSERT_EQ(olaylar.size(), 2u);
  // A release without notes still carries an empty array, not a missing field.
  EXPECT_EQ(olaylar[1], json::parse(R"({"surum":"2.6.631","notlar":[],"elle":false})"));
  EXPECT_EQ(zorunlu_bekci::guncelleme_bekleyen()->surum, "2.6.631");

  // An older or equal version is no update; the pending one stays.
  for (auto s : {"2.6.629", "2.6.600"}) {
    sunucu->yayinla(surum(s));
    zorunlu_bekci::platform::denetle(u);
  }
  EXPECT_EQ(olaylar.size(), 2u);
  EXPECT_EQ(zorunlu_bekci::guncelleme_bekleyen()->surum, "2.6.631");

  // Only this test's part of the log; the counts below would otherwise include earlier tests.
  auto yeni = gunluk().substr(once.size());
  EXPECT_EQ(say(yeni, "[ZORUNLU] yeni surum 2.6.630 duyuruldu (2 not)"), 1) << yeni;
  EXPECT_EQ(say(yeni, "[ZORUNLU] yeni surum 2.6.631 duyuruldu (0 not)"), 1) << yeni;
  // Neither a 204 answer nor an older release is a failure, so no check error may be logged.
  EXPECT_EQ(say(yeni, "guncelleme denetimi"), 0) << yeni;
}

TEST_F(Guncelleme, AyniHataBirKezYazilir) {
  auto u = uyg();
  const std::string once = gunluk();
  sunucu->besleme_yaz("{bozuk");
  // Ten equal failures give one line. The success after them clears the memory, so the next equal
  // failure is written again: two lines in total, plus one for the different text.
  for (int i = 0; i < 10; ++i) zorunlu_bekci::platform::denetle(u);
  sunucu->geri_cek();
  zorunlu_bekci::platform::denetle(u);  // a success empties the memory
  sunucu->besleme_yaz("{bozuk");
  zorunlu_bekci::platform::denetle(u);
  sunucu->besleme_yaz(R"({"version":"2.6.630"})");  // no package for this platform: another text
  zorunlu_bekci::platform::denetle(u);
  auto yeni = gunluk().substr(once.size());
  EXPECT_EQ(say(yeni, "[ZORUNLU] guncelleme denetimi: the update feed is not a JSON object"), 2) << yeni;
  EXPECT_EQ(say(yeni, "[ZORUNLU] guncelleme denetimi: the update feed's package has no url or signature"), 1) << yeni;
  EXPECT_TRUE(olaylar.empty());

  // An updater without a key never asks the host.
  u.guncelleyici_ayari["pubkey"] = "";
  zorunlu_bekci::platform::denetle(u);
  EXPECT_EQ(say(gunluk(), "guncelleme denetimi: the updater has no public key"), 1);
}

// Each row copies the good release and spoils one aspect, so the expected text names the check
// that caught it. `sunulan` holds the bytes served where they differ from the signed `paket`.
TEST_F(Guncelleme, BozukPaketReddedilirKurulumDegismez) {
  auto iyi = surum("2.6.630");
  auto kesik = iyi;
  kesik.sunulan = iyi.paket.substr(0, iyi.paket.size() / 2);
  auto yanlis_ozet = iyi;
  // A well-formed digest of the right length, so the refusal comes from the comparison and not
  // from the format.
  yanlis_ozet.sha256 = std::string(64, 'a');
  auto yabanci = iyi;
  yayin::yaz(kok() / "imzalanan", iyi.paket);
  yabanci.imza = baska->imzala(kok() / "imzalanan");
  auto degismis = iyi;  // signed, then altered on the server (same size)
  degismis.sunulan = iyi.paket;
  degismis.sunulan[degismis.sunulan.size() / 2] ^= 1;
  // The digest is recomputed for the altered bytes. Size and SHA-256 then agree with the feed and
  // only the signature can refuse the package.
  degismis.sha256 = yayin::sha256(degismis.sunulan);
  auto buyuk = iyi;
  buyuk.sunulan = iyi.paket + "fazlasi";
  auto yok = iyi;
  yok.paket_yok = true;
  struct Satir {
    const char* ad;
    yayin::Surum v;
    std::string hata;
  };
  const Satir tablo[] = {
      {"another key", yabanci, "the package's signature is invalid (the signature was made with another key); refused"},
      {"altered", degismis, "the package's signature is invalid (the signature does not match the data); refused"},
      {"truncated", kesik, "the package is incomplete: " + std::to_string(kesik.sunulan.size()) + " of " +
                               std::to_string(iyi.paket.size()) + " bytes; refused"},
      {"digest", yanlis_ozet, "the package's SHA-256 digest does not match the feed; refused"},
      {"larger", buyuk, "the package is larger than the feed says; refused"},
      {"404", yok, "Download request failed with status: 404"},
  };
  for (auto& t : tablo) {
    SCOPED_TRACE(t.ad);
    // All rows use version 2.6.630, so the previous row's published files are removed before the
    // next is offered.
    fs::remove_all(sunucu->klasor());
    sunucu->yayinla(t.v);
    auto d = kurulum();
    auto onceki = icerik(d.parent_path());
    const std::string once = gunluk();
    EXPECT_EQ(zorunlu_bekci::simdi_guncelle(uyg(d)), t.hata);
    // Comparing the parent also catches a download or unpacked folder left beside the
    // installation.
    EXPECT_EQ(icerik(d.parent_path()), onceki);
    EXPECT_TRUE(yeniden.empty());
    auto yeni = gunluk().substr(once.size());
    EXPECT_EQ(say(yeni, "[ZORUNLU] kullanici guncellemeyi baslatti: 2.6.629 -> 2.6.630"), 1) << yeni;
    EXPECT_EQ(say(yeni, "[ZORUNLU] guncelleme KURULAMADI: " + t.hata), 1) << yeni;
  }
}

TEST_F(Guncelleme, GuncellemeYokkenHicbirSeyIndirilmez) {
  auto d = kurulum();
  auto onceki = icerik(d.parent_path());
  const std::string once = gunluk();
  EXPECT_EQ(zorunlu_bekci::simdi_guncelle(uyg(d)), "guncelleme-yok");  // nothing published
  sunucu->yayinla(surum("2.6.629"));
  EXPECT_EQ(zorunlu_bekci::simdi_guncelle(uyg(d)), "guncelleme-yok");
  // The whole log must be equal: even the line that reports the start of an update is written only
  // when there is one.
  EXPECT_EQ(gunluk(), once);
  EXPECT_EQ(icerik(d.parent_path()), onceki);
}

TEST_F(Guncelleme, PaketiKurulumKlasorununYerineGecer) {
  sunucu->yayinla(surum("2.6.630"));
  auto d = kurulum();
  const std::string once = gunluk();
  // This text comes from the restart callback, so getting it back shows that the installation
  // before it went through.
  EXPECT_EQ(zorunlu_bekci::simdi_guncelle(uyg(d)), "test: not restarted");
  ASSERT_EQ(yeniden.size(), 1u);
  EXPECT_EQ(yeniden[0], d / "quvana-desktop");
  // Exactly the package's files, and nothing left beside the folder.
  EXPECT_EQ(icerik(d.parent_path()),
            (std::map<std::string, std::string>{{"quvana", "<klasor>"},
                                                {"quvana/quvana-desktop", "#!/bin/sh\n# surum 2.6.630\n"},
                                                {"quvana/paylasilan", "<klasor>"},
                                                {"quvana/paylasilan/veri.txt", "veri 2.6.630"}}));
  // The executable bit has to survive packing and unpacking, or the restarted program could not
  // run.
  EXPECT_TRUE(fs::status(d / "quvana-desktop").permissions() == fs::perms(0755));
  // A restart that fails after a finished installation is not logged as a failed installation.
  EXPECT_EQ(say(gunluk().substr(once.size()), "KURULAMADI"), 0);
}

// Calls the installer directly, without feed or signature, so the refusals come from the package's
// content or the target folder.
TEST_F(Guncelleme, KurulamayacakPaketlerKlasoruDegistirmez) {
  fs::path d = kok() / "icerik";
  struct Satir {
    const char* ad;
    std::function<void(const fs::path&)> hazirla;
    std::string hata;
  };
  const Satir tablo[] = {
      {"no program", [](const fs::path& k) { yayin::yaz(k / "baska", "x"); },
       "the package does not hold the program quvana-desktop"},
      {"link", [](const fs::path& k) {
         // The program is present here, so the link alone is the reason for the refusal.
         program_yaz(k / "quvana-desktop", "x");
         fs::create_symlink("/etc/passwd", k / "bag");
       },
       "the package holds an entry that cannot be installed: bag"},
  };
  for (auto& t : tablo) {
    SCOPED_TRACE(t.ad);
    fs::remove_all(d);
    fs::create_directories(d);
    t.hazirla(d);
    auto paket = yayin::paketle(d, kok() / "icerik.tar.gz");
    auto k = kurulum();
    auto onceki = icerik(k.parent_path());
    EXPECT_EQ(guncelleme::paketi_kur(paket, k, "quvana-desktop"), t.hata);
    EXPECT_EQ(icerik(k.parent_path()), onceki);
  }
  // A build tree is left alone whatever the package holds.
  auto b = kurulum();
  // The marker lies in the parent, not in the install folder itself, so the installer has to look
  // above the folder it replaces.
  yayin::yaz(b.parent_path() / "CMakeCache.txt", "");
  auto onceki = icerik(b.parent_path());
  auto h = guncelleme::paketi_kur(yayin::paketle(d, kok() / "icerik.tar.gz"), b, "quvana-desktop");
  ASSERT_TRUE(h);
  EXPECT_TRUE(h->starts_with("this program runs from a build folder")) << *h;
  EXPECT_EQ(icerik(b.parent_path()), onceki);
  auto k = kurulum();
  EXPECT_EQ(guncelleme::paketi_kur("duz metin, arsiv degil", k, "quvana-desktop"),
            std::optional<std::string>("the package is not an archive"));
}

TEST_F(Guncelleme, YazilamayanKlasorIcinKendiniGuncelleyemezDer) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  auto k = kurulum();
  // The folder itself stays writable; without write permission on the parent nothing can be
  // unpacked beside it or renamed. The package "x" is no archive, so the expected text also shows
  // that this is tested before the package is read.
  fs::permissions(k.parent_path(), fs::perms(0555));
  auto h = guncelleme::paketi_kur("x", k, "quvana-desktop");
  // Restored before the assertion, which may leave the test early; the final cleanup needs write
  // permission here.
  fs::permissions(k.parent_path(), fs::perms(0755));
  ASSERT_TRUE(h);
  EXPECT_TRUE(h->starts_with("this installation cannot update itself")) << *h;
}

}  // namespace

namespace {

// The real shell, built as 2.6.629, installed in a folder of its own; 2.6.630 published.
TEST_F(Guncelleme, KabukYeniSurumeGuncellenipYenidenBaslar) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (Xvfb)";
  const fs::path d = kok() / "uygulama" / "quvana";
  fs::create_directories(d);
  fs::copy_file(QUVANA_DENEME_2_6_629, d / "quvana-desktop");
  const fs::path p = kok() / "paket-kabuk";
  fs::create_directories(p);
  fs::copy_file(QUVANA_DENEME_2_6_630, p / "quvana-desktop");
  // Present only in the new package, so finding it later shows that the whole folder was replaced
  // and not just the program.
  yayin::yaz(p / "surum.txt", "2.6.630");
  yayin::Surum v{"2.6.630", "- Kabuk kendini guncelliyor."};
  v.paket = yayin::paketle(p, kok() / "kabuk.tar.gz");
  v.imza = anahtar->imzala(kok() / "kabuk.tar.gz");
  sunucu->yayinla(v);

  const fs::path isaret = kok() / "isaret", durum = kok() / "kabuk-durum";
  std::vector<std::string> ortam;
  // kok() has set this variable for the test itself. The inherited entry is left out so that the
  // child sees a single value, its own log folder.
  for (char** e = environ; *e; ++e)
    if (!std::string_view(*e).starts_with("XDG_STATE_HOME=")) ortam.emplace_back(*e);
  for (std::string s : {"XDG_STATE_HOME=" + durum.string(), "QUVANA_DENEME_ISARET=" + isaret.string(),
                        "QUVANA_DENEME_TEK_ORNEK=" + (kok() / "tek").string(), "QUVANA_DENEME_BESLEME=" + sunucu->besleme(),
                        "QUVANA_DENEME_ANAHTAR=" + anahtar->ayar(), std::string("QUVANA_DENEME_GUNCELLE=2.6.629"),
                        std::string("QUVANA_MOTOR_PORTU=1")})
    ortam.push_back(s);
  std::vector<char*> o, a;
  // These pointers refer into the strings of `ortam`, which must not change until the spawn. Both
  // arrays need a closing null pointer.
  for (auto& s : ortam) o.push_back(s.data());
  o.push_back(nullptr);
  std::string program = (d / "quvana-desktop").string();
  a = {program.data(), nullptr};
  pid_t eski = -1;
  ASSERT_EQ(posix_spawn(&eski, program.c_str(), nullptr, nullptr, a.data(), o.data()), 0);

  // The old process ends by itself; the new one writes its version.
  int st = 0;
  pid_t bitti = -1;
  // Up to 150 seconds (1500 times 100 ms). waitpid with WNOHANG returns 0 while the process runs
  // and its pid once it has ended.
  for (int i = 0; i < 1500 && bitti != eski; ++i) {
    bitti = ::waitpid(eski, &st, WNOHANG);
    if (bitti != eski) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  std::string satirlar;
  for (int i = 0; i < 900 && satirlar.find("surum 2.6.630") == std::string::npos; ++i) {
    satirlar = yayin::oku(isaret);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  pid_t yeni = 0;
  // The searched text has 18 characters, so the pid starts right behind it; stoi stops at the line
  // end.
  if (auto k = satirlar.find("surum 2.6.630 pid "); k != std::string::npos) yeni = std::stoi(satirlar.substr(k + 18));
  // Processes are ended before the assertions, since a failed ASSERT returns at once and would
  // leave a shell running.
  if (yeni > 0) {
    ::kill(yeni, SIGTERM);
    // The new shell is not a child of this test, so waitpid cannot be used. Signal 0 only asks
    // whether the pid exists; after 30 seconds the kill below ends the wait.
    for (int i = 0; i < 300 && ::kill(yeni, 0) == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ::kill(yeni, SIGKILL);
  } else if (bitti != eski) {
    ::kill(eski, SIGKILL);
    ::waitpid(eski, &st, 0);
  }
  ASSERT_EQ(bitti, eski) << satirlar;
  EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0);
  EXPECT_GT(yeni, 0) << satirlar;
  // The trial shell writes "hata" when the update call returns to it, which must not happen when
  // the restart succeeds.
  EXPECT_EQ(satirlar.find("hata"), std::string::npos) << satirlar;
  EXPECT_EQ(yayin::oku(d / "surum.txt"), "2.6.630");
  EXPECT_EQ(yayin::sha256(yayin::oku(d / "quvana-desktop")), yayin::sha256(yayin::oku(QUVANA_DENEME_2_6_630)));
  auto g = yayin::oku(durum / "Quvana" / "QuvanaDesktop" / "debug.log");
  auto basladi = g.find("[ZORUNLU] kullanici guncellemeyi baslatti: 2.6.629 -> 2.6.630");
  auto kuruldu = g.find("[ZORUNLU] guncelleme kuruldu, yeniden baslatiliyor");
  // Both lines must be found before their order means anything: npos is the largest value, so a
  // missing second line would pass the comparison below.
  EXPECT_NE(basladi, std::string::npos) << g;
  EXPECT_NE(kuruldu, std::string::npos) << g;
  EXPECT_LT(basladi, kuruldu);
}

}  // namespace
