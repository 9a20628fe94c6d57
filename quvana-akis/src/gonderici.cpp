// The sender thread: relay registrations, sealed audio to every peer on its
// path, pings on every path.
#include <algorithm>
#include <array>
#include <vector>

#include "ag.hpp"
#include "hedef.hpp"

namespace akis {

namespace {
using namespace std::chrono_literals;

struct AktariciAnlik {
  Adres adres;
  bool hazir = false;
};
}  // namespace

void gonderici_dongusu(std::shared_ptr<Ortak> o) {
  An son_ping = o->simdi() - 10s;
  An son_aktarici_ping = son_ping;
  std::uint32_t ping_no = 0;
  std::vector<Hedef> hedefler;
  std::vector<std::uint8_t> kayit, acik, muhurlu, sarili;
  GidenPaket paket;

  while (!o->dur.load()) {
    const An simdi = o->simdi();

    // 1. relays: keep registrations alive
    std::array<AktariciAnlik, 3> aktarici{};
    std::size_t aktarici_sayisi = 0;
    {
      std::lock_guard k(o->aktarici_kilidi);
      for (auto& a : o->aktaricilar) {
        if (aktarici_sayisi == aktarici.size()) break;
        if (a.adres.bos()) continue;
        if (!a.son_kayit || simdi - *a.son_kayit >= 5s) {
          aktarma::kayit_yaz(o->aktarma_kimligi, a.bilet, kayit);
          o->gonder(a.adres, kayit);
          a.son_kayit = simdi;
        }
        aktarici[aktarici_sayisi++] = {a.adres, aktarici_hazir_mi(a, simdi)};
      }
    }

    // 3. one Hedef per peer
    hedefler.clear();
    {
      std::lock_guard k(o->es_kilidi);
      for (auto& e : o->esler) {
        Hedef h;
        h.adres = e.adres;
        h.gizli = o->gizli.load() || e.adres.belirsiz();
        h.genc = simdi - e.olusturma < 3s && !h.gizli;
        for (std::size_t q = 0; q < aktarici_sayisi; ++q) h.kullanilir[q] = aktarici[q].hazir && e.aktarma_kimligi;
        if (e.aktarma_kimligi) h.aktarma_kimligi = *e.aktarma_kimligi;
        if (e.aktarmada && e.kullanilan_aktarici && *e.kullanilan_aktarici < aktarici_sayisi && e.aktarma_kimligi) {
          h.kip = 1;
          h.aktarici = *e.kullanilan_aktarici;
        } else if (!e.aktarmada && !h.gizli) {
          h.kip = 0;
        }
        hedefler.push_back(h);
      }
    }

    auto yolla = [&](const Hedef& h, std::span<const std::uint8_t> cerceve) {
      if (h.kip == 0) {
        o->gonder(h.adres, cerceve);
      } else if (h.kip == 1) {
        aktarma::ilet_yaz(h.aktarma_kimligi, cerceve, sarili);
        o->gonder(aktarici[h.aktarici].adres, sarili);
      }
    };

    // 6. audio: sealed once, sent to every peer
    bool ses_gitti = false;
    {
      std::lock_guard k(o->giden_kilidi);
      if (o->giden) {
        while (o->giden->al(paket)) {
          {
            std::lock_guard s(o->sifre_kilidi);
            o->sifreleyici->paketle(std::span<const std::uint8_t>(paket.bayt.data(), paket.uzunluk), muhurlu);
          }
          for (const auto& h : hedefler) yolla(h, muhurlu);
          ses_gitti = true;
        }
      }
    }

    // 7. pings on every path
    if (!hedefler.empty()) {
      const bool genc = std::any_of(hedefler.begin(), hedefler.end(), [](const Hedef& h) { return h.genc; });
      if (simdi - son_ping >= 1s || (genc && simdi - son_ping >= 100ms)) {
        son_ping = simdi;
        sifre::mesaj::yokla_yaz({sifre::mesaj::YOKLA, ++ping_no, o->us(simdi)}, acik);
        {
          std::lock_guard s(o->sifre_kilidi);
          o->sifreleyici->paketle(acik, muhurlu);
        }
        const bool aktaricidan = simdi - son_aktarici_ping >= 950ms;
        if (aktaricidan) son_aktarici_ping = simdi;
        for (const auto& h : hedefler) {
          if (!h.gizli) o->gonder(h.adres, muhurlu);
          if (!aktaricidan) continue;
          for (std::size_t q = 0; q < aktarici_sayisi; ++q) {
            if (!h.kullanilir[q]) continue;
            aktarma::ilet_yaz(h.aktarma_kimligi, muhurlu, sarili);
            o->gonder(aktarici[q].adres, sarili);
          }
        }
      }
    }

    if (!ses_gitti) o->gonderici_uyandir.bekle(20ms);
  }
}

}  // namespace akis
