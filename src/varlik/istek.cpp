/*
 * Answers request paths from an embedded table and works out which part of a body a Range header
 * wants. yanitla drives the first job: anahtar_bul decodes the path and tries fallbacks until a
 * key exists, the table decompresses that entry, and icerik_turu names its type from the plain
 * bytes or the extension. parca_sec is separate; it sees only the header text and the body length,
 * so the caller must cut the body itself. Nothing here keeps state between calls.
 */
#include "varlik/istek.hpp"

#include <glib.h>

#include <algorithm>
#include <cstring>

namespace quvana::varlik {

namespace {

// Returns -1 for anything that is not a hex digit, because 0 is a valid digit value.
int onaltilik(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool ile_biter(std::string_view s, std::string_view son) {
  return s.size() >= son.size() && s.substr(s.size() - son.size()) == son;
}

// The length test comes first, so a body shorter than the signature is simply no match and is
// never read past its end.
bool bas_esit(std::span<const unsigned char> b, std::size_t konum, std::string_view imza) {
  return b.size() >= konum + imza.size() && std::memcmp(b.data() + konum, imza.data(), imza.size()) == 0;
}

// Signatures of pictures, fonts, sounds, video, archives and XML.
std::string imzadan(std::span<const unsigned char> b) {
  using namespace std::string_view_literals;
  if (bas_esit(b, 0, "\x89PNG\r\n\x1a\n"sv)) return "image/png";
  if (bas_esit(b, 0, "\xff\xd8\xff"sv)) return "image/jpeg";
  if (bas_esit(b, 0, "GIF87a"sv) || bas_esit(b, 0, "GIF89a"sv)) return "image/gif";
  // RIFF is a shared container: four bytes of size follow the tag, and the actual kind stands at
  // offset 8.
  if (bas_esit(b, 0, "RIFF"sv) && bas_esit(b, 8, "WEBP"sv)) return "image/webp";
  if (bas_esit(b, 0, "RIFF"sv) && bas_esit(b, 8, "WAVE"sv)) return "audio/x-wav";
  if (bas_esit(b, 0, "RIFF"sv) && bas_esit(b, 8, "AVI "sv)) return "video/x-msvideo";
  // Two letters alone would match ordinary text, so more than the 14 bytes of a bitmap file header
  // are required.
  if (bas_esit(b, 0, "BM"sv) && b.size() > 14) return "image/bmp";
  // The sv suffix keeps the full length; as a plain C string this signature would end at its first
  // zero byte.
  if (bas_esit(b, 0, "\x00\x00\x01\x00"sv)) return "image/x-icon";
  if (bas_esit(b, 0, "wOFF"sv)) return "application/font-woff";
  if (bas_esit(b, 0, "wOF2"sv)) return "application/font-woff2";
  if (bas_esit(b, 0, "\x00\x01\x00\x00\x00"sv)) return "application/font-sfnt";
  if (bas_esit(b, 0, "OTTO"sv)) return "application/font-sfnt";
  if (bas_esit(b, 0, "OggS"sv)) return "audio/ogg";
  if (bas_esit(b, 0, "fLaC"sv)) return "audio/x-flac";
  if (bas_esit(b, 0, "ID3"sv)) return "audio/mpeg";
  // An MPEG frame starts with eleven set bits, and the layer bits must not be zero. 0xFF 0xFB
  // passes: 0xFB & 0xE0 is 0xE0 and 0xFB & 0x06 is 0x02.
  if (b.size() >= 2 && b[0] == 0xff && (b[1] & 0xe0) == 0xe0 && (b[1] & 0x06) != 0) return "audio/mpeg";
  if (bas_esit(b, 4, "ftyp"sv)) {
    if (bas_esit(b, 8, "M4A "sv)) return "audio/m4a";
    return "video/mp4";
  }
  if (bas_esit(b, 0, "\x1a\x45\xdf\xa3"sv)) return "video/webm";
  if (bas_esit(b, 0, "%PDF"sv)) return "application/pdf";
  if (bas_esit(b, 0, "PK\x03\x04"sv)) return "application/zip";
  if (bas_esit(b, 0, "\x1f\x8b"sv)) return "application/gzip";
  if (bas_esit(b, 0, "<?xml"sv) || bas_esit(b, 0, "\xef\xbb\xbf<?xml"sv)) return "text/xml";
  return {};
}

std::string uzantidan(std::string_view yol) {
  // Keeps only the last path segment, so a dot in a folder name is not taken for an extension.
  auto ad = yol.substr(yol.rfind('/') == std::string_view::npos ? 0 : yol.rfind('/') + 1);
  auto nokta = ad.rfind('.');
  if (nokta == std::string_view::npos) return "text/html";
  std::string u(ad.substr(nokta + 1));
  if (u == "css" || u == "less" || u == "sass" || u == "styl") return "text/css";
  if (u == "csv") return "text/csv";
  if (u == "html") return "text/html";
  if (u == "ico") return "image/vnd.microsoft.icon";
  if (u == "js" || u == "mjs") return "text/javascript";
  if (u == "json") return "application/json";
  if (u == "jsonld") return "application/ld+json";
  if (u == "mp4") return "video/mp4";
  if (u == "bin") return "application/octet-stream";
  if (u == "rtf") return "application/rtf";
  if (u == "svg") return "image/svg+xml";
  if (u == "txt") return "text/plain";
  // Extensions such as woff2, wav and xml are not listed above; those files get their type from
  // their signature alone.
  return "text/html";
}

std::string_view kirp(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Decimal digits only, at least one; a value past 2^64-1 stays at 2^64-1.
std::optional<std::uint64_t> sayi_oku(std::string_view s) {
  if (s.empty()) return std::nullopt;
  std::uint64_t n = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    unsigned d = unsigned(c - '0');
    // Compares before multiplying, since n * 10 + d could wrap. Once at the maximum, n stays there
    // for all further digits.
    n = n > (UINT64_MAX - d) / 10 ? UINT64_MAX : n * 10 + d;
  }
  return n;
}

}  // namespace

Parca parca_sec(std::string_view baslik, std::uint64_t boy) {
  // The fallback for every header that is not one well-formed byte range.
  Parca tum{200, 0, boy, {}};
  std::string_view b = kirp(baslik);
  auto esit = b.find('=');
  if (esit == std::string_view::npos) return tum;
  std::string_view birim = kirp(b.substr(0, esit));
  // The size test rejects "bytesx" and also keeps the comparison inside the view, which has no
  // terminating zero.
  if (birim.size() != 5 || g_ascii_strncasecmp(birim.data(), "bytes", 5) != 0) return tum;
  std::string_view aralik = kirp(b.substr(esit + 1));
  if (aralik.find(',') != std::string_view::npos) return tum;
  auto tire = aralik.find('-');
  if (tire == std::string_view::npos) return tum;
  auto ilk = kirp(aralik.substr(0, tire)), son = kirp(aralik.substr(tire + 1));
  Parca p{206, 0, 0, {}};
  if (ilk.empty()) {
    // bytes=-n: the last n bytes.
    auto n = sayi_oku(son);
    if (!n) return tum;
    // Also protects the Content-Range text below, where start + length - 1 would wrap for an empty
    // part.
    if (*n == 0 || boy == 0) return {416, 0, 0, "bytes */" + std::to_string(boy)};
    p.bas = *n >= boy ? 0 : boy - *n;
    p.boy = boy - p.bas;
  } else {
    auto a = sayi_oku(ilk);
    // An open end such as "500-" becomes the largest number and is cut to the body below.
    auto z = son.empty() ? std::optional<std::uint64_t>(UINT64_MAX) : sayi_oku(son);
    if (!a || !z || *z < *a) return tum;
    if (*a >= boy) return {416, 0, 0, "bytes */" + std::to_string(boy)};
    p.bas = *a;
    // Both ends are inclusive: "0-1445" on 1000 bytes gives min(1445, 999) - 0 + 1 = 1000. boy - 1
    // cannot wrap, because a is below boy here.
    p.boy = std::min(*z, boy - 1) - *a + 1;
  }
  p.icerik_araligi = "bytes " + std::to_string(p.bas) + "-" + std::to_string(p.bas + p.boy - 1) + "/" + std::to_string(boy);
  return p;
}

std::string yuzde_coz(std::string_view yol) {
  std::string ham;
  ham.reserve(yol.size());
  for (std::size_t i = 0; i < yol.size(); ++i) {
    if (yol[i] == '%' && i + 2 < yol.size()) {
      int a = onaltilik(yol[i + 1]), b = onaltilik(yol[i + 2]);
      if (a >= 0 && b >= 0) {
        ham += char(a * 16 + b);
        i += 2;
        continue;
      }
    }
    ham += yol[i];
  }
  // Returns a newly allocated string, which has to be copied and then released with g_free.
  gchar* gecerli = g_utf8_make_valid(ham.data(), gssize(ham.size()));
  std::string sonuc(gecerli);
  g_free(gecerli);
  return sonuc;
}

std::optional<std::string> anahtar_bul(const Tablo& t, std::string_view istek_yolu) {
  std::string_view y = istek_yolu;
  // Drops one slash before decoding, so "/rehber/" and "/rehber" look up the same names and "/"
  // becomes empty.
  if (!y.empty() && y.back() == '/') y.remove_suffix(1);
  std::string yol = yuzde_coz(y);
  if (yol.empty()) yol = "index.html";
  else if (yol[0] == '/') yol.erase(0, 1);
  // The table's keys carry the leading "/".
  for (const std::string& aday : {yol, yol + ".html", yol + "/index.html", std::string("index.html")}) {
    std::string anahtar = "/" + aday;
    if (t.var(anahtar)) return anahtar;
    g_debug("asset %s not found", anahtar.c_str());
  }
  return std::nullopt;
}

std::string icerik_turu(std::string_view yol, std::span<const unsigned char> bas) {
  // An SVG that opens with an XML declaration would otherwise be reported as text/xml.
  if (ile_biter(yol, ".svg")) return "image/svg+xml";
  std::string tur = imzadan(bas);
  if (tur.empty() || tur == "text/plain") return uzantidan(yol);
  return tur;
}

std::optional<Yanit> yanitla(const Tablo& t, std::string_view istek_yolu) {
  auto anahtar = anahtar_bul(t, istek_yolu);
  if (!anahtar) return std::nullopt;
  auto govde = t.ac(*anahtar);
  if (!govde) return std::nullopt;
  // Braced initializers run left to right, so the type is read from the bytes before they are
  // moved away.
  Yanit y{*anahtar, icerik_turu(*anahtar, *govde), std::move(*govde)};
  return y;
}

}  // namespace quvana::varlik
