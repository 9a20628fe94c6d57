// One-way added latency between two networks on loopback: A plays a click
// every 250 ms, B's output is cross-correlated against it. Clean path and
// through the impairment proxy (2 % loss, 3 ms jitter). Endpoints are driven
// in 2.5 ms periods as a small-block device would.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <thread>
#include <vector>

#include "../tests/bozucu_vekil.hpp"
#include "../tests/sahte_es.hpp"
#include "ses_ucu.hpp"

using namespace akis;
using namespace std::chrono_literals;

namespace {

using Taraf = test::AgTarafi;

// Median delay in ms of each click's arrival, found by the peak of the
// cross-correlation within the click's window.
double olc(Taraf& a, Taraf& b, std::chrono::seconds sure) {
  constexpr std::size_t kare = 120, aralik = 12000;  // click every 250 ms
  std::vector<float> giris, cikis;
  std::vector<float> ton(2 * kare), sessiz(2 * kare, 0.0f), ca(2 * kare), cb(2 * kare);
  std::uint64_t n = 0;
  auto sonraki = std::chrono::steady_clock::now();
  const auto son = sonraki + sure;
  while (std::chrono::steady_clock::now() < son) {
    for (std::size_t i = 0; i < kare; ++i, ++n) {
      const std::uint64_t k = n % aralik;
      const float x = k < 48 ? 0.5f * static_cast<float>(std::sin(k * 0.7)) : 0.0f;
      ton[2 * i] = ton[2 * i + 1] = x;
      giris.push_back(x);
    }
    std::fill(ca.begin(), ca.end(), 0.0f);
    std::fill(cb.begin(), cb.end(), 0.0f);
    a.uc->isle(ton, ca, true);
    b.uc->isle(sessiz, cb, true);
    for (std::size_t i = 0; i < kare; ++i) cikis.push_back(cb[2 * i]);
    sonraki += 2500us;
    std::this_thread::sleep_until(sonraki);
  }
  std::vector<double> gecikmeler;
  for (std::size_t t = 4 * 48000; t + aralik < giris.size(); t += aralik) {  // after the start-up
    std::size_t en_iyi = 0;
    double en_buyuk = 0;
    for (std::size_t d = 0; d < aralik - 48; ++d) {
      double s = 0;
      for (std::size_t i = 0; i < 48; ++i) s += giris[t + i] * cikis[t + d + i];
      if (s > en_buyuk) {
        en_buyuk = s;
        en_iyi = d;
      }
    }
    if (en_buyuk > 0.05) gecikmeler.push_back(en_iyi / 48.0);
  }
  if (gecikmeler.empty()) return NAN;
  std::sort(gecikmeler.begin(), gecikmeler.end());
  return gecikmeler[gecikmeler.size() / 2];
}

}  // namespace

int main() {
  {
    Taraf a, b;
    a.ag->esle({b.oge("b", test::ag_adresi(*b.ag))});
    b.ag->esle({a.oge("a", test::ag_adresi(*a.ag))});
    const double ms = olc(a, b, 10s);
    std::printf("gecikme: dogrudan, temiz: %.2f ms (cerceve %.1f ms)\n", ms, b.ag->durumlar().at(0).cerceve_ms);
  }
  {
    Taraf a, b;
    test::Bozulma bz;
    bz.kayip = 0.02;
    bz.titreme = 3ms;
    bz.tohum = 3;
    test::BozucuVekil vekil(test::ag_adresi(*a.ag), test::ag_adresi(*b.ag), bz);
    a.ag->esle({b.oge("b", vekil.b_icin())});
    b.ag->esle({a.oge("a", vekil.a_icin())});
    const double ms = olc(a, b, 10s);
    const auto d = b.ag->durumlar().at(0);
    std::printf("gecikme: vekil (%%2 kayip, 3 ms titreme): %.2f ms (cerceve %.1f ms, gizlenen %llu)\n", ms, d.cerceve_ms,
                static_cast<unsigned long long>(d.gizlenen));
  }
  return 0;
}
