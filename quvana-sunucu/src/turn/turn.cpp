/*
 * Makes time-limited TURN credentials and loads the secret behind them. turnSirriYukle reads the
 * secret or creates it on first use; turnKimligi puts the expiry into the user name and signs that
 * name with turnImzasi, so the TURN server can check it from the secret alone.
 */
#include "turn/turn.hpp"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <sodium.h>
#include <fcntl.h>
#include <unistd.h>

#include <stdexcept>

namespace quvana::sunucu {

std::string turnImzasi(const std::string& sir, const std::string& metin) {
  unsigned char ozet[EVP_MAX_MD_SIZE];
  unsigned int boy = 0;
  HMAC(EVP_sha1(), sir.data(), static_cast<int>(sir.size()), reinterpret_cast<const unsigned char*>(metin.data()),
       metin.size(), ozet, &boy);
  std::string b64(sodium_base64_ENCODED_LEN(boy, sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(b64.data(), b64.size(), ozet, boy, sodium_base64_VARIANT_ORIGINAL);
  // The encoded length counts a closing zero, which is cut here; a 20-byte SHA-1 digest leaves 28
  // characters.
  b64.resize(b64.find('\0'));
  return b64;
}

nlohmann::json turnKimligi(const TurnAyarlari& ayar, const std::string& uid, std::int64_t simdi) {
  // With simdi 1000 and omur 86400, uid "u1" gets "87400:u1".
  const std::string ad = std::to_string(simdi + ayar.omur) + ":" + uid;
  return {{"urls", nlohmann::json::array({"turn:" + ayar.adres + "?transport=udp"})},
          {"username", ad},
          {"credential", turnImzasi(ayar.sir, ad)}};
}

std::string turnSirriYukle(const std::string& yol) {
  int fd = ::open(yol.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    unsigned char r[32];
    randombytes_buf(r, sizeof r);
    std::string hex(2 * sizeof r + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), r, sizeof r);
    hex.pop_back();
    // Any failed open above leads here, and O_EXCL then refuses an existing file, so an unreadable
    // secret raises an error instead of being replaced.
    int w = ::open(yol.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (w < 0) throw std::runtime_error("TURN sirri yazilamadi: " + yol);
    bool tamam = ::write(w, hex.data(), hex.size()) == static_cast<ssize_t>(hex.size());
    ::close(w);
    if (!tamam) throw std::runtime_error("TURN sirri yazilamadi: " + yol);
    return hex;
  }
  std::string s;
  char b[256];
  // Reading stops once 4096 bytes are held, whatever the file's size.
  for (ssize_t n; (n = ::read(fd, b, sizeof b)) > 0 && s.size() < 4096;) s.append(b, static_cast<std::size_t>(n));
  ::close(fd);
  const auto bas = s.find_first_not_of(" \t\r\n"), son = s.find_last_not_of(" \t\r\n");
  s = bas == std::string::npos ? "" : s.substr(bas, son - bas + 1);
  if (s.size() < 16) throw std::runtime_error("TURN sirri cok kisa: " + yol);
  return s;
}

}  // namespace quvana::sunucu
