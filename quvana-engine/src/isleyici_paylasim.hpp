// Share-audio commands: their records and handlers (isleyici_paylasim.cpp).
#pragma once

#include "komut_kaydi.hpp"

namespace komut {

struct PaylasimSesAyarla {
  // Here a list that was left out differs from an empty one: no member, or null, leaves the
  // optional empty, while [] arrives as a list without entries. StartCapture cannot make that
  // distinction.
  std::optional<Kip> ses_kipi;
  std::optional<Liste> haric_adlar;
  std::optional<Liste> dahil_adlar;
  std::optional<Liste> ogrenilen_adlar;
  template <class A>
  void uyeler(A& a) {
    a.istege("ses_kipi", ses_kipi);
    a.istege("haric_adlar", haric_adlar);
    a.istege("dahil_adlar", dahil_adlar);
    a.istege("ogrenilen_adlar", ogrenilen_adlar);
  }
};
json isle(PaylasimSesAyarla& k, Baglam& b);

struct PaylasimSesDurumu {};
json isle(PaylasimSesDurumu& k, Baglam& b);

}  // namespace komut
