/*
 * Lists the audio devices and runs the monitor, which carries capture to playback on a device
 * thread. The starter fills one state object, moves it into the thread and waits a limited time
 * for a single answer. The thread picks devices, a common rate and a block size, opens both
 * streams, answers, then holds the streams until the stop flag is set. A thread that answers too
 * late is told to stop and parked, and the next start joins it before opening anything.
 */
#include "audio/cihaz_thread.h"

#include <pthread.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <string_view>

#include "audio/gunluk.h"

namespace audio {

using host::Yon;

namespace {

// Guards the last non-empty device list. It is served while a session is open, since a fresh
// listing has to probe each device again.
std::mutex g_liste_mu;
std::optional<std::vector<DeviceInfo>> LISTE_ONBELLEK;

// Guards the one parked thread whose start timed out.
std::mutex g_geciken_mu;
std::optional<std::thread> GECIKEN;

bool adi_uygun(const std::string& ad) {
  if (ad == "pulse" || ad == "pipewire" || ad == "default") return true;
  // rfind with position 0 matches only at the start, so this is a prefix test: "plughw:X" passes
  // and "hw:X" does not.
  return ad.rfind("sysdefault:", 0) == 0 || ad.rfind("plughw:", 0) == 0;
}

}  // namespace

std::vector<BackendInfo> list_backends() {
  return {BackendInfo{"genel", "ALSA / PipeWire", true, "Kulaklık kullan: bu yolda yankı engelleme yok.", 10.0f}};
}

// Without a session it probes afresh; with one it returns the cached list, or probes if nothing is
// cached yet. An empty result leaves the cache as it was.
std::vector<DeviceInfo> list_devices(host::Host& h, Backend backend, bool oturum_var) {
  if (backend == Backend::asio || backend == Backend::connect) return {};
  if (oturum_var) {
    std::lock_guard k(g_liste_mu);
    if (LISTE_ONBELLEK) return *LISTE_ONBELLEK;
  }
  auto adlar = h.cihazlar();
  if (!adlar) return {};
  const std::string v_giris = h.varsayilan_cihaz(Yon::giris);
  const std::string v_cikis = h.varsayilan_cihaz(Yon::cikis);
  std::vector<DeviceInfo> liste;
  // ALSA lists every plugin and card node; the other layers only what they carry.
  const bool suz = std::string_view(h.ad()) == genel::kYol;
  for (const auto& ad : *adlar) {
    if (suz && !adi_uygun(ad)) continue;
    // Names the layer repeats are dropped before the costly probing.
    if (std::any_of(liste.begin(), liste.end(), [&](const DeviceInfo& d) { return d.id == ad; })) continue;
    auto giris = h.varsayilan_yapi(ad, Yon::giris);
    auto cikis = h.varsayilan_yapi(ad, Yon::cikis);
    if (!giris && !cikis) continue;
    DeviceInfo d;
    d.id = ad;
    d.name = ad;
    d.backend = "genel";
    d.is_input = giris.has_value();
    d.is_output = cikis.has_value();
    d.is_default = ad == v_giris || ad == v_cikis;
    // Rate and smallest block come from the playback side when there is one, otherwise from
    // capture; the check above guarantees at least one of them.
    const auto& kaynak = cikis ? *cikis : *giris;
    d.sample_rate = kaynak.hiz;
    d.input_channels = giris ? giris->kanal : 0;
    d.output_channels = cikis ? cikis->kanal : 0;
    d.min_buffer_frames = kaynak.blok && kaynak.blok->min != 0 ? kaynak.blok->min : 64;
    liste.push_back(std::move(d));
  }
  if (!liste.empty()) {
    std::lock_guard k(g_liste_mu);
    LISTE_ONBELLEK = liste;
  }
  return liste;
}

namespace genel {

// An empty name means the default device. A name that is not listed for this direction also falls
// back to the default, with a log line.
std::string cihaz_bul(host::Host& h, const std::string& ad, Yon yon) {
  if (ad.empty()) return h.varsayilan_cihaz(yon);
  if (auto liste = h.cihazlar(yon)) {
    for (const auto& c : *liste)
      if (c == ad) return c;
  }
  gunluk("[genel] '" + ad + "' bulunamadi; varsayilan cihaz kullaniliyor");
  return h.varsayilan_cihaz(yon);
}

// Picks the best range that contains the rate, or nothing. Keys compare left to right: the
// device's default channel count first, then the sample format, then channels up to two. With a
// default of 2 channels, a 2-channel s16 range (1,1,2) beats a mono f32 range (0,3,1).
std::optional<Secim> yapilandirma(host::Host& h, const std::string& cihaz, Yon yon, std::uint32_t hiz) {
  const auto v = h.varsayilan_yapi(cihaz, yon);
  const std::uint16_t ref = v ? v->kanal : 2;
  const auto araliklar = h.araliklar(cihaz, yon);
  if (!araliklar || araliklar->empty()) return std::nullopt;
  auto derece = [](host::Bicim b) {
    switch (b) {
      case host::Bicim::f32: return 3;
      case host::Bicim::s32: return 2;
      case host::Bicim::s16: return 1;
      default: return 0;
    }
  };
  const host::Aralik* en = nullptr;
  auto anahtar = [&](const host::Aralik& a) {
    return std::tuple(a.kanal == ref ? 1 : 0, derece(a.bicim), std::min<int>(a.kanal, 2));
  };
  for (const auto& a : *araliklar) {
    // Both rate limits are inclusive, and formats the callbacks cannot convert rank 0 and are
    // skipped.
    if (a.hiz_min > hiz || hiz > a.hiz_max || derece(a.bicim) == 0) continue;
    if (!en || anahtar(a) >= anahtar(*en)) en = &a;  // at a tie the later range wins
  }
  if (!en) return std::nullopt;
  return Secim{en->kanal, en->blok, en->bicim};
}

bool mono(const MonitorConfig& ayar) { return ayar.input_mix.empty() && ayar.input_left == ayar.input_right; }

// Turns pan and gain into left and right factors for at most 16 entries. The centre keeps both
// sides at full gain, and panning only lowers the far side: pan 0.5 with gain 2 gives left 0.5 * 2
// = 1 and right 1 * 2 = 2. A non-finite pan counts as 0 and a non-finite gain as 1.
std::vector<KarisimGirdisi> karisim_cevir(const std::vector<GirisKarisimi>& k) {
  std::vector<KarisimGirdisi> s;
  for (std::size_t i = 0; i < k.size() && i < 16; ++i) {
    float pan = std::isfinite(k[i].pan) ? std::clamp(k[i].pan, -1.0f, 1.0f) : 0.0f;
    float g = std::isfinite(k[i].gain) ? std::clamp(k[i].gain, 0.0f, 4.0f) : 1.0f;
    s.push_back(KarisimGirdisi{k[i].channel, std::min(1.0f - pan, 1.0f) * g, std::min(1.0f + pan, 1.0f) * g});
  }
  return s;
}

namespace {

struct Acilis {
  std::string giris;
  std::string cikis;
  std::uint32_t hiz = 0;
  std::uint32_t blok = 0;
};

// One-shot answer from the device thread to the waiting caller.
struct Kanal {
  std::mutex mu;
  std::condition_variable cv;
  std::optional<std::variant<Acilis, std::string>> cevap;
  // Separate from the answer, so the caller also wakes when the thread ends without giving one.
  bool bitti = false;

  void gonder(std::variant<Acilis, std::string> c) {
    std::lock_guard k(mu);
    // The first answer stands; later ones are ignored.
    if (!cevap) cevap = std::move(c);
    cv.notify_all();
  }
  void bitir() {
    std::lock_guard k(mu);
    bitti = true;
    cv.notify_all();
  }
};

// Everything the device thread needs, moved into it as a whole. The host is a plain pointer and
// must outlive the thread; what the caller still watches is shared.
struct IsDurumu {
  std::shared_ptr<Kanal> kanal;
  std::string giris_ad;
  std::string cikis_ad;
  std::vector<KarisimGirdisi> karisim;
  FloatHalkaPtr mic;
  FloatHalkaPtr ham;
  std::shared_ptr<PlaybackSource> calma;
  std::shared_ptr<TemizOkuyucu> temiz;
  BlokHucresi giris_blok;
  BlokHucresi cikis_blok;
  std::shared_ptr<MonitorCounters> sayac;
  DurBayragi dur;
  std::uint32_t input_left = 0, input_right = 1, output_left = 0, output_right = 1;
  std::uint32_t hiz_istek = 0;
  std::uint32_t blok_istek = 256;
  UcKurucu kurucu;
  bool mono = false;
  Paylasilan paylasilan;
  host::Host* host = nullptr;
};

// The sample type is chosen once, when the stream is made. The returned function holds a reference
// to the callback object, which therefore lives as long as the stream keeps the function.
host::VeriGeri veri_geri(std::shared_ptr<GirisGeri> g, host::Bicim b) {
  switch (b) {
    case host::Bicim::s32: return [g](void* p, std::size_t n) { (*g)(static_cast<const std::int32_t*>(p), n); };
    case host::Bicim::s16: return [g](void* p, std::size_t n) { (*g)(static_cast<const std::int16_t*>(p), n); };
    default: return [g](void* p, std::size_t n) { (*g)(static_cast<const float*>(p), n); };
  }
}

host::VeriGeri veri_geri(std::shared_ptr<CikisGeri> g, host::Bicim b) {
  switch (b) {
    case host::Bicim::s32: return [g](void* p, std::size_t n) { (*g)(static_cast<std::int32_t*>(p), n); };
    case host::Bicim::s16: return [g](void* p, std::size_t n) { (*g)(static_cast<std::int16_t*>(p), n); };
    default: return [g](void* p, std::size_t n) { (*g)(static_cast<float*>(p), n); };
  }
}

// Body of the device thread. It sends an error text or the opened settings, and it alone owns the
// streams, so they are also destroyed here.
void is_govdesi(IsDurumu d) {
  pthread_setname_np(pthread_self(), "quvana-genel");
  // Marks the channel finished on every return. Declared before the streams, it is destroyed after
  // them, so the mark comes once they are gone.
  struct Bitis {
    std::shared_ptr<Kanal> k;
    ~Bitis() { k->bitir(); }
  } bitis{d.kanal};
  auto& h = *d.host;
  const std::string yol = h.ad();
  const std::string giris = cihaz_bul(h, d.giris_ad, Yon::giris);
  const std::string cikis = cihaz_bul(h, d.cikis_ad, Yon::cikis);

  // Rates in order of preference: the request, the playback default, the capture default, then two
  // common ones. A repeated rate only costs another try.
  std::vector<std::uint32_t> adaylar;
  if (d.hiz_istek) adaylar.push_back(d.hiz_istek);
  if (auto v = h.varsayilan_yapi(cikis, Yon::cikis)) adaylar.push_back(v->hiz);
  if (auto v = h.varsayilan_yapi(giris, Yon::giris)) adaylar.push_back(v->hiz);
  adaylar.push_back(48000);
  adaylar.push_back(44100);

  std::optional<Secim> gs, cs;
  std::uint32_t hiz = 0;
  // Both directions must accept the same rate. If 96000 is requested but capture lacks it, and the
  // playback default of 48000 suits both, 48000 is taken. cs gets a value only in the pass that
  // leaves the loop, so gs and cs belong to the same rate.
  for (auto aday : adaylar) {
    gs = yapilandirma(h, giris, Yon::giris, aday);
    if (!gs) continue;
    cs = yapilandirma(h, cikis, Yon::cikis, aday);
    if (cs) {
      hiz = aday;
      break;
    }
  }
  if (!gs || !cs) {
    d.kanal->gonder(yol + ": '" + giris + "' ve '" + cikis + "' ortak bir ornekleme hizinda acilamadi");
    return;
  }
  if (d.hiz_istek && d.hiz_istek != hiz)
    gunluk("[genel] istenen " + std::to_string(d.hiz_istek) + " Hz acilamadi; " + std::to_string(hiz) + " Hz'de devam");

  if (d.calma) d.calma->hiz_ayarla(hiz);

  // Both streams get the same block setting, when the ranges allow one.
  std::uint32_t alt = gs->blok ? gs->blok->min : 0;
  if (cs->blok) alt = std::max(alt, cs->blok->min);
  const std::uint32_t ust = gs->blok && cs->blok ? std::min(gs->blok->max, cs->blok->max) : 0;
  // Clamped to the overlap of both ranges: 64-1024 and 128-2048 with a request of 100 give 128.
  // Zero leaves the size to the driver, when a range is unknown or the two do not overlap.
  const std::uint32_t blok = (ust == 0 || alt > ust) ? 0 : std::clamp(d.blok_istek, alt, ust);

  // The ring that joins the two callbacks: both are handed the same one.
  auto monitor = std::make_shared<FloatHalka>(kMonitorHalka);
  // Made before the streams, so the playback callback owns it from the first block.
  std::unique_ptr<akis::SesUcu> uc = d.kurucu ? d.kurucu(hiz, kHazirKare) : nullptr;

  // Holds only the shared counters, since it is called from the streams. A lost device raises
  // `stopped`; other errors are just logged.
  auto hata_geri = [sayac = d.sayac](const std::string& metin, bool gitti) {
    gunluk("[genel] akis hatasi: " + metin);
    if (gitti) sayac->stopped.store(1);
  };

  auto gg = std::make_shared<GirisGeri>(GirisGeri::Ayar{hiz, gs->kanal, d.input_left, d.input_right, d.karisim,
                                                        d.sayac, d.giris_blok, monitor, d.mic, d.ham,
                                                        d.paylasilan.karaoke, d.paylasilan.zincir,
                                                        d.paylasilan.olcer, d.paylasilan.efekt});
  std::string hata;
  auto giris_akis = h.akis_kur(giris, Yon::giris, host::AkisAyari{gs->kanal, hiz, blok}, gs->bicim,
                               veri_geri(gg, gs->bicim), hata_geri, hata);
  if (!giris_akis) {
    d.kanal->gonder(yol + ": giris akisi kurulamadi (" + giris + "): " + hata);
    return;
  }
  // Output channels beyond the device's last are moved onto it: on a mono device, left 0 and right
  // 1 both become 0.
  const std::uint32_t son = cs->kanal ? cs->kanal - 1u : 0u;
  CikisGeri::Ayar ca{cs->kanal, std::min(d.output_left, son), std::min(d.output_right, son), d.sayac, d.giris_blok,
                     d.cikis_blok, monitor, d.calma};
  ca.uc = std::move(uc);
  ca.mono = d.mono;
  ca.temiz = d.temiz;
  ca.karaoke = d.paylasilan.karaoke;
  ca.zincir = d.paylasilan.zincir;
  ca.temizlik = d.paylasilan.temizlik;
  ca.olcer = d.paylasilan.olcer;
  ca.gonder = d.paylasilan.GONDER;
  auto cg = std::make_shared<CikisGeri>(std::move(ca));
  auto cikis_akis = h.akis_kur(cikis, Yon::cikis, host::AkisAyari{cs->kanal, hiz, blok}, cs->bicim,
                               veri_geri(cg, cs->bicim), hata_geri, hata);
  if (!cikis_akis) {
    giris_akis.reset();
    d.kanal->gonder(yol + ": cikis akisi kurulamadi (" + cikis + "): " + hata);
    return;
  }
  if (!giris_akis->baslat(hata)) {
    // The streams go before the answer, so the devices are already released when the caller reads
    // the error.
    giris_akis.reset();
    cikis_akis.reset();
    d.kanal->gonder(yol + ": giris akisi kurulamadi (" + giris + "): " + hata);
    return;
  }
  if (!cikis_akis->baslat(hata)) {
    giris_akis.reset();
    cikis_akis.reset();
    d.kanal->gonder(yol + ": cikis akisi kurulamadi (" + cikis + "): " + hata);
    return;
  }
  // The caller gave up during the opening and has set the flag. Nobody waits for an answer now, so
  // the streams are dropped at once.
  if (d.dur->load()) {
    giris_akis.reset();
    cikis_akis.reset();
    gunluk("[genel] acilis gec kaldi; akislar birakildi");
    return;
  }
  d.kanal->gonder(Acilis{giris, cikis, hiz, blok});
  gunluk(std::string("[genel] ") + yol + " izleme: " + giris + " -> " + cikis + " | " + std::to_string(hiz) +
         " Hz, tampon " + (blok ? std::to_string(blok) : std::string("surucu varsayilani")));

  // Looks at the stop flag every 10 ms, which bounds how long a stop waits here. Pass 200 comes
  // about 2 s in, so the missing-input message is logged once at most.
  for (int n = 1; !d.dur->load(); ++n) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (n == 200 && d.giris_blok->load() == 0)
      gunluk(std::string("[genel] ") + yol + " 2 sn'dir giris verisi yok (" + giris + "); mikrofon izni?");
  }
  giris_akis.reset();
  cikis_akis.reset();
  cg.reset();  // the network endpoint goes with the playback stream
  gunluk("[genel] izleme kapatildi");
}

}  // namespace

// Returns the running monitor, or an error text with `dur` set. On success the device thread is
// handed over in `threads`: the caller ends it by setting `dur` and joining.
std::variant<Baslangic, std::string> start_monitor(Katman katman, const MonitorConfig& ayar,
                                                   std::shared_ptr<MonitorCounters> sayac,
                                                   DurBayragi dur, FloatHalkaPtr mic, FloatHalkaPtr ham,
                                                   std::shared_ptr<PlaybackSource> calma, UcKurucu kurucu,
                                                   std::shared_ptr<TemizOkuyucu> temiz, Paylasilan paylasilan) {
  std::optional<std::thread> eski;
  {
    std::lock_guard k(g_geciken_mu);
    eski.swap(GECIKEN);
  }
  // Waits for a parked thread to let go of its devices before they are opened again. It was
  // swapped out first, so the join runs without the lock.
  if (eski && eski->joinable()) eski->join();

  IsDurumu d;
  d.giris_ad = ayar.input_id;
  d.cikis_ad = ayar.output_id;
  // Zero means no wish: 256 frames here, while a zero rate below leaves the choice to the devices'
  // defaults.
  d.blok_istek = ayar.buffer_frames ? ayar.buffer_frames : 256;
  d.hiz_istek = ayar.sample_rate;
  d.karisim = karisim_cevir(ayar.input_mix);
  d.giris_blok = std::make_shared<std::atomic<std::uint32_t>>(0);
  d.cikis_blok = std::make_shared<std::atomic<std::uint32_t>>(0);
  d.kanal = std::make_shared<Kanal>();
  d.mic = std::move(mic);
  d.ham = std::move(ham);
  d.calma = std::move(calma);
  d.temiz = std::move(temiz);
  d.sayac = sayac;
  d.dur = dur;
  d.input_left = ayar.input_left;
  d.input_right = ayar.input_right;
  d.output_left = ayar.output_left;
  d.output_right = ayar.output_right;
  d.kurucu = std::move(kurucu);
  d.mono = mono(ayar);
  d.paylasilan = paylasilan;
  d.host = katman.host ? katman.host : &host::varsayilan();
  const std::string yol = d.host->ad();
  // Copies kept back because `d` is moved into the thread.
  auto kanal = d.kanal;
  auto giris_blok = d.giris_blok;
  auto cikis_blok = d.cikis_blok;

  std::thread is;
  try {
    is = std::thread(is_govdesi, std::move(d));
  } catch (const std::system_error& e) {
    return std::string("ses thread'i olusturulamadi: ") + e.what();
  }

  std::optional<std::variant<Acilis, std::string>> cevap;
  bool bitti = false;
  {
    std::unique_lock k(kanal->mu);
    kanal->cv.wait_until(k, std::chrono::steady_clock::now() + katman.yanit,
                         [&] { return kanal->cevap.has_value() || kanal->bitti; });
    cevap = kanal->cevap;
    bitti = kanal->bitti;
  }
  if (!cevap) {
    // Set before the thread is joined or parked, so an opening that completes late lets its
    // streams go.
    dur->store(true);
    if (bitti) {
      is.join();
      return yol + ": ses thread'i beklenmedik sekilde bitti";
    }
    std::lock_guard k(g_geciken_mu);
    // Another start may have parked a thread meanwhile. It must be detached first, as assigning
    // over a joinable std::thread terminates the program.
    if (GECIKEN && GECIKEN->joinable()) GECIKEN->detach();
    GECIKEN = std::move(is);
    return yol + " yanit vermedi (zaman asimi).";
  }
  if (auto* h = std::get_if<std::string>(&*cevap)) {
    dur->store(true);
    // The thread returns right after sending an error, so this join is short.
    is.join();
    return *h;
  }
  const Acilis a = std::get<Acilis>(*cevap);

  // Gives both callbacks up to 30 * 10 ms = 300 ms to report their real block sizes; the figures
  // below use fallbacks for whatever is still zero.
  for (int i = 0; i < 30; ++i) {
    if (giris_blok->load() != 0 && cikis_blok->load() != 0) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  const std::uint32_t out = cikis_blok->load();
  const std::uint32_t in = std::max<std::uint32_t>(giris_blok->load(), 1);
  Baslangic b;
  b.katman = yol;
  b.input_device = a.giris;
  b.output_device = a.cikis;
  b.sample_rate = a.hiz;
  // With no playback block seen yet, the agreed size is used, but at least 256: an agreed 128 is
  // reported as 256.
  b.buffer_frames = out ? out : std::max<std::uint32_t>(a.blok, 256);
  const float hiz = static_cast<float>(a.hiz);
  b.cikis_ms = static_cast<float>(b.buffer_frames) / hiz * 1000.0f;
  b.giris_ms = 2.0f * static_cast<float>(in) / hiz * 1000.0f;
  // One playback block plus two capture blocks. With 256 frames each at 48000 Hz that is 5.3 ms +
  // 10.7 ms = 16 ms.
  b.latency_ms = (static_cast<float>(b.buffer_frames) + 2.0f * static_cast<float>(in)) / hiz * 1000.0f;
  b.threads.push_back(std::move(is));
  return b;
}

}  // namespace genel
}  // namespace audio
