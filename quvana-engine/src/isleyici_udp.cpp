// Handlers: Peer-network commands.
#include "isleyiciler.hpp"

namespace server::isleyici {

json isle(komut::UdpBilgi&, Baglam&) { return henuz_yok("udp_bilgi"); }

json isle(komut::UdpEsler&, Baglam&) { return henuz_yok("udp_esler"); }

json isle(komut::UdpKazanc&, Baglam&) { return henuz_yok("udp_kazanc"); }

json isle(komut::UdpKip&, Baglam&) { return henuz_yok("udp_kip"); }

json isle(komut::UdpUyarlanir&, Baglam&) { return henuz_yok("udp_uyarlanir"); }

json isle(komut::UdpGonder&, Baglam&) { return henuz_yok("udp_gonder"); }

json isle(komut::UdpDurum&, Baglam&) { return henuz_yok("udp_durum"); }

json isle(komut::UdpSeviye&, Baglam&) { return henuz_yok("udp_seviye"); }

json isle(komut::UdpAktarici&, Baglam&) { return henuz_yok("udp_aktarici"); }

}  // namespace server::isleyici
