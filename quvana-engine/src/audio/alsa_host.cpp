// The audio I/O layer over ALSA. Each stream owns one thread that waits on
// the device, calls the data callback per period and recovers from xruns.
// Playback keeps two periods queued: the next one is made only when the device
// has drained down to one, so what is heard is at most a period behind.
// Sound servers' plugins (pulse, pipewire, jack) differ: their pointer moves
// only when the server asks for more, so a period is written whenever one fits,
// and their poll descriptor stays ready while there is any room at all,
// whatever the wake-up threshold says, so there the thread sleeps until the
// missing frames are due instead of polling.
#include <alsa/asoundlib.h>
#include <poll.h>
#include <time.h>
#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <mutex>
#include <optional>
#include <thread>

#include "audio/gercek_zaman.h"
#include "audio/akis_isi.h"
#include "audio/host.h"

namespace audio::host {

namespace {

snd_pcm_stream_t akis_yonu(Yon y) { return y == Yon::giris ? SND_PCM_STREAM_CAPTURE : SND_PCM_STREAM_PLAYBACK; }

snd_pcm_format_t alsa_bicim(Bicim b) {
  switch (b) {
    case Bicim::f32: return SND_PCM_FORMAT_FLOAT_LE;
    case Bicim::s32: return SND_PCM_FORMAT_S32_LE;
    case Bicim::s16: return SND_PCM_FORMAT_S16_LE;
    default: return SND_PCM_FORMAT_UNKNOWN;
  }
}

std::size_t ornek_boyu(Bicim b) { return b == Bicim::s16 ? 2 : 4; }

constexpr Bicim kBicimler[3] = {Bicim::f32, Bicim::s32, Bicim::s16};

bool cihaz_gitti_mi(int hata) { return hata == -ENODEV || hata == -EBADFD || hata == -ENOTTY || hata == -ENXIO; }

// PulseAudio's, PipeWire's and JACK's ALSA plugins are I/O plugins.
bool sunucu_eklentisi(snd_pcm_t* pcm) { return snd_pcm_type(pcm) == SND_PCM_TYPE_IOPLUG; }

// An opened pcm with its full configuration space, closed on scope exit.
struct Acik {
  snd_pcm_t* pcm = nullptr;
  snd_pcm_hw_params_t* hw = nullptr;
  Acik(const std::string& ad, Yon y) {
    if (snd_pcm_open(&pcm, ad.c_str(), akis_yonu(y), SND_PCM_NONBLOCK) < 0) {
      pcm = nullptr;
      return;
    }
    snd_pcm_hw_params_malloc(&hw);
    if (snd_pcm_hw_params_any(pcm, hw) < 0) {
      snd_pcm_hw_params_free(hw);
      hw = nullptr;
    }
  }
  ~Acik() {
    if (hw) snd_pcm_hw_params_free(hw);
    if (pcm) snd_pcm_close(pcm);
  }
  bool tamam() const { return pcm && hw; }
  std::optional<BlokAraligi> blok() const {
    snd_pcm_uframes_t mn = 0, mx = 0;
    int d = 0;
    if (snd_pcm_hw_params_get_period_size_min(hw, &mn, &d) < 0 || snd_pcm_hw_params_get_period_size_max(hw, &mx, &d) < 0)
      return std::nullopt;
    BlokAraligi b;
    b.min = static_cast<std::uint32_t>(std::min<snd_pcm_uframes_t>(mn, UINT32_MAX));
    b.max = static_cast<std::uint32_t>(std::min<snd_pcm_uframes_t>(mx, UINT32_MAX));
    return b;
  }
  std::pair<std::uint32_t, std::uint32_t> hizlar() const {
    unsigned mn = 0, mx = 0;
    int d = 0;
    snd_pcm_hw_params_get_rate_min(hw, &mn, &d);
    snd_pcm_hw_params_get_rate_max(hw, &mx, &d);
    return {mn, mx};
  }
};

class AlsaAkis final : public IsliAkis {
 public:
  AlsaAkis(snd_pcm_t* pcm, Yon yon, Bicim bicim, std::uint16_t kanal, std::uint32_t hiz, snd_pcm_uframes_t donem,
           snd_pcm_uframes_t cihaz_tamponu, VeriGeri veri, HataGeri hata)
      : pcm_(pcm), yon_(yon), kanal_(kanal), hiz_(hiz), donem_(donem), cihaz_tamponu_(cihaz_tamponu),
        veri_(std::move(veri)), hata_(std::move(hata)), tampon_(donem * kanal * ornek_boyu(bicim)),
        sunucu_(sunucu_eklentisi(pcm)),
        bekleme_ms_(sunucu_ ? std::clamp(static_cast<int>(2 * donem * 1000 / std::max<std::uint32_t>(hiz, 1)), 1, 50) : 50),
        esik_(yon == Yon::cikis && !sunucu_ ? std::max(donem, cihaz_tamponu - donem) : donem) {
    const int n = snd_pcm_poll_descriptors_count(pcm_);
    if (n > 0) {
      fds_.resize(static_cast<std::size_t>(n));
      if (snd_pcm_poll_descriptors(pcm_, fds_.data(), static_cast<unsigned>(n)) != n) fds_.clear();
    }
  }

  ~AlsaAkis() override {
    durdur();
    snd_pcm_drop(pcm_);
    snd_pcm_close(pcm_);
  }

 private:
  // Returns false when the stream cannot go on.
  bool kurtar(int e) {
    if (cihaz_gitti_mi(e)) {
      hata_(kCihazYok, true);
      return false;
    }
    if (e == -ESTRPIPE) {
      int r;
      while ((r = snd_pcm_resume(pcm_)) == -EAGAIN && !durmali()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      if (r < 0) snd_pcm_prepare(pcm_);
    } else if (e == -EPIPE) {
      if (int r = snd_pcm_prepare(pcm_); r < 0) {
        if (cihaz_gitti_mi(r)) {
          hata_(kCihazYok, true);
          return false;
        }
        hata_(snd_strerror(r), false);
        return false;
      }
    } else {
      if (int r = snd_pcm_recover(pcm_, e, 1); r < 0) {
        hata_(snd_strerror(e), false);
        return false;
      }
    }
    if (yon_ == Yon::giris) snd_pcm_start(pcm_);
    return true;
  }

  // Waits until about `eksik` more frames are due. The device's descriptors
  // are polled while they keep to the wake-up threshold; a descriptor that
  // wakes again and again with too few frames (a server's plugin) is dropped
  // and the thread sleeps for the frames' time instead. False when the stream
  // cannot go on.
  bool bekle(snd_pcm_uframes_t eksik) {
    if (!fds_.empty()) {
      const int p = poll(fds_.data(), static_cast<nfds_t>(fds_.size()), bekleme_ms_);
      if (p < 0 && errno != EINTR) {
        hata_(std::strerror(errno), false);
        return false;
      }
      if (p <= 0) return true;
      unsigned short olay = 0;
      if (int r = snd_pcm_poll_descriptors_revents(pcm_, fds_.data(), static_cast<unsigned>(fds_.size()), &olay);
          r < 0)
        return kurtar(r);
      if (olay & (POLLERR | POLLNVAL)) {
        switch (snd_pcm_state(pcm_)) {
          case SND_PCM_STATE_XRUN: return kurtar(-EPIPE);
          case SND_PCM_STATE_SUSPENDED: return kurtar(-ESTRPIPE);
          case SND_PCM_STATE_DISCONNECTED: return kurtar(-ENODEV);
          default: break;
        }
      }
      const snd_pcm_sframes_t simdi = snd_pcm_avail(pcm_);
      if (simdi < 0 || static_cast<snd_pcm_uframes_t>(simdi) >= esik_) {
        bos_uyanma_ = 0;
        return true;
      }
      if (++bos_uyanma_ >= kBosUyanmaSiniri) fds_.clear();
    }
    uyu(eksik);
    return true;
  }

  void uyu(snd_pcm_uframes_t eksik) const {
    const snd_pcm_uframes_t kare = std::clamp<snd_pcm_uframes_t>(eksik, std::max<snd_pcm_uframes_t>(donem_ / 4, 1),
                                                                  static_cast<snd_pcm_uframes_t>(hiz_) / 20);
    const long long ns = static_cast<long long>(kare) * 1000000000LL / std::max<std::uint32_t>(hiz_, 1);
    timespec t{static_cast<time_t>(ns / 1000000000LL), static_cast<long>(ns % 1000000000LL)};
    while (clock_nanosleep(CLOCK_MONOTONIC, 0, &t, &t) == EINTR) {
    }
  }

  static constexpr int kBosUyanmaSiniri = 8;

  void calis() override {
    pthread_setname_np(pthread_self(), yon_ == Yon::giris ? "quvana-alsa-gir" : "quvana-alsa-cik");
    gercek_zamanli_yap();
    if (yon_ == Yon::giris) {
      snd_pcm_start(pcm_);
      while (!durmali()) {
        snd_pcm_sframes_t hazir = snd_pcm_avail(pcm_);
        if (hazir < 0) {
          if (!kurtar(static_cast<int>(hazir))) return;
          continue;
        }
        if (static_cast<snd_pcm_uframes_t>(hazir) < donem_) {
          if (!bekle(donem_ - static_cast<snd_pcm_uframes_t>(hazir))) return;
          continue;
        }
        snd_pcm_sframes_t n = snd_pcm_readi(pcm_, tampon_.data(), donem_);
        if (n == -EAGAIN) {
          uyu(donem_);
          continue;
        }
        if (n < 0) {
          if (!kurtar(static_cast<int>(n))) return;
          continue;
        }
        if (n > 0) veri_(tampon_.data(), static_cast<std::size_t>(n) * kanal_);
      }
      return;
    }
    const std::size_t kare_boyu = tampon_.size() / donem_;
    while (!durmali()) {
      // More than one period still queued: wait for the device to drain (the
      // wake-up threshold is set to that point) and look again.
      snd_pcm_sframes_t bos = snd_pcm_avail(pcm_);
      if (bos < 0) {
        if (!kurtar(static_cast<int>(bos))) return;
        continue;
      }
      if (sunucu_) {
        // The server paces the stream by the room it asks for; a period is
        // made whenever one fits.
        if (static_cast<snd_pcm_uframes_t>(bos) < donem_) {
          // A server that ran dry can stop asking for more until the stream
          // is prepared again (PulseAudio does): nothing queued and no room,
          // wait after wait, means that.
          snd_pcm_sframes_t oda = 0, gecikme = 0;
          if (snd_pcm_avail_delay(pcm_, &oda, &gecikme) == 0 && gecikme <= 0) {
            const auto simdi = std::chrono::steady_clock::now();
            if (!kuru_) kuru_ = simdi;
            if (simdi - *kuru_ > std::chrono::nanoseconds(2LL * donem_ * 1000000000LL / std::max<std::uint32_t>(hiz_, 1))) {
              kuru_.reset();
              if (!kurtar(-EPIPE)) return;
              continue;
            }
          } else {
            kuru_.reset();
          }
          if (!bekle(donem_ - static_cast<snd_pcm_uframes_t>(bos))) return;
          continue;
        }
        kuru_.reset();
      } else if (const auto sirada = static_cast<snd_pcm_sframes_t>(cihaz_tamponu_) - bos;
                 sirada > static_cast<snd_pcm_sframes_t>(donem_) && snd_pcm_state(pcm_) == SND_PCM_STATE_RUNNING) {
        if (!bekle(static_cast<snd_pcm_uframes_t>(sirada) - donem_)) return;
        continue;
      }
      veri_(tampon_.data(), donem_ * kanal_);
      snd_pcm_uframes_t yazilan = 0;
      while (yazilan < donem_ && !durmali()) {
        snd_pcm_sframes_t n = snd_pcm_writei(pcm_, tampon_.data() + yazilan * kare_boyu, donem_ - yazilan);
        if (n == -EAGAIN) {
          // The server took less than the plugin said it had room for.
          uyu(donem_ - yazilan);
          continue;
        }
        if (n < 0) {
          if (!kurtar(static_cast<int>(n))) return;
          continue;
        }
        yazilan += static_cast<snd_pcm_uframes_t>(n);
      }
    }
  }

  snd_pcm_t* pcm_;
  Yon yon_;
  std::uint16_t kanal_;
  std::uint32_t hiz_;
  snd_pcm_uframes_t donem_;
  snd_pcm_uframes_t cihaz_tamponu_;
  VeriGeri veri_;
  HataGeri hata_;
  std::vector<unsigned char> tampon_;
  std::vector<pollfd> fds_;
  int bos_uyanma_ = 0;
  std::optional<std::chrono::steady_clock::time_point> kuru_;  // since when the server is dry with no room
  bool sunucu_;             // a sound server's plugin: its pointer moves only when the server asks for more
  int bekleme_ms_;           // longest poll: a server's plugin is looked at again within two periods
  snd_pcm_uframes_t esik_;  // frames free (playback) or ready (capture) that make a period due
};

class AlsaHost final : public Host {
 public:
  std::optional<std::vector<std::string>> cihazlar() override { return liste(std::nullopt); }
  std::optional<std::vector<std::string>> cihazlar(Yon y) override { return liste(y); }
  std::string varsayilan_cihaz(Yon) override { return "default"; }

  std::optional<Varsayilan> varsayilan_yapi(const std::string& ad, Yon y) override {
    std::lock_guard kilit(mu_);
    Acik a(ad, y);
    if (!a.tamam()) return std::nullopt;
    Varsayilan v;
    unsigned cmin = 0, cmax = 0;
    snd_pcm_hw_params_get_channels_min(a.hw, &cmin);
    snd_pcm_hw_params_get_channels_max(a.hw, &cmax);
    if (cmax == 0) return std::nullopt;
    v.kanal = static_cast<std::uint16_t>(std::clamp(2u, cmin, std::min(cmax, 64u)));
    auto [hmin, hmax] = a.hizlar();
    if (hmin <= 48000 && 48000 <= hmax)
      v.hiz = 48000;
    else if (hmin <= 44100 && 44100 <= hmax)
      v.hiz = 44100;
    else
      v.hiz = hmax;
    v.bicim = Bicim::diger;
    for (Bicim b : kBicimler)
      if (snd_pcm_hw_params_test_format(a.pcm, a.hw, alsa_bicim(b)) == 0) {
        v.bicim = b;
        break;
      }
    v.blok = a.blok();
    return v;
  }

  std::optional<std::vector<Aralik>> araliklar(const std::string& ad, Yon y) override {
    std::lock_guard kilit(mu_);
    Acik a(ad, y);
    if (!a.tamam()) return std::nullopt;
    unsigned cmin = 0, cmax = 0;
    snd_pcm_hw_params_get_channels_min(a.hw, &cmin);
    snd_pcm_hw_params_get_channels_max(a.hw, &cmax);
    cmax = std::min(cmax, 32u);
    auto [hmin, hmax] = a.hizlar();
    const auto blok = a.blok();
    std::vector<Aralik> sonuc;
    for (Bicim b : kBicimler) {
      if (snd_pcm_hw_params_test_format(a.pcm, a.hw, alsa_bicim(b)) != 0) continue;
      for (unsigned c = std::max(cmin, 1u); c <= cmax; ++c) {
        if (snd_pcm_hw_params_test_channels(a.pcm, a.hw, c) != 0) continue;
        sonuc.push_back(Aralik{static_cast<std::uint16_t>(c), hmin, hmax, blok, b});
      }
    }
    return sonuc;
  }

  std::unique_ptr<Akis> akis_kur(const std::string& ad, Yon y, const AkisAyari& ayar, Bicim bicim, VeriGeri veri,
                                 HataGeri hata, std::string& hata_metni) override {
    snd_pcm_t* pcm = nullptr;
    int r = snd_pcm_open(&pcm, ad.c_str(), akis_yonu(y), SND_PCM_NONBLOCK);
    if (r < 0) {
      hata_metni = snd_strerror(r);
      return nullptr;
    }
    auto kapat = [&](int e) {
      hata_metni = snd_strerror(e);
      snd_pcm_close(pcm);
      return nullptr;
    };
    snd_pcm_hw_params_t* hw = nullptr;
    snd_pcm_hw_params_alloca(&hw);
    if ((r = snd_pcm_hw_params_any(pcm, hw)) < 0) return kapat(r);
    if ((r = snd_pcm_hw_params_set_access(pcm, hw, SND_PCM_ACCESS_RW_INTERLEAVED)) < 0) return kapat(r);
    if ((r = snd_pcm_hw_params_set_format(pcm, hw, alsa_bicim(bicim))) < 0) return kapat(r);
    if ((r = snd_pcm_hw_params_set_channels(pcm, hw, ayar.kanal)) < 0) return kapat(r);
    if ((r = snd_pcm_hw_params_set_rate(pcm, hw, ayar.hiz, 0)) < 0) return kapat(r);
    if (ayar.blok > 0) {
      snd_pcm_uframes_t donem = ayar.blok;
      int d = 0;
      if ((r = snd_pcm_hw_params_set_period_size_near(pcm, hw, &donem, &d)) < 0) return kapat(r);
      // Capture is read as soon as a period is in, so a deep buffer costs no
      // delay and rides out a late reader; playback needs no more than two.
      snd_pcm_uframes_t tampon = donem * (y == Yon::giris ? 8 : 2);
      snd_pcm_hw_params_set_buffer_size_near(pcm, hw, &tampon);
    }
    if ((r = snd_pcm_hw_params(pcm, hw)) < 0) return kapat(r);
    snd_pcm_uframes_t donem = 0, tampon = 0;
    int d = 0;
    snd_pcm_hw_params_get_period_size(hw, &donem, &d);
    snd_pcm_hw_params_get_buffer_size(hw, &tampon);
    if (donem == 0) donem = 256;
    tampon = std::max(tampon, donem);
    snd_pcm_sw_params_t* sw = nullptr;
    snd_pcm_sw_params_alloca(&sw);
    if (snd_pcm_sw_params_current(pcm, sw) == 0) {
      if (y == Yon::cikis) {
        // Woken when one period is left queued, however large the device's
        // buffer came out (a server's plugin: when a period fits); started
        // once two periods are in.
        snd_pcm_sw_params_set_avail_min(pcm, sw, sunucu_eklentisi(pcm) ? donem : std::max(donem, tampon - donem));
        snd_pcm_sw_params_set_start_threshold(pcm, sw, std::min(2 * donem, tampon));
      } else {
        snd_pcm_sw_params_set_avail_min(pcm, sw, donem);
      }
      snd_pcm_sw_params(pcm, sw);
    }
    if ((r = snd_pcm_prepare(pcm)) < 0) return kapat(r);
    return std::make_unique<AlsaAkis>(pcm, y, bicim, ayar.kanal, ayar.hiz, donem, tampon, std::move(veri), std::move(hata));
  }

 private:
  std::optional<std::vector<std::string>> liste(std::optional<Yon> y) {
    void** ipuclari = nullptr;
    if (snd_device_name_hint(-1, "pcm", &ipuclari) < 0) return std::nullopt;
    std::vector<std::string> adlar;
    for (void** p = ipuclari; *p; ++p) {
      char* ad = snd_device_name_get_hint(*p, "NAME");
      char* io = snd_device_name_get_hint(*p, "IOID");
      bool uygun = ad != nullptr;
      if (uygun && y && io) uygun = std::strcmp(io, *y == Yon::giris ? "Input" : "Output") == 0;
      if (uygun) adlar.emplace_back(ad);
      std::free(ad);
      std::free(io);
    }
    snd_device_name_free_hint(ipuclari);
    return adlar;
  }

  std::mutex mu_;
};

}  // namespace

Host& alsa() {
  static AlsaHost h;
  return h;
}

}  // namespace audio::host
