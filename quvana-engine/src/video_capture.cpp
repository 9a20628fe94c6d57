/*
 * Runs a capture as one grabbing thread and several encoder threads joined by a Yuva, which holds
 * a single waiting frame. The grabber numbers each frame and puts it there, replacing one that no
 * encoder has taken. An encoder scales it, compresses it to JPEG and passes it to the sink only if
 * its number is above the last one passed. Pixel buffers return to the grabber through a small
 * spare list. The threads are detached and share state by shared_ptr; clearing the run flag ends
 * the grabber, which closes the Yuva and so releases the encoders.
 */
#include "video_capture.hpp"

#include <sched.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <system_error>
#include <thread>

#include <turbojpeg.h>

#include "log.hpp"

namespace video_capture {

using Saat = std::chrono::steady_clock;

std::string Target::debug() const {
  return tur == Tur::Monitor ? "Monitor { index: " + std::to_string(deger) + " }"
                             : "Window { pid: " + std::to_string(deger) + " }";
}

// ---------------------------------------------------------------- scaling

Tablo tablo(std::uint32_t n_in, std::uint32_t n_out) {
  // Output i covers the source span from i*g to (i+1)*g, and each source pixel weighs its covered
  // share in 256ths. From 3 pixels to 2, g is 1.5: output 0 takes pixel 0 whole (171) and half of
  // pixel 1 (85). Both sizes must be above 0, since n_out divides and n_in - 1 would wrap.
  Tablo t;
  t.bas.reserve(n_out);
  t.adet.reserve(n_out);
  t.agirlik_bas.reserve(n_out);
  const double g = static_cast<double>(n_in) / n_out;
  for (std::uint32_t i = 0; i < n_out; ++i) {
    const double lo = i * g;
    const double hi = std::min((i + 1) * g, static_cast<double>(n_in));
    // The limits here and on son keep at least one source pixel per output and never reach past
    // n_in, even if floating-point error shifts an edge.
    auto ilk = std::min(static_cast<std::uint32_t>(std::floor(lo)), n_in - 1);
    auto son = static_cast<std::uint32_t>(std::ceil(hi));
    son = std::min(std::max(son, ilk + 1), n_in);
    t.bas.push_back(ilk);
    t.adet.push_back(son - ilk);
    // All weights share one flat array; this is where the weights of output i begin, the k-th
    // belonging to source pixel bas + k.
    t.agirlik_bas.push_back(static_cast<std::uint32_t>(t.agirlik.size()));
    const std::size_t ilk_agirlik = t.agirlik.size();
    int toplam = 0;
    for (std::uint32_t j = ilk; j < son; ++j) {
      double kapsanan = std::min(j + 1.0, hi) - std::max(lo, static_cast<double>(j));
      auto w = static_cast<std::uint16_t>(std::round(std::max(kapsanan, 0.0) / g * 256));
      t.agirlik.push_back(w);
      toplam += w;
    }
    // The sum must be exactly 256, or flat areas would change brightness. Six pixels into one give
    // 43 each, 258 in all, so the last becomes 41.
    if (toplam != 256) {
      // The largest weight (the last of equals) absorbs the rounding.
      std::size_t en_buyuk = ilk_agirlik;
      for (std::size_t k = ilk_agirlik; k < t.agirlik.size(); ++k)
        if (t.agirlik[k] >= t.agirlik[en_buyuk]) en_buyuk = k;
      int yeni = t.agirlik[en_buyuk] + 256 - toplam;
      t.agirlik[en_buyuk] = static_cast<std::uint16_t>(std::max(yeni, 0));
    }
  }
  return t;
}

std::pair<std::uint32_t, std::uint32_t> hedef_boyut(std::uint32_t en, std::uint32_t yukseklik,
                                                    std::uint32_t max_height) {
  // An image up to a sixteenth over the limit is left alone: with a limit of 1080, heights up to
  // 1147 keep their size.
  if (max_height == 0 || yukseklik <= max_height + max_height / 16) return {en, yukseklik};
  // Keeps the aspect ratio: 1920x1200 under 1080 gives 1728x1080. The width stays at least 1 for
  // very narrow images and never exceeds the source.
  double w = std::round(en * (static_cast<double>(max_height) / yukseklik));
  auto hedef_en = static_cast<std::uint32_t>(std::max(w, 1.0));
  return {std::min(hedef_en, en), max_height};
}

namespace {

// Scales both axes separately through an intermediate image of source width and target height. All
// four channels are weighted alike, so the colour order does not matter.
std::vector<std::uint8_t> olcekle(const std::vector<std::uint8_t>& kaynak, std::uint32_t kg, std::uint32_t ky,
                                  std::uint32_t hg, std::uint32_t hy) {
  Tablo yatay = tablo(kg, hg);
  Tablo dikey = tablo(ky, hy);
  const std::size_t satir = std::size_t{kg} * 4;
  // Vertical pass over whole rows, then horizontal; 128 rounds to nearest.
  std::vector<std::uint8_t> ara(satir * hy);
  // Sums need more than 16 bits while adding, but with weights totalling 256 they end at most at
  // 255 * 256 + 128, which shifts down to 255.
  std::vector<std::uint32_t> top(satir);
  for (std::uint32_t y = 0; y < hy; ++y) {
    std::fill(top.begin(), top.end(), 128u);
    for (std::uint32_t k = 0; k < dikey.adet[y]; ++k) {
      std::uint32_t w = dikey.agirlik[dikey.agirlik_bas[y] + k];
      const std::uint8_t* s = kaynak.data() + (dikey.bas[y] + k) * satir;
      for (std::size_t x = 0; x < satir; ++x) top[x] += w * s[x];
    }
    std::uint8_t* h = ara.data() + y * satir;
    for (std::size_t x = 0; x < satir; ++x) h[x] = static_cast<std::uint8_t>(std::min(top[x] >> 8, 255u));
  }
  std::vector<std::uint8_t> cikti(std::size_t{hg} * hy * 4);
  for (std::uint32_t y = 0; y < hy; ++y) {
    const std::uint8_t* s = ara.data() + y * satir;
    std::uint8_t* h = cikti.data() + std::size_t{y} * hg * 4;
    for (std::uint32_t x = 0; x < hg; ++x) {
      std::uint32_t t[4] = {128, 128, 128, 128};
      for (std::uint32_t k = 0; k < yatay.adet[x]; ++k) {
        std::uint32_t w = yatay.agirlik[yatay.agirlik_bas[x] + k];
        const std::uint8_t* p = s + (yatay.bas[x] + k) * 4;
        for (int c = 0; c < 4; ++c) t[c] += w * p[c];
      }
      for (int c = 0; c < 4; ++c) h[x * 4 + c] = static_cast<std::uint8_t>(std::min(t[c] >> 8, 255u));
    }
  }
  return cikti;
}

// Owns one compressor handle and frees it when its thread ends. The handle is null if creation
// failed, so it is tested before use.
struct Kodlayici {
  tjhandle h = tjInitCompress();
  ~Kodlayici() {
    if (h) tjDestroy(h);
  }
};

}  // namespace

Kodlanan encode_raw(std::vector<std::uint8_t> piksel, std::uint32_t en, std::uint32_t yukseklik, std::uint8_t bicim,
                    std::uint32_t max_height, std::uint8_t kalite) {
  Kodlanan k;
  // A JPEG side cannot exceed 65535, and a buffer shorter than the stated size would be read past
  // its end. Such input returns its buffer with no jpeg set.
  if (en == 0 || yukseklik == 0 || en > 65535 || yukseklik > 65535 ||
      piksel.size() < std::size_t{en} * yukseklik * 4) {
    k.piksel = std::move(piksel);
    return k;
  }
  auto [hg, hy] = hedef_boyut(en, yukseklik, max_height);
  std::vector<std::uint8_t> olcekli;
  const std::uint8_t* kaynak = piksel.data();
  // Without scaling, kaynak points straight into piksel, so piksel may be moved out only after
  // compression.
  if (hg != en || hy != yukseklik) {
    olcekli = olcekle(piksel, en, yukseklik, hg, hy);
    kaynak = olcekli.data();
  }
  // One handle per encoder thread, kept across frames, so concurrent encoders do not share a
  // compressor.
  thread_local Kodlayici kodlayici;
  int tur = bicim == 2 ? TJPF_RGBA : bicim == 1 ? TJPF_BGRA : TJPF_RGBA;
  unsigned char* cikti = nullptr;
  unsigned long boy = 0;
  if (kodlayici.h && tjCompress2(kodlayici.h, kaynak, static_cast<int>(hg), static_cast<int>(hg * 4),
                                 static_cast<int>(hy), tur, &cikti, &boy, TJSAMP_420, kalite, 0) == 0) {
    std::vector<std::uint8_t> jpeg;
    // The JPEG is copied into a vector because the library's own buffer has to be released with
    // tjFree, which happens below even after a failed compression.
    jpeg.reserve(std::size_t{en} * yukseklik * 4 / 8);
    jpeg.assign(cikti, cikti + boy);
    k.jpeg = std::move(jpeg);
  }
  if (cikti) tjFree(cikti);
  k.piksel = std::move(piksel);
  return k;
}

// ---------------------------------------------------------------- pool

std::optional<Kare> Yuva::al() {
  std::unique_lock l(mu_);
  for (;;) {
    // Tested before the waiting frame, so a frame still waiting at closing time is never handed
    // out.
    if (kapatildi_) return std::nullopt;
    if (bekleyen_kare_) {
      auto k = std::move(bekleyen_kare_);
      // A moved-from optional still counts as holding a value; without the reset the next caller
      // would get an emptied frame.
      bekleyen_kare_.reset();
      return k;
    }
    // The loop tests again after waking, since the wake may be spurious or another encoder may
    // have taken the frame.
    cv_.wait(l);
  }
}

void Yuva::kapat() {
  {
    // Set under the lock so that an encoder between its test and its wait cannot miss the closing;
    // all are woken because several may be waiting.
    std::lock_guard l(mu_);
    kapatildi_ = true;
  }
  cv_.notify_all();
}

// Keeps at most four buffers and lets further ones be freed. Buffers without capacity are ignored,
// as reusing them would save no allocation.
void Yuva::geri_ver(std::vector<std::uint8_t> tampon) {
  if (tampon.capacity() == 0) return;
  std::lock_guard l(yedek_mu_);
  if (yedekler_.size() < 4) yedekler_.push_back(std::move(tampon));
}

std::vector<std::uint8_t> Yuva::yedek_al() {
  std::lock_guard l(yedek_mu_);
  if (yedekler_.empty()) return {};
  auto t = std::move(yedekler_.back());
  yedekler_.pop_back();
  return t;
}

// The replaced frame is moved out under mu_ but recycled after its release, so the two locks are
// never held together. One frame needs only one encoder woken.
void Yuva::koy(Kare kare) {
  std::optional<Kare> eski;
  {
    std::lock_guard l(mu_);
    eski = std::move(bekleyen_kare_);
    bekleyen_kare_ = std::move(kare);
  }
  if (eski) {
    atilan.fetch_add(1);
    geri_ver(std::move(eski->piksel));
  }
  cv_.notify_one();
}

// ---------------------------------------------------------------- the run

unsigned kodlayici_sayisi() {
  cpu_set_t k;
  CPU_ZERO(&k);
  // Counts the processors this thread may run on, not those of the machine, and falls back to 2
  // when the mask cannot be read.
  if (sched_getaffinity(0, sizeof k, &k) != 0) return 2;
  unsigned p = static_cast<unsigned>(CPU_COUNT(&k));
  // 5 processors give 2 encoders, 6 give 3, and 16 give 4.
  return std::min(p > 5 ? p / 2 : 2u, 4u);
}

namespace {

// The highest frame number passed to the sink. It starts at 0, so frame numbers must start at 1
// for the first frame to pass.
struct SonSira {
  std::mutex mu;
  std::uint64_t deger = 0;
};

std::string bir_ondalik(double v) {
  char t[64];
  std::snprintf(t, sizeof t, "%.1f", v);
  return t;
}

void kodlayici_dongusu(std::shared_ptr<Yuva> yuva, std::shared_ptr<SonSira> son_sira, std::shared_ptr<Sink> sink,
                       std::uint32_t max_height) {
  while (auto kare = yuva->al()) {
    auto bas = Saat::now();
    auto k = encode_raw(std::move(kare->piksel), kare->en, kare->yukseklik, kare->bicim, max_height, 85);
    yuva->geri_ver(std::move(k.piksel));
    // A frame that could not be encoded is counted neither as sent nor as dropped, but its buffer
    // has already gone back.
    if (!k.jpeg) continue;
    auto sure = std::chrono::duration_cast<std::chrono::microseconds>(Saat::now() - bas).count();
    yuva->kodlama_us.fetch_add(static_cast<std::uint64_t>(sure));
    // Held through the sink call, which keeps the calls one at a time and in order. If frame 8
    // finishes before 7, 7 is dropped here. A slow sink therefore holds up the other encoders.
    std::lock_guard l(son_sira->mu);
    if (kare->sira > son_sira->deger) {
      son_sira->deger = kare->sira;
      yuva->giden.fetch_add(1);
      (*sink)(std::move(*k.jpeg));
    } else {
      yuva->atilan.fetch_add(1);
    }
  }
}

void gdi_dongusu(Target hedef, std::uint64_t fps, const std::atomic<bool>& calisiyor, Yuva& yuva) {
  if (!calisiyor.load()) return;
  // Keeps the division below from dividing by zero; 30 fps gives an interval of 33333
  // microseconds.
  fps = std::clamp<std::uint64_t>(fps, 1, 120);
  const auto aralik = std::chrono::microseconds(1'000'000 / fps);
  auto pencere = Saat::now();
  std::uint64_t son_atilan = 0, son_giden = 0, son_kodlama = 0;
  EkranOnbellegi onbellek;
  bool pencere_yazildi = false;
  std::uint64_t sira = 0;
  for (;;) {
    auto dongu = Saat::now();
    std::optional<Kare> kare;
    if (hedef.tur == Target::Tur::Window) {
      // This branch runs on every tick, so the flag limits the message to one per run.
      if (!pencere_yazildi) {
        gunluk::log("[VIDEO] PID " + std::to_string(hedef.deger) + " icin yakalanabilir pencere bulunamadi");
        pencere_yazildi = true;
      }
    } else {
      kare = grab_monitor(hedef.deger, onbellek, yuva.yedek_al());
    }
    if (kare) {
      // The size is copied for the log line because the frame is moved into the pool first.
      std::uint32_t en = kare->en, boy = kare->yukseklik;
      kare->sira = ++sira;
      kare->bicim = 2;
      yuva.koy(std::move(*kare));
      auto simdi = Saat::now();
      auto gecen = std::chrono::duration<double>(simdi - pencere).count();
      if (simdi - pencere >= std::chrono::seconds(10)) {
        // The counters run for the whole capture, so each report subtracts the previous values:
        // 290 more sent in 10 seconds reads 29.0, and 2,900,000 us more encoding over them
        // averages 10.0 ms.
        std::uint64_t atilan = yuva.atilan.load(), giden = yuva.giden.load(), kodlama = yuva.kodlama_us.load();
        double hiz = static_cast<double>(giden - son_giden) / gecen;
        double ort = giden > son_giden ? static_cast<double>(kodlama - son_kodlama) / (giden - son_giden) / 1000.0 : 0.0;
        gunluk::log("[VIDEO] GDI " + std::to_string(en) + "x" + std::to_string(boy) + ": " + bir_ondalik(hiz) +
                    " kare/sn gitti, " + std::to_string(atilan - son_atilan) + " atildi, kodlama ort. " +
                    bir_ondalik(ort) + " ms");
        pencere = simdi;
        son_atilan = atilan;
        son_giden = giden;
        son_kodlama = kodlama;
      }
    }
    // Paced from the start of the tick: at 30 fps a 10 ms grab leaves about 23 ms of sleep. A grab
    // longer than the interval is followed at once by the next, with no catching up.
    auto bitis = dongu + aralik;
    if (Saat::now() < bitis) std::this_thread::sleep_until(bitis);
    if (!calisiyor.load()) return;
  }
}

}  // namespace

void spawn_capture(Target hedef, std::uint64_t fps, std::uint32_t max_height,
                   std::shared_ptr<std::atomic<bool>> calisiyor, std::shared_ptr<Sink> sink) {
  auto yuva = std::make_shared<Yuva>();
  auto son_sira = std::make_shared<SonSira>();
  const unsigned n = kodlayici_sayisi();
  for (unsigned k = 0; k < n; ++k) {
    try {
      std::thread(kodlayici_dongusu, yuva, son_sira, sink, max_height).detach();
    } catch (const std::system_error& e) {
      // The run carries on with the encoders that did start.
      gunluk::log(std::string("[VIDEO] Kodlayici baslatilamadi: ") + e.what());
    }
  }
  try {
    // Captures by copy, so the flag and the pool outlive the caller; the loop below holds only
    // references to them.
    std::thread([=] {
      gunluk::log("[VIDEO] Yakalama basladi: " + hedef.debug() + " (" + std::to_string(max_height) + "p, " +
                  std::to_string(fps) + " FPS, " + std::to_string(n) + " kodlayici)");
      if (calisiyor->load()) {
        gunluk::log("[VIDEO] WGC kullanilamiyor, GDI yoluna dusuluyor");
        gdi_dongusu(hedef, fps, *calisiyor, *yuva);
      }
      // Without this the encoders would wait in al() forever.
      yuva->kapat();
      gunluk::log("[VIDEO] Yakalama thread'i sonlandi");
    }).detach();
  } catch (const std::system_error& e) {
    // The run ends at once: its encoders find the pool closed.
    gunluk::log(std::string("[VIDEO] Yakalama baslatilamadi: ") + e.what());
    yuva->kapat();
  }
}

nlohmann::json monitors_yaniti() {
  auto liste = nlohmann::json::array();
  auto e = ekranlar();
  if (!e) {
    gunluk::log("[VIDEO] Ekran listesi alinamadi");
  } else {
    // The index is the position in the list, the number a monitor Target takes; an unnamed monitor
    // at index 0 is shown as "Ekran 1". A failed listing leaves the array empty.
    for (std::size_t i = 0; i < e->size(); ++i) {
      const auto& m = (*e)[i];
      liste.push_back({{"index", i},
                       {"name", m.ad.empty() ? "Ekran " + std::to_string(i + 1) : m.ad},
                       {"width", m.en},
                       {"height", m.yukseklik},
                       {"is_primary", m.birincil}});
    }
  }
  return {{"type", "monitors"}, {"monitors", liste}};
}

// ---------------------------------------------------------------- measurement

std::string olcum_satiri(const std::vector<Olcum>& o) {
  const std::size_t n = o.size();
  if (n < 2) return "kare: " + std::to_string(n);
  std::vector<double> araliklar;
  for (std::size_t k = 1; k < n; ++k)
    araliklar.push_back(std::max(0.0, std::chrono::duration<double, std::milli>(o[k].zaman - o[k - 1].zaman).count()));
  std::sort(araliklar.begin(), araliklar.end());
  // There is one interval fewer than samples, and m * 95 / 100 stays below m. With 101 samples,
  // p50 reads entry 50 and p95 entry 95 of the sorted intervals.
  const std::size_t m = n - 1;
  double gecen = std::max(0.0, std::chrono::duration<double>(o.back().zaman - o.front().zaman).count());
  std::size_t toplam = 0;
  for (const auto& x : o) toplam += x.boy;
  // Counts intervals, not frames: 31 frames across one second are 30.0 per second.
  double hiz = static_cast<double>(n - 1) / gecen;
  return "kare: " + std::to_string(n) + " | " + bir_ondalik(hiz) + " kare/sn | ort. " +
         std::to_string(toplam / n / 1024) + " KB | aralik p50 " + bir_ondalik(araliklar[m / 2]) + " ms, p95 " +
         bir_ondalik(araliklar[m * 95 / 100]) + " ms, en uzun " + bir_ondalik(araliklar.back()) + " ms";
}

std::string kare_olcum(Target hedef, std::uint64_t sure, std::uint32_t yukseklik, std::uint64_t fps) {
  struct Liste {
    std::mutex mu;
    std::vector<Olcum> ornekler;
  };
  // Shared with the sink because detached encoders may still call it after this function has
  // returned.
  auto liste = std::make_shared<Liste>();
  auto calisiyor = std::make_shared<std::atomic<bool>>(true);
  auto sink = std::make_shared<Sink>([liste](std::vector<std::uint8_t>&& jpeg) {
    std::lock_guard l(liste->mu);
    liste->ornekler.push_back({Saat::now(), jpeg.size()});
  });
  spawn_capture(hedef, fps, yukseklik, calisiyor, sink);
  std::this_thread::sleep_for(std::chrono::seconds(sure));
  calisiyor->store(false);
  // Gives frames already being encoded time to arrive; later ones are left out of the result.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  std::lock_guard l(liste->mu);
  return olcum_satiri(liste->ornekler);
}

}  // namespace video_capture
