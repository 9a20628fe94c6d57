/*
 * Starts the program and decides when its main window comes up. calistir takes the single-instance
 * lock, builds the context, wires the callbacks and runs the event loop. In a normal start the
 * page's acilis_hazir call or the fallback timer brings the window up, whichever is first; with
 * "--arka" neither does, and a second start or a focus event can. ARKADA, PENCERE_GOSTERILDI and
 * WEBVIEW_GIZLI carry that state between the timer thread and the event loop.
 */
#include "kabuk.hpp"

#include "bildirim/bildirim_penceresi.hpp"
#include "commands.hpp"
#include "guncelleme/zorunlu_bekci.hpp"
#include "karaoke/youtube_uzam.hpp"
#include "tepsi.hpp"
#include "ws_streamer.hpp"
#include "yapilandirma.hpp"
#include "pencere/tek_ornek.hpp"

#if __has_include("engine_host.hpp")
#include "engine_host.hpp"
#define QUVANA_MOTOR_VAR 1
#endif

#include <gtk/gtk.h>
#include <pthread.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <optional>
#include <thread>

namespace quvana {

std::atomic<bool> ARKADA{false};
std::atomic<bool> PENCERE_GOSTERILDI{false};
std::atomic<bool> WEBVIEW_GIZLI{false};

using pencere::Cevap;
using pencere::Istek;
using pencere::Tur;
using pencere::Uygulama;

namespace {

constexpr const char* kAnaPencere = "main";
// Points at calistir's local lock object; null before the lock is taken and after the event loop
// ends.
pencere::TekOrnek* g_tek_ornek = nullptr;

void one_getir(Uygulama& app) {
  pencere::Pencere* p = app.pencere(kAnaPencere);
  if (!p) return;
  // Each step is tried even when one before it fails.
  p->simge_durumundan_cikar();
  p->goster();
  p->odakla();
}

std::vector<std::string> derin_baglanti_suz(const std::vector<std::string>& argumanlar) {
  std::vector<std::string> v;
  for (auto& a : argumanlar)
    if (a.rfind("quvana://", 0) == 0) v.push_back(a);
  return v;
}

// Builds the context on a thread of its own with an 8 MiB stack.
pencere::Baglam baglami_kur(varlik::Tablo sayfa) {
  // Shared with the thread by address, which holds because pthread_join below waits before this
  // frame goes away.
  struct Is {
    varlik::Tablo sayfa;
    std::optional<pencere::Baglam> sonuc;
    std::string hata;
  } is{sayfa, std::nullopt, {}};
  pthread_attr_t oz;
  pthread_attr_init(&oz);
  pthread_attr_setstacksize(&oz, 8 * 1024 * 1024);
  pthread_t t;
  int r = pthread_create(
      &t, &oz,
      [](void* d) -> void* {
        auto* is = static_cast<Is*>(d);
        // An exception leaving a thread's start function would end the process, so its text is
        // carried back in hata.
        try {
          is->sonuc = yapilandirma::baglam_olustur(is->sayfa);
        } catch (const std::exception& e) {
          is->hata = e.what();
        }
        return nullptr;
      },
      &is);
  pthread_attr_destroy(&oz);
  if (r != 0) {
    std::cerr << "unable to create thread with 8MiB stack" << std::endl;
    std::abort();
  }
  pthread_join(t, nullptr);
  if (!is.sonuc) {
    std::cerr << "the generated application context failed during creation: " << is.hata << std::endl;
    std::exit(101);
  }
  return std::move(*is.sonuc);
}

}  // namespace

bool arka_bayragi(const std::vector<std::string>& argumanlar) {
  for (auto& a : argumanlar)
    if (a == "--arka") return true;
  return false;
}

void pencereyi_goster(Uygulama& app) {
  // Unlike pencereyi_one_getir, this shows the window on each call. Clearing ARKADA ends the
  // background start, so arkada_mi answers false from now on.
  ARKADA = false;
  PENCERE_GOSTERILDI = true;
  WEBVIEW_GIZLI = false;
  one_getir(app);
}

void pencereyi_one_getir(Uygulama& app) {
  // exchange lets just the first caller through, so a late timer or a reloaded page's acilis_hazir
  // does not bring back a window the user has since closed.
  if (PENCERE_GOSTERILDI.exchange(true)) return;
  one_getir(app);
}

void show_fallback_timer(std::chrono::milliseconds sure) {
  std::this_thread::sleep_for(sure);
  // The page may still report between this test and the job below; the exchange in
  // pencereyi_one_getir settles that.
  if (ARKADA || PENCERE_GOSTERILDI) return;
  ws_streamer::log_to_file("[ACILIS] web tarafi haber vermedi; pencere yedek zamanlayiciyla aciliyor");
  // Window work happens on the event-loop thread.
  Uygulama::ana_is([] {
    if (auto* app = Uygulama::ornek()) pencereyi_one_getir(*app);
  });
}

void on_setup(Uygulama& app, std::chrono::milliseconds yedek_sure) {
  try {
    std::thread(show_fallback_timer, yedek_sure).detach();
  } catch (const std::system_error&) {
    std::cerr << "failed to spawn thread" << std::endl;
    std::abort();
  }
  zorunlu_bekci::baslat(app);
  // The plug-in update loop joins here when it is built.
  commands::kurulum(app);
  bildirim_penceresi::kur(app);
  tepsi::kur(app);
}

bool yeniden_yuklensin_mi(std::vector<std::chrono::steady_clock::time_point>& olumler,
                          std::chrono::steady_clock::time_point simdi) {
  // With a limit of 3, deaths at 0, 10 and 20 s reload the page and one at 30 s does not. Refused
  // deaths count too: at 65 s the first has expired, but 10, 20, 30 and 65 make four, so the
  // answer is still no.
  std::erase_if(olumler, [simdi](auto t) { return simdi - t >= std::chrono::minutes(1); });
  olumler.push_back(simdi);
  return olumler.size() <= std::size_t(kYenidenYuklemeSiniri);
}

bool on_window_event(pencere::Pencere& p, pencere::PencereOlayi olay) {
  switch (olay) {
    case pencere::PencereOlayi::kapatma_istegi:
      p.gizle();
      return true;
    case pencere::PencereOlayi::odak_kazandi:
      // The window kept back at start has become visible by another way, so the flags are brought
      // in line. pencereyi_goster clears WEBVIEW_GIZLI before it asks for focus, so a focus event
      // from that does not come round again.
      if (p.label() == kAnaPencere && WEBVIEW_GIZLI && p.gorunur_mu())
        if (auto* app = Uygulama::ornek()) pencereyi_goster(*app);
      return false;
    case pencere::PencereOlayi::web_sureci_bitti: {
      // Left alone the window stays blank with nothing said: load the page again.
      static std::map<std::string, std::vector<std::chrono::steady_clock::time_point>> olumler;
      // Counted per label, so one window's deaths do not use up another's reloads.
      if (!yeniden_yuklensin_mi(olumler[p.label()], std::chrono::steady_clock::now())) {
        ws_streamer::log_to_file("[PENCERE] " + p.label() +
                                 " penceresinin web sureci bir dakikada yine sonlandi; sayfa yeniden yuklenmiyor");
        return false;
      }
      ws_streamer::log_to_file("[PENCERE] " + p.label() + " penceresinin web sureci sonlandi; sayfa yeniden yukleniyor");
      p.yeniden_yukle();
      return false;
    }
    default:
      return false;
  }
}

void on_second_instance(Uygulama& app, const std::vector<std::string>& argumanlar) {
  auto linkler = derin_baglanti_suz(argumanlar);
  if (!linkler.empty()) {
    auto hepsi = app.derin_baglantilar();
    hepsi.insert(hepsi.end(), linkler.begin(), linkler.end());
    app.derin_baglantilar(hepsi);
    app.yay("deep-link://new-url", pencere::Json(linkler));
  }
  // A second start with "--arka" still delivers its links but shows nothing.
  if (arka_bayragi(argumanlar)) return;
  pencereyi_goster(app);
}

void acilis_komutlari(pencere::KomutTablosu& t) {
  t.ekle("acilis_hazir", Tur::esli, [](Istek&) {
    if (ARKADA) {
      ws_streamer::log_to_file("[ACILIS] arkada acildi; pencere gizli kaliyor");
      WEBVIEW_GIZLI = true;
    } else if (auto* app = Uygulama::ornek()) {
      pencereyi_one_getir(*app);
    }
    return Cevap::tamam();
  });
  t.ekle("arkada_mi", Tur::esli, [](Istek&) { return Cevap::tamam(ARKADA.load()); });
  t.ekle("acilista_baslat_ayarla", Tur::esli, [](Istek& i) {
    pencere::gerekli<bool>(i, "acik");
    return Cevap::hatali("yalnizca Windows");
  });
  t.ekle("acilista_baslat_durumu", Tur::satir_ici, [](Istek&) { return Cevap::tamam(); });
}

int calistir(const std::vector<std::string>& argumanlar, AcilisAyarlari ayar) {
  // A value already set wins. This stands before the engine and GTK start, since the environment
  // must not change while other threads may read it.
  if (!g_getenv("WEBKIT_DISABLE_DMABUF_RENDERER")) g_setenv("WEBKIT_DISABLE_DMABUF_RENDERER", "1", FALSE);
  if (arka_bayragi(argumanlar)) ARKADA = true;
#ifdef QUVANA_MOTOR_VAR
  // Also on a second start, before the single-instance check.
  engine_host::start();
#endif
  pencere::TekOrnek tek(ayar.tek_ornek_dizini.empty() ? pencere::TekOrnek::varsayilan_dizin("com.quvana.app")
                                                     : ayar.tek_ornek_dizini);
  // When the lock is not obtained, this start ends with code 0 before any window work; the running
  // process gets second starts through on_second_instance.
  if (!tek.al(argumanlar)) return 0;
  g_tek_ornek = &tek;

  bildirim_penceresi::arka_ucu_sec();
  gtk_init(nullptr, nullptr);
  auto tablo = std::make_shared<pencere::KomutTablosu>();
  acilis_komutlari(*tablo);
  commands::kaydet(*tablo);
  if (ayar.ek_komutlar) ayar.ek_komutlar(*tablo);

  // The order counts: ayar changes the finished context, the frame script is added to the result,
  // and then app takes it over by move.
  pencere::Baglam baglam = baglami_kur(ayar.sayfa);
  if (ayar.baglami_degistir) ayar.baglami_degistir(baglam);
  youtube_uzam::eklenti(baglam, ayar.video_evleri.empty() ? youtube_uzam::kVideoEvleri : ayar.video_evleri);
  Uygulama app(std::move(baglam));
  app.derin_baglantilar(derin_baglanti_suz(argumanlar));
  app.komutlar(tablo);
  app.pencere_olayi(on_window_event);
  tek.dinle([&app](std::vector<std::string> a) { on_second_instance(app, a); });
  auto sure = ayar.yedek_sure;
  auto ek = ayar.ek_kurulum;
  app.kurulum([sure, ek](Uygulama& u) {
    on_setup(u, sure);
    if (ek) ek(u);
  });
  int kod = app.calistir();
  // tek dies with this function, so the pointer is cleared first and tek_ornek_kilidi_birak then
  // does nothing.
  g_tek_ornek = nullptr;
  return kod;
}

void tek_ornek_kilidi_birak() {
  if (g_tek_ornek) g_tek_ornek->birak();
}

}  // namespace quvana
