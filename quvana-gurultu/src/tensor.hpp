// The engine's tensor: a shape of at most eight axes and its elements, float or
// integer. Its buffers keep their capacity, so a tensor refilled with the same
// shape hop after hop allocates nothing.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace gurultu::motor {

struct Hata : std::runtime_error {
  using std::runtime_error::runtime_error;
};

constexpr int kEnCokEksen = 8;

struct Bicim {
  int n = 0;
  std::array<std::int64_t, kEnCokEksen> d{};

  std::int64_t boy() const {
    std::int64_t b = 1;
    for (int k = 0; k < n; ++k) b *= d[k];
    return b;
  }
  std::int64_t operator[](int k) const { return d[k]; }
  std::int64_t& operator[](int k) { return d[k]; }
  void ekle(std::int64_t v) {
    if (n == kEnCokEksen) throw Hata("tensor cok boyutlu");
    d[n++] = v;
  }
  bool operator==(const Bicim& o) const {
    if (n != o.n) return false;
    for (int k = 0; k < n; ++k)
      if (d[k] != o.d[k]) return false;
    return true;
  }
  std::string metin() const {
    std::string s = "[";
    for (int k = 0; k < n; ++k) s += (k ? "," : "") + std::to_string(d[k]);
    return s + "]";
  }
};

struct Tensor {
  bool tam = false;  // integer elements (shape arithmetic), else float
  Bicim b;
  std::vector<float> f;
  std::vector<std::int64_t> i;

  std::int64_t boy() const { return b.boy(); }
  // Gives the tensor a shape and type; the elements are left as they were.
  void ayarla(const Bicim& yeni, bool tamsayi) {
    const auto n = yeni.boy();
    if (n < 0 || n > (std::int64_t(1) << 31)) throw Hata("tensor boyu gecersiz: " + yeni.metin());
    b = yeni;
    tam = tamsayi;
    if (tam) i.resize(static_cast<std::size_t>(n));
    else f.resize(static_cast<std::size_t>(n));
  }
};

// Copies shape, type and elements into `o` (keeping its buffers).
inline void kopyala(const Tensor& a, Tensor& o) {
  o.ayarla(a.b, a.tam);
  if (a.tam) std::copy(a.i.begin(), a.i.end(), o.i.begin());
  else std::copy(a.f.begin(), a.f.end(), o.f.begin());
}

}  // namespace gurultu::motor
