/*
 * Simulates audio devices in memory, with time moving only when ilerle is called. akis_kur builds
 * a stream around the caller's callbacks, baslat puts its record in akislar_, and ilerle then
 * calls the data callbacks block by block, recording playback and optionally looping it into
 * capture. One non-recursive mutex guards all host state and stays held during data and error
 * callbacks, so these must not call the host's locking methods or destroy a stream. The host must
 * outlive its streams.
 */
#include "audio/sahte_host.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "audio/geri.h"

namespace audio::host {

// What the host needs to drive one stream. The SahteAkis owns it, while akislar_ holds only a
// plain pointer from baslat until the stream is destroyed.
struct SahteHost::AkisKaydi {
  std::string ad;
  Yon yon;
  AkisAyari ayar;
  Bicim bicim;
  VeriGeri veri;
  HataGeri hata;
  bool calisiyor = false;
  bool olu = false;
};

class SahteAkis final : public Akis {
 public:
  SahteAkis(SahteHost* h, std::unique_ptr<SahteHost::AkisKaydi> k) : h_(h), k_(std::move(k)) {}
  ~SahteAkis() override {
    // Unlisting under the lock waits for a running ilerle to finish, so the record is freed only
    // when no callback can still use it. A stream that was never started is simply not found.
    std::lock_guard kilit(h_->mu_);
    auto& v = h_->akislar_;
    v.erase(std::remove(v.begin(), v.end(), k_.get()), v.end());
  }
  bool baslat(std::string&) override {
    std::lock_guard kilit(h_->mu_);
    h_->akislar_.push_back(k_.get());
    k_->calisiyor = true;
    return true;
  }

 private:
  SahteHost* h_;
  std::unique_ptr<SahteHost::AkisKaydi> k_;
};

SahteHost::Cihaz SahteHost::basit(const std::string& ad, std::uint32_t hiz, std::uint16_t kanal, Bicim bicim,
                                  std::optional<BlokAraligi> blok) {
  Cihaz c;
  c.ad = ad;
  c.giris = Varsayilan{kanal, hiz, blok, bicim};
  c.cikis = Varsayilan{kanal, hiz, blok, bicim};
  c.giris_araliklari = {Aralik{kanal, hiz, hiz, blok, bicim}};
  c.cikis_araliklari = {Aralik{kanal, hiz, hiz, blok, bicim}};
  return c;
}

void SahteHost::cihaz_ekle(Cihaz c) {
  std::lock_guard k(mu_);
  cihazlar_.push_back(std::move(c));
}
void SahteHost::liste_bozuk(bool b) {
  std::lock_guard k(mu_);
  // Only the two device lists fail; lookups by name and akis_kur keep working.
  bozuk_ = b;
}
void SahteHost::surucu_blogu(std::uint32_t kare) {
  std::lock_guard k(mu_);
  surucu_blogu_ = kare;
}
void SahteHost::geri_dongu(std::size_t kare) {
  std::lock_guard k(mu_);
  dongu_ = true;
  // The delay is queued silence, two samples per frame: 480 frames put 960 zeros ahead of the
  // first played sample. Anything queued earlier is discarded.
  dongu_kuyrugu_.assign(2 * kare, 0.0f);
}
void SahteHost::giris_sinyali(std::function<float(std::size_t, std::size_t)> f) {
  std::lock_guard k(mu_);
  sinyal_ = std::move(f);
}
void SahteHost::kurulum_kancasi(std::function<void()> f) {
  std::lock_guard k(mu_);
  kanca_ = std::move(f);
}

// The caller must hold mu_, and may use the pointer only while it does, since cihaz_ekle can move
// the devices. With duplicate names the first one wins.
const SahteHost::Cihaz* SahteHost::bul(const std::string& ad) const {
  for (const auto& c : cihazlar_)
    if (c.ad == ad) return &c;
  return nullptr;
}

std::optional<std::vector<std::string>> SahteHost::cihazlar() {
  std::lock_guard k(mu_);
  if (bozuk_) return std::nullopt;
  std::vector<std::string> v;
  for (const auto& c : cihazlar_) v.push_back(c.ad);
  return v;
}

std::optional<std::vector<std::string>> SahteHost::cihazlar(Yon yon) {
  std::lock_guard k(mu_);
  if (bozuk_) return std::nullopt;
  std::vector<std::string> v;
  // A direction counts as supported when it has ranges, whether or not a default configuration is
  // set.
  for (const auto& c : cihazlar_)
    if (yon == Yon::giris ? !c.giris_araliklari.empty() : !c.cikis_araliklari.empty()) v.push_back(c.ad);
  return v;
}

std::string SahteHost::varsayilan_cihaz(Yon) { return "default"; }

std::optional<Varsayilan> SahteHost::varsayilan_yapi(const std::string& ad, Yon yon) {
  std::lock_guard k(mu_);
  const Cihaz* c = bul(ad);
  if (!c) return std::nullopt;
  return yon == Yon::giris ? c->giris : c->cikis;
}

std::optional<std::vector<Aralik>> SahteHost::araliklar(const std::string& ad, Yon yon) {
  std::lock_guard k(mu_);
  const Cihaz* c = bul(ad);
  if (!c) return std::nullopt;
  return yon == Yon::giris ? c->giris_araliklari : c->cikis_araliklari;
}

std::unique_ptr<Akis> SahteHost::akis_kur(const std::string& ad, Yon yon, const AkisAyari& ayar, Bicim bicim,
                                          VeriGeri veri, HataGeri hata, std::string& hata_metni) {
  std::function<void()> kanca;
  {
    std::lock_guard k(mu_);
    kanca = kanca_;
  }
  // Runs on a copy with the lock released, so the hook may block or call the host. The device is
  // looked up afterwards, so one added by the hook is found.
  if (kanca) kanca();
  std::lock_guard k(mu_);
  if (!bul(ad)) {
    hata_metni = "no such device";
    return nullptr;
  }
  auto kayit = std::make_unique<AkisKaydi>();
  kayit->ad = ad;
  kayit->yon = yon;
  kayit->ayar = ayar;
  // The driver's block size is fixed here; a later surucu_blogu leaves this stream unchanged.
  if (kayit->ayar.blok == 0) kayit->ayar.blok = surucu_blogu_;
  kayit->bicim = bicim;
  kayit->veri = std::move(veri);
  kayit->hata = std::move(hata);
  return std::make_unique<SahteAkis>(this, std::move(kayit));
}

// Capture runs before playback within a block, so played audio can return in the next block at the
// earliest. With 512-frame blocks and a 1024-frame loopback, the first block played is captured in
// the third. An empty loopback queue yields silence.
void SahteHost::ilerle(std::size_t blok, bool giris, bool cikis) {
  std::lock_guard k(mu_);
  for (std::size_t b = 0; b < blok; ++b) {
    if (giris) {
      for (auto* a : akislar_) {
        if (a->yon != Yon::giris || a->olu) continue;
        const std::size_t kareler = a->ayar.blok, ch = a->ayar.kanal;
        std::vector<float> f(kareler * ch, 0.0f);
        for (std::size_t i = 0; i < kareler; ++i) {
          float l = 0, r = 0;
          if (dongu_) {
            if (dongu_kuyrugu_.size() >= 2) {
              l = dongu_kuyrugu_.front();
              dongu_kuyrugu_.pop_front();
              r = dongu_kuyrugu_.front();
              dongu_kuyrugu_.pop_front();
            }
            for (std::size_t c = 0; c < ch; ++c) f[i * ch + c] = c == 0 ? l : r;
          } else if (sinyal_) {
            for (std::size_t c = 0; c < ch; ++c) f[i * ch + c] = sinyal_(giris_karesi_ + i, c);
          }
        }
        // Counts on across blocks and calls, so sinyal_ receives a continuing frame index instead
        // of restarting at 0.
        giris_karesi_ += kareler;
        if (a->bicim == Bicim::s32) {
          std::vector<std::int32_t> v(f.size());
          for (std::size_t i = 0; i < f.size(); ++i) v[i] = f_s32(std::clamp(f[i], -1.0f, 1.0f));
          a->veri(v.data(), v.size());
        } else if (a->bicim == Bicim::s16) {
          std::vector<std::int16_t> v(f.size());
          for (std::size_t i = 0; i < f.size(); ++i) v[i] = f_s16(std::clamp(f[i], -1.0f, 1.0f));
          a->veri(v.data(), v.size());
        } else {
          a->veri(f.data(), f.size());
        }
      }
    }
    if (cikis) {
      for (auto* a : akislar_) {
        if (a->yon != Yon::cikis || a->olu) continue;
        const std::size_t n = a->ayar.blok * a->ayar.kanal, ch = a->ayar.kanal;
        // Starts as zeros, like the integer buffers below, so samples the callback leaves
        // unwritten are recorded as silence.
        std::vector<float> f(n);
        if (a->bicim == Bicim::s32) {
          std::vector<std::int32_t> v(n);
          a->veri(v.data(), n);
          for (std::size_t i = 0; i < n; ++i) f[i] = s32_f(v[i]);
        } else if (a->bicim == Bicim::s16) {
          std::vector<std::int16_t> v(n);
          a->veri(v.data(), n);
          for (std::size_t i = 0; i < n; ++i) f[i] = static_cast<float>(v[i]) / 32767.0f;
        } else {
          a->veri(f.data(), n);
        }
        kayit_kanal_ = ch;
        kayit_.insert(kayit_.end(), f.begin(), f.end());
        if (dongu_) {
          // The queue holds stereo pairs whatever the device layout: mono is doubled, and channels
          // past the second are recorded but not looped back.
          for (std::size_t i = 0; i + ch <= n; i += ch) {
            dongu_kuyrugu_.push_back(f[i]);
            dongu_kuyrugu_.push_back(ch > 1 ? f[i + 1] : f[i]);
          }
        }
      }
    }
  }
}

void SahteHost::kaybet(const std::string& ad) {
  std::lock_guard k(mu_);
  for (auto* a : akislar_)
    if (a->ad == ad && !a->olu) {
      // Marked before the callback, so each stream reports the loss once. The record stays in
      // akislar_, skipped by ilerle but still counted by akis_sayisi, until its stream is
      // destroyed.
      a->olu = true;
      a->hata(kCihazYok, true);
    }
}

std::vector<float> SahteHost::kayit() {
  std::lock_guard k(mu_);
  return kayit_;
}

std::vector<float> SahteHost::kayit_bosalt() {
  std::lock_guard k(mu_);
  return std::exchange(kayit_, {});
}

std::size_t SahteHost::cikis_kanali() {
  std::lock_guard k(mu_);
  return kayit_kanal_;
}

std::size_t SahteHost::akis_sayisi() {
  std::lock_guard k(mu_);
  return akislar_.size();
}

std::size_t SahteHost::blok_karesi(Yon yon) {
  std::lock_guard k(mu_);
  for (auto* a : akislar_)
    if (a->yon == yon) return a->ayar.blok;
  return 0;
}

}  // namespace audio::host
