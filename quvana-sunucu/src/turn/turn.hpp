// Time-limited TURN credentials in coturn's REST scheme (use-auth-secret /
// static-auth-secret): user name "<expiry unix>:<uid>", password
// base64(HMAC-SHA1(shared secret, user name)). The TURN server checks them with
// the same secret and refuses them after the expiry; nothing is stored per user.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

namespace quvana::sunucu {

struct TurnAyarlari {
  std::string adres;           // "host:port" of the TURN server; empty = none
  std::string sir;             // shared with the TURN server; never logged
  std::int64_t omur = 86400;   // s a credential stays valid
};

// base64(HMAC-SHA1(sir, metin)).
std::string turnImzasi(const std::string& sir, const std::string& metin);

// One ICE server entry {urls, username, credential} for uid, valid until simdi + omur.
nlohmann::json turnKimligi(const TurnAyarlari& ayar, const std::string& uid, std::int64_t simdi);

}  // namespace quvana::sunucu

namespace quvana::sunucu {

// The shared secret from its file (surrounding blanks dropped); a missing file is made
// with 32 random bytes as hex text (0600), so the TURN server's configuration can take
// the same text. Throws when the file cannot be read or holds fewer than 16 characters.
std::string turnSirriYukle(const std::string& yol);

}  // namespace quvana::sunucu
