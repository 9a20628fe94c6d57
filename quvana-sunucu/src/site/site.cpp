/*
 * Turns a request path into a file's content and type. siteSayfasi decodes the address and picks
 * candidate names, and siteDosyasi checks every segment and opens the file below the root. The
 * check runs on decoded text, so an escaped dot or slash is judged as the real character.
 */
#include "site/site.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace quvana::sunucu {

namespace {

// Refusing a leading dot rules out "." and ".." along with hidden files, and an empty segment, as
// in "//", fails too.
bool parcaGecerli(std::string_view p) {
  if (p.empty() || p.front() == '.' || p.size() > 255) return false;
  for (char c : p)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.' ||
          c == '-'))
      return false;
  return true;
}

std::string tur(std::string_view ad) {
  static const std::pair<const char*, const char*> turler[] = {
      {".html", "text/html; charset=utf-8"},
      {".txt", "text/plain; charset=utf-8"},
      {".xml", "application/xml"},
      {".wav", "audio/wav"},
      {".mp3", "audio/mpeg"},
      {".opus", "audio/ogg"},
      {".m4a", "audio/mp4"},
      {".jpeg", "image/jpeg"},
      {".gif", "image/gif"},
      {".js", "text/javascript; charset=utf-8"},
      {".mjs", "text/javascript; charset=utf-8"},
      {".css", "text/css; charset=utf-8"},
      {".json", "application/json"},
      {".svg", "image/svg+xml"},
      {".png", "image/png"},
      {".jpg", "image/jpeg"},
      {".webp", "image/webp"},
      {".mp4", "video/mp4"},
      {".woff2", "font/woff2"},
      {".wasm", "application/wasm"},
      {".ico", "image/x-icon"},
  };
  // The comparison is case-sensitive, so "A.PNG" is sent as application/octet-stream.
  for (auto& [uzanti, t] : turler)
    if (ad.ends_with(uzanti)) return t;
  // The sign-in helper pages ("/__/auth/handler", "iframe") have no extension.
  if (ad.find('.') == std::string_view::npos) return "text/html; charset=utf-8";
  return "application/octet-stream";
}

int onaltilik(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Percent-decoded, or nothing for a broken escape.
std::optional<std::string> coz(std::string_view yol) {
  std::string out;
  for (std::size_t i = 0; i < yol.size(); ++i) {
    if (yol[i] != '%') {
      out += yol[i];
      continue;
    }
    // Two characters must follow the percent sign: "%41" gives 4 * 16 + 1 = 65, the letter A,
    // while a trailing "%4" is refused.
    int a = i + 2 < yol.size() ? onaltilik(yol[i + 1]) : -1;
    int b = a >= 0 ? onaltilik(yol[i + 2]) : -1;
    if (b < 0) return std::nullopt;
    out += char(a * 16 + b);
    i += 2;
  }
  return out;
}

}  // namespace

std::optional<std::pair<std::string, std::string>> siteSayfasi(const std::string& kok, std::string_view ham) {
  auto yol = coz(ham);
  if (!yol || !yol->starts_with('/')) return std::nullopt;
  // The size test means "/g/" with nothing after it is not a call link and goes through the
  // ordinary lookup.
  if (*yol == "/gorusme" || (yol->starts_with("/g/") && yol->size() > 3)) return siteDosyasi(kok, "/gorusme.html");
  if (yol->size() > 1 && yol->ends_with('/')) yol->pop_back();
  if (*yol == "/") return siteDosyasi(kok, "/");
  // The order decides which file wins. For "/rehber" a folder of that name opens but is not a
  // regular file, so the search goes on to "/rehber.html" and then "/rehber/index.html".
  for (const char* ek : {"", ".html", "/index.html"})
    if (auto d = siteDosyasi(kok, *yol + ek)) return d;
  return std::nullopt;
}

std::optional<std::pair<std::string, std::string>> siteDosyasi(const std::string& kok, std::string_view yol,
                                                                std::size_t en_cok) {
  if (kok.empty() || !yol.starts_with('/')) return std::nullopt;
  std::string_view goreli = yol.substr(1);
  if (goreli.empty()) goreli = "index.html";
  std::vector<std::string_view> parcalar;
  while (true) {
    auto i = goreli.find('/');
    auto p = goreli.substr(0, i);
    if (!parcaGecerli(p)) return std::nullopt;
    parcalar.push_back(p);
    if (i == std::string_view::npos) break;
    goreli = goreli.substr(i + 1);
  }
  // Walk down one segment at a time, never through a link.
  int fd = ::open(kok.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  for (std::size_t i = 0; i < parcalar.size(); ++i) {
    std::string p(parcalar[i]);
    bool son = i + 1 == parcalar.size();
    // O_NOFOLLOW guards only the last component of a path, so opening one segment per call applies
    // it to each of them. Segments before the last must be folders.
    int alt = ::openat(fd, p.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | (son ? 0 : O_DIRECTORY));
    ::close(fd);
    if (alt < 0) return std::nullopt;
    fd = alt;
  }
  struct stat st {};
  // The checks use the open descriptor, so they describe the same file that is read next, even if
  // the name is replaced meanwhile.
  if (::fstat(fd, &st) < 0 || !S_ISREG(st.st_mode) || std::size_t(st.st_size) > en_cok) {
    ::close(fd);
    return std::nullopt;
  }
  std::string icerik(std::size_t(st.st_size), '\0');
  std::size_t okunan = 0;
  while (okunan < icerik.size()) {
    auto k = ::read(fd, icerik.data() + okunan, icerik.size() - okunan);
    // An error or an early end stops the loop, and the content is then cut to the bytes actually
    // read.
    if (k <= 0) break;
    okunan += std::size_t(k);
  }
  ::close(fd);
  icerik.resize(okunan);
  return std::make_pair(std::move(icerik), tur(parcalar.back()));
}

}  // namespace quvana::sunucu
