// Handlers: Screen capture and thumbnails.
#include <cstring>
#include <thread>

#include "server.hpp"
#include "log.hpp"
#include "video_capture.hpp"

namespace komut {

namespace {

// Stops the running capture, if any; the Session's lock is held by the caller.
void yakalamayi_birak(server::Session& s) {
  // The flag is shared with the capture started by spawn_capture; lowering it is a signal only,
  // and nothing here waits for that capture to end.
  if (auto bayrak = std::move(s.yakalama)) bayrak->store(false);
  s.yakalama.reset();
}

const char* evet_hayir(bool b) { return b ? "true" : "false"; }

}  // namespace

// The lock is held for the whole handler, so two simultaneous starts cannot both store a flag and
// leave one capture out of reach of a stop. A zero height or rate selects 1080 or 30. Any earlier
// capture is stopped even when no video is requested.
json isle(StartCapture& k, Baglam& b) {
  std::lock_guard l(b.session->mu);
  yakalamayi_birak(*b.session);
  std::uint32_t max_height = k.max_height ? k.max_height : 1080;
  std::uint64_t fps = k.fps ? k.fps : 30;
  gunluk::log("[CTRL] Yakalama istegi: pid=" + std::to_string(k.pid) + " ekran=" + std::to_string(k.monitor) +
              " audio=" + evet_hayir(k.audio) + " video=" + evet_hayir(k.video) + " " + std::to_string(max_height) +
              "p " + std::to_string(fps) + " FPS");
  if (k.video) {
    // Each capture gets a flag of its own; raising the old one again could revive the capture that
    // was just told to stop.
    auto bayrak = std::make_shared<std::atomic<bool>>(true);
    b.session->yakalama = bayrak;
    auto hedef = k.pid ? video_capture::Target::window(k.pid) : video_capture::Target::monitor(k.monitor);
    // Each frame replaces the one in the screen slot: a slow page skips, never lags.
    auto sink = std::make_shared<video_capture::Sink>([ekran = b.ekran](std::vector<std::uint8_t>&& jpeg) {
      // The message is a four-byte kind, 2 in the machine's byte order, followed by the JPEG.
      auto kare = std::make_shared<std::vector<std::uint8_t>>(4 + jpeg.size());
      std::uint32_t tur = 2;
      std::memcpy(kare->data(), &tur, 4);
      std::memcpy(kare->data() + 4, jpeg.data(), jpeg.size());
      ekran->yaz(std::move(kare));
    });
    video_capture::spawn_capture(hedef, fps, max_height, bayrak, sink);
  }
  return {{"type", "capture_started"}, {"pid", k.pid},     {"monitor", k.monitor}, {"audio", k.audio},
          {"video", k.video},          {"max_height", max_height}, {"fps", fps}};
}

json isle(Thumbnails& k, Baglam& b) {
  std::uint32_t yukseklik = k.max_height ? k.max_height : 180;
  // Counted before the thread takes the list by move. The number includes window pids, for which
  // no picture is sent.
  std::size_t adet = k.pids.size();
  try {
    // Grabbing and encoding happen on a detached thread, so the reply does not wait for them. The
    // thread owns all it captures and does not touch k or b.
    std::thread([pids = std::move(k.pids), yukseklik, yayin = b.yayin] {
      for (std::uint32_t pid : pids) {
        if (pid != 0) continue;  // windows cannot be captured here
        video_capture::EkranOnbellegi onbellek;
        auto kare = video_capture::grab_monitor(0, onbellek);
        if (!kare) continue;
        auto kod = video_capture::encode_raw(std::move(kare->piksel), kare->en, kare->yukseklik, 2, yukseklik, 60);
        if (!kod.jpeg) continue;
        auto cerceve = std::make_shared<std::vector<std::uint8_t>>(8 + kod.jpeg->size());
        // Eight bytes lead the JPEG: the kind 3, then the pid, which is 0 for the screen.
        std::uint32_t bas[2] = {3, pid};
        std::memcpy(cerceve->data(), bas, 8);
        std::memcpy(cerceve->data() + 8, kod.jpeg->data(), kod.jpeg->size());
        yayin->gonder(std::move(cerceve));
      }
    }).detach();
  } catch (const std::system_error& e) {
    gunluk::log(std::string("[VIDEO] Kucuk resim isi baslatilamadi: ") + e.what());
  }
  return {{"type", "thumbnails_started"}, {"count", adet}};
}

json isle(StopCapture&, Baglam& b) {
  {
    // The inner scope releases the session's lock before the log line is written.
    std::lock_guard l(b.session->mu);
    yakalamayi_birak(*b.session);
  }
  gunluk::log("[CTRL] Yakalama durduruldu");
  return {{"type", "capture_stopped"}};
}

json isle(Monitors&, Baglam&) { return video_capture::monitors_yaniti(); }

}  // namespace komut
