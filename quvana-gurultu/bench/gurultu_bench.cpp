// The runner at the model's dimensions (random weights, made by the tests'
// generator): real-time factor on one core and allocations per hop after warm-up.
#include <sched.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

#include "gurultu.hpp"
#include "../../ortak/tests/ayirma_sayaci.hpp"

int main() {
  // Asks for processor 0 alone, because the figures below are stated for one core.
  cpu_set_t bir;
  CPU_ZERO(&bir);
  CPU_SET(0, &bir);
  sched_setaffinity(0, sizeof bir, &bir);

  std::ifstream f(QUVANA_GURULTU_MODEL_DIZINI "/model.tar.gz", std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  const std::string arsiv = s.str();
  // Started after the file is in memory, so disk time stays out of the set-up figure.
  const auto t_kur = std::chrono::steady_clock::now();
  auto r = gurultu::kur({reinterpret_cast<const std::uint8_t*>(arsiv.data()), arsiv.size()}, gurultu::Ayarlar{});
  const double kur_ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t_kur).count();
  if (auto* h = std::get_if<std::string>(&r)) {
    std::printf("set-up failed: %s\n", h->c_str());
    return 1;
  }
  auto& runner = *std::get<std::unique_ptr<gurultu::Gurultu>>(r);
  const std::size_t hop = runner.hop();

  // Speech-like input in the range where every stage runs.
  const int kIsinma = 100, kOlculen = 1000;
  // With hops of 480 samples this is 1100 * 480 = 528000 samples, or 11 seconds at 48 kHz.
  std::vector<float> ses((kIsinma + kOlculen) * hop), kare(hop);
  std::uint32_t tohum = 52;
  for (std::size_t i = 0; i < ses.size(); ++i) {
    // The fixed seed and wrapping 32-bit arithmetic give the same noise in each run. The upper 24
    // bits are scaled to [0, 1) and then centred on zero.
    tohum = tohum * 1664525u + 1013904223u;
    const float gurultu = static_cast<float>(tohum >> 8) / 16777216.f - 0.5f;
    ses[i] = 0.2f * std::sin(2.f * 3.14159265f * 220.f * static_cast<float>(i) / 48000.f) + 0.05f * gurultu;
  }
  // Runs before the counter and the clock start, so that buffers growing in the first hops are not
  // charged to the measured ones.
  for (int k = 0; k < kIsinma; ++k) runner.isle(std::span(ses).subspan(k * hop, hop), kare);

  // The counter is cleared before counting is switched on, and counting is switched off before the
  // results are printed, so printf does not add to the figure.
  ayirma::ayrilan = 0;
  ayirma::hepsi = true;
  const auto t0 = std::chrono::steady_clock::now();
  for (int k = kIsinma; k < kIsinma + kOlculen; ++k) {
    if (auto h = runner.isle(std::span(ses).subspan(k * hop, hop), kare)) {
      std::printf("hop failed: %s\n", h->c_str());
      return 1;
    }
  }
  const double sn = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  ayirma::hepsi = false;
  const auto ayrilan = ayirma::ayrilan.load();
  // 1000 hops of 480 samples are 10 seconds of audio; spending 0.5 seconds on them would give a
  // real-time factor of 0.05.
  const double ses_sn = static_cast<double>(kOlculen * hop) / 48000.0;
  std::printf("set-up (parse, fold, warm-up)   %8.1f ms\n", kur_ms);
  std::printf("time per %zu-sample hop         %8.3f ms\n", hop, sn * 1000.0 / kOlculen);
  std::printf("real-time factor (one core)     %8.3f   (goal <= 0.1)\n", sn / ses_sn);
  std::printf("allocations per hop after warm-up %6.2f   (goal 0)\n", static_cast<double>(ayrilan) / kOlculen);
  return 0;
}
