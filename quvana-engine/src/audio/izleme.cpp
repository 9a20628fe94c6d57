/*
 * Keeps at most one monitor session. Starting one ends the old session, builds the rings, starts
 * the noise worker and the pumps, then opens the device through genel::start_monitor and stores
 * the result in SESSION. Later calls take mu_ and work on that record: page audio goes through its
 * converter, gain and statistics through its shared counters. Stopping sets the session's stop
 * flag and waits for its threads outside the lock. The latency measurement uses a meter owned by
 * the caller and takes the rate and running state from the session.
 */
#include "audio/izleme.h"

#include <pthread.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <mutex>
#include <thread>
#include <vector>

#include "audio/efekt.h"
#include "audio/cihaz_thread.h"
#include "audio/gunluk.h"
#include "audio/karaoke_ortak.hpp"
#include "audio/hiz_cevir.h"
#include "audio/olcum.h"
#include "audio/pompa.h"
#include "audio/ring.h"

namespace audio {

struct Izleme::Oturum {
  // Fixed when the session starts; monitor_stats() copies it and lays the live values from sayac
  // over the copy.
  MonitorStats anlik;
  std::vector<std::thread> threads;
  genel::DurBayragi dur;
  std::shared_ptr<MonitorCounters> sayac;
  FloatHalkaPtr calma;
  std::unique_ptr<HizCevirici> cevirici;  // the page's audio into the playback ring
  HalkaBoyutlari boyutlar;
};

namespace {

// Rings are sized for at most this rate, whatever the page asks for.
constexpr std::uint32_t kEnYuksekHiz = 384000;
// A latency measurement still running after this long has lost its bursts.
constexpr std::uint64_t kOlcumZamanAsimiUs = 8000000;

// NaN and infinity become unity gain, because clamp would let a NaN through.
float kazanc_sinirla(float g) { return std::isfinite(g) ? std::clamp(g, 0.0f, 4.0f) : 1.0f; }

// Returns false when the system refuses another thread. `ad` is captured as a bare pointer, so it
// must outlive the start of the thread; the callers pass literals.
bool thread_baslat(std::vector<std::thread>& liste, const char* ad, std::function<void()> govde) {
  try {
    liste.emplace_back([ad, govde = std::move(govde)] {
      // Linux accepts at most 15 characters here, which "quvana-mic-pump" exactly fills; a longer
      // name would not be set.
      pthread_setname_np(pthread_self(), ad);
      govde();
    });
    return true;
  } catch (const std::system_error&) {
    return false;
  }
}

}  // namespace

Izleme::Izleme() = default;

Izleme::~Izleme() { stop_monitor(); }

// The pointer is not owned, so the host must outlive its use here. A running session stays on the
// layer it was opened with.
void Izleme::host_ata(host::Host* h) { host_.store(h); }

host::Host& Izleme::host() {
  // Without an assigned host the choice is made anew on each call, so a sound server started later
  // is found.
  host::Host* h = host_.load();
  return h ? *h : host::varsayilan();
}

void Izleme::yanit_suresi_ata(std::chrono::milliseconds sure) { yanit_ms_.store(sure.count()); }

bool Izleme::oturum_var() {
  std::lock_guard k(mu_);
  return SESSION != nullptr;
}

std::variant<MonitorStats, std::string> Izleme::start_monitor(const MonitorConfig& ayar, UcKurucu kurucu,
                                                              Paylasilan paylasilan) {
  stop_monitor();

  auto sayac = std::make_shared<MonitorCounters>();
  sayac->kazanc_yaz(kazanc_sinirla(ayar.monitor_gain));
  auto dur = std::make_shared<std::atomic<bool>>(false);
  // Requests below 48000 are raised and those above 384000 lowered, so a request for 44100 gives R
  // = 48000.
  const std::size_t R = std::max<std::uint32_t>(48000, std::min(ayar.sample_rate, kEnYuksekHiz));
  // A fifth of a second of stereo: at R = 48000 that is 2 * 9600 = 19200 samples.
  auto mic = std::make_shared<FloatHalka>(2 * (R / 5));
  if (paylasilan.temizlik) paylasilan.temizlik->ACIK.store(ayar.gurultu);
  // Stays 0 until the device has opened, since the pumps start before its rate is known.
  auto cihaz_hizi = std::make_shared<std::atomic<std::uint32_t>>(0);

  // The noise-suppression worker and the mic pump run beside the device thread.
  auto gurultu_giris = std::make_shared<FloatHalka>(temizlik::kHalka);
  auto temiz_sayfa = std::make_shared<FloatHalka>(temizlik::kHalka);
  auto temiz_gonder = std::make_shared<FloatHalka>(temizlik::kHalka);
  auto model_hazir = std::make_shared<std::atomic<bool>>(false);
  std::vector<std::thread> yan;
  if (auto t = temizlik::isci_baslat({dur, gurultu_giris, model_hazir, temiz_sayfa, temiz_gonder, paylasilan.temizlik}))
    yan.push_back(std::move(*t));
  thread_baslat(yan, "quvana-mic-pump",
                [p = MicPompasi{mic, gurultu_giris, temiz_sayfa, model_hazir, cihaz_hizi, static_cast<std::uint32_t>(R),
                                dur, paylasilan.karaoke, paylasilan.temizlik, sinkler}] { mic_pompasi(p); });

  const std::size_t iki_r5 = 2 * (R / 5);
  // Twice the microphone ring's request: 38400 samples at R = 48000.
  auto calma = std::make_shared<FloatHalka>(iki_r5 <= 4096 ? 8192 : 2 * iki_r5);
  auto kaynak = std::make_shared<PlaybackSource>(calma);
  kaynak->hiz_ayarla(static_cast<std::uint32_t>(R));

  // Every failure after the side threads have started must leave through here. They are stopped
  // and joined first, because destroying a joinable std::thread terminates the process.
  auto basarisiz = [&](const std::string& metin) -> std::variant<MonitorStats, std::string> {
    dur->store(true);
    for (auto& t : yan)
      if (t.joinable()) t.join();
    gunluk("[CTRL] Izleme baslatilamadi: " + metin);
    return metin;
  };

  if (ayar.backend == Backend::asio)
    return basarisiz("ASIO destegi bu surumde derlenmedi. Ayrintilar icin quvana-engine/README-ASIO.md");
  if (ayar.backend == Backend::connect) return basarisiz("Bu platformda ses surucusu yok");

  HalkaBoyutlari boyut;
  boyut.mono = genel::mono(ayar);
  boyut.mic = mic->kapasite();
  boyut.calma = calma->kapasite();

  FloatHalkaPtr ham;
  if (!ayar.input_mix.empty()) {
    const std::size_t kanal = std::min<std::size_t>(16, ayar.input_mix.size());
    // Sized for a fifth of a second of all mixed channels: 4 channels at R = 48000 ask for 38400
    // samples.
    ham = std::make_shared<FloatHalka>(std::max<std::size_t>(4096, kanal * (R / 5)));
    boyut.ham = ham->kapasite();
    boyut.ham_kanal = kanal;
    thread_baslat(yan, "quvana-ham-pump",
                  [p = HamPompasi{ham, static_cast<std::uint32_t>(kanal), cihaz_hizi, static_cast<std::uint32_t>(R), dur,
                                  sinkler}] {
                    ham_pompasi(p);
                  });
  }

  const genel::Katman katman{host_.load(), std::chrono::milliseconds(yanit_ms_.load())};
  auto sonuc = genel::start_monitor(katman, ayar, sayac, dur, mic, ham, kaynak, std::move(kurucu),
                                    std::make_shared<TemizOkuyucu>(temiz_gonder), paylasilan);
  if (auto* h = std::get_if<std::string>(&sonuc)) return basarisiz(*h);
  auto& b = std::get<genel::Baslangic>(sonuc);
  // Publishes the real device rate to the pumps, which have shared this atomic since they were
  // started.
  cihaz_hizi->store(b.sample_rate);
  // Karaoke follows the device: music rate, device delay, network-music ring.
  if (paylasilan.karaoke) karaoke::izleme_basladi(*paylasilan.karaoke, b.sample_rate, b.giris_ms, b.cikis_ms);

  auto o = std::make_unique<Oturum>();
  o->anlik.running = true;
  // The device tab shows which layer carries the session.
  o->anlik.backend = b.katman == genel::kYol ? "ALSA / PipeWire" : b.katman;
  o->anlik.input_device = b.input_device;
  o->anlik.output_device = b.output_device;
  o->anlik.sample_rate = b.sample_rate;
  o->anlik.buffer_frames = b.buffer_frames;
  o->anlik.latency_ms = b.latency_ms;
  o->anlik.giris_ms = b.giris_ms;
  o->anlik.cikis_ms = b.cikis_ms;
  o->anlik.ozel = b.ozel;
  o->anlik.ks = b.ks;
  o->threads = std::move(b.threads);
  // Waited for in order: the raw pump, the mic pump, then the noise worker.
  for (auto it = yan.rbegin(); it != yan.rend(); ++it) o->threads.push_back(std::move(*it));
  o->dur = dur;
  o->sayac = sayac;
  o->calma = calma;
  o->cevirici = std::make_unique<HizCevirici>(calma, b.sample_rate);
  o->boyutlar = boyut;
  // Copied before the session is published, because another thread may take SESSION away as soon
  // as the lock is released.
  const MonitorStats anlik = o->anlik;

  std::unique_ptr<Oturum> eski;
  {
    std::lock_guard k(mu_);
    eski = std::move(SESSION);
    SESSION = std::move(o);
  }
  if (eski) {
    // Stored by another command meanwhile: it ends on its own flag.
    eski->dur->store(true);
    // Detaching lets this start return without waiting, while the old record can still be
    // destroyed without a joinable thread in it.
    for (auto& t : eski->threads) t.detach();
  }
  return anlik;
}

// The session is moved out under the lock and joined after it, so statistics and gain calls are
// not held up by a slow device. A second stop finds SESSION empty and returns at once.
void Izleme::stop_monitor() {
  std::unique_ptr<Oturum> o;
  {
    std::lock_guard k(mu_);
    o = std::move(SESSION);
  }
  if (!o) return;
  o->dur->store(true);
  gunluk("[audio] izleme durduruluyor, thread'ler bekleniyor");
  for (auto& t : o->threads)
    if (t.joinable()) t.join();
  gunluk("[audio] izleme durduruldu, cihaz serbest");
}

void Izleme::ham_cal(std::span<const float> ornekler) {
  // Held through the whole conversion: the session cannot be taken away meanwhile, and two callers
  // cannot mix their samples in the converter's state.
  std::lock_guard k(mu_);
  if (SESSION && SESSION->cevirici) SESSION->cevirici->it(ornekler);
}

bool Izleme::monitor_gain(float gain) {
  std::lock_guard k(mu_);
  if (!SESSION) return false;
  SESSION->sayac->kazanc_yaz(kazanc_sinirla(gain));
  return true;
}

MonitorStats Izleme::monitor_stats() {
  std::lock_guard k(mu_);
  if (!SESSION) return MonitorStats{};
  MonitorStats s = SESSION->anlik;
  const auto& c = *SESSION->sayac;
  // Can turn false while the session is still stored, when `stopped` is set without a
  // stop_monitor() call.
  s.running = c.stopped.load() == 0;
  s.underruns = c.underruns.load();
  s.overruns = c.overruns.load();
  s.giris_kesinti = c.giris_kesinti.load();
  s.queued_frames = static_cast<std::uint32_t>(c.queued_frames.load());
  s.peak_input = c.peak_input.load();
  s.peak_output = c.peak_output.load();
  return s;
}

std::optional<HalkaBoyutlari> Izleme::halka_boyutlari() {
  std::lock_guard k(mu_);
  if (!SESSION) return std::nullopt;
  return SESSION->boyutlar;
}

GecikmeOlcBaslangici Izleme::gecikme_olc_baslat(Olcer& olcer) {
  const MonitorStats s = monitor_stats();
  const bool uygun = s.running && s.sample_rate != 0 && s.backend.find("Connect") == std::string::npos;
  // `uygun` true with `basladi` false means the monitor qualified but the meter declined to start.
  return {uygun && olcer.baslat(s.sample_rate, olcer.simdi_us()), uygun};
}

GecikmeOlcDurumu Izleme::gecikme_olc_durumu(Olcer& olcer) {
  const MonitorStats s = monitor_stats();
  const auto d = olcer.durum.load();
  // The times are unsigned, so `simdi > bas` is tested before subtracting; a start stamped just
  // after `simdi` would otherwise wrap to a huge age.
  const std::uint64_t simdi = olcer.simdi_us(), bas = olcer.olcum_bas.load();
  // A measurement that has not finished within its time is closed here.
  if (d != Olcer::bos && d != Olcer::bitti && simdi > bas && simdi - bas > kOlcumZamanAsimiUs) {
    // The exchange succeeds only if the state is still the one read above, so a measurement that
    // moved on in the meantime is not overwritten.
    std::uint8_t beklenen = d;
    olcer.durum.compare_exchange_strong(beklenen, Olcer::bitti);
  }
  // Read again, since the closing above or the measurement itself may have changed the state.
  const auto son = olcer.durum.load();
  GecikmeOlcDurumu r;
  r.durum = son == Olcer::bos     ? GecikmeOlcDurumu::bos
            : son == Olcer::bitti ? GecikmeOlcDurumu::bitti
                                  : GecikmeOlcDurumu::suruyor;
  r.sonuc = olcer.sonuc();
  r.tepe = olcer.tepe.load();
  r.gurultu = olcer.gurultu.load();
  r.hesaplanan_ms = s.giris_ms + s.cikis_ms;
  r.calisiyor = s.running;
  return r;
}

}  // namespace audio
