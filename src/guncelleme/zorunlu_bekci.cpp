/*
 * Asks the update feed for a newer release at intervals, announces a find to the page and installs
 * on request. The watcher thread from baslat runs platform::denetle, which stores the find in
 * BEKLEYEN and then sends the event; the guncelleme_bekleyen command reads the same value.
 * simdi_guncelle does not use BEKLEYEN: it asks the feed again, installs what it gets and hands
 * over to yeniden_baslat. Errors travel as plain text.
 */
#include "guncelleme/zorunlu_bekci.hpp"

#include "engine_host.hpp"
#include "kabuk.hpp"
#include "ws_streamer.hpp"
#include "yapilandirma.hpp"

#include <glib.h>

#include <fstream>
#include <future>
#include <mutex>
#include <thread>

namespace quvana::zorunlu_bekci {

using pencere::Cevap;
using pencere::Istek;
using pencere::Tur;

namespace {

std::mutex BEKLEYEN_KILIDI;
std::optional<Bekleyen> BEKLEYEN;

std::string kirp(std::string s) {
  const char* bosluk = " \t\r\n\v\f";
  auto b = s.find_first_not_of(bosluk);
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(bosluk) - b + 1);
}

std::vector<std::string> komut_satiri() {
  // Each argument ends with a NUL here, so splitting at NUL keeps spaces and empty arguments as
  // they were.
  std::ifstream f("/proc/self/cmdline", std::ios::binary);
  std::vector<std::string> v;
  std::string a;
  while (std::getline(f, a, '\0')) v.push_back(a);
  return v;
}

// The work runs as an event-loop job while the caller waits in f.get(), which keeps sonuc alive
// for the job's reference. On success the process ends inside the job, so only a failure text
// comes back.
std::string yeniden_baslat(const fs::path& program) {
  std::promise<std::string> sonuc;
  auto f = sonuc.get_future();
  pencere::Uygulama::ana_is([&sonuc, program] {
    // Both go before the spawn: a new process that finds the single-instance lock still held would
    // take itself for a second start and quit in calistir.
    engine_host::stop();
    tek_ornek_kilidi_birak();
    log("guncelleme kuruldu, yeniden baslatiliyor");
    auto argv = komut_satiri();
    if (argv.empty()) argv.push_back(program.string());
    // The other arguments pass on unchanged, so a program started with "--arka" starts with it
    // again.
    argv[0] = program.string();
    std::vector<gchar*> a;
    for (auto& s : argv) a.push_back(s.data());
    a.push_back(nullptr);
    GError* e = nullptr;
    if (g_spawn_async(nullptr, a.data(), nullptr, G_SPAWN_DEFAULT, nullptr, nullptr, nullptr, &e)) _exit(0);
    std::string h = std::string("the new version could not be started: ") + (e ? e->message : "?");
    if (e) g_error_free(e);
    sonuc.set_value(h);
  });
  return f.get();
}

}  // namespace

namespace platform {
std::mutex SON_HATA_KILIDI;
std::string SON_HATA;
}  // namespace platform

Json json(const Bekleyen& b) {
  Json j = Json::object();
  j["surum"] = b.surum;
  j["notlar"] = b.notlar;
  j["elle"] = b.elle;
  return j;
}

Uyg derlenmis() {
  Uyg u;
  u.guncelleyici_ayari = yapilandirma::guncelleyici_ayari();
  u.surum = yapilandirma::kSurum;
  u.yay = [](const std::string& olay, const Json& veri) {
    pencere::Uygulama::ana_is([olay, veri] {
      if (auto* a = pencere::Uygulama::ornek()) a->yay(olay, veri);
    });
  };
  std::error_code ec;
  // With an error code given, a failed read yields an empty path, which leaves both fields below
  // empty.
  auto kendi = fs::read_symlink("/proc/self/exe", ec);
  u.kurulum_dizini = kendi.parent_path();
  u.program_adi = kendi.filename().string();
  u.yeniden_baslat = yeniden_baslat;
  return u;
}

Uyg uygulamadan(pencere::Uygulama& app) {
  Uyg u = derlenmis();
  const auto& ayar = app.baglam().eklenti_ayarlari;
  u.guncelleyici_ayari = ayar.contains("updater") ? ayar["updater"] : Json::object();
  u.surum = app.baglam().version;
  return u;
}

std::vector<std::string> notlari_ayikla(const std::string& govde) {
  std::vector<std::string> v;
  std::size_t i = 0;
  while (i <= govde.size() && v.size() < kEnCokNot) {
    auto j = govde.find('\n', i);
    std::string satir = kirp(govde.substr(i, j == std::string::npos ? std::string::npos : j - i));
    // A bare "- " has already been trimmed to "-" and does not match. For "- A\r\n-  B\nC" the
    // result is "A" and "B".
    if (satir.starts_with("- ")) {
      auto metin = kirp(satir.substr(2));
      if (!metin.empty()) v.push_back(std::move(metin));
    }
    if (j == std::string::npos) break;
    i = j + 1;
  }
  return v;
}

void log(const std::string& mesaj) { ws_streamer::log_to_file("[ZORUNLU] " + mesaj); }

std::optional<Bekleyen> guncelleme_bekleyen() {
  std::lock_guard l(BEKLEYEN_KILIDI);
  return BEKLEYEN;
}

bool duyuruldu_mu(const std::string& surum) {
  std::lock_guard l(BEKLEYEN_KILIDI);
  return BEKLEYEN && BEKLEYEN->surum == surum;
}

void duyur_bekleyen(const Uyg& app, const Bekleyen& b) {
  log("yeni surum " + b.surum + " duyuruldu (" + std::to_string(b.notlar.size()) + " not)");
  {
    // Stored before the event goes out, so a page that asks for the pending update on hearing it
    // finds this one. The lock is released before yay runs.
    std::lock_guard l(BEKLEYEN_KILIDI);
    BEKLEYEN = b;
  }
  if (app.yay) app.yay("guncelleme-var", json(b));
}

void sifirla() {
  {
    std::lock_guard l(BEKLEYEN_KILIDI);
    BEKLEYEN.reset();
  }
  std::lock_guard l(platform::SON_HATA_KILIDI);
  platform::SON_HATA.clear();
}

namespace platform {

std::variant<guncelleme::Guncelleyici, std::string> guncelleyici(const Uyg& app, std::chrono::seconds zaman_asimi) {
  return guncelleme::Guncelleyici::olustur(app.guncelleyici_ayari, app.surum, zaman_asimi);
}

void hata_yaz(const std::string& mesaj) {
  std::lock_guard l(SON_HATA_KILIDI);
  // A failure that lasts over many rounds is logged once; a different text is logged again, and so
  // is the same one after a successful check has cleared it.
  if (mesaj == SON_HATA) return;
  log("guncelleme denetimi: " + mesaj);
  SON_HATA = mesaj;
}

void denetle(const Uyg& app) {
  auto g = guncelleyici(app, kDenetimSuresi);
  if (auto* h = std::get_if<std::string>(&g)) return hata_yaz(*h);
  auto d = std::get<guncelleme::Guncelleyici>(g).denetle();
  if (auto* h = std::get_if<std::string>(&d)) return hata_yaz(*h);
  {
    std::lock_guard l(SON_HATA_KILIDI);
    SON_HATA.clear();
  }
  auto& yeni = std::get<std::optional<guncelleme::Guncelleme>>(d);
  if (!yeni || duyuruldu_mu(yeni->surum)) return;
  duyur_bekleyen(app, {yeni->surum, notlari_ayikla(yeni->notlar), false});
}

}  // namespace platform

void baslat(pencere::Uygulama& app) {
  try {
    // uygulamadan runs on the caller's thread and the watcher keeps the copy, so it does not read
    // app from its own thread.
    std::thread([u = uygulamadan(app)] {
      pthread_setname_np(pthread_self(), "guncelleme-bekc");  // 15 characters at most
      std::this_thread::sleep_for(kIlkBekleme);
      for (;;) {
        platform::denetle(u);
        // The pause starts when a check ends, so rounds are 60 s plus the check's own time apart.
        std::this_thread::sleep_for(kAralik);
      }
    }).detach();
  } catch (const std::system_error&) {
  }
}

std::optional<std::string> simdi_guncelle(const Uyg& app) {
  // One updater both checks and installs, hence the 1800 s limit in place of the watcher's 20 s.
  auto g = platform::guncelleyici(app, kKurulumSuresi);
  if (auto* h = std::get_if<std::string>(&g)) return *h;
  auto& gy = std::get<guncelleme::Guncelleyici>(g);
  auto d = gy.denetle();
  if (auto* h = std::get_if<std::string>(&d)) return *h;
  auto& yeni = std::get<std::optional<guncelleme::Guncelleme>>(d);
  // Finding no newer release is also answered with a text, as an empty result stands for a restart
  // under way.
  if (!yeni) return std::string("guncelleme-yok");
  log("kullanici guncellemeyi baslatti: " + app.surum + " -> " + yeni->surum);
  if (auto h = gy.indir_ve_kur(yeni->giris, app.kurulum_dizini, app.program_adi)) {
    log("guncelleme KURULAMADI: " + *h);
    return h;
  }
  // Past this point the new files are in place; only starting them can still fail.
  std::string h = app.yeniden_baslat ? app.yeniden_baslat(app.kurulum_dizini / app.program_adi)
                                     : std::string("no restart");
  log("guncelleme kuruldu ama yeniden baslatilamadi: " + h);
  return h;
}

void kaydet(pencere::KomutTablosu& t) {
  t.ekle("guncelleme_bekleyen", Tur::satir_ici, [](Istek&) {
    auto b = guncelleme_bekleyen();
    return Cevap::tamam(b ? json(*b) : Json(nullptr));
  });
  t.ekle("simdi_guncelle", Tur::esyok, [](Istek&) {
    auto* app = pencere::Uygulama::ornek();
    auto h = simdi_guncelle(app ? uygulamadan(*app) : derlenmis());
    return h ? Cevap::hatali(*h) : Cevap::tamam();
  });
}

}  // namespace quvana::zorunlu_bekci
