// Outside input of the music-service sign-in listener: whatever a local client sends as its
// request line, and the result page built from an error text.
#include "spotify_giris.hpp"
#include "yerel_giris.hpp"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* veri, std::size_t boy) {
  std::string metin(reinterpret_cast<const char*>(veri), boy);
  auto p = quvana::commands::spotify_parametreleri(quvana::yerel_giris::utf8_kayipli(metin));
  for (auto& [ad, deger] : p) quvana::commands::callback_html(false, deger);
  quvana::commands::spotify_deger_coz(metin);
  return 0;
}
