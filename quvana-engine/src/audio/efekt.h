// The own-voice effects chain: equaliser with low-cut, gate and compressor,
// limiter, feedback delay and plate reverb, tuned by one live parameter table.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <variant>
#include <vector>

namespace audio::efekt {

struct Satir {
  std::string_view anahtar;
  float min;
  float max;
  float varsayilan;
  std::uint32_t anahtar_mi;  // a switch: 0 or 1, travels as a boolean
};

inline constexpr std::size_t kSatirSayisi = 30;
extern const std::array<Satir, kSatirSayisi> TABLO;

// Row indexes, in table order.
enum : std::size_t {
  GATE_ACIK, GATE_ESIK_DB, KOMP_ACIK, KOMP_ESIK_DB, KOMP_ORAN, KOMP_KAZANC_DB, KOMP_ATAK_MS,
  KOMP_BIRAKMA_MS, LIM_ACIK, LIM_TAVAN_DB, LIM_BIRAKMA_MS, EQ_ACIK, LOWCUT_HZ, EQ_BAS_DB, EQ_BAS_HZ,
  EQ_ORTA_DB, EQ_ORTA_HZ, EQ_ORTA_Q, EQ_TIZ_DB, EQ_TIZ_HZ, DLY_ACIK, DLY_MS, DLY_GERI_BESLEME,
  DLY_TON_HZ, DLY_MIX, REV_ACIK, REV_BOYUT, REV_SONUM, REV_GENISLIK, REV_MIX
};

// The live values as 32-bit patterns: written by the command handler, read by
// every chain at the start of each block. Starts at the table's defaults.
struct Degerler {
  std::array<std::atomic<std::uint32_t>, kSatirSayisi> DEGER;

  Degerler();
  float deger(std::size_t satir) const;
  void deger_yaz(std::size_t satir, float v);
  // Back to the table's defaults.
  void varsayilana_don();

  // The live values, in table order.
  std::array<float, kSatirSayisi> durum() const;
  // Sets the row named `anahtar`: a switch takes a boolean or a number (0 is
  // off), any other row a finite number, clamped to its range. Unknown names
  // and other values are skipped.
  void ayarla(std::string_view anahtar, std::variant<bool, double> v);
};

// The defaults, never written: what a chain reads when it is given no values.
const Degerler& varsayilanlar();

}  // namespace audio::efekt

namespace audio {

// One delay line whose length is a power of two.
struct Hat {
  std::vector<float> veri;
  std::size_t maske = 0;
  std::size_t yaz = 0;
  std::size_t gecikme = 1;  // delay in samples

  static Hat yeni(std::size_t n);
  static Hat yeni_uzun(std::size_t n, std::size_t ek);  // room for n + ek
  void sifirla();
  float oku() const { return veri[(yaz - gecikme) & maske]; }
  // After this frame's write: n back from the write index (1 = just written).
  float geri(std::size_t n) const { return veri[(yaz - n) & maske]; }
  void yaz_ilerle(float v) {
    veri[yaz & maske] = v;
    yaz = (yaz + 1) & maske;
  }
};

struct Biquad {
  float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
  float s1[2] = {0, 0}, s2[2] = {0, 0};
  void sifirla() { s1[0] = s1[1] = s2[0] = s2[1] = 0; }
  void isle(float* s, std::size_t kareler);
};

class Zincir {
 public:
  // Reads its values from `degerler` (none: the defaults), which must outlive it.
  explicit Zincir(std::uint32_t hiz, const efekt::Degerler* degerler = nullptr);
  static Zincir yeni(std::uint32_t hiz) { return Zincir(hiz); }

  // Processes `count` interleaved stereo samples in place.
  void isle_ortak(float* s, std::size_t count);

  std::size_t on_gecikme_uzunlugu() const { return on_.gecikme; }
  std::size_t sol_tank_uzunlugu() const { return tank_[0].gecikme; }

 private:
  void eq(const float* v, float* s, std::size_t kareler);
  void dinamik(const float* v, float* s, std::size_t kareler);
  void limiter(const float* v, float* s, std::size_t kareler);
  void gecikme(const float* v, float* s, std::size_t kareler);
  void reverb(const float* v, float* s, std::size_t kareler);
  std::size_t olcek(double n) const;

  const efekt::Degerler* degerler_;
  double R_;
  double s_;

  // Delay.
  std::vector<float> dly_[2];
  std::size_t dly_maske_ = 0;
  std::size_t dly_yaz_ = 0;
  float dly_durum_[2] = {0, 0};
  double dly_ds_ = -1;
  bool dly_calisiyor_ = false;

  // Reverb.
  Hat on_;
  Hat dif_[4];
  Hat mod_[2];
  Hat tank_[6];  // 4453, 4217, 1800, 2656, 3720, 3163
  std::size_t tap_[14];
  float son_[2] = {0, 0};
  float sonum_durum_[2] = {0, 0};
  double faz_ = 0;
  float sapma_;
  float bant_ = 0;
  float r_kuru_ = 0, r_islak_ = 0, r_capraz_ = 0, r_sonum_ = 0, r_sondur_ = 0;
  bool hemen_ = true;
  bool rev_calisiyor_ = false;

  // Dynamics.
  float g_atak_, g_birak_, g_ac_, g_kapa_;
  float k_atak_ = 0, k_birak_ = 0;
  float k_atak_ms_ = -1, k_birak_ms_ = -1;
  float e_g_ = 0, e_c_ = 0, g_ = 1;

  // Equaliser.
  Biquad lowcut_;
  double lowcut_hz_ = -1;
  Biquad bant_f_[3];
  float bant_hatir_[3][3];

  // Limiter.
  float lim_kazanc_ = 1;
  std::uint32_t lim_tut_ = 0;
};

}  // namespace audio
