// The receiver thread: relay frames from listed relays, sender identification
// over the peer table, address learning, pings, pongs, capabilities and audio.
#include "alici.hpp"

#include <sys/socket.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <thread>

namespace akis {

namespace {

// Bounds the trial openings spent on one frame; the address order below decides who is tried
// first.
constexpr std::size_t EN_COK_ADAY = 16;

// Finds the sender by trying peers' keys, then acts on the first byte of the opened message. The
// whole call holds es_kilidi. aktarici is the relay's table position, or empty for a direct frame;
// for relayed frames kaynak is the relay's address.
void es_cercevesi(Ortak& o, AliciDurumu& d, std::span<const std::uint8_t> cerceve, const Adres& kaynak,
                  std::optional<std::size_t> aktarici, std::size_t toplam, An simdi) {
  const std::uint64_t t = o.us(simdi);
  std::lock_guard k(o.es_kilidi);
  auto& esler = o.esler;

  // Candidates: exact address, then same IP on another port, then everyone else.
  std::size_t aday[EN_COK_ADAY];
  std::size_t n = 0;
  for (int gecis = 0; gecis < 3; ++gecis) {
    for (std::size_t i = 0; i < esler.size() && n < EN_COK_ADAY; ++i) {
      const Adres& a = esler[i].adres;
      const bool tam = a == kaynak, ip = a.ayni_ip(kaynak);
      // With peers at another IP, at the same IP on another port, and at the exact address, in
      // that table order, aday becomes 2, 1, 0.
      if ((gecis == 0 && tam) || (gecis == 1 && ip && !tam) || (gecis == 2 && !ip)) aday[n++] = i;
    }
  }
  AgEs* es = nullptr;
  for (std::size_t j = 0; j < n && !es; ++j) {
    AgEs& e = esler[aday[j]];
    switch (e.cozucu.ac(cerceve, d.acik)) {
      case sifre::Sonuc::cozuldu:
        es = &e;
        break;
      case sifre::Sonuc::eski:
        // The IP test keeps a stranger's frame from being blamed on each peer it is tried against.
        // The counter makes the log line appear once, and the search goes on to the next
        // candidate.
        if (kaynak.ayni_ip(e.adres) && e.durum->eski_surum.fetch_add(1) == 0)
          o.gunluk("es " + e.kimlik + " ESKI surum paketi yolluyor");
        break;
      case sifre::Sonuc::yeni:
        if (kaynak.ayni_ip(e.adres) && e.durum->yeni_surum.fetch_add(1) == 0)
          o.gunluk("es " + e.kimlik + " bizden YENI surum; guncellememiz gerekiyor");
        break;
      case sifre::Sonuc::bozuk:
      case sifre::Sonuc::tekrar:
        break;
    }
  }
  if (!es) {
    // d lives as long as the receiver thread, so at most five such lines are logged per network.
    if (d.cozulemeyen < 5) {
      ++d.cozulemeyen;
      o.gunluk("cozulemeyen paket: " + kaynak.metin() + " (" + std::to_string(toplam) + " bayt)");
    }
    return;
  }
  // Reached only after a key opened the frame, so an unopened datagram cannot move a peer. Relayed
  // frames are excluded, or the relay's address would replace the peer's.
  if (!aktarici && !(kaynak == es->adres)) {
    o.gunluk("es " + es->kimlik + " adresi ogrenildi: " + es->adres.metin() + " -> " + kaynak.metin());
    es->adres = kaynak;
  }
  EsDurumu& durum = *es->durum;
  // Stamped before the message is parsed, so even an empty or unreadable one counts as a sign of
  // life.
  durum.son_paket_us = t;

  const std::span<const std::uint8_t> acik = d.acik;
  if (acik.empty()) return;
  switch (acik[0]) {
    case sifre::mesaj::YOKLA: {
      const auto y = sifre::mesaj::yokla_oku(acik);
      if (!y) return;
      std::vector<std::uint8_t> yanit;
      // Echoes the sender's own id and time, so the round trip is measured on one clock and the
      // two machines need not agree on the time.
      sifre::mesaj::yokla_yaz({sifre::mesaj::YANIT, y->kimlik, y->zamanUs}, yanit);
      {
        std::lock_guard s(o.sifre_kilidi);
        o.sifreleyici->paketle(yanit, d.muhurlu);
      }
      // The answer returns the way the ping came. IP hiding suppresses only the direct answer; a
      // relayed one needs the peer's relay id.
      if (!aktarici) {
        if (!o.gizli.load()) o.gonder(kaynak, d.muhurlu);
      } else if (es->aktarma_kimligi) {
        aktarma::ilet_yaz(*es->aktarma_kimligi, d.muhurlu, d.sarili);
        o.gonder(kaynak, d.sarili);
      }
      return;
    }
    case sifre::mesaj::YANIT: {
      const auto y = sifre::mesaj::yokla_oku(acik);
      if (!y) return;
      // zamanUs is our own earlier time coming back: sent at 1000000 and received at 1024000 gives
      // 24000 µs.
      const std::uint64_t rtt = t >= y->zamanUs ? t - y->zamanUs : 0;
      if (aktarici) {
        const std::size_t q = *aktarici;
        if (q >= 3) return;
        es->aktarici_yanit[q] = simdi;
        es->aktarici_rtt[q].it(rtt);
        // Each path keeps its own measurements, but only the path in use is published to the
        // status.
        if (es->aktarmada && es->kullanilan_aktarici == q) durum.rtt_us = rtt;
      } else {
        // dogrudan_geri marks the start of the current run of direct answers. Answers at 10, 11
        // and 15 s move it to 15, because the gap reached 3 s. This must be tested before
        // dogrudan_yanit is overwritten.
        if (!es->dogrudan_yanit || simdi - *es->dogrudan_yanit >= std::chrono::seconds(3)) es->dogrudan_geri = simdi;
        es->dogrudan_yanit = simdi;
        es->dogrudan_rtt.it(rtt);
        if (!es->aktarmada) durum.rtt_us = rtt;
      }
      return;
    }
    case sifre::mesaj::YETENEK: {
      const auto y = sifre::mesaj::yetenek_oku(acik);
      if (!y) return;
      es->yetenek = y->yetenek;
      es->kisa_kabul_ediyor = y->istek & 1;
      es->ham_kabul_ediyor = y->istek & 2;
      es->yetenek_zamani = simdi;
      return;
    }
    case sifre::mesaj::SES: {
      const auto s = sifre::mesaj::ses_oku(acik);
      if (!s) return;
      const bool ham = s->bayrak & sifre::mesaj::BAYRAK_HAM;
      // Raw audio has two bytes per sample, so 960 bytes in 2 channels make 240. For Opus, a first
      // byte of 0xF0 gives 120 << 2 = 480. Other first bytes leave both fields as they were.
      if (ham) {
        durum.cerceve = static_cast<std::uint32_t>(s->asil.size() / (2u * s->kanal));
        durum.ham = true;
      } else if ((s->asil[0] & 0x83) == 0x80) {
        // CELT-only configuration carrying one frame: the TOC gives its length.
        durum.cerceve = 120u << ((s->asil[0] >> 3) & 3);
        durum.ham = false;
      }
      // Without a ring the frame statistics above are still updated, but the audio is dropped.
      if (!es->gelen) return;
      // Fills the ring slot in place. The unused tail of each buffer is zeroed so no bytes of an
      // earlier packet remain; the payloads must fit the slot's arrays.
      es->gelen->yerinde_it([&](GelenPaket& p) {
        p.varis_us = t;
        p.ppq = std::isfinite(s->ppq) ? s->ppq : 0.0;
        p.bpm = std::isfinite(s->bpm) ? s->bpm : 0.0f;
        p.caliyor = s->bayrak & sifre::mesaj::BAYRAK_CALIYOR;
        p.sira = s->sira;
        std::memcpy(p.asil.data(), s->asil.data(), s->asil.size());
        std::memset(p.asil.data() + s->asil.size(), 0, p.asil.size() - s->asil.size());
        // An empty span may have a null pointer, which memcpy must not be given even for zero
        // bytes.
        if (!s->yedek.empty()) std::memcpy(p.yedek.data(), s->yedek.data(), s->yedek.size());
        std::memset(p.yedek.data() + s->yedek.size(), 0, p.yedek.size() - s->yedek.size());
        p.ornek = s->ornek;
        p.asil_uzunluk = static_cast<std::uint16_t>(s->asil.size());
        p.yedek_uzunluk = static_cast<std::uint16_t>(s->yedek.size());
        // Zero channels marks an encoded payload.
        p.ham_kanal = ham ? s->kanal : 0;
        p.uzayacak = s->bayrak & sifre::mesaj::BAYRAK_UZAYACAK;
      });  // a full ring drops the packet
      return;
    }
    default:
      return;
  }
}

}  // namespace

// Frames without the relay header go straight to the peer search. Those with it are accepted only
// from an address in the relay table.
void alici_isle(Ortak& o, AliciDurumu& d, std::span<const std::uint8_t> veri, const Adres& kaynak, An simdi) {
  const auto tur = aktarma::tur(veri);
  if (!tur) {
    es_cercevesi(o, d, veri, kaynak, std::nullopt, veri.size(), simdi);
    return;
  }
  std::size_t q = 0;
  {
    std::unique_lock k(o.aktarici_kilidi);
    auto& liste = o.aktaricilar;
    while (q < liste.size() && !(liste[q].adres == kaynak)) ++q;
    if (q == liste.size()) return;
    switch (*tur) {
      case aktarma::GELEN:
        break;  // handled below, without the relay lock
      case aktarma::TAMAM:
        // Only the first confirmation is logged; later ones just refresh the time that
        // aktarici_hazir_mi checks.
        if (!liste[q].son_onay) o.gunluk("aktarici kaydi onaylandi: " + kaynak.metin());
        liste[q].son_onay = simdi;
        return;
      case aktarma::CEREZ:
        if (veri.size() == aktarma::CEREZ_UZUNLUGU) {
          // The relay lock is released before the send. The 16 cookie bytes after the 5-byte
          // header are returned behind our relay id: 5 + 8 + 16 = 29 bytes.
          k.unlock();
          aktarma::onay_yaz(o.aktarma_kimligi, veri.subspan(aktarma::BAS), d.sarili);
          o.gonder(kaynak, d.sarili);
        }
        return;
      default:
        return;
    }
  }
  // A header with no body is ignored. The full datagram size is passed along for the log.
  if (veri.size() > aktarma::BAS) es_cercevesi(o, d, veri.subspan(aktarma::BAS), kaynak, q, veri.size(), simdi);
}

void alici_dongusu(std::shared_ptr<Ortak> o) {
  AliciDurumu d;
  std::vector<std::uint8_t> tampon(2048);
  while (!o->dur.load()) {
    sockaddr_storage ss{};
    socklen_t l = sizeof ss;
    const ssize_t n = ::recvfrom(o->soket, tampon.data(), tampon.size(), 0, reinterpret_cast<sockaddr*>(&ss), &l);
    if (n < 0) {
      const int e = errno;
      // Timeouts and the listed errors are normal for UDP and simply lead back to the stop flag
      // check. Anything else is logged, and the 50 ms pause keeps a lasting error from spinning
      // the loop.
      if (e != EAGAIN && e != EWOULDBLOCK && e != ETIMEDOUT && e != ECONNREFUSED && e != ECONNRESET && e != EINTR) {
        o->gunluk(std::string("recv hatasi: ") + std::strerror(e));
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
      continue;
    }
    const Adres kaynak = Adres::soketten(reinterpret_cast<sockaddr*>(&ss), l);
    alici_isle(*o, d, std::span<const std::uint8_t>(tampon.data(), static_cast<std::size_t>(n)), kaynak, o->simdi());
  }
}

}  // namespace akis
