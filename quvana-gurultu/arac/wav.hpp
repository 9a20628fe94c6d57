// Reading and writing WAV files for the runner's command-line tool, test and
// benchmark: integer PCM (8 to 32 bits) and 32-bit float in, 32-bit float out.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace gurultu {

struct Wav {
  std::uint32_t oran = 0;
  std::uint16_t kanal = 1;
  std::vector<float> ornek;  // interleaved, in [-1, 1]
};

std::variant<Wav, std::string> wav_oku(const std::string& yol);
// Error text on failure.
std::string wav_yaz(const std::string& yol, const Wav& w);

}  // namespace gurultu
