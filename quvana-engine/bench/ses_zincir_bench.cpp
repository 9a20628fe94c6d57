// CPU time of the effects chain and the stream callbacks per 128-frame stereo
// block at 48 kHz, as a share of the block period.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "audio/efekt.h"
#include "audio/geri.h"

namespace {

constexpr std::size_t kKare = 128;
constexpr double kHiz = 48000;
constexpr int kTur = 20000;

// Mean time of one call to f in microseconds. 200 untimed calls go first, so cold caches and
// first-use work stay out of the mean over kTur calls.
template <class F>
double blok_basina_us(F&& f) {
  for (int i = 0; i < 200; ++i) f();
  const auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < kTur; ++i) f();
  const auto t1 = std::chrono::steady_clock::now();
  return std::chrono::duration<double, std::micro>(t1 - t0).count() / kTur;
}

void yaz(const char* ad, double us) {
  // The time one block lasts: 128 / 48000 s is about 2667 us, so a cost of 26.67 us prints as 1.00
  // %.
  const double donem_us = kKare / kHiz * 1e6;
  std::printf("%-44s %8.2f us/block  %6.2f %% of %.0f us\n", ad, us, 100.0 * us / donem_us, donem_us);
}

}  // namespace

int main() {
  namespace ef = audio::efekt;
  ef::Degerler deger;
  for (std::size_t i : {ef::GATE_ACIK, ef::KOMP_ACIK, ef::LIM_ACIK, ef::EQ_ACIK, ef::DLY_ACIK, ef::REV_ACIK})
    deger.deger_yaz(i, 1);
  deger.deger_yaz(ef::GATE_ESIK_DB, -70);
  deger.deger_yaz(ef::LOWCUT_HZ, 80);
  deger.deger_yaz(ef::EQ_BAS_DB, 3);
  deger.deger_yaz(ef::EQ_ORTA_DB, -2);
  deger.deger_yaz(ef::EQ_TIZ_DB, 4);

  std::vector<float> giris(2 * kKare);
  // Runs on across blocks and measurements: a block holds about 1.17 cycles of 440 Hz, so
  // restarting at 0 would put a jump at each block edge.
  std::size_t n = 0;
  // Called inside the timed lambdas, so the sine's own cost is part of both figures that use it.
  auto doldur = [&] {
    for (std::size_t i = 0; i < kKare; ++i, ++n)
      giris[2 * i] = giris[2 * i + 1] = 0.3f * static_cast<float>(std::sin(2 * M_PI * 440 * n / kHiz));
  };

  audio::Zincir z(48000, &deger);
  std::vector<float> is(2 * kKare);
  yaz("chain, every stage on", blok_basina_us([&] {
        doldur();
        is = giris;
        z.isle_ortak(is.data(), is.size());
      }));

  auto sayac = std::make_shared<audio::MonitorCounters>();
  auto gb = std::make_shared<std::atomic<std::uint32_t>>(0);
  auto cb = std::make_shared<std::atomic<std::uint32_t>>(0);
  // Given to both callbacks, so the output side works on the ring the input side was handed.
  auto mon = std::make_shared<audio::FloatHalka>(audio::kMonitorHalka);
  auto mic = std::make_shared<audio::FloatHalka>(19200);
  audio::GirisGeri::Ayar ga{48000, 2, 0, 1, {}, sayac, gb, mon, mic, nullptr};
  ga.efekt = &deger;
  audio::GirisGeri g(std::move(ga));
  audio::CikisGeri c(audio::CikisGeri::Ayar{2, 0, 1, sayac, gb, cb, mon});
  std::vector<float> cikis(2 * kKare);
  float f;
  yaz("input + output callbacks (f32, chain on)", blok_basina_us([&] {
        doldur();
        g(giris.data(), giris.size());
        c(cikis.data(), cikis.size());
        // Drained every round, so the ring doesn't fill up over the thousands of rounds.
        while (mic->pop(f)) {
        }
      }));

  // g still points at deger, so this reset reaches the existing callbacks; it must follow the
  // measurements that need the stages on.
  deger.varsayilana_don();
  std::vector<std::int16_t> g16(2 * kKare, 1000), c16(2 * kKare);
  yaz("input + output callbacks (s16, bypass)", blok_basina_us([&] {
        g(g16.data(), g16.size());
        c(c16.data(), c16.size());
        while (mic->pop(f)) {
        }
      }));
  return 0;
}
