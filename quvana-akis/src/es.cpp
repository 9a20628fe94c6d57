/*
 * Keeps a short overwriting history of round-trip times per path, and puts a peer entry back to a
 * fresh session when its address, key or relays change.
 */
#include "es.hpp"

#include <algorithm>
#include <limits>

namespace akis {

void RttHalkasi::it(std::uint64_t rtt_us) {
  ornek[konum] = static_cast<std::uint32_t>(std::min<std::uint64_t>(rtt_us, std::numeric_limits<std::uint32_t>::max()));
  konum = static_cast<std::uint8_t>((konum + 1) % ornek.size());
  sayi = static_cast<std::uint8_t>(std::min<std::size_t>(sayi + 1, ornek.size()));
}

std::optional<std::uint32_t> RttHalkasi::en_az() const {
  if (sayi < 3) return std::nullopt;
  // Until the ring wraps, writes fill slots 0 to sayi - 1, so this prefix holds the valid samples
  // and an unwritten zero slot cannot win the minimum.
  return *std::min_element(ornek.begin(), ornek.begin() + sayi);
}

void AgEs::sifirla(const Adres& a, const sifre::Anahtar& k, An simdi) {
  ayarli_adres = a;
  adres = a;
  anahtar = k;
  cozucu = sifre::Cozucu(k);
  olusturma = simdi;
  kullanilan_aktarici.reset();
  dogrudan_yanit.reset();
  dogrudan_geri.reset();
  aktarici_yanit = {};
  dogrudan_rtt = {};
  aktarici_rtt = {};
  yetenek = 0;
  kisa_kabul_ediyor = false;
  yetenek_zamani.reset();
  gonderici = {};
}

void AgEs::aktarici_sifirla() {
  kullanilan_aktarici.reset();
  aktarici_yanit = {};
  aktarici_rtt = {};
}

}  // namespace akis
