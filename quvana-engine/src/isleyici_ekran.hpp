// Screen-capture commands: their records and handlers (isleyici_ekran.cpp).
#pragma once

#include "komut_kaydi.hpp"

namespace komut {

// Every member is optional to the reader, so a bare start_capture is valid and keeps these
// defaults. The order of the calls in uyeler is also the position order when the command comes as
// an array.
struct StartCapture {
  std::uint32_t pid = 0;
  bool audio = true;
  bool video = true;
  std::uint32_t max_height = 0;
  std::uint64_t fps = 0;
  std::uint32_t monitor = 0;
  // Empty both when the page leaves it out and when it sends null.
  std::optional<Kip> ses_kipi;
  // Unlike ses_kipi, null is refused for the lists; leaving one out gives an empty list.
  Liste haric_adlar;
  Liste dahil_adlar;
  Liste ogrenilen_adlar;
  template <class A>
  void uyeler(A& a) {
    a.istege("pid", pid);
    a.istege("audio", audio);
    a.istege("video", video);
    a.istege("max_height", max_height);
    a.istege("fps", fps);
    a.istege("monitor", monitor);
    a.istege("ses_kipi", ses_kipi);
    a.istege("haric_adlar", haric_adlar);
    a.istege("dahil_adlar", dahil_adlar);
    a.istege("ogrenilen_adlar", ogrenilen_adlar);
  }
};
json isle(StartCapture& k, Baglam& b);

struct Thumbnails {
  // Must be present, but an empty list passes the reader.
  std::vector<std::uint32_t> pids;
  std::uint32_t max_height = 0;
  template <class A>
  void uyeler(A& a) {
    a.gerekli("pids", pids);
    a.istege("max_height", max_height);
  }
};
json isle(Thumbnails& k, Baglam& b);

struct StopCapture {};
json isle(StopCapture& k, Baglam& b);

struct Monitors {};
json isle(Monitors& k, Baglam& b);

}  // namespace komut
