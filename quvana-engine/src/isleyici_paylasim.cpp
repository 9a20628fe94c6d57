// Handlers: Share-audio settings and status.
#include "isleyiciler.hpp"
#include "paylasim_ses.hpp"

namespace server::isleyici {

json isle(komut::PaylasimSesAyarla& k, Baglam&) { return paylasim_ses::paylasim_ses_ayarla(k); }

json isle(komut::PaylasimSesDurumu&, Baglam&) { return paylasim_ses::paylasim_ses_durumu(); }

}  // namespace server::isleyici
