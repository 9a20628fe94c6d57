/*
 * Measures the delay from a played burst to its arrival at the input, over five rounds. The input
 * callback first takes the noise floor, then asks for a burst, listens for it and pauses before
 * the next round. The state byte decides what a block is used for, and it is stored after the
 * fields that belong to the new state. The result can be read at any time from the rounds finished
 * so far.
 */
#include "audio/olcum.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

namespace audio {


namespace olcum {

std::uint64_t simdi_us() {
  static const auto BAS = std::chrono::steady_clock::now();
  const auto simdi = std::chrono::steady_clock::now();
  if (simdi < BAS) return 0;
  return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(simdi - BAS).count());
}

}  // namespace olcum

std::uint64_t Olcer::simdi_us() const {
  if (auto* s = saat.load(std::memory_order_relaxed)) return s();
  return olcum::simdi_us();
}

bool Olcer::baslat(std::uint32_t h, std::uint64_t simdi) {
  const auto d = durum.load();
  // A running measurement is not restarted; only the idle and finished states accept a start.
  if (d != bos && d != bitti) return false;
  hiz.store(std::max<std::uint32_t>(h, 8000), std::memory_order_relaxed);
  gurultu.store(0, std::memory_order_relaxed);
  tepe.store(0, std::memory_order_relaxed);
  patlama_kalan.store(0, std::memory_order_relaxed);
  tur.store(0, std::memory_order_relaxed);
  for (auto& s : sonuclar) s.store(0, std::memory_order_relaxed);
  faz_bas.store(simdi, std::memory_order_relaxed);
  olcum_bas.store(simdi, std::memory_order_relaxed);
  // Stored last, so a callback that sees the new state also sees the cleared fields.
  durum.store(gurultu_tabani);
  return true;
}

// A result of 0 marks a round in which nothing was heard. The fifth round ends the measurement;
// earlier ones restart the phase clock and go to the pause.
void Olcer::turu_bitir(std::uint64_t sonuc, std::uint64_t simdi) {
  const std::uint32_t t = tur.load(std::memory_order_relaxed);
  if (t < 5) sonuclar[t].store(sonuc, std::memory_order_relaxed);
  tur.store(t + 1, std::memory_order_relaxed);
  if (t + 1 >= 5) {
    durum.store(bitti);
  } else {
    faz_bas.store(simdi, std::memory_order_relaxed);
    durum.store(ara);
  }
}

void Olcer::giris(float* s, std::size_t n, std::size_t kanal, std::uint64_t simdi) {
  const auto d = durum.load();
  if (d == bos || d == bitti) return;
  kanal = std::max<std::size_t>(kanal, 1);
  const std::uint64_t bas = faz_bas.load(std::memory_order_relaxed);
  const std::uint64_t gecen = simdi > bas ? simdi - bas : 0;
  if (d == gurultu_tabani) {
    float t = gurultu.load(std::memory_order_relaxed);
    for (std::size_t i = 0; i < n; ++i) t = std::max(t, std::fabs(s[i]));
    gurultu.store(t, std::memory_order_relaxed);
    if (gecen > 199999) durum.store(patlama_iste);
  } else if (d == dinleme) {
    // Four times the noise peak, but at least 0.02: a floor of 0.01 gives 0.04, while 0.001 gives
    // 0.02.
    const float esik = std::max(4 * gurultu.load(std::memory_order_relaxed), 0.02f);
    const std::size_t kareler = n / kanal;
    std::size_t bulunan = kareler;
    for (std::size_t k = 0; k < kareler && bulunan == kareler; ++k)
      for (std::size_t c = 0; c < kanal; ++c)
        if (std::fabs(s[k * kanal + c]) > esik) {
          bulunan = k;
          break;
        }
    if (bulunan < kareler) {
      const std::uint64_t h = hiz.load(std::memory_order_relaxed);
      // Adds the position inside the block to the elapsed time: 30000 µs plus frame 96 at 48000 Hz
      // is 32000 µs. The minimum of 1 keeps 0 free for unheard rounds.
      const std::uint64_t sonuc = std::max<std::uint64_t>(gecen + bulunan * 1000000ull / std::max<std::uint64_t>(h, 1), 1);
      float t = tepe.load(std::memory_order_relaxed);
      for (std::size_t i = bulunan * kanal; i < n; ++i) t = std::max(t, std::fabs(s[i]));
      tepe.store(t, std::memory_order_relaxed);
      turu_bitir(sonuc, simdi);
    } else if (gecen > 1000000) {
      turu_bitir(0, simdi);
    }
  } else if (d == ara) {
    if (gecen > 149999) durum.store(patlama_iste);
  }
  // The input is muted for the whole measurement, including the block that finishes it, so bursts
  // do not travel on with the microphone signal.
  std::fill(s, s + n, 0.0f);
}

Olcer::Sonuc Olcer::sonuc() const {
  Sonuc r;
  r.tur = std::min<std::uint32_t>(tur.load(std::memory_order_relaxed), 5);
  float duyulan[5];
  std::size_t say = 0;
  for (std::uint32_t i = 0; i < r.tur; ++i)
    if (auto v = sonuclar[i].load(std::memory_order_relaxed)) duyulan[say++] = static_cast<float>(v) / 1000.0f;
  std::sort(duyulan, duyulan + say);
  r.duyulan = static_cast<std::uint32_t>(say);
  // The median of the heard rounds, the upper middle one for an even count: 31, 32, 35 and 40 ms
  // give 35 with a spread of 9. With none heard, ms stays empty.
  if (say) {
    r.ms = duyulan[say / 2];
    r.yayilim_ms = duyulan[say - 1] - duyulan[0];
  }
  return r;
}

}  // namespace audio
