// Answering one request of the app's own scheme from an embedded table.
#pragma once
#include "varlik/tablo.hpp"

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

}  // namespace quvana::varlik
