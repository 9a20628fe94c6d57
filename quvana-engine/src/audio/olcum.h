// Latency meter: the output plays short 4 kHz bursts, the input listens for
// them. Driven by the two stream callbacks without locks.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace audio {

namespace olcum {
// Monotonic microseconds since the first call (the base is fixed then).
std::uint64_t simdi_us();
}  // namespace olcum

// Every field is shared between the command handler and the two callbacks;
// they are atomics (relaxed) so that the plain hand-over the state byte
// orders is well defined.
struct Olcer {
  enum Durum : std::uint8_t { bos = 0, gurultu_tabani = 1, patlama_iste = 2, dinleme = 3, ara = 4, bitti = 5 };

  std::atomic<std::uint64_t> faz_bas{0};
  std::atomic<std::uint64_t> olcum_bas{0};
  std::array<std::atomic<std::uint64_t>, 5> sonuclar{};
  std::atomic<std::uint32_t> hiz{0};
  std::atomic<float> gurultu{0};
  std::atomic<std::uint32_t> patlama_kalan{0};
  std::atomic<std::uint32_t> patlama_indeks{0};
  std::atomic<std::uint32_t> tur{0};
  std::atomic<float> tepe{0};
  std::atomic<std::uint8_t> durum{bos};
  // The meter's clock; tests drive it on scripted time. Null: the real clock.
  std::atomic<std::uint64_t (*)()> saat{nullptr};
  std::uint64_t simdi_us() const;

  bool baslat(std::uint32_t hiz, std::uint64_t simdi);
  void giris(float* ornek, std::size_t n, std::size_t kanal, std::uint64_t simdi);

  struct Sonuc {
    std::optional<float> ms;
    float yayilim_ms = 0;
    std::uint32_t duyulan = 0;
    std::uint32_t tur = 0;
  };
  Sonuc sonuc() const;

 private:
  void turu_bitir(std::uint64_t sonuc, std::uint64_t simdi);
};

}  // namespace audio
