// Handlers: Peer-network commands.
#include "server.hpp"
#include "udp_yanit.hpp"
#include "udp.hpp"

namespace komut {

namespace k = yanit;

json isle(UdpBilgi&, Baglam&) { return k::udp_bilgi(udp::ag()); }

json isle(UdpEsler& c, Baglam&) { return k::udp_esler(udp::ag(), c.esler); }

json isle(UdpKazanc& c, Baglam&) { return k::udp_kazanc(udp::ag(), c.kimlik, c.gain, c.pan, c.parlak); }

json isle(UdpKip& c, Baglam&) { return k::udp_kip(c.kip); }

json isle(UdpUyarlanir& c, Baglam&) { return k::udp_uyarlanir(c.acik); }

json isle(UdpGonder& c, Baglam&) { return k::udp_gonder(c.acik); }

json isle(UdpDurum&, Baglam&) { return k::udp_durum(udp::ag()); }

json isle(UdpSeviye&, Baglam&) { return k::udp_seviye(udp::ag()); }

json isle(UdpAktarici& c, Baglam&) { return k::udp_aktarici(udp::ag(), c.adres, c.bilet, c.gizli, c.aktaricilar); }

}  // namespace komut
