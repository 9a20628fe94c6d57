// Opening and decoding an uploaded karaoke file from memory. Only five
// containers (MP4/M4A, MP3, Ogg, FLAC, WAV) and their audio codecs (AAC, MP3,
// Vorbis, FLAC, PCM) are ever handed to the media library: the container is
// recognised here by its first bytes, so no other demuxer sees the data.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace karaoke {

// A finished upload, shared read-only between the finish step and the player.
using ArcBytes = std::shared_ptr<const std::vector<std::uint8_t>>;

// The library's short name of the container the first bytes announce, or
// nullptr when they announce none of the five.
const char* kap_tani(std::span<const std::uint8_t> veri);

// Encoder delay plus end padding of an MP3 file, in samples, as its first
// frame's Xing/Info and encoder tags give them; 0 when absent.
std::int64_t mp3_bosluk(std::span<const std::uint8_t> veri);

class AcikDosya {
 public:
  struct Ic;
  explicit AcikDosya(std::unique_ptr<Ic> ic);
  ~AcikDosya();
  AcikDosya(const AcikDosya&) = delete;
  AcikDosya& operator=(const AcikDosya&) = delete;

  double sure_sn() const;      // 0 when the frame count is unknown
  std::uint32_t hiz() const;   // the track's sample rate
  int parca() const;           // the track's index in the container

  enum class Sonuc {
    blok,   // frames were appended (possibly none, after a seek's trim)
    atla,   // a packet of another track or damaged data: nothing appended
    bitti,  // end of stream or a read error
    hata,   // a decoding error that ends the stream; see `hata`
  };
  // Reads one packet and appends its decoded frames to `stereo` as left/right
  // pairs (a mono track on both sides, channels past the second ignored).
  Sonuc sonraki(std::vector<float>& stereo, std::string& hata);

  // Seeks to `sn` seconds; the decoded audio then starts exactly there
  // (frames before the target are trimmed). A seek error is ignored.
  void ara(double sn);

 private:
  std::unique_ptr<Ic> ic_;
};

// Opens the file and makes the decoder; the error text on failure.
std::variant<std::unique_ptr<AcikDosya>, std::string> cozucu_ac(ArcBytes veri);

}  // namespace karaoke
