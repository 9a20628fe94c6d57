// The local sign-in listener: a short-lived HTTP/1.1 server on the loopback interface
// that a sign-in page in the system browser hands the user's tokens to. One connection
// at a time, one request per connection, every answer closes the connection.
#pragma once
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quvana::yerel_giris {

using Basliklar = std::vector<std::pair<std::string, std::string>>;

struct Istek {
  std::string yontem;
  std::string hedef;
  Basliklar basliklar;
  std::string govde;
};

struct Yanit {
  std::string govde;
  std::optional<std::string> cors;  // always "*" when present
  std::string tur;
  std::uint16_t kod = 404;
};

// Owned by the listener thread.
struct Durum {
  std::string durum;  // the pairing value
  std::optional<std::pair<std::string, std::string>> jetonlar;  // id token, access token
  bool bitti = false;
};

inline constexpr std::size_t kParca = 4096;
inline constexpr std::size_t kSinir = 65536;
inline constexpr std::size_t kDurumEnAz = 32;
inline constexpr std::chrono::seconds kOkumaSuresi{5};
// A client that trickles bytes would hold the only connection slot for as long as
// every read stays under the read limit; the whole request must arrive within this.
inline constexpr std::chrono::seconds kBaglantiSuresi{15};
inline constexpr std::chrono::seconds kOmur{600};

// Reads up to n bytes: the count, 0 at end of stream, negative on error or timeout.
using Kaynak = std::function<long(char* tampon, std::size_t n)>;

std::optional<Istek> oku(const Kaynak& kaynak);
// Reads from a connected socket, each read within kOkumaSuresi and all before `son`.
std::optional<Istek> oku(int baglanti, std::chrono::steady_clock::time_point son);
Yanit isle(const Istek& istek, Durum& durum);
std::string yanit_metni(const Yanit& y);
void yaz(int baglanti, const Yanit& y);
// Writes all of m (errors end it quietly).
void gonder(int baglanti, std::string_view m);

std::string html(std::string_view baslik, std::string_view mesaj);
std::optional<std::string> baslik(const Basliklar& b, std::string_view ad);
std::string yuzde_coz(std::string_view metin);
std::vector<std::pair<std::string, std::string>> form_coz(std::string_view govde);
std::string json_metin(std::string_view metin);
// Bytes as UTF-8, invalid sequences replaced by U+FFFD.
std::string utf8_kayipli(std::string_view bayt);
bool esit(std::string_view a, std::string_view b);

// Starts a listener on 127.0.0.1:port (0 = any free port) and returns the bound port.
// Throws std::invalid_argument("durum degeri cok kisa") for a short pairing value and
// std::system_error when the socket cannot be set up.
std::uint16_t baslat(const std::string& durum, std::uint16_t port);

}  // namespace quvana::yerel_giris
