// Page-sent effect settings: any text must be applied or skipped without harm.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "buyuk_girdi.hpp"
#include "json_derinlik.hpp"
#include "audio/efekt.h"
#include "ses_yanit.hpp"

// As large as a page's message may be.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  quvana::ortak::buyuk_girdiler(argc, argv, 64u << 20);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* veri, std::size_t boyut) {
  const std::string_view metin(reinterpret_cast<const char*>(veri), boyut);
  // Values reach these readers through the command reader, which stops at 128 levels.
  const auto j = quvana::ortak::json_oku(metin, 128);
  if (j.is_discarded()) return 0;
  static audio::efekt::Degerler efekt;
  (void)yanit::efekt_ayarla_yanit(efekt, j).dump();
  return 0;
}
