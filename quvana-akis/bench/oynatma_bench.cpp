// Playout figures per profile on scripted networks: steady delay, underruns per
// minute, recovery after a 20 ms jitter spike, CPU time per peer per period.
#include <cmath>
#include <cstdio>
#include <ctime>
#include <deque>
#include <vector>

#include "../sim/simulator.hpp"

namespace {

constexpr std::uint32_t HIZ = 48000;
constexpr std::size_t BLOK = 128;
constexpr double SURE_SN = 60;
constexpr double SICRAMA_SN = 30;  // the spike run stalls the network here
constexpr std::uint64_t SICRAMA_US = 20000;

struct Girdi {
  const char* ad;
  simulator::AgAyari ag;
};

struct Sonuc {
  double gecikme_ms = 0;
  double bosalma_dk = 0;  // concealments with nothing newer received
  double durma_dk = 0;    // playout stops (back to pre-buffering)
  double us_donem = 0;
  double toparlanma_ms = -1;  // -1: not back within the run
};

// CPU time of this thread in µs.
double islem_us() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return double(ts.tv_sec) * 1e6 + double(ts.tv_nsec) / 1e3;
}

// 200 ms moving average.
struct Ortalama {
  std::deque<double> d;
  double toplam = 0;
  std::size_t boy;
  explicit Ortalama(std::size_t n) : boy(n) {}
  double ekle(double v) {
    d.push_back(v);
    toplam += v;
    if (d.size() > boy) {
      toplam -= d.front();
      d.pop_front();
    }
    return toplam / double(d.size());
  }
};

// Runs the same network twice in lockstep, once with a 20 ms stall; the stall run has
// recovered once its delay stays within 1 ms of the undisturbed run.
Sonuc calistir(const simulator::AgAyari& ag, std::uint8_t kip) {
  simulator::AgAyari sicramali = ag;
  sicramali.takilmalar.push_back({std::uint64_t(SICRAMA_SN * 1e6), SICRAMA_US});
  simulator::Senaryo sa(ag, simulator::Sinyal{}), sb(sicramali, simulator::Sinyal{});
  simulator::Surucu a(sa, HIZ, BLOK), b(sb, HIZ, BLOK);
  const int saniye = int(HIZ / BLOK);
  const int donem = int(SURE_SN * saniye);
  Ortalama oa(std::size_t(saniye / 5)), ob(std::size_t(saniye / 5));

  double toplam_gecikme = 0;
  int gecikme_sayisi = 0;
  std::uint64_t bosalma_once = 0, durma_once = 0;
  double sure = 0;
  double son_sapma_sn = -1;
  for (int i = 0; i < donem; ++i) {
    a.teslim_et();
    b.teslim_et();
    const double t0 = islem_us();
    a.isle(kip);
    sure += islem_us() - t0;
    b.isle(kip);
    const double t = double(i) / saniye;
    if (i == 2 * saniye) {
      bosalma_once = a.es->oynatici.bosalma;
      durma_once = a.es->takilma_sayisi;
    }
    const double ga = oa.ekle(a.es->gecikme_ms()), gb = ob.ekle(b.es->gecikme_ms());
    if (t >= 10) {
      toplam_gecikme += a.es->gecikme_ms();
      ++gecikme_sayisi;
    }
    if (t >= SICRAMA_SN && std::abs(ga - gb) > 1.0) son_sapma_sn = t;
  }
  Sonuc r;
  const double dakika = (SURE_SN - 2) / 60;
  r.gecikme_ms = toplam_gecikme / std::max(gecikme_sayisi, 1);
  r.bosalma_dk = double(a.es->oynatici.bosalma - bosalma_once) / dakika;
  r.durma_dk = double(a.es->takilma_sayisi - durma_once) / dakika;
  r.us_donem = sure / donem;
  if (son_sapma_sn < 0)
    r.toparlanma_ms = 0;
  else if (son_sapma_sn < SURE_SN - 1)
    r.toparlanma_ms = (son_sapma_sn - SICRAMA_SN) * 1000;
  return r;
}

}  // namespace

int main() {
  simulator::AgAyari temiz;
  simulator::AgAyari titrek;
  titrek.dagilim = simulator::AgAyari::Normal;
  titrek.titreme_us = 2000;
  simulator::AgAyari kayipli;
  kayipli.kayip = 0.02;
  const Girdi girdiler[] = {{"clean", temiz}, {"jitter 2 ms", titrek}, {"loss 2 %", kayipli}};

  std::printf("playout, %u Hz, %zu-frame periods, 5 ms Opus packets, %.0f s per run\n", HIZ, BLOK, SURE_SN);
  std::printf("recovery: time from a 20 ms network stall at %.0f s until the delay is back within 1 ms\n",
              SICRAMA_SN);
  std::printf("%-7s %-12s %9s %15s %10s %14s %14s\n", "profile", "input", "delay ms", "underruns/min",
              "stops/min", "recovery", "cpu us/period");
  for (std::uint8_t kip : {0, 1, 2}) {
    for (const Girdi& g : girdiler) {
      const Sonuc r = calistir(g.ag, kip);
      char toparlanma[32];
      if (r.toparlanma_ms < 0)
        std::snprintf(toparlanma, sizeof toparlanma, "> %.0f s", SURE_SN - SICRAMA_SN - 1);
      else
        std::snprintf(toparlanma, sizeof toparlanma, "%.0f ms", r.toparlanma_ms);
      std::printf("%-7d %-12s %9.2f %15.1f %10.1f %14s %14.2f\n", kip, g.ad, r.gecikme_ms, r.bosalma_dk,
                  r.durma_dk, toparlanma, r.us_donem);
    }
  }
  return 0;
}
