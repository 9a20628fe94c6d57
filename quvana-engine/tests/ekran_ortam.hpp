// Private displays for the screen-capture suites and benchmark: an Xvfb, a
// headless sway (run as an unprivileged user, as sway refuses root), a
// Wayland client that fills an output with a picture, and JPEG decoding.
#pragma once

#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <turbojpeg.h>
#include <wayland-client.h>
#include <xcb/xcb.h>

#include "motor_surec.hpp"
#include "xdg-shell-client-protocol.h"

namespace ekran_test {

using namespace std::chrono_literals;

// Owns one Xvfb child process: the constructor starts it and waits until it accepts connections,
// the destructor stops it. If no attempt succeeds, ekran() stays empty, so a caller has to test
// that before using the display.
class Xvfb {
 public:
  explicit Xvfb(const char* boyut = "640x480x24") {
    // A display number of our own: Xvfb refuses one that is taken, then we try the next.
    for (int deneme = 0; deneme < 20 && ekran_.empty(); ++deneme) {
      // Gives 300 to 899. With process id 1000 the first try is 7000 % 600 + 300 = 700, the second
      // 7013 % 600 + 300 = 713, so suites running side by side tend to start from different
      // numbers.
      int n = 300 + static_cast<int>((getpid() * 7 + deneme * 13) % 600);
      std::string ad = ":" + std::to_string(n);
      pid_ = fork();
      if (pid_ == 0) {
        execlp("Xvfb", "Xvfb", ad.c_str(), "-screen", "0", boyut, "-nolisten", "tcp", "-noreset", nullptr);
        // Reached only when execlp failed. _exit skips the exit handlers and stdio buffers the
        // child inherited from the test process.
        _exit(127);
      }
      std::string soket = "/tmp/.X11-unix/X" + std::to_string(n);
      for (int k = 0; k < 400; ++k) {
        // waitpid gives 0 while the child runs and its id once it has exited, which also reaps it.
        // pid_ goes back to -1 so that the destructor can't signal a process that isn't ours; the
        // outer loop then tries the next number.
        if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
          pid_ = -1;
          break;
        }
        // Ours only when the lock names our child (another suite may hold that display).
        std::ifstream kilit("/tmp/.X" + std::to_string(n) + "-lock");
        // Stays unequal to a real process id when the lock file is absent or can't be read yet, so
        // the loop just polls again.
        long sahip = -1;
        if (kilit >> sahip && sahip == pid_ && access(soket.c_str(), F_OK) == 0) {
          // The socket appears just before the server accepts; wait for a real connection.
          xcb_connection_t* c = xcb_connect(ad.c_str(), nullptr);
          // xcb_connect returns an object even on failure, so the error has to be asked for and
          // the object released either way.
          bool tamam = !xcb_connection_has_error(c);
          xcb_disconnect(c);
          if (tamam) {
            ekran_ = ad;
            break;
          }
        }
        std::this_thread::sleep_for(25ms);
      }
    }
  }
  ~Xvfb() {
    if (pid_ > 0) {
      // SIGTERM lets Xvfb remove its own lock and socket; the blocking waitpid then makes sure it
      // is gone and leaves no zombie.
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  Xvfb(const Xvfb&) = delete;
  Xvfb& operator=(const Xvfb&) = delete;
  const std::string& ekran() const { return ekran_; }
  pid_t pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
  std::string ekran_;
};

inline std::string yol_bul(const std::string& program) {
  const char* p = std::getenv("PATH");
  std::string yollar = p ? p : "/usr/bin:/bin";
  // Walks the entries between colons: "/usr/bin:/bin" gives bas 0, then 9, then 14, which is past
  // the size of 13 and ends the loop. The result is empty when no entry holds an executable of
  // that name.
  for (std::size_t bas = 0; bas <= yollar.size();) {
    auto son = yollar.find(':', bas);
    if (son == std::string::npos) son = yollar.size();
    auto aday = std::filesystem::path(yollar.substr(bas, son - bas)) / program;
    if (access(aday.c_str(), X_OK) == 0) return aday;
    bas = son + 1;
  }
  return {};
}

// A headless sway in a runtime folder of its own, with one output of the given
// size; `ek` is appended to its configuration. Run as nobody when we are root.
class OzelSway {
 public:
  explicit OzelSway(const std::string& cozunurluk = "640x480", const std::string& ek = "") {
    auto sway = yol_bul("sway");
    if (sway.empty()) {
      hata_ = "sway is not installed";
      return;
    }
    char kalip[] = "/tmp/quvana-sway.XXXXXX";
    // mkdtemp replaces the X's in place and creates the folder with mode 0700, which is why
    // another user needs to be made its owner below.
    if (!mkdtemp(kalip)) return;
    dizin_ = kalip;
    // The temporary stream is flushed and closed at the end of this statement, so the
    // configuration is complete before sway reads it.
    std::ofstream(dizin_ / "config") << "xwayland disable\n"
                                        "default_border none\n"
                                        "output * bg #000000 solid_color\n"
                                        "output HEADLESS-1 resolution "
                                     << cozunurluk << " position 0 0\n"
                                     << ek << "\n";
    std::vector<std::string> argv;
    if (getuid() == 0) {
      if (chown(dizin_.c_str(), 65534, 65534) != 0 || chown((dizin_ / "config").c_str(), 65534, 65534) != 0) {
        hata_ = "cannot hand the runtime folder to nobody";
        return;
      }
      // setpriv changes the user and then executes sway in its own place, so the process id stays
      // the same.
      argv = {yol_bul("setpriv"), "--reuid=65534", "--regid=65534", "--clear-groups"};
    }
    argv.insert(argv.end(), {sway, "-c", (dizin_ / "config").string()});
    const std::string d = dizin_.string();
    ipc_ = dizin_ / "ipc.sock";
    // Headless backend and pixman renderer: no monitor, input device or GPU is needed. The log
    // lies beside the runtime folder, not in it, so the destructor removes it separately.
    pid_ = motor_surec::baslat(argv,
                               {"HOME=" + d, "XDG_RUNTIME_DIR=" + d, "WLR_BACKENDS=headless",
                                "WLR_LIBINPUT_NO_DEVICES=1", "WLR_RENDERER=pixman", "WAYLAND_DISPLAY=", "DISPLAY=",
                                "SWAYSOCK=" + ipc_.string()},
                               d + ".log");
    // Up to 30 s: a loaded machine starts it slowly.
    for (int k = 0; k < 1200 && soket_.empty(); ++k) {
      if (pid_ <= 0 || waitpid(pid_, nullptr, WNOHANG) == pid_) {
        pid_ = -1;
        break;
      }
      std::error_code e;
      for (const auto& g : std::filesystem::directory_iterator(dizin_, e)) {
        auto ad = g.path().filename().string();
        // sway picks the number in the socket's name, so it is searched for: "wayland-1"
        // qualifies, "wayland-1.lock" doesn't. Requiring the IPC socket as well means komut() has
        // something to talk to once the constructor returns.
        if (ad.rfind("wayland-", 0) == 0 && ad.find(".lock") == std::string::npos && exists(ipc_, e)) {
          // A socket file alone doesn't prove that the server answers, hence a trial connection.
          if (wl_display* c = wl_display_connect(g.path().c_str())) {
            wl_display_disconnect(c);
            soket_ = g.path();
          }
        }
      }
      if (soket_.empty()) std::this_thread::sleep_for(25ms);
    }
    if (soket_.empty()) hata_ = "sway did not start:\n" + motor_surec::oku(d + ".log");
  }
  ~OzelSway() {
    // sway goes first, as it keeps its sockets in the folder removed next.
    motor_surec::bitir(pid_);
    std::error_code e;
    if (!dizin_.empty()) {
      std::filesystem::remove_all(dizin_, e);
      std::filesystem::remove(dizin_.string() + ".log", e);
    }
  }
  OzelSway(const OzelSway&) = delete;
  OzelSway& operator=(const OzelSway&) = delete;

  // The compositor's socket (absolute, as WAYLAND_DISPLAY may be); empty when it did not start.
  const std::string& soket() const { return soket_; }
  const std::string& hata() const { return hata_; }

  // One sway command through its IPC socket; whether it succeeded.
  bool komut(const std::string& k) const {
    // The command is placed between single quotes for the shell, so `k` must not contain one
    // itself.
    std::string c = "swaymsg -q -s '" + ipc_.string() + "' '" + k + "' >/dev/null 2>&1";
    return std::system(c.c_str()) == 0;
  }

 private:
  std::filesystem::path dizin_, ipc_;
  std::string soket_, hata_;
  pid_t pid_ = -1;
};

// A Wayland client that shows one full-screen window on the first output and
// fills it with `ciz` (XRGB pixels, rows top to bottom), until destroyed.
class WaylandDesen {
 public:
  using Ciz = std::function<void(std::uint32_t en, std::uint32_t boy, std::uint32_t* piksel)>;

  // Binds the globals, creates the window and leaves the drawing to the thread, which draws
  // whenever the compositor configures the window. An early return leaves the remaining pointers
  // null and en() at 0.
  WaylandDesen(const std::string& soket, Ciz ciz) : ciz_(std::move(ciz)) {
    d_ = wl_display_connect(soket.c_str());
    if (!d_) return;
    auto* r = wl_display_get_registry(d_);
    wl_registry_add_listener(r, &KAYIT, this);
    // The registry's answers arrive during this round trip; global() fills comp_, shm_ and wm_
    // before they are tested below.
    wl_display_roundtrip(d_);
    wl_registry_destroy(r);
    if (!comp_ || !shm_ || !wm_) return;
    xdg_wm_base_add_listener(wm_, &WM, nullptr);
    yuzey_ = wl_compositor_create_surface(comp_);
    xs_ = xdg_wm_base_get_xdg_surface(wm_, yuzey_);
    xdg_surface_add_listener(xs_, &XS, this);
    top_ = xdg_surface_get_toplevel(xs_);
    xdg_toplevel_add_listener(top_, &TOP, this);
    xdg_toplevel_set_fullscreen(top_, nullptr);
    // xdg-shell wants a first commit without a buffer; the compositor answers it with the
    // configure event that leads to ciz().
    wl_surface_commit(yuzey_);
    wl_display_flush(d_);
    // Started last, when all the objects its handlers use exist. From here on the thread alone
    // dispatches events.
    is_ = std::thread([this] { dongu(); });
  }
  ~WaylandDesen() {
    dur_ = true;
    // The thread must have ended before the objects its handlers use are destroyed. Its poll wakes
    // at least every 50 ms to look at dur_. After that the order matters too: xdg-shell wants the
    // toplevel gone before its xdg_surface, and that before the wl_surface.
    if (is_.joinable()) is_.join();
    if (tampon_) wl_buffer_destroy(tampon_);
    if (harita_) munmap(harita_, harita_boy_);
    if (top_) xdg_toplevel_destroy(top_);
    if (xs_) xdg_surface_destroy(xs_);
    if (yuzey_) wl_surface_destroy(yuzey_);
    if (wm_) xdg_wm_base_destroy(wm_);
    if (shm_) wl_shm_destroy(shm_);
    if (comp_) wl_compositor_destroy(comp_);
    if (d_) wl_display_disconnect(d_);
  }
  WaylandDesen(const WaylandDesen&) = delete;
  WaylandDesen& operator=(const WaylandDesen&) = delete;

  // The size last drawn (0 until the compositor has configured the window).
  std::uint32_t en() const { return cizilen_en_.load(); }

 private:
  void dongu() {
    while (!dur_) {
      // Sends what the handlers queued in the last pass, such as a new buffer, before the thread
      // sleeps in poll.
      wl_display_flush(d_);
      pollfd p{wl_display_get_fd(d_), POLLIN, 0};
      if (poll(&p, 1, 50) > 0 && wl_display_dispatch(d_) < 0) return;
      // Handles events already read into the queue, for which poll would not report the descriptor
      // as readable.
      wl_display_dispatch_pending(d_);
    }
  }

  void ciz(std::uint32_t serial) {
    // The acknowledgement has to precede the commit that answers this configure event.
    xdg_surface_ack_configure(xs_, serial);
    // A configured size of 0 leaves the choice to the client, here 640x480. That makes a row of
    // 2560 bytes and a mapping of 1228800.
    std::uint32_t en = istenen_en_ ? istenen_en_ : 640, boy = istenen_boy_ ? istenen_boy_ : 480;
    if (tampon_) wl_buffer_destroy(tampon_);
    if (harita_) munmap(harita_, harita_boy_);
    harita_boy_ = std::size_t{en} * boy * 4;
    int fd = memfd_create("desen", MFD_CLOEXEC);
    if (fd < 0 || ftruncate(fd, static_cast<off_t>(harita_boy_)) != 0) return;
    harita_ = mmap(nullptr, harita_boy_, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    ciz_(en, boy, static_cast<std::uint32_t*>(harita_));
    auto* havuz = wl_shm_create_pool(shm_, fd, static_cast<std::int32_t>(harita_boy_));
    tampon_ = wl_shm_pool_create_buffer(havuz, 0, static_cast<std::int32_t>(en), static_cast<std::int32_t>(boy),
                                        static_cast<std::int32_t>(en * 4), WL_SHM_FORMAT_XRGB8888);
    // The buffer keeps the pool's memory alive on the compositor's side, and our mapping outlives
    // the descriptor, so both handles can go now.
    wl_shm_pool_destroy(havuz);
    close(fd);
    wl_surface_attach(yuzey_, tampon_, 0, 0);
    wl_surface_damage(yuzey_, 0, 0, static_cast<std::int32_t>(en), static_cast<std::int32_t>(boy));
    wl_surface_commit(yuzey_);
    // Set after the commit, so a non-zero en() tells the test's thread that a picture has been
    // submitted.
    cizilen_en_ = en;
  }

  Ciz ciz_;
  wl_display* d_ = nullptr;
  wl_compositor* comp_ = nullptr;
  wl_shm* shm_ = nullptr;
  xdg_wm_base* wm_ = nullptr;
  wl_surface* yuzey_ = nullptr;
  xdg_surface* xs_ = nullptr;
  xdg_toplevel* top_ = nullptr;
  wl_buffer* tampon_ = nullptr;
  void* harita_ = nullptr;
  std::size_t harita_boy_ = 0;
  // Written by pencere_ayari and read by ciz, both on the event thread, so these need no atomics,
  // unlike the two fields below that the test's thread shares.
  std::uint32_t istenen_en_ = 0, istenen_boy_ = 0;
  std::atomic<std::uint32_t> cizilen_en_{0};
  std::atomic<bool> dur_{false};
  std::thread is_;

  static void global(void* v, wl_registry* r, std::uint32_t ad, const char* arayuz, std::uint32_t) {
    auto* b = static_cast<WaylandDesen*>(v);
    if (std::strcmp(arayuz, wl_compositor_interface.name) == 0)
      b->comp_ = static_cast<wl_compositor*>(wl_registry_bind(r, ad, &wl_compositor_interface, 4));
    else if (std::strcmp(arayuz, wl_shm_interface.name) == 0)
      b->shm_ = static_cast<wl_shm*>(wl_registry_bind(r, ad, &wl_shm_interface, 1));
    else if (std::strcmp(arayuz, xdg_wm_base_interface.name) == 0)
      b->wm_ = static_cast<xdg_wm_base*>(wl_registry_bind(r, ad, &xdg_wm_base_interface, 1));
  }
  // libwayland keeps the pointer to a listener rather than a copy, so these tables are static.
  static constexpr wl_registry_listener KAYIT{global, [](void*, wl_registry*, std::uint32_t) {}};
  static constexpr xdg_wm_base_listener WM{[](void*, xdg_wm_base* w, std::uint32_t s) { xdg_wm_base_pong(w, s); }};
  static void yuzey_ayari(void* v, xdg_surface*, std::uint32_t serial) { static_cast<WaylandDesen*>(v)->ciz(serial); }
  // Only stores the size. The compositor closes each configure sequence with the xdg_surface
  // event, and yuzey_ayari draws then.
  static void pencere_ayari(void* v, xdg_toplevel*, std::int32_t en, std::int32_t boy, wl_array*) {
    auto* b = static_cast<WaylandDesen*>(v);
    b->istenen_en_ = static_cast<std::uint32_t>(en);
    b->istenen_boy_ = static_cast<std::uint32_t>(boy);
  }
  static constexpr xdg_surface_listener XS{yuzey_ayari};
  static constexpr xdg_toplevel_listener TOP{pencere_ayari, [](void*, xdg_toplevel*) {}};

};

// Decodes a JPEG to RGB; width and height out.
inline std::vector<std::uint8_t> coz(const std::uint8_t* jpeg, std::size_t boy, int& en, int& yukseklik) {
  tjhandle h = tjInitDecompress();
  int alt, renk;
  std::vector<std::uint8_t> rgb;
  // The header supplies the dimensions the buffer needs, three bytes a pixel: 921600 for 640x480.
  // A header or decoding error gives an empty vector.
  if (tjDecompressHeader3(h, jpeg, boy, &en, &yukseklik, &alt, &renk) == 0) {
    rgb.resize(static_cast<std::size_t>(en) * yukseklik * 3);
    // A pitch of 0 means rows without padding, which the index in renk_farki relies on.
    if (tjDecompress2(h, jpeg, boy, rgb.data(), en, 0, yukseklik, TJPF_RGB, 0) != 0) rgb.clear();
  }
  tjDestroy(h);
  return rgb;
}

// Empty when the RGB pixel at (x, y) is within 12 of `beklenen` in every channel, else what it is.
inline std::string renk_farki(const std::vector<std::uint8_t>& rgb, int en, int x, int y,
                              std::array<int, 3> beklenen) {
  // Needs a decoded picture and a point inside it. For en = 640 the pixel (2, 1) starts at byte
  // (640 + 2) * 3 = 1926.
  const std::uint8_t* p = rgb.data() + (static_cast<std::size_t>(y) * en + x) * 3;
  // The bytes are widened to int, so differences can be negative. JPEG is lossy, hence the
  // tolerance: against 255, 243 passes and 242 doesn't.
  for (int c = 0; c < 3; ++c)
    if (std::abs(p[c] - beklenen[c]) > 12)
      return "(" + std::to_string(x) + "," + std::to_string(y) + ") is " + std::to_string(p[0]) + "," +
             std::to_string(p[1]) + "," + std::to_string(p[2]);
  return {};
}

}  // namespace ekran_test
