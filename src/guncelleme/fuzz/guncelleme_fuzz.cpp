// The update feed's body and a package's signature: outside input that must never crash.
#include "guncelleme/guncelleyici.hpp"
#include "guncelleme/minisign.hpp"

#include <cstddef>
#include <cstdint>
#include <string>

namespace g = quvana::guncelleme;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* veri, std::size_t boy) {
  std::string s(reinterpret_cast<const char*>(veri), boy);
  (void)g::besleme_oku(s, "2.6.629");
  (void)g::surum_karsilastir(s, "2.6.629");
  // The first line is taken as the key, the rest as the signature of the text "paket".
  auto i = s.find('\n');
  std::string anahtar = s.substr(0, i), imza = i == std::string::npos ? "" : s.substr(i + 1);
  (void)g::anahtar_gecerli_mi(anahtar);
  (void)g::imza_dogrula(anahtar, imza, "paket");
  (void)g::imza_dogrula("untrusted comment: k\nRWQBAgMEBQYHCCAhIiMkJSYnKCkqKywtLi8wMTIzNDU2Nzg5Ojs8PT4/\n", s, s);
  return 0;
}
