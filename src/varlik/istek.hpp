// Answering one request of the app's own scheme from an embedded table.
#pragma once
#include "varlik/tablo.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quvana::varlik {

struct Yanit {
  std::string yol;  // the table key that answered
  std::string tur;  // content type
  std::vector<unsigned char> govde;
};

// Percent-decodes a URL path; byte sequences that are not UTF-8 become U+FFFD.
std::string yuzde_coz(std::string_view yol);

// The table key that answers a request path: the path, path.html,
// path/index.html, then the main entry page. Nothing only when even that is absent.
std::optional<std::string> anahtar_bul(const Tablo& t, std::string_view istek_yolu);

// Content type from the first bytes, else from the extension.
std::string icerik_turu(std::string_view yol, std::span<const unsigned char> bas);

std::optional<Yanit> yanitla(const Tablo& t, std::string_view istek_yolu);

// What part of a body of `boy` bytes a Range header asks for: 200 and the whole
// body (no header, one that is malformed, not in bytes, or asks for several
// ranges: a server may ignore those), 206 and one range, or 416 (a single range
// that starts past the end). `icerik_araligi` is the Content-Range value, empty for 200.
struct Parca {
  int durum = 200;
  std::uint64_t bas = 0;
  std::uint64_t boy = 0;
  std::string icerik_araligi;
};
Parca parca_sec(std::string_view aralik_basligi, std::uint64_t boy);

}  // namespace quvana::varlik
