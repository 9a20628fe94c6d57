/*
 * Feeds karaoke music to two stereo rings, one for the ear and one for sending. A loop calls
 * passes until the stop flag is set, and a pass does one job: serve a seek, wait for the readers,
 * hand out converted music, see to the end of the file, or decode a packet. Decoded samples go
 * through rate conversion, then optional pitch shifting, into a buffer that later passes drain.
 * The next packet is decoded only once that buffer is empty.
 */
#include "audio/karaoke_oyuncu.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <thread>

#include "audio/gunluk.h"
#include "audio/karaoke_ortak.hpp"

namespace karaoke {

using namespace std::chrono_literals;

void Aradegerleyici::sifirla(double adim) {
  for (auto& p : p_) p[0] = p[1] = 0.0f;
  sayi_ = 0;
  t_ = 0.0;
  adim_ = adim;
}

// History and phase survive between calls, so packet borders leave no seam. Equal rates skip the
// filter and append the input unchanged.
void Aradegerleyici::isle(const std::vector<float>& giris, std::vector<float>& cikis) {
  if (std::fabs(adim_ - 1.0) < 1e-9) {
    cikis.insert(cikis.end(), giris.begin(), giris.end());
    return;
  }
  for (std::size_t i = 0; i + 1 < giris.size(); i += 2) {
    for (int k = 0; k < 3; ++k) p_[k][0] = p_[k + 1][0], p_[k][1] = p_[k + 1][1];
    p_[3][0] = giris[i];
    p_[3][1] = giris[i + 1];
    if (++sayi_ < 4) continue;
    // Each new frame yields the outputs that fall between p_[1] and p_[2]. From 44100 to 48000 the
    // step is 0.91875: t_ = 0 and 0.91875 give two outputs, then 0.8375 is carried over and gives
    // one.
    while (t_ < 1.0) {
      const float t = static_cast<float>(t_);
      for (int c = 0; c < 2; ++c) {
        const float p0 = p_[0][c], p1 = p_[1][c], p2 = p_[2][c], p3 = p_[3][c];
        const float a = 1.5f * (p1 - p2) + 0.5f * (p3 - p0);
        const float b = 2.0f * p2 + p0 - 2.5f * p1 - 0.5f * p3;
        const float cc = 0.5f * (p2 - p0);
        cikis.push_back(((a * t + b) * t + cc) * t + p1);
      }
      t_ += adim_;
    }
    t_ -= 1.0;
  }
}

Oyuncu::Oyuncu(Ortak& o, std::unique_ptr<AcikDosya> dosya, audio::FloatHalkaPtr kulak, audio::FloatHalkaPtr gonder)
    : o_(o), dosya_(std::move(dosya)), kulak_(std::move(kulak)), gonder_(std::move(gonder)) {
  cozulen_.reserve(16384);
  muzik_.reserve(32768);
  hiz_ = o_.HIZ.load();
  kaynak_hiz_ = dosya_->hiz() ? dosya_->hiz() : 1;
  ara_.sifirla(kaynak_hiz_ / std::max<std::uint32_t>(hiz_, 1));
}

namespace {

// Counts whole stereo frames; the min keeps the unsigned subtraction from wrapping. Callers bound
// their writes by this, because the push results are not looked at.
std::size_t bos_kare(const audio::FloatHalka& h) { return (h.kapasite() - std::min(h.kapasite(), h.bekleyen())) / 2; }

void it(audio::FloatHalka& h, const float* v, std::size_t kare) {
  for (std::size_t i = 0; i < 2 * kare; ++i) h.push(v[i]);
}

}  // namespace

std::chrono::milliseconds Oyuncu::gecis(Saat::time_point simdi) {
  // A. A seek asked for by the page (or by a change of the music rate).
  const std::int64_t ms = o_.ARA_MS.exchange(-1);
  if (ms >= 0) {
    const double sn = static_cast<double>(ms) / 1000.0;
    dosya_->ara(sn);
    // A new music rate takes effect only here, so changing it needs a seek. The shifters were
    // built for the old rate and are dropped.
    hiz_ = o_.HIZ.load();
    kaydirici_[0].reset();
    kaydirici_[1].reset();
    muzik_.clear();
    okuma_ = 0;
    ara_.sifirla(kaynak_hiz_ / std::max<std::uint32_t>(hiz_, 1));
    const double b = sn * hiz_;
    // Converting an out-of-range double to an integer is undefined, hence both bounds. 1500 ms at
    // 48000 gives frame 72000.
    const std::uint64_t bas = !(b > 0) ? 0
                              : b >= 18446744073709551615.0 ? std::numeric_limits<std::uint64_t>::max()
                                                           : static_cast<std::uint64_t>(b);
    o_.BASLANGIC.store(bas);
    o_.YAZILAN.store(bas);
    // Raised after the positions are stored, so a reader that sees the new generation also sees
    // the new start.
    beklenen_nesil_ = o_.NESIL.fetch_add(1) + 1;
    onay_zamani_.reset();
    if (!o_.CALIYOR.load()) {
      o_.KULAK_OKUNAN.store(bas);
      o_.GONDER_OKUNAN.store(bas);
    }
    akis_bitti_ = false;
    bitis_zamani_.reset();
  }

  // B. After a seek, nothing is written until the readers have emptied their
  // rings for the new generation. While playing, a silent send reader is not
  // waited for beyond 300 ms.
  if (beklenen_nesil_) {
    const std::uint64_t g = *beklenen_nesil_;
    bool devam;
    // The 300 ms run from the ear's confirmation. While paused, both readers must confirm and
    // there is no time limit.
    if (o_.CALIYOR.load() && o_.KULAK_ONAY.load() >= g) {
      if (!onay_zamani_) onay_zamani_ = simdi;
      devam = o_.GONDER_ONAY.load() >= g || simdi - *onay_zamani_ > 300ms;
    } else {
      devam = o_.KULAK_ONAY.load() >= g && o_.GONDER_ONAY.load() >= g;
    }
    if (!devam) return 2ms;
    beklenen_nesil_.reset();
  }

  // C. Hand out the music already converted.
  if (okuma_ < muzik_.size()) {
    const std::size_t P = (muzik_.size() - okuma_) / 2;
    const std::size_t FE = bos_kare(*kulak_), FS = bos_kare(*gonder_);
    std::size_t n = 0;
    if (FS > 0) {
      dolu_zamani_.reset();
      // Both rings get the same frames, so the fuller ring sets the pace.
      n = std::min({P, FE, FS});
      if (n > 0) {
        it(*kulak_, muzik_.data() + okuma_, n);
        it(*gonder_, muzik_.data() + okuma_, n);
      }
    } else {
      // Nothing reads the send ring: after half a second the ear goes on
      // alone and the send reader resynchronises when it runs again.
      if (!dolu_zamani_) dolu_zamani_ = simdi;
      if (simdi - *dolu_zamani_ > 500ms && std::min(P, FE) > 0) {
        n = std::min(P, FE);
        it(*kulak_, muzik_.data() + okuma_, n);
        o_.GONDER_KOPUK.store(true);
      }
    }
    if (n == 0) return 3ms;
    o_.YAZILAN.fetch_add(n);
    okuma_ += 2 * n;
    return 0ms;
  }

  // D. End of the file: stop once the delayed send music has played out.
  if (akis_bitti_) {
    if (o_.CALIYOR.load() && kulak_->bekleyen() / 2 <= 16) {
      if (!bitis_zamani_) bitis_zamani_ = simdi;
      const std::int64_t hiz = o_.HIZ.load();
      // The delay is in frames: 48000 Hz, 200 ms and 480 inner frames make 10080, so the wait is
      // 210 + 50 = 260 ms. A negative sum counts as zero.
      const std::int64_t gecikme = std::max<std::int64_t>(
          0, hiz * o_.SENKRON_MS.load() / 1000 + static_cast<std::int64_t>(o_.IC_GECIKME.load()));
      const auto bekle = std::chrono::milliseconds(gecikme * 1000 / std::max<std::int64_t>(hiz, 1) + 50);
      if (simdi - *bitis_zamani_ >= bekle) {
        o_.CALIYOR.store(false);
        bitis_zamani_.reset();
      }
    }
    return 20ms;
  }

  // E. Decode the next packet.
  muzik_.clear();
  okuma_ = 0;
  cozulen_.clear();
  std::string hata;
  switch (dosya_->sonraki(cozulen_, hata)) {
    case AcikDosya::Sonuc::bitti:
      akis_bitti_ = true;
      break;
    case AcikDosya::Sonuc::hata:
      audio::gunluk("[karaoke] cozme hatasi: " + hata);
      // A decode error is handled like the end of the file: music already in the rings still plays
      // out, and a seek clears the state.
      akis_bitti_ = true;
      break;
    case AcikDosya::Sonuc::atla:
      break;
    case AcikDosya::Sonuc::blok:
      bloga_donustur();
      break;
  }
  return 0ms;
}

void Oyuncu::bloga_donustur() {
  ara_.isle(cozulen_, muzik_);

  const std::int32_t k = o_.TRANSPOZE.load();
  // Shifters appear at the first non-zero transposition and then stay in use at 0 too, because
  // removing them would take away their 1536-sample delay and make the music jump.
  if (k != 0 && !kaydiricilar_var()) {
    for (auto& s : kaydirici_) s = std::make_unique<transpoze::Kaydirici>(transpoze::Kaydirici::yeni(hiz_));
  }
  if (!kaydiricilar_var()) return;
  const std::int32_t s = std::clamp<std::int32_t>(k, -12, 12);
  for (auto& d : kaydirici_) d->yari_ton_ata(s);
  for (std::size_t i = 0; i + 1 < muzik_.size(); i += 2) {
    muzik_[i] = kaydirici_[0]->ornek(muzik_[i]);
    muzik_[i + 1] = kaydirici_[1]->ornek(muzik_[i + 1]);
  }
}

void oyuncu_calistir(Ortak& o, ArcBytes veri, std::shared_ptr<std::atomic<bool>> dur, audio::FloatHalkaPtr kulak,
                     audio::FloatHalkaPtr gonder) {
  auto r = cozucu_ac(std::move(veri));
  if (auto* h = std::get_if<std::string>(&r)) {
    audio::gunluk("[karaoke] " + *h);
    return;
  }
  Oyuncu oyuncu(o, std::move(std::get<std::unique_ptr<AcikDosya>>(r)), std::move(kulak), std::move(gonder));
  while (!dur->load()) {
    const auto bekle = oyuncu.gecis(Oyuncu::Saat::now());
    if (dur->load()) break;
    if (bekle.count() > 0) std::this_thread::sleep_for(bekle);
  }
}

}  // namespace karaoke
