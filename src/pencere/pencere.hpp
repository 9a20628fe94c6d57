// Our small web-view application layer over GTK3 + WebKitGTK: windows by label,
// the page bridge (named commands, raw bodies, events), the app's own scheme,
// the opener, main-thread marshalling and a worker pool.
#pragma once
#include "pencere/baglam.hpp"
#include "pencere/komut.hpp"

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

typedef struct _GtkWidget GtkWidget;
typedef struct _WebKitWebView WebKitWebView;

namespace quvana::pencere {

inline constexpr const char* kUygulamaSemasi = "qvapp";
inline constexpr const char* kUygulamaKoku = "qvapp://localhost";

class Uygulama;

// The app's own web origins: the scheme's, and the development server's in development builds.
std::vector<std::string> uygulama_kokenleri(const Baglam& b);

class Pencere {
 public:
  const std::string& label() const { return label_; }
  bool goster();
  bool gizle();
  bool odakla();
  bool simge_durumundan_cikar();
  bool simge_durumuna_al();
  bool buyut();
  bool kucult();  // unmaximize
  bool buyutmeyi_cevir();
  bool gorunur_mu() const;
  bool buyuk_mu() const;
  bool odakli_mi() const;
  bool surukle();  // move-drag for the page's own title bar
  bool simge_ayarla(const Simge& s);
  bool baslik_ayarla(const std::string& t);
  std::string baslik() const;
  // Sizes and monitors as the page's window API reports them: physical pixels.
  Json ic_boyut() const;
  Json dis_boyut() const;
  int olcek() const;
  Json bulundugu_ekran() const;  // null while the window is not on a monitor
  bool arka_plan_ayarla(const std::array<std::uint8_t, 4>& rgba);
  void betik_calistir(const std::string& js);
  void yeniden_yukle();
  std::string adres() const;
  GtkWidget* gtk() const { return pencere_; }
  WebKitWebView* web() const { return web_; }

 private:
  friend class Uygulama;
  Uygulama* uyg_ = nullptr;
  std::string label_;
  GtkWidget* pencere_ = nullptr;
  WebKitWebView* web_ = nullptr;
};

// web_sureci_bitti: the window's web process died (crash or memory limit) and
// the view stands blank until it is loaded again.
enum class PencereOlayi { kapatma_istegi, odak_kazandi, odak_kaybetti, web_sureci_bitti };

class Uygulama {
 public:
  explicit Uygulama(Baglam baglam);
  ~Uygulama();
  Uygulama(const Uygulama&) = delete;
  Uygulama& operator=(const Uygulama&) = delete;

  static Uygulama* ornek();  // the one running instance
  const Baglam& baglam() const { return baglam_; }

  // The shell's own commands; everything else the page may call is a framework command.
  void komutlar(std::shared_ptr<const KomutTablosu> t) { komutlar_ = std::move(t); }
  // Window events; return true to cancel the default (close: destroy).
  void pencere_olayi(std::function<bool(Pencere&, PencereOlayi)> f) { pencere_olayi_ = std::move(f); }
  void kurulum(std::function<void(Uygulama&)> f) { kurulum_ = std::move(f); }
  // Opens an outside address; tests replace it. Default: the desktop's handler.
  void acici(std::function<bool(const std::string&)> f) { acici_ = std::move(f); }
  // Links the deep-link plug-in hands to the page through get_current.
  void derin_baglantilar(std::vector<std::string> v);
  std::vector<std::string> derin_baglantilar() const;

  Pencere* pencere(const std::string& label);
  Pencere* pencere_ac(const PencereTanimi& t);
  std::vector<Pencere*> pencereler();

  // Events to pages: serializer-made JSON only.
  void yay(const std::string& olay, const Json& veri);
  void yay(const std::string& pencere, const std::string& olay, const Json& veri);

  // Opener: only http:, https:, mailto: and tel: addresses.
  bool adres_ac(const std::string& adres);
  static bool acilabilir_adres(const std::string& adres);

  // True for the app's own origins (and the development server in development builds).
  bool uygulama_kokeni_mi(const std::string& adres) const;

  // Runs f on the event-loop thread (later, never inline).
  static void ana_is(std::function<void()> f);
  // Runs f on the worker pool.
  void arka_is(std::function<void()> f);

  // Creates the windows the context declares, runs the set-up hook and the loop.
  int calistir();
  void cikis(int kod);

  // Handles one bridge call; reply is called on the event-loop thread.
  void cagri(const std::string& pencere, Istek istek, std::function<void(Cevap)> yanit);
  const std::string& jeton() const { return jeton_; }

 private:
  friend class Pencere;
  struct Ic;
  Cevap cerceve_komutu(const std::string& pencere, Istek& istek);

  Baglam baglam_;
  std::unique_ptr<Ic> ic_;
  std::shared_ptr<const KomutTablosu> komutlar_;
  std::function<bool(Pencere&, PencereOlayi)> pencere_olayi_;
  std::function<void(Uygulama&)> kurulum_;
  std::function<bool(const std::string&)> acici_;
  std::vector<std::unique_ptr<Pencere>> pencereler_;
  std::string jeton_;
  int cikis_kodu_ = 0;
};

}  // namespace quvana::pencere
