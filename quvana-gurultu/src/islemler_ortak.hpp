// Helpers shared by the operator files: attributes and axes.
#pragma once

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "islemler.hpp"

namespace gurultu::motor {

// The operator files each make the operators they hold; nullptr for others.
std::unique_ptr<Islem> bicim_islemi(const onnx::Dugum& d, std::int64_t opset);
std::unique_ptr<Islem> ag_islemi(const onnx::Dugum& d, std::int64_t opset);

inline std::int64_t oz_tam(const onnx::Dugum& d, const char* ad, std::int64_t varsayilan) {
  const auto* o = d.bul(ad);
  return o ? o->i : varsayilan;
}
inline float oz_kesir(const onnx::Dugum& d, const char* ad, float varsayilan) {
  const auto* o = d.bul(ad);
  return o ? o->f : varsayilan;
}
inline std::vector<std::int64_t> oz_tamlar(const onnx::Dugum& d, const char* ad) {
  const auto* o = d.bul(ad);
  return o ? o->is : std::vector<std::int64_t>{};
}
inline std::string oz_metin(const onnx::Dugum& d, const char* ad, const char* varsayilan) {
  const auto* o = d.bul(ad);
  return o ? o->s : varsayilan;
}

// A possibly negative axis of a tensor of `n` axes.
inline int eksen(std::int64_t a, int n) {
  if (a < 0) a += n;
  if (a < 0 || a >= n) throw Hata("eksen disarida: " + std::to_string(a));
  return static_cast<int>(a);
}

// The integer elements of a shape-like input, as used by Reshape, Slice, Pad...
inline const std::int64_t* tamlar(const Tensor& t) {
  if (!t.tam) throw Hata("tamsayi girdi bekleniyordu");
  return t.i.data();
}

// Broadcasting of two shapes (numpy rules): the output shape and the stride of
// each input along every output axis.
struct Yayin {
  Bicim b;
  std::array<std::int64_t, kEnCokEksen> sa{}, sb{};

  Yayin(const Bicim& a, const Bicim& c) {
    const int n = std::max(a.n, c.n);
    b.n = n;
    std::int64_t pa = 1, pc = 1;
    for (int k = n - 1; k >= 0; --k) {
      const int ka = k - (n - a.n), kc = k - (n - c.n);
      const auto da = ka >= 0 ? a[ka] : 1, dc = kc >= 0 ? c[kc] : 1;
      if (da != dc && da != 1 && dc != 1) throw Hata("bicimler yayinlanamaz: " + a.metin() + " " + c.metin());
      b[k] = da == 1 ? dc : da;
      sa[k] = da == 1 ? 0 : pa;
      sb[k] = dc == 1 ? 0 : pc;
      pa *= da;
      pc *= dc;
    }
  }

  template <class F>
  void gez(F&& f) const {  // f(output index, a index, b index)
    const auto toplam = b.boy();
    if (toplam == 0) return;
    std::array<std::int64_t, kEnCokEksen> sayac{};
    std::int64_t ia = 0, ib = 0;
    for (std::int64_t h = 0; h < toplam; ++h) {
      f(h, ia, ib);
      for (int k = b.n - 1; k >= 0; --k) {
        ia += sa[k];
        ib += sb[k];
        if (++sayac[k] < b[k]) break;
        ia -= sa[k] * b[k];
        ib -= sb[k] * b[k];
        sayac[k] = 0;
      }
    }
  }
};

}  // namespace gurultu::motor
