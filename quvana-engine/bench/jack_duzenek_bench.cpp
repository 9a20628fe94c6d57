// One-way latency on one rig, beside a reference tool: JACK's dummy driver at
// 48 kHz with 64 and 128 frame periods; a click client of our own sends a click
// every 250 ms into player A's input and records player B's output. The
// players are two engines (the real quvana-engine, a client of the server
// through its JACK layer) or two Jamulus clients with
// a local Jamulus server, in interleaved runs. Everything runs in a network
// namespace of its own with loopback only.
//
//   jack_duzenek_bench [--tur N] [--sure SECONDS] [--donem 64,128] [--kayit 1]
// (--kayit 1 keeps the players' logs.)
#include <jack/jack.h>
#include <net/if.h>
#include <pthread.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/socket.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <map>
#include <numbers>
#include <thread>

#include "../tests/motor_surec.hpp"

namespace {

using namespace motor_surec;

const std::string MOTOR = QUVANA_BUILD_DIR "/quvana-engine/quvana-engine";
constexpr std::uint32_t HIZ = 48000;
constexpr std::uint32_t ARALIK = HIZ / 4;  // a click every 250 ms
constexpr std::uint32_t PENCERE = HIZ / 5;  // searched for up to 200 ms after it
constexpr std::size_t TIK = 48;

// ---------------------------------------------------------------- namespace

void yaz(const std::string& yol, const std::string& metin) {
  std::ofstream f(yol);
  f << metin;
}

// A network namespace with loopback up; an unprivileged user gets a user namespace too.
bool ag_ayir() {
  const uid_t uid = geteuid();
  const gid_t gid = getegid();
  if (uid == 0) {
    if (unshare(CLONE_NEWNET) != 0) return false;
  } else {
    if (unshare(CLONE_NEWUSER | CLONE_NEWNET) != 0) return false;
    yaz("/proc/self/setgroups", "deny");
    yaz("/proc/self/uid_map", std::to_string(uid) + " " + std::to_string(uid) + " 1");
    yaz("/proc/self/gid_map", std::to_string(gid) + " " + std::to_string(gid) + " 1");
  }
  const int s = socket(AF_INET, SOCK_DGRAM, 0);
  if (s < 0) return false;
  ifreq r{};
  std::strncpy(r.ifr_name, "lo", IFNAMSIZ - 1);
  bool tamam = ioctl(s, SIOCGIFFLAGS, &r) == 0;
  r.ifr_flags = static_cast<short>(r.ifr_flags | IFF_UP | IFF_RUNNING);
  tamam = tamam && ioctl(s, SIOCSIFFLAGS, &r) == 0;
  close(s);
  return tamam;
}

bool program_var(const std::string& ad) {
  const char* p = std::getenv("PATH");
  std::stringstream s(p ? p : "/usr/bin:/bin");
  for (std::string d; std::getline(s, d, ':');)
    if (access((d + "/" + ad).c_str(), X_OK) == 0) return true;
  return false;
}

// ---------------------------------------------------------------- the click client

// The clicks: 1 ms bursts under a raised-cosine window, 4, 3 and 2 kHz in turn,
// so a click delayed past the next one is not taken for it.
constexpr std::size_t CESIT = 3;
const std::array<std::array<float, TIK>, CESIT> SABLON = [] {
  std::array<std::array<float, TIK>, CESIT> a{};
  const double donem[CESIT] = {12.0, 16.0, 24.0};
  for (std::size_t c = 0; c < CESIT; ++c)
    for (std::size_t k = 0; k < TIK; ++k) {
      const double w = std::sin(std::numbers::pi * static_cast<double>(k) / TIK);
      a[c][k] = static_cast<float>(0.5 * w * w * std::sin(2.0 * std::numbers::pi * static_cast<double>(k) / donem[c]));
    }
  return a;
}();
// The click sent at frame `t` (a multiple of ARALIK).
const std::array<float, TIK>& sablon(std::uint32_t t) { return SABLON[(t / ARALIK) % CESIT]; }

// Sends the clicks on its "cikis" port and records its "giris" port while asked to.
class TikIstemcisi {
 public:
  // `jack_gunlugu`: the server's log, where it names every client that missed a cycle.
  TikIstemcisi(const std::string& sunucu, std::filesystem::path jack_gunlugu)
      : kayit_(static_cast<std::size_t>(HIZ) * 60, 0.0f), jack_gunlugu_(std::move(jack_gunlugu)) {
    jack_set_error_function([](const char*) {});  // refusals while jackd starts up
    jack_status_t st{};
    for (int i = 0; i < 100 && !j_; ++i) {
      j_ = jack_client_open("tik", static_cast<jack_options_t>(JackNoStartServer | JackServerName), &st, sunucu.c_str());
      if (!j_) std::this_thread::sleep_for(100ms);
    }
    if (!j_) throw std::runtime_error("the click client cannot reach the JACK server");
    cikis_ = jack_port_register(j_, "cikis", JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput, 0);
    giris_ = jack_port_register(j_, "giris", JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
    jack_set_process_callback(j_, &TikIstemcisi::cagri, this);
    if (!cikis_ || !giris_ || jack_activate(j_) != 0) throw std::runtime_error("the click client cannot start");
  }
  ~TikIstemcisi() { jack_client_close(j_); }

  jack_client_t* jack() const { return j_; }
  std::uint32_t donem() const { return jack_get_buffer_size(j_); }

  // Connects two ports once both exist (up to 30 s: a busy machine starts clients slowly).
  bool bagla(const std::string& kaynak, const std::string& hedef) {
    for (int i = 0; i < 300; ++i) {
      if (jack_port_by_name(j_, kaynak.c_str()) && jack_port_by_name(j_, hedef.c_str()))
        return jack_connect(j_, kaynak.c_str(), hedef.c_str()) == 0;
      std::this_thread::sleep_for(100ms);
    }
    return false;
  }

  // Records for `sure` and returns the delay of every click found, in frames.
  std::vector<std::uint32_t> olc(std::chrono::seconds sure) {
    kaydedilen_.store(0);
    std::error_code e;
    const auto gunluk_basi = std::filesystem::file_size(jack_gunlugu_, e);
    const auto t0 = std::chrono::steady_clock::now();
    const jack_nframes_t k0 = jack_frame_time(j_);
    kaydet_.store(true);
    std::this_thread::sleep_for(sure);
    kaydet_.store(false);
    const double gecen = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    saat_orani_ = static_cast<double>(jack_frame_time(j_) - k0) / (gecen * HIZ);
    gec_kalan_ = gec_kalanlar(e ? 0 : gunluk_basi);
    const std::size_t n = kaydedilen_.load();
    const std::uint32_t bas = kayit_basi_;
    std::vector<std::uint32_t> sonuc;
    // Every click sent while recording whose search window lies inside the recording.
    for (std::uint32_t t = (bas / ARALIK + 1) * ARALIK;; t += ARALIK) {
      const std::size_t i0 = t - bas;
      if (i0 + PENCERE + TIK > n) break;
      const auto& z = sablon(t);
      double enerji = 0;
      for (const float x : z) enerji += static_cast<double>(x) * x;
      double en_buyuk = 0;
      std::uint32_t en_iyi = 0;
      for (std::uint32_t d = 0; d < PENCERE; ++d) {
        double s = 0;
        for (std::size_t k = 0; k < TIK; ++k) s += static_cast<double>(z[k]) * kayit_[i0 + d + k];
        if (s > en_buyuk) {
          en_buyuk = s;
          en_iyi = d;
        }
      }
      ++gonderilen_;
      if (en_buyuk > 0.4 * enerji) sonuc.push_back(en_iyi);
    }
    return sonuc;
  }
  std::size_t gonderilen() const { return gonderilen_; }
  // The server's sample clock against the machine's during the last recording.
  double saat_orani() const { return saat_orani_; }
  void gonderilen_sifirla() { gonderilen_ = 0; }
  // Clients the server found unfinished at a cycle's end during the last recording:
  // on a machine whose threads wake late every one is a gap in someone's audio.
  std::size_t gec_kalan() const { return gec_kalan_; }

 private:
  std::size_t gec_kalanlar(std::uintmax_t bas) const {
    const std::string g = oku(jack_gunlugu_.string());
    std::size_t n = 0;
    for (auto i = g.find("was not finished", std::min<std::size_t>(bas, g.size())); i != std::string::npos;
         i = g.find("was not finished", i + 1))
      ++n;
    return n;
  }

  static int cagri(jack_nframes_t n, void* v) {
    auto* t = static_cast<TikIstemcisi*>(v);
    const jack_nframes_t bas = jack_last_frame_time(t->j_);
    auto* c = static_cast<float*>(jack_port_get_buffer(t->cikis_, n));
    const auto* g = static_cast<const float*>(jack_port_get_buffer(t->giris_, n));
    for (jack_nframes_t i = 0; i < n; ++i) {
      const std::uint32_t t = bas + i, k = t % ARALIK;
      c[i] = k < TIK ? sablon(t - k)[k] : 0.0f;
    }
    if (t->kaydet_.load(std::memory_order_acquire)) {
      // Placed by frame time: cycles the server skipped (xruns) leave silence,
      // not a shift of everything after them.
      std::size_t m = t->kaydedilen_.load(std::memory_order_relaxed);
      if (m == 0) t->kayit_basi_ = bas;
      const std::size_t i = static_cast<jack_nframes_t>(bas - t->kayit_basi_);
      if (i >= m && i + n <= t->kayit_.size()) {
        std::fill(t->kayit_.begin() + static_cast<std::ptrdiff_t>(m), t->kayit_.begin() + static_cast<std::ptrdiff_t>(i),
                  0.0f);
        std::copy_n(g, n, t->kayit_.begin() + static_cast<std::ptrdiff_t>(i));
        t->kaydedilen_.store(i + n, std::memory_order_release);
      }
    }
    return 0;
  }

  jack_client_t* j_ = nullptr;
  jack_port_t* cikis_ = nullptr;
  jack_port_t* giris_ = nullptr;
  std::vector<float> kayit_;
  std::atomic<bool> kaydet_{false};
  std::atomic<std::size_t> kaydedilen_{0};
  std::uint32_t kayit_basi_ = 0;
  std::size_t gonderilen_ = 0;
  double saat_orani_ = 1.0;
  std::filesystem::path jack_gunlugu_;
  std::size_t gec_kalan_ = 0;
};

// ---------------------------------------------------------------- players

struct Sonuc {
  std::vector<std::uint32_t> gecikme;  // frames
  std::size_t gonderilen = 0;
  std::vector<double> saat_orani;
  std::string kip;  // what the players ran in
  std::size_t jack_gec = 0;  // clients late for a JACK cycle while the clicks went through
};

// jackd with the dummy driver at `donem` frames.
class Jack {
 public:
  Jack(const std::filesystem::path& kok, const std::string& ad, std::uint32_t donem) {
    // Real-time priority as a studio setup has it, above the engines' own audio threads.
    pid_ = baslat({"/usr/bin/jackd", "-n", ad, "-P", "70", "-d", "dummy", "-r", std::to_string(HIZ), "-p",
                   std::to_string(donem)},
                  {"JACK_NO_AUDIO_RESERVATION=1"}, (kok / "jackd.log").string());
    if (pid_ <= 0) throw std::runtime_error("cannot start jackd");
  }
  ~Jack() { bitir(pid_); }
  Jack(const Jack&) = delete;
  Jack& operator=(const Jack&) = delete;

 private:
  pid_t pid_ = -1;
};

// The click client's output straight into its input: what the rig itself adds
// (one period at most) and a check of the detection.
Sonuc dongu(TikIstemcisi& tik, std::chrono::seconds sure) {
  if (!tik.bagla("tik:cikis", "tik:giris")) throw std::runtime_error("cannot loop the click client");
  Sonuc s;
  tik.gonderilen_sifirla();
  s.gecikme = tik.olc(sure);
  s.gonderilen = tik.gonderilen();
  s.saat_orani.push_back(tik.saat_orani());
  s.kip = "direct connection";
  return s;
}

std::string jamulus_ini(bool en_kucuk) {
  std::string s = "<client>\n <enablefeedbackdetection>0</enablefeedbackdetection>\n";
  if (en_kucuk)
    s += " <autojitbuf>0</autojitbuf>\n <jitbuf>1</jitbuf>\n <jitbufserver>1</jitbufserver>\n"
         " <enableopussmall>1</enableopussmall>\n";
  return s + "</client>\n";
}

Sonuc jamulus(TikIstemcisi& tik, const std::filesystem::path& dizin, const std::string& jack_adi, bool en_kucuk,
              std::chrono::seconds sure, std::uint16_t port) {
  std::filesystem::create_directories(dizin);
  const std::vector<std::string> ortam{"JACK_DEFAULT_SERVER=" + jack_adi, "HOME=" + dizin.string(),
                                       "QT_QPA_PLATFORM=offscreen"};
  const std::string adres = "127.0.0.1:" + std::to_string(port);
  struct Surec {
    explicit Surec(pid_t p) : pid(p) {}
    ~Surec() { bitir(pid); }
    Surec(const Surec&) = delete;
    Surec& operator=(const Surec&) = delete;
    pid_t pid;
  };
  // The smallest buffers need the server's 64-frame mode as well.
  std::vector<std::string> sunucu_argv{"/usr/bin/Jamulus", "-n", "-s", "-p", std::to_string(port)};
  if (en_kucuk) sunucu_argv.push_back("-F");
  Surec sunucu(baslat(sunucu_argv, ortam, (dizin / "sunucu.log").string()));
  std::this_thread::sleep_for(500ms);
  std::vector<std::unique_ptr<Surec>> istemciler;
  // Names of their own per run: jackd may still hold the last run's clients.
  const std::string ek = std::to_string(port);
  for (const std::string& ad : {"qa" + ek, "qb" + ek}) {
    const auto yerel = std::to_string(++port);
    const auto ini = dizin / (ad + ".ini");
    yaz(ini, jamulus_ini(en_kucuk));
    istemciler.push_back(std::make_unique<Surec>(
        baslat({"/usr/bin/Jamulus", "-n", "-j", "-p", yerel, "-c", adres, "--clientname", ad, "-i", ini.string()}, ortam,
               (dizin / (ad + ".log")).string())));
  }
  if (!tik.bagla("tik:cikis", "Jamulus qa" + ek + ":input left") ||
      !tik.bagla("tik:cikis", "Jamulus qa" + ek + ":input right") || !tik.bagla("Jamulus qb" + ek + ":output left", "tik:giris"))
    throw std::runtime_error("the Jamulus clients never showed their ports");
  std::this_thread::sleep_for(4s);  // both connected, jitter buffers settled
  Sonuc s;
  tik.gonderilen_sifirla();
  s.gecikme = tik.olc(sure);
  s.gonderilen = tik.gonderilen();
  s.saat_orani.push_back(tik.saat_orani());
  s.kip = en_kucuk ? "auto jitter off, buffers 1/1, small network buffers" : "as installed";
  return s;
}

// Both engines' ALSA default device is the JACK plugin, for an engine that
// reaches the server through ALSA; A's capture listens to the click, B's
// playback feeds the recorder.
void asoundrc(const std::filesystem::path& ev, bool a) {
  std::filesystem::create_directories(ev);
  std::string s = "pcm.!default {\n  type jack\n";
  // The plugin wants both directions named; the dummy driver's own ports take the rest.
  if (a)
    s += "  capture_ports { 0 \"tik:cikis\" 1 \"tik:cikis\" }\n  playback_ports { 0 \"system:playback_1\" }\n";
  else
    s += "  capture_ports { 0 \"system:capture_1\" }\n  playback_ports { 0 \"tik:giris\" }\n";
  yaz(ev / ".asoundrc", s + "}\n");
}

// What the fixed stages of the engine path cost at block `b` (frames, 48 kHz)
// with 2.5 ms frames F: the capture block (b); the frame (a sample waits for
// its frame to fill, then behind the rest of it at the receiver: F in all); the
// Opus look-ahead (none raw); pickup by the next playback callback (b/2 on
// average) behind the block the monitor ring keeps waiting (primed at input +
// output block, each callback takes one: b more); the playout's least holding:
// one block + 16 frames of resampler margin, the 1 ms least jitter width,
// profile 1's zero minimum; the resampler's 8 frames of history; one playback
// block queued ahead of the device.
// A run's own floor takes its frame length and, instead of the least width, the
// jitter width the receiver measured (the playout holds that much on top).
double taban_ms(std::uint32_t b, bool ham, double f = 120, double genislik_ms = 1.0) {
  const double ileri = ham ? 0 : 120;
  const double titreme = std::max(48.0, genislik_ms * HIZ / 1000.0);
  const double kare = b + f + ileri + b / 2.0 + b + (std::ceil(1.003 * b) + 16 + titreme + 0) + 8 + b;
  return kare * 1000.0 / HIZ;
}

// How late a real-time thread runs after another wakes it, every 64 frames for
// 3 s: each JACK cycle is such a chain of wake-ups (server, then every client in
// graph order), so on a machine that wakes threads late the rig's clients miss cycles.
std::vector<double> uyanma_gecikmeleri_us() {
  std::atomic<std::uint32_t> isaret{0};
  std::atomic<std::int64_t> gonderildi{0};
  std::vector<double> sonuc;
  sonuc.reserve(2400);
  const auto simdi_ns = [] {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
  };
  auto oncelik = [](int p) {
    sched_param s{};
    s.sched_priority = p;
    pthread_setschedparam(pthread_self(), SCHED_FIFO, &s);
  };
  std::thread bekleyen([&] {
    oncelik(65);
    for (;;) {
      isaret.wait(0);
      const std::uint32_t v = isaret.exchange(0);
      if (v == 2) return;
      sonuc.push_back(static_cast<double>(simdi_ns() - gonderildi.load()) / 1000.0);
    }
  });
  std::thread uyandiran([&] {
    oncelik(70);
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    for (int i = 0; i < 2250; ++i) {
      t.tv_nsec += 1'333'333;
      if (t.tv_nsec >= 1'000'000'000) {
        t.tv_nsec -= 1'000'000'000;
        ++t.tv_sec;
      }
      clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &t, nullptr);
      gonderildi.store(simdi_ns());
      isaret.store(1);
      isaret.notify_one();
    }
    std::this_thread::sleep_for(5ms);
    isaret.store(2);
    isaret.notify_one();
  });
  uyandiran.join();
  bekleyen.join();
  std::sort(sonuc.begin(), sonuc.end());
  return sonuc;
}

Sonuc quvana(TikIstemcisi& tik, const std::filesystem::path& dizin, const std::string& jack_adi, bool en_iyi,
             std::chrono::seconds sure) {
  std::vector<std::unique_ptr<Motor>> m;
  for (const char* ad : {"a", "b"}) {
    const auto ev = dizin / (std::string(ad) + "-ev");
    asoundrc(ev, ad[0] == 'a');
    m.push_back(std::make_unique<Motor>(MOTOR, dizin, ad,
                                        std::vector<std::string>{"HOME=" + ev.string(), "JACK_DEFAULT_SERVER=" + jack_adi,
                                                                 "JACK_NO_START_SERVER=1"}));
  }
  int blok = 0;
  // The page's start_monitor with stored settings left alone, or the period as the block and the low-latency mode.
  for (auto& e : m) {
    json k{{"type", "start_monitor"}, {"backend", "genel"}, {"buffer_frames", 0}, {"monitor_gain", 0},
           {"kucuk_dilim", true}, {"gurultu", false}};
    // The engine is a client of the server itself: A captures the click client, B plays into it.
    k[&e == &m[0] ? "input_id" : "output_id"] = "tik";
    if (en_iyi) {
      k["buffer_frames"] = tik.donem();
      e->sor({{"type", "udp_kip"}, {"kip", 1}}, "udp_kip_tamam");
    }
    blok = e->sor(k, "monitor_started")["stats"].value("buffer_frames", 0);
  }
  json ea = m[0]->es_girdisi("a"), eb = m[1]->es_girdisi("b");
  m[0]->sor({{"type", "udp_esler"}, {"esler", {eb}}}, "udp_esler_tamam");
  m[1]->sor({{"type", "udp_esler"}, {"esler", {ea}}}, "udp_esler_tamam");
  auto durum = [&](Motor& x) {
    const auto d = x.sor("udp_durum");
    return d["esler"].empty() ? json() : d["esler"][0];
  };
  // Up to 15 s for the short frame and 10 s more for raw audio on the click's
  // way (A to B), as a player who waits a little would get them.
  for (int i = 0; i < 60; ++i) {
    if (durum(*m[0]).value("cerceve_ms", 0.0) == 2.5 && durum(*m[1]).value("cerceve_ms", 0.0) == 2.5) break;
    std::this_thread::sleep_for(250ms);
  }
  for (int i = 0; i < 40 && durum(*m[1]).value("cerceve_ms", 0.0) == 2.5 && !durum(*m[1]).value("ham", false); ++i)
    std::this_thread::sleep_for(250ms);
  std::this_thread::sleep_for(2s);
  const auto once = durum(*m[1]);
  Sonuc s;
  tik.gonderilen_sifirla();
  s.gecikme = tik.olc(sure);
  s.gonderilen = tik.gonderilen();
  s.saat_orani.push_back(tik.saat_orani());
  // What B made of A's stream while the clicks went through.
  const auto db = durum(*m[1]);
  const auto fark = [&](const char* k) { return db.value(k, 0ull) - once.value(k, 0ull); };
  char metin[320];
  const double cerceve = db.value("cerceve_ms", 0.0), genislik = db.value("titreme_ms", 0.0);
  const bool ham = db.value("ham", false);
  // The rig's own period (the JACK loop's figure) comes on top for every player.
  const double taban = taban_ms(static_cast<std::uint32_t>(blok), ham, cerceve * HIZ / 1000.0, genislik) +
                       tik.donem() * 1000.0 / HIZ;
  std::snprintf(metin, sizeof metin,
                "frame %.1f ms, raw %s, device block %d, width %.1f ms, concealed %llu of %llu, floor at this frame and final "
                "width + the rig's period %.1f ms",
                cerceve, ham ? "yes" : "no", blok, genislik, fark("gizlenen"), fark("alinan"), taban);
  s.kip = metin;
  return s;
}

double yuzdelik(std::vector<std::uint32_t> v, double p) {
  if (v.empty()) return NAN;
  std::sort(v.begin(), v.end());
  return v[static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5)];
}

}  // namespace

int main(int argc, char** argv) {
  int tur = 3;
  int sure_sn = 8;
  std::vector<std::uint32_t> donemler{64, 128};
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i], d = argv[i + 1];
    if (a == "--tur") tur = std::max(1, std::stoi(d));
    if (a == "--sure") sure_sn = std::max(2, std::stoi(d));
    if (a == "--donem") {
      donemler.clear();
      std::stringstream s(d);
      for (std::string x; std::getline(s, x, ',');) donemler.push_back(static_cast<std::uint32_t>(std::stoul(x)));
    }
  }
  for (const char* p : {"jackd", "Jamulus"})
    if (!program_var(p)) {
      std::printf("jack duzenek: %s is not installed (scripts/debian-packages.txt)\n", p);
      return 1;
    }
  if (!ag_ayir()) {
    std::printf("jack duzenek: cannot make a network namespace of its own\n");
    return 1;
  }
  // Figures from a busy machine are worth less; say how busy it was. Where the
  // system allows it, every player (inheriting this) is ahead of the rest of the
  // machine alike.
  const bool oncelikli = setpriority(PRIO_PROCESS, 0, -15) == 0;
  std::printf("jack duzenek: load average %.*s, players at %s\n", static_cast<int>(oku("/proc/loadavg").find(' ', 15)),
              oku("/proc/loadavg").c_str(), oncelikli ? "nice -15" : "normal priority");
  if (const auto u = uyanma_gecikmeleri_us(); !u.empty()) {
    const auto yuzde = [&](double p) { return u[static_cast<std::size_t>(p * static_cast<double>(u.size() - 1))]; };
    const auto gec = std::count_if(u.begin(), u.end(), [](double x) { return x > 1'333.0 / 2; });
    std::printf("jack duzenek: a real-time thread woken by another runs after p50 %.0f us, p99 %.0f us, max %.0f us "
                "(%td of %zu wake-ups later than half a 64-frame period)\n",
                yuzde(0.5), yuzde(0.99), u.back(), gec, u.size());
  }
  char kalip[] = "/tmp/jack_duzenek_XXXXXX";
  if (!mkdtemp(kalip)) return 1;
  const std::filesystem::path kok = kalip;
  int sonuc = 0;
  bool sakla = false;
  for (int i = 1; i + 1 < argc; i += 2)
    if (std::string(argv[i]) == "--kayit") sakla = std::string(argv[i + 1]) == "1";
  const std::vector<std::string> adlar{"JACK loop (the rig alone)", "Jamulus default", "Jamulus smallest buffers", "Quvana app defaults",
                                       "Quvana block = period, udp_kip 1"};
  try {
    for (const auto donem : donemler) {
      std::map<std::size_t, Sonuc> toplam;
      std::vector<double> saatler;
      std::uint16_t port = 22200;  // each Jamulus run takes three
      for (int t = 0; t < tur; ++t)
        for (std::size_t k = 0; k < adlar.size(); ++k) {
          const auto ad = std::to_string(donem) + "-" + std::to_string(t) + "-" + std::to_string(k);
          Sonuc s;
          // A run that cannot start (a client stuck joining a busy server) is tried once more.
          for (int deneme = 1; deneme <= 2; ++deneme) {
            const auto dizin = kok / (ad + (deneme > 1 ? "-2" : ""));
            try {
              // A fresh server each run: one that lost clients may keep new ones waiting.
              const std::string jack_adi = "quvana-duzenek-" + std::to_string(getpid()) + "-" + dizin.filename().string();
              std::filesystem::create_directories(dizin);
              Jack jack(dizin, jack_adi, donem);
              TikIstemcisi tik(jack_adi, dizin / "jackd.log");
              const auto sure = std::chrono::seconds(sure_sn);
              s = k == 0  ? dongu(tik, sure)
                  : k < 3 ? jamulus(tik, dizin, jack_adi, k == 2, sure, port)
                          : quvana(tik, dizin, jack_adi, k == 4, sure);
              s.jack_gec = tik.gec_kalan();
              deneme = 2;
            } catch (const std::exception& e) {
              // One broken run leaves the others standing; its logs stay.
              std::printf("jack duzenek: period %u, round %d, %s: %s (logs in %s)\n", donem, t + 1, adlar[k].c_str(),
                          e.what(), dizin.c_str());
              sakla = true;
            }
            if (k == 1 || k == 2) port = static_cast<std::uint16_t>(port + 3);
          }
          auto& x = toplam[k];
          x.gecikme.insert(x.gecikme.end(), s.gecikme.begin(), s.gecikme.end());
          x.gonderilen += s.gonderilen;
          x.jack_gec += s.jack_gec;
          saatler.insert(saatler.end(), s.saat_orani.begin(), s.saat_orani.end());
          if (x.kip.find(s.kip) == std::string::npos) x.kip += (x.kip.empty() ? "" : " | ") + s.kip;
          std::printf("jack duzenek: period %u, round %d, %-34s median %6.2f ms, %zu/%zu clicks, %zu late JACK clients (%s)\n",
                      donem, t + 1, adlar[k].c_str(), yuzdelik(s.gecikme, 0.5) * 1000.0 / HIZ, s.gecikme.size(),
                      s.gonderilen, s.jack_gec, s.kip.c_str());
          std::fflush(stdout);
        }
      std::printf("\njack duzenek: JACK dummy, %u Hz, period %u frames (%.2f ms), %d interleaved rounds of %d s\n", HIZ,
                  donem, donem * 1000.0 / HIZ, tur, sure_sn);
      std::printf("  %-34s %10s %10s %9s %9s %9s %6s  %s\n", "", "median ms", "p90 ms", "median", "p90", "clicks",
                  "late", "players ran in");
      for (std::size_t k = 0; k < adlar.size(); ++k) {
        const auto& x = toplam[k];
        const double o = yuzdelik(x.gecikme, 0.5), p = yuzdelik(x.gecikme, 0.9);
        std::printf("  %-34s %10.2f %10.2f %9.0f %9.0f %4zu/%-4zu %6zu  %s\n", adlar[k].c_str(), o * 1000.0 / HIZ,
                    p * 1000.0 / HIZ, o, p, x.gecikme.size(), x.gonderilen, x.jack_gec, x.kip.c_str());
        if (x.gecikme.empty()) sonuc = 1;
      }
      std::printf("  floor of the fixed stages, 2.5 ms frames: %.2f ms raw, %.2f ms Opus\n", taban_ms(donem, true),
                  taban_ms(donem, false));
      std::printf("  late: clients the JACK server found unfinished at the end of a cycle while the clicks went through\n");
      // Arrivals are judged against the sender's frame clock as measured, so
      // this ramp (r off over the 600 arrivals kept) is not counted as jitter.
      if (!saatler.empty()) {
        std::sort(saatler.begin(), saatler.end());
        const double r = saatler[saatler.size() / 2];
        std::printf("  the dummy driver's clock runs at %.4f x the machine's (against nominal frame times a "
                    "%.1f / %.1f ms ramp over 1.5 s / 3 s)\n",
                    r, std::abs(1 - r) * 1500, std::abs(1 - r) * 3000);
      }
      std::printf("\n");
      std::fflush(stdout);
    }
  } catch (const std::exception& e) {
    std::printf("jack duzenek: %s (logs in %s)\n", e.what(), kok.c_str());
    return 1;
  }
  if (sonuc != 0) {
    std::printf("jack duzenek: a player passed no click through (logs in %s)\n", kok.c_str());
    return 1;
  }
  std::error_code e;
  if (!sakla) std::filesystem::remove_all(kok, e);
  else std::printf("jack duzenek: logs in %s\n", kok.c_str());
  return 0;
}
