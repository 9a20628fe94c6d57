// quvana-gurultu-wav GIRDI.wav CIKTI.wav: the stored model over a 48 kHz WAV file,
// through the engine's streaming runner, each channel on its own. The output is
// 32-bit float WAV, aligned with the input.
#include <cstdio>
#include <string>

#include "gurultu.hpp"
#include "temizle.hpp"
#include "wav.hpp"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "kullanim: quvana-gurultu-wav GIRDI.wav CIKTI.wav\n");
    return 2;
  }
  auto okunan = gurultu::wav_oku(argv[1]);
  if (auto* h = std::get_if<std::string>(&okunan)) {
    std::fprintf(stderr, "quvana-gurultu-wav: %s\n", h->c_str());
    return 1;
  }
  auto& w = std::get<gurultu::Wav>(okunan);
  if (w.oran != 48000) {
    std::fprintf(stderr, "quvana-gurultu-wav: %s %u Hz; yalniz 48000 Hz destekleniyor\n", argv[1], w.oran);
    return 1;
  }
  const auto arsiv = gurultu::gomulu_arsiv();
  auto gecikme = gurultu::gecikme(arsiv);
  if (auto* h = std::get_if<std::string>(&gecikme)) {
    std::fprintf(stderr, "quvana-gurultu-wav: model yok: %s\n", arsiv.empty() ? "bu surumde model yok" : h->c_str());
    return 1;
  }
  // Counts frames, not samples. wav_oku rejects zero channels and trims to whole frames, so the
  // division is exact.
  const std::size_t n = w.ornek.size() / w.kanal;
  std::vector<float> kanal(n);
  for (std::size_t k = 0; k < w.kanal; ++k) {
    // The runner carries state from hop to hop, so a new one is built for each channel; a shared
    // one would let the end of one channel colour the start of the next.
    auto r = gurultu::kur(arsiv, gurultu::Ayarlar{});
    if (auto* h = std::get_if<std::string>(&r)) {
      std::fprintf(stderr, "quvana-gurultu-wav: model kurulamadi: %s\n", h->c_str());
      return 1;
    }
    // Picks one channel out of the interleaved frames: with two channels, k = 1 takes samples 1,
    // 3, 5 and so on.
    for (std::size_t i = 0; i < n; ++i) kanal[i] = w.ornek[i * w.kanal + k];
    auto cikan = gurultu::temizle(*std::get<0>(r), kanal, std::get<std::size_t>(gecikme));
    if (auto* h = std::get_if<std::string>(&cikan)) {
      std::fprintf(stderr, "quvana-gurultu-wav: %s\n", h->c_str());
      return 1;
    }
    const auto& c = std::get<std::vector<float>>(cikan);
    // temizle returns as many samples as it was given, so c[i] exists for each frame. Writing back
    // in place touches channel k alone, and the later channels still read their noisy input.
    for (std::size_t i = 0; i < n; ++i) w.ornek[i * w.kanal + k] = c[i];
  }
  if (auto h = gurultu::wav_yaz(argv[2], w); !h.empty()) {
    std::fprintf(stderr, "quvana-gurultu-wav: %s\n", h.c_str());
    return 1;
  }
  return 0;
}
