/*
 * Carries captured audio from rings to the registered sinks, in two loops that each run until
 * their stop flag is seen. The microphone loop works in stereo blocks of about 5 ms and delivers
 * them either through noise suppression, resampled to 48000 Hz, or unchanged. The raw loop passes
 * on blocks of about 20 ms at the device's own rate and channel count. While the device rate reads
 * 0, both throw their blocks away.
 */
#include "audio/pompa.h"

#include <algorithm>
#include <chrono>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "halka.hpp"
#include "yeniden.hpp"

#include "audio/karaoke_ortak.hpp"

namespace audio {

namespace {
// Fills `parca` up to `boy` samples from the ring, napping while it is empty;
// false once the stop flag is seen.
bool doldur(FloatHalka& halka, std::vector<float>& parca, std::size_t boy, const DurPtr& dur,
            std::chrono::milliseconds uyku) {
  while (parca.size() < boy) {
    float v;
    if (!halka.pop(v)) {
      std::this_thread::sleep_for(uyku);
      // The flag is looked at only when the ring is empty, so waiting samples are taken first. A
      // partly filled block is dropped by the callers on stop.
      if (dur->load()) return false;
      continue;
    }
    parca.push_back(v);
  }
  return true;
}
}  // namespace

// Delivery runs under the same lock, so once this returns the replaced sinks are no longer
// running. The two locks are held one after the other, never together.
void Sinkler::kur(MikSink mik, HamSink ham) {
  {
    std::lock_guard k(mik_mu_);
    MIC_SINK = std::move(mik);
  }
  std::lock_guard k(ham_mu_);
  HAM_SINK = std::move(ham);
}

void Sinkler::mikrofon(std::span<const float> ornekler) {
  std::lock_guard k(mik_mu_);
  if (MIC_SINK) MIC_SINK(ornekler);
}

void Sinkler::ham(std::span<const float> ornekler, std::uint32_t kanal, std::uint32_t hiz) {
  std::lock_guard k(ham_mu_);
  if (HAM_SINK) HAM_SINK(ornekler, kanal, hiz);
}

void mic_pompasi(MicPompasi p) {
  std::vector<float> parca;
  std::size_t boy = 2 * (p.R / 200);
  parca.reserve(boy);
  std::uint32_t son_hiz = 0;
  std::optional<yeniden::Yeniden> yeniden;
  halka::Halka giris;
  std::vector<float> is(4096), cikti, temiz;
  cikti.reserve(32768);
  temiz.reserve(19200);
  double adim = 1.0;
  bool temiz_etkin = false;

  while (doldur(*p.mic, parca, boy, p.dur, std::chrono::milliseconds(2))) {
    const std::uint32_t hiz = p.cihaz_hizi->load();
    if (hiz == 0) {
      parca.clear();
      continue;
    }
    // A rate change starts with a new resampler and a new input ring, so no samples of the old
    // rate are mixed in. At 96000 Hz the step is 2 and the factor 0.45; at 44100 the factor is
    // 0.9.
    if (hiz != son_hiz) {
      son_hiz = hiz;
      yeniden.reset();
      if (hiz != 48000 && hiz >= 8000) {
        yeniden = yeniden::Yeniden::yeni(0.9 * std::min(48000.0 / hiz, 1.0));
        giris = halka::Halka::yeni();
        adim = hiz / 48000.0;
      }
    }

    std::span<const float> teslim(parca);
    // Karaoke playing turns it off too: the music would be treated as noise.
    const bool karaoke_caliyor = p.karaoke && p.karaoke->KIP.load() != 0 && p.karaoke->CALIYOR.load();
    temizlik::Bayraklar* const tb = p.temizlik;
    if (tb && tb->ACIK.load() && p.model_hazir && p.model_hazir->load() && !karaoke_caliyor) {
      // Suppression runs only at 48000 Hz; at other rates the block takes the resampling path
      // although the switch is on.
      tb->AKTIF.store(hiz == 48000);
    } else if (tb) {
      tb->AKTIF.store(false);
    }
    if (tb && tb->AKTIF.load()) {
      temiz_etkin = true;
      for (std::size_t i = 0; i + 1 < parca.size(); i += 2) (void)p.gurultu_giris->push((parca[i] + parca[i + 1]) * 0.5f);
      temiz.clear();
      float t;
      // Takes whatever is ready without waiting, so a delivery may be shorter or longer than the
      // block, or empty. Each mono sample is doubled to stereo.
      while (p.temiz_sayfa->pop(t)) {
        temiz.push_back(t);
        temiz.push_back(t);
      }
      teslim = temiz;
    } else {
      // Empties the leftovers once after switching off, so old audio is not heard when suppression
      // comes on again.
      if (temiz_etkin && p.temiz_sayfa) {
        float t;
        while (p.temiz_sayfa->pop(t)) {
        }
      }
      temiz_etkin = false;
      if (yeniden) {
        cikti.clear();
        for (std::size_t bas = 0; bas < parca.size(); bas += 2 * 4096) {
          const std::size_t n = std::min<std::size_t>(2 * 4096, parca.size() - bas);
          giris.it(parca.data() + bas, n);
          std::size_t kare;
          // 2048 frames fill the output buffer, so a full one means more may be waiting.
          do {
            kare = yeniden->uret(giris, is, adim);
            cikti.insert(cikti.end(), is.begin(), is.begin() + static_cast<std::ptrdiff_t>(2 * kare));
          } while (kare >= 2048);
        }
        teslim = cikti;
      }
    }
    if (!teslim.empty() && p.sinkler) p.sinkler->mikrofon(teslim);
    parca.clear();
    // Kept to at least one frame: with size 0, doldur would return at once and never look at the
    // stop flag.
    boy = 2 * std::max<std::size_t>(hiz / 200, 1);
  }
}

void ham_pompasi(HamPompasi p) {
  const std::size_t kanal = std::max<std::uint32_t>(p.kanal, 1);
  std::size_t boy = (p.R / 50) * kanal;
  std::vector<float> parca;
  parca.reserve(boy);
  while (doldur(*p.ham, parca, boy, p.dur, std::chrono::milliseconds(4))) {
    const std::uint32_t hiz = p.cihaz_hizi->load();
    if (hiz == 0) {
      parca.clear();
      continue;
    }
    // Follows the device rate: 48000 Hz with two channels gives 960 × 2 = 1920 samples.
    boy = std::max<std::size_t>(hiz / 50, 1) * kanal;
    if (p.sinkler) p.sinkler->ham(parca, p.kanal, hiz);
    parca.clear();
  }
}

}  // namespace audio
