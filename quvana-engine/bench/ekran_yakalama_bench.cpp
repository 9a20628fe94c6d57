// Capture + encode rate at 1920x1080 on a private Xvfb, beside ffmpeg's
// x11grab + MJPEG on the same display, and on a private headless sway
// (Wayland screen copy) showing the same picture, all in the same run.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <cstdio>
#include <regex>
#include <string>
#include <thread>

#include <xcb/xcb.h>

#include "ekran_ortam.hpp"
#include "video_capture.hpp"

using namespace std::chrono_literals;

namespace {

pid_t xvfb_pid = -1;

std::string xvfb_baslat() {
  for (int deneme = 0; deneme < 20; ++deneme) {
    int n = 300 + static_cast<int>((getpid() * 11 + deneme * 17) % 600);
    std::string ad = ":";
    ad += std::to_string(n);
    xvfb_pid = fork();
    if (xvfb_pid == 0) {
      execlp("Xvfb", "Xvfb", ad.c_str(), "-screen", "0", "1920x1080x24", "-nolisten", "tcp", "-noreset", nullptr);
      _exit(127);
    }
    for (int k = 0; k < 200; ++k) {
      if (waitpid(xvfb_pid, nullptr, WNOHANG) == xvfb_pid) break;
      xcb_connection_t* c = xcb_connect(ad.c_str(), nullptr);
      bool tamam = !xcb_connection_has_error(c);
      xcb_disconnect(c);
      if (tamam) return ad;
      std::this_thread::sleep_for(25ms);
    }
  }
  return {};
}

// A busy desktop-like picture: a grid of 80 x 60 coloured tiles, row by row.
std::vector<std::uint32_t> karolar() {
  std::vector<std::uint32_t> v;
  std::uint32_t renk = 0x204060;
  for (int k = 0; k < 18 * 24; ++k) {
    renk = renk * 1103515245u + 12345u;
    v.push_back(renk & 0xffffff);
  }
  return v;
}

void desen_ciz(const std::string& ekran) {
  xcb_connection_t* c = xcb_connect(ekran.c_str(), nullptr);
  xcb_screen_t* s = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  auto renkler = karolar();
  for (int y = 0; y < 1080; y += 60)
    for (int x = 0; x < 1920; x += 80) {
      xcb_window_t w = xcb_generate_id(c);
      std::uint32_t d[] = {renkler[static_cast<std::size_t>(y / 60 * 24 + x / 80)], 1};
      xcb_create_window(c, XCB_COPY_FROM_PARENT, w, s->root, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                        80, 60, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, s->root_visual,
                        XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, d);
      xcb_map_window(c, w);
    }
  free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
  // Left connected: the tiles live as long as the process.
}

double bizim_hiz(int saniye) {
  auto sayac = std::make_shared<std::atomic<std::uint64_t>>(0);
  auto calisiyor = std::make_shared<std::atomic<bool>>(true);
  auto sink = std::make_shared<video_capture::Sink>([sayac](std::vector<std::uint8_t>&&) { sayac->fetch_add(1); });
  video_capture::spawn_capture(video_capture::Target::monitor(0), 120, 1080, calisiyor, sink);
  std::this_thread::sleep_for(1s);  // warm-up
  auto bas = sayac->load();
  auto t0 = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(std::chrono::seconds(saniye));
  auto n = sayac->load() - bas;
  double gecen = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  calisiyor->store(false);
  std::this_thread::sleep_for(300ms);
  return static_cast<double>(n) / gecen;
}

double ffmpeg_hiz(const std::string& ekran, int saniye) {
  std::string komut = "ffmpeg -nostdin -hide_banner -nostats -loglevel info -f x11grab -framerate 120 -video_size 1920x1080 -i " +
                      ekran + " -t " + std::to_string(saniye) +
                      " -c:v mjpeg -q:v 4 -f null - 2>&1";
  auto t0 = std::chrono::steady_clock::now();
  FILE* p = popen(komut.c_str(), "r");
  if (!p) return 0;
  std::string cikti;
  char t[4096];
  while (std::size_t n = fread(t, 1, sizeof t, p)) cikti.append(t, n);
  pclose(p);
  double gecen = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  std::smatch m;
  std::regex kare(R"(frame=\s*(\d+))");
  double n = 0;
  for (auto it = std::sregex_iterator(cikti.begin(), cikti.end(), kare); it != std::sregex_iterator(); ++it)
    n = std::stod((*it)[1]);
  // ffmpeg stops after `saniye` of captured time; its start-up is part of its cost.
  return n / std::max(gecen, 1e-9);
}

}  // namespace

int main() {
  // The capture's log lines go to a folder of our own, removed at the end.
  char kalip[] = "/tmp/ekran_bench_XXXXXX";
  std::string gunluk = mkdtemp(kalip);
  setenv("LOCALAPPDATA", gunluk.c_str(), 1);
  auto ekran = xvfb_baslat();
  if (ekran.empty()) {
    std::puts("ekran_yakalama: Xvfb baslatilamadi");
    return 1;
  }
  setenv("DISPLAY", ekran.c_str(), 1);
  unsetenv("WAYLAND_DISPLAY");  // X11 first, even inside a Wayland session
  desen_ciz(ekran);
  const int saniye = 5;
  double biz = bizim_hiz(saniye);
  double ff = ffmpeg_hiz(ekran, saniye);
  std::printf("ekran_yakalama 1920x1080: quvana %.1f kare/sn (%u kodlayici), ffmpeg x11grab+mjpeg %.1f kare/sn, oran %.2f\n",
              biz, video_capture::kodlayici_sayisi(), ff, ff > 0 ? biz / ff : 0.0);

  {
    ekran_test::OzelSway sway("1920x1080");
    if (sway.soket().empty()) {
      std::printf("ekran_yakalama Wayland: %s\n", sway.hata().c_str());
    } else {
      auto renkler = karolar();
      ekran_test::WaylandDesen desen(sway.soket(), [&](std::uint32_t en, std::uint32_t boy, std::uint32_t* p) {
        for (std::uint32_t y = 0; y < boy; ++y)
          for (std::uint32_t x = 0; x < en; ++x)
            p[std::size_t{y} * en + x] = renkler[std::min<std::size_t>(y / 60 * 24 + std::min(x / 80, 23u), renkler.size() - 1)];
      });
      for (int k = 0; k < 400 && desen.en() == 0; ++k) std::this_thread::sleep_for(25ms);
      setenv("WAYLAND_DISPLAY", sway.soket().c_str(), 1);
      double wl = bizim_hiz(saniye);
      unsetenv("WAYLAND_DISPLAY");
      std::printf("ekran_yakalama 1920x1080 Wayland (headless sway, ekran kopyalama): quvana %.1f kare/sn, X11 %.1f kare/sn, oran %.2f\n",
                  wl, biz, biz > 0 ? wl / biz : 0.0);
    }
  }
  kill(xvfb_pid, SIGTERM);
  waitpid(xvfb_pid, nullptr, 0);
  std::filesystem::remove_all(gunluk);
  // A side that captured nothing makes the comparison meaningless.
  if (biz <= 0 || ff <= 0) {
    std::puts("ekran_yakalama: a capture produced no frames");
    return 1;
  }
  return 0;
}
