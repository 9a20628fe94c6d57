// The relay service and the STUN responder take any datagram without crashing.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "aktarici/aktarici.hpp"
#include "stun/stun_yanitlayici.hpp"

using namespace quvana::sunucu;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* veri, std::size_t n) {
  static AktariciCekirdek cekirdek([] {
    AktariciAyarlari a;
    a.anahtar.fill(3);
    return a;
  }());
  static auto t = std::chrono::steady_clock::now();
  t += std::chrono::milliseconds(100);
  if (n == 0) return 0;
  // The first byte picks one of four sources.
  const boost::asio::ip::udp::endpoint kaynak(boost::asio::ip::make_address_v4(0x7F000001u + (veri[0] & 3)), 4000);
  std::span<const std::uint8_t> d(veri + 1, n - 1);
  std::vector<AktariciCekirdek::Giden> giden;
  cekirdek.isle(d, kaynak, t, giden);
  // A registration with a valid ticket and the cookie it draws also go through.
  if (d.size() >= 13 && d[4] == 1) {
    std::vector<std::uint8_t> kayit(d.begin(), d.begin() + 13);
    kayit[4] = 1;
    AktariciAnahtari k;
    k.fill(3);
    AktarmaKimligi kimlik;
    std::copy(d.begin() + 5, d.begin() + 13, kimlik.begin());
    const auto b = aktarici_bileti(k, 4'000'000'000u, kimlik);
    kayit.insert(kayit.end(), b.begin(), b.end());
    giden.clear();
    cekirdek.isle(kayit, kaynak, t, giden);
    if (giden.size() == 1) {
      std::vector<std::uint8_t> onay(d.begin(), d.begin() + 13);
      onay[4] = 2;
      onay.insert(onay.end(), giden[0].veri.begin() + 5, giden[0].veri.end());
      cekirdek.isle(onay, kaynak, t, giden);
    }
  }
  (void)stun_yaniti_yap(d, kaynak);
  return 0;
}
