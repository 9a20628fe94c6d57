// The sender thread of a network with nothing to send sleeps until a peer or a
// relay arrives, and then does its work at once.
#include <gtest/gtest.h>

#include <dirent.h>

#include <fstream>
#include <sstream>

#include "sahte_es.hpp"

using namespace akis;
using namespace std::chrono_literals;

namespace {

// The task folder of this process's thread named `ad`, or empty.
std::string is_parcacigi(const std::string& ad) {
  std::string bulunan;
  DIR* d = ::opendir("/proc/self/task");
  if (!d) return bulunan;
  while (dirent* g = ::readdir(d)) {
    const std::string yol = std::string("/proc/self/task/") + g->d_name;
    std::ifstream f(yol + "/comm");
    std::string comm;
    if (std::getline(f, comm) && comm == ad) bulunan = yol;
  }
  ::closedir(d);
  return bulunan;
}

// Times the thread was switched out (it slept or was preempted) so far.
long uyanmalar(const std::string& yol) {
  std::ifstream f(yol + "/status");
  std::string satir;
  long n = 0;
  while (std::getline(f, satir)) {
    std::istringstream s(satir);
    std::string ad;
    long deger = 0;
    if (s >> ad >> deger && (ad == "voluntary_ctxt_switches:" || ad == "nonvoluntary_ctxt_switches:")) n += deger;
  }
  return n;
}

}  // namespace

TEST(GondericiUyku, BosAgUyurEsVeAktariciGelinceCalisir) {
  test::Gunlukcu g;
  auto ag = test::yerel_ag(g);
  ASSERT_TRUE(ag);
  std::string gonderici;
  ASSERT_TRUE(test::bekle([&] { return !(gonderici = is_parcacigi("quvana-akis-gon")).empty(); }));

  // A timed wait would switch it out dozens of times a second; asleep it stays put.
  std::this_thread::sleep_for(200ms);
  const long once = uyanmalar(gonderici);
  std::this_thread::sleep_for(1s);
  EXPECT_LE(uyanmalar(gonderici) - once, 2);

  // A peer wakes it: the first ping goes out.
  const sifre::Anahtar ag_anahtari = *sifre::anahtar_oku(ag->anahtar_metni());
  test::SahteEs es("127.0.0.1", 3, ag_anahtari);
  ag->esle({{"a", es.adres(), es.anahtar_baytlari()}});
  EXPECT_TRUE(es.bekle_tur(sifre::mesaj::YOKLA, 5000));

  // A relay alone keeps it working too: its registration goes out and comes round again.
  ag->esle({});
  test::SahteEs aktarici("127.0.0.1", 4, ag_anahtari);
  ag->aktarici_ayarla(aktarici.adres(), {1, 2, 3, 4});
  int kayit = 0;
  for (int i = 0; i < 2; ++i) {
    for (auto d = aktarici.al(8000); d; d = aktarici.al(8000)) {
      if (aktarma::tur(d->first) == aktarma::KAYIT) {
        ++kayit;
        break;
      }
    }
  }
  EXPECT_EQ(kayit, 2);
}
