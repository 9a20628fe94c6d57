// WAV files as quvana-gurultu-wav reads them: integer and float samples, odd
// chunks before the data, a data size left unwritten, and files that are not WAV.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "wav.hpp"

namespace {

// The shifts emit the lowest byte first, the order RIFF needs, whatever the host's own: u32(16)
// gives 10 00 00 00.
std::string u32(std::uint32_t v) { return {char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; }
std::string u16(std::uint16_t v) { return {char(v), char(v >> 8)}; }

// veri_boyu is separate from veri so a case can state a size the bytes don't have, and ek lands
// between the fmt and data chunks. The RIFF size counts from "WAVE", leaving out its own
// eight-byte header.
std::string dosya(std::uint16_t bicim, std::uint16_t bit, const std::string& veri, std::uint32_t veri_boyu,
                  const std::string& ek = "") {
  // Always stereo at 48000 Hz: with 16 bits the byte rate is 192000 and the frame 4 bytes.
  std::string fmt = u16(bicim) + u16(2) + u32(48000) + u32(48000 * 2 * bit / 8) + u16(2 * bit / 8) + u16(bit);
  std::string s = "WAVEfmt " + u32(16) + fmt + ek + "data" + u32(veri_boyu) + veri;
  return "RIFF" + u32(static_cast<std::uint32_t>(s.size())) + s;
}

std::variant<gurultu::Wav, std::string> oku(const std::string& icerik) {
  const auto yol = std::filesystem::path(::testing::TempDir()) / "gurultu_wav_test.wav";
  // The stream is a temporary, closed at the end of this statement, so the bytes are on file
  // before wav_oku opens it. Each call overwrites the same path.
  std::ofstream(yol, std::ios::binary) << icerik;
  return gurultu::wav_oku(yol);
}

// Integer samples are scaled by their full range: 0x4000 is 16384 / 32768 = 0.5 and 0x8000 is -1.
// Eight-bit samples are unsigned around 128, so 0xC0 gives (192 - 128) / 128 = 0.5.
TEST(GurultuWav, ReadsIntegerAndFloatSamples) {
  const float yarim = 0.5f;
  std::string f32(8, '\0');
  std::memcpy(f32.data(), &yarim, 4);
  std::memcpy(f32.data() + 4, &yarim, 4);
  const struct {
    std::string icerik;
    std::vector<float> beklenen;
  } durumlar[] = {
      {dosya(1, 16, u16(0x4000) + u16(0x8000), 4), {0.5f, -1.f}},
      {dosya(1, 24, std::string("\0\0\x40", 3) + std::string("\0\0\xC0", 3), 6), {0.5f, -0.5f}},
      {dosya(1, 8, "\xC0\x40", 2), {0.5f, -0.5f}},
      {dosya(3, 32, f32, 8), {0.5f, 0.5f}},
      // A chunk before the data (odd-sized, padded) and a data size never filled in.
      {dosya(1, 16, u16(0x4000) + u16(0x4000), 0xFFFFFFFF, "LIST" + u32(3) + "abc" + std::string(1, '\0')),
       {0.5f, 0.5f}},
  };
  for (const auto& d : durumlar) {
    auto w = oku(d.icerik);
    ASSERT_TRUE(std::holds_alternative<gurultu::Wav>(w)) << std::get<std::string>(w);
    EXPECT_EQ(std::get<gurultu::Wav>(w).oran, 48000u);
    EXPECT_EQ(std::get<gurultu::Wav>(w).kanal, 2u);
    EXPECT_EQ(std::get<gurultu::Wav>(w).ornek, d.beklenen);
  }
}

// The 12-bit and 64-bit float files are well formed, so only their sample format can be refused.
TEST(GurultuWav, RefusesWhatItCannotRead) {
  const struct {
    std::string icerik, hata;
  } durumlar[] = {
      {"not a wav file at all", "WAV dosyasi degil"},
      {dosya(1, 12, "ab", 2), "desteklenmeyen ornek bicimi"},
      {dosya(3, 64, std::string(16, '\0'), 16), "desteklenmeyen ornek bicimi"},
      {"RIFF" + u32(4) + "WAVE", "data bolumu yok"},
  };
  for (const auto& d : durumlar) {
    auto w = oku(d.icerik);
    ASSERT_TRUE(std::holds_alternative<std::string>(w)) << d.hata;
    EXPECT_NE(std::get<std::string>(w).find(d.hata), std::string::npos) << std::get<std::string>(w);
  }
}

}  // namespace
