/*
 * Carries out a Spotify sign-in on the desktop: a loopback listener takes the browser's redirect,
 * checks its state, exchanges the code for tokens with the PKCE verifier, then answers with a page
 * and an event to the application. SpotifyDinleyici::baslat stores the pending sign-in and opens
 * the port once. A detached thread then serves connections one after another through
 * handle_spotify_callback, reading the pending sign-in under a mutex. spotify_kaydet registers the
 * two commands, one for this flow and one that refreshes tokens directly through
 * spotify_token_request.
 */
#include "spotify_giris.hpp"

#include "http_istemci.hpp"
#include "pencere/komut.hpp"
#include "pencere/pencere.hpp"
#include "yerel_giris.hpp"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <thread>

#ifndef QUVANA_SPOTIFY_TOKEN_ADRESI
#define QUVANA_SPOTIFY_TOKEN_ADRESI ""
#endif

namespace quvana::commands {

using Json = nlohmann::json;
using namespace std::chrono;

namespace {

// Gives -1 for anything that is not a hex digit; 'B' gives 66 - 65 + 10 = 11.
int onaltilik(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A byte 0..255 as the character with that code, in UTF-8.
void latin1_ekle(std::string& r, unsigned char b) {
  if (b < 0x80) {
    r.push_back(char(b));
  } else {
    // Codes from 0x80 up take two bytes: 0xE9 becomes 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
    r.push_back(char(0xC0 | (b >> 6)));
    r.push_back(char(0x80 | (b & 0x3F)));
  }
}

// Enough for text between tags only: quotes pass unchanged, so the result does not fit inside an
// attribute value.
std::string html_kacis(std::string_view s) {
  std::string r;
  for (char c : s) {
    if (c == '&') r += "&amp;";
    else if (c == '<') r += "&lt;";
    else if (c == '>') r += "&gt;";
    else r.push_back(c);
  }
  return r;
}

// tamam: there is a request line to parse; bos: nothing arrived; asiri: the limit was filled
// without a single newline.
enum class Okuma { tamam, bos, asiri };

// Reads until the header block ends (the request line is all that is used), at most
// kSpotifyOkumaSiniri bytes, each read within `okuma` and all before `son`.
Okuma istek_oku(int baglanti, std::string& tampon, milliseconds okuma, steady_clock::time_point son) {
  char parca[1024];
  while (tampon.find("\r\n\r\n") == std::string::npos && tampon.size() < kSpotifyOkumaSiniri) {
    auto kalan = duration_cast<milliseconds>(son - steady_clock::now());
    if (kalan <= milliseconds::zero()) break;
    pollfd p{baglanti, POLLIN, 0};
    int r;
    // Waits for the shorter of the per-read limit and the time left, so a client that sends one
    // byte at a time still ends at son. A signal restarts the wait with the same length.
    do r = ::poll(&p, 1, int(std::min(kalan, okuma).count()));
    while (r < 0 && errno == EINTR);
    if (r <= 0) break;
    ssize_t k;
    do k = ::recv(baglanti, parca, std::min(sizeof parca, kSpotifyOkumaSiniri - tampon.size()), 0);
    while (k < 0 && errno == EINTR);
    if (k <= 0) break;
    tampon.append(parca, std::size_t(k));
  }
  // One newline is enough, even when the headers after it were cut off by the limit or a time-out.
  if (tampon.find('\n') != std::string::npos) return Okuma::tamam;
  if (tampon.size() >= kSpotifyOkumaSiniri) return Okuma::asiri;
  // Whatever arrived before a time-out or the end is the request line.
  return tampon.empty() ? Okuma::bos : Okuma::tamam;
}

// After the answer: let the client read it before the socket goes (closing with unread
// input would reset the connection and lose the page).
void kapat(int baglanti) {
  ::shutdown(baglanti, SHUT_WR);
  // Unread input is thrown away until the client closes, stays quiet for 100 ms, or half a second
  // has passed in all.
  char cop[512];
  const auto son = steady_clock::now() + milliseconds(500);
  while (steady_clock::now() < son) {
    pollfd p{baglanti, POLLIN, 0};
    if (::poll(&p, 1, 100) <= 0) break;
    if (::recv(baglanti, cop, sizeof cop, 0) <= 0) break;
  }
  ::close(baglanti);
}

// Names and values are both percent-encoded, so an & or = inside a value cannot start a new field:
// "a&b" is sent as "a%26b".
std::string form_kodla(CURL* c, const SpotifyAlanlar& alanlar) {
  std::string r;
  for (const auto& [ad, deger] : alanlar) {
    if (!r.empty()) r += '&';
    char* a = curl_easy_escape(c, ad.c_str(), int(ad.size()));
    char* d = curl_easy_escape(c, deger.c_str(), int(deger.size()));
    r += a ? a : "";
    r += '=';
    r += d ? d : "";
    curl_free(a);
    curl_free(d);
  }
  return r;
}

void yay(const SpotifyDinleyici& d, const char* olay, const Json& veri) {
  if (d.ayarlar().yay) d.ayarlar().yay(olay, veri);
}

// The browser gets the failure page in every case; the application gets an event only when
// olay_hatasi is set.
void basarisiz(int baglanti, const SpotifyDinleyici& d, const std::string& mesaj, std::optional<std::string> olay_hatasi) {
  send_html(baglanti, callback_html(false, mesaj));
  if (olay_hatasi) yay(d, "spotify-auth-error", Json{{"error", *olay_hatasi}});
}

}  // namespace

// Plain http is accepted only for loopback hosts. Each of those prefixes includes the ':' or '/'
// after the host, so a longer name that merely begins with "localhost" does not match, and
// something must follow the prefix.
bool spotify_adresi_guvenli(std::string_view adres) {
  auto bas = [&](std::string_view o) { return adres.substr(0, o.size()) == o && adres.size() > o.size(); };
  if (bas("https://")) return true;
  for (std::string_view yerel : {"http://127.0.0.1:", "http://127.0.0.1/", "http://localhost:", "http://localhost/",
                                 "http://[::1]:", "http://[::1]/"})
    if (bas(yerel)) return true;
  return false;
}

// An address that fails the check comes back empty, which both commands report as "not
// configured".
std::string spotify_token_adresi() {
  std::string a = QUVANA_SPOTIFY_TOKEN_ADRESI;
  return spotify_adresi_guvenli(a) ? a : std::string();
}

// Turns + into a space and each %XX pair or raw byte into the character with that code, so the
// result is valid UTF-8 for any input bytes.
std::string spotify_deger_coz(std::string_view s) {
  std::string r;
  for (std::size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    if (c == '+') {
      r.push_back(' ');
    } else if (c == '%') {
      // Missing digits count as 0, so a trailing "%4" gives 0x40, '@'. A pair that is not hex,
      // such as "%zz", is dropped with its percent sign.
      char a = i + 1 < s.size() ? s[i + 1] : '0';
      char b = i + 2 < s.size() ? s[i + 2] : '0';
      i += 2;
      if (onaltilik(a) >= 0 && onaltilik(b) >= 0) latin1_ekle(r, static_cast<unsigned char>(onaltilik(a) * 16 + onaltilik(b)));
    } else {
      latin1_ekle(r, static_cast<unsigned char>(c));
    }
  }
  return r;
}

// Takes the query from the request line: "GET /x?code=abc&state=q HTTP/1.1" gives code=abc and
// state=q. Without a target or a '?' the map is empty. Values are decoded, names are not, and the
// last of a repeated name wins.
std::map<std::string, std::string> spotify_parametreleri(std::string_view istek) {
  std::map<std::string, std::string> r;
  auto satir = istek.substr(0, istek.find('\n'));
  if (!satir.empty() && satir.back() == '\r') satir.remove_suffix(1);
  auto bosluk = satir.find(' ');
  if (bosluk == std::string_view::npos) return r;
  auto hedef = satir.substr(bosluk + 1);
  while (!hedef.empty() && hedef.front() == ' ') hedef.remove_prefix(1);
  hedef = hedef.substr(0, hedef.find(' '));
  auto soru = hedef.find('?');
  if (soru == std::string_view::npos) return r;
  auto sorgu = hedef.substr(soru + 1);
  std::size_t bas = 0;
  // bas may equal the size after a trailing '&'; that last piece has an empty name and is skipped.
  while (bas <= sorgu.size()) {
    auto son = sorgu.find('&', bas);
    auto parca = sorgu.substr(bas, son == std::string_view::npos ? std::string_view::npos : son - bas);
    auto esit = parca.find('=');
    auto ad = parca.substr(0, esit);
    if (!ad.empty())
      r[std::string(ad)] = esit == std::string_view::npos ? std::string() : spotify_deger_coz(parca.substr(esit + 1));
    if (son == std::string_view::npos) break;
    bas = son + 1;
  }
  return r;
}

// Posts the fields as a form and returns either the parsed JSON or a message to show. It blocks
// until the answer or the time limit, so callers run it where waiting is acceptable.
SpotifySonuc spotify_token_request(const std::string& adres, const SpotifyAlanlar& alanlar, milliseconds zaman_asimi) {
  if (!spotify_adresi_guvenli(adres)) return std::string("Spotify'a ulasilamadi: guvenli olmayan adres");
  http::Kol kol = http::yeni_kol(zaman_asimi);
  if (!kol) return std::string("Spotify'a ulasilamadi: HTTP istemcisi kurulamadi");
  CURL* c = kol.get();
  std::string govde = form_kodla(c, alanlar);
  http::Govde y{kSpotifyYanitSiniri};
  http::Basliklar basliklar(curl_slist_append(nullptr, "Content-Type: application/x-www-form-urlencoded"));
  basliklar.reset(curl_slist_append(basliklar.release(), "Accept: application/json"));
  curl_easy_setopt(c, CURLOPT_URL, adres.c_str());
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, basliklar.get());
  // libcurl keeps this pointer without copying the text, so govde must outlive curl_easy_perform.
  curl_easy_setopt(c, CURLOPT_POSTFIELDS, govde.c_str());
  curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE, long(govde.size()));
  // Redirects are not followed, so the code, verifier or refresh token goes to the given address
  // alone.
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
  // Connecting gets at most ten seconds of the whole limit: 4000 ms stays 4000, 30000 ms becomes
  // 10000.
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, long(std::min(zaman_asimi, milliseconds(10000)).count()));
  http::govdeye_yaz(c, y);
  CURLcode r = curl_easy_perform(c);
  long durum = 0;
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &durum);
  const std::string& yanit = y.metin;
  // The transfer result is tested before the status: with no response the status is 0, which would
  // pass the next test.
  if (r != CURLE_OK) return std::string("Spotify'a ulasilamadi: ") + curl_easy_strerror(r);
  if (durum >= 400) return "Spotify " + std::to_string(durum) + ": " + yerel_giris::utf8_kayipli(yanit);
  try {
    return Json::parse(yanit);
  } catch (const std::exception& e) {
    return std::string("Spotify yaniti cozulemedi: ") + e.what();
  }
}

// mesaj is used only on failure and is escaped, since it can hold text from the redirect or from
// the token server.
std::string callback_html(bool basari, std::string_view mesaj) {
  const char* renk = basari ? "#1db954" : "#ef4444";
  std::string r =
      "<!doctype html><html lang=\"tr\"><head><meta charset=\"utf-8\"><title>Quvana &mdash; Spotify</title><style>"
      "body{margin:0;min-height:100vh;display:flex;align-items:center;justify-content:center;background:#0a0a0f;"
      "color:#fff;font-family:system-ui,-apple-system,'Segoe UI',sans-serif}"
      ".kart{max-width:460px;width:90%;padding:48px 40px;border-radius:24px;background:rgba(255,255,255,.04);"
      "border:1px solid rgba(255,255,255,.08);text-align:center;box-sizing:border-box}"
      ".simge{width:72px;height:72px;border-radius:50%;margin:0 auto 24px;display:flex;align-items:center;"
      "justify-content:center;background:";
  r += renk;
  r += "}h1{font-size:22px;font-weight:800;margin:0 0 12px}"
       ".mesaj{font-size:14px;line-height:1.6;color:rgba(255,255,255,.55);word-break:break-word;margin:0 0 20px}"
       ".durum{font-size:13px;font-weight:600;color:";
  r += renk;
  // The service's mark: three arcs in a 24-unit box.
  r += "}</style></head><body><div class=\"kart\"><div class=\"simge\">"
       "<svg width=\"40\" height=\"40\" viewBox=\"0 0 24 24\" fill=\"none\" stroke=\"#000\" stroke-linecap=\"round\">"
       "<path d=\"M5 8.5c4.5-1.5 9.5-1 14 1.2\" stroke-width=\"2.4\"/>"
       "<path d=\"M6 12.3c3.8-1.1 7.8-.7 11.4 1\" stroke-width=\"2\"/>"
       "<path d=\"M7 15.8c3-.8 6-.5 8.8.8\" stroke-width=\"1.6\"/></svg></div><h1>";
  r += basari ? "Spotify Baglantisi" : "Baglanti Kurulamadi";
  r += "</h1><p class=\"mesaj\">";
  r += basari ? std::string("Hesabiniz Quvana'ya baglandi.") : html_kacis(mesaj);
  r += "</p><p class=\"durum\">";
  r += basari ? "Bu sekmeyi kapatabilirsiniz." : "Uygulamaya donup yeniden deneyebilirsiniz.";
  r += "</p></div></body></html>";
  return r;
}

// The status is 200 for failure pages too. The length counts bytes, not characters, as size()
// does.
void send_html(int baglanti, const std::string& govde) {
  yerel_giris::gonder(baglanti, "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " +
                           std::to_string(govde.size()) + "\r\nConnection: close\r\n\r\n" + govde);
}

// Answers one connection but leaves closing it to the acceptor loop. A failure after the query is
// parsed goes through basarisiz.
void handle_spotify_callback(int baglanti, SpotifyDinleyici& d) {
  const auto& a = d.ayarlar();
  std::string tampon;
  auto okuma = istek_oku(baglanti, tampon, a.okuma, steady_clock::now() + a.baglanti);
  if (okuma == Okuma::asiri) {
    // The request line alone fills the read: a cut-off code or state would only fail later.
    yerel_giris::gonder(baglanti, "HTTP/1.1 414 URI Too Long\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    return;
  }
  auto p = spotify_parametreleri(yerel_giris::utf8_kayipli(tampon));
  // Requests without a query, such as a browser asking for an icon, and connections that sent
  // nothing end here without an event.
  if (p.empty()) {
    yerel_giris::gonder(baglanti, "HTTP/1.1 204 No Content\r\nContent-Length: 0\r\n\r\n");
    return;
  }
  if (auto e = p.find("error"); e != p.end()) return basarisiz(baglanti, d, e->second, e->second);
  auto kod = p.find("code");
  if (kod == p.end()) return basarisiz(baglanti, d, "Yanitta yetkilendirme kodu yok", std::nullopt);
  // This is a copy, so a baslat call during the exchange cannot change the verifier being used.
  // With nothing pending the state check is skipped, and the branch below fails before any token
  // request.
  auto bekleyen = d.bekleyen();
  if (bekleyen) {
    auto s = p.find("state");
    if (s == p.end() || s->second != bekleyen->state)
      return basarisiz(baglanti, d, "Dogrulama kodu eslesmedi", std::string("state uyusmadi"));
  }
  std::string hata;
  if (!bekleyen) {
    hata = "PKCE bilgisi bulunamadi";
  } else {
    // OAuth requires redirect_uri to equal the one in the authorization request, and the server
    // checks code_verifier against the challenge sent there.
    auto r = spotify_token_request(a.token_adresi,
                                   {{"grant_type", "authorization_code"},
                                    {"code", kod->second},
                                    {"redirect_uri", kSpotifyYonlendirme},
                                    {"client_id", bekleyen->client_id},
                                    {"code_verifier", bekleyen->code_verifier}},
                                   a.istek);
    if (auto* j = std::get_if<Json>(&r)) {
      // The browser learns only that it worked; the tokens travel in the event.
      send_html(baglanti, callback_html(true, ""));
      yay(d, "spotify-token-received", *j);
      return;
    }
    hata = std::get<std::string>(r);
  }
  std::printf("Spotify token degisimi basarisiz: %s\n", hata.c_str());
  std::fflush(stdout);
  basarisiz(baglanti, d, hata, hata);
}

// The loop has no exit, so the thread lasts until the process ends, and its shared_ptr keeps the
// SpotifyDinleyici alive as long. With one thread, a slow client or token exchange delays the next
// connection.
void spawn_spotify_acceptor(int dinleyici, std::shared_ptr<SpotifyDinleyici> d) {
  std::thread([dinleyici, d = std::move(d)] {
    for (;;) {
      int b = ::accept4(dinleyici, nullptr, nullptr, SOCK_CLOEXEC);
      if (b < 0) {
        // Errors such as running out of descriptors would repeat at once, so the pause keeps the
        // loop from spinning. An interrupted or aborted accept is retried directly.
        if (errno != EINTR && errno != ECONNABORTED) std::this_thread::sleep_for(milliseconds(50));
        continue;
      }
      // The read limit serves for writes too, split into seconds and microseconds: 1500 ms becomes
      // 1 and 500000.
      timeval yazma{long(d->ayarlar().okuma.count() / 1000), long(d->ayarlar().okuma.count() % 1000) * 1000};
      ::setsockopt(b, SOL_SOCKET, SO_SNDTIMEO, &yazma, sizeof yazma);
      handle_spotify_callback(b, *d);
      kapat(b);
    }
  }).detach();
}

std::optional<SpotifyBekleyen> SpotifyDinleyici::bekleyen() {
  std::lock_guard k(bekleyen_kilidi_);
  return bekleyen_;
}

// Returns nothing on success and a message on failure. The pending sign-in is stored first, so a
// call while the port is already open still replaces the state and verifier. The object must be
// owned by a shared_ptr, as shared_from_this is used below.
std::optional<std::string> SpotifyDinleyici::baslat(SpotifyBekleyen b) {
  {
    std::lock_guard k(bekleyen_kilidi_);
    bekleyen_ = std::move(b);
  }
  // Held through the whole set-up so that two calls cannot both bind. It is separate from the
  // other mutex, which the acceptor thread needs for each code it receives.
  std::lock_guard k(dinleme_kilidi_);
  if (dinliyor_) return std::nullopt;
  auto hata = [this](int s) {
    // Read before close, which may overwrite errno.
    std::string m = std::strerror(errno);
    if (s >= 0) ::close(s);
    return std::optional<std::string>("Port " + std::to_string(ayar_.port) + " acilamadi: " + m);
  };
  int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (s < 0) return hata(-1);
  int evet = 1;
  ::setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &evet, sizeof evet);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(ayar_.port);
  // Bound to loopback, so other machines cannot connect.
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) < 0 || ::listen(s, 16) < 0) return hata(s);
  socklen_t boy = sizeof a;
  // Asks for the port really bound, which differs from the setting when that is 0 and the system
  // picks one.
  if (::getsockname(s, reinterpret_cast<sockaddr*>(&a), &boy) < 0) return hata(s);
  bagli_port_ = ntohs(a.sin_port);
  // Set only after every step that can return an error, so a later call tries again after a
  // failure.
  dinliyor_ = true;
  std::printf("Spotify giris dinleyicisi calisiyor: http://127.0.0.1:%u\n", unsigned(bagli_port_));
  std::fflush(stdout);
  spawn_spotify_acceptor(s, shared_from_this());
  return std::nullopt;
}

namespace {

constexpr const char* kAyarsiz = "Spotify baglantisi bu surumde ayarlanmamis (token adresi yok)";

// Built once, on first use, and shared by later calls. The running application is looked up at
// each event, so an event with no instance is dropped.
std::shared_ptr<SpotifyDinleyici> uygulama_dinleyicisi() {
  static std::shared_ptr<SpotifyDinleyici> d = [] {
    SpotifyAyarlari a;
    a.token_adresi = spotify_token_adresi();
    a.yay = [](const std::string& olay, const Json& veri) {
      if (auto* u = pencere::Uygulama::ornek()) u->yay(olay, veri);
    };
    return std::make_shared<SpotifyDinleyici>(std::move(a));
  }();
  return d;
}

}  // namespace

void spotify_kaydet(pencere::KomutTablosu& t) {
  using pencere::Cevap;
  using pencere::gerekli;
  using pencere::Istek;
  // Needs neither the listener nor a pending sign-in: the token server's JSON goes back as the
  // command's own reply.
  t.ekle("spotify_refresh_token", pencere::Tur::esyok, [](Istek& i) {
    auto istemci = gerekli<std::string>(i, "clientId");
    auto yenileme = gerekli<std::string>(i, "refreshToken");
    auto adres = spotify_token_adresi();
    if (adres.empty()) return Cevap::hatali(kAyarsiz);
    auto r = spotify_token_request(adres, {{"grant_type", "refresh_token"}, {"refresh_token", yenileme}, {"client_id", istemci}});
    if (auto* j = std::get_if<Json>(&r)) return Cevap::tamam(*j);
    return Cevap::hatali(std::get<std::string>(r));
  });
  // Replies once the port is listening, not when the user has signed in; the outcome comes later
  // as spotify-token-received or spotify-auth-error. The address is checked first, so no port is
  // opened without one.
  t.ekle("start_spotify_oauth_server", pencere::Tur::esyok, [](Istek& i) {
    SpotifyBekleyen b{gerekli<std::string>(i, "clientId"), gerekli<std::string>(i, "codeVerifier"),
                      gerekli<std::string>(i, "state")};
    if (spotify_token_adresi().empty()) return Cevap::hatali(kAyarsiz);
    if (auto hata = uygulama_dinleyicisi()->baslat(std::move(b))) return Cevap::hatali(*hata);
    return Cevap::tamam();
  });
}

}  // namespace quvana::commands
