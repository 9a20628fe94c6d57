// Page-sent audio settings: any text must read as a record or a complaint.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "audio/efekt.h"
#include "audio/types.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* veri, std::size_t boyut) {
  const std::string_view metin(reinterpret_cast<const char*>(veri), boyut);
  (void)audio::yinelenen_anahtar_var(metin);
  const auto j = audio::json::parse(metin, nullptr, false);
  if (j.is_discarded()) return 0;
  (void)audio::monitor_config_oku(j);
  (void)audio::backend_oku(j);
  (void)audio::karisim_oku(j);
  audio::efekt::ayarla(j);
  (void)audio::efekt::durum().dump();
  return 0;
}
