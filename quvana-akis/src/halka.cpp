/*
 * Appends interleaved frames to a ring and discards from the oldest end by moving bas and sayi,
 * not the samples.
 */
#include "halka.hpp"

#include <algorithm>
#include <cstring>

namespace halka {

Halka::Halka(std::size_t k, std::size_t kap) : tampon(k * kap, 0.0f), kanal(k), kapasite(kap) {}

Halka Halka::yeni() { return Halka(2, VARSAYILAN_KARE); }

void Halka::it(std::span<const float> o) {
  if (kanal == 0 || kapasite == 0) return;
  std::size_t kareler = o.size() / kanal;
  // With capacity 10, 8 frames held and 5 arriving, the 3 oldest go first; of a block longer than
  // the ring, only the last kapasite frames are copied.
  if (sayi + kareler > kapasite) at(std::min(sayi, sayi + kareler - kapasite));
  const float* kaynak = o.data();
  if (kareler > kapasite) {
    kaynak += (kareler - kapasite) * kanal;
    kareler = kapasite;
  }
  for (std::size_t i = 0; i < kareler; ++i) {
    std::memcpy(tampon.data() + kanal * ((bas + sayi) % kapasite), kaynak + i * kanal, kanal * sizeof(float));
    ++sayi;
  }
}

void Halka::at(std::size_t n) {
  n = std::min(n, sayi);
  if (kapasite) bas = (bas + n) % kapasite;
  sayi -= n;
}

}  // namespace halka
