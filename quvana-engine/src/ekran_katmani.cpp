// Choosing the screen layer, and what every layer shares: the monitor list,
// the grab with its per-run cache, and the conversion of 32-bit pixels.
#include "ekran_katmani.hpp"

#include <atomic>
#include <cstdlib>
#include <cstring>

#include "log.hpp"

namespace video_capture {

std::unique_ptr<EkranKatmani> katman_sec() {
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if (!wayland || !*wayland) return x11_katmani();
  if (auto w = wayland_katmani()) return w;
  if (auto x = x11_katmani()) return x;
  // Said once: every grab and listing tries again and would repeat it.
  static std::atomic<bool> yazildi{false};
  if (!yazildi.exchange(true))
    gunluk::log("[VIDEO] Wayland bilesimcisi ekran kopyalama sunmuyor ve XWayland yok: ekran yakalanamiyor");
  return nullptr;
}

struct EkranOnbellegi::Ic {
  std::unique_ptr<EkranKatmani> katman;
  std::optional<EkranBilgisi> ekran;
};

EkranOnbellegi::EkranOnbellegi() : ic(std::make_unique<Ic>()) {}
EkranOnbellegi::~EkranOnbellegi() = default;

std::optional<std::vector<EkranBilgisi>> ekranlar() {
  auto k = katman_sec();
  if (!k) return std::nullopt;
  return k->listele();
}

std::optional<Kare> grab_monitor(std::uint32_t index, EkranOnbellegi& onbellek, std::vector<std::uint8_t> tampon) {
  auto& ic = *onbellek.ic;
  auto bosalt = [&] {
    ic.ekran.reset();
    ic.katman.reset();
    return std::nullopt;
  };
  if (!ic.katman) ic.katman = katman_sec();
  if (!ic.katman) return bosalt();
  if (!ic.ekran) {
    auto liste = ic.katman->listele();
    if (!liste || liste->empty()) return bosalt();
    ic.ekran = index < liste->size() ? (*liste)[index] : (*liste)[0];
  }
  auto k = ic.katman->yakala(*ic.ekran, std::move(tampon));
  if (!k) return bosalt();
  return k;
}

std::optional<std::vector<std::uint8_t>> rgbaya_cevir(const std::uint8_t* kaynak, std::uint32_t bicim, std::uint32_t en,
                                                      std::uint32_t yukseklik, std::uint32_t adim, bool ters,
                                                      std::vector<std::uint8_t> tampon) {
  // Whether red sits in the low byte of a little-endian 32-bit pixel (else blue
  // does); green is always byte 1.
  bool kirmizi_altta;
  switch (bicim) {
    case shm_bicim::ARGB8888:
    case shm_bicim::XRGB8888:
      kirmizi_altta = false;
      break;
    case shm_bicim::ABGR8888:
    case shm_bicim::XBGR8888:
      kirmizi_altta = true;
      break;
    default:
      return std::nullopt;
  }
  if (adim < std::size_t{en} * 4) return std::nullopt;
  std::vector<std::uint8_t> h = std::move(tampon);
  h.resize(std::size_t{en} * yukseklik * 4);
  for (std::uint32_t y = 0; y < yukseklik; ++y) {
    const std::uint8_t* s = kaynak + std::size_t{ters ? yukseklik - 1 - y : y} * adim;
    std::uint8_t* d = h.data() + std::size_t{y} * en * 4;
    // Whole pixels as words, so the compiler turns the row into vector shuffles.
    for (std::uint32_t x = 0; x < en; ++x, s += 4, d += 4) {
      std::uint32_t p;
      std::memcpy(&p, s, 4);
      if (!kirmizi_altta) p = (p & 0x0000FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
      p |= 0xFF000000u;  // a screen is opaque, whatever the format's alpha says
      std::memcpy(d, &p, 4);
    }
  }
  return h;
}

}  // namespace video_capture
