/*
 * Builds the endpoint in advance, then runs it one output period at a time. Ag::ses_ucu allocates
 * the buffers and makes three rings whose far ends go to the shared state: commands in, retired
 * peer objects out, coded packets out. Each isle call applies the queued commands first, then
 * mixes the peers, then codes the capture, so a peer added by a command is heard in the same
 * period. Retired objects travel back through the return ring and are destroyed by whoever runs
 * the drain function.
 */
#include "ses_ucu.hpp"

#include <opus/opus.h>

#include <algorithm>
#include <cmath>
#include <cstring>


namespace akis {

// ---- encoder

std::unique_ptr<OpusKodlayici> OpusKodlayici::yeni(int kanal, int bit_hizi, std::string& hata) {
  int h = 0;
  OpusEncoder* kod = opus_encoder_create(48000, kanal == 1 ? 1 : 2, OPUS_APPLICATION_RESTRICTED_LOWDELAY, &h);
  if (!kod || h != OPUS_OK) {
    hata = std::string("opus_encoder_create: ") + opus_strerror(h);
    return nullptr;
  }
  if ((h = opus_encoder_ctl(kod, OPUS_SET_BITRATE(bit_hizi))) != OPUS_OK) {
    opus_encoder_destroy(kod);
    hata = std::string("opus_encoder_ctl(OPUS_SET_BITRATE_REQUEST): ") + opus_strerror(h);
    return nullptr;
  }
  // Constant bit rate keeps frame sizes steady: 128000 bit/s over 240 samples (5 ms) is 80 bytes,
  // far below PARCA_BAYT.
  opus_encoder_ctl(kod, OPUS_SET_VBR(0));
  auto k = std::unique_ptr<OpusKodlayici>(new OpusKodlayici());
  k->kod_ = kod;
  return k;
}

OpusKodlayici::~OpusKodlayici() {
  if (kod_) opus_encoder_destroy(kod_);
}

int OpusKodlayici::kodla(const float* giris, int kare, std::uint8_t* cikti, int en_cok) {
  return opus_encode_float(kod_, giris, kare, cikti, en_cok);
}

// ---- building the endpoint

std::unique_ptr<SesUcu> Ag::ses_ucu(std::uint32_t hiz, std::size_t blok, int kanal, std::string& hata) {
  Ortak& o = *ortak_;
  hiz = std::max<std::uint32_t>(hiz, 8000);
  blok = std::max<std::size_t>(blok, 64);
  const std::size_t ch = kanal == 1 ? 1 : 2;

  // (named ends, not structured bindings: lambdas below capture them)
  auto komut = kuyruk::yap<Komut>(KOMUT_HALKASI);
  auto iade = kuyruk::yap<std::unique_ptr<oynatici::EsSesi>>(IADE_HALKASI);
  auto giden = kuyruk::yap<GidenPaket>(GIDEN_HALKA);
  kuyruk::Uretici<Komut> komut_u = komut.first;
  kuyruk::Tuketici<std::unique_ptr<oynatici::EsSesi>> iade_t = iade.second;

  std::unique_ptr<SesUcu> u(new SesUcu());
  u->kodlayici_ = OpusKodlayici::yeni(static_cast<int>(ch), ch == 1 ? 96000 : 128000, hata);
  if (!u->kodlayici_) return nullptr;

  u->ortak_ = ortak_;
  u->canli_ = std::make_shared<std::atomic<bool>>(true);
  u->komut_ = komut.second;
  u->iade_ = iade.first;
  u->giden_ = giden.first;
  u->hiz_ = hiz;
  u->blok_ = blok;
  u->kanal_ = ch;
  u->esler_.reserve(EN_COK_ES);
  // Both reserves let the audio thread push without allocating; komutlar also uses the second
  // capacity, at least 16 + 64, as its stop limit.
  u->bekleyen_iade_.reserve(EN_COK_ES + KOMUT_HALKASI);
  u->karisim_.assign(blok * 2, 0.0f);
  u->zincir_.assign(blok * 2 + 64, 0.0f);
  // Rounded up so that a whole block fits after conversion: 512 frames at 44100 Hz give 557.3,
  // hence 558.
  const std::size_t kare48 = (blok * 48000 + hiz - 1) / hiz;
  u->yakalama_ = halka::Halka(ch, 2 * kare48 + 960);
  if (hiz != 48000) {
    u->cevirici_ = yeniden::Yeniden::yeni(0.9 * std::min(48000.0 / hiz, 1.0));
    u->cevirici_girisi_ = halka::Halka(ch, blok * 2 + 64);
    u->cevirici_cikisi_.assign((kare48 + 64) * ch, 0.0f);
    // Input frames consumed per 48 kHz frame, 0.91875 at 44100 Hz.
    u->adim_ = hiz / 48000.0;
  }
  // 240 is the longest frame length, so a switch of length needs no new buffer.
  u->kodlayici_girisi_.assign(240 * ch, 0.0f);

  {
    // Peers known before the endpoint existed get their ring and playout here; later ones come as
    // commands through b.ekle.
    std::lock_guard k(o.es_kilidi);
    for (auto& e : o.esler) {
      if (u->esler_.size() == EN_COK_ES) break;
      auto [gu, gt] = kuyruk::yap<GelenPaket>(GELEN_HALKA);
      e.gelen = gu;
      auto es = oynatici::es_sesi_kur(e.kimlik, gt, e.durum, blok, hiz, hata);
      if (!es) return nullptr;
      u->esler_.push_back(std::move(es));
    }
  }

  UcBaglantisi b;
  b.canli = u->canli_;
  b.hiz = hiz;
  b.blok = blok;
  // Called under the endpoint-link lock, so the command ring has one producer.
  b.ekle = [komut_u, blok, hiz](const std::string& kimlik, GelenTuketici gelen, std::shared_ptr<EsDurumu> durum) mutable {
    std::string hata;
    auto es = oynatici::es_sesi_kur(kimlik, std::move(gelen), std::move(durum), blok, hiz, hata);
    if (!es) return false;
    // The playout was built above on the caller's thread, so the audio thread only moves a
    // pointer. False means the ring is full.
    return komut_u.yerinde_it([&](Komut& c) {
      c.ekle = true;
      c.es = std::move(es);
      c.kimlik = kimlik;
    });
  };
  b.cikar = [komut_u](const std::string& kimlik) mutable {
    return komut_u.yerinde_it([&](Komut& c) {
      c.ekle = false;
      c.es.reset();
      c.kimlik = kimlik;
    });
  };
  {
    std::lock_guard k(o.uc_kilidi);
    o.uc = std::move(b);
  }
  {
    std::lock_guard k(o.iade_kilidi);
    // Runs the peers' destructors on the calling thread, which keeps freeing memory out of the
    // output callback.
    o.iade_bosalt = [iade_t]() mutable {
      std::unique_ptr<oynatici::EsSesi> es;
      while (iade_t.al(es)) es.reset();
    };
  }
  {
    std::lock_guard k(o.giden_kilidi);
    o.giden = giden.second;
  }
  return u;
}

SesUcu::~SesUcu() {
  // canli_ is still null if ses_ucu gave up because the encoder failed.
  if (canli_) canli_->store(false);
}

// ---- the audio thread

void SesUcu::iade(std::unique_ptr<oynatici::EsSesi> es) {
  if (!es) return;
  // Relies on a refused push leaving `es` intact, since the same pointer is then moved into the
  // spare list.
  if (!iade_.it(std::move(es))) bekleyen_iade_.push_back(std::move(es));  // capacity reserved
}

void SesUcu::komutlar() {
  // Objects the return ring could not take go first.
  while (!bekleyen_iade_.empty() && iade_.it(std::move(bekleyen_iade_.back()))) bekleyen_iade_.pop_back();
  // Each command returns at most one object; stop while the spare room could overflow.
  while (bekleyen_iade_.size() < bekleyen_iade_.capacity()) {
    Komut* c = komut_.bak();
    if (!c) break;
    auto ayni = std::find_if(esler_.begin(), esler_.end(), [&](const auto& e) { return e->kimlik() == c->kimlik; });
    if (!c->ekle) {
      if (ayni != esler_.end()) {
        // The last peer fills the gap, so removal shifts nothing but changes the mixing order.
        iade(std::move(*ayni));
        *ayni = std::move(esler_.back());
        esler_.pop_back();
      }
    } else if (ayni != esler_.end()) {
      // Adding a known id replaces its object in place, which works even when all 16 places are
      // taken.
      iade(std::move(*ayni));
      *ayni = std::move(c->es);
    } else if (esler_.size() >= EN_COK_ES) {
      // A peer over the limit goes back through the return ring too; destroying it here would free
      // memory on the audio thread.
      iade(std::move(c->es));
    } else if (c->es) {
      esler_.push_back(std::move(c->es));
    }
    // Releases the slot to the producer, so `c` must not be used after this.
    komut_.birak();
  }
}

void SesUcu::isle(std::span<const float> yakalama, std::span<float> cikti, bool gonder) {
  komutlar();
  const std::uint64_t simdi = ortak_->simdi_us();
  zincir_kare_ = 0;

  // The scratch holds blok_ frames; output beyond that is left as it was.
  const std::size_t kare = std::min(cikti.size() / 2, blok_);
  oynatici::ZincirTamponu zincir{std::span<float>(zincir_), 0, false};
  const std::uint8_t kip = ortak_->anahtarlar->ISTENEN_KIP.load(std::memory_order_relaxed);
  for (auto& es : esler_) {
    std::fill(karisim_.begin(), karisim_.begin() + static_cast<long>(kare * 2), 0.0f);
    es->isle(kare, std::span<float>(karisim_.data(), kare * 2), cikti.subspan(0, kare * 2), simdi, kip, &zincir);
  }
  if (zincir.dolu) zincir_kare_ = zincir.kare;

  // With sending off or no peers, this period's capture is not stored.
  if (gonder && !esler_.empty()) kodla_ve_gonder(yakalama);
}

namespace {
void le16(std::uint8_t* p, std::uint16_t v) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
}
// Scales symmetrically to ±32767 and rounds halves away from zero: 0.5 gives 16383.5, so 16384.
std::int16_t pcm16(float x) {
  const double v = std::round(std::clamp(static_cast<double>(x), -1.0, 1.0) * 32767.0);
  return static_cast<std::int16_t>(std::clamp(v, -32768.0, 32767.0));
}
}  // namespace

void SesUcu::kodla_ve_gonder(std::span<const float> yakalama) {
  // a. frame length
  const std::uint32_t r = ortak_->istenen_cerceve.load(std::memory_order_relaxed);
  // A shorter frame applies at once, a longer one after GECIS_PAKETI packets, about 8 s of
  // 120-sample frames. Asking for the current length again cancels the wait; other values are
  // ignored.
  if (r == 120 || r == 240) {
    if (r == cerceve_) {
      cerceve_geri_sayim_ = 0;
    } else if (r < cerceve_) {
      cerceve_ = r;
      cerceve_geri_sayim_ = 0;
      // A packet carries one frame length for both parts, so an Opus frame of the old length
      // cannot ride along as the previous one.
      onceki_uzunluk_ = 0;
    } else if (cerceve_geri_sayim_ == 0) {
      cerceve_geri_sayim_ = GECIS_PAKETI;
    }
  }
  // b. raw audio
  if (ortak_->ham_istek.load(std::memory_order_relaxed)) {
    // Raw mode starts at once but ends only after its own countdown; a renewed request cancels
    // that.
    ham_ = true;
    ham_geri_sayim_ = 0;
  } else if (ham_ && ham_geri_sayim_ == 0) {
    ham_geri_sayim_ = GECIS_PAKETI;
  }
  // c. capture at 48 kHz
  if (!cevirici_) {
    yakalama_.it(yakalama);
  } else {
    cevirici_girisi_.it(yakalama);
    // One call may not drain the input, so it repeats until no output is left to make.
    for (;;) {
      const std::size_t n = cevirici_->uret(cevirici_girisi_, cevirici_cikisi_, adim_);
      if (n == 0) break;
      yakalama_.it(cevirici_cikisi_.data(), n * kanal_);
    }
  }
  // d. code every full frame
  bool gitti = false;
  while (yakalama_.sayi >= cerceve_) {
    for (std::size_t i = 0; i < cerceve_; ++i)
      std::memcpy(kodlayici_girisi_.data() + i * kanal_, yakalama_.kare(i), kanal_ * sizeof(float));
    yakalama_.at(cerceve_);
    const int n = kodlayici_->kodla(kodlayici_girisi_.data(), static_cast<int>(cerceve_), opus_.data(),
                                    static_cast<int>(opus_.size()));
    if (n <= 0 || n > static_cast<int>(PARCA_BAYT)) continue;
    const auto uzunluk = static_cast<std::size_t>(n);
    // Raw stereo takes 480 bytes at 120 frames but 960 at 240, more than PARCA_BAYT, so longer
    // frames stay Opus even in raw mode.
    const bool ham_paket = ham_ && cerceve_ == 120;
    const std::uint8_t bayrak = static_cast<std::uint8_t>(((cerceve_geri_sayim_ || ham_geri_sayim_) ? 2 : 0) |
                                                          (ham_paket ? 4 : 0));
    const bool tamam = giden_.yerinde_it([&](GidenPaket& p) {
      std::uint8_t* b = p.bayt.data();
      std::memset(b, 0, sifre::mesaj::SES_BAS);
      b[0] = sifre::mesaj::SES;
      std::memcpy(b + 1, &sira_, 4);  // little-endian host
      b[5] = static_cast<std::uint8_t>(kanal_);
      le16(b + 6, static_cast<std::uint16_t>(cerceve_));
      b[8] = bayrak;
      std::size_t l1, l2;
      if (ham_paket) {
        l1 = uzunluk;
        std::memcpy(b + sifre::mesaj::SES_BAS, opus_.data(), l1);
        l2 = cerceve_ * kanal_ * 2;
        for (std::size_t i = 0; i < cerceve_ * kanal_; ++i)
          le16(b + sifre::mesaj::SES_BAS + l1 + 2 * i, static_cast<std::uint16_t>(pcm16(kodlayici_girisi_[i])));
      } else {
        l1 = onceki_uzunluk_;
        if (l1) std::memcpy(b + sifre::mesaj::SES_BAS, onceki_.data(), l1);
        l2 = uzunluk;
        std::memcpy(b + sifre::mesaj::SES_BAS + l1, opus_.data(), l2);
      }
      // Only the first part's length is written; the second is what remains of the packet.
      le16(b + 21, static_cast<std::uint16_t>(l1));
      p.uzunluk = static_cast<std::uint16_t>(sifre::mesaj::SES_BAS + l1 + l2);
      // Clears the tail so that no bytes of an earlier packet stay in the slot.
      std::memset(b + p.uzunluk, 0, p.bayt.size() - p.uzunluk);
    });
    gitti |= tamam;
    // Advances even when the ring was full, so the receiver sees the dropped packet as a loss.
    ++sira_;
    std::memcpy(onceki_.data(), opus_.data(), uzunluk);
    onceki_uzunluk_ = uzunluk;
    // The raw countdown goes first; the one for frame length stands still until raw mode has
    // ended.
    if (ham_geri_sayim_) {
      if (--ham_geri_sayim_ == 0) {
        ham_ = false;
        onceki_uzunluk_ = 0;
      }
    } else if (!ham_ && cerceve_geri_sayim_) {
      if (--cerceve_geri_sayim_ == 0) {
        cerceve_ = 240;
        onceki_uzunluk_ = 0;
      }
    }
  }
  if (gitti) ortak_->gonderici_uyandir.uyandir();
}

}  // namespace akis
