// Handlers: Share-audio settings and status.
#include "isleyiciler.hpp"

namespace server::isleyici {

json isle(komut::PaylasimSesAyarla&, Baglam&) { return henuz_yok("paylasim_ses_ayarla"); }

json isle(komut::PaylasimSesDurumu&, Baglam&) { return henuz_yok("paylasim_ses_durumu"); }

}  // namespace server::isleyici
