/*
 * Opens the UDP endpoint, finds out how it looks from outside and on the LAN, and then starts the
 * threads that serve it. The STUN probe uses the same socket as later traffic, so the external
 * address it learns belongs to that socket's port. It must finish before the receiver thread
 * starts, because two readers on one socket would take each other's datagrams. Socket, key and
 * stop flag live in one shared block that each thread also holds, and the destructor raises the
 * flag and joins both threads.
 */
#include "ag.hpp"

#include <arpa/inet.h>
#include <netdb.h>
#include <pthread.h>
#include <sodium.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "stun.hpp"

namespace akis {

const char* nat_adi(Nat n) {
  switch (n) {
    case Nat::Koni: return "Koni";
    case Nat::Simetrik: return "Simetrik";
    case Nat::Bilinmiyor: return "Bilinmiyor";
  }
  return "Bilinmiyor";
}

// Only the exact text "0" switches off; an unset variable, an empty one or "false" leaves the
// switch on.
bool ortam_anahtari_acik(const char* deger) { return !(deger && std::strcmp(deger, "0") == 0); }

// Splits at commas, trims blanks and tabs and drops empty entries: " a, ,b" gives "a" and "b".
std::vector<std::string> virgullu_liste(std::string_view metin) {
  std::vector<std::string> v;
  while (!metin.empty()) {
    const auto virgul = metin.find(',');
    std::string_view parca = metin.substr(0, virgul);
    metin = virgul == std::string_view::npos ? std::string_view() : metin.substr(virgul + 1);
    const auto bas = parca.find_first_not_of(" \t");
    if (bas == std::string_view::npos) continue;
    parca = parca.substr(bas, parca.find_last_not_of(" \t") - bas + 1);
    v.emplace_back(parca);
  }
  return v;
}

Ayarlar Ayarlar::ortamdan() {
  Ayarlar a;
  a.ham_ses = ortam_anahtari_acik(std::getenv("QUVANA_HAM_SES"));
  a.kisa_cerceve = ortam_anahtari_acik(std::getenv("QUVANA_KISA_CERCEVE"));
  // An unset variable keeps the default servers, while one set to nothing gives an empty list and
  // so no STUN probe.
  if (const char* d = std::getenv(kStunDegiskeni)) a.stun_sunuculari = virgullu_liste(d);
  if (const char* d = std::getenv(kLanYoklamaDegiskeni)) a.lan_yoklama = d;
  return a;
}

// ---- shared state

Ortak::~Ortak() {
  // Runs when the last holder lets go, and the threads are holders too, so the descriptor is not
  // closed and its number reused under a running loop.
  if (soket >= 0) ::close(soket);
  sodium_memzero(anahtar.data(), anahtar.size());
}

void Ortak::gunluk(std::string_view metin) const {
  std::string satir = "[udp] ";
  satir.append(metin);
  if (gunluk_yazici) {
    gunluk_yazici(satir);
  } else {
    std::fprintf(stderr, "%s\n", satir.c_str());
  }
}

std::uint64_t Ortak::us(An an) const {
  // Times before the start give 0; a negative count cast to unsigned would become a huge value.
  if (an < baslangic) return 0;
  return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(an - baslangic).count());
}

std::uint64_t Ortak::simdi_us() const { return us(simdi()); }

// Sending is best effort: an empty target is skipped and a failed send is not reported to the
// caller.
void Ortak::gonder(const Adres& hedef, std::span<const std::uint8_t> veri) const {
  if (hedef.bos()) return;
  (void)::sendto(soket, veri.data(), veri.size(), MSG_NOSIGNAL, hedef.sa(), hedef.uzunluk);
}

// ---- opening

namespace {

void bekleme_ayarla(int fd, std::chrono::milliseconds ms) {
  timeval tv{};
  tv.tv_sec = static_cast<time_t>(ms.count() / 1000);
  // Microseconds must stay below one million, hence the split: 1500 ms becomes 1 s and 500000 µs.
  // A timeout of zero means waiting without limit.
  tv.tv_usec = static_cast<suseconds_t>((ms.count() % 1000) * 1000);
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
}

// Takes "host:port" and keeps the first IPv4 result. Name lookup can block, and the receive
// timeout does not bound it.
std::optional<Adres> ipv4_coz(const std::string& sunucu) {
  const auto iki = sunucu.rfind(':');
  if (iki == std::string::npos) return std::nullopt;
  const std::string ad = sunucu.substr(0, iki), port = sunucu.substr(iki + 1);
  addrinfo ipucu{};
  ipucu.ai_family = AF_INET;
  ipucu.ai_socktype = SOCK_DGRAM;
  addrinfo* sonuc = nullptr;
  if (getaddrinfo(ad.c_str(), port.c_str(), &ipucu, &sonuc) != 0 || !sonuc) return std::nullopt;
  std::optional<Adres> a;
  for (addrinfo* p = sonuc; p; p = p->ai_next) {
    if (p->ai_family == AF_INET) {
      a = Adres::soketten(p->ai_addr, p->ai_addrlen);
      break;
    }
  }
  freeaddrinfo(sonuc);
  return a;
}

void ad_ver(const char* ad) {
  char kisa[16] = {};
  // A longer name would make the call fail and leave the thread unnamed, so
  // "quvana-akis-gonderici" is cut to "quvana-akis-gon".
  std::strncpy(kisa, ad, 15);  // thread names hold 15 characters
  pthread_setname_np(pthread_self(), kisa);
}

}  // namespace

// Asks servers in turn until two have answered, with up to two tries each. The caller must set a
// receive timeout first, or a silent server blocks here forever.
StunSonucu stun_yokla(int fd, const std::vector<std::string>& sunucular) {
  StunSonucu s;
  for (const auto& sunucu : sunucular) {
    if (s.yanitlar.size() >= 2) break;
    const auto hedef = ipv4_coz(sunucu);
    if (!hedef) continue;
    // Both tries share one transaction id, so a late answer to the first request still counts
    // during the second.
    stun::IslemKimligi kimlik;
    sifre::rastgele_doldur(kimlik);
    const auto istek = stun::istek_yap(kimlik);
    for (int deneme = 0; deneme < 2; ++deneme) {
      if (::sendto(fd, istek.data(), istek.size(), MSG_NOSIGNAL, hedef->sa(), hedef->uzunluk) < 0) continue;
      std::uint8_t tampon[2048];
      sockaddr_storage kaynak{};
      socklen_t kl = sizeof kaynak;
      const ssize_t n = ::recvfrom(fd, tampon, sizeof tampon, 0, reinterpret_cast<sockaddr*>(&kaynak), &kl);
      if (n < 0) continue;
      const Adres gelen = Adres::soketten(reinterpret_cast<sockaddr*>(&kaynak), kl);
      // A datagram from another IP uses up this try; the loop does not go on waiting for the right
      // one.
      if (!gelen.ayni_ip(*hedef)) continue;
      if (auto dis = stun::yanit_oku(std::span<const std::uint8_t>(tampon, static_cast<std::size_t>(n)), kimlik)) {
        s.yanitlar.push_back(*dis);
        break;
      }
    }
  }
  // Two servers seeing the same external address and port means the mapping does not depend on the
  // destination. If one sees port 4000 and the other 4001, it does, and the NAT counts as
  // symmetric. With fewer than two answers the type keeps its initial value.
  if (s.yanitlar.size() == 2) s.nat = s.yanitlar[0] == s.yanitlar[1] ? Nat::Koni : Nat::Simetrik;
  if (!s.yanitlar.empty()) s.dis_adres = s.yanitlar[0];
  return s;
}

// Connecting a UDP socket sends nothing; it makes the kernel choose a route and with it a local
// address, which getsockname then reads. The probe target need not answer.
std::optional<std::string> lan_adresi(const std::string& yoklama) {
  const auto hedef = Adres::oku(yoklama);
  if (!hedef) return std::nullopt;
  const int fd = ::socket(hedef->aile(), SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return std::nullopt;
  std::optional<std::string> sonuc;
  int r;
  do {
    r = ::connect(fd, hedef->sa(), hedef->uzunluk);
  } while (r < 0 && errno == EINTR);
  sockaddr_storage yerel{};
  socklen_t yl = sizeof yerel;
  if (r == 0 && ::getsockname(fd, reinterpret_cast<sockaddr*>(&yerel), &yl) == 0) {
    const Adres a = Adres::soketten(reinterpret_cast<sockaddr*>(&yerel), yl);
    // An unspecified or loopback address is of no use to another machine on the LAN, so it counts
    // as none.
    if (!a.bos() && !a.belirsiz() && !a.geri_donus()) sonuc = a.ip_metni();
  }
  ::close(fd);
  return sonuc;
}

std::string acilis_satiri(std::uint16_t port, const std::optional<Adres>& dis, Nat nat,
                          const std::optional<std::string>& lan) {
  return "UDP " + std::to_string(port) + " acildi; dis adres " + secimli(dis) + ", NAT " + nat_adi(nat) + ", LAN " +
         secimli_metin(lan);
}

// Runs the opening steps in order and returns null with `hata` filled when a required one fails.
// Missing STUN answers or a missing LAN address do not stop the opening.
std::shared_ptr<Ag> Ag::baslat_ayarli(Ayarlar ay, std::string& hata) {
  auto o = std::make_shared<Ortak>();
  o->saat = ay.saat ? ay.saat : Saat([] { return std::chrono::steady_clock::now(); });
  o->gunluk_yazici = ay.gunluk;
  if (ay.anahtarlar) o->anahtarlar = ay.anahtarlar;

  // 1. socket
  const auto baglanti = Adres::oku(ay.baglanti);
  if (!baglanti) {
    hata = "gecersiz adres: " + ay.baglanti;
    return nullptr;
  }
  o->soket = ::socket(baglanti->aile(), SOCK_DGRAM | SOCK_CLOEXEC, 0);
  // The message is built from errno before returning, since the shared block's destructor closes
  // the socket and could change it.
  if (o->soket < 0 || ::bind(o->soket, baglanti->sa(), baglanti->uzunluk) != 0) {
    hata = std::strerror(errno);
    return nullptr;
  }
  sockaddr_storage yerel{};
  socklen_t yl = sizeof yerel;
  if (::getsockname(o->soket, reinterpret_cast<sockaddr*>(&yerel), &yl) != 0) {
    hata = std::strerror(errno);
    return nullptr;
  }
  std::shared_ptr<Ag> ag(new Ag());
  // The port is read back from the socket because binding to port 0 lets the kernel choose one.
  ag->yerel_port_ = Adres::soketten(reinterpret_cast<sockaddr*>(&yerel), yl).port();

  // 2-5. STUN probe under its own receive timeout, then the previous one back
  timeval onceki{};
  socklen_t ol = sizeof onceki;
  const bool onceki_var = ::getsockopt(o->soket, SOL_SOCKET, SO_RCVTIMEO, &onceki, &ol) == 0;
  bekleme_ayarla(o->soket, ay.stun_bekleme);
  StunSonucu stun = stun_yokla(o->soket, ay.stun_sunuculari);
  if (onceki_var) setsockopt(o->soket, SOL_SOCKET, SO_RCVTIMEO, &onceki, sizeof onceki);
  ag->nat_ = stun.nat;
  ag->dis_adres_ = stun.dis_adres;

  // 6-7. LAN address and the opening line
  ag->lan_ = lan_adresi(ay.lan_yoklama);
  o->gunluk(acilis_satiri(ag->yerel_port_, ag->dis_adres_, ag->nat_, ag->lan_));

  // 8-11. receive timeout, key and ids, switches, shared state
  bekleme_ayarla(o->soket, ay.alma_bekleme);
  sifre::rastgele_doldur(o->anahtar);
  std::uint32_t onek = 0;
  sifre::rastgele_doldur(std::span(reinterpret_cast<std::uint8_t*>(&onek), sizeof onek));
  // The zero point for us(), set before the threads start so that they measure from the same
  // origin.
  o->baslangic = o->simdi();
  sifre::rastgele_doldur(o->aktarma_kimligi);
  // Must follow the random fill above, as the sealer is built from the key and sender prefix as
  // they are now.
  o->sifreleyici = std::make_unique<sifre::Sifreleyici>(o->anahtar, onek);
  o->ham_ses = ay.ham_ses;
  o->kisa_cerceve = ay.kisa_cerceve;
  // Set before any thread starts: the destructor does nothing without it, and destroying a
  // joinable std::thread ends the program.
  ag->ortak_ = o;

  // 12. threads
  try {
    // The lambda captures the shared pointer by value, so the state lives at least as long as the
    // loop.
    ag->alici_ = std::thread([o] {
      ad_ver("quvana-akis-alici");
      alici_dongusu(o);
    });
  } catch (const std::exception& e) {
    hata = e.what();
    o->dur = true;
    return nullptr;
  }
  if (!ay.gonderici) return ag;
  try {
    ag->gonderici_ = std::thread([o] {
      ad_ver("quvana-akis-gonderici");
      gonderici_dongusu(o);
    });
  } catch (const std::exception& e) {
    hata = e.what();
    return nullptr;  // the destructor stops and joins the receiver
  }
  return ag;
}

Ag::~Ag() {
  if (!ortak_) return;
  // The flag goes up before the wake, so a sender woken by it finds the flag already set.
  ortak_->dur = true;
  ortak_->gonderici_uyandir.uyandir();
  if (alici_.joinable()) alici_.join();
  // The sender may never have been started, either by setting or because thread creation failed,
  // hence the joinable test.
  if (gonderici_.joinable()) gonderici_.join();
}

// ---- identity

std::string Ag::anahtar_metni() const { return sifre::anahtar_metni(ortak_->anahtar); }

std::string Ag::aktarma_kimligi() const { return aktarma::hex_yaz(ortak_->aktarma_kimligi); }

}  // namespace akis
