/*
 * Checks a detached minisign signature in two steps: first the signature over the data, then the
 * global signature over that signature plus the trusted comment. Key and signature text take the
 * same path: metin undoes an optional base64 wrapping, satirlar cuts lines and b64 decodes one
 * line to bytes. The decoded key and first signature each begin with a two-byte algorithm mark and
 * an eight-byte key number. No state is kept between calls; a failure comes back as text and
 * success as nullopt.
 */
#include "guncelleme/minisign.hpp"

#include <sodium.h>

#include <array>
#include <cstring>
#include <vector>

namespace quvana::guncelleme {

namespace {

using Bayt = std::vector<unsigned char>;

std::optional<Bayt> b64(std::string_view s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ')) s.remove_suffix(1);
  // Room for the decoded bytes plus slack for a partial last group: a key line of 56 characters
  // gets 45 bytes and uses 42.
  Bayt b(s.size() / 4 * 3 + 3);
  std::size_t n = 0;
  if (sodium_base642bin(b.data(), b.size(), s.data(), s.size(), nullptr, &n, nullptr,
                        sodium_base64_VARIANT_ORIGINAL) != 0)
    return std::nullopt;
  b.resize(n);
  return b;
}

// An empty line in the middle is kept, so indexes stay those of the file; a final newline adds no
// extra line.
std::vector<std::string> satirlar(std::string_view s) {
  std::vector<std::string> v;
  while (!s.empty()) {
    auto i = s.find('\n');
    std::string satir(s.substr(0, i));
    if (!satir.empty() && satir.back() == '\r') satir.pop_back();
    v.push_back(std::move(satir));
    if (i == std::string_view::npos) break;
    s.remove_prefix(i + 1);
  }
  return v;
}

// A file's text given as itself or as base64 of itself.
std::string metin(std::string_view s) {
  if (s.find("untrusted comment:") != std::string_view::npos) return std::string(s);
  auto b = b64(s);
  if (b && std::string_view(reinterpret_cast<const char*>(b->data()), b->size()).starts_with("untrusted comment:"))
    return std::string(b->begin(), b->end());
  return std::string(s);
}

struct Anahtar {
  std::array<unsigned char, 8> no{};
  std::array<unsigned char, crypto_sign_PUBLICKEYBYTES> pk{};
};

std::optional<Anahtar> anahtar_oku(std::string_view s) {
  auto t = metin(s);
  auto v = satirlar(t);
  // The key line: the second line of the file, or the only one.
  std::string satir = v.size() >= 2 && v[0].starts_with("untrusted comment:") ? v[1] : (v.empty() ? "" : v[0]);
  auto b = b64(satir);
  // 2 + 8 + 32 = 42 bytes. The size is tested first, so the indexing here and the copies below
  // stay in range.
  if (!b || b->size() != 2 + 8 + crypto_sign_PUBLICKEYBYTES || (*b)[0] != 'E' || (*b)[1] != 'd') return std::nullopt;
  Anahtar a;
  std::memcpy(a.no.data(), b->data() + 2, 8);
  std::memcpy(a.pk.data(), b->data() + 10, a.pk.size());
  return a;
}

}  // namespace

bool anahtar_gecerli_mi(std::string_view anahtar) { return anahtar_oku(anahtar).has_value(); }

std::optional<std::string> imza_dogrula(std::string_view anahtar, std::string_view imza, std::string_view veri) {
  if (sodium_init() < 0) return "libsodium could not be initialised";
  auto a = anahtar_oku(anahtar);
  if (!a) return "the public key is not a minisign key";
  auto v = satirlar(metin(imza));
  if (v.size() < 4 || !v[0].starts_with("untrusted comment:") || !v[2].starts_with("trusted comment: "))
    return "the signature is not a minisign signature";
  auto s = b64(v[1]);
  auto genel = b64(v[3]);
  if (!s || s->size() != 2 + 8 + crypto_sign_BYTES || !genel || genel->size() != crypto_sign_BYTES)
    return "the signature is not a minisign signature";
  bool ozetli = (*s)[0] == 'E' && (*s)[1] == 'D';
  if (!ozetli && !((*s)[0] == 'E' && (*s)[1] == 'd')) return "the signature uses an unknown algorithm";
  // Comparing key numbers first gives a foreign key its own message; a matching number alone
  // proves nothing.
  if (std::memcmp(s->data() + 2, a->no.data(), 8) != 0) return "the signature was made with another key";
  const unsigned char* sig = s->data() + 10;
  // The prehashed form signs the BLAKE2b-512 digest of the data.
  std::array<unsigned char, crypto_generichash_BYTES_MAX> ozet{};
  const unsigned char* m = reinterpret_cast<const unsigned char*>(veri.data());
  std::size_t mn = veri.size();
  if (ozetli) {
    crypto_generichash(ozet.data(), ozet.size(), m, mn, nullptr, 0);
    m = ozet.data();
    mn = ozet.size();
  }
  if (crypto_sign_verify_detached(sig, m, mn, a->pk.data()) != 0) return "the signature does not match the data";
  // The trusted comment is signed together with the signature.
  std::string yorum = v[2].substr(std::strlen("trusted comment: "));
  // The signed bytes are the signature without its 10-byte head, then the comment without its
  // prefix and line end.
  Bayt g(sig, sig + crypto_sign_BYTES);
  g.insert(g.end(), yorum.begin(), yorum.end());
  if (crypto_sign_verify_detached(genel->data(), g.data(), g.size(), a->pk.data()) != 0)
    return "the signature's trusted comment was altered";
  return std::nullopt;
}

}  // namespace quvana::guncelleme
