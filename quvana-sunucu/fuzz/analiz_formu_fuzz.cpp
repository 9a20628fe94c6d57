// The analysis form's reader and the lyric line reader on arbitrary bytes.
#include "analiz/cok_parca.hpp"
#include "analiz/yerlestirme.hpp"

#include <cstddef>
#include <cstdint>
#include <string_view>

using namespace quvana::sunucu::analiz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* veri, std::size_t boy) {
  std::string_view g(reinterpret_cast<const char*>(veri), boy);
  // The first line is the content type, the rest the body.
  auto satir = g.find('\n');
  if (satir == std::string_view::npos) return 0;
  if (auto sinir = sinirCizgisi(g.substr(0, satir))) {
    if (auto f = formOku(g.substr(satir + 1), *sinir))
      for (const auto& [ad, alan] : *f)
        if (alan.deger.size() > boy) __builtin_trap();
  }
  auto satirlar = sozSatirlari(g);
  if (satirlar.size() > 400) __builtin_trap();
  auto j = yerlestir(satirlar, {{0.5, 1.0}, {2.0, 2.2}}, 3);
  for (const auto& s : j)
    if (s["bas"].get<double>() > s["bit"].get<double>()) __builtin_trap();
  return 0;
}
