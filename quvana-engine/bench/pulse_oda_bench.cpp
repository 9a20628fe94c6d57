// Two engines (the real quvana-engine) in one room over their direct UDP path,
// both on a private PulseAudio, as on a desktop with no JACK server (the engine
// picks its PulseAudio layer; the start line says which). One null sink
// "ortak" (stereo) is the measuring point: its left channel carries a click
// every 250 ms and is A's microphone (a remap source); B plays into its right
// channel (a remap sink). A recording of the sink's monitor holds both, so the
// end-to-end delay is read sample-exact, whatever the recorder's own latency.
// A's speaker and B's microphone are null sinks of their own.
// A's packets pass a transparent proxy that notes when each arrives: the true
// arrival spread, beside B's jitter reading. Every engine thread's CPU share is
// read from /proc while the clicks go through.
//
//   pulse_oda_bench [--sure SECONDS] [--blok FRAMES] [--kip 0|1|2] [--kayit 1]
// (--blok 0: the page's stored settings; --kip: the playout profile the page
// sends for the user's latency setting; --kayit 1 keeps the logs.)
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <numbers>

#include "../tests/motor_surec.hpp"
#include "bozucu_vekil.hpp"

namespace {

using namespace motor_surec;
namespace fs = std::filesystem;

const std::string MOTOR = QUVANA_BUILD_DIR "/quvana-engine/quvana-engine";
constexpr int HIZ = 48000;
constexpr std::size_t ARALIK = HIZ / 4;   // a click every 250 ms
constexpr std::size_t PENCERE = HIZ / 5;  // searched for up to 200 ms after it
constexpr std::size_t TIK = 48;
// The JACK rig's figure for two engines at a 64-frame period on this machine
// (make bench-rig, "Quvana app defaults").
constexpr double JACK_DUZENEK_MS = 11.4;

const std::array<float, TIK> SABLON = [] {
  std::array<float, TIK> a{};
  for (std::size_t k = 0; k < TIK; ++k) {
    const double w = std::sin(std::numbers::pi * static_cast<double>(k) / TIK);
    a[k] = static_cast<float>(0.5 * w * w * std::sin(2.0 * std::numbers::pi * static_cast<double>(k) / 12.0));
  }
  return a;
}();

// A child process stopped (SIGTERM, then waited for) when this goes.
struct Surec {
  explicit Surec(pid_t p) : pid(p) {}
  ~Surec() { bitir(pid); }
  Surec(const Surec&) = delete;
  Surec& operator=(const Surec&) = delete;
  pid_t pid;
};

// ---------------------------------------------------------------- the sound server

class Pulse {
 public:
  explicit Pulse(const fs::path& dizin) : calisma_(dizin / "pulse"), soket_(calisma_ / "native") {
    fs::create_directories(calisma_);
    fs::create_directories(dizin / "ev");
    fs::permissions(calisma_, fs::perms::owner_all, fs::perm_options::replace);
    ortam_ = {"PULSE_SERVER=unix:" + soket_.string(), "PULSE_RUNTIME_PATH=" + calisma_.string(),
              "HOME=" + (dizin / "ev").string(), "XDG_CONFIG_HOME=" + (dizin / "ev").string()};
    const std::string ns = "rate=48000 format=float32le";
    pid_ = baslat({"/usr/bin/pulseaudio", "--daemonize=no", "--exit-idle-time=-1", "--disallow-exit", "-n",
                   "--load=module-native-protocol-unix auth-anonymous=1 socket=" + soket_.string(),
                   "--load=module-null-sink sink_name=ortak channels=2 channel_map=front-left,front-right " + ns,
                   "--load=module-remap-source source_name=a_giris master=ortak.monitor channels=1 channel_map=mono "
                   "master_channel_map=front-left remix=no",
                   "--load=module-remap-sink sink_name=b_cikis master=ortak channels=1 channel_map=mono "
                   "master_channel_map=front-right remix=no",
                   "--load=module-null-sink sink_name=a_cikis " + ns, "--load=module-null-sink sink_name=b_giris " + ns,
                   "--log-target=file:" + (dizin / "pulse.log").string()},
                  ortam_, (dizin / "pulse.out").string());
    if (pid_ <= 0) throw std::runtime_error("cannot start pulseaudio");
    for (int i = 0; i < 100; ++i) {
      if (calistir({"/usr/bin/pactl", "info"}) == 0) return;
      std::this_thread::sleep_for(100ms);
    }
    throw std::runtime_error("pulseaudio never answered");
  }
  ~Pulse() { bitir(pid_); }
  Pulse(const Pulse&) = delete;
  Pulse& operator=(const Pulse&) = delete;

  const std::vector<std::string>& ortam() const { return ortam_; }

  // The newest playback stream's number: the server numbers every new stream
  // one up, and the ALSA plugin opens a new one whenever its device is prepared again.
  int son_oynatma(const fs::path& dizin) const {
    const auto yol = dizin / "sink-inputs.txt";
    calistir({"/usr/bin/pactl", "list", "short", "sink-inputs"}, yol.string());
    std::istringstream r(oku(yol));
    int en_buyuk = -1;
    for (std::string satir; std::getline(r, satir);)
      if (!satir.empty() && std::isdigit(static_cast<unsigned char>(satir[0]))) en_buyuk = std::max(en_buyuk, std::stoi(satir));
    return en_buyuk;
  }

  // Runs a client of this server to its end; its exit code.
  int calistir(const std::vector<std::string>& argv, const std::string& cikti = "/dev/null") const {
    const pid_t p = baslat(argv, ortam_, cikti);
    int d = 0;
    if (p <= 0 || waitpid(p, &d, 0) != p) return -1;
    return WIFEXITED(d) ? WEXITSTATUS(d) : -1;
  }

 private:
  fs::path calisma_, soket_;
  std::vector<std::string> ortam_;
  pid_t pid_ = -1;
};

// ---------------------------------------------------------------- measuring

using Kayit = std::vector<float>;  // interleaved left/right

Kayit oku_f32(const fs::path& p) {
  const std::string b = oku(p);
  Kayit k(b.size() / sizeof(float));
  std::memcpy(k.data(), b.data(), k.size() * sizeof(float));
  return k;
}

double iliski(const Kayit& k, std::size_t kare, int kanal) {
  double s = 0;
  for (std::size_t j = 0; j < TIK; ++j) s += static_cast<double>(SABLON[j]) * k[2 * (kare + j) + static_cast<std::size_t>(kanal)];
  return s;
}

// Every click on the left channel whose search window lies inside the
// recording: the delay in ms of its copy on the right, or nothing when none.
std::vector<std::optional<double>> gecikmeler(const Kayit& k) {
  const std::size_t n = k.size() / 2;
  double enerji = 0;
  for (const float x : SABLON) enerji += static_cast<double>(x) * x;
  std::vector<std::optional<double>> sonuc;
  for (std::size_t i = 0; i + ARALIK < n;) {
    if (std::abs(k[2 * i]) < 0.01f) {
      ++i;
      continue;
    }
    // The onset: the best fit of the click within a click's length before this sample.
    std::size_t bas = i >= TIK ? i - TIK : 0, en_iyi = bas;
    for (std::size_t d = bas; d <= i; ++d)
      if (iliski(k, d, 0) > iliski(k, en_iyi, 0)) en_iyi = d;
    if (en_iyi + PENCERE + TIK > n) break;
    double tepe = 0;
    std::size_t gecikme = 0;
    for (std::size_t d = 0; d < PENCERE; ++d)
      if (const double s = iliski(k, en_iyi + d, 1); s > tepe) {
        tepe = s;
        gecikme = d;
      }
    sonuc.push_back(tepe > 0.3 * enerji ? std::optional<double>(gecikme * 1000.0 / HIZ) : std::nullopt);
    i = en_iyi + ARALIK / 2;
  }
  return sonuc;
}

// The clicks as pacat plays them: `sn` seconds, left channel only.
void tik_dosyasi(const fs::path& p, int sn) {
  Kayit k(static_cast<std::size_t>(sn) * HIZ * 2, 0.0f);
  for (std::size_t t = HIZ / 10; t + TIK < static_cast<std::size_t>(sn) * HIZ; t += ARALIK)
    for (std::size_t j = 0; j < TIK; ++j) k[2 * (t + j)] = SABLON[j];
  std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(k.data()),
                                           static_cast<std::streamsize>(k.size() * sizeof(float)));
}

// The spread of A's audio packet arrivals against a steady frame clock: within
// each second, arrival times against their index, less the straight line that
// fits them best; the largest minus the smallest remainder. Median and 90th
// percentile of the seconds, and audio packets a second. Packets under 100
// bytes are the peers' own messages, not audio.
struct Yayilma {
  double ortanca_ms = NAN, p90_ms = NAN, paket_sn = 0;
};
Yayilma yayilma(const std::vector<std::pair<std::chrono::steady_clock::time_point, std::size_t>>& hepsi) {
  std::vector<double> t;  // ms
  for (const auto& [z, n] : hepsi)
    if (n >= 100) t.push_back(std::chrono::duration<double, std::milli>(z - hepsi.front().first).count());
  Yayilma y;
  if (t.size() < 2) return y;
  std::vector<double> saniyeler;
  for (std::size_t i = 0; i < t.size();) {
    std::size_t j = i;
    while (j < t.size() && t[j] - t[i] < 1000.0) ++j;
    if (j == t.size()) break;  // whole seconds only
    const double n = static_cast<double>(j - i);
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (std::size_t k = i; k < j; ++k) {
      const double x = static_cast<double>(k - i);
      sx += x, sy += t[k], sxx += x * x, sxy += x * t[k];
    }
    const double b = n > 1 ? (n * sxy - sx * sy) / (n * sxx - sx * sx) : 0, a = (sy - b * sx) / n;
    double en_az = 0, en_cok = 0;
    for (std::size_t k = i; k < j; ++k) {
      const double r = t[k] - (a + b * static_cast<double>(k - i));
      en_az = std::min(en_az, r);
      en_cok = std::max(en_cok, r);
    }
    saniyeler.push_back(en_cok - en_az);
    i = j;
  }
  y.paket_sn = static_cast<double>(t.size() - 1) * 1000.0 / (t.back() - t.front());
  if (saniyeler.empty()) return y;
  std::sort(saniyeler.begin(), saniyeler.end());
  y.ortanca_ms = saniyeler[saniyeler.size() / 2];
  y.p90_ms = saniyeler[saniyeler.size() * 9 / 10];
  return y;
}

// CPU time (clock ticks) of every thread of a process, by "name/tid".
std::map<std::string, long> is_sureleri(pid_t pid) {
  std::map<std::string, long> m;
  std::error_code e;
  for (const auto& g : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", e)) {
    const std::string s = oku(g.path() / "stat");
    const auto a = s.find('('), b = s.rfind(')');
    if (a == std::string::npos || b == std::string::npos) continue;
    std::istringstream r(s.substr(b + 2));
    std::string alan;
    long utime = 0, stime = 0;
    for (int f = 3; f <= 15 && r >> alan; ++f) {
      if (f == 14) utime = std::stol(alan);
      if (f == 15) stime = std::stol(alan);
    }
    m[s.substr(a + 1, b - a - 1) + "/" + g.path().filename().string()] = utime + stime;
  }
  return m;
}

struct IsPayi {
  std::string ad;
  double yuzde;
};
std::vector<IsPayi> is_paylari(const std::map<std::string, long>& once, const std::map<std::string, long>& sonra,
                                double saniye) {
  const double tik = static_cast<double>(sysconf(_SC_CLK_TCK));
  std::vector<IsPayi> v;
  for (const auto& [ad, t] : sonra) {
    const auto o = once.find(ad);
    const double y = static_cast<double>(t - (o == once.end() ? 0 : o->second)) * 100.0 / (tik * saniye);
    v.push_back({ad.substr(0, ad.find('/')), y});
  }
  std::sort(v.begin(), v.end(), [](const IsPayi& a, const IsPayi& b) { return a.yuzde > b.yuzde; });
  return v;
}

// Threads that move audio: the stream threads and the server plugin's own.
bool ses_isi(const std::string& ad) {
  return ad.find("alsa") != std::string::npos || ad.find("jack") != std::string::npos ||
         ad.find("quvana-pa-") != std::string::npos || ad == "threaded-ml";
}

double yuzdelik(std::vector<double> v, double p) {
  if (v.empty()) return NAN;
  std::sort(v.begin(), v.end());
  return v[static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5)];
}

json es_durumu(Motor& m) {
  const auto d = m.sor("udp_durum");
  return d["esler"].empty() ? json() : d["esler"][0];
}

int calis(const fs::path& kok, int sure, int blok_iste, int kip) {
  Pulse pulse(kok);
  // No JACK server is asked for: the engine takes the ALSA path, as on a desktop without one.
  const std::vector<std::string> jack_yok{"JACK_DEFAULT_SERVER=quvana-yok-" + std::to_string(getpid()),
                                          "JACK_NO_START_SERVER=1"};
  std::vector<std::unique_ptr<Motor>> m;
  for (const auto& [ad, kaynak, hedef] : {std::tuple{"a", "a_giris", "a_cikis"}, std::tuple{"b", "b_giris.monitor", "b_cikis"}}) {
    auto ortam = pulse.ortam();
    ortam.insert(ortam.end(), jack_yok.begin(), jack_yok.end());
    ortam.push_back(std::string("PULSE_SOURCE=") + kaynak);
    ortam.push_back(std::string("PULSE_SINK=") + hedef);
    m.push_back(std::make_unique<Motor>(MOTOR, kok, ad, ortam));
  }
  Motor &a = *m[0], &b = *m[1];
  int blok = 0;
  for (Motor* e : {&a, &b}) {
    const auto r = e->sor({{"type", "start_monitor"}, {"backend", "genel"}, {"buffer_frames", blok_iste},
                           {"monitor_gain", 0}, {"kucuk_dilim", true}, {"gurultu", false}},
                          "monitor_started");
    blok = r["stats"].value("buffer_frames", 0);
    // The playout profile the page sends from the user's latency setting.
    if (kip > 0) e->sor({{"type", "udp_kip"}, {"kip", kip}}, "udp_kip_tamam");
  }
  const std::string gunluk = a.gunluk();
  const auto satir = gunluk.find("[genel] ");
  json ea = a.es_girdisi("a"), eb = b.es_girdisi("b");
  test::BozucuVekil vekil(*akis::Adres::oku("127.0.0.1:" + ea["port"].dump()),
                          *akis::Adres::oku("127.0.0.1:" + eb["port"].dump()), test::Bozulma{});
  vekil.bozsun(false);
  eb["port"] = vekil.b_icin().port();
  ea["port"] = vekil.a_icin().port();
  a.sor({{"type", "udp_esler"}, {"esler", {eb}}}, "udp_esler_tamam");
  b.sor({{"type", "udp_esler"}, {"esler", {ea}}}, "udp_esler_tamam");
  // As in a room a player stays in: up to 15 s for the short frame, 10 s more for raw audio A to B.
  for (int i = 0; i < 60; ++i) {
    if (es_durumu(a).value("cerceve_ms", 0.0) == 2.5 && es_durumu(b).value("cerceve_ms", 0.0) == 2.5) break;
    std::this_thread::sleep_for(250ms);
  }
  for (int i = 0; i < 40 && es_durumu(b).value("cerceve_ms", 0.0) == 2.5 && !es_durumu(b).value("ham", false); ++i)
    std::this_thread::sleep_for(250ms);
  std::this_thread::sleep_for(2s);

  const auto tikler = kok / "tik.f32", kayit = kok / "kayit.f32";
  tik_dosyasi(tikler, sure + 2);
  const auto once = es_durumu(b);
  const int ilk_oynatma = pulse.son_oynatma(kok);
  const auto cpu_a = is_sureleri(a.pid()), cpu_b = is_sureleri(b.pid());
  const json izleme_a = a.sor("monitor_stats")["stats"], izleme_b = b.sor("monitor_stats")["stats"];
  vekil.varis_kaydet(true);
  const auto t0 = std::chrono::steady_clock::now();
  {
    const std::vector<std::string> bicim{"--raw", "--format=float32le", "--rate=48000", "--channels=2",
                                         "--channel-map=front-left,front-right"};
    std::vector<std::string> kaydedici{"/usr/bin/parec", "-d", "ortak.monitor", "--latency-msec=20"};
    kaydedici.insert(kaydedici.end(), bicim.begin(), bicim.end());
    kaydedici.push_back(kayit.string());
    Surec kaydet(baslat(kaydedici, pulse.ortam(), (kok / "parec.out").string()));
    std::this_thread::sleep_for(300ms);
    std::vector<std::string> calici{"/usr/bin/pacat", "-d", "ortak"};
    calici.insert(calici.end(), bicim.begin(), bicim.end());
    calici.push_back(tikler.string());
    Surec cal(baslat(calici, pulse.ortam(), (kok / "pacat.out").string()));
    std::this_thread::sleep_for(std::chrono::seconds(sure));
  }
  const double gecen = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  vekil.varis_kaydet(false);
  const auto paylar_a = is_paylari(cpu_a, is_sureleri(a.pid()), gecen);
  const auto paylar_b = is_paylari(cpu_b, is_sureleri(b.pid()), gecen);
  const auto db = es_durumu(b);
  const int son_oynatma = pulse.son_oynatma(kok);
  const json izleme_a2 = a.sor("monitor_stats")["stats"], izleme_b2 = b.sor("monitor_stats")["stats"];

  const auto bulunan = gecikmeler(oku_f32(kayit));
  std::vector<double> ms;
  for (const auto& g : bulunan)
    if (g) ms.push_back(*g);
  const double cerceve = db.value("cerceve_ms", 0.0);
  const auto varislar = vekil.varislar();
  const auto y = yayilma(varislar);
  {
    std::ofstream f(kok / "varis.txt");
    for (const auto& [t, n] : varislar) f << std::chrono::duration<double, std::milli>(t - t0).count() << ' ' << n << '\n';
  }
  const auto fark = [&](const char* k) { return db.value(k, 0ull) - once.value(k, 0ull); };

  std::printf("pulse oda: %s\n", satir == std::string::npos ? "(no start line in A's log)"
                                                            : gunluk.substr(satir, gunluk.find('\n', satir) - satir).c_str());
  std::printf("pulse oda: PulseAudio null sinks, device block %d, playout profile %d, frame %.1f ms, raw %s, %d s of clicks\n",
              blok, kip, cerceve, db.value("ham", false) ? "yes" : "no", sure);
  std::printf("  end to end A->B        median %6.2f ms, p90 %6.2f ms, %zu/%zu clicks  (JACK rig, 64 frames: %.1f ms)\n",
              yuzdelik(ms, 0.5), yuzdelik(ms, 0.9), ms.size(), bulunan.size(), JACK_DUZENEK_MS);
  std::printf("  B's jitter buffer      %6.2f ms now, %6.2f ms on average\n", db.value("gecikme_ms", 0.0),
              db.value("ort_gecikme_ms", 0.0));
  std::printf("  B's jitter reading     %6.2f ms; true arrival spread %.2f ms (median second), %.2f ms (p90); "
              "%.0f audio packets/s of %.0f\n",
              db.value("titreme_ms", 0.0), y.ortanca_ms, y.p90_ms, y.paket_sn, cerceve > 0 ? 1000.0 / cerceve : 0.0);
  std::printf("  playback streams the engines opened again while the clicks went through: %d\n",
              std::max(0, son_oynatma - ilk_oynatma - 1));
  std::printf("  B's own arrival figures: p95 gap %.2f ms, %.0f %% of gaps under 1 ms; concealed %llu of %llu\n",
              db.value("aralik_ms", 0.0), db.value("topak_yuzde", 0.0), fark("gizlenen"), fark("alinan"));
  for (const auto& [ad, o, s] : {std::tuple{"A", &izleme_a, &izleme_a2}, std::tuple{"B", &izleme_b, &izleme_b2}}) {
    const auto f = [&](const char* k) { return s->value(k, 0ull) - o->value(k, 0ull); };
    std::printf("  engine %s's devices: %llu playback underruns, %llu capture overruns, %llu capture gaps meanwhile\n", ad,
                f("underruns"), f("overruns"), f("giris_kesinti"));
  }
  double en_cok_ses = 0;
  for (const auto& [ad, paylar] : {std::pair{"A", &paylar_a}, std::pair{"B", &paylar_b}}) {
    std::printf("  engine %s threads over %.1f s:", ad, gecen);
    for (const auto& p : *paylar)
      if (p.yuzde >= 0.1 || ses_isi(p.ad)) std::printf(" %s %.1f %%%s", p.ad.c_str(), p.yuzde, ses_isi(p.ad) ? "*" : "");
    std::printf("\n");
    for (const auto& p : *paylar)
      if (ses_isi(p.ad)) en_cok_ses = std::max(en_cok_ses, p.yuzde);
  }
  std::printf("  (* audio threads) busiest audio thread %.1f %% of a core\n", en_cok_ses);
  std::fflush(stdout);
  return ms.empty() ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  int sure = 8, blok = 0, kip = 0;
  bool sakla = false;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i], d = argv[i + 1];
    if (a == "--sure") sure = std::max(2, std::stoi(d));
    if (a == "--blok") blok = std::max(0, std::stoi(d));
    if (a == "--kip") kip = std::clamp(std::stoi(d), 0, 2);
    if (a == "--kayit") sakla = d == "1";
  }
  for (const char* p : {"/usr/bin/pulseaudio", "/usr/bin/pacat", "/usr/bin/parec", "/usr/bin/pactl"})
    if (access(p, X_OK) != 0) {
      std::printf("pulse oda: %s is not installed (scripts/debian-packages.txt)\n", p);
      return 1;
    }
  signal(SIGPIPE, SIG_IGN);
  // As on the JACK rig: figures from a busy machine are worth less, so say how
  // busy it was, and where the system allows it put everything this starts
  // (the server, the engines) ahead of the rest of the machine alike.
  const bool oncelikli = setpriority(PRIO_PROCESS, 0, -15) == 0;
  const std::string yuk = oku("/proc/loadavg");
  std::printf("pulse oda: load average %s, server and engines at %s\n", yuk.substr(0, yuk.find(' ', 15)).c_str(),
              oncelikli ? "nice -15" : "normal priority");
  char kalip[] = "/tmp/pulse_oda_XXXXXX";
  if (!mkdtemp(kalip)) return 1;
  const fs::path kok = kalip;
  int sonuc = 1;
  try {
    sonuc = calis(kok, sure, blok, kip);
  } catch (const std::exception& e) {
    std::printf("pulse oda: %s\n", e.what());
    sakla = true;
  }
  if (sonuc != 0) sakla = true;
  std::error_code e;
  if (!sakla) fs::remove_all(kok, e);
  else std::printf("pulse oda: logs in %s\n", kok.c_str());
  return sonuc;
}
