#include "ag.hpp"

namespace akis {

void alici_dongusu(std::shared_ptr<Ortak> o) {
  while (!o->dur.load()) {
    std::uint8_t tampon[2048];
    (void)::recv(o->soket, tampon, sizeof tampon, 0);
  }
}

}  // namespace akis
