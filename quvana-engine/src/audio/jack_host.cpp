// The audio I/O layer over a running JACK server (jackd, or PipeWire's JACK
// face). A device is a JACK client that owns audio ports ("system" for the
// sound card); capturing from it means reading its output ports, playing to
// it writing its input ports. A session's streams share one client whose
// process callback, on the server's real-time thread, runs the data callbacks
// once per server period: the server's rate and period are the only configuration.
#include <jack/jack.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <chrono>
#include <mutex>
#include <thread>

#include "audio/host.h"

namespace audio::host {

namespace {

// The most frames a server period may have; larger periods are played as silence.
constexpr std::uint32_t kEnCokKare = 8192;

void sessiz(const char*) {}

// A client of the running server, never one that starts a server. A server
// that is still letting the last client go can refuse a new one for a moment,
// so a layer already chosen asks `deneme` times.
jack_client_t* istemci_ac(const char* ad, int deneme) {
  jack_set_error_function(sessiz);
  jack_set_info_function(sessiz);
  jack_client_t* c = nullptr;
  for (int i = 0; i < deneme && !c; ++i) {
    if (i > 0) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    jack_status_t st{};
    c = jack_client_open(ad, JackNoStartServer, &st);
  }
  return c;
}

// A short-lived client for questions, or none when no server answers.
struct Soru {
  jack_client_t* c = nullptr;
  explicit Soru(int deneme = 5) : c(istemci_ac("quvana-soru", deneme)) {}
  ~Soru() {
    if (c) jack_client_close(c);
  }
};

// Audio ports of `istemci` that a stream of direction `y` connects to, in the server's order.
std::vector<std::string> portlar(jack_client_t* c, const std::string& istemci, Yon y) {
  std::vector<std::string> s;
  const char** p = jack_get_ports(c, nullptr, JACK_DEFAULT_AUDIO_TYPE,
                                  y == Yon::giris ? JackPortIsOutput : JackPortIsInput);
  if (!p) return s;
  for (const char** i = p; *i; ++i) {
    const std::string ad = *i;
    if (ad.size() > istemci.size() && ad.compare(0, istemci.size(), istemci) == 0 && ad[istemci.size()] == ':')
      s.push_back(ad);
  }
  jack_free(p);
  return s;
}

// Clients owning audio ports, in the order their first port is listed; the engine's own left out.
std::vector<std::string> istemciler(jack_client_t* c, std::optional<Yon> y) {
  std::vector<std::string> s;
  const unsigned long bayrak = !y ? 0 : (*y == Yon::giris ? JackPortIsOutput : JackPortIsInput);
  const char** p = jack_get_ports(c, nullptr, JACK_DEFAULT_AUDIO_TYPE, bayrak);
  if (!p) return s;
  for (const char** i = p; *i; ++i) {
    std::string ad = *i;
    ad = ad.substr(0, ad.find(':'));
    if (ad == "quvana" || ad.rfind("quvana-", 0) == 0) continue;
    if (std::find(s.begin(), s.end(), ad) == s.end()) s.push_back(std::move(ad));
  }
  jack_free(p);
  return s;
}

// One direction of a client: its ports, the device ports they are wired to
// and the data callback.
struct Yarim {
  Yon yon;
  std::uint16_t kanal;
  std::vector<std::string> hedef;
  VeriGeri veri;
  std::vector<float> tampon;
  std::vector<jack_port_t*> portlar;

  // The server's real-time thread: no lock, no allocation.
  void isle(jack_nframes_t n) {
    const std::size_t k = kanal;
    float* t = tampon.data();
    if (n > kEnCokKare) {
      if (yon == Yon::cikis)
        for (std::size_t c = 0; c < k; ++c) std::memset(jack_port_get_buffer(portlar[c], n), 0, n * sizeof(float));
      return;
    }
    if (yon == Yon::giris) {
      for (std::size_t c = 0; c < k; ++c) {
        const auto* p = static_cast<const float*>(jack_port_get_buffer(portlar[c], n));
        for (jack_nframes_t i = 0; i < n; ++i) t[i * k + c] = p[i];
      }
      veri(t, n * k);
      return;
    }
    veri(t, n * k);
    for (std::size_t c = 0; c < k; ++c) {
      auto* p = static_cast<float*>(jack_port_get_buffer(portlar[c], n));
      for (jack_nframes_t i = 0; i < n; ++i) p[i] = t[i * k + c];
    }
  }
};

// The engine's client of the server. A session's capture and playback streams
// share it, so every cycle reads the capture ports before it makes the
// playback: a monitored or sent block waits for no other client's turn.
class Istemci {
 public:
  explicit Istemci(jack_client_t* c) : c_(c) {
    jack_set_process_callback(c_, &Istemci::isle, this);
    jack_on_info_shutdown(c_, &Istemci::kapandi, this);
  }
  ~Istemci() {
    if (etkin_) jack_deactivate(c_);
    jack_client_close(c_);
  }
  Istemci(const Istemci&) = delete;
  Istemci& operator=(const Istemci&) = delete;

  jack_client_t* c() const { return c_; }
  bool bos(Yon y) {
    std::lock_guard k(mu_);
    return !dolu_[sira(y)] && !kapandi_;
  }
  void ayir(Yon y, HataGeri hata) {
    std::lock_guard k(mu_);
    dolu_[sira(y)] = true;
    hata_[sira(y)] = std::move(hata);
  }

  bool baslat(Yarim* y, std::string& hata) {
    yarim_[sira(y->yon)].store(y);
    if (!etkin_) {
      if (jack_activate(c_) != 0) {
        yarim_[sira(y->yon)].store(nullptr);
        hata = "JACK client could not be activated";
        return false;
      }
      etkin_ = true;
    }
    for (std::size_t i = 0; i < y->portlar.size() && i < y->hedef.size(); ++i) {
      const char* biz = jack_port_name(y->portlar[i]);
      if (y->yon == Yon::giris)
        jack_connect(c_, y->hedef[i].c_str(), biz);
      else
        jack_connect(c_, biz, y->hedef[i].c_str());
    }
    return true;
  }

  // Takes a direction out of the cycle and waits until no cycle still runs it.
  void birak(Yarim* y) {
    const int i = sira(y->yon);
    if (yarim_[i].exchange(nullptr) && etkin_) {
      const auto son = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
      while (mesgul_.load() && std::chrono::steady_clock::now() < son)
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    for (jack_port_t* p : y->portlar) jack_port_unregister(c_, p);
    std::lock_guard k(mu_);
    dolu_[i] = false;
    hata_[i] = nullptr;
  }

 private:
  static int sira(Yon y) { return y == Yon::giris ? 0 : 1; }

  static int isle(jack_nframes_t n, void* arg) {
    auto& a = *static_cast<Istemci*>(arg);
    // Sequentially consistent: a release that sees the flag down after taking
    // its direction out knows no cycle still holds it.
    a.mesgul_.store(true);
    for (auto& y : a.yarim_)
      if (Yarim* p = y.load()) p->isle(n);
    a.mesgul_.store(false);
    return 0;
  }

  static void kapandi(jack_status_t, const char*, void* arg) {
    auto& a = *static_cast<Istemci*>(arg);
    HataGeri h[2];
    {
      std::lock_guard k(a.mu_);
      a.kapandi_ = true;
      h[0] = a.hata_[0];
      h[1] = a.hata_[1];
    }
    for (auto& f : h)
      if (f) f(kCihazYok, true);
  }

  jack_client_t* c_;
  std::atomic<Yarim*> yarim_[2] = {nullptr, nullptr};
  std::atomic<bool> mesgul_{false};
  bool etkin_ = false;  // set and read on the device thread only
  std::mutex mu_;
  bool dolu_[2] = {false, false};
  bool kapandi_ = false;
  HataGeri hata_[2];
};

class JackAkis final : public Akis {
 public:
  JackAkis(std::shared_ptr<Istemci> ist, Yarim y) : ist_(std::move(ist)), y_(std::move(y)) {}
  ~JackAkis() override {
    if (ist_) ist_->birak(&y_);
  }

  // Ports registered on the client; false with the reason.
  bool hazirla(std::string& hata) {
    for (std::uint16_t i = 0; i < y_.kanal; ++i) {
      const std::string ad = (y_.yon == Yon::giris ? "giris_" : "cikis_") + std::to_string(i + 1);
      jack_port_t* p = jack_port_register(ist_->c(), ad.c_str(), JACK_DEFAULT_AUDIO_TYPE,
                                          y_.yon == Yon::giris ? JackPortIsInput : JackPortIsOutput, 0);
      if (!p) {
        hata = "JACK port could not be registered: " + ad;
        return false;
      }
      y_.portlar.push_back(p);
    }
    return true;
  }

  bool baslat(std::string& hata) override { return ist_->baslat(&y_, hata); }

 private:
  std::shared_ptr<Istemci> ist_;
  Yarim y_;
};

class JackHost final : public Host {
 public:
  const char* ad() const override { return "JACK"; }

  std::optional<std::vector<std::string>> cihazlar() override { return liste(std::nullopt); }
  std::optional<std::vector<std::string>> cihazlar(Yon y) override { return liste(y); }

  // The client owning the first physical port of the direction (the sound card).
  std::string varsayilan_cihaz(Yon y) override {
    std::lock_guard k(mu_);
    Soru s;
    std::string ad = "system";
    if (!s.c) return ad;
    const char** p = jack_get_ports(s.c, nullptr, JACK_DEFAULT_AUDIO_TYPE,
                                    JackPortIsPhysical | (y == Yon::giris ? JackPortIsOutput : JackPortIsInput));
    if (p && p[0]) {
      ad = p[0];
      ad = ad.substr(0, ad.find(':'));
    }
    if (p) jack_free(p);
    return ad;
  }

  std::optional<Varsayilan> varsayilan_yapi(const std::string& ad, Yon y) override {
    std::lock_guard k(mu_);
    Soru s;
    if (!s.c) return std::nullopt;
    const auto p = portlar(s.c, ad, y);
    if (p.empty()) return std::nullopt;
    const std::uint32_t donem = jack_get_buffer_size(s.c);
    Varsayilan v;
    v.kanal = static_cast<std::uint16_t>(std::min<std::size_t>(p.size(), 64));
    v.hiz = jack_get_sample_rate(s.c);
    v.blok = BlokAraligi{donem, donem};
    v.bicim = Bicim::f32;
    return v;
  }

  std::optional<std::vector<Aralik>> araliklar(const std::string& ad, Yon y) override {
    auto v = varsayilan_yapi(ad, y);
    if (!v) return std::nullopt;
    return std::vector<Aralik>{Aralik{v->kanal, v->hiz, v->hiz, v->blok, Bicim::f32}};
  }

  std::unique_ptr<Akis> akis_kur(const std::string& ad, Yon y, const AkisAyari& ayar, Bicim bicim, VeriGeri veri,
                                 HataGeri hata, std::string& hata_metni) override {
    if (bicim != Bicim::f32) {
      hata_metni = "JACK carries 32-bit float samples only";
      return nullptr;
    }
    std::lock_guard k(mu_);
    // The other direction's client when it has this one free, else a new one.
    std::shared_ptr<Istemci> ist = son_.lock();
    if (!ist || !ist->bos(y)) {
      jack_client_t* c = istemci_ac("quvana", 5);
      if (!c) {
        hata_metni = "JACK server is not running";
        return nullptr;
      }
      ist = std::make_shared<Istemci>(c);
    }
    jack_client_t* c = ist->c();
    if (jack_get_sample_rate(c) != ayar.hiz) {
      hata_metni = "JACK server runs at " + std::to_string(jack_get_sample_rate(c)) + " Hz";
      return nullptr;
    }
    auto hedef = portlar(c, ad, y);
    if (hedef.empty()) {
      hata_metni = kCihazYok;
      return nullptr;
    }
    const std::uint16_t kanal = std::max<std::uint16_t>(ayar.kanal, 1);
    ist->ayir(y, std::move(hata));
    auto a = std::make_unique<JackAkis>(
        ist, Yarim{y, kanal, std::move(hedef), std::move(veri), std::vector<float>(std::size_t{kEnCokKare} * kanal), {}});
    son_ = ist;
    if (!a->hazirla(hata_metni)) return nullptr;
    return a;
  }

 private:
  std::optional<std::vector<std::string>> liste(std::optional<Yon> y) {
    std::lock_guard k(mu_);
    Soru s;
    if (!s.c) return std::nullopt;
    return istemciler(s.c, y);
  }

  std::mutex mu_;
  std::weak_ptr<Istemci> son_;
};

}  // namespace

Host& jack() {
  static JackHost h;
  return h;
}

bool jack_calisiyor() {
  Soru s(1);
  return s.c != nullptr;
}

Host& varsayilan() { return jack_calisiyor() ? jack() : pulse_calisiyor() ? pulse() : alsa(); }

}  // namespace audio::host
