/*
 * Seals and opens datagrams with ChaCha20-Poly1305 and turns the plaintext message kinds into
 * bytes and back. A frame is 4 magic bytes, a 4-byte prefix, an 8-byte counter, then ciphertext
 * and tag, with integers in little-endian order. Sifreleyici writes that header and advances the
 * counter; Cozucu checks the magic, authenticates the frame and only then asks its replay window
 * about the counter. The opened plaintext is what the readers in mesaj parse, and they return
 * nothing for input of the wrong size or kind.
 */
#include "sifre.hpp"

#include <sodium.h>

#include <cstring>
#include <stdexcept>

namespace sifre {
namespace {

struct SodyumHazir {
  SodyumHazir() {
    // sodium_init returns 1 when the library was already set up, so only negative values are
    // failures.
    if (sodium_init() < 0) throw std::runtime_error("libsodium acilamadi");
  }
};

// The static local makes initialisation run once even with several threads; if it throws, the next
// call tries again.
void sodyum() { static SodyumHazir hazir; }

// Writes the low n bytes, lowest first: 0x1234 with n = 2 becomes 34 12. Higher bits are dropped.
void le_yaz(std::uint8_t* p, std::uint64_t v, int n) {
  for (int i = 0; i < n; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

std::uint64_t le_oku(const std::uint8_t* p, int n) {
  std::uint64_t v = 0;
  for (int i = 0; i < n; ++i) v |= std::uint64_t(p[i]) << (8 * i);
  return v;
}

bool bosluk(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

}  // namespace

// onek and sayac together form the nonce, which must not repeat under one key. Another sealer with
// the same key needs a different onek or a counter range not yet used.
Sifreleyici::Sifreleyici(const Anahtar& anahtar, std::uint32_t onek, std::uint64_t sayac,
                         std::array<std::uint8_t, 4> sihir)
    : anahtar_(anahtar), sayac_(sayac), sihir_(sihir), onek_(onek) {
  sodyum();
}

Sifreleyici::~Sifreleyici() { sodium_memzero(anahtar_.data(), anahtar_.size()); }

std::vector<std::uint8_t> Sifreleyici::paketle(Bayt acik) {
  std::vector<std::uint8_t> cikti;
  paketle(acik, cikti);
  return cikti;
}

// acik must not point into cikti: the resize may move that storage, and the header is written over
// its start.
void Sifreleyici::paketle(Bayt acik, std::vector<std::uint8_t>& cikti) {
  const std::uint64_t c = sayac_++;
  cikti.resize(acik.size() + EK_UZUNLUK);
  std::uint8_t* p = cikti.data();
  std::memcpy(p, sihir_.data(), 4);
  le_yaz(p + 4, onek_, 4);
  le_yaz(p + 8, c, 8);
  unsigned long long yazilan = 0;
  // The nonce is the 12 header bytes at p + 4 and the magic is associated data, so the header must
  // be complete before this call. Changing any header byte makes opening fail.
  crypto_aead_chacha20poly1305_ietf_encrypt(p + BAS_UZUNLUGU, &yazilan, acik.data(), acik.size(), p, 4,
                                            nullptr, p + 4, anahtar_.data());
}

const char* sonuc_adi(Sonuc s) {
  switch (s) {
    case Sonuc::cozuldu: return "cozuldu";
    case Sonuc::eski: return "eski";
    case Sonuc::yeni: return "yeni";
    case Sonuc::bozuk: return "bozuk";
    case Sonuc::tekrar: return "tekrar";
  }
  return "?";
}

Cozucu::~Cozucu() { sodium_memzero(anahtar.data(), anahtar.size()); }

// Bit d of gorulen stands for counter enYuksek - d. After 10 and 12 the bits are 101; 11 then has
// d = 1, finds its bit clear and gives 111; a second 11 is refused.
bool Cozucu::pencereyeYaz(std::uint64_t x) {
  if (bos) {
    bos = false;
    enYuksek = x;
    gorulen = 1;
    return true;
  }
  if (x > enYuksek) {
    const std::uint64_t d = x - enYuksek;
    // Shifting a 64-bit value by 64 or more is undefined, so a jump that large starts a new window
    // instead.
    gorulen = d >= 64 ? 1 : ((gorulen << d) | 1);
    enYuksek = x;
    return true;
  }
  const std::uint64_t d = enYuksek - x;
  // Counters 64 or more behind are refused even if never seen, since no bit records them.
  if (d >= 64 || (gorulen >> d) & 1) return false;
  gorulen |= std::uint64_t(1) << d;
  return true;
}

Sonuc Cozucu::ac(Bayt cerceve, std::vector<std::uint8_t>& acik) {
  sodyum();
  if (cerceve.size() < 4) return Sonuc::eski;
  if (std::memcmp(cerceve.data(), sihir.data(), 4) != 0) {
    // The fourth magic byte is ordered: the same first three bytes with a higher fourth give yeni,
    // and any other mismatch gives eski.
    if (std::memcmp(cerceve.data(), sihir.data(), 3) == 0 && cerceve[3] > sihir[3]) return Sonuc::yeni;
    return Sonuc::eski;
  }
  // Keeps the subtraction below from wrapping. Up to here acik is left as the caller passed it.
  if (cerceve.size() < EK_UZUNLUK) return Sonuc::bozuk;
  acik.resize(cerceve.size() - EK_UZUNLUK);
  unsigned long long n = 0;
  if (crypto_aead_chacha20poly1305_ietf_decrypt(acik.data(), &n, nullptr, cerceve.data() + BAS_UZUNLUGU,
                                                cerceve.size() - BAS_UZUNLUGU, cerceve.data(), 4,
                                                cerceve.data() + 4, anahtar.data()) != 0) {
    acik.clear();
    return Sonuc::bozuk;
  }
  // The window changes only after authentication, so a frame with a made-up counter cannot push
  // enYuksek ahead and shut out genuine ones.
  if (!pencereyeYaz(le_oku(cerceve.data() + 8, 8))) {
    acik.clear();
    return Sonuc::tekrar;
  }
  return Sonuc::cozuldu;
}

std::string anahtar_metni(const Anahtar& a) {
  sodyum();
  char tampon[sodium_base64_ENCODED_LEN(32, sodium_base64_VARIANT_ORIGINAL)];
  sodium_bin2base64(tampon, sizeof tampon, a.data(), a.size(), sodium_base64_VARIANT_ORIGINAL);
  return std::string(tampon);
}

std::optional<Anahtar> anahtar_oku(std::string_view metin) {
  sodyum();
  while (!metin.empty() && bosluk(metin.front())) metin.remove_prefix(1);
  while (!metin.empty() && bosluk(metin.back())) metin.remove_suffix(1);
  // 32 bytes are always 44 characters in padded base64.
  if (metin.size() != 44) return std::nullopt;
  // 44 characters without padding would decode to 33 bytes; the extra byte lets that decode finish
  // so that n != 32 rejects it.
  std::uint8_t tampon[33];
  std::size_t n = 0;
  const char* son = nullptr;
  if (sodium_base642bin(tampon, sizeof tampon, metin.data(), metin.size(), nullptr, &n, &son,
                        sodium_base64_VARIANT_ORIGINAL) != 0 ||
      son != metin.data() + metin.size() || n != 32)
    return std::nullopt;
  Anahtar a;
  std::memcpy(a.data(), tampon, 32);
  sodium_memzero(tampon, sizeof tampon);
  return a;
}

void rastgele_doldur(std::span<std::uint8_t> hedef) {
  sodyum();
  randombytes_buf(hedef.data(), hedef.size());
}

Anahtar rastgele_anahtar() {
  Anahtar a;
  rastgele_doldur(a);
  return a;
}

namespace mesaj {

// At 48 kHz these are 2.5, 5, 10 and 20 ms.
bool gecerli_ornek(std::uint16_t o) { return o == 120 || o == 240 || o == 480 || o == 960; }

// Only the length of yedek is stored; the reader takes whatever follows it as asil. Limits are not
// checked here, but ses_oku refuses parts longer than PARCA_EN_COK.
void ses_yaz(const Ses& s, std::vector<std::uint8_t>& c) {
  c.resize(SES_BAS + s.yedek.size() + s.asil.size());
  std::uint8_t* p = c.data();
  p[0] = SES;
  le_yaz(p + 1, s.sira, 4);
  p[5] = s.kanal;
  le_yaz(p + 6, s.ornek, 2);
  p[8] = s.bayrak;
  std::uint32_t b;
  // memcpy carries over the float's bit pattern, so the value survives the trip exactly.
  std::memcpy(&b, &s.bpm, 4);
  le_yaz(p + 9, b, 4);
  std::uint64_t q;
  std::memcpy(&q, &s.ppq, 8);
  le_yaz(p + 13, q, 8);
  le_yaz(p + 21, s.yedek.size(), 2);
  if (!s.yedek.empty()) std::memcpy(p + SES_BAS, s.yedek.data(), s.yedek.size());
  if (!s.asil.empty()) std::memcpy(p + SES_BAS + s.yedek.size(), s.asil.data(), s.asil.size());
}

// Probe and answer share this layout; y.tur tells them apart.
void yokla_yaz(const Yokla& y, std::vector<std::uint8_t>& c) {
  c.resize(YOKLA_UZUNLUGU);
  c[0] = y.tur;
  le_yaz(c.data() + 1, y.kimlik, 4);
  le_yaz(c.data() + 5, y.zamanUs, 8);
}

void yetenek_yaz(const Yetenek& y, std::vector<std::uint8_t>& c) {
  c.assign({YETENEK, y.yetenek, y.istek});
}

// The returned yedek and asil are views into a, so they are valid only as long as its buffer.
std::optional<Ses> ses_oku(Bayt a) {
  if (a.size() < SES_BAS || a[0] != SES) return std::nullopt;
  Ses s;
  s.sira = static_cast<std::uint32_t>(le_oku(a.data() + 1, 4));
  s.kanal = a[5];
  s.ornek = static_cast<std::uint16_t>(le_oku(a.data() + 6, 2));
  s.bayrak = a[8];
  const auto b = static_cast<std::uint32_t>(le_oku(a.data() + 9, 4));
  std::memcpy(&s.bpm, &b, 4);
  const std::uint64_t q = le_oku(a.data() + 13, 8);
  std::memcpy(&s.ppq, &q, 8);
  const std::size_t l1 = le_oku(a.data() + 21, 2);
  // Requires at least one byte of asil; passing this check also keeps the l2 subtraction from
  // wrapping.
  if (s.kanal < 1 || s.kanal > 2 || !gecerli_ornek(s.ornek) || l1 > PARCA_EN_COK ||
      a.size() < l1 + SES_BAS + 1)
    return std::nullopt;
  const std::size_t l2 = a.size() - SES_BAS - l1;
  if (l2 > PARCA_EN_COK) return std::nullopt;
  s.yedek = a.subspan(SES_BAS, l1);
  s.asil = a.subspan(SES_BAS + l1, l2);
  return s;
}

std::optional<Yokla> yokla_oku(Bayt a) {
  // The size must match exactly, so trailing bytes are refused too.
  if (a.size() != YOKLA_UZUNLUGU || (a[0] != YOKLA && a[0] != YANIT)) return std::nullopt;
  return Yokla{a[0], static_cast<std::uint32_t>(le_oku(a.data() + 1, 4)), le_oku(a.data() + 5, 8)};
}

std::optional<Yetenek> yetenek_oku(Bayt a) {
  if (a.size() != YETENEK_UZUNLUGU || a[0] != YETENEK) return std::nullopt;
  return Yetenek{a[1], a[2]};
}

}  // namespace mesaj
}  // namespace sifre
