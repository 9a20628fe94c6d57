/*
 * Plays one peer: packets from the receiver's queue go into the player and are decoded, resampled
 * and mixed into the output. isle is the entry for each block: it first drains the queue with al,
 * then lets parca fill the block piece by piece, then applies tone, gain and pan and publishes
 * figures through EsDurumu. parca steers the buffered amount towards a floor by three means of
 * growing force: a slight speed change, skipping a frame, and fading out to cut the backlog.
 * Running dry stops playback until the buffer has refilled.
 */
#include "oynatma.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace oynatici {

namespace {

constexpr double GECIS_EKI = 264;        // samples added while the sender changes its stream
constexpr double EN_COK_HEDEF = 4800;    // 100 ms
constexpr double PAY = 24;               // samples on top of the jitter
constexpr double ATLAMA_ESIGI = 480;     // 10 ms too much: skip a frame
constexpr double ESITLEME_ESIGI = 2880;  // 60 ms too much: fade out and re-sync
constexpr std::uint64_t ATLAMA_ARASI_US = 100001;
constexpr std::size_t CAPRAZ = 96;       // crossfade frames of a skip
constexpr float KAZANC_ADIMI = 1.0f / 240.0f;

std::size_t halka_kapasitesi(std::size_t blok, std::uint32_t hiz) {
  const double h = std::max<double>(hiz, 8000);
  // Rates below 8000 count as 8000, so a zero rate cannot divide by zero; the ring holds two
  // blocks of input plus a fixed reserve.
  return static_cast<std::size_t>(std::ceil(double(blok) * ORNEK_HIZI / h)) * 2 + 26048;
}

}  // namespace

EsSesi::EsSesi(std::string kimlik, akis::GelenTuketici gelen,
               std::shared_ptr<akis::EsDurumu> durum, std::size_t blok, std::uint32_t hiz)
    : oynatici(halka_kapasitesi(blok, hiz)),
      kimlik_(std::move(kimlik)),
      gelen_(std::move(gelen)),
      durum_(std::move(durum)),
      yeniden_(yeniden::Yeniden::yeni(0.9 * std::min(std::max<double>(hiz, 8000) / ORNEK_HIZI, 1.0))),
      cikis_(std::max<std::size_t>(blok, 64) * 2 + 32, 0.0f),
      hiz_(std::max<double>(hiz, 8000)) {
  oynatici.profil_yukle(profil_);
}

std::unique_ptr<EsSesi> es_sesi_kur(std::string kimlik, akis::GelenTuketici gelen,
                                    std::shared_ptr<akis::EsDurumu> durum, std::size_t blok,
                                    std::uint32_t hiz, std::string& hata) {
  auto es = std::make_unique<EsSesi>(std::move(kimlik), std::move(gelen), std::move(durum), blok, hiz);
  if (!es->oynatici.hata().empty()) {
    hata = es->oynatici.hata();
    return nullptr;
  }
  return es;
}

void EsSesi::al() {
  if (!gelen_.k) return;
  while (akis::GelenPaket* p = gelen_.bak()) {
    oynatici.paket_al(p->sira, p->ornek,
                      std::span<const std::uint8_t>(p->asil.data(), std::min<std::size_t>(p->asil_uzunluk, YUVA_BAYT)),
                      std::span<const std::uint8_t>(p->yedek.data(), std::min<std::size_t>(p->yedek_uzunluk, YUVA_BAYT)),
                      p->ham_kanal, p->varis_us);
    // parca lets this fade by 48 samples a second, so 264 last 5.5 s.
    if (p->uzayacak) gecis_ = GECIS_EKI;
    // The spans above point into the slot itself, so the release must come last; any earlier, the
    // producer could overwrite bytes still being read.
    gelen_.birak();
  }
  if (oynatici.sifirlandi) {
    // The player was reset by a sequence jump; the playout side follows.
    oynatici.sifirlandi = false;
    yeniden_.konum = yeniden::Yeniden::BASLANGIC;
    oran_ = 1.0;
    integral_ = 0;
    caliyor_ = false;
    kazanc_ = kazanc_hedef_ = 0;
  }
}

// Decoded frames ahead of the resampler plus packets waiting in the slots.
double EsSesi::tamponda() const {
  const Oynatici& o = oynatici;
  double b = std::max(0.0, double(o.halka.sayi) - yeniden_.konum - 8);
  // Both ends count: base 103 and newest 105 are three packets, gaps included.
  if (const auto taban = o.taban(); taban && sira_farki(o.en_yuksek_alinan(), *taban) >= 0)
    b += double(sira_farki(o.en_yuksek_alinan(), *taban) + 1) * o.kare();
  return b;
}

// Keeps only about `gereken` samples of packets: drops older frames and starts decoding afresh.
void EsSesi::tabani_kes(double gereken) {
  Oynatici& o = oynatici;
  // 700 samples at 240 per packet round up to 3 packets. The base only moves forward: a shorter
  // backlog is left as it is.
  const auto n = static_cast<std::uint32_t>(std::ceil(gereken / std::max(o.kare(), 1.0)));
  const std::uint32_t yeni = o.en_yuksek_alinan() - n;
  if (const auto taban = o.taban(); taban && daha_yeni(yeni, *taban)) o.tabani_ilerlet(yeni);
  o.halka.temizle();
  yeniden_.konum = yeniden::Yeniden::BASLANGIC;
  o.kod_cozucu_sifirla();
}

// Drops one frame from the front of the decoded ring with a crossfade.
bool EsSesi::atla(double adim, std::size_t yarim) {
  Oynatici& o = oynatici;
  halka::Halka& h = o.halka;
  const auto c = static_cast<std::size_t>(std::lround(o.kare()));
  // Enough decoded audio for this piece after c frames are gone, plus room for 8 history and 96
  // crossfade frames.
  const auto gereken = static_cast<std::size_t>(std::floor(yeniden_.konum + adim * double(yarim - 1))) + c + 105;
  while (h.sayi < gereken)
    if (!o.siradakini_coz()) break;
  if (h.sayi < gereken + 8 || h.sayi < c + 104) return false;
  for (std::size_t k = 0; k < CAPRAZ; ++k) {
    // Sine and cosine keep the summed power constant, since their squares add to 1.
    const double teta = (double(k) + 0.5) / double(CAPRAZ) * std::numbers::pi / 2;
    const auto gir = static_cast<float>(std::sin(teta));
    const auto cik = static_cast<float>(std::cos(teta));
    float* yeni = h.kare(8 + c + k);
    const float* eski = h.kare(8 + k);
    for (std::size_t ch = 0; ch < h.kanal; ++ch) yeni[ch] = yeni[ch] * gir + eski[ch] * cik;
  }
  // The resampler's history moves with the start.
  for (std::size_t k = 0; k < 8; ++k) {
    const float* kaynak = h.kare(k);
    float* hedef = h.kare(c + k);
    for (std::size_t ch = 0; ch < h.kanal; ++ch) hedef[ch] = kaynak[ch];
  }
  // Removing c frames puts the copied history at the front, so konum stays valid.
  h.at(std::min(c, h.sayi));
  return true;
}

void EsSesi::parca(std::span<float> karisim, std::size_t w, std::uint64_t simdi_us) {
  Oynatici& o = oynatici;
  const std::size_t yarim = w / 2;

  // A clock that steps back gives 0 instead of wrapping. Pieces of one block share simdi_us, so
  // decay is applied once per block.
  const double dt = son_islem_ ? double(simdi_us - std::min(simdi_us, *son_islem_)) / 1e6 : 0.0;
  son_islem_ = simdi_us;
  o.ceza = std::max(0.0, o.ceza - profil_.ceza_sonum_sn * dt);
  gecis_ = std::max(0.0, gecis_ - 48 * dt);

  // Input this piece may need at top speed, with 16 to spare: 240 output frames at equal rates
  // give 241 + 16 = 257.
  const double gerek = std::ceil(double(yarim) * (ORNEK_HIZI / hiz_) * 1.003) + 16;
  double tampon = tamponda();

  const double genislik_us = o.titreme_us(simdi_us);
  double titreme = genislik_us * 0.048;
  if (!o.capa_var() || simdi_us < o.capa_zamani() + 1000000) titreme = std::max(titreme, profil_.isinma_tabani);

  if (!o.taban()) return;

  const double hedef = std::clamp(titreme + PAY + o.ceza + gecis_, profil_.en_az_gecikme, EN_COK_HEDEF);
  hedef_ = hedef;
  const double F = o.kare();

  // The cut waits until the gain has reached 0, so the jump in the audio is not heard.
  if (sonme_ && kazanc_ == 0.0f) {
    sonme_ = false;
    ++esitleme_sayisi;
    tabani_kes(gerek + hedef);
    caliyor_ = false;
    oran_ = 1.0;
    tampon = tamponda();
    if (tampon < gerek + hedef) return;
  }
  if (!caliyor_) {
    // Playback starts only with one piece plus the target in store; a surplus of more than a frame
    // is cut, or the delay would start too high.
    if (tampon < gerek + hedef) return;
    if (tampon > gerek + hedef + std::max(F, 1.0)) {
      tabani_kes(gerek + hedef);
      tampon = tamponda();
    }
    caliyor_ = true;
    kazanc_ = 0;
    kazanc_hedef_ = 1;
    o.art_arda_sifirla();
    o.dusuk.gecersiz();
  }

  // Level, corrected for packets the sender's clock says are already on their way.
  double L = tampon - gerek;
  if (o.capa_var() && o.en_yuksek_gorulen()) {
    const auto [bulundu, m] = o.pencere_en_az(simdi_us);
    const double en_az = bulundu ? m : 0.0;
    // If 50000 us have passed at 5000 us a frame, after subtracting en_az, ten packets are due;
    // with the newest seen 8 past eksen_sira, nine have shown up, so L gains one frame.
    L += F * ((double(simdi_us) - o.eksen_zamani() - en_az) / o.etkin_kare_us() -
              (double(sira_farki(*o.en_yuksek_gorulen(), o.eksen_sira())) + 1));
  }
  const double v = L - titreme;
  o.dusuk.kaydet(simdi_us, v);

  const double taban_seviye = std::min(profil_.en_az_gecikme + o.ceza + gecis_, EN_COK_HEDEF);
  const double u = o.dusuk.en_az(simdi_us, taban_seviye, 3).second;
  const double e = u - taban_seviye;
  son_dusuk_ = v;
  son_hata_ = e;

  // Speed control: a little faster above the floor, a little slower below.
  const double s = e / ORNEK_HIZI;
  // Larger errors are left to skipping, so they do not wind up the integral.
  if (std::abs(e) < ATLAMA_ESIGI) integral_ = std::clamp(integral_ + s * 0.01 * dt, -0.001, 0.001);
  // At 48 kHz an error of 480 samples gives s = 0.01, and 0.3 * s alone already reaches the 0.3 %
  // limit.
  const double r = 1 + std::clamp(0.3 * s + integral_, -0.003, 0.003);
  // Settles over about half a second; capping the factor at 1 prevents overshoot after a long
  // pause.
  oran_ += (r - oran_) * std::min(2 * dt, 1.0);
  const double adim = (ORNEK_HIZI / hiz_) * oran_;

  bool takildi = false;
  auto gereken_kare = [&] {
    return static_cast<std::size_t>(std::floor(yeniden_.konum + adim * double(yarim - 1))) + 9;
  };
  while (o.halka.sayi < gereken_kare()) {
    if (!o.siradakini_coz()) {
      takildi = true;
      break;
    }
  }

  if (!takildi) {
    if (e > ESITLEME_ESIGI && !sonme_) {
      sonme_ = true;
      kazanc_hedef_ = 0;
    } else if (e > ATLAMA_ESIGI && !sonme_ && simdi_us >= son_atlama_ + ATLAMA_ARASI_US) {
      if (atla(adim, yarim)) {
        son_atlama_ = simdi_us;
        // The stored levels describe the buffer before the skip and could trigger another one.
        o.dusuk.gecersiz();
        ++atlama_sayisi;
      }
    }
  }

  const std::size_t uretilen = yeniden_.uret(o.halka, std::span<float>(cikis_.data(), w), adim);

  if (takildi) kazanc_hedef_ = 0;
  for (std::size_t i = 0; i < yarim; ++i) {
    const float sol = i < uretilen ? cikis_[2 * i] : 0.0f;
    const float sag = i < uretilen ? cikis_[2 * i + 1] : 0.0f;
    if (kazanc_ < kazanc_hedef_) {
      // A step of 1/240 per frame makes a full fade last 240 output frames.
      kazanc_ = std::min(kazanc_ + KAZANC_ADIMI, kazanc_hedef_);
    } else if (kazanc_ > kazanc_hedef_) {
      kazanc_ = std::max(kazanc_ - KAZANC_ADIMI, kazanc_hedef_);
    }
    karisim[2 * i] += sol * kazanc_;
    karisim[2 * i + 1] += sag * kazanc_;
  }

  bool bekleyen_yalniz = false;
  // Running dry: the leftovers are dropped, the base moves to the oldest waiting packet, what that
  // passes over counts as lost, and the start condition applies again.
  if (takildi || uretilen < yarim) {
    ++takilma_sayisi;
    caliyor_ = false;
    o.halka.temizle();
    yeniden_.konum = yeniden::Yeniden::BASLANGIC;
    o.art_arda_sifirla();
    o.kayip += o.tabani_en_eskiye_tasi();
    bekleyen_yalniz = true;
  }

  double bekleyen = 0;
  if (const auto taban = o.taban(); taban && sira_farki(o.en_yuksek_alinan(), *taban) >= 0)
    bekleyen = double(sira_farki(o.en_yuksek_alinan(), *taban) + 1) * F;
  const double cozulmus = bekleyen_yalniz ? 0.0 : std::max(0.0, double(o.halka.sayi) - yeniden_.konum - 8);
  gecikme_ms_ = float((cozulmus + bekleyen) / 48.0);
  if (!ort_var_) {
    ort_gecikme_ms_ = gecikme_ms_;
    ort_var_ = true;
  } else {
    ort_gecikme_ms_ += (gecikme_ms_ - ort_gecikme_ms_) * float(std::min(dt, 1.0));
  }
  titreme_ms_ = float(genislik_us / 1000.0);
  ceza_ms_ = float(o.ceza / 48.0);
}

// karisim must be zero on entry: parca adds to it, and the filter, gain and pan below treat its
// content as this peer alone. cikti is added to as well, so several peers can share it.
void EsSesi::isle(std::size_t kare, std::span<float> karisim, std::span<float> cikti,
                  std::uint64_t simdi_us, std::uint8_t istenen_kip, ZincirTamponu* zincir) {
  Oynatici& o = oynatici;
  kare = std::min({kare, karisim.size() / 2, cikti.size() / 2});

  al();

  const std::uint8_t kip = (istenen_kip == 1 || istenen_kip == 2) ? istenen_kip : 0;
  if (kip != kip_) {
    profil_ = PROFILLER[kip];
    o.profil_yukle(profil_);
    // A penalty earned under the old profile may exceed the new one's cap.
    o.ceza = std::min(o.ceza, profil_.ceza_azami);
    o.son_ceza_adimi = 0;
    kip_ = kip;
  }

  // Pieces fit the scratch buffer: with 992 floats, a call for 1000 frames runs as 496, 496 and 8.
  const std::size_t en_cok = std::max<std::size_t>(cikis_.size() & ~std::size_t(1), 2);
  for (std::size_t bas = 0; bas < kare * 2;) {
    const std::size_t w = std::min(en_cok, kare * 2 - bas);
    if (w < 2) break;
    parca(karisim.subspan(bas, w), w, simdi_us);
    bas += w;
  }

  akis::EsDurumu& d = *durum_;
  // Taken before tone, gain and pan, and skipped while an earlier copy is still marked dolu, so
  // that one is not overwritten.
  if (zincir != nullptr && !zincir->dolu && d.zincir.load(std::memory_order_relaxed)) {
    const std::size_t n = std::min(zincir->ornekler.size() / 2, kare);
    std::copy_n(karisim.begin(), n * 2, zincir->ornekler.begin());
    zincir->kare = n;
    zincir->dolu = true;
  }

  // Brightness: two cascaded one-pole low-passes.
  const float p = d.parlak.load(std::memory_order_relaxed);
  float hedef_katsayi = 1.0f;
  if (std::isfinite(p) && std::clamp(p, 0.0f, 1.0f) < 0.995f) {
    // The cutoff rises from 700 Hz at 0 through about 3550 Hz at 0.5; from 0.995 up, or if p is
    // not finite, the coefficient heads for 1, which bypasses the filter.
    const double fc = std::min(700.0 * std::pow(25.714285, double(std::clamp(p, 0.0f, 1.0f))), 0.45 * hiz_);
    hedef_katsayi = float(1.0 - std::exp(-2.0 * std::numbers::pi * fc / hiz_));
  }
  katsayi_ += (hedef_katsayi - katsayi_) * 0.25f;

  const float kazanc = d.kazanc.load(std::memory_order_relaxed);
  const float pan = d.pan.load(std::memory_order_relaxed);
  const float kok2 = std::numbers::sqrt2_v<float>;
  for (std::size_t i = 0; i < kare; ++i) {
    float sol = karisim[2 * i], sag = karisim[2 * i + 1];
    tepe_ = std::max({tepe_, std::abs(sol), std::abs(sag)});
    if (katsayi_ < 0.999f) {
      suzgec_[0] += (sol - suzgec_[0]) * katsayi_;
      suzgec_[1] += (suzgec_[0] - suzgec_[1]) * katsayi_;
      suzgec_[2] += (sag - suzgec_[2]) * katsayi_;
      suzgec_[3] += (suzgec_[2] - suzgec_[3]) * katsayi_;
      sol = suzgec_[1];
      sag = suzgec_[3];
    } else {
      // The bypassed filter follows the input, so switching it back in causes no jump.
      suzgec_ = {sol, sol, sag, sag};
    }
    yumusak_kazanc_ += (kazanc - yumusak_kazanc_) * 0.002f;
    yumusak_pan_ += (pan - yumusak_pan_) * 0.002f;
    if (yumusak_pan_ != pan_acisi_icin_) {
      // Recomputed only while the pan moves.
      pan_acisi_icin_ = yumusak_pan_;
      // Centre gives cos(pi/4) = 0.7071, times sqrt 2 = 1; pan -1 gives 1.414 left and 0 right.
      const float aci = (yumusak_pan_ + 1.0f) * std::numbers::pi_v<float> / 4.0f;
      pan_sol_ = std::cos(aci);
      pan_sag_ = std::sin(aci);
    }
    cikti[2 * i] += pan_sol_ * yumusak_kazanc_ * kok2 * sol;
    cikti[2 * i + 1] += pan_sag_ * yumusak_kazanc_ * kok2 * sag;
  }

  seviye_sayaci_ += kare;
  if (double(seviye_sayaci_) >= hiz_ / 20) {
    d.tepe.store(tepe_, std::memory_order_relaxed);
    tepe_ = 0;
    seviye_sayaci_ = 0;
  }
  istatistik_sayaci_ += kare;
  if (double(istatistik_sayaci_) >= hiz_ / 10) {
    istatistik_sayaci_ = 0;
    d.gecikme_ms.store(gecikme_ms_, std::memory_order_relaxed);
    d.ort_gecikme_ms.store(ort_gecikme_ms_, std::memory_order_relaxed);
    d.titreme_ms.store(titreme_ms_, std::memory_order_relaxed);
    d.ceza_ms.store(ceza_ms_, std::memory_order_relaxed);
    const VarisRaporu& r = o.rapor();
    d.topak_yuzde.store(r.topak_yuzde, std::memory_order_relaxed);
    d.aralik_ms.store(r.aralik_ms, std::memory_order_relaxed);
    d.takilma_dk.store(r.takilma_dk, std::memory_order_relaxed);
    // The sender thread takes differences of alinan and gizlenen between its ticks, so running
    // totals are stored, not increments.
    d.alinan.store(o.alinan, std::memory_order_relaxed);
    d.kayip.store(o.kayip, std::memory_order_relaxed);
    d.gizlenen.store(o.gizlenen, std::memory_order_relaxed);
    d.bosalma.store(o.bosalma, std::memory_order_relaxed);
  }
}

}  // namespace oynatici
