// Arbitrary packet streams, in the shapes the receiver lets through, fed to one
// peer's playout with arbitrary timing and profile changes.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "es_durumu.hpp"
#include "kuyruk.hpp"
#include "oynatma.hpp"
#include "paket.hpp"

namespace {

// Hands out the fuzz input byte by byte; once it is used up every read gives 0, so decoding can go
// on without bounds checks.
struct Okuyucu {
  const std::uint8_t* p;
  std::size_t n;
  std::uint8_t bayt() {
    if (n == 0) return 0;
    --n;
    return *p++;
  }
  std::uint16_t u16() { return std::uint16_t(bayt() | (bayt() << 8)); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* veri, std::size_t boy) {
  Okuyucu o{veri, boy};
  auto [uretici, tuketici] = kuyruk::yap<akis::GelenPaket>(akis::GELEN_HALKA);
  auto durum = std::make_shared<akis::EsDurumu>();
  const std::uint32_t hizlar[] = {8000, 44100, 48000, 96000};
  const std::uint32_t hiz = hizlar[o.bayt() % 4];
  // A byte is at most 255, so blocks run from 64 to 319 frames.
  const std::size_t blok = 64 + o.bayt() % 512;
  std::string hata;
  auto es = oynatici::es_sesi_kur("f", tuketici, durum, blok, hiz, hata);
  if (!es) return 0;
  durum->parlak = float(o.bayt()) / 200.0f;
  // Maps 0..255 onto -1..1, both ends included.
  durum->pan = float(o.bayt()) / 127.5f - 1.0f;
  durum->zincir = (o.bayt() & 1) != 0;

  std::vector<float> karisim(blok * 2), cikti(blok * 2), zincir(blok * 2);
  std::uint64_t simdi = 0;
  std::uint32_t sira = o.u16();
  // The same four packet lengths that sifre::mesaj::gecerli_ornek accepts.
  constexpr std::uint16_t ORNEKLER[] = {120, 240, 480, 960};
  // Every round takes at least one byte, so the loop ends. Bit 0 of that byte chooses between a
  // packet arriving and a playout period.
  while (o.n > 0) {
    const std::uint8_t islem = o.bayt();
    if (islem & 1) {
      akis::GelenPaket g;
      // A signed step of -128 to 127: 0 repeats a packet, negative values reorder, larger ones
      // leave gaps, and the unsigned sum may wrap.
      sira += std::uint32_t(std::int32_t(std::int8_t(o.bayt())));
      g.sira = sira;
      g.ornek = ORNEKLER[o.bayt() % 4];
      g.ham_kanal = std::uint8_t(o.bayt() % 3);
      g.uzayacak = (islem & 2) != 0;
      // The main part has at least one byte while the redundant part may be empty, as in ses_oku.
      g.asil_uzunluk = std::uint16_t(1 + o.u16() % akis::PARCA_BAYT);
      g.yedek_uzunluk = std::uint16_t(o.u16() % (akis::PARCA_BAYT + 1));
      for (std::size_t i = 0; i < g.asil_uzunluk && o.n > 0; ++i) g.asil[i] = o.bayt();
      for (std::size_t i = 0; i < g.yedek_uzunluk && o.n > 0; ++i) g.yedek[i] = o.bayt();
      // Arrival may lie up to 65535 us ahead of the playout clock.
      g.varis_us = simdi + o.u16();
      uretici.it(g);
    } else {
      // The clock moves by 0 to 262140 us and never runs backwards.
      simdi += std::uint64_t(o.u16()) * 4;
      const std::uint8_t kip = std::uint8_t(islem >> 1);
      std::fill(karisim.begin(), karisim.end(), 0.0f);
      oynatici::ZincirTamponu z{zincir, 0, false};
      es->isle(blok, karisim, cikti, simdi, kip, &z);
    }
  }
  return 0;
}
