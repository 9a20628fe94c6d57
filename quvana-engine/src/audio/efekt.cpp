/*
 * Turns a table of named effect settings into sound: interleaved stereo blocks are changed in
 * place by equaliser, dynamics, limiter, delay and reverb, in that order. Settings arrive by name
 * in one thread-shared array of atomics, and the chain copies them once at the start of a block,
 * so a block runs on one set of values. Filter histories, envelopes, delay lines and gains live in
 * the chain between blocks. A stage that is switched off resets some or all of its state, so that
 * it doesn't resume from stale sound. Coefficients that need exponentials or trigonometry are
 * worked out per block or only when their setting changes.
 */
#include "audio/efekt.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>


namespace audio::efekt {

// The order must match the row enum in the header: the chain reads rows by index while ayarla
// finds them by name, so a row moved here alone would feed one setting into another's place.
// Columns are name, minimum, maximum, default and switch flag.
const std::array<Satir, kSatirSayisi> TABLO = {{
    {"gate_acik", 0, 1, 0, 1},
    {"gate_esik_db", -80, 0, -50, 0},
    {"komp_acik", 0, 1, 0, 1},
    {"komp_esik_db", -60, 0, -18, 0},
    {"komp_oran", 1, 20, 4, 0},
    {"komp_kazanc_db", 0, 24, 0, 0},
    {"komp_atak_ms", 0.5f, 100, 10, 0},
    {"komp_birakma_ms", 20, 1000, 150, 0},
    {"lim_acik", 0, 1, 0, 1},
    {"lim_tavan_db", -30, 0, -1, 0},
    {"lim_birakma_ms", 5, 1000, 80, 0},
    {"eq_acik", 0, 1, 0, 1},
    {"lowcut_hz", 0, 400, 0, 0},
    {"eq_bas_db", -12, 12, 0, 0},
    {"eq_bas_hz", 30, 500, 100, 0},
    {"eq_orta_db", -12, 12, 0, 0},
    {"eq_orta_hz", 150, 8000, 1000, 0},
    {"eq_orta_q", 0.3f, 8, 0.7f, 0},
    {"eq_tiz_db", -12, 12, 0, 0},
    {"eq_tiz_hz", 2000, 18000, 10000, 0},
    {"dly_acik", 0, 1, 0, 1},
    {"dly_ms", 20, 1500, 350, 0},
    {"dly_geri_besleme", 0, 90, 35, 0},
    {"dly_ton_hz", 1000, 16000, 6000, 0},
    {"dly_mix", 0, 100, 25, 0},
    {"rev_acik", 0, 1, 0, 1},
    {"rev_boyut", 0, 100, 50, 0},
    {"rev_sonum", 0, 100, 50, 0},
    {"rev_genislik", 0, 100, 100, 0},
    {"rev_mix", 0, 100, 25, 0},
}};

Degerler::Degerler() { varsayilana_don(); }

// Relaxed loads keep each value whole but give no order between rows, so a reader can see one of
// two settings changed together before the other.
float Degerler::deger(std::size_t satir) const {
  return std::bit_cast<float>(DEGER[satir].load(std::memory_order_relaxed));
}

// Stores the value as given; the range check is done in ayarla, so direct callers must pass a
// value within the row's limits.
void Degerler::deger_yaz(std::size_t satir, float v) {
  DEGER[satir].store(std::bit_cast<std::uint32_t>(v), std::memory_order_relaxed);
}

void Degerler::varsayilana_don() {
  for (std::size_t i = 0; i < kSatirSayisi; ++i) deger_yaz(i, TABLO[i].varsayilan);
}

std::array<float, kSatirSayisi> Degerler::durum() const {
  std::array<float, kSatirSayisi> d;
  for (std::size_t i = 0; i < kSatirSayisi; ++i) d[i] = deger(i);
  return d;
}

// The static is built once, on the first call, and stays at one address, so a chain can keep a
// pointer to it.
const Degerler& varsayilanlar() {
  static const Degerler d;
  return d;
}

void Degerler::ayarla(std::string_view anahtar, std::variant<bool, double> v) {
  auto it = std::find_if(TABLO.begin(), TABLO.end(), [&](const Satir& s) { return s.anahtar == anahtar; });
  if (it == TABLO.end()) return;
  const auto i = static_cast<std::size_t>(it - TABLO.begin());
  const bool* b = std::get_if<bool>(&v);
  // A switch is stored as exactly 1 or 0, whatever number came in: 0.3 becomes 1. The chain tests
  // these rows against 0.
  if (it->anahtar_mi) {
    deger_yaz(i, (b ? *b : std::get<double>(v) != 0.0) ? 1.0f : 0.0f);
    return;
  }
  if (b) return;
  const double d = std::get<double>(v);
  // NaN has to be stopped here because std::clamp would let it through, and it would then spread
  // into the filter states. Infinities are dropped too, not clamped.
  if (!std::isfinite(d)) return;
  deger_yaz(i, std::clamp(static_cast<float>(d), it->min, it->max));
}

}  // namespace audio::efekt

namespace audio {

namespace {

// States that decay towards zero are cut to 0 well above the denormal range, where arithmetic is
// very slow on many processors.
constexpr float kKucuk = 1e-20f;
inline float temizle(float x) { return std::fabs(x) < kKucuk ? 0.0f : x; }

// A power-of-two length lets the lines wrap an index with a bit mask instead of a division. 0
// gives 1.
std::size_t ikinin_kuvveti(std::size_t n) { return std::bit_ceil(std::max<std::size_t>(n, 1)); }

constexpr double kPi = std::numbers::pi;

// Reference line lengths of the plate (at 29761 Hz).
constexpr double kDifUzunluk[4] = {142, 107, 379, 277};
constexpr double kDifKazanc[4] = {0.75, 0.75, 0.625, 0.625};
constexpr double kTankUzunluk[6] = {4453, 4217, 1800, 2656, 3720, 3163};
// Indexes into tank_, in the order of kTankUzunluk; the number in each name is the unscaled
// length.
enum { T4453, T4217, T1800, T2656, T3720, T3163 };
// Output tap distances, counted back from the write index: the first seven build the left output,
// the last seven the right. Each must stay within the line it is read from.
constexpr double kTap[14] = {266, 2974, 1913, 1996, 1990, 187, 1066, 353, 3627, 1228, 2673, 2111, 335, 121};
// Wet level at eleven even steps of rev_boyut, from 0 to 100 in tens; kTabloB holds the tank decay
// at the same steps.
constexpr float kTabloA[11] = {0.4826f, 0.5046f, 0.5299f, 0.5586f, 0.5911f, 0.6264f,
                               0.6594f, 0.6924f, 0.7215f, 0.7478f, 0.7586f};
constexpr float kTabloB[11] = {0.076f, 0.1176f, 0.1594f, 0.2049f, 0.2563f, 0.3173f,
                               0.4038f, 0.5062f, 0.6239f, 0.7502f, 0.8915f};

}  // namespace

Hat Hat::yeni(std::size_t n) { return yeni_uzun(n, 2); }

// The buffer is rounded up but the delay stays exact: n = 142 with ek = 2 gets 256 slots and still
// delays by 142. The delay is at least 1, since oku() with 0 would read the slot about to be
// overwritten, which holds the oldest sample.
Hat Hat::yeni_uzun(std::size_t n, std::size_t ek) {
  Hat h;
  const std::size_t uz = ikinin_kuvveti(n + ek);
  h.veri.assign(uz, 0.0f);
  h.maske = uz - 1;
  h.gecikme = std::max<std::size_t>(n, 1);
  return h;
}

void Hat::sifirla() {
  std::fill(veri.begin(), veri.end(), 0.0f);
  yaz = 0;
}

// Transposed direct form II, with separate history for left and right. s1 must be updated before
// s2, because it needs the s2 of the previous frame.
void Biquad::isle(float* s, std::size_t kareler) {
  for (std::size_t i = 0; i < kareler; ++i) {
    for (int c = 0; c < 2; ++c) {
      const float x = s[2 * i + c];
      const float y = b0 * x + s1[c];
      s1[c] = temizle(b1 * x - a1 * y + s2[c]);
      s2[c] = temizle(b2 * x - a2 * y);
      s[2 * i + c] = y;
    }
  }
}

// Converts a length at 29761 Hz to the running rate: 142 becomes 229 at 48000 Hz. Never returns 0.
std::size_t Zincir::olcek(double n) const {
  return std::max<std::size_t>(1, static_cast<std::size_t>(std::round(n * s_)));
}

Zincir::Zincir(std::uint32_t hiz, const efekt::Degerler* degerler)
    : degerler_(degerler ? degerler : &efekt::varsayilanlar()) {
  // The floor also covers a rate of 0, which would otherwise end up as a divisor below.
  R_ = std::max<double>(hiz, 8000);
  s_ = R_ / 29761.0;
  // Two seconds and a small margin, rounded up: 131072 slots at 48000 Hz, where the longest dly_ms
  // of 1500 needs 72000.
  const std::size_t dly_uz = ikinin_kuvveti(static_cast<std::size_t>(2 * R_) + 8);
  dly_[0].assign(dly_uz, 0.0f);
  dly_[1].assign(dly_uz, 0.0f);
  dly_maske_ = dly_uz - 1;

  on_ = Hat::yeni(std::max<std::size_t>(1, static_cast<std::size_t>(std::round(0.012 * R_))));
  for (int i = 0; i < 4; ++i) dif_[i] = Hat::yeni(olcek(kDifUzunluk[i]));
  // The modulated lines are read up to 16 * s_ samples beyond their nominal delay, so they need
  // that much more room plus a margin for interpolation. At 48000 Hz this is 25 + 6 = 31.
  const auto ek = static_cast<std::size_t>(std::trunc(16 * s_)) + 6;
  mod_[0] = Hat::yeni_uzun(olcek(672), ek);
  mod_[1] = Hat::yeni_uzun(olcek(908), ek);
  for (int i = 0; i < 6; ++i) tank_[i] = Hat::yeni(olcek(kTankUzunluk[i]));
  for (int i = 0; i < 14; ++i) tap_[i] = olcek(kTap[i]);
  sapma_ = static_cast<float>(16 * s_);

  // One-pole coefficients of the form exp(-1 / (seconds * rate)): after that time 1/e of the
  // distance is left. The gate's level follower uses 1 ms up and 80 ms down, its gain 2 ms to open
  // and 120 ms to close.
  g_atak_ = static_cast<float>(std::exp(-1.0 / (0.001 * R_)));
  g_birak_ = static_cast<float>(std::exp(-1.0 / (0.08 * R_)));
  g_ac_ = static_cast<float>(std::exp(-1.0 / (0.002 * R_)));
  g_kapa_ = static_cast<float>(std::exp(-1.0 / (0.12 * R_)));
  // NaN equals nothing, so the first use of each band is sure to compute its coefficients.
  for (auto& b : bant_hatir_) b[0] = b[1] = b[2] = std::nanf("");
}

// Works on whole frames; with an odd count the last sample is left as it is.
void Zincir::isle_ortak(float* s, std::size_t count) {
  float v[efekt::kSatirSayisi];
  for (std::size_t i = 0; i < efekt::kSatirSayisi; ++i) v[i] = degerler_->deger(i);
  const std::size_t kareler = count / 2;

  // The bottom of the threshold range means no gate, and a ratio of about 1 means no compression.
  // dinamik repeats both tests, so they must be changed together.
  const bool gate = v[efekt::GATE_ACIK] != 0 && v[efekt::GATE_ESIK_DB] > -79.5f;
  const bool komp = v[efekt::KOMP_ACIK] != 0 && v[efekt::KOMP_ORAN] > 1.01f;
  const bool duz = v[efekt::LOWCUT_HZ] < 19.5f && std::fabs(v[efekt::EQ_BAS_DB]) <= 0.01f &&
                   std::fabs(v[efekt::EQ_ORTA_DB]) <= 0.01f && std::fabs(v[efekt::EQ_TIZ_DB]) <= 0.01f;
  // With nothing to do the samples aren't touched at all. The resets match those of the separate
  // off branches below, which this return skips.
  if (!gate && !komp && v[efekt::LIM_ACIK] == 0 && v[efekt::DLY_ACIK] == 0 && v[efekt::REV_ACIK] == 0 &&
      (v[efekt::EQ_ACIK] == 0 || duz)) {
    lim_kazanc_ = 1;
    lim_tut_ = 0;
    dly_calisiyor_ = false;
    rev_calisiyor_ = false;
    return;
  }

  // A negative lowcut_hz_ marks the low-cut as off, which makes eq clear its history at the next
  // start.
  if (v[efekt::EQ_ACIK] != 0)
    eq(v, s, kareler);
  else
    lowcut_hz_ = -1;

  if (gate || komp)
    dinamik(v, s, kareler);
  else
    g_ = 1;

  if (v[efekt::LIM_ACIK] != 0) {
    limiter(v, s, kareler);
  } else {
    lim_kazanc_ = 1;
    lim_tut_ = 0;
  }

  if (v[efekt::DLY_ACIK] != 0)
    gecikme(v, s, kareler);
  else
    dly_calisiyor_ = false;

  if (v[efekt::REV_ACIK] != 0)
    reverb(v, s, kareler);
  else
    rev_calisiyor_ = false;
}

void Zincir::eq(const float* v, float* s, std::size_t kareler) {
  const double kose = v[efekt::LOWCUT_HZ];
  if (kose >= 19.5) {
    if (kose != lowcut_hz_) {
      // History is cleared only when the filter comes back from being off. While the corner
      // frequency moves it is kept, as clearing it in running sound would click.
      if (lowcut_hz_ < 0) lowcut_.sifirla();
      const double f = std::min(kose, 0.45 * R_);
      const double w = 2 * kPi * f / R_;
      // Second-order high-pass; 1.414 is 2Q for Q = 0.707, which gives a flat passband without a
      // peak at the corner.
      const double a = std::sin(w) / 1.414;
      const double a0 = 1 + a;
      const double c = std::cos(w);
      lowcut_.b0 = static_cast<float>((1 + c) / 2 / a0);
      lowcut_.b2 = lowcut_.b0;
      lowcut_.b1 = static_cast<float>(-(1 + c) / a0);
      lowcut_.a1 = static_cast<float>(-2 * c / a0);
      lowcut_.a2 = static_cast<float>((1 - a) / a0);
      lowcut_hz_ = kose;
    }
    lowcut_.isle(s, kareler);
  } else {
    lowcut_hz_ = -1;
  }

  const std::size_t kazanc_i[3] = {efekt::EQ_BAS_DB, efekt::EQ_ORTA_DB, efekt::EQ_TIZ_DB};
  const std::size_t hz_i[3] = {efekt::EQ_BAS_HZ, efekt::EQ_ORTA_HZ, efekt::EQ_TIZ_HZ};
  for (int b = 0; b < 3; ++b) {
    const float g = v[kazanc_i[b]];
    // A band with practically no gain would pass the sound unchanged, so it is skipped.
    if (std::fabs(g) <= 0.01f) continue;
    const float hz = v[hz_i[b]];
    const float q = b == 1 ? v[efekt::EQ_ORTA_Q] : 0.707f;
    auto& h = bant_hatir_[b];
    auto& f = bant_f_[b];
    // Written as a negated equality so that the initial NaN entries count as changed. Filter
    // history is kept across a change.
    if (!(h[0] == g && h[1] == hz && h[2] == q)) {
      const double Q = b == 1 ? std::clamp<double>(q, 0.2, 10) : 0.707;
      // Keeps the centre below half the sample rate: at 32000 Hz a setting of 18000 is held at
      // 14400.
      const double fr = std::clamp<double>(hz, 20, 0.45 * R_);
      // A is the square root of the linear gain, as the shelf and peak formulas expect: +12 dB
      // gives A of about 2 and a gain of about 4.
      const double A = std::pow(10.0, g / 40.0);
      const double w = 2 * kPi * fr / R_;
      const double c = std::cos(w);
      const double a = std::sin(w) / (2 * Q);
      const double k = 2 * std::sqrt(A) * a;
      double b0, b1, b2, a0, a1, a2;
      // Band 0 is a low shelf, band 1 a peak and band 2 a high shelf. All are divided by a0
      // afterwards, because Biquad assumes a0 = 1.
      if (b == 0) {
        b0 = A * ((A + 1) - (A - 1) * c + k);
        b1 = 2 * A * ((A - 1) - (A + 1) * c);
        b2 = A * ((A + 1) - (A - 1) * c - k);
        a0 = (A + 1) + (A - 1) * c + k;
        a1 = -2 * ((A - 1) + (A + 1) * c);
        a2 = (A + 1) + (A - 1) * c - k;
      } else if (b == 1) {
        b0 = 1 + a * A;
        b1 = -2 * c;
        b2 = 1 - a * A;
        a0 = 1 + a / A;
        a1 = -2 * c;
        a2 = 1 - a / A;
      } else {
        b0 = A * ((A + 1) + (A - 1) * c + k);
        b1 = -2 * A * ((A - 1) + (A + 1) * c);
        b2 = A * ((A + 1) + (A - 1) * c - k);
        a0 = (A + 1) - (A - 1) * c + k;
        a1 = 2 * ((A - 1) - (A + 1) * c);
        a2 = (A + 1) - (A - 1) * c - k;
      }
      f.b0 = static_cast<float>(b0 / a0);
      f.b1 = static_cast<float>(b1 / a0);
      f.b2 = static_cast<float>(b2 / a0);
      f.a1 = static_cast<float>(a1 / a0);
      f.a2 = static_cast<float>(a2 / a0);
      h[0] = g;
      h[1] = hz;
      h[2] = q;
    }
    f.isle(s, kareler);
  }
}

// Gate and compressor share one gain per frame, taken from the louder channel and applied to both,
// so the stereo image doesn't shift.
void Zincir::dinamik(const float* v, float* s, std::size_t kareler) {
  const bool gate = v[efekt::GATE_ACIK] != 0 && v[efekt::GATE_ESIK_DB] > -79.5f;
  const bool komp = v[efekt::KOMP_ACIK] != 0 && v[efekt::KOMP_ORAN] > 1.01f;
  const float atak = v[efekt::KOMP_ATAK_MS];
  const float birak = v[efekt::KOMP_BIRAKMA_MS];
  // The exponentials are recomputed only when a time changes; the initial -1 values force this on
  // the first block.
  if (atak != k_atak_ms_ || birak != k_birak_ms_) {
    k_atak_ = static_cast<float>(std::exp(-1.0 / (R_ * std::max(atak * 0.001, 0.0001))));
    k_birak_ = static_cast<float>(std::exp(-1.0 / (R_ * std::max(birak * 0.001, 0.005))));
    k_atak_ms_ = atak;
    k_birak_ms_ = birak;
  }
  const float M = komp ? std::pow(10.0f, v[efekt::KOMP_KAZANC_DB] / 20.0f) : 1.0f;
  // Share of the overshoot that is removed: a ratio of 4 gives 0.75.
  const float egim = 1.0f - 1.0f / v[efekt::KOMP_ORAN];
  const float esik_g = v[efekt::GATE_ESIK_DB];
  const float esik_c = v[efekt::KOMP_ESIK_DB];
  for (std::size_t i = 0; i < kareler; ++i) {
    float& L = s[2 * i];
    float& R = s[2 * i + 1];
    const float p = std::max(std::fabs(L), std::fabs(R));
    if (gate) {
      const float c = p > e_g_ ? g_atak_ : g_birak_;
      e_g_ = temizle(c * e_g_ + (1 - c) * p);
      // The small addend keeps log10 away from 0 in silence. The target jumps between 0 and 1; the
      // smoothing below turns that into a fade.
      const float hedef = esik_g < 20.0f * std::log10(e_g_ + 1e-9f) ? 1.0f : 0.0f;
      const float cg = hedef > g_ ? g_ac_ : g_kapa_;
      g_ = temizle(cg * g_ + (1 - cg) * hedef);
    } else {
      g_ = 1;
    }
    // The compressor's envelope also follows the signal while only the gate is on, so it is
    // current when the compressor is switched on.
    const float cc = p > e_c_ ? k_atak_ : k_birak_;
    e_c_ = temizle(cc * e_c_ + (1 - cc) * p);
    float kazanc = g_;
    if (komp) {
      const float over = 20.0f * std::log10(e_c_ + 1e-9f) - esik_c;
      float r = 0;
      // Soft knee 6 dB wide around the threshold; r is the reduction in dB. With a ratio of 4,
      // over = 0 gives 0.75 * 9 / 12 = 0.56 dB, and over = 3 gives 2.25 dB from both the knee and
      // the straight line, so the curve has no jump.
      if (2 * over < -6)
        r = 0;
      else if (std::fabs(2 * over) <= 6)
        r = egim * (over + 3) * (over + 3) / 12;
      else
        r = egim * over;
      if (r > 0) kazanc = g_ * std::pow(10.0f, -r / 20.0f);
      kazanc *= M;
    }
    L *= kazanc;
    R *= kazanc;
  }
}

void Zincir::limiter(const float* v, float* s, std::size_t kareler) {
  const float C = std::pow(10.0f, std::clamp(v[efekt::LIM_TAVAN_DB], -30.0f, 0.0f) / 20.0f);
  const double ms = std::max(1.0f, std::clamp(v[efekt::LIM_BIRAKMA_MS], 5.0f, 1000.0f));
  const float k = static_cast<float>(std::exp(-1.0 / (ms * 0.001 * R_)));
  // Hold time of 20 ms in samples, 960 at 48000 Hz. The gain starts to recover only after it has
  // run out, which keeps it from wobbling within low-frequency cycles.
  const auto H = static_cast<std::uint32_t>(std::trunc(0.02 * R_));
  for (std::size_t i = 0; i < kareler; ++i) {
    if (lim_tut_ > 0)
      --lim_tut_;
    else
      lim_kazanc_ += (1 - lim_kazanc_) * (1 - k);
    float& L = s[2 * i];
    float& R = s[2 * i + 1];
    const float p = std::max(std::fabs(L), std::fabs(R));
    // There is no look-ahead: the gain drops within the same frame, so the peak lands on the
    // ceiling. With a -1 dB ceiling (0.891) a peak of 1.5 sets the gain to 0.594. p can't be 0
    // here because C is positive.
    if (p * lim_kazanc_ > C) {
      lim_kazanc_ = C / p;
      lim_tut_ = H;
    }
    L *= lim_kazanc_;
    R *= lim_kazanc_;
  }
}

void Zincir::gecikme(const float* v, float* s, std::size_t kareler) {
  // On a fresh start the lines are emptied, or echoes from before the switch-off would be heard.
  // The -1 in dly_ds_ makes the first block take its delay time at once instead of gliding to it.
  if (!dly_calisiyor_) {
    std::fill(dly_[0].begin(), dly_[0].end(), 0.0f);
    std::fill(dly_[1].begin(), dly_[1].end(), 0.0f);
    dly_yaz_ = 0;
    dly_durum_[0] = dly_durum_[1] = 0;
    dly_ds_ = -1;
    dly_calisiyor_ = true;
  }
  const double uz = static_cast<double>(dly_maske_ + 1);
  const double D = std::min(uz - 5, std::max(1.0, v[efekt::DLY_MS] * 0.001 * R_));
  const double mix = std::clamp(v[efekt::DLY_MIX] / 100.0, 0.0, 1.0);
  // Equal-power mix: the squares of both gains add up to 1. A mix of 25 gives about 0.38 wet and
  // 0.92 dry.
  const float islak = static_cast<float>(std::sin(mix * kPi / 2));
  const float kuru = static_cast<float>(std::cos(mix * kPi / 2));
  // Kept below 1 so that the repeats die away.
  const float fb = static_cast<float>(std::clamp(v[efekt::DLY_GERI_BESLEME] / 100.0, 0.0, 0.95));
  const float t = static_cast<float>(std::exp(-2 * kPi * std::clamp<double>(v[efekt::DLY_TON_HZ], 200, 20000) / R_));
  const double z = std::exp(-1.0 / (0.05 * R_));
  if (dly_ds_ < 0) dly_ds_ = D;
  for (std::size_t i = 0; i < kareler; ++i) {
    // The read distance glides to its target with a 50 ms time constant; a jump in dly_ms would
    // otherwise click.
    dly_ds_ += (D - dly_ds_) * (1 - z);
    // Adding the line length keeps the position positive before the cast to unsigned; the mask
    // removes it again.
    const double konum = static_cast<double>(dly_yaz_) - dly_ds_ + uz;
    const double taban = std::floor(konum);
    const float phi = static_cast<float>(konum - taban);
    const auto i0 = static_cast<std::size_t>(taban) & dly_maske_;
    const std::size_t i1 = (i0 + 1) & dly_maske_;
    for (int c = 0; c < 2; ++c) {
      auto& hat = dly_[c];
      const float xd = hat[i0] + (hat[i1] - hat[i0]) * phi;
      // The tone filter sits only in the feedback path. The output takes the unfiltered xd, so the
      // first echo is bright and each further one is duller.
      dly_durum_[c] = temizle(xd + (dly_durum_[c] - xd) * t);
      const float giris = s[2 * i + c];
      hat[dly_yaz_] = fb * dly_durum_[c] + giris;
      s[2 * i + c] = giris * kuru + xd * islak;
    }
    dly_yaz_ = (dly_yaz_ + 1) & dly_maske_;
  }
}

void Zincir::reverb(const float* v, float* s, std::size_t kareler) {
  // Empties all lines and states on a fresh start; hemen_ then makes the gains take their targets
  // directly, without a ramp from old values.
  if (!rev_calisiyor_) {
    on_.sifirla();
    for (auto& h : dif_) h.sifirla();
    for (auto& h : mod_) h.sifirla();
    for (auto& h : tank_) h.sifirla();
    son_[0] = son_[1] = 0;
    sonum_durum_[0] = sonum_durum_[1] = 0;
    bant_ = 0;
    faz_ = 0;
    hemen_ = true;
    rev_calisiyor_ = true;
  }
  auto yuzde = [&](std::size_t i) { return std::clamp(v[i] / 100.0f, 0.0f, 1.0f); };
  const float boyut = yuzde(efekt::REV_BOYUT);
  const float sonum = yuzde(efekt::REV_SONUM);
  const float genislik = yuzde(efekt::REV_GENISLIK);
  const float mix = yuzde(efekt::REV_MIX);
  const float l = 10 * boyut;
  // Capped at 9 so that ti + 1 stays inside the tables: a size of 100 gives ti = 9 and fr = 1,
  // which is the last entry.
  const int ti = std::min(static_cast<int>(std::trunc(l)), 9);
  const float fr = l - static_cast<float>(ti);
  const float a = kTabloA[ti] + (kTabloA[ti + 1] - kTabloA[ti]) * fr;
  const float b = kTabloB[ti] + (kTabloB[ti + 1] - kTabloB[ti]) * fr;
  const float G = a * std::sin(mix * static_cast<float>(kPi) / 2) * 0.5f;
  const float h_kuru = std::cos(mix * static_cast<float>(kPi) / 2);
  // Width splits the wet gain between own and opposite side. At 100 the cross part is 0; at 0 both
  // parts equal G and the wet sound is mono.
  const float h_islak = (1 + genislik) * G;
  const float h_capraz = (1 - genislik) * G;
  const float h_sonum = b;
  const float h_sondur = 0.6f * sonum;

  float ad[5] = {0, 0, 0, 0, 0};
  if (hemen_) {
    r_kuru_ = h_kuru;
    r_islak_ = h_islak;
    r_capraz_ = h_capraz;
    r_sonum_ = h_sonum;
    r_sondur_ = h_sondur;
    hemen_ = false;
  } else {
    // The gains ramp linearly over the block, so a changed setting makes no step. The minimum of 1
    // avoids a division by zero for an empty block.
    const float n = static_cast<float>(std::max<std::size_t>(kareler, 1));
    ad[0] = (h_kuru - r_kuru_) / n;
    ad[1] = (h_islak - r_islak_) / n;
    ad[2] = (h_capraz - r_capraz_) / n;
    ad[3] = (h_sonum - r_sonum_) / n;
    ad[4] = (h_sondur - r_sondur_) / n;
  }

  const double faz_adim = 2 * kPi / R_;
  // Reads between two samples, as the modulated delay is rarely a whole number; a plain
  // whole-sample read would jump audibly.
  auto mod_oku = [](const Hat& h, double gecikme) {
    const double konum = static_cast<double>(h.yaz) - gecikme + static_cast<double>(h.maske + 1);
    const double taban = std::floor(konum);
    const float phi = static_cast<float>(konum - taban);
    const auto i0 = static_cast<std::size_t>(taban) & h.maske;
    const float a0 = h.veri[i0];
    const float a1 = h.veri[(i0 + 1) & h.maske];
    return a0 + (a1 - a0) * phi;
  };
  // All-pass step: smears the signal in time while leaving the level of each frequency unchanged.
  // The old sample must be read before the new one is written.
  auto ap = [](Hat& h, float x, float g) {
    const float d = h.oku();
    const float vv = x - g * d;
    h.yaz_ilerle(vv);
    return d + g * vv;
  };

  for (std::size_t i = 0; i < kareler; ++i) {
    r_kuru_ += ad[0];
    r_islak_ += ad[1];
    r_capraz_ += ad[2];
    r_sonum_ += ad[3];
    r_sondur_ += ad[4];
    const float decay = r_sonum_;
    const float g2 = std::clamp(decay + 0.15f, 0.25f, 0.5f);

    float& L = s[2 * i];
    float& R = s[2 * i + 1];
    const float mono = (L + R) * 0.5f;
    const float ond = on_.oku();
    on_.yaz_ilerle(mono);
    bant_ = temizle(bant_ + 0.9995f * (ond - bant_));
    float T = bant_;
    for (int k = 0; k < 4; ++k) T = ap(dif_[k], T, static_cast<float>(kDifKazanc[k]));

    faz_ += faz_adim;
    if (faz_ >= 2 * kPi) faz_ -= 2 * kPi;
    // The delays swing between nominal and nominal plus sapma_. Sine and cosine keep the halves a
    // quarter turn apart, so they don't move together.
    const double mod_g[2] = {static_cast<double>(mod_[0].gecikme) + sapma_ * (0.5 + 0.5 * std::sin(faz_)),
                             static_cast<double>(mod_[1].gecikme) + sapma_ * (0.5 + 0.5 * std::cos(faz_))};

    // Each half is fed by the other's output from the previous frame. Without this copy the second
    // half would see the value just written by the first.
    const float onceki[2] = {son_[0], son_[1]};
    for (int y = 0; y < 2; ++y) {
      Hat& gec1 = tank_[y == 0 ? T4453 : T4217];
      Hat& ap2 = tank_[y == 0 ? T1800 : T2656];
      Hat& gec2 = tank_[y == 0 ? T3720 : T3163];
      const float x = T + decay * onceki[1 - y];
      const float d = mod_oku(mod_[y], mod_g[y]);
      // The same all-pass structure as ap, but with the coefficient's sign reversed and a
      // modulated read.
      const float vv = x + 0.7f * d;
      mod_[y].yaz_ilerle(vv);
      const float yy = d - 0.7f * vv;
      const float cikis = gec1.oku();
      gec1.yaz_ilerle(yy);
      // Low-pass in the loop, so high frequencies fade faster; r_sondur_ = 0 lets the signal
      // through unchanged.
      sonum_durum_[y] = temizle(sonum_durum_[y] + (1 - r_sondur_) * (cikis - sonum_durum_[y]));
      const float y2 = ap(ap2, sonum_durum_[y] * decay, g2);
      const float son = gec2.oku();
      gec2.yaz_ilerle(y2);
      son_[y] = temizle(son);
    }

    const auto& t = tank_;
    // The taps are read after both halves have written, the state geri() counts from. Left and
    // right use different lines and distances, which makes the two sides differ although the input
    // was mono.
    const float yL = 0.6f * (t[T4217].geri(tap_[0]) + t[T4217].geri(tap_[1]) - t[T2656].geri(tap_[2]) +
                             t[T3163].geri(tap_[3]) - t[T4453].geri(tap_[4]) - t[T1800].geri(tap_[5]) -
                             t[T3720].geri(tap_[6]));
    const float yR = 0.6f * (t[T4453].geri(tap_[7]) + t[T4453].geri(tap_[8]) - t[T1800].geri(tap_[9]) +
                             t[T3720].geri(tap_[10]) - t[T4217].geri(tap_[11]) - t[T2656].geri(tap_[12]) -
                             t[T3163].geri(tap_[13]));
    const float oL = L * r_kuru_ + yL * r_islak_ + yR * r_capraz_;
    const float oR = R * r_kuru_ + yL * r_capraz_ + yR * r_islak_;
    L = oL;
    R = oR;
  }
  // Sets the exact targets, so rounding in the ramp doesn't build up from block to block.
  r_kuru_ = h_kuru;
  r_islak_ = h_islak;
  r_capraz_ = h_capraz;
  r_sonum_ = h_sonum;
  r_sondur_ = h_sondur;
}

}  // namespace audio
