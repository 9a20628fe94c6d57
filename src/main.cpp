#include "kabuk.hpp"

const quvana::varlik::Tablo& quvana_sayfa_tablosu();

namespace quvana {
// The program's body; it lives beside main because only the program embeds the real page.
int run(int argc, char** argv) {
  AcilisAyarlari ayar;
  ayar.sayfa = quvana_sayfa_tablosu();
  return calistir(std::vector<std::string>(argv, argv + argc), std::move(ayar));
}
}  // namespace quvana

int main(int argc, char** argv) { return quvana::run(argc, argv); }
