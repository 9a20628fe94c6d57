// Handlers: Peer-network commands.
#include "server.hpp"
#include "udp_yanit.hpp"
#include "motor_durumu.hpp"

namespace komut {

namespace k = yanit;

json isle(UdpBilgi&, Baglam& b) { return k::udp_bilgi(b.motor->ag_yuvasi.ag()); }

// The complete list is handed over in one call, already read into records.
json isle(UdpEsler& c, Baglam& b) { return k::udp_esler(b.motor->ag_yuvasi.ag(), c.esler); }

// kimlik is passed on as an optional, so the callee must handle a gain that names no peer.
json isle(UdpKazanc& c, Baglam& b) {
  return k::udp_kazanc(b.motor->ag_yuvasi.ag(), c.kimlik, c.gain, c.pan, c.parlak);
}

// anahtarlar is dereferenced without a check here, so it must be set before commands are handled.
json isle(UdpKip& c, Baglam& b) { return k::udp_kip(*b.motor->ag_yuvasi.anahtarlar, c.kip); }

json isle(UdpUyarlanir& c, Baglam& b) { return k::udp_uyarlanir(*b.motor->ag_yuvasi.anahtarlar, c.acik); }

// This switch is handed GONDER itself and does not go through ag().
json isle(UdpGonder& c, Baglam& b) { return k::udp_gonder(b.motor->ag_yuvasi.GONDER, c.acik); }

json isle(UdpDurum&, Baglam& b) { return k::udp_durum(b.motor->ag_yuvasi.ag()); }

json isle(UdpSeviye&, Baglam& b) { return k::udp_seviye(b.motor->ag_yuvasi.ag()); }

json isle(UdpAktarici& c, Baglam& b) {
  return k::udp_aktarici(b.motor->ag_yuvasi.ag(), c.adres, c.bilet, c.gizli, c.aktaricilar);
}

}  // namespace komut
