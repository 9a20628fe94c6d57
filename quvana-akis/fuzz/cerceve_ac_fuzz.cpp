// Opening of peer frames and reading of the plaintext kinds never crash; a
// frame sealed from the input always opens back to it.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "sifre.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* veri, std::size_t n) {
  static const sifre::Anahtar anahtar = [] {
    sifre::Anahtar a;
    for (std::size_t i = 0; i < a.size(); ++i) a[i] = static_cast<std::uint8_t>(i * 7);
    return a;
  }();
  std::span<const std::uint8_t> girdi(veri, n);
  std::vector<std::uint8_t> acik;

  sifre::Cozucu coz(anahtar);
  coz.ac(girdi, acik);
  sifre::mesaj::ses_oku(girdi);
  sifre::mesaj::yokla_oku(girdi);
  sifre::mesaj::yetenek_oku(girdi);

  // Sealed under the shared key, the input opens once and is then a replay.
  sifre::Sifreleyici s(anahtar, n > 4 ? veri[0] : 0, n > 8 ? veri[1] : 0);
  const auto cerceve = s.paketle(girdi);
  sifre::Cozucu c2(anahtar);
  if (c2.ac(cerceve, acik) != sifre::Sonuc::cozuldu || acik != std::vector<std::uint8_t>(girdi.begin(), girdi.end()))
    std::abort();
  if (c2.ac(cerceve, acik) != sifre::Sonuc::tekrar) std::abort();
  return 0;
}
