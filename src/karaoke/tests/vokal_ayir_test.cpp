// The engine runner with real child processes, job folders and path checks,
// preparation against a local HTTP server, and the commands end to end with a
// small engine of our own.
#include "karaoke/komutlar.hpp"
#include "karaoke/tests/yerel_sunucu.hpp"
#include "karaoke/vokal_ayir.hpp"

#include <gtest/gtest.h>
#include <sodium.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <future>
#include <sstream>
#include <thread>

using namespace quvana;
namespace va = quvana::vokal_ayir;
namespace fs = std::filesystem;
using va::Json;
using pencere::Cevap;
using pencere::Istek;

namespace {

// A file that cannot be opened reads as an empty string, so a comparison with expected content
// fails rather than throws.
std::string oku(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

// Creates the missing parent folders and replaces earlier content, so a test can plant a file at
// any depth.
void yaz(const fs::path& p, const std::string& s) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << s;
}

// Gives the lowercase hex form that hazirla compares with, computed in one call rather than in
// blocks.
std::string ozet(const std::string& s) {
  unsigned char o[crypto_hash_sha256_BYTES];
  crypto_hash_sha256(o, reinterpret_cast<const unsigned char*>(s.data()), s.size());
  static const char* h = "0123456789abcdef";
  std::string r;
  for (unsigned char c : o) r += {h[c >> 4], h[c & 15]};
  return r;
}

// No child of this process may be left unreaped.
bool zombi_yok() {
  // WNOWAIT only looks, so the check does not reap the child it finds. ECHILD means no children at
  // all; a zero si_pid means none has ended. The structure is zeroed first so that the second case
  // can be recognised.
  siginfo_t bilgi{};
  int r = waitid(P_ALL, 0, &bilgi, WEXITED | WNOHANG | WNOWAIT);
  return (r < 0 && errno == ECHILD) || (r == 0 && bilgi.si_pid == 0);
}

// Collects the events a job sends. al returns a copy, so a test can examine the list without
// holding the lock.
struct Olaylar {
  std::mutex k;
  std::vector<Json> v;
  // Runs after each event on the thread that sent it, which lets a test act in the middle of a
  // job.
  std::function<void(const Json&)> sonra;
  std::vector<Json> al() {
    std::lock_guard l(k);
    return v;
  }
};

// Gives each test its own data folder and event list, and puts the process-wide settings and
// application object back afterwards.
class VokalAyir : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep runs in parallel from sharing a folder.
    kok = fs::temp_directory_path() / ("vokal-ayir-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(kok);
    fs::create_directories(kok);
    app.yerel_veri = [this] { return kok; };
    app.olay = [this](const Json& j) {
      std::function<void(const Json&)> f;
      {
        std::lock_guard l(olaylar.k);
        olaylar.v.push_back(j);
        // Copied under the lock and called outside it, because the handler may send or read events
        // itself and would otherwise lock twice.
        f = olaylar.sonra;
      }
      if (f) f(j);
    };
    eski_ayar = va::AYARLAR();
    // The commands fetch the application object themselves, so the test's functions have to be put
    // in the shared one.
    va::uygulama() = app;
  }
  void TearDown() override {
    va::AYARLAR() = eski_ayar;
    // These functions hold a pointer to this fixture, which is about to go.
    va::uygulama() = {};
    // Makes each test of this fixture also check that its engines were reaped.
    EXPECT_TRUE(zombi_yok());
    fs::remove_all(kok);
  }
  fs::path is_alani() { return kok / "ayir" / "is"; }
  // Runs the small test engine; the first argument chooses how it behaves and ends.
  va::Sonuc<Json> calistir(std::uint64_t is, std::vector<std::string> arg, const std::string& ad = "Deneme motoru") {
    return va::surec(app, is, QUVANA_DENEME_MOTOR, arg, kok / "motor.log", ad);
  }

  fs::path kok;
  va::Uyg app;
  Olaylar olaylar;
  va::Ayarlar eski_ayar;
};

// ---- Runner ------------------------------------------------------------------

TEST_F(VokalAyir, RunnerEndings) {
  // An empty hata means success is expected and nesne is compared; otherwise only the error text
  // is.
  struct Durum {
    std::vector<std::string> arg;
    std::string hata;   // expected error text, or
    Json nesne;         // the final object
  };
  // The rows cover a final line, a final line with exit code 3, an error after "bitti", a silent
  // exit with 0, two exit codes and a death by signal. The text in the last brackets comes from
  // the end of the engine's standard error.
  const std::vector<Durum> durumlar = {
      {{"basari"}, "", Json::parse(R"({"bitti":true,"vokal":"v.wav","sure_sn":1.5})")},
      {{"bitti-sonra-kod"}, "", Json::parse(R"({"bitti":1})")},
      {{"hata"}, "model bozuk", nullptr},
      {{"sessiz"}, "kapandi: Deneme motoru beklenmedik şekilde bitti (son satır)", nullptr},
      {{"kod", "1"}, "kapandi: Deneme motoru beklenmedik şekilde kapandı (kod 0x1) (cokuyor)", nullptr},
      {{"kod", "255"}, "kapandi: Deneme motoru beklenmedik şekilde kapandı (kod 0xff) (cokuyor)", nullptr},
      {{"sinyal"}, "kapandi: Deneme motoru beklenmedik şekilde kapandı (kod 0x0)", nullptr},
  };
  for (auto& d : durumlar) {
    SCOPED_TRACE(d.arg[0]);
    auto r = calistir(va::yeni_is(), d.arg);
    if (d.hata.empty()) {
      ASSERT_TRUE(r.tamam()) << r.hata_metni();
      EXPECT_EQ(r.deger(), d.nesne);
    } else {
      ASSERT_FALSE(r.tamam());
      EXPECT_EQ(r.hata_metni(), d.hata);
    }
    // The runner must have removed its entry on each of these endings, or the next job would kill
    // and wait for a process that is gone.
    std::lock_guard k(va::CALISAN_KILIDI);
    EXPECT_FALSE(va::CALISAN.has_value());
  }
  // Progress lines go out unchanged; lines that are no JSON do not.
  EXPECT_EQ(olaylar.al(), (std::vector<Json>{Json::parse(R"({"asama":"ayir","yuzde":10})"), Json::array({1, 2})}));

  // A program that cannot be started gives a "motor: " error, not "kapandi: ", so soz_dinle would
  // not retry it.
  auto yok = va::surec(app, va::yeni_is(), kok / "yok", {}, kok / "motor.log", "Söz motoru");
  EXPECT_EQ(yok.hata_metni(), "motor: Söz motoru başlatılamadı: No such file or directory");
  // The log is opened before the engine starts, so this fails with no child to clean up.
  auto gunluksuz = va::surec(app, va::yeni_is(), QUVANA_DENEME_MOTOR, {"basari"}, kok / "yok" / "motor.log", "X");
  EXPECT_EQ(gunluksuz.hata_metni(), "Günlük açılamadı: No such file or directory");
}

// In the "torun" case a grandchild keeps standard output open. If only the engine were killed, the
// runner's read would not end and the test would hang; the kill of the whole group closes the
// pipe.
TEST_F(VokalAyir, CancelEndsTheRunningEngineAndItsChildren) {
  for (const char* senaryo : {"bekle", "torun"}) {
    SCOPED_TRACE(senaryo);
    // Called from inside the runner's read loop. The engine is registered by then and the lock is
    // free, so durdur_calisani can take it.
    olaylar.sonra = [](const Json&) {
      // The engine runs and is registered: the cancel command's two steps.
      va::yeni_is();
      va::durdur_calisani();
    };
    auto r = calistir(va::yeni_is(), {senaryo});
    olaylar.sonra = nullptr;
    EXPECT_EQ(r.hata_metni(), "iptal edildi");
    std::lock_guard k(va::CALISAN_KILIDI);
    EXPECT_FALSE(va::CALISAN.has_value());
  }
}

// The job is out of date before its engine starts. The runner notices this at registration, kills
// and reaps the child, and returns without reading its output.
TEST_F(VokalAyir, AStaleJobKillsTheEngineItJustStarted) {
  auto is = va::yeni_is();
  va::yeni_is();  // a newer request came first
  auto r = calistir(is, {"bekle"});
  EXPECT_EQ(r.hata_metni(), "iptal edildi");
  EXPECT_TRUE(olaylar.al().empty());
}

TEST_F(VokalAyir, LogTail) {
  struct Durum {
    std::string log, kuyruk;
  };
  // The last line is shorter than 600 bytes, so it comes back whole and the 700 letters before it
  // are dropped.
  std::string uzun = std::string(700, 'a') + "\nçok uzun günlüğün son satırı";
  // 600 bytes from the end cut a two-byte letter in half.
  std::string kesik = std::string(599 - 2, 'b') + "ş";
  // The text is now 2 + 597 + 2 = 601 bytes, and "x" in front makes 602. The last 600 start at the
  // second byte of the first "ş", which becomes one replacement character, followed by 597 times
  // "b" and the whole last letter.
  kesik = "ş" + kesik.substr(0, kesik.size());
  for (auto& d : std::vector<Durum>{{"", ""},
                                    {" \n\t", ""},
                                    {"tek satir", " (tek satir)"},
                                    {"a\nb\r\n", " (b)"},
                                    {uzun, " (çok uzun günlüğün son satırı)"},
                                    {"x" + kesik, " (\xEF\xBF\xBD" + std::string(597, 'b') + "ş)"}}) {
    yaz(kok / "g.log", d.log);
    EXPECT_EQ(va::stderr_kuyrugu(kok / "g.log"), d.kuyruk) << d.log.size();
  }
  // A missing log adds nothing to the error text.
  EXPECT_EQ(va::stderr_kuyrugu(kok / "yok.log"), "");
}

// ---- Job folders and path checks -------------------------------------------------

TEST_F(VokalAyir, JobFoldersAndPathChecks) {
  // The job area does not exist yet, so this also covers its creation.
  auto ilk = va::is_dizini(app, va::yeni_is());
  ASSERT_TRUE(ilk.tamam());
  yaz(ilk.deger() / "cikti" / "vokal.wav", "v");
  // A loose file in the area must go as well, not just job folders.
  yaz(is_alani() / "artik.txt", "x");
  auto is = va::yeni_is();
  auto ikinci = va::is_dizini(app, is);
  ASSERT_TRUE(ikinci.tamam());
  EXPECT_EQ(ikinci.deger().filename(), "is-" + std::to_string(is) + "-" + std::to_string(::getpid()));
  // Every older job's folder went.
  EXPECT_EQ(std::distance(fs::directory_iterator(is_alani()), fs::directory_iterator()), 1);

  fs::path d = ikinci.deger();
  yaz(d / "cikti" / "muzik.wav", "m");
  yaz(kok / "gizli.txt", "g");
  // The link lies inside the job folder but leads outside it, so only resolving it shows that it
  // must be refused.
  fs::create_symlink(kok / "gizli.txt", d / "bag");
  // Its path begins with the same text as the area's, which a plain string comparison would
  // accept.
  fs::create_directories(kok / "ayir" / "is2");
  struct Durum {
    std::string yol, beklenen;  // beklenen "" = the canonical path itself
  };
  // The accepted rows are a file and a folder reached through ".". The refused ones are the area
  // itself with and without a trailing slash, a way out through "..", the neighbour folder, the
  // link and a path elsewhere. A missing file gives the system's error instead of "izin yok".
  for (auto& c : std::vector<Durum>{{(d / "cikti" / "muzik.wav").string(), ""},
                                    {(is_alani() / "." / d.filename() / "cikti").string(), ""},
                                    {is_alani().string(), "izin yok"},
                                    {(is_alani() / "").string(), "izin yok"},
                                    {(d / ".." / ".." / ".." / "gizli.txt").string(), "izin yok"},
                                    {(kok / "ayir" / "is2").string(), "izin yok"},
                                    {(d / "bag").string(), "izin yok"},
                                    {"/etc/passwd", "izin yok"},
                                    {(d / "yok.wav").string(), "No such file or directory"}}) {
    SCOPED_TRACE(c.yol);
    auto r = va::is_icinde(app, c.yol);
    if (c.beklenen.empty()) {
      ASSERT_TRUE(r.tamam()) << r.hata_metni();
      EXPECT_EQ(r.deger(), fs::canonical(c.yol));
    } else {
      ASSERT_FALSE(r.tamam());
      EXPECT_EQ(r.hata_metni(), c.beklenen);
    }
  }
  // A data folder that throws must come back as a failed result from both functions, not as an
  // exception.
  va::Uyg klasorsuz{[]() -> fs::path { throw std::runtime_error("unknown path"); }, nullptr};
  EXPECT_EQ(va::is_icinde(klasorsuz, "/tmp").hata_metni(), "unknown path");
  EXPECT_EQ(va::is_dizini(klasorsuz, 1).hata_metni(), "unknown path");
}

// ---- Preparation -----------------------------------------------------------------

class Hazirlik : public VokalAyir {
 protected:
  void SetUp() override {
    // The base step saves the settings first, so the address changed on the next line is undone in
    // TearDown.
    VokalAyir::SetUp();
    va::AYARLAR().indirme_koku = sunucu.adres() + "/downloads/ayir";
  }
  // Digest and size are those of the given body. Serving another body under the same row therefore
  // makes a digest mismatch.
  va::IndirilenDosya satir(const std::string& govde, bool tam = true) {
    return {"1.0/deneme.exe", ozet(govde), "motor", "Deneme Motoru", govde.size(), tam};
  }
  // With uzunluk false the server sends no content length, which makes hazirla use the size from
  // the row as the total.
  void sun(const std::string& govde, bool uzunluk = true, int durum = 200) {
    sunucu.koy("/downloads/ayir/1.0/deneme.exe", {govde, durum, uzunluk});
  }
  // Lists files and folders relative to the root. Sorted, because the iterator promises no order.
  std::vector<fs::path> dosyalar() {
    std::vector<fs::path> v;
    for (auto& e : fs::recursive_directory_iterator(kok / "ayir")) v.push_back(e.path().lexically_relative(kok / "ayir"));
    std::sort(v.begin(), v.end());
    return v;
  }
  deneme::YerelSunucu sunucu;
  // 300003 bytes, more than the 64 KiB block hazirla asks for, so the body arrives in several
  // pieces and more than one event is expected.
  const std::string govde = std::string(300000, 'q') + "son";
};

// One round with a stated length and one without, each from an empty folder; then the verified
// file is used without a request, and a damaged one is fetched again.
TEST_F(Hazirlik, DownloadsVerifiesAndThenUsesThePresentFile) {
  for (bool uzunluk : {true, false}) {
    SCOPED_TRACE(uzunluk);
    fs::remove_all(kok / "ayir");
    olaylar.v.clear();
    sun(govde, uzunluk);
    // What a crashed download left behind goes.
    yaz(kok / "ayir" / "1.0" / "deneme.0.indiriliyor", "yarim");
    auto s = satir(govde);
    s.boyut = govde.size() + 100;  // the expected total without a content-length
    auto r = va::hazirla(app, va::yeni_is(), s);
    ASSERT_TRUE(r.tamam()) << r.hata_metni();
    EXPECT_EQ(r.deger(), kok / "ayir" / "1.0" / "deneme.exe");
    EXPECT_EQ(oku(r.deger()), govde);
    EXPECT_NE(fs::status(r.deger()).permissions() & fs::perms::owner_exec, fs::perms::none);
    // The leftover and the job's own temporary file are both gone, and a program gets no marker
    // file.
    EXPECT_EQ(dosyalar(), (std::vector<fs::path>{"1.0", "1.0/deneme.exe"}));
    auto o = olaylar.al();
    ASSERT_GE(o.size(), 2u);
    // 300003 with a stated length, 300103 from the row without one.
    std::uint64_t toplam = uzunluk ? govde.size() : govde.size() + 100;
    if (uzunluk) {
      // With the true length as total, 100 percent is reached only with the last byte, so the last
      // event carries the full size.
      EXPECT_EQ(o.back(), (Json{{"asama", "motor"}, {"indirilen", govde.size()}, {"toplam", toplam}}));
    } else {
      // Events come when the percentage changes: against the larger expected total the
      // last block may end inside the percent of the one before it.
      EXPECT_EQ(o.back()["toplam"], toplam);
      // 300003 * 100 / 300103 is 99 in whole numbers, so 99 is the highest percent this round can
      // report.
      EXPECT_GE(o.back()["indirilen"].get<std::uint64_t>() * 100 / toplam, 99u);
      EXPECT_LE(o.back()["indirilen"].get<std::uint64_t>(), govde.size());
    }
    // Each event must report more bytes than the one before it.
    for (std::size_t i = 1; i < o.size(); ++i) EXPECT_LT(o[i - 1]["indirilen"], o[i]["indirilen"]);
  }
  // Present and whole: no request, no events.
  int istek = sunucu.istek_sayisi();
  olaylar.v.clear();
  // The full hash of the file on disk is enough here; the server must not be asked.
  ASSERT_TRUE(va::hazirla(app, va::yeni_is(), satir(govde)).tamam());
  EXPECT_EQ(sunucu.istek_sayisi(), istek);
  EXPECT_TRUE(olaylar.al().empty());
  // A file changed on disk is fetched again.
  yaz(kok / "ayir" / "1.0" / "deneme.exe", "bozuk");
  ASSERT_TRUE(va::hazirla(app, va::yeni_is(), satir(govde)).tamam());
  EXPECT_EQ(sunucu.istek_sayisi(), istek + 1);
  EXPECT_EQ(oku(kok / "ayir" / "1.0" / "deneme.exe"), govde);
  EXPECT_EQ(sunucu.istenenler().back(), "/downloads/ayir/1.0/deneme.exe");
}

// The model row is verified through its marker: the second call makes no request, and a missing or
// wrong marker costs a full download even though the file itself is intact.
TEST_F(Hazirlik, ModelByMarker) {
  sun(govde);
  auto s = satir(govde, false);
  s.yol = "model/m.bin";
  sunucu.koy("/downloads/ayir/model/m.bin", {govde});
  ASSERT_TRUE(va::hazirla(app, va::yeni_is(), s).tamam());
  EXPECT_EQ(oku(kok / "ayir" / "model" / "m.dogrulandi"), s.ozet);
  // The temporary file is created without execute permission, and only programs are given it.
  EXPECT_EQ(fs::status(kok / "ayir" / "model" / "m.bin").permissions() & fs::perms::owner_exec, fs::perms::none);
  int istek = sunucu.istek_sayisi();
  ASSERT_TRUE(va::hazirla(app, va::yeni_is(), s).tamam());
  EXPECT_EQ(sunucu.istek_sayisi(), istek);
  // Same size, marker missing or stale: the whole file again.
  for (const char* isaret : {"", "baska"}) {
    // An empty entry stands for removing the marker; "baska" stands for one that holds a different
    // digest.
    if (*isaret) yaz(kok / "ayir" / "model" / "m.dogrulandi", isaret);
    else fs::remove(kok / "ayir" / "model" / "m.dogrulandi");
    ASSERT_TRUE(va::hazirla(app, va::yeni_is(), s).tamam());
    EXPECT_EQ(sunucu.istek_sayisi(), ++istek);
    EXPECT_EQ(oku(kok / "ayir" / "model" / "m.dogrulandi"), s.ozet);
  }
}

// Each row fails in another step of hazirla. Common to all of them is that the earlier file
// survives and no temporary file stays behind.
TEST_F(Hazirlik, Failures) {
  // kur prepares the server or settings and satir builds the row. Both are functions so that they
  // run after the loop's reset, not while the table is built.
  struct Durum {
    const char* ad;
    std::function<void()> kur;
    std::function<va::IndirilenDosya()> satir;
    std::string hata;
  };
  // Its digest does not match the row's, so the present file is not accepted and hazirla goes on
  // towards a download.
  const std::string eski = "onceki surum";
  std::vector<Durum> durumlar = {
      {"404", [&] { sunucu.koy("/downloads/ayir/1.0/deneme.exe", {"yok", 404}); }, [&] { return satir(govde); },
       "motor: Deneme Motoru indirilemedi: The requested URL returned error: 404"},
      {"bad digest", [&] { sun(govde + "x"); }, [&] { return satir(govde); },
       "motor: İndirilen deneme motoru doğrulanamadı (özet tutmuyor)"},
      {"oversize, no length",
       [&] { sun(std::string(700000, 'b'), false); },
       [&] {
         auto s = satir(govde);
         // The limit is 2 * 200000 = 400000 bytes. The 700000 byte body passes it on the way, so
         // the transfer stops before a digest is compared.
         s.boyut = 200000;
         return s;
       },
       "motor: İndirilen deneme motoru beklenenden büyük; durduruldu"},
      {"no digest in the build", [&] { sun(govde); },
       [&] {
         auto s = satir(govde);
         s.ozet = "";
         return s;
       },
       "motor: Deneme Motoru indirilemedi: doğrulama özeti ayarlanmamış"},
      {"no download base", [&] { va::AYARLAR().indirme_koku = ""; }, [&] { return satir(govde); },
       "motor: Deneme Motoru indirilemedi: indirme adresi ayarlanmamış"},
      {"cancel mid-body",
       [&] {
         sun(govde);
         // Only the number is raised, as there is no child process during a download. The check
         // after the event in the same block ends the transfer.
         olaylar.sonra = [](const Json&) { va::yeni_is(); };
       },
       [&] { return satir(govde); }, "iptal edildi"},
  };
  for (auto& d : durumlar) {
    SCOPED_TRACE(d.ad);
    // Earlier rows may have cleared the address or set a handler, so both are reset for each row.
    va::AYARLAR().indirme_koku = sunucu.adres() + "/downloads/ayir";
    olaylar.sonra = nullptr;
    fs::remove_all(kok / "ayir");
    yaz(kok / "ayir" / "1.0" / "deneme.exe", eski);
    d.kur();
    int istek = sunucu.istek_sayisi();
    auto r = va::hazirla(app, va::yeni_is(), d.satir());
    ASSERT_FALSE(r.tamam());
    EXPECT_EQ(r.hata_metni(), d.hata);
    // The old file stays untouched and no temporary file is left.
    EXPECT_EQ(oku(kok / "ayir" / "1.0" / "deneme.exe"), eski);
    EXPECT_EQ(dosyalar(), (std::vector<fs::path>{"1.0", "1.0/deneme.exe"}));
    // Row names that start with "no " are the missing settings, which must be found before a
    // request is sent. A new row's name has to follow this.
    if (std::string(d.ad).rfind("no ", 0) == 0) {
      EXPECT_EQ(sunucu.istek_sayisi(), istek);
    }
  }
  olaylar.sonra = nullptr;
}

// ---- Commands end to end -----------------------------------------------------------

class Komutlar : public Hazirlik {
 protected:
  void SetUp() override {
    Hazirlik::SetUp();
    karaoke::kaydet(tablo);
    // Both engine paths serve the same program; its first argument, "ayir" or "dinle", selects the
    // part it plays.
    motor = oku(QUVANA_DENEME_MOTOR);
    model = "model agirliklari";
    // Digests and sizes are computed from what is served, so the real preparation path accepts
    // these files.
    auto& a = va::AYARLAR();
    a.motor = {"0.2.0/quvana-ayir.exe", ozet(motor), "motor", "Ayırma motoru", motor.size(), true};
    a.soz_motor = {"soz-0.1.0/quvana-soz.exe", ozet(motor), "soz-motor", "Söz motoru", motor.size(), true};
    a.soz_model = {"whisper/model.bin", ozet(model), "soz-model", "Söz modeli", model.size(), false};
    a.ayirma_model_ozeti = std::string(64, 'a');
    sunucu.koy("/downloads/ayir/0.2.0/quvana-ayir.exe", {motor});
    sunucu.koy("/downloads/ayir/soz-0.1.0/quvana-soz.exe", {motor});
    sunucu.koy("/downloads/ayir/whisper/model.bin", {model});
  }
  // Builds a request and runs it through the command table, as a call by name. Setting ham to
  // false imitates a body that is not raw bytes.
  Cevap cagir(const std::string& ad, Json arg, std::string govde = "", std::map<std::string, std::string> bas = {},
              bool ham = true) {
    Istek i;
    i.ad = ad;
    i.arg = std::move(arg);
    i.govde.assign(govde.begin(), govde.end());
    i.baslik = std::move(bas);
    i.ham = ham;
    return pencere::KomutTablosu::calistir(*tablo.bul(ad), i);
  }
  pencere::KomutTablosu tablo;
  std::string motor, model;
};

// Follows one song from request to deletion, then checks how the input file is named for different
// x-ad headers.
TEST_F(Komutlar, SeparationDownloadsVerifiesRunsAndAnswers) {
  // The escaped name is not decoded; only "FLAC" is taken from it, so the input is girdi.FLAC.
  auto c = cagir("vokal_ayir", {}, "sarki verisi", {{"x-ad", "%C5%9Eark%C4%B1.FLAC"}});
  ASSERT_EQ(c.cins, Cevap::Cins::deger) << c.hata;
  fs::path dizin = c.deger["dizin"].get<std::string>();
  EXPECT_EQ(dizin.parent_path(), is_alani());
  // The test engine reports the input's size as the duration: "sarki verisi" has 12 bytes.
  EXPECT_EQ(c.deger.dump(), Json({{"vokal", (dizin / "cikti" / "vokal-girdi.FLAC.wav").string()},
                                  {"muzik", (dizin / "cikti" / "muzik.wav").string()},
                                  {"sure_sn", 12},
                                  {"dizin", dizin.string()}})
                                .dump());
  EXPECT_FALSE(fs::exists(dizin / "girdi.FLAC"));  // the input goes once the engine is done
  EXPECT_TRUE(fs::exists(dizin / "motor.log"));
  auto o = olaylar.al();
  EXPECT_EQ(o.front()["asama"], "motor");                              // the download's progress
  EXPECT_EQ(o.back(), Json::parse(R"({"asama":"ayir","yuzde":50})"));  // then the engine's own

  // The stems through the job area, then the folder goes.
  auto dosya = cagir("vokal_ayir_dosya", {{"yol", c.deger["vokal"]}});
  ASSERT_EQ(dosya.cins, Cevap::Cins::deger) << dosya.hata;
  std::string vokal = "VOKAL:sarki verisi";
  EXPECT_EQ(dosya.deger, Json(std::vector<unsigned char>(vokal.begin(), vokal.end())));
  auto muzik = cagir("vokal_ayir_dosya", {{"yol", c.deger["muzik"]}});
  // The test engine writes the arguments it received into the music stem, so reading that file
  // shows what the command passed on.
  std::string beklenen = "--manifest " + va::AYARLAR().indirme_koku + "/htdemucs/manifest.json --model-sha " +
                         std::string(64, 'a');
  EXPECT_EQ(muzik.deger, Json(std::vector<unsigned char>(beklenen.begin(), beklenen.end())));
  EXPECT_EQ(cagir("vokal_ayir_dosya", {{"yol", is_alani().string()}}).hata, "izin yok");
  // The path leads out of the area, but the file does not exist, so resolving it fails before the
  // place is judged. The next check uses a folder that exists and gets "izin yok".
  EXPECT_EQ(cagir("vokal_ayir_dosya", {{"yol", (dizin / ".." / ".." / ".." / "x").string()}}).hata,
            "No such file or directory");
  EXPECT_EQ(cagir("vokal_ayir_dosya", {{"yol", (dizin / ".." / ".." / "..").string()}}).hata, "izin yok");
  EXPECT_EQ(cagir("vokal_ayir_temizle", {{"yol", dizin.string()}}).cins, Cevap::Cins::deger);
  EXPECT_FALSE(fs::exists(dizin));
  // The folder is already gone, so the path cannot be resolved and a second removal reports an
  // error.
  EXPECT_EQ(cagir("vokal_ayir_temizle", {{"yol", dizin.string()}}).hata, "No such file or directory");

  // The input's name: its extension when short and alphanumeric, else "mp3".
  int istek = sunucu.istek_sayisi();
  // "extension" is longer than five characters and "m-p3" has a hyphen. The raw "ı" in "adsız.ogg"
  // makes the whole header unusable, so the default name is taken although its extension would do.
  for (auto& [ad, girdi] : std::vector<std::pair<std::optional<std::string>, std::string>>{
           {std::nullopt, "girdi.mp3"},
           {"Song.FLAC", "girdi.FLAC"},
           {"a.b.wav", "girdi.wav"},
           {"dizin/x.ogg", "girdi.ogg"},
           {"uzun.extension", "girdi.mp3"},
           {"kotu.m-p3", "girdi.mp3"},
           {"adsız.ogg", "girdi.mp3"},
           {".ogg", "girdi.mp3"},
           {"nokta.", "girdi.mp3"}}) {
    SCOPED_TRACE(girdi);
    std::map<std::string, std::string> b;
    if (ad) b["x-ad"] = *ad;
    auto r = cagir("vokal_ayir", {}, "ses", b);
    ASSERT_EQ(r.cins, Cevap::Cins::deger) << r.hata;
    EXPECT_EQ(fs::path(r.deger["vokal"].get<std::string>()).filename(), "vokal-" + girdi + ".wav");
    // Only the last job's folder is left.
    EXPECT_EQ(std::distance(fs::directory_iterator(is_alani()), fs::directory_iterator()), 1);
  }
  EXPECT_EQ(sunucu.istek_sayisi(), istek);  // the verified engine is used as it is
}

TEST_F(Komutlar, LyricListeningRetriesOnTheProcessorAndNeverKeepsItsFolder) {
  // The test engine counts four bytes as one sample, so these 64 bytes are reported as 16.
  std::string ses(16 * 4, '\0');
  // The hint "coker" makes the test engine abort unless it is given --islemci, so an answer proves
  // that the second run took place.
  auto c = cagir("soz_dinle", {}, ses, {{"x-dil", "tr"}, {"x-ipucu", "coker"}});
  ASSERT_EQ(c.cins, Cevap::Cins::deger) << c.hata;
  EXPECT_EQ(c.deger["dil"], "tr");
  EXPECT_EQ(c.deger["ipucu"], "coker");
  EXPECT_EQ(c.deger["islemci"], true);  // the second run's object
  EXPECT_EQ(c.deger["ornek"], 16);
  EXPECT_EQ(c.deger["model"], model);
  EXPECT_EQ(oku(kok / "ayir" / "whisper" / "model.dogrulandi"), ozet(model));
  // The job folder is gone, and with it the audio, the hint and the log.
  EXPECT_EQ(std::distance(fs::directory_iterator(is_alani()), fs::directory_iterator()), 0);

  struct Durum {
    std::map<std::string, std::string> bas;
    std::string dil, ipucu;
  };
  // The refused languages are too long or hold a digit. In the hints, a lone "%" at the end is
  // kept, while bytes that are not UTF-8 and raw letters outside ASCII lead to an empty hint, not
  // an error.
  for (auto& d : std::vector<Durum>{{{}, "auto", ""},
                                    {{{"x-dil", "english"}}, "auto", ""},
                                    {{{"x-dil", "t1"}}, "auto", ""},
                                    {{{"x-dil", "de"}, {"x-ipucu", "%C5%9Fark%C4%B1 s%C3%B6z%"}}, "de", "şarkı söz%"},
                                    {{{"x-ipucu", "%FF"}}, "auto", ""},
                                    {{{"x-ipucu", "ş"}}, "auto", ""}}) {
    auto r = cagir("soz_dinle", {}, ses, d.bas);
    ASSERT_EQ(r.cins, Cevap::Cins::deger) << r.hata;
    EXPECT_EQ(r.deger["dil"], d.dil);
    EXPECT_EQ(r.deger["ipucu"], d.ipucu);
    // The first run succeeded, so there was no retry.
    EXPECT_EQ(r.deger["islemci"], false);
  }
}

// The exact texts matter here because they are what the page receives.
TEST_F(Komutlar, FailuresThePageReads) {
  EXPECT_EQ(cagir("vokal_ayir", {{"a", 1}}, "", {}, false).hata, "Gövde ham bayt olmalı");
  EXPECT_EQ(cagir("soz_dinle", {}, "", {}, false).hata, "Gövde ham bayt olmalı");
  // As this build ships: nothing configured, so the page goes to its server path.
  va::AYARLAR() = eski_ayar;
  EXPECT_EQ(cagir("vokal_ayir", {}, "x").hata, "motor: Ayırma motoru indirilemedi: indirme adresi ayarlanmamış");
  EXPECT_EQ(cagir("soz_dinle", {}, "x").hata, "motor: Söz motoru indirilemedi: indirme adresi ayarlanmamış");
  EXPECT_EQ(sunucu.istek_sayisi(), 0);
  // Preparation failed before the commands reached is_dizini, so not even the job area was
  // created.
  EXPECT_FALSE(fs::exists(is_alani()));
}

TEST_F(Komutlar, CancelDuringADownload) {
  // The cancel command during the download: the job ends at the next block.
  sunucu.koy("/downloads/ayir/0.2.0/quvana-ayir.exe", {motor});
  // Carries the cancel command's answer out of the event handler, so it can be checked after the
  // job has ended.
  std::promise<Cevap> iptal;
  bool bir_kez = false;
  olaylar.sonra = [&](const Json& j) {
    // A promise can be set once, so later events must not repeat the cancel.
    if (j.value("asama", "") != "motor" || bir_kez) return;
    bir_kez = true;
    // Runs on the downloading thread, inside the block that sent the event; the check that follows
    // in that block then finds the job out of date.
    iptal.set_value(cagir("vokal_ayir_iptal", {}));
  };
  auto c = cagir("vokal_ayir", {}, "x");
  EXPECT_EQ(c.hata, "iptal edildi");
  EXPECT_EQ(iptal.get_future().get().cins, Cevap::Cins::deger);
  // The download was cut short before the rename, so nothing stands under the engine's final name,
  // and the loop below checks that its temporary file went too.
  EXPECT_FALSE(fs::exists(kok / "ayir" / "0.2.0" / "quvana-ayir.exe"));
  for (auto& e : fs::recursive_directory_iterator(kok / "ayir"))
    EXPECT_EQ(e.path().string().find("indiriliyor"), std::string::npos) << e.path();
  olaylar.sonra = nullptr;
}

}  // namespace
