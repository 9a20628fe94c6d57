// A shell built with a version of its own (QUVANA_DENEME_SURUM) for the update test:
// its update feed and key come from the environment, it writes its version to a file
// when it starts, and the older build presses "Güncelle" by itself.
#include "guncelleme/zorunlu_bekci.hpp"
#include "kabuk.hpp"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

const quvana::varlik::Tablo& quvana_test_sayfa_tablosu();

namespace {
std::string ortam(const char* ad) {
  const char* v = std::getenv(ad);
  return v ? v : "";
}
void isaretle(const std::string& satir) {
  std::ofstream(ortam("QUVANA_DENEME_ISARET"), std::ios::app) << satir << std::endl;
}
}  // namespace

int main(int argc, char** argv) {
  using namespace quvana;
  AcilisAyarlari ayar;
  ayar.sayfa = quvana_test_sayfa_tablosu();
  ayar.tek_ornek_dizini = ortam("QUVANA_DENEME_TEK_ORNEK");
  ayar.baglami_degistir = [](pencere::Baglam& b) {
    b.version = QUVANA_DENEME_SURUM;
    b.eklenti_ayarlari["updater"] = {{"endpoints", {ortam("QUVANA_DENEME_BESLEME")}},
                                     {"pubkey", ortam("QUVANA_DENEME_ANAHTAR")}};
  };
  ayar.ek_kurulum = [](pencere::Uygulama& app) {
    isaretle(std::string("surum ") + QUVANA_DENEME_SURUM + " pid " + std::to_string(::getpid()));
    if (ortam("QUVANA_DENEME_GUNCELLE") != QUVANA_DENEME_SURUM) return;
    std::thread([u = zorunlu_bekci::uygulamadan(app)] {
      auto h = zorunlu_bekci::simdi_guncelle(u);
      isaretle("hata " + h.value_or("?"));
    }).detach();
  };
  return calistir(std::vector<std::string>(argv, argv + argc), std::move(ayar));
}
