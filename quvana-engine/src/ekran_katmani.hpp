// The screen layers behind `ekranlar` and `grab_monitor`: one connection to
// the display system (X11, or a Wayland compositor's screen copy), and the
// choice between them.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "video_capture.hpp"

namespace video_capture {

class EkranKatmani {
 public:
  virtual ~EkranKatmani() = default;
  // The monitors in the system's order, or nothing when they cannot be listed.
  virtual std::optional<std::vector<EkranBilgisi>> listele() = 0;
  // One screenshot of a monitor this connection listed, or nothing; its pixels
  // go into `tampon` (a spare of an earlier frame, or empty).
  virtual std::optional<Kare> yakala(const EkranBilgisi& ekran, std::vector<std::uint8_t> tampon) = 0;
};

// Nothing when no X server answers.
std::unique_ptr<EkranKatmani> x11_katmani();
// Nothing when no compositor answers or it offers no screen copy into shared memory.
std::unique_ptr<EkranKatmani> wayland_katmani();
// A Wayland session uses the compositor's screen copy, else X11 (XWayland);
// outside one, X11. Nothing when neither answers.
std::unique_ptr<EkranKatmani> katman_sec();

// wl_shm pixel formats as the protocol numbers them.
namespace shm_bicim {
constexpr std::uint32_t ARGB8888 = 0;
constexpr std::uint32_t XRGB8888 = 1;
constexpr std::uint32_t ABGR8888 = 0x34324241;  // 'AB24'
constexpr std::uint32_t XBGR8888 = 0x34324258;  // 'XB24'
}  // namespace shm_bicim

// A compositor's 32-bit image (rows `adim` bytes apart, bottom row first when
// `ters`) as opaque RGBA rows top to bottom; nothing for any other format.
// Written into `tampon`, which a frame of the same size leaves unfilled first.
std::optional<std::vector<std::uint8_t>> rgbaya_cevir(const std::uint8_t* kaynak, std::uint32_t bicim, std::uint32_t en,
                                                      std::uint32_t yukseklik, std::uint32_t adim, bool ters,
                                                      std::vector<std::uint8_t> tampon = {});

}  // namespace video_capture
