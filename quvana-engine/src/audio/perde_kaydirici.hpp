// Pitch shifter for one channel of karaoke music: a phase vocoder with a
// 2048-sample frame and a 512-sample hop. Tempo stays, pitch moves by a ratio.
// Both modes (shifting and the 0-semitone bypass) delay the music by exactly
// 1536 samples, so switching between them never moves the music in time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace transpoze {

inline constexpr std::size_t kCerceve = 2048;           // frame length
inline constexpr std::size_t kAdim = 512;               // hop (four-fold overlap)
inline constexpr std::size_t kKutu = kCerceve / 2 + 1;  // bins 0 … 1024
inline constexpr std::size_t kGecikme = kCerceve - kAdim;  // 1536 samples

class Kaydirici {
 public:
  // Builds every table; the only place that allocates.
  static Kaydirici yeni(std::uint32_t hiz);

  // One sample in, one sample out, kGecikme samples late.
  float ornek(float x);

  // In-place FFT of the work arrays; sign −1 forward, +1 inverse, no scaling.
  void fft(double isaret);

  // Sets the shift in semitones (−12 … 12). Entering or leaving 0 clears the
  // phase memories and the output accumulator, so the vocoder starts clean.
  void yari_ton_ata(std::int32_t s);
  std::int32_t yari_ton() const { return yari_ton_; }
  double oran() const { return oran_; }

  // The FFT work arrays (for the transform on its own).
  std::vector<double>& gercek() { return re_; }
  std::vector<double>& sanal() { return im_; }

  // Moves analysis bins to their targets at `oran`: upward shifts add the
  // magnitudes that land on one bin, downward shifts keep the largest.
  // Targets past the last bin are dropped. Arrays hold kKutu values.
  static void kutulari_tasi(const double* a_genlik, const double* a_frekans, double* s_genlik, double* s_frekans,
                            double oran);

 private:
  Kaydirici() = default;
  void cerceve_isle();
  void fifo_kaydir();

  std::vector<float> giris_;     // kCerceve
  std::vector<float> cikis_;     // kCerceve, first kAdim used
  std::vector<float> toplam_;    // 2 × kCerceve, overlap-add accumulator
  std::vector<double> son_faz_;  // kKutu
  std::vector<double> faz_top_;  // kKutu
  std::vector<double> a_genlik_, a_frekans_, s_genlik_, s_frekans_;  // kKutu each
  std::vector<double> re_, im_;                                      // kCerceve each
  std::vector<double> pencere_;                                      // kCerceve
  std::vector<std::uint32_t> ters_bit_;                              // kCerceve
  std::vector<double> cos_, sin_;                                    // kCerceve / 2
  std::vector<float> gecikme_;                                       // kGecikme
  std::size_t gecikme_konum_ = 0;
  std::size_t rover_ = kGecikme;
  double oran_ = 1.0;
  double kutu_genisligi_ = 0.0;
  std::int32_t yari_ton_ = 0;
};

}  // namespace transpoze
