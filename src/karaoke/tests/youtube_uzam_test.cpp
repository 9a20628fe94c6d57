// The video-frame script: how the shell assembles it, and in the real shell under
// a display (Xvfb) that it reaches the video site's frames the app embeds and
// leaves every other frame alone.
#include "kabuk.hpp"
#include "karaoke/tests/yerel_sunucu.hpp"
#include "karaoke/youtube_uzam.hpp"
#include "tests/gtk_testi.hpp"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <filesystem>

const quvana::varlik::Tablo& quvana_uzam_sayfa_tablosu();

using namespace quvana;
using pencere::Cevap;
using pencere::Istek;
using pencere::Json;
using pencere::Tur;
namespace fs = std::filesystem;

namespace {

TEST(YoutubeUzam, TheScriptCarriesTheShifterAndItsGates) {
  std::string b = youtube_uzam::betik({"qvapp://localhost"});
  EXPECT_EQ(b.find("/*TRANSPOZE*/"), std::string::npos);
  EXPECT_EQ(b.find("export "), std::string::npos);
  EXPECT_NE(b.find("function transpozeKirp("), std::string::npos);
  EXPECT_NE(b.find("function kaydiriciYap("), std::string::npos);
  EXPECT_NE(b.find(R"(var KOKENLER = ["qvapp://localhost"];)"), std::string::npos);
  EXPECT_NE(b.find(R"(var EVLER = ["youtube.com","youtube-nocookie.com"];)"), std::string::npos);
  EXPECT_EQ(b.find("%%"), std::string::npos);

  pencere::Baglam g;
  g.gelistirme_adresi = "http://localhost:1420/";
  youtube_uzam::eklenti(g, {"ornek.test"});
  ASSERT_EQ(g.cerceve_betikleri.size(), 1u);
  EXPECT_NE(g.cerceve_betikleri[0].find(
                R"(var KOKENLER = ["qvapp://localhost","http://127.0.0.1:1420","http://localhost:1420"];)"),
            std::string::npos);
  EXPECT_NE(g.cerceve_betikleri[0].find(R"(var EVLER = ["ornek.test"];)"), std::string::npos);
}

// The stand-in player: counts the audio contexts a script makes and the
// messages that reached it, and tells its parent after each message.
constexpr const char* kVideo = R"(<!doctype html><html><body><video></video><script>
  const ad = new URLSearchParams(location.search).get('ad');
  let baglam = 0, mesaj = 0;
  const Asil = window.AudioContext;
  window.AudioContext = function () { baglam++; return new Asil(); };
  window.addEventListener('message', () => { mesaj++; parent.postMessage({ rapor: ad, baglam, mesaj }, '*'); });
</script></body></html>)";

// A page of another origin that embeds the player and steers it itself.
constexpr const char* kAra = R"(<!doctype html><html><body><script>
  window.addEventListener('message', (o) => {
    if (o.data && o.data.rapor) parent.postMessage(Object.assign({}, o.data, { rapor: 'ara' }), '*');
  });
  const f = document.createElement('iframe');
  f.src = 'http://127.0.0.1:' + location.port + '/video.html?ad=ic';
  f.onload = () => f.contentWindow.postMessage({ quvanaUzam: 'ayar', kazanc: 1 }, '*');
  document.body.appendChild(f);
</script></body></html>)";

using gtk_testi::sonra;

TEST(YoutubeUzam, InTheShellOnlyTheVideoSitesFrameInTheAppsPageIsTouched) {
  if (!g_getenv("DISPLAY")) GTEST_SKIP() << "no display";
  g_setenv("WEBKIT_DISABLE_COMPOSITING_MODE", "1", TRUE);
  char sablon[] = "/tmp/quvana-uzam-XXXXXX";
  ASSERT_NE(mkdtemp(sablon), nullptr);
  fs::path gecici = sablon;
  fs::create_directories(gecici / "run");
  fs::permissions(gecici / "run", fs::perms::owner_all);
  g_setenv("LOCALAPPDATA", (gecici / "log").c_str(), TRUE);
  g_setenv("XDG_RUNTIME_DIR", (gecici / "run").c_str(), TRUE);

  deneme::YerelSunucu sunucu;
  sunucu.koy("/video.html?ad=video", {kVideo});
  sunucu.koy("/video.html?ad=baska", {kVideo});
  sunucu.koy("/video.html?ad=ic", {kVideo});
  sunucu.koy("/ara.html", {kAra});
  std::string port = sunucu.adres().substr(sunucu.adres().rfind(':'));

  Json sonuc;
  bool zaman_asimi = false;
  AcilisAyarlari a;
  a.sayfa = quvana_uzam_sayfa_tablosu();
  a.tek_ornek_dizini = (gecici / "tek").string();
  a.video_evleri = {"127.0.0.1"};  // the local server stands in for the video site
  a.ek_komutlar = [&](pencere::KomutTablosu& t) {
    t.ekle("test_adres", Tur::esli, [&](Istek&) {
      return Cevap::tamam(Json{{"video", "http://127.0.0.1" + port}, {"baska", "http://localhost" + port}});
    });
    t.ekle("test_sonuc", Tur::esli, [&](Istek& i) {
      sonuc = i.arg;
      pencere::Uygulama::ornek()->cikis(0);
      return Cevap::tamam();
    });
  };
  a.ek_kurulum = [&](pencere::Uygulama& u) {
    // Generous: a loaded machine runs many web views at once.
    sonra(240000, [&] {
      zaman_asimi = true;
      u.cikis(3);
    });
  };
  int kod = calistir({"quvana-desktop"}, std::move(a));
  fs::remove_all(gecici);
  ASSERT_EQ(kod, 0);
  ASSERT_FALSE(zaman_asimi);
  SCOPED_TRACE(sonuc.dump());

  // The player the app embeds takes its sound into an audio context. Where WebKit
  // has an audio sink the chain is built and "hazir" goes to the app's page only.
  EXPECT_EQ(sonuc["raporlar"]["video"]["baglam"], 1);
  for (auto& m : sonuc["gelen"])
    EXPECT_EQ(m, Json({{"koken", "http://127.0.0.1" + port}, {"veri", R"({"quvanaUzam":"hazir"})"}}));
  // Another host embedded by the app, and the player inside another origin's page: untouched.
  EXPECT_EQ(sonuc["raporlar"]["baska"]["baglam"], 0);
  EXPECT_EQ(sonuc["raporlar"]["ara"]["baglam"], 0);
  EXPECT_EQ(sonuc["raporlar"]["ara"]["mesaj"], 1);
}

}  // namespace
