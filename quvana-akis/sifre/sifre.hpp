// Sealed peer frames "QVN2": ChaCha20-Poly1305 (IETF), replay window, key text,
// and the four plaintext kinds carried inside a frame.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace sifre {

using Anahtar = std::array<std::uint8_t, 32>;
using Bayt = std::span<const std::uint8_t>;

inline constexpr std::array<std::uint8_t, 4> SIHIR = {'Q', 'V', 'N', '2'};
inline constexpr std::size_t BAS_UZUNLUGU = 16;  // magic, sender id, counter
inline constexpr std::size_t ETIKET_UZUNLUGU = 16;
inline constexpr std::size_t EK_UZUNLUK = BAS_UZUNLUGU + ETIKET_UZUNLUGU;
inline constexpr int TEL_SURUMU = 2;

// The own sealer. Callers serialise access (the network holds it under a lock).
class Sifreleyici {
 public:
  Sifreleyici(const Anahtar& anahtar, std::uint32_t onek, std::uint64_t sayac = 0,
              std::array<std::uint8_t, 4> sihir = SIHIR);
  ~Sifreleyici();
  Sifreleyici(const Sifreleyici&) = delete;
  Sifreleyici& operator=(const Sifreleyici&) = delete;

  // Seals one plaintext and advances the counter.
  std::vector<std::uint8_t> paketle(Bayt acik);
  // Same, into a caller's buffer (cleared first); no allocation once it has room.
  void paketle(Bayt acik, std::vector<std::uint8_t>& cikti);

  std::uint64_t sayac() const { return sayac_; }
  std::uint32_t onek() const { return onek_; }

 private:
  Anahtar anahtar_;
  std::uint64_t sayac_;
  std::array<std::uint8_t, 4> sihir_;
  std::uint32_t onek_;
};

enum class Sonuc { cozuldu, eski, yeni, bozuk, tekrar };
const char* sonuc_adi(Sonuc s);

// One peer's opener with its 64-entry replay window.
struct Cozucu {
  explicit Cozucu(const Anahtar& a, std::array<std::uint8_t, 4> sihir = SIHIR)
      : anahtar(a), sihir(sihir) {}
  ~Cozucu();
  Cozucu(const Cozucu&) = default;
  Cozucu& operator=(const Cozucu&) = default;

  Anahtar anahtar;
  std::uint64_t enYuksek = 0;
  std::uint64_t gorulen = 0;
  std::array<std::uint8_t, 4> sihir;
  bool bos = true;

  // Opens one frame; on `cozuldu` the plaintext is in `acik` (resized).
  Sonuc ac(Bayt cerceve, std::vector<std::uint8_t>& acik);
  // The window step alone, for a counter whose frame authenticated.
  bool pencereyeYaz(std::uint64_t x);
};

// Key text: standard base64 with padding (44 characters).
std::string anahtar_metni(const Anahtar& a);
// Trims white space; anything that is not exactly 32 bytes of base64 gives nothing.
std::optional<Anahtar> anahtar_oku(std::string_view metin);

// Fresh key and sender id from the operating system's randomness.
Anahtar rastgele_anahtar();
void rastgele_doldur(std::span<std::uint8_t> hedef);

// Plaintext kinds.
namespace mesaj {

inline constexpr std::uint8_t SES = 0, YOKLA = 1, YANIT = 2, YETENEK = 3;
inline constexpr std::size_t SES_BAS = 23;    // bytes before part 1
inline constexpr std::size_t PARCA_EN_COK = 700;
inline constexpr std::size_t YOKLA_UZUNLUGU = 13;
inline constexpr std::size_t YETENEK_UZUNLUGU = 3;

inline constexpr std::uint8_t BAYRAK_CALIYOR = 1, BAYRAK_UZAYACAK = 2, BAYRAK_HAM = 4;

struct Ses {
  std::uint32_t sira = 0;
  std::uint8_t kanal = 2;
  std::uint16_t ornek = 240;
  std::uint8_t bayrak = 0;
  float bpm = 0;
  double ppq = 0;
  Bayt yedek;  // part 1
  Bayt asil;   // part 2
};

struct Yokla {
  std::uint8_t tur = YOKLA;  // YOKLA or YANIT
  std::uint32_t kimlik = 0;
  std::uint64_t zamanUs = 0;
};

struct Yetenek {
  std::uint8_t yetenek = 0;
  std::uint8_t istek = 0;
};

// Writers clear `cikti` and fill it.
void ses_yaz(const Ses& s, std::vector<std::uint8_t>& cikti);
void yokla_yaz(const Yokla& y, std::vector<std::uint8_t>& cikti);
void yetenek_yaz(const Yetenek& y, std::vector<std::uint8_t>& cikti);

// Readers check the exact layout; `Ses` spans point into the input.
// An audio message needs channels 1 or 2, a known frame length, part 1 of at
// most 700 bytes and part 2 of 1 to 700 bytes.
std::optional<Ses> ses_oku(Bayt acik);
std::optional<Yokla> yokla_oku(Bayt acik);  // kind 1 or 2, 13 bytes
std::optional<Yetenek> yetenek_oku(Bayt acik);

bool gecerli_ornek(std::uint16_t ornek);

}  // namespace mesaj
}  // namespace sifre
