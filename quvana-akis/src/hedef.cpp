/*
 * Chooses the relay, the path and the resulting send target for each peer, and one frame length
 * for everyone. Results are kept in the peer entry: aktarici_sec sets the relay that yol_sec
 * weighs against the direct path, and hedef_kur reads both, so they run in that order. Thresholds
 * for leaving a choice differ from those for entering it, which stops flapping.
 */
#include "hedef.hpp"

#include <algorithm>
#include <cmath>

namespace akis {

namespace {
using namespace std::chrono_literals;

bool once(const std::optional<An>& t, An simdi, std::chrono::steady_clock::duration sure) {
  return t && simdi - *t < sure;
}

bool kullanilir(const AgEs& e, std::span<const AktariciAnlik> a, std::size_t q) {
  return q < a.size() && a[q].hazir && e.aktarma_kimligi.has_value();
}

std::string secimli_aktarici(std::span<const AktariciAnlik> a, std::optional<std::uint8_t> q) {
  if (!q || *q >= a.size()) return "None";
  return "Some(" + a[*q].adres.metin() + ")";
}

std::int64_t ms(std::uint32_t us) { return static_cast<std::int64_t>(us / 1000); }
}  // namespace

void uyarlama_adimi(GondericiDurumu& g, std::uint64_t alinan, std::uint64_t gizlenen, float genislik) {
  const std::uint64_t dr = alinan - g.onceki_alinan, dc = gizlenen - g.onceki_gizlenen;
  g.onceki_alinan = alinan;
  g.onceki_gizlenen = gizlenen;
  // A tick without new packets says nothing about quality, so both acceptances end and the good
  // runs restart; hold-offs stay where they were.
  if (dr == 0) {
    g.kisa_kabul = g.ham_kabul = false;
    g.kisa_iyi = g.ham_iyi = 0;
    return;
  }
  // 200 received and 2 concealed give 2 / 202 = 0.0099: good enough for short frames, too much for
  // raw audio.
  const double kayip = static_cast<double>(dc) / static_cast<double>(dc + dr);

  // Ten good ticks in a row turn acceptance on. Once on, widths from 8 to 12 and losses from 1 to
  // 3 % are tolerated; beyond that it ends, and 30 ticks must pass before counting resumes.
  if (!g.kisa_kabul) {
    if (g.kisa_bekleme > 0) {
      --g.kisa_bekleme;
    } else if (genislik <= 8 && kayip <= 0.01) {
      if (++g.kisa_iyi >= 10) {
        g.kisa_kabul = true;
        g.kisa_sure = 0;
      }
    } else {
      g.kisa_iyi = 0;
    }
  } else if (genislik > 12 || kayip > 0.03) {
    g.kisa_kabul = false;
    g.kisa_iyi = 0;
    g.kisa_bekleme = 30;
  } else {
    ++g.kisa_sure;
  }

  if (!g.ham_kabul) {
    if (g.ham_bekleme > 0) {
      --g.ham_bekleme;
    } else if (genislik <= 6 && kayip <= 0.002) {
      if (++g.ham_iyi >= 15) {
        g.ham_kabul = true;
        g.ham_sure = 0;
      }
    } else {
      g.ham_iyi = 0;
    }
  } else if (genislik > 10 || kayip > 0.01) {
    g.ham_kabul = false;
    g.ham_iyi = 0;
    // The hold-off doubles over repeated failures: 60, 120, 240, 480, then 600 ticks. If
    // acceptance lasted 300 ticks or more, it drops back to 60.
    const std::uint32_t bekleme = g.ham_sure >= 300 ? 60 : std::clamp<std::uint32_t>(2 * g.ham_son_bekleme, 60, 600);
    g.ham_bekleme = bekleme;
    g.ham_son_bekleme = bekleme;
  } else {
    ++g.ham_sure;
  }
}

std::optional<std::string> aktarici_sec(AgEs& e, std::span<const AktariciAnlik> a, An simdi) {
  const std::size_t n = std::min<std::size_t>(a.size(), 3);
  std::optional<std::uint8_t> en_iyi;
  for (std::size_t q = 0; q < n; ++q) {
    // A candidate needs a reply under 3 s old and at least three samples; on equal times the lower
    // index stays.
    const bool uygun = kullanilir(e, a, q) && once(e.aktarici_yanit[q], simdi, 3s) && e.aktarici_rtt[q].en_az();
    if (uygun && (!en_iyi || *e.aktarici_rtt[q].en_az() < *e.aktarici_rtt[*en_iyi].en_az()))
      en_iyi = static_cast<std::uint8_t>(q);
  }
  const auto c = e.kullanilan_aktarici;
  std::optional<std::uint8_t> yeni;
  if (en_iyi) {
    const bool c_iyi = c && kullanilir(e, a, *c) && e.aktarici_yanit[*c] && simdi - *e.aktarici_yanit[*c] <= 5s &&
                       e.aktarici_rtt[*c].en_az();
    if (c_iyi) {
      yeni = c;
      const bool bekleme_bitti = !e.gonderici.aktarici_degisti || simdi - *e.gonderici.aktarici_degisti >= 15s;
      // An 8 ms margin: against a current 30000 us, 21999 us wins and 22000 us does not. The
      // 64-bit sum keeps a saturated sample from wrapping.
      if (*en_iyi != *c && bekleme_bitti &&
          static_cast<std::uint64_t>(*e.aktarici_rtt[*en_iyi].en_az()) + 8000 < *e.aktarici_rtt[*c].en_az())
        yeni = en_iyi;
    } else {
      yeni = en_iyi;
    }
  } else if (c && kullanilir(e, a, *c)) {
    // No relay has fresh measurements, so a usable current one is kept rather than swapped for
    // another unproven one.
    yeni = c;
  } else {
    for (std::size_t q = 0; q < n && !yeni; ++q)
      if (kullanilir(e, a, q)) yeni = static_cast<std::uint8_t>(q);
  }
  if (yeni == c) return std::nullopt;
  e.kullanilan_aktarici = yeni;
  // A first choice is not a change: it starts no 15 s wait and logs nothing.
  if (!c) return std::nullopt;
  e.gonderici.aktarici_degisti = simdi;
  if (!e.aktarmada) return std::nullopt;
  return "es " + e.kimlik + " aktarici degisti: " + secimli_aktarici(a, c) + " -> " + secimli_aktarici(a, yeni);
}

std::optional<std::string> yol_sec(AgEs& e, bool gizli_acik, std::span<const AktariciAnlik> a, An simdi) {
  const bool gizli = gizli_acik || e.adres.belirsiz();
  const auto c = e.kullanilan_aktarici;
  const bool dogrudan_canli = once(e.dogrudan_yanit, simdi, 3s);
  const double yas = e.gonderici.yol_degisti
                         ? std::chrono::duration<double>(simdi - *e.gonderici.yol_degisti).count()
                         : 86400.0;
  const auto rtt_d = e.dogrudan_rtt.en_az();
  const auto rtt_a = c ? e.aktarici_rtt[*c].en_az() : std::nullopt;
  const bool simdiki = e.aktarmada;
  bool yeni = simdiki;
  if (gizli) {
    if (c) yeni = true;  // without a relay: nowhere
  } else if (!c) {
    yeni = false;
  } else if (!dogrudan_canli) {
    // For the first 2.5 s, silence may just mean that the first reply is still on its way.
    yeni = simdi - e.olusturma < 2500ms ? simdiki : true;
  } else if (!simdiki) {
    // With the relay at 20000 us, direct must exceed 28000 us to move there, and fall to 23000 us
    // or less to come back.
    yeni = once(e.aktarici_yanit[*c], simdi, 3s) && rtt_d && rtt_a && yas >= 15 &&
           static_cast<std::uint64_t>(*rtt_a) + 8000 < *rtt_d;
  } else if (once(e.aktarici_yanit[*c], simdi, 6s)) {
    // The relay stays until direct replies have run for 10 s and the last switch is 15 s old.
    if (once(e.dogrudan_geri, simdi, 10s) || yas < 15) {
      yeni = true;
    } else if (rtt_d && rtt_a) {
      yeni = static_cast<std::uint64_t>(*rtt_a) + 3000 < *rtt_d;
    } else {
      yeni = false;
    }
  } else {
    yeni = false;
  }
  if (yeni == simdiki) return std::nullopt;
  e.aktarmada = yeni;
  // A switch made before any direct reply starts no 15 s wait.
  if (e.dogrudan_yanit) e.gonderici.yol_degisti = simdi;
  std::string satir = "es " + e.kimlik + " sesi ";
  if (!yeni) return satir + "dogrudan gidiyor";
  if (gizli) {
    satir += "aktaricidan gidiyor (dogrudan yol kapali: IP gizli)";
  } else if (rtt_d && rtt_a && dogrudan_canli) {
    satir += "aktaricidan gidiyor (daha hizli: " + std::to_string(ms(*rtt_a)) + " ms, dogrudan " +
             std::to_string(ms(*rtt_d)) + " ms)";
  } else {
    satir += "aktaricidan gidiyor (dogrudan yanit yok)";
  }
  if (c && *c < a.size()) satir += " [" + a[*c].adres.metin() + "]";
  return satir;
}

Hedef hedef_kur(const AgEs& e, const Izinler& izin, std::span<const AktariciAnlik> a, An simdi) {
  Hedef h;
  h.adres = e.adres;
  h.gizli = izin.gizli || e.adres.belirsiz();
  h.genc = simdi - e.olusturma < 3s && !h.gizli;
  for (std::size_t q = 0; q < std::min<std::size_t>(a.size(), 3); ++q) h.kullanilir[q] = kullanilir(e, a, q);
  if (e.aktarma_kimligi) h.aktarma_kimligi = *e.aktarma_kimligi;
  // If the peer is sent through a relay but something that needs is absent, kip stays 2: nowhere.
  if (e.aktarmada && e.kullanilan_aktarici && *e.kullanilan_aktarici < a.size() && e.aktarma_kimligi) {
    h.kip = 1;
    h.aktarici = *e.kullanilan_aktarici;
  } else if (!e.aktarmada && !h.gizli) {
    h.kip = 0;
  }
  if (izin.kisa && izin.uyarlanir) {
    h.kabul = static_cast<std::uint8_t>((e.gonderici.kisa_kabul ? 1 : 0) |
                                        (izin.ham && e.gonderici.ham_kabul ? 2 : 0));
  }
  return h;
}

CerceveKarari cerceve_sec(std::span<const AgEs> esler, const Izinler& izin, An simdi) {
  CerceveKarari k;
  if (!izin.kisa || !izin.uyarlanir || esler.empty() || esler.size() > 2) return k;
  // Audio is sealed once for all targets, so one peer without a fresh acceptance keeps everyone at
  // 240 samples.
  const bool kisa = std::all_of(esler.begin(), esler.end(), [&](const AgEs& e) {
    return once(e.yetenek_zamani, simdi, 5s) && (e.yetenek & 1) && e.kisa_kabul_ediyor;
  });
  if (!kisa) return k;
  k.cerceve = 120;
  k.ham = izin.ham && std::all_of(esler.begin(), esler.end(), [&](const AgEs& e) {
            return (e.yetenek & 2) && e.ham_kabul_ediyor && !e.aktarmada;
          });
  return k;
}

std::string cerceve_satiri(const CerceveKarari& k) {
  return std::string("gonderim cercevesi ") + (k.cerceve == 120 ? "2.5" : "5") + " ms" +
         (k.ham ? ", ham ses (kodeksiz)" : "");
}

}  // namespace akis
