// Capture + encode rate at 1920x1080 on a private Xvfb, beside ffmpeg's
// x11grab + MJPEG on the same display, and on a private headless sway
// (Wayland screen copy) showing the same picture, all in the same run.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <regex>
#include <string>
#include <thread>

#include <xcb/xcb.h>

#include "ekran_katmani.hpp"
#include "ekran_ortam.hpp"
#include "video_capture.hpp"

using namespace std::chrono_literals;

namespace {

pid_t xvfb_pid = -1;  // the X server whose CPU time counts for either client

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

// The tiles live as long as the returned connection.
xcb_connection_t* desen_ciz(const std::string& ekran) {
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
  return c;
}

double saniye_of(const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; }

double surec_cpu(int kim) {
  rusage r{};
  getrusage(kim, &r);
  return saniye_of(r.ru_utime) + saniye_of(r.ru_stime);
}

double thread_cpu() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + t.tv_nsec / 1e9;
}

// The X server's own CPU seconds: the copy into shared memory is its work, for
// either client.
double xvfb_cpu() {
  std::ifstream f("/proc/" + std::to_string(xvfb_pid) + "/stat");
  std::string satir;
  std::getline(f, satir);
  auto kapa = satir.rfind(')');
  if (kapa == std::string::npos) return 0;
  std::istringstream a(satir.substr(kapa + 2));
  std::string alan;
  unsigned long long u = 0, s = 0;
  for (int k = 3; k <= 15 && a >> alan; ++k) {
    if (k == 14) u = std::stoull(alan);
    if (k == 15) s = std::stoull(alan);
  }
  return static_cast<double>(u + s) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

struct Olcu {
  double hiz = 0;       // frames a second, wall clock
  double kare = 0;      // frames in the window
  double cpu = 0;       // CPU seconds of the capturing process in the window
  double x_cpu = 0;     // CPU seconds of the X server in the window
  double cpu_kare_ms() const { return kare > 0 ? cpu / kare * 1000 : 0; }
  double kare_cpu_sn() const { return cpu > 0 ? kare / cpu : 0; }
};

Olcu bizim_hiz(int saniye) {
  auto sayac = std::make_shared<std::atomic<std::uint64_t>>(0);
  auto calisiyor = std::make_shared<std::atomic<bool>>(true);
  auto sink = std::make_shared<video_capture::Sink>([sayac](std::vector<std::uint8_t>&&) { sayac->fetch_add(1); });
  video_capture::spawn_capture(video_capture::Target::monitor(0), 120, 1080, calisiyor, sink);
  std::this_thread::sleep_for(1s);  // warm-up
  // Only the capture's threads work while this one sleeps: the process's CPU is theirs.
  auto bas = sayac->load();
  double cpu0 = surec_cpu(RUSAGE_SELF), x0 = xvfb_cpu();
  auto t0 = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(std::chrono::seconds(saniye));
  auto n = sayac->load() - bas;
  double cpu1 = surec_cpu(RUSAGE_SELF), x1 = xvfb_cpu();
  double gecen = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  calisiyor->store(false);
  std::this_thread::sleep_for(300ms);
  Olcu o;
  o.kare = static_cast<double>(n);
  o.hiz = o.kare / gecen;
  o.cpu = cpu1 - cpu0;
  o.x_cpu = x1 - x0;
  return o;
}

Olcu ffmpeg_hiz(const std::string& ekran, const std::string& sure) {
  int boru[2];
  if (pipe(boru) != 0) return {};
  double x0 = xvfb_cpu();
  auto t0 = std::chrono::steady_clock::now();
  pid_t pid = fork();
  if (pid == 0) {
    dup2(boru[1], 2);
    close(boru[0]);
    close(boru[1]);
    execlp("ffmpeg", "ffmpeg", "-nostdin", "-hide_banner", "-nostats", "-loglevel", "info", "-f", "x11grab",
           "-framerate", "120", "-video_size", "1920x1080", "-i", ekran.c_str(), "-t", sure.c_str(), "-c:v", "mjpeg",
           "-q:v", "4", "-f", "null", "-", nullptr);
    _exit(127);
  }
  close(boru[1]);
  if (pid < 0) {
    close(boru[0]);
    return {};
  }
  std::string cikti;
  char t[4096];
  for (ssize_t n; (n = read(boru[0], t, sizeof t)) > 0;) cikti.append(t, static_cast<std::size_t>(n));
  close(boru[0]);
  int durum = 0;
  rusage r{};
  wait4(pid, &durum, 0, &r);
  double gecen = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  double x1 = xvfb_cpu();
  std::smatch m;
  std::regex kare(R"(frame=\s*(\d+))");
  double n = 0;
  for (auto it = std::sregex_iterator(cikti.begin(), cikti.end(), kare); it != std::sregex_iterator(); ++it)
    n = std::stod((*it)[1]);
  // ffmpeg stops after `saniye` of captured time; its start-up is part of its cost.
  Olcu o;
  o.kare = n;
  o.hiz = n / std::max(gecen, 1e-9);
  o.cpu = saniye_of(r.ru_utime) + saniye_of(r.ru_stime);
  o.x_cpu = x1 - x0;
  return o;
}

// CPU milliseconds a frame of each stage, one after the other on this thread:
// the grab (request, X server's copy, conversion into RGBA) and the JPEG
// encoding at the stream's quality; the capture loop itself stays capped.
void asamalar() {
  const int n = 60;
  video_capture::EkranOnbellegi onbellek;
  std::vector<std::uint8_t> tampon;
  std::optional<video_capture::Kare> kare;
  for (int k = 0; k < 3; ++k) {
    kare = video_capture::grab_monitor(0, onbellek, std::move(tampon));
    if (!kare) return;
    tampon = std::move(kare->piksel);
  }
  double x0 = xvfb_cpu(), c0 = thread_cpu();
  auto t0 = std::chrono::steady_clock::now();
  for (int k = 0; k < n; ++k) {
    kare = video_capture::grab_monitor(0, onbellek, std::move(tampon));
    if (!kare) return;
    tampon = std::move(kare->piksel);
  }
  double yakala_cpu = (thread_cpu() - c0) / n * 1000, yakala_x = (xvfb_cpu() - x0) / n * 1000;
  const std::uint32_t en = kare->en, boy = kare->yukseklik;
  double yakala_duvar = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() / n;
  c0 = thread_cpu();
  std::size_t jpeg = 0;
  for (int k = 0; k < n; ++k) {
    auto sonuc = video_capture::encode_raw(std::move(tampon), en, boy, 2, 1080, 85);
    tampon = std::move(sonuc.piksel);
    if (sonuc.jpeg) jpeg = sonuc.jpeg->size();
  }
  double kodla_cpu = (thread_cpu() - c0) / n * 1000;
  std::printf("ekran_yakalama asamalar (CPU ms/kare, tek thread): yakalama %.2f (duvar %.2f, X sunucusu %.2f), "
              "JPEG kodlama %.2f (%zu KB); kapasite: yakalama thread'i %.0f kare/sn, "
              "%u kodlayici %.0f kare/sn\n",
              yakala_cpu, yakala_duvar, yakala_x, kodla_cpu, jpeg / 1024, 1000 / std::max(yakala_duvar, 1e-9),
              video_capture::kodlayici_sayisi(), video_capture::kodlayici_sayisi() * 1000 / std::max(kodla_cpu, 1e-9));
}

}  // namespace

int main() {
  // The capture's log lines go to a folder of our own, removed at the end.
  alt_surec::GeciciKlasor gunluk("/tmp/ekran_bench_XXXXXX");
  setenv("LOCALAPPDATA", gunluk.yol().c_str(), 1);
  ekran_test::Xvfb xvfb("1920x1080x24");
  const std::string ekran = xvfb.ekran();
  xvfb_pid = xvfb.pid();
  if (ekran.empty()) {
    std::puts("ekran_yakalama: Xvfb baslatilamadi");
    return 1;
  }
  setenv("DISPLAY", ekran.c_str(), 1);
  unsetenv("WAYLAND_DISPLAY");  // X11 first, even inside a Wayland session
  xcb_connection_t* desen = desen_ciz(ekran);
  const int saniye = 5;
  double yuk[3] = {0, 0, 0};
  getloadavg(yuk, 3);
  std::printf("ekran_yakalama: yuk %.1f (%ld cekirdek), ikisi de 120 kare/sn istiyor (dongunun tavani)\n", yuk[0],
              sysconf(_SC_NPROCESSORS_ONLN));
  Olcu bo = bizim_hiz(saniye);
  Olcu fo = ffmpeg_hiz(ekran, std::to_string(saniye));
  // A run of one frame or two shows what ffmpeg's start-up costs, to take out.
  Olcu fa = ffmpeg_hiz(ekran, "0.05");
  Olcu fn = fo;
  fn.kare -= fa.kare;
  fn.cpu -= fa.cpu;
  double biz = bo.hiz, ff = fo.hiz;
  std::printf("ekran_yakalama 1920x1080: quvana %.1f kare/sn (%u kodlayici), ffmpeg x11grab+mjpeg %.1f kare/sn, oran %.2f\n",
              biz, video_capture::kodlayici_sayisi(), ff, ff > 0 ? biz / ff : 0.0);
  std::printf("ekran_yakalama CPU: quvana %.2f ms/kare (%.0f kare/CPU-sn), ffmpeg %.2f ms/kare (%.0f kare/CPU-sn, "
              "acilisi dahil; acilis %.2f CPU-sn, o olmadan %.2f ms/kare, %.0f kare/CPU-sn), oran %.2f (acilissiz %.2f); "
              "X sunucusu kare basina quvana icin %.2f ms, ffmpeg icin %.2f ms\n",
              bo.cpu_kare_ms(), bo.kare_cpu_sn(), fo.cpu_kare_ms(), fo.kare_cpu_sn(),
              fa.cpu, fn.cpu_kare_ms(), fn.kare_cpu_sn(), fo.kare_cpu_sn() > 0 ? bo.kare_cpu_sn() / fo.kare_cpu_sn() : 0.0,
              fn.kare_cpu_sn() > 0 ? bo.kare_cpu_sn() / fn.kare_cpu_sn() : 0.0,
              bo.kare > 0 ? bo.x_cpu / bo.kare * 1000 : 0.0, fo.kare > 0 ? fo.x_cpu / fo.kare * 1000 : 0.0);
  asamalar();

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
      Olcu wo = bizim_hiz(saniye);
      double wl = wo.hiz;
      unsetenv("WAYLAND_DISPLAY");
      std::printf("ekran_yakalama 1920x1080 Wayland (headless sway, ekran kopyalama): quvana %.1f kare/sn, X11 %.1f kare/sn, oran %.2f; "
                  "CPU %.2f ms/kare (%.0f kare/CPU-sn)\n",
                  wl, biz, biz > 0 ? wl / biz : 0.0, wo.cpu_kare_ms(), wo.kare_cpu_sn());
    }
  }
  xcb_disconnect(desen);
  // A side that captured nothing makes the comparison meaningless.
  if (biz <= 0 || ff <= 0) {
    std::puts("ekran_yakalama: a capture produced no frames");
    return 1;
  }
  return 0;
}
