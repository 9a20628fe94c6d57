/*
 * Runs a small HTTP listener on loopback that takes sign-in tokens from a form post and hands them
 * to a client that knows the same pairing value. baslat opens the socket and starts dinle on a
 * detached thread, which serves one connection at a time: oku reads the request, isle routes it,
 * yaz sends the answer. The Durum belongs to that thread alone, so it needs no lock. Request text
 * is turned into valid UTF-8 before it is split or stored. Handing out the tokens, or reaching
 * kOmur, ends the loop.
 */
#include "yerel_giris.hpp"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <stdexcept>
#include <system_error>
#include <thread>

namespace quvana::yerel_giris {

namespace {

// The length of four matters to oku, which steps back three bytes to find a marker split between
// two reads.
constexpr std::string_view kBosSatir = "\r\n\r\n";

std::string_view kirp(std::string_view s) {
  auto bosluk = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; };
  while (!s.empty() && bosluk(s.front())) s.remove_prefix(1);
  while (!s.empty() && bosluk(s.back())) s.remove_suffix(1);
  return s;
}

char kucuk(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

int onaltilik(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A missing, empty or malformed length ("abc", "-1", "3 x") counts as 0. Anything above kSinir,
// including a number too big for 64 bits, is cut to kSinir, which bounds how long oku keeps
// waiting for a body.
std::size_t govde_boyu(const Basliklar& b) {
  auto d = baslik(b, "Content-Length");
  if (!d || d->empty()) return 0;
  std::uint64_t n = 0;
  auto [son, hata] = std::from_chars(d->data(), d->data() + d->size(), n);
  if (hata == std::errc::result_out_of_range) return kSinir;
  if (hata != std::errc() || son != d->data() + d->size()) return 0;
  return n > kSinir ? kSinir : std::size_t(n);
}

Yanit sayfa(std::uint16_t kod, std::string_view baslik_, std::string_view mesaj) {
  return {html(baslik_, mesaj), std::nullopt, "text/html; charset=utf-8", kod};
}

// Codes without a case read as "Not Found", so a new status in isle needs its own line here.
const char* neden(std::uint16_t kod) {
  switch (kod) {
    case 200: return "OK";
    case 204: return "No Content";
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    default: return "Not Found";
  }
}

}  // namespace

// Copies well-formed sequences and puts U+FFFD in place of the rest; the result can be longer than
// the input.
std::string utf8_kayipli(std::string_view s) {
  std::string r;
  r.reserve(s.size());
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  std::size_t n = s.size(), i = 0;
  while (i < n) {
    unsigned char c = p[i];
    if (c < 0x80) {
      r.push_back(char(c));
      ++i;
      continue;
    }
    std::size_t boy = 0;
    // Limits for the second byte alone. The narrowed ones reject overlong forms (E0 80, F0 80),
    // surrogates (ED A0) and values above U+10FFFF (F4 90).
    unsigned char alt = 0x80, ust = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) boy = 2;
    else if (c >= 0xE0 && c <= 0xEF) {
      boy = 3;
      if (c == 0xE0) alt = 0xA0;
      if (c == 0xED) ust = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      boy = 4;
      if (c == 0xF0) alt = 0x90;
      if (c == 0xF4) ust = 0x8F;
    }
    // The longest valid prefix of a sequence becomes one replacement character.
    std::size_t j = 1;
    if (boy) {
      for (; j < boy && i + j < n; ++j) {
        unsigned char d = p[i + j];
        unsigned char a = j == 1 ? alt : 0x80, u = j == 1 ? ust : 0xBF;
        if (d < a || d > u) break;
      }
    }
    // E2 82 at the end of input stops with j = 2 and gives one replacement. In ED A0 80 the A0
    // exceeds 9F, so j stays 1 and each of the three bytes gets its own.
    if (boy && j == boy) {
      r.append(s.substr(i, boy));
    } else {
      r.append("\xEF\xBF\xBD");
    }
    i += j;
  }
  return r;
}

// ASCII case is ignored and the first matching header wins.
std::optional<std::string> baslik(const Basliklar& b, std::string_view ad) {
  for (const auto& [a, d] : b) {
    if (a.size() != ad.size()) continue;
    bool ayni = true;
    for (std::size_t i = 0; i < a.size() && ayni; ++i) ayni = kucuk(a[i]) == kucuk(ad[i]);
    if (ayni) return d;
  }
  return std::nullopt;
}

// An incomplete or non-hex escape stays as written: in "%2" there is no second digit, so the "%"
// and the "2" are copied.
std::string yuzde_coz(std::string_view s) {
  std::string r;
  r.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    if (c == '+') {
      r.push_back(' ');
    } else if (c == '%' && i + 2 < s.size() && onaltilik(s[i + 1]) >= 0 && onaltilik(s[i + 2]) >= 0) {
      r.push_back(char(onaltilik(s[i + 1]) * 16 + onaltilik(s[i + 2])));
      i += 2;
    } else {
      r.push_back(c);
    }
  }
  // Repair has to wait until all escapes are bytes: %C3%A7 is one character, but each half alone
  // would be replaced.
  return utf8_kayipli(r);
}

// Splitting comes before decoding, so an escaped %26 or %3D stays inside its value. Only the first
// "=" divides a pair: "c=x=y" gives "c" and "x=y". Empty input yields one pair of empty strings.
std::vector<std::pair<std::string, std::string>> form_coz(std::string_view govde) {
  std::vector<std::pair<std::string, std::string>> r;
  std::size_t bas = 0;
  while (true) {
    auto son = govde.find('&', bas);
    auto parca = govde.substr(bas, son == std::string_view::npos ? std::string_view::npos : son - bas);
    auto esittir = parca.find('=');
    if (esittir == std::string_view::npos) r.emplace_back(yuzde_coz(parca), "");
    else r.emplace_back(yuzde_coz(parca.substr(0, esittir)), yuzde_coz(parca.substr(esittir + 1)));
    if (son == std::string_view::npos) break;
    bas = son + 1;
  }
  return r;
}

// Bytes from 0x20 up, other than quote and backslash, pass unchanged, so the input must already be
// UTF-8. The unsigned cast keeps bytes such as 0xC3 from looking negative and being escaped.
std::string json_metin(std::string_view s) {
  std::string r = "\"";
  for (char c : s) {
    if (c == '"') r += "\\\"";
    else if (c == '\\') r += "\\\\";
    else if (static_cast<unsigned char>(c) < 0x20) {
      char b[8];
      std::snprintf(b, sizeof b, "\\u%04x", static_cast<unsigned char>(c));
      r += b;
    } else r.push_back(c);
  }
  return r + "\"";
}

// Both arguments enter the markup unescaped, so pass fixed text, as isle does through sayfa, or
// escape it first.
std::string html(std::string_view b, std::string_view m) {
  std::string r =
      "<!doctype html><html lang=\"tr\"><head><meta charset=\"utf-8\"><title>Quvana</title><style>"
      "body{background:#0b0a09;color:#d9cfbf;font-family:Segoe UI,system-ui,sans-serif;display:flex;"
      "align-items:center;justify-content:center;height:100vh;margin:0}div{text-align:center;max-width:420px}"
      "h1{color:#f5a524;font-weight:600;font-size:22px}p{color:#9a917f;font-size:14px;line-height:1.5}"
      "</style></head><body><div><h1>";
  r.append(b);
  r += "</h1><p>";
  r.append(m);
  r += "</p></div></body></html>";
  return r;
}

// Differences are gathered over the full length instead of stopping at the first, so the work does
// not show where a guess went wrong. Unequal lengths return at once.
bool esit(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  unsigned char fark = 0;
  for (std::size_t i = 0; i < a.size(); ++i) fark |= static_cast<unsigned char>(a[i] ^ b[i]);
  return fark == 0;
}

std::optional<Istek> oku(const Kaynak& kaynak) {
  std::string tampon;
  char parca[kParca];
  std::size_t blok_sonu = std::string::npos;
  while (blok_sonu == std::string::npos) {
    long n = kaynak(parca, sizeof parca);
    // End of input before the blank line drops the request just as an error does.
    if (n <= 0) return std::nullopt;
    std::size_t eski = tampon.size();
    tampon.append(parca, std::size_t(n));
    // Search only the new bytes and the three before them.
    auto bul = tampon.find(kBosSatir, eski >= 3 ? eski - 3 : 0);
    if (bul != std::string::npos) blok_sonu = bul + kBosSatir.size();
    else if (tampon.size() > kSinir) return std::nullopt;
  }
  // blok_sonu is an offset into the raw tampon. Repair can change the length of blok, so the body
  // is later cut from tampon, not from here.
  std::string blok = utf8_kayipli(std::string_view(tampon).substr(0, blok_sonu));
  std::string_view b = blok;
  auto satir_sonu = b.find("\r\n");
  std::string_view ilk = b.substr(0, satir_sonu);
  auto bosluk = ilk.find(' ');
  if (bosluk == std::string_view::npos) return std::nullopt;
  Istek r;
  r.yontem = std::string(ilk.substr(0, bosluk));
  auto hedef = ilk.substr(bosluk + 1);
  r.hedef = std::string(hedef.substr(0, hedef.find(' ')));
  std::size_t konum = satir_sonu + 2;
  // Lines without a colon or a name are skipped, which also disposes of the blank line that closes
  // the block.
  while (konum < b.size()) {
    auto son = b.find("\r\n", konum);
    if (son == std::string_view::npos) son = b.size();
    auto satir = b.substr(konum, son - konum);
    konum = son + 2;
    auto iki_nokta = satir.find(':');
    if (iki_nokta == std::string_view::npos) continue;
    auto ad = kirp(satir.substr(0, iki_nokta));
    if (ad.empty()) continue;
    r.basliklar.emplace_back(std::string(ad), std::string(kirp(satir.substr(iki_nokta + 1))));
  }
  std::size_t boy = govde_boyu(r.basliklar);
  // Here an early end of input keeps the short body, while an error still drops the request.
  while (tampon.size() - blok_sonu < boy) {
    long n = kaynak(parca, sizeof parca);
    if (n == 0) break;
    if (n < 0) return std::nullopt;
    tampon.append(parca, std::size_t(n));
  }
  // Takes all that arrived after the block, even past Content-Length.
  r.govde = utf8_kayipli(std::string_view(tampon).substr(blok_sonu));
  return r;
}

// son limits the whole request and kOkumaSuresi each wait, so a client sending a byte at a time
// still runs out of time. Timeouts return -1, which makes the reader above give up; a closed peer
// returns 0.
std::optional<Istek> oku(int baglanti, std::chrono::steady_clock::time_point son) {
  using namespace std::chrono;
  return oku([&](char* t, std::size_t n) -> long {
    auto kalan = duration_cast<milliseconds>(son - steady_clock::now());
    if (kalan <= milliseconds::zero()) return -1;
    pollfd p{baglanti, POLLIN, 0};
    int r;
    do r = ::poll(&p, 1, int(std::min<milliseconds>(kalan, kOkumaSuresi).count()));
    while (r < 0 && errno == EINTR);
    if (r <= 0) return -1;
    ssize_t k;
    do k = ::recv(baglanti, t, n, 0);
    while (k < 0 && errno == EINTR);
    return long(k);
  });
}

Yanit isle(const Istek& i, Durum& d) {
  const std::string yol = i.hedef.substr(0, i.hedef.find('?'));
  if (i.yontem == "OPTIONS") return {"", "*", "text/plain", 204};
  if (i.yontem == "GET" && yol == "/durum") return {"", "*", "text/plain", 204};
  if (i.yontem == "GET" && yol == "/sonuc") {
    auto h = baslik(i.basliklar, "X-Quvana-Durum");
    // The pairing check precedes the look at jetonlar, so a caller without the value cannot tell
    // whether tokens have arrived.
    if (!h || !esit(*h, d.durum)) return {"{}", "*", "application/json", 403};
    if (!d.jetonlar) return {"", "*", "application/json", 204};
    // dinle tests this flag after the answer has been written and the connection closed.
    d.bitti = true;
    return {"{\"idToken\":" + json_metin(d.jetonlar->first) + ",\"accessToken\":" + json_metin(d.jetonlar->second) + "}",
            "*", "application/json", 200};
  }
  if (i.yontem == "POST" && yol == "/giris") {
    auto form = form_coz(i.govde);
    // The first pair of a name decides; later duplicates are ignored.
    auto deger = [&](std::string_view ad) -> std::optional<std::string> {
      for (auto& [a, v] : form)
        if (a == ad) return v;
      return std::nullopt;
    };
    auto durum = deger("durum");
    if (!durum || !esit(*durum, d.durum))
      return sayfa(403, "Giriş eşleşmedi", "Bu giriş isteği bu uygulamaya ait değil. Uygulamadan yeniden dene.");
    auto id = deger("idToken").value_or(""), erisim = deger("accessToken").value_or("");
    // One token is enough; the missing one is stored as an empty string.
    if (id.empty() && erisim.empty())
      return sayfa(400, "Giriş tamamlanamadı", "Kimlik bilgisi eksik geldi. Uygulamadan yeniden dene.");
    // A later valid post replaces tokens not yet collected.
    d.jetonlar = std::make_pair(std::move(id), std::move(erisim));
    return sayfa(200, "Giriş tamamlandı",
                 "Quvana uygulamasına geç; giriş orada açıldı. Bu sekmeyi kapatabilirsin, sitede devam etmene gerek yok.");
  }
  return {"", std::nullopt, "text/plain", 404};
}

std::string yanit_metni(const Yanit& y) {
  std::string r = "HTTP/1.1 " + std::to_string(y.kod) + " " + neden(y.kod) + "\r\n";
  r += "Content-Type: " + y.tur + "\r\n";
  r += "Content-Length: " + std::to_string(y.govde.size()) + "\r\n";
  r += "Cache-Control: no-store\r\nConnection: close\r\n";
  if (y.cors) {
    r += "Access-Control-Allow-Origin: " + *y.cors + "\r\n";
    r += "Access-Control-Allow-Methods: GET, POST, OPTIONS\r\n";
    r += "Access-Control-Allow-Headers: X-Quvana-Durum, Content-Type\r\n";
    r += "Access-Control-Allow-Private-Network: true\r\n";
  }
  r += "\r\n";
  return r + y.govde;
}

// Continues after partial sends. MSG_NOSIGNAL turns a vanished peer into an error instead of a
// SIGPIPE that could end the process; errors and send timeouts abandon the rest silently.
void gonder(int baglanti, std::string_view m) {
  std::size_t gonderilen = 0;
  while (gonderilen < m.size()) {
    ssize_t k = ::send(baglanti, m.data() + gonderilen, m.size() - gonderilen, MSG_NOSIGNAL);
    if (k < 0 && errno == EINTR) continue;
    if (k <= 0) return;
    gonderilen += std::size_t(k);
  }
}

void yaz(int baglanti, const Yanit& y) { gonder(baglanti, yanit_metni(y)); }

namespace {

// Takes over the listening socket and closes it on exit. kOmur is checked between connections, so
// an exchange in progress may finish past it.
void dinle(int dinleyici, Durum durum) {
  using namespace std::chrono;
  const auto son = steady_clock::now() + kOmur;
  while (!durum.bitti && steady_clock::now() < son) {
    int b = ::accept4(dinleyici, nullptr, nullptr, SOCK_CLOEXEC);
    // The listener does not block, so having no client waiting lands here too; the pause avoids
    // spinning while the loop still notices kOmur.
    if (b < 0) {
      std::this_thread::sleep_for(milliseconds(50));
      continue;
    }
    // Accepted sockets start blocking; a slow reader of the answer must not hold the loop either.
    timeval yaz_suresi{long(kOkumaSuresi.count()), 0};
    ::setsockopt(b, SOL_SOCKET, SO_SNDTIMEO, &yaz_suresi, sizeof yaz_suresi);
    if (auto istek = oku(b, steady_clock::now() + kBaglantiSuresi)) yaz(b, isle(*istek, durum));
    ::close(b);
  }
  ::close(dinleyici);
}

[[noreturn]] void sistem_hatasi(int dinleyici, const char* ne) {
  // Saved first because close may overwrite errno.
  int e = errno;
  if (dinleyici >= 0) ::close(dinleyici);
  throw std::system_error(e, std::generic_category(), ne);
}

}  // namespace

// Setup happens on the caller's thread, so a busy port reaches the caller as an exception. Clients
// may connect as soon as this returns, since the socket is already listening.
std::uint16_t baslat(const std::string& durum, std::uint16_t port) {
  if (durum.size() < kDurumEnAz) throw std::invalid_argument("durum degeri cok kisa");
  int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (s < 0) sistem_hatasi(-1, "socket");
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(port);
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) < 0) sistem_hatasi(s, "bind");
  if (::listen(s, 16) < 0) sistem_hatasi(s, "listen");
  socklen_t boy = sizeof a;
  // With port 0 the system picks one; this reads back the real number to return.
  if (::getsockname(s, reinterpret_cast<sockaddr*>(&a), &boy) < 0) sistem_hatasi(s, "getsockname");
  int bayrak = ::fcntl(s, F_GETFL);
  if (bayrak < 0 || ::fcntl(s, F_SETFL, bayrak | O_NONBLOCK) < 0) sistem_hatasi(s, "fcntl");
  std::thread(dinle, s, Durum{durum, std::nullopt, false}).detach();
  return ntohs(a.sin_port);
}

}  // namespace quvana::yerel_giris
