// One-way added latency between two engine processes on loopback: each runs
// the scripted audio layer with 2.5 ms device blocks and a click train on the
// monotonic clock as its microphone; the clicks are found again in the other
// engine's played blocks by cross-correlation. The whole engine path counts:
// capture callback, endpoint and coder, sender, network, receiver, playout and
// the playback callback. 5 ms frames (adaptation off), then 2.5 ms frames once
// adopted after ten good seconds; clean and through the impairment proxy
// (2 % loss, 3 ms jitter; switched off while the short frame is adopted, which
// a lossy path never earns).
#include <cstdio>

#include "../tests/motor_surec.hpp"
#include "bozucu_vekil.hpp"

namespace {

using namespace motor_surec;

const std::string PROGRAM = QUVANA_BUILD_DIR "/quvana-engine/quvana-engine-sahte";

double yuzdelik(std::vector<double> v, double p) {
  if (v.empty()) return NAN;
  std::sort(v.begin(), v.end());
  return v[static_cast<std::size_t>(p * static_cast<double>(v.size() - 1))];
}

json es_durumu(Motor& m) {
  const auto d = m.sor("udp_durum");
  return d["esler"].empty() ? json() : d["esler"][0];
}

void olc(Motor& a, Motor& b, const char* yol, std::chrono::seconds sure) {
  const auto bas = simdi_ns();
  std::this_thread::sleep_for(sure);
  const auto son = simdi_ns() - 200'000'000;
  const auto ab = tik_gecikmeleri(b.kayit(), bas, son), ba = tik_gecikmeleri(a.kayit(), bas, son);
  const auto d = es_durumu(b);
  const auto beklenen = static_cast<std::size_t>((son - 1) / 250'000'000 - bas / 250'000'000);  // boundaries in (bas, son)
  std::printf("motor gecikme: %s, cerceve %.1f ms: A->B ortanca %.2f ms (p90 %.2f), B->A ortanca %.2f ms (p90 %.2f); "
              "duyulan tik %zu+%zu / %zu+%zu, gizlenen %llu\n",
              yol, d.value("cerceve_ms", 0.0), ortanca(ab), yuzdelik(ab, 0.9), ortanca(ba), yuzdelik(ba, 0.9), ab.size(),
              ba.size(), beklenen, beklenen, static_cast<unsigned long long>(d.value("gizlenen", 0ull)));
  std::fflush(stdout);
}

// Waits (up to `en_cok`) until both engines send 2.5 ms frames.
bool kisa_bekle(Motor& a, Motor& b, std::chrono::seconds en_cok) {
  const auto son = std::chrono::steady_clock::now() + en_cok;
  while (std::chrono::steady_clock::now() < son) {
    if (es_durumu(a).value("cerceve_ms", 0.0) == 2.5 && es_durumu(b).value("cerceve_ms", 0.0) == 2.5) return true;
    std::this_thread::sleep_for(250ms);
  }
  return false;
}

void calistir(const std::filesystem::path& kok, bool vekilli) {
  const char* yol = vekilli ? "vekil (%2 kayip, 3 ms titreme)" : "dogrudan, temiz";
  // Raw audio stays off, so the short frame is always coded.
  Motor a(PROGRAM, kok, vekilli ? "va" : "a", {"QUVANA_HAM_SES=0"});
  Motor b(PROGRAM, kok, vekilli ? "vb" : "b", {"QUVANA_HAM_SES=0"});
  for (Motor* m : {&a, &b}) {
    m->sor({{"type", "udp_uyarlanir"}, {"acik", false}}, "udp_uyarlanir_tamam");
    m->sor({{"type", "start_monitor"}, {"backend", "genel"}, {"buffer_frames", 120}, {"monitor_gain", 0}},
           "monitor_started");
  }
  json ea = a.es_girdisi("a"), eb = b.es_girdisi("b");
  std::unique_ptr<test::BozucuVekil> vekil;
  if (vekilli) {
    test::Bozulma bz;
    bz.kayip = 0.02;
    bz.titreme = 3ms;
    bz.tohum = 3;
    vekil = std::make_unique<test::BozucuVekil>(*akis::Adres::oku("127.0.0.1:" + ea["port"].dump()),
                                                *akis::Adres::oku("127.0.0.1:" + eb["port"].dump()), bz);
    eb["port"] = vekil->b_icin().port();
    ea["port"] = vekil->a_icin().port();
  }
  a.sor({{"type", "udp_esler"}, {"esler", {eb}}}, "udp_esler_tamam");
  b.sor({{"type", "udp_esler"}, {"esler", {ea}}}, "udp_esler_tamam");
  std::this_thread::sleep_for(2s);  // playout settles
  olc(a, b, yol, 8s);

  if (vekil) vekil->bozsun(false);
  for (Motor* m : {&a, &b}) m->sor({{"type", "udp_uyarlanir"}, {"acik", true}}, "udp_uyarlanir_tamam");
  if (!kisa_bekle(a, b, 30s)) {
    std::printf("motor gecikme: %s: 2.5 ms cerceve 30 sn icinde kabul edilmedi\n", yol);
    return;
  }
  if (vekil) vekil->bozsun(true);
  std::this_thread::sleep_for(2s);
  olc(a, b, yol, 8s);
}

}  // namespace

int main() {
  char kalip[] = "/tmp/motor_gecikme_XXXXXX";
  if (!mkdtemp(kalip)) return 1;
  const std::filesystem::path kok = kalip;
  int sonuc = 0;
  try {
    calistir(kok, false);
    calistir(kok, true);
  } catch (const std::exception& e) {
    std::printf("motor gecikme: %s\n", e.what());
    sonuc = 1;
  }
  std::error_code e;
  std::filesystem::remove_all(kok, e);
  return sonuc;
}
