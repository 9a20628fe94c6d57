// quvana-engine-sahte: the engine program over the scripted audio layer, for
// tests and benchmarks that run several engines on one machine. One device,
// "default" (2 channels, 48000 Hz, f32), runs its blocks at real time.
//
// Environment:
//   QUVANA_SAHTE_TIK=1      the capture is a click train: a 1 ms burst at every
//                           250 ms of the monotonic clock
//   QUVANA_SAHTE_KAYIT=FILE every played block is appended to FILE: its start on
//                           the monotonic clock (int64 ns), its frame count
//                           (uint32), then its left channel (float each)
// The network binds 127.0.0.1 and asks no STUN server.
#include <time.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "audio/sahte_host.h"
#include "motor.hpp"
#include "ag_yuvasi.hpp"

namespace {

using audio::host::SahteHost;
using audio::host::Yon;

constexpr std::int64_t kHiz = 48000;
constexpr std::int64_t kTikAraligi = 250'000'000;  // ns
constexpr std::int64_t kTikKare = 48;

std::int64_t simdi_ns() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

// Frame index -> monotonic time, re-anchored whenever the streams (re)start.
struct Saat {
  std::int64_t bas_ns = 0;
  std::uint64_t bas_kare = 0;
  std::int64_t zaman(std::uint64_t kare) const {
    return bas_ns + static_cast<std::int64_t>(kare - bas_kare) * 1'000'000'000 / kHiz;
  }
};

// The click that starts on a 250 ms boundary, sample by sample.
float tik(std::int64_t ns) {
  const std::int64_t k = (ns % kTikAraligi) * kHiz / 1'000'000'000;
  return k < kTikKare ? 0.5f * static_cast<float>(std::sin(static_cast<double>(k) * 0.7)) : 0.0f;
}

void calistir(SahteHost& h, Saat& saat, std::FILE* kayit) {
  std::uint64_t kare = 0;
  bool bos = true;
  std::int64_t sonraki = 0;
  for (;;) {
    const std::size_t blok = h.blok_karesi(Yon::cikis);
    if (blok == 0 || h.blok_karesi(Yon::giris) == 0) {
      bos = true;
      (void)h.kayit_bosalt();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      continue;
    }
    std::int64_t simdi = simdi_ns();
    // A stall of more than 50 ms starts a new timeline, as a device would after an xrun.
    if (bos || simdi - sonraki > 50'000'000) {
      saat.bas_ns = simdi;
      saat.bas_kare = kare;
      sonraki = simdi;
      bos = false;
    }
    if (sonraki > simdi) {
      timespec t{static_cast<time_t>(sonraki / 1'000'000'000), static_cast<long>(sonraki % 1'000'000'000)};
      clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &t, nullptr);
    }
    const std::int64_t bas = saat.zaman(kare);
    h.ilerle(1);
    const auto v = h.kayit_bosalt();
    const std::size_t ch = h.cikis_kanali();
    if (kayit && ch && !v.empty()) {
      const auto n = static_cast<std::uint32_t>(v.size() / ch);
      std::fwrite(&bas, sizeof bas, 1, kayit);
      std::fwrite(&n, sizeof n, 1, kayit);
      for (std::size_t i = 0; i < n; ++i) std::fwrite(&v[i * ch], sizeof(float), 1, kayit);
      std::fflush(kayit);
    }
    kare += blok;
    sonraki = saat.zaman(kare);
  }
}

}  // namespace

int main(int argc, char** argv) {
  static SahteHost& h = *new SahteHost;  // outlives every thread of the process
  static Saat& saat = *new Saat;
  auto kart = SahteHost::basit("default");
  // A card that opens at no rate, as a missing or busy one does.
  if (const char* a = std::getenv("QUVANA_SAHTE_ACILMAZ"); a && std::string(a) == "1") {
    kart.giris_araliklari.clear();
    kart.cikis_araliklari.clear();
  }
  h.cihaz_ekle(std::move(kart));
  h.surucu_blogu(256);
  if (const char* t = std::getenv("QUVANA_SAHTE_TIK"); t && std::string(t) == "1")
    h.giris_sinyali([](std::size_t kare, std::size_t) { return tik(saat.zaman(kare)); });
  std::FILE* kayit = nullptr;
  if (const char* k = std::getenv("QUVANA_SAHTE_KAYIT")) kayit = std::fopen(k, "ab");
  std::thread([kayit] { calistir(h, saat, kayit); }).detach();

  auto ayar = akis::Ayarlar::ortamdan();
  ayar.stun_sunuculari = {};
  ayar.lan_yoklama = "127.0.0.1:80";
  ayar.baglanti = "127.0.0.1:0";
  return motor::calistir(argc, argv, ayar, &h);
}
