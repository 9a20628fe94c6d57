/*
 * Converts between WAV files and interleaved float samples. Reading loads the whole file, walks
 * its chunks, keeps the format from the fmt chunk and returns at the first data chunk, so fmt has
 * to come before data. Writing builds a fixed 44-byte header for 32-bit float and puts the samples
 * behind it. Failures come back as text that starts with the path.
 */
#include "wav.hpp"

#include <cstring>
#include <fstream>
#include <iterator>

namespace gurultu {

namespace {

// The top byte is widened to unsigned first, since as an int its shift could reach the sign bit.
std::uint32_t u32(const std::uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24; }
std::uint16_t u16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

void yaz32(std::string& s, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>(v >> (8 * i)));
}
void yaz16(std::string& s, std::uint16_t v) {
  s.push_back(static_cast<char>(v));
  s.push_back(static_cast<char>(v >> 8));
}

}  // namespace

std::variant<Wav, std::string> wav_oku(const std::string& yol) {
  std::ifstream f(yol, std::ios::binary);
  if (!f) return yol + ": acilamadi";
  const std::vector<std::uint8_t> b((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
    return yol + ": WAV dosyasi degil";
  Wav w;
  std::uint16_t bicim = 0, bit = 0;
  bool fmt = false;
  std::size_t k = 12;
  // A chunk header needs eight bytes; this check also keeps b.size() - bas from wrapping below
  // zero.
  while (k + 8 <= b.size()) {
    std::size_t boy = u32(b.data() + k + 4);
    const std::size_t bas = k + 8;
    const bool veri = std::memcmp(b.data() + k, "data", 4) == 0;
    // A recorder that was stopped may leave the data size unwritten: take what is there.
    if (boy > b.size() - bas) {
      if (!veri) return yol + ": WAV bolumu kesik";
      boy = b.size() - bas;
    }
    if (std::memcmp(b.data() + k, "fmt ", 4) == 0 && boy >= 16) {
      bicim = u16(b.data() + bas);
      w.kanal = u16(b.data() + bas + 2);
      w.oran = u32(b.data() + bas + 4);
      bit = u16(b.data() + bas + 14);
      if (bicim == 0xFFFE && boy >= 26) bicim = u16(b.data() + bas + 24);  // extensible: the sub-format
      fmt = true;
    } else if (veri) {
      if (!fmt) return yol + ": fmt bolumu yok";
      // Must be refused before the division by w.kanal further down.
      if (w.kanal == 0) return yol + ": kanal sayisi sifir";
      const bool tam = bicim == 1 && bit >= 8 && bit <= 32 && bit % 8 == 0;
      if (!tam && !(bicim == 3 && bit == 32)) return yol + ": desteklenmeyen ornek bicimi";
      const std::size_t bayt = bit / 8, n = boy / bayt;
      w.ornek.resize(n);
      const std::uint8_t* p = b.data() + bas;
      for (std::size_t i = 0; i < n; ++i, p += bayt) {
        if (bicim == 3) {
          std::memcpy(&w.ornek[i], p, 4);
        } else if (bit == 8) {
          // 8-bit samples are unsigned around 128: 0 becomes -1 and 128 becomes 0.
          w.ornek[i] = (static_cast<float>(p[0]) - 128.f) / 128.f;
        } else {
          std::uint32_t v = 0;
          // Places the sample at the top of the 32-bit word, so the sign bit is right and one
          // divisor fits 16, 24 and 32 bits. The 16-bit value 0x4000 becomes 0x40000000, which is
          // 0.5.
          for (std::size_t j = 0; j < bayt; ++j) v |= static_cast<std::uint32_t>(p[j]) << (8 * (4 - bayt + j));
          w.ornek[i] = static_cast<float>(static_cast<std::int32_t>(v)) / 2147483648.f;
        }
      }
      // Drops an incomplete last frame: 7 samples in two channels become 6.
      w.ornek.resize(n / w.kanal * w.kanal);
      return w;
    }
    // Chunks start at even offsets, so a size of 5 moves on by 6.
    k = bas + boy + (boy & 1);
  }
  return yol + ": data bolumu yok";
}

std::string wav_yaz(const std::string& yol, const Wav& w) {
  const auto veri = static_cast<std::uint32_t>(w.ornek.size() * 4);
  std::string s = "RIFF";
  // The RIFF size leaves out its own first eight bytes: 44 - 8 = 36, plus the samples.
  yaz32(s, 36 + veri);
  s += "WAVEfmt ";
  yaz32(s, 16);
  yaz16(s, 3);
  yaz16(s, w.kanal);
  yaz32(s, w.oran);
  yaz32(s, w.oran * w.kanal * 4);
  yaz16(s, static_cast<std::uint16_t>(w.kanal * 4));
  yaz16(s, 32);
  s += "data";
  yaz32(s, veri);
  std::ofstream f(yol, std::ios::binary);
  f.write(s.data(), static_cast<std::streamsize>(s.size()));
  f.write(reinterpret_cast<const char*>(w.ornek.data()), veri);
  // Closing flushes the buffer, so a write that fails late still shows in the check below.
  f.close();
  if (!f) return yol + ": yazilamadi";
  return {};
}

}  // namespace gurultu
