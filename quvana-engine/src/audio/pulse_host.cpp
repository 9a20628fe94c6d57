// The audio I/O layer over a running PulseAudio server (or PipeWire's
// PulseAudio face), through libpulse. Its streams ask the server to fit its own
// latency to theirs, which the server's ALSA plugin never does: there a null or
// idle sink renders far ahead and the plugin's stream starves for seconds.
// Playback keeps two blocks queued and starts after one; capture is handed over
// a block at a time. Each stream owns one real-time thread that sleeps in its
// connection's loop until the server sends or asks, so it never spins. A device is a sink (playback) or a source
// (capture) by the server's name; "default" is the server's default.
#include <pthread.h>
#include <pulse/error.h>
#include <pulse/pulseaudio.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

#include "audio/gercek_zaman.h"
#include "audio/akis_isi.h"
#include "audio/host.h"

namespace audio::host {

namespace {

constexpr const char* kVarsayilan = "default";
constexpr BlokAraligi kBloklar{32, 4096};

// The server's sinks and sources.
struct Liste {
  std::vector<std::string> cikis, giris;
};

// A connection with a loop of its own that the owner turns: a short-lived one
// for questions, or a stream's, turned by the stream's thread alone.
class Baglanti {
 public:
  Baglanti() : ml_(pa_mainloop_new()) {
    if (ml_) c_ = pa_context_new(pa_mainloop_get_api(ml_), "Quvana");
  }
  ~Baglanti() {
    if (c_) {
      pa_context_disconnect(c_);
      pa_context_unref(c_);
    }
    if (ml_) pa_mainloop_free(ml_);
  }
  Baglanti(const Baglanti&) = delete;
  Baglanti& operator=(const Baglanti&) = delete;

  pa_mainloop* dongu() const { return ml_; }
  pa_context* baglam() const { return c_; }

  // Connects to the running server (never one started for us); false when none answers within `sure`.
  bool bagla(std::chrono::milliseconds sure) {
    if (!c_ || pa_context_connect(c_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) return false;
    return dondur(sure, [&] { return pa_context_get_state(c_) != PA_CONTEXT_CONNECTING &&
                                     pa_context_get_state(c_) != PA_CONTEXT_AUTHORIZING &&
                                     pa_context_get_state(c_) != PA_CONTEXT_SETTING_NAME; }) &&
           pa_context_get_state(c_) == PA_CONTEXT_READY;
  }

  std::optional<Liste> liste(std::chrono::milliseconds sure) {
    Durum d;
    pa_operation* a = pa_context_get_sink_info_list(c_, &Baglanti::cikis_cb, &d);
    pa_operation* b = pa_context_get_source_info_list(c_, &Baglanti::giris_cb, &d);
    const bool tamam = a && b && dondur(sure, [&] { return d.cikis_bitti && d.giris_bitti; });
    if (a) pa_operation_unref(a);
    if (b) pa_operation_unref(b);
    if (!tamam) return std::nullopt;
    return std::move(d.l);
  }

  // Turns the loop until `bitti` says so; false at the deadline or a loop error.
  template <class F>
  bool dondur(std::chrono::milliseconds sure, F bitti) {
    const auto son = std::chrono::steady_clock::now() + sure;
    while (!bitti()) {
      if (std::chrono::steady_clock::now() > son) return false;
      if (pa_mainloop_prepare(ml_, 50000) < 0 || pa_mainloop_poll(ml_) < 0 || pa_mainloop_dispatch(ml_) < 0) return false;
    }
    return true;
  }

 private:
  struct Durum {
    Liste l;
    bool cikis_bitti = false, giris_bitti = false;
  };
  static void cikis_cb(pa_context*, const pa_sink_info* i, int son, void* v) {
    auto* d = static_cast<Durum*>(v);
    if (son) d->cikis_bitti = true;
    else if (i && i->name) d->l.cikis.emplace_back(i->name);
  }
  static void giris_cb(pa_context*, const pa_source_info* i, int son, void* v) {
    auto* d = static_cast<Durum*>(v);
    if (son) d->giris_bitti = true;
    else if (i && i->name) d->l.giris.emplace_back(i->name);
  }

  pa_mainloop* ml_ = nullptr;
  pa_context* c_ = nullptr;
};

std::optional<Liste> sunucu_listesi() {
  Baglanti b;
  if (!b.bagla(std::chrono::seconds(2))) return std::nullopt;
  return b.liste(std::chrono::seconds(2));
}

bool gitti_mi(int hata) {
  return hata == PA_ERR_CONNECTIONTERMINATED || hata == PA_ERR_KILLED || hata == PA_ERR_NOENTITY ||
         hata == PA_ERR_CONNECTIONREFUSED;
}

// One stream on a connection of its own. Its thread turns the connection's
// loop itself, so no other thread stands between the server and the data
// callback, and after every wake-up makes or takes whole blocks: playback
// while the server has room for one, capture while one is in.
class PulseAkis final : public IsliAkis {
 public:
  PulseAkis(std::unique_ptr<Baglanti> b, pa_stream* s, Yon yon, std::size_t ornek, VeriGeri veri, HataGeri hata)
      : b_(std::move(b)), s_(s), yon_(yon), tampon_(ornek, 0.0f), veri_(std::move(veri)), hata_(std::move(hata)) {}
  ~PulseAkis() override {
    durdur([this] { pa_mainloop_wakeup(b_->dongu()); });
    pa_stream_disconnect(s_);
    pa_stream_unref(s_);
  }

 private:
  void calis() override {
    pthread_setname_np(pthread_self(), yon_ == Yon::giris ? "quvana-pa-gir" : "quvana-pa-cik");
    gercek_zamanli_yap();
    while (!durmali()) {
      if (pa_stream_get_state(s_) != PA_STREAM_READY) return hata_ver();
      if (!(yon_ == Yon::giris ? al() : ver())) return hata_ver();
      if (pa_mainloop_iterate(b_->dongu(), 1, nullptr) < 0) return hata_ver();
    }
  }

  // The server asks in pieces smaller than a block (it sizes its buffer to its
  // sink), so a block is made once the last one is all written, and written as
  // far as the server has room.
  bool ver() {
    const std::size_t bayt = tampon_.size() * sizeof(float);
    for (;;) {
      const std::size_t oda = pa_stream_writable_size(s_);
      if (oda == static_cast<std::size_t>(-1)) return false;
      if (oda == 0) return true;
      if (yazilacak_ == 0) {
        veri_(tampon_.data(), tampon_.size());
        yazilacak_ = bayt;
      }
      const std::size_t n = std::min(oda, yazilacak_);
      const auto* bas = reinterpret_cast<const char*>(tampon_.data()) + (bayt - yazilacak_);
      if (pa_stream_write(s_, bas, n, nullptr, 0, PA_SEEK_RELATIVE) < 0) return false;
      yazilacak_ -= n;
    }
  }

  bool al() {
    for (;;) {
      const void* v = nullptr;
      std::size_t n = 0;
      if (pa_stream_peek(s_, &v, &n) < 0) return false;
      if (n == 0) return true;
      // A hole in the record (v null) is silence of its length.
      const auto* f = static_cast<const float*>(v);
      for (std::size_t i = 0; i < n / sizeof(float); ++i) {
        tampon_[dolu_++] = f ? f[i] : 0.0f;
        if (dolu_ == tampon_.size()) {
          veri_(tampon_.data(), tampon_.size());
          dolu_ = 0;
        }
      }
      pa_stream_drop(s_);
    }
  }

  void hata_ver() {
    const int e = pa_context_errno(b_->baglam());
    const bool gitti = gitti_mi(e) || pa_context_get_state(b_->baglam()) != PA_CONTEXT_READY;
    hata_(gitti ? kCihazYok : pa_strerror(e), gitti);
  }

  std::unique_ptr<Baglanti> b_;
  pa_stream* s_;
  Yon yon_;
  std::vector<float> tampon_;
  std::size_t dolu_ = 0;       // capture: samples of the block taken so far
  std::size_t yazilacak_ = 0;  // playback: bytes of the made block not yet written
  VeriGeri veri_;
  HataGeri hata_;
};

class PulseHost final : public Host {
 public:
  const char* ad() const override { return "PulseAudio"; }

  std::optional<std::vector<std::string>> cihazlar() override {
    auto l = sunucu_listesi();
    if (!l) return std::nullopt;
    std::vector<std::string> v{kVarsayilan};
    for (const auto* k : {&l->cikis, &l->giris})
      for (const auto& a : *k)
        if (std::find(v.begin(), v.end(), a) == v.end()) v.push_back(a);
    return v;
  }

  std::optional<std::vector<std::string>> cihazlar(Yon y) override {
    auto l = sunucu_listesi();
    if (!l) return std::nullopt;
    std::vector<std::string> v{kVarsayilan};
    const auto& k = y == Yon::giris ? l->giris : l->cikis;
    v.insert(v.end(), k.begin(), k.end());
    return v;
  }

  std::string varsayilan_cihaz(Yon) override { return kVarsayilan; }

  // The server converts rate, channels and format itself; 48 kHz float stereo needs no conversion on most setups.
  std::optional<Varsayilan> varsayilan_yapi(const std::string& ad, Yon y) override {
    if (!var_mi(ad, y)) return std::nullopt;
    return Varsayilan{2, 48000, kBloklar, Bicim::f32};
  }

  std::optional<std::vector<Aralik>> araliklar(const std::string& ad, Yon y) override {
    if (!var_mi(ad, y)) return std::nullopt;
    return std::vector<Aralik>{Aralik{1, 8000, 192000, kBloklar, Bicim::f32}, Aralik{2, 8000, 192000, kBloklar, Bicim::f32}};
  }

  std::unique_ptr<Akis> akis_kur(const std::string& ad, Yon y, const AkisAyari& ayar, Bicim bicim, VeriGeri veri,
                                 HataGeri hata, std::string& hata_metni) override {
    if (bicim != Bicim::f32 || ayar.kanal == 0 || ayar.kanal > PA_CHANNELS_MAX || !pa_sample_rate_valid(ayar.hiz)) {
      hata_metni = "desteklenmeyen akis ayari";
      return nullptr;
    }
    const std::uint32_t blok = ayar.blok ? std::clamp(ayar.blok, kBloklar.min, kBloklar.max) : 256;
    const pa_sample_spec ss{PA_SAMPLE_FLOAT32LE, ayar.hiz, static_cast<std::uint8_t>(ayar.kanal)};
    const auto bayt = static_cast<std::uint32_t>(blok * ayar.kanal * sizeof(float));
    pa_buffer_attr b{};
    b.maxlength = static_cast<std::uint32_t>(-1);
    b.fragsize = static_cast<std::uint32_t>(-1);
    b.tlength = b.prebuf = b.minreq = static_cast<std::uint32_t>(-1);
    if (y == Yon::cikis) {
      // Two blocks in all, asked for in quarter blocks: the server keeps
      // (tlength - 2 minreq) / 2 in its sink, so larger requests would leave the
      // sink almost nothing. No prebuffering, at the start or after an
      // underrun: the stream keeps the server's time, so the callbacks (and
      // what the engine sends from them) keep coming at the device's rate
      // while a late block is only lost locally.
      b.tlength = 2 * bayt;
      b.prebuf = 0;
      b.minreq = bayt / 4;
    } else {
      b.fragsize = bayt;
    }
    auto bag = std::make_unique<Baglanti>();
    if (!bag->bagla(std::chrono::seconds(2))) {
      hata_metni = "PulseAudio sunucusu yanit vermedi";
      return nullptr;
    }
    pa_stream* s = pa_stream_new(bag->baglam(), y == Yon::giris ? "Quvana giris" : "Quvana cikis", &ss, nullptr);
    if (!s) {
      hata_metni = pa_strerror(pa_context_errno(bag->baglam()));
      return nullptr;
    }
    const char* cihaz = ad == kVarsayilan ? nullptr : ad.c_str();
    const auto bayrak = static_cast<pa_stream_flags_t>(PA_STREAM_ADJUST_LATENCY);
    const int r = y == Yon::giris ? pa_stream_connect_record(s, cihaz, &b, bayrak)
                                  : pa_stream_connect_playback(s, cihaz, &b, bayrak, nullptr, nullptr);
    if (r < 0 || !bag->dondur(std::chrono::seconds(3), [&] { return pa_stream_get_state(s) != PA_STREAM_CREATING; }) ||
        pa_stream_get_state(s) != PA_STREAM_READY) {
      hata_metni = pa_strerror(pa_context_errno(bag->baglam()));
      pa_stream_unref(s);
      return nullptr;
    }
    return std::make_unique<PulseAkis>(std::move(bag), s, y, static_cast<std::size_t>(blok) * ayar.kanal, std::move(veri),
                                       std::move(hata));
  }

 private:
  bool var_mi(const std::string& ad, Yon y) {
    if (ad == kVarsayilan) return true;
    const auto l = cihazlar(y);
    return l && std::find(l->begin(), l->end(), ad) != l->end();
  }
};

}  // namespace

Host& pulse() {
  static PulseHost h;
  return h;
}

bool pulse_calisiyor() {
  Baglanti b;
  return b.bagla(std::chrono::seconds(1));
}

}  // namespace audio::host
