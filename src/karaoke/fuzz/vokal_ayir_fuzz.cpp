// Engine output lines and request headers: outside input that must never crash.
#include "karaoke/vokal_ayir.hpp"

#include <cstddef>
#include <cstdint>
#include <string>

namespace va = quvana::vokal_ayir;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* veri, std::size_t boy) {
  std::string s(reinterpret_cast<const char*>(veri), boy);
  std::optional<va::Sonuc<va::Json>> sonuc;
  auto olay = va::satir_isle(s, sonuc);
  if (olay) (void)olay->dump(-1, ' ', false, va::Json::error_handler_t::replace);
  auto b = va::baslik(s);
  (void)va::dil(b);
  (void)va::uzanti(s);
  return 0;
}
