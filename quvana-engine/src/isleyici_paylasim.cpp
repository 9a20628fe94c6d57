// Handlers: Share-audio settings and status.
#include "server.hpp"
#include "paylasim_ses.hpp"

namespace komut {

json isle(PaylasimSesAyarla& k, Baglam&) { return paylasim_ses::paylasim_ses_ayarla(k); }

json isle(PaylasimSesDurumu&, Baglam&) { return paylasim_ses::paylasim_ses_durumu(); }

}  // namespace komut
