#include "ag.hpp"

namespace akis {

void gonderici_dongusu(std::shared_ptr<Ortak> o) {
  while (!o->dur.load()) o->gonderici_uyandir.bekle(std::chrono::milliseconds(20));
}

}  // namespace akis
