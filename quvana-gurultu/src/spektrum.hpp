// The signal processing around the networks: windowed analysis and overlap-add
// synthesis, the ERB band layout, and the two normalised input features.
#pragma once

#include <complex>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace gurultu {

using Karmasik = std::complex<float>;

// Widths, in frequency bins, of the ERB bands that cover fft_size/2+1 bins.
std::vector<std::size_t> erb_genislikleri(std::size_t sr, std::size_t fft_size, std::size_t nb_erb,
                                          std::size_t min_nb_freqs);

// Smoothing factor of the feature normalisation for a time constant in seconds.
float norm_alfa(std::size_t sr, std::size_t hop, float tau);

class Spektrum {
 public:
  Spektrum(std::size_t fft_size, std::size_t hop);
  ~Spektrum();
  Spektrum(const Spektrum&) = delete;
  Spektrum& operator=(const Spektrum&) = delete;

  std::size_t frekans() const { return fft_ / 2 + 1; }
  // One hop of time samples in, the spectrum of the window ending with it out.
  void analiz(std::span<const float> giris, std::span<Karmasik> spektrum);
  // One spectrum in, one hop of time samples out (overlap-add).
  void sentez(std::span<const Karmasik> spektrum, std::span<float> cikis);

 private:
  std::size_t fft_, hop_;
  std::vector<float> pencere_, analiz_bellek_, sentez_bellek_;
  float wnorm_;
  float* zaman_;      // FFT buffers (FFTW's aligned memory)
  Karmasik* frekans_;
  void* ileri_;       // FFT plans
  void* geri_;
};

// Features of one spectrum: band energies in dB with a running mean removed,
// and the lowest bins divided by a running magnitude.
class Ozellikler {
 public:
  Ozellikler(std::vector<std::size_t> erb, std::size_t nb_df, float alfa);
  const std::vector<std::size_t>& erb() const { return erb_; }
  void erb_ozellik(std::span<const Karmasik> spektrum, std::span<float> cikis);
  void karmasik_ozellik(std::span<const Karmasik> spektrum, std::span<Karmasik> cikis);
  // Multiplies each band's bins by its gain.
  void maske(std::span<Karmasik> spektrum, std::span<const float> kazanc) const;

 private:
  std::vector<std::size_t> erb_;
  float alfa_;
  std::vector<float> ortalama_, birim_;
};

}  // namespace gurultu
