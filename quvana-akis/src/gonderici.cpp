// The sender thread: relay registrations, per-peer decisions, sealed audio to
// every peer on its path, pings on every path, capabilities once a second.
#include <algorithm>
#include <array>
#include <vector>

#include "ag.hpp"
#include "hedef.hpp"

namespace akis {

namespace {
using namespace std::chrono_literals;
}  // namespace

void gonderici_dongusu(std::shared_ptr<Ortak> o) {
  An son_ping = o->simdi() - 10s;
  An son_aktarici_ping = son_ping;
  An son_tik = o->simdi();
  std::uint32_t ping_no = 0;
  CerceveKarari onceki_karar;
  std::vector<Hedef> hedefler;
  std::vector<std::string> satirlar;
  std::vector<std::uint8_t> kayit, acik, muhurlu, sarili;
  GidenPaket paket;

  while (!o->dur.load()) {
    const An simdi = o->simdi();
    Izinler izin{o->kisa_cerceve, o->ham_ses, o->anahtarlar->UYARLANIR.load(), o->gizli.load()};

    // 1. relays: keep registrations alive
    std::vector<AktariciAnlik> aktarici;
    {
      std::lock_guard k(o->aktarici_kilidi);
      for (auto& a : o->aktaricilar) {
        if (aktarici.size() == aktarma::EN_COK_AKTARICI) break;
        if (!a.adres.bos() && (!a.son_kayit || simdi - *a.son_kayit >= 5s)) {
          aktarma::kayit_yaz(o->aktarma_kimligi, a.bilet, kayit);
          o->gonder(a.adres, kayit);
          a.son_kayit = simdi;
        }
        aktarici.push_back({a.adres, !a.adres.bos() && aktarici_hazir_mi(a, simdi)});
      }
    }

    // 2. tick once a second
    const bool tik = simdi - son_tik >= 1s;
    if (tik) son_tik = simdi;

    // 3-4. decisions under the peer-table lock, sending after it
    hedefler.clear();
    satirlar.clear();
    {
      std::lock_guard k(o->es_kilidi);
      for (auto& e : o->esler) {
        if (tik) uyarlama_adimi(e.gonderici, e.durum->alinan.load(), e.durum->gizlenen.load(), e.durum->titreme_ms.load());
        if (auto s = aktarici_sec(e, aktarici, simdi)) satirlar.push_back(std::move(*s));
        if (auto s = yol_sec(e, izin.gizli, aktarici, simdi)) satirlar.push_back(std::move(*s));
        hedefler.push_back(hedef_kur(e, izin, aktarici, simdi));
      }
      const CerceveKarari karar = cerceve_sec(o->esler, izin, simdi);
      o->istenen_cerceve.store(karar.cerceve);
      o->ham_istek.store(karar.ham);
      if (!(karar == onceki_karar)) satirlar.push_back(cerceve_satiri(karar));
      onceki_karar = karar;
    }
    for (const auto& s : satirlar) o->gunluk(s);

    auto yolla = [&](const Hedef& h, std::span<const std::uint8_t> cerceve) {
      if (h.kip == 0) {
        o->gonder(h.adres, cerceve);
      } else if (h.kip == 1 && h.aktarici < aktarici.size()) {
        aktarma::ilet_yaz(h.aktarma_kimligi, cerceve, sarili);
        o->gonder(aktarici[h.aktarici].adres, sarili);
      }
    };

    // 6. audio: sealed once, sent to every peer on its path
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
          for (std::size_t q = 0; q < aktarici.size(); ++q) {
            if (!h.kullanilir[q]) continue;
            aktarma::ilet_yaz(h.aktarma_kimligi, muhurlu, sarili);
            o->gonder(aktarici[q].adres, sarili);
          }
        }
      }
    }

    // 8. capabilities, addressed to each peer
    if (tik && izin.kisa && izin.uyarlanir && !hedefler.empty()) {
      const std::uint8_t kendi = static_cast<std::uint8_t>(1 | (izin.ham ? 2 : 0));
      for (const auto& h : hedefler) {
        sifre::mesaj::yetenek_yaz({kendi, h.kabul}, acik);
        {
          std::lock_guard s(o->sifre_kilidi);
          o->sifreleyici->paketle(acik, muhurlu);
        }
        yolla(h, muhurlu);
      }
    }

    // 9. nothing sent: sleep until woken. With no peer and no relay nothing is
    // due at any time (adding one wakes this thread), so an idle engine sleeps
    // through; otherwise pings, registrations and the tick come round.
    if (ses_gitti) continue;
    if (hedefler.empty() && aktarici.empty())
      o->gonderici_uyandir.bekle();
    else
      o->gonderici_uyandir.bekle(20ms);
  }
}

}  // namespace akis
