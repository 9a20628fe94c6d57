/*
 * Turns audio that arrives in bursts into one steady stereo frame per call. pop_frame drains the
 * ring into a private buffer, waits for a cushion, then reads at an interpolated position whose
 * speed is nudged to hold the fill near hedef_. Running dry raises that target; calm stretches
 * lower it. Until hiz_ayarla has sized the buffers, pop_frame returns silence.
 */
#include "audio/ring.h"

#include <algorithm>
#include <cmath>

namespace audio {

// At 48000 Hz: a 19200-frame buffer, a target of 480 kept within 240 and 5760, and a 24000-call
// window. A new rate drops buffered audio.
void PlaybackSource::hiz_ayarla(std::uint32_t hiz) {
  const std::uint32_t r = std::max<std::uint32_t>(hiz, 8000);
  if (static_cast<float>(r) == hiz_) return;
  N_ = std::max<std::size_t>(4096, 2ull * r / 5);
  sol_.assign(N_, 0.0f);
  sag_.assign(N_, 0.0f);
  kesir_ = 0;
  yaz_ = oku_ = dolu_ = 0;
  hedef_ = r / 100;
  taban_ = r / 200;
  tavan_ = static_cast<std::size_t>(r) * 120 / 1000;
  tepe_ = 0;
  bekliyor_ = true;
  en_dusuk_ = SIZE_MAX;
  pencere_cagri_ = 0;
  pencere_uz_ = std::max<std::size_t>(r / 2, 1);
  hiz_ = static_cast<float>(r);
}

void PlaybackSource::ilerle(std::size_t k) {
  for (std::size_t i = 0; i < k; ++i) {
    oku_ = (oku_ + 1) % N_;
    if (dolu_) --dolu_;
  }
}

// Steers the read position to the nearer whole frame, where interpolation leaves samples
// unchanged: a fraction of 0.3 takes about 300 calls.
void PlaybackSource::hizala() {
  if (kesir_ == 0.0f) {
    trim_ = 0;
    durt_ = false;
  } else {
    durt_ = true;
    trim_ = kesir_ < 0.5f ? -0.001f : 0.001f;
  }
}

std::pair<float, float> PlaybackSource::pop_frame() {
  if (N_ == 0) return {0.0f, 0.0f};

  // Refill every 16 calls, or at once when nearly empty.
  if (geri_sayim_ == 0 || dolu_ < 4) {
    std::size_t alinan = 0;
    float l, r;
    while (halka_->bekleyen() >= 2 && halka_->pop(l) && halka_->pop(r)) {
      sol_[yaz_] = l;
      sag_[yaz_] = r;
      yaz_ = (yaz_ + 1) % N_;
      if (dolu_ + 1 >= N_)
        oku_ = (oku_ + 1) % N_;  // full: the oldest frame goes
      else
        ++dolu_;
      ++alinan;
    }
    if (alinan) tepe_ = std::max(tepe_ * 19 / 20, alinan);
    geri_sayim_ = 16;
  }
  --geri_sayim_;

  if (bekliyor_) {
    // With a target of 480 and bursts of 480, playback starts at 962 frames.
    if (dolu_ < hedef_ + std::max<std::size_t>(tepe_, 128) + 2) {
      if (sonum_ == 0) return {0.0f, 0.0f};
      --sonum_;
      const float k = static_cast<float>(sonum_) / 32.0f;
      return {son_l_ * k, son_r_ * k};
    }
    bekliyor_ = false;
    durt_ = false;
    kesir_ = 0;
    trim_ = 0;
    sonum_ = 0;
    en_dusuk_ = SIZE_MAX;
    pencere_cagri_ = 0;
  }

  // Interpolation needs two frames. Running dry adds 10 ms to the target and fades the last frame
  // from 31/32 to 0 while waiting.
  if (dolu_ < 2) {
    bekliyor_ = true;
    atla_ = 0;
    capraz_ = 0;
    hedef_ = std::min<std::size_t>(hedef_ + static_cast<std::size_t>(hiz_) / 100, tavan_);
    degisimden_beri_ = 0;
    sonum_ = 31;
    return {son_l_ * 31.0f / 32.0f, son_r_ * 31.0f / 32.0f};
  }

  if (atla_ && !capraz_) {
    // The jump needs room for the whole 64-frame fade at the far position.
    if (dolu_ > atla_ + 66)
      capraz_ = 64;
    else
      atla_ = 0;
  }

  const std::size_t i = oku_, j = (oku_ + 1) % N_;
  float vl = sol_[i] + (sol_[j] - sol_[i]) * kesir_;
  float vr = sag_[i] + (sag_[j] - sag_[i]) * kesir_;
  if (capraz_) {
    // Ends at exactly 1, so moving oku_ by atla_ afterwards is seamless.
    const float w = static_cast<float>(65 - capraz_) / 64.0f;
    const std::size_t a = (i + atla_) % N_, b = (a + 1) % N_;
    const float al = sol_[a] + (sol_[b] - sol_[a]) * kesir_;
    const float ar = sag_[a] + (sag_[b] - sag_[a]) * kesir_;
    vl = vl * (1 - w) + al * w;
    vr = vr * (1 - w) + ar * w;
  }
  son_l_ = vl;
  son_r_ = vr;

  // Lands exactly on the whole frame the next step would cross: 0.9995 + 1.001 passes 2, so two
  // frames go.
  if (durt_ && trim_ < 0 && kesir_ <= -trim_) {
    ilerle(1);
    kesir_ = trim_ = 0;
    durt_ = false;
  } else if (durt_ && trim_ > 0 && kesir_ + trim_ >= 1) {
    ilerle(2);
    kesir_ = trim_ = 0;
    durt_ = false;
  } else {
    kesir_ += 1 + trim_;
    while (kesir_ >= 1) {
      kesir_ -= 1;
      ilerle(1);
    }
  }

  if (capraz_ && --capraz_ == 0) {
    const std::size_t k = std::min(atla_, dolu_);
    oku_ = (oku_ + k) % N_;
    dolu_ -= k;
    atla_ = 0;
  }

  en_dusuk_ = std::min(en_dusuk_, dolu_);
  if (++pencere_cagri_ >= pencere_uz_) {
    // The lowest fill shows the unused cushion. At 48 kHz, 3000 frames too many skips 2520,
    // leaving 10 ms; 480 too many only plays 0.2% faster.
    const double e = static_cast<double>(en_dusuk_) - static_cast<double>(hedef_);
    const double m = hiz_ / 1000.0;
    en_dusuk_ = SIZE_MAX;
    pencere_cagri_ = 0;
    if (e > 60 * m) {
      atla_ = static_cast<std::size_t>(std::max(0.0, std::trunc(e - 10 * m)));
      hizala();
    } else if (std::fabs(e) > 2 * m) {
      durt_ = false;
      trim_ = static_cast<float>(std::clamp(e / hiz_, -0.002, 0.002));
    } else {
      hizala();
    }
    // About 10 s without running dry lowers the target by 1 ms.
    if (++degisimden_beri_ >= 20) {
      degisimden_beri_ = 0;
      const std::size_t adim = std::max<std::size_t>(static_cast<std::size_t>(m), 1);
      hedef_ = hedef_ > taban_ + adim ? hedef_ - adim : taban_;
    }
  }
  return {son_l_, son_r_};
}

}  // namespace audio
