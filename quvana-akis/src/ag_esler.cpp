// Peer table, relay table and status operations of the network object.
#include <algorithm>
#include <cmath>

#include "ag.hpp"

namespace akis {

namespace {
// The NaN test has to come first because std::clamp would hand NaN back unchanged. A gain of 7
// becomes 4, -1 becomes 0, and NaN mutes.
float kazanc_sinirla(float k) { return std::isnan(k) ? 0.0f : std::clamp(k, 0.0f, 4.0f); }
float pan_sinirla(float p) { return std::isnan(p) ? 0.0f : std::clamp(p, -1.0f, 1.0f); }
}  // namespace

// Makes the table match the list: peers whose id is absent are removed, known ones are reset only
// if their address or key changed, and new ones are added. es_kilidi is taken afresh for each
// item, so the receiver can work in between.
void Ag::esle(const std::vector<EsOgesi>& liste) {
  Ortak& o = *ortak_;
  // Ids are copied out first because es_cikar locks es_kilidi itself and std::mutex is not
  // recursive.
  std::vector<std::string> mevcut;
  {
    std::lock_guard k(o.es_kilidi);
    for (const auto& e : o.esler) mevcut.push_back(e.kimlik);
  }
  for (const auto& id : mevcut) {
    if (std::none_of(liste.begin(), liste.end(), [&](const EsOgesi& x) { return x.kimlik == id; })) es_cikar(id);
  }
  for (const auto& oge : liste) {
    bool eklendi = false;
    {
      std::lock_guard k(o.es_kilidi);
      auto it = std::find_if(o.esler.begin(), o.esler.end(), [&](const AgEs& e) { return e.kimlik == oge.kimlik; });
      if (it != o.esler.end()) {
        // Compares against ayarli_adres, not adres, since the receiver overwrites adres with the
        // address it learns. Using adres here would reset a peer that has moved each time the same
        // list is applied.
        if (!(it->ayarli_adres == oge.adres) || it->anahtar != oge.anahtar) {
          it->sifirla(oge.adres, oge.anahtar, o.simdi());
          o.gonderici_uyandir.uyandir();
        }
        continue;
      }
      auto durum = std::make_shared<EsDurumu>();
      {
        std::lock_guard v(o.varsayilan_kilidi);
        durum->kazanc = kazanc_sinirla(o.varsayilan_kazanc);
        durum->pan = pan_sinirla(o.varsayilan_pan);
      }
      {
        std::lock_guard z(o.zincir_kilidi);
        // Takes the stored id into account, so a choice made before the peer was added still
        // applies.
        durum->zincir = o.zincir && *o.zincir == oge.kimlik;
      }
      AgEs es(oge.kimlik, oge.adres, oge.anahtar, durum, o.simdi());
      {
        // uc_kilidi is taken while es_kilidi is held. Keep this order: code that holds uc_kilidi
        // must not go on to lock the peer table.
        std::lock_guard u(o.uc_kilidi);
        if (o.uc && o.uc->canli && o.uc->canli->load() && o.uc->ekle) {
          auto [uretici, tuketici] = kuyruk::yap<GelenPaket>(GELEN_HALKA);
          // The producer end is kept only if the endpoint accepted the consumer end. Otherwise
          // gelen stays empty and the receiver skips queuing this peer's audio.
          if (o.uc->ekle(oge.kimlik, std::move(tuketici), durum)) es.gelen = std::move(uretici);
        }
      }
      o.gunluk("es eklendi: " + oge.kimlik + " -> " + oge.adres.metin());
      o.esler.push_back(std::move(es));
      eklendi = true;
    }
    // Done after es_kilidi is released, so the iade_bosalt callback does not run under the table
    // lock.
    if (eklendi) {
      cop_topla();
      o.gonderici_uyandir.uyandir();
    }
  }
}

// Erases the peer before asking the endpoint to drop it, so the receiver can no longer match
// frames to it. An id missing from the table still sends the endpoint request.
void Ag::es_cikar(const std::string& kimlik) {
  Ortak& o = *ortak_;
  {
    std::lock_guard k(o.es_kilidi);
    std::erase_if(o.esler, [&](const AgEs& e) { return e.kimlik == kimlik; });
  }
  {
    std::lock_guard u(o.uc_kilidi);
    if (o.uc && o.uc->cikar) o.uc->cikar(kimlik);
  }
  cop_topla();
}

void Ag::cop_topla() {
  std::lock_guard k(ortak_->iade_kilidi);
  // An empty std::function would throw when called, hence the test. iade_kilidi stays held while
  // the callback runs.
  if (ortak_->iade_bosalt) ortak_->iade_bosalt();
}

void Ag::es_aktarma_ayarla(const std::string& kimlik, std::optional<KimlikBayt> aktarma) {
  std::lock_guard k(ortak_->es_kilidi);
  for (auto& e : ortak_->esler) {
    if (e.kimlik == kimlik) {
      e.aktarma_kimligi = aktarma;
      return;
    }
  }
}

// Without an id, the values go to all present peers and become the default for later ones. With an
// id, only matching present peers change, and an unknown id has no effect.
void Ag::kazanc_ayarla(const std::optional<std::string>& kimlik, float kazanc, float pan) {
  Ortak& o = *ortak_;
  kazanc = kazanc_sinirla(kazanc);
  pan = pan_sinirla(pan);
  if (!kimlik) {
    // The default is stored before the table pass. A peer added between the two steps then starts
    // with the new values; in the reverse order it would miss them.
    std::lock_guard v(o.varsayilan_kilidi);
    o.varsayilan_kazanc = kazanc;
    o.varsayilan_pan = pan;
  }
  std::lock_guard k(o.es_kilidi);
  for (auto& e : o.esler) {
    if (!kimlik || e.kimlik == *kimlik) {
      e.durum->kazanc = kazanc;
      e.durum->pan = pan;
    }
  }
}

void Ag::parlak_ayarla(const std::optional<std::string>& kimlik, float parlak) {
  // Any non-finite value, negative infinity included, gives 1, while finite ones are clamped: 2.5
  // becomes 1 and -3 becomes 0.
  parlak = std::isfinite(parlak) ? std::clamp(parlak, 0.0f, 1.0f) : 1.0f;
  std::lock_guard k(ortak_->es_kilidi);
  for (auto& e : ortak_->esler)
    if (!kimlik || e.kimlik == *kimlik) e.durum->parlak = parlak;
}

// Stores the id first, then rewrites the flag on each present peer, so the previous holder loses
// it. No id clears them all.
void Ag::zincir_ayarla(const std::optional<std::string>& kimlik) {
  {
    std::lock_guard z(ortak_->zincir_kilidi);
    ortak_->zincir = kimlik;
  }
  std::lock_guard k(ortak_->es_kilidi);
  for (auto& e : ortak_->esler) e.durum->zincir = kimlik && e.kimlik == *kimlik;
}

bool Ag::ses_ucu_canli() {
  std::lock_guard u(ortak_->uc_kilidi);
  return ortak_->uc && ortak_->uc->canli && ortak_->uc->canli->load();
}

// Everything that needs another lock is gathered before es_kilidi is taken, so the relay and peer
// locks are never nested here.
std::vector<DurumKaydi> Ag::durumlar() {
  Ortak& o = *ortak_;
  cop_topla();
  const std::uint64_t simdi = o.simdi_us();
  const bool canli = ses_ucu_canli();
  std::vector<Adres> aktaricilar;
  {
    std::lock_guard a(o.aktarici_kilidi);
    for (const auto& x : o.aktaricilar) aktaricilar.push_back(x.adres);
  }
  std::vector<DurumKaydi> liste;
  std::lock_guard k(o.es_kilidi);
  for (const auto& e : o.esler) {
    const EsDurumu& d = *e.durum;
    DurumKaydi r;
    r.kimlik = e.kimlik;
    const std::uint64_t son = d.son_paket_us.load();
    // Silence is left empty without a live endpoint or before the first packet. A packet stamped
    // after simdi was read gives 0 instead of wrapping the unsigned subtraction; 1000000 against
    // 1250000 gives 250 ms.
    if (canli && son != 0) r.sessizlik_ms = simdi >= son ? (simdi - son) / 1000 : 0;
    r.adres = e.adres;
    // The index is checked against the copied list, which may be shorter than when the peer chose
    // its relay.
    if (e.aktarmada && e.kullanilan_aktarici && *e.kullanilan_aktarici < aktaricilar.size())
      r.aktarici = aktaricilar[*e.kullanilan_aktarici];
    r.alinan = d.alinan;
    r.kayip = d.kayip;
    r.gizlenen = d.gizlenen;
    r.bosalma = d.bosalma;
    r.tepe = d.tepe;
    r.gecikme_ms = d.gecikme_ms;
    r.ort_gecikme_ms = d.ort_gecikme_ms;
    r.titreme_ms = d.titreme_ms;
    r.ceza_ms = d.ceza_ms;
    r.topak_yuzde = d.topak_yuzde;
    r.aralik_ms = d.aralik_ms;
    r.takilma_dk = d.takilma_dk;
    r.rtt_ms = static_cast<float>(static_cast<double>(d.rtt_us.load()) / 1000.0);
    // Frame length is counted in samples at 48 per millisecond: 240 gives 5 ms and 120 gives 2.5
    // ms.
    r.cerceve_ms = static_cast<float>(d.cerceve.load()) / 48.0f;
    r.eski_surum = d.eski_surum != 0;
    r.yeni_surum = d.yeni_surum != 0;
    r.ham = d.ham;
    r.aktarmada = e.aktarmada;
    r.yerel = !e.aktarmada && e.adres.ozel_ag();
    liste.push_back(std::move(r));
  }
  return liste;
}

// A peer reports its peak only if heard within the last 300 ms and while the endpoint is live;
// otherwise its stale peak is replaced by 0.
std::vector<std::pair<std::string, float>> Ag::seviyeler() {
  const bool canli = ses_ucu_canli();
  const std::uint64_t simdi = ortak_->simdi_us();
  std::vector<std::pair<std::string, float>> liste;
  std::lock_guard k(ortak_->es_kilidi);
  for (const auto& e : ortak_->esler) {
    const std::uint64_t son = e.durum->son_paket_us.load();
    // A clock that stepped back counts as recent.
    const bool yeni = son != 0 && (simdi < son || simdi - son < 300000);
    liste.emplace_back(e.kimlik, canli && yeni ? e.durum->tepe.load() : 0.0f);
  }
  return liste;
}

void Ag::gizli_ayarla(bool gizli) {
  // Setting and comparing in one atomic step means a repeated value neither logs nor wakes the
  // sender.
  if (ortak_->gizli.exchange(gizli) == gizli) return;
  ortak_->gunluk(std::string("ip gizleme ") + (gizli ? "acik" : "kapali"));
  ortak_->gonderici_uyandir.uyandir();
}

// A missing address or an empty ticket yields an empty list, which clears the relay table.
void Ag::aktarici_ayarla(const std::optional<Adres>& adres, const std::vector<std::uint8_t>& bilet) {
  std::vector<std::pair<Adres, std::vector<std::uint8_t>>> liste;
  if (adres && !bilet.empty()) liste.emplace_back(*adres, bilet);
  aktaricilari_ayarla(liste);
}

void Ag::aktaricilari_ayarla(const std::vector<std::pair<Adres, std::vector<std::uint8_t>>>& liste) {
  Ortak& o = *ortak_;
  std::vector<std::pair<Adres, std::vector<std::uint8_t>>> tutulan;
  for (const auto& x : liste) {
    // Skipped entries do not use up the limit: of five entries whose first has an empty ticket,
    // the second to fourth are kept.
    if (tutulan.size() == aktarma::EN_COK_AKTARICI) break;
    if (!x.second.empty()) tutulan.push_back(x);
  }
  bool adres_degisti = false;
  std::string metin = "[";
  {
    std::lock_guard k(o.aktarici_kilidi);
    auto& eski = o.aktaricilar;
    bool ayni = eski.size() == tutulan.size();
    for (std::size_t i = 0; ayni && i < tutulan.size(); ++i)
      ayni = eski[i].adres == tutulan[i].first && eski[i].bilet == tutulan[i].second;
    if (ayni) return;
    // Only addresses and their order count here. Peers refer to relays by position, so a new
    // ticket at the same address leaves their relay state valid.
    adres_degisti = eski.size() != tutulan.size();
    for (std::size_t i = 0; !adres_degisti && i < tutulan.size(); ++i) adres_degisti = !(eski[i].adres == tutulan[i].first);
    std::vector<Aktarici> yeni;
    for (const auto& oge : tutulan) {
      const Adres& adres = oge.first;
      const auto& bilet = oge.second;
      Aktarici a{adres, bilet, std::nullopt, std::nullopt};
      auto it = std::find_if(eski.begin(), eski.end(), [&](const Aktarici& x) { return x.adres == adres; });
      if (it != eski.end()) {
        // The confirmation is carried over by address, so a relay stays ready across a ticket
        // change. The registration time survives only with the same ticket.
        a.son_onay = it->son_onay;
        if (it->bilet == bilet) a.son_kayit = it->son_kayit;
      }
      if (yeni.size()) metin += ", ";
      metin += adres.metin();
      yeni.push_back(std::move(a));
    }
    eski = std::move(yeni);
  }
  metin += "]";
  if (adres_degisti) {
    // Positions may now mean other relays, so per-peer relay state is cleared. This waits until
    // aktarici_kilidi has been released.
    std::lock_guard k(o.es_kilidi);
    for (auto& e : o.esler) e.aktarici_sifirla();
  }
  o.gunluk("aktarici: " + metin);
  o.gonderici_uyandir.uyandir();
}

bool Ag::aktarici_hazir() {
  const An simdi = ortak_->simdi();
  std::lock_guard k(ortak_->aktarici_kilidi);
  return std::any_of(ortak_->aktaricilar.begin(), ortak_->aktaricilar.end(),
                     [&](const Aktarici& a) { return !a.adres.bos() && aktarici_hazir_mi(a, simdi); });
}

}  // namespace akis
