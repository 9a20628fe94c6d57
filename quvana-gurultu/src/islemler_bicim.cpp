// Shape operators, casts and element-wise arithmetic.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "islemler_ortak.hpp"

namespace gurultu::motor {

namespace {


// Decodes the node's value once, in the constructor, and copies it out at each run. value_float
// and value_int give a shape with no axes, which still holds one element; value_floats and
// value_ints give one axis as long as the list. If none of the forms is present the constructor
// throws, so an unsupported constant shows up when the operator is made and not when it runs.
class Sabit : public Islem {
 public:
  explicit Sabit(const onnx::Dugum& d) {
    if (const auto* v = d.bul("value"); v && v->t) deger_ = tensor_yap(*v->t);
    else if (const auto* v = d.bul("value_float")) deger_.ayarla(Bicim{}, false), deger_.f[0] = v->f;
    else if (const auto* v = d.bul("value_int")) deger_.ayarla(Bicim{}, true), deger_.i[0] = v->i;
    else if (const auto* v = d.bul("value_floats")) {
      Bicim b;
      b.ekle(static_cast<std::int64_t>(v->fs.size()));
      deger_.ayarla(b, false);
      deger_.f = v->fs;
    } else if (const auto* v = d.bul("value_ints")) {
      Bicim b;
      b.ekle(static_cast<std::int64_t>(v->is.size()));
      deger_.ayarla(b, true);
      deger_.i = v->is;
    } else {
      throw Hata("Constant degeri desteklenmiyor");
    }
  }
  void calistir(Girdiler, Ciktilar c, bool) override { kopyala(deger_, c[0]); }

 private:
  Tensor deger_;
};

// The elements of the input are the output shape, so an input holding 2 and 3 gives six equal
// elements. Both the element type and the fill value come from element 0 of deger_, which is float
// 0 unless the node has a value tensor to replace it.
class SabitBicim : public Islem {
 public:
  explicit SabitBicim(const onnx::Dugum& d) {
    deger_.ayarla(Bicim{}, false);
    deger_.f[0] = 0;
    if (const auto* v = d.bul("value"); v && v->t) deger_ = tensor_yap(*v->t);
  }
  void calistir(Girdiler g, Ciktilar c, bool) override {
    const Tensor& s = g[0];
    const auto* p = tamlar(s);
    Bicim b;
    for (std::int64_t k = 0; k < s.boy(); ++k) b.ekle(p[k]);
    Tensor& o = c[0];
    o.ayarla(b, deger_.tam);
    if (o.tam) std::fill(o.i.begin(), o.i.end(), deger_.i[0]);
    else std::fill(o.f.begin(), o.f.end(), deger_.f[0]);
  }

 private:
  Tensor deger_;
};

class Sekil : public Islem {
 public:
  // The default end lies above the largest axis count, so the clamp in calistir turns it into "up
  // to the last axis".
  explicit Sekil(const onnx::Dugum& d) : bas_(oz_tam(d, "start", 0)), son_(oz_tam(d, "end", kEnCokEksen + 1)) {}
  void calistir(Girdiler g, Ciktilar c, bool) override {
    const Bicim& b = g[0].b;
    // Negative positions count from the end, and the result is clamped instead of rejected. For
    // shape (2,3,4) with start -2 and no end, bas is 1 and son is 3, so the output is (3,4). The
    // max on the next line makes a reversed range empty instead of negative in length.
    auto sinir = [&](std::int64_t v) { return std::clamp<std::int64_t>(v < 0 ? v + b.n : v, 0, b.n); };
    const auto bas = sinir(bas_), son = std::max(bas, sinir(son_));
    Bicim ob;
    ob.ekle(son - bas);
    c[0].ayarla(ob, true);
    for (auto k = bas; k < son; ++k) c[0].i[k - bas] = b[static_cast<int>(k)];
  }

 private:
  std::int64_t bas_, son_;
};

class Topla : public Islem {  // Gather
 public:
  explicit Topla(const onnx::Dugum& d) : eksen_(oz_tam(d, "axis", 0)) {}
  void calistir(Girdiler g, Ciktilar c, bool) override {
    const Tensor& v = g[0];
    const Tensor& ind = g[1];
    const int ax = eksen(eksen_, v.b.n);
    const auto* idx = tamlar(ind);
    // The output shape is the input shape with axis ax replaced by all the axes of the index
    // tensor. An index without axes therefore removes ax altogether.
    Bicim ob;
    for (int k = 0; k < ax; ++k) ob.ekle(v.b[k]);
    for (int k = 0; k < ind.b.n; ++k) ob.ekle(ind.b[k]);
    for (int k = ax + 1; k < v.b.n; ++k) ob.ekle(v.b[k]);
    // The data is seen as dis blocks of boy slices of ic consecutive elements, which lets each
    // picked slice be copied in one go.
    std::int64_t dis = 1, ic = 1;
    for (int k = 0; k < ax; ++k) dis *= v.b[k];
    for (int k = ax + 1; k < v.b.n; ++k) ic *= v.b[k];
    const auto boy = v.b[ax], ni = ind.boy();
    Tensor& o = c[0];
    o.ayarla(ob, v.tam);
    for (std::int64_t a = 0; a < dis; ++a)
      for (std::int64_t j = 0; j < ni; ++j) {
        // A negative index counts from the end of the axis. It is checked after that shift and
        // before the copy, because the copy itself has no bounds check.
        auto s = idx[j] < 0 ? idx[j] + boy : idx[j];
        if (s < 0 || s >= boy) throw Hata("Gather indeksi disarida");
        // For shape (2,3,4), axis 1 and two indices, dis is 2, ic is 4 and ni is 2. With a = 1, j
        // = 0 and index 2, the source starts at (1*3+2)*4 = 20 and the target at (1*2+0)*4 = 8.
        const auto kaynak = (a * boy + s) * ic, hedef = (a * ni + j) * ic;
        if (v.tam) std::copy_n(v.i.begin() + kaynak, ic, o.i.begin() + hedef);
        else std::copy_n(v.f.begin() + kaynak, ic, o.f.begin() + hedef);
      }
  }

 private:
  std::int64_t eksen_;
};

// Unsqueeze and Squeeze: axes from the attribute (older sets) or the second input.
class EksenDegistir : public Islem {
 public:
  EksenDegistir(const onnx::Dugum& d, bool ekle) : ekle_(ekle), eksenler_(oz_tamlar(d, "axes")) {}
  void calistir(Girdiler g, Ciktilar c, bool) override {
    const Tensor& a = g[0];
    const std::int64_t* ex = eksenler_.data();
    std::int64_t nx = static_cast<std::int64_t>(eksenler_.size());
    // When the second input is present it replaces the attribute, both the pointer and the count.
    if (g.var(1)) ex = tamlar(g[1]), nx = g[1].boy();
    Bicim ob;
    if (ekle_) {
      // The axes to insert are positions in the output, so negative ones are resolved against the
      // output rank n. Shape (3,4) with axes 0 and -1 has n = 4, marks 0 and 3, and becomes
      // (1,3,4,1); j walks the input axes that fill the unmarked places.
      const int n = a.b.n + static_cast<int>(nx);
      std::array<bool, kEnCokEksen + 1> yeni{};
      if (n > kEnCokEksen) throw Hata("tensor cok boyutlu");
      for (std::int64_t k = 0; k < nx; ++k) yeni[eksen(ex[k], n)] = true;
      int j = 0;
      for (int k = 0; k < n; ++k) ob.ekle(yeni[k] ? 1 : a.b[j++]);
    } else {
      std::array<bool, kEnCokEksen> cik{};
      for (std::int64_t k = 0; k < nx; ++k) {
        const int e = eksen(ex[k], a.b.n);
        // Removing a larger axis would change the number of elements, while the data is only
        // copied over as it is.
        if (a.b[e] != 1) throw Hata("Squeeze ekseni 1 degil");
        cik[e] = true;
      }
      // With axes given, exactly those are dropped; with none given, each axis of size 1 goes, so
      // (1,3,1) becomes (3).
      for (int k = 0; k < a.b.n; ++k)
        if (!(nx ? cik[k] : a.b[k] == 1)) ob.ekle(a.b[k]);
    }
    if (ob.boy() != a.boy()) throw Hata("eksenler gecersiz");
    // The elements keep their order, so only the shape differs. The new shape must be set after
    // the copy, since kopyala gives the output the shape of the input.
    kopyala(a, c[0]);
    c[0].b = ob;
  }

 private:
  bool ekle_;
  std::vector<std::int64_t> eksenler_;
};

class Birlestir : public Islem {  // Concat
 public:
  explicit Birlestir(const onnx::Dugum& d) : eksen_(oz_tam(d, "axis", 0)) {}
  void calistir(Girdiler g, Ciktilar c, bool) override {
    const Tensor& ilk = g[0];
    const int ax = eksen(eksen_, ilk.b.n);
    Bicim ob = ilk.b;
    // The joined axis starts at 0 because the loop below adds the size of each input, the first
    // one included.
    ob[ax] = 0;
    for (int k = 0; k < g.n; ++k) {
      const Tensor& t = g[k];
      if (t.b.n != ilk.b.n || t.tam != ilk.tam) throw Hata("Concat girdileri uyusmuyor");
      for (int e = 0; e < t.b.n; ++e)
        if (e != ax && t.b[e] != ilk.b[e]) throw Hata("Concat bicimleri uyusmuyor");
      ob[ax] += t.b[ax];
    }
    // Each input contributes one run of parca elements to each of the dis outer blocks, and
    // hedef_kay is where its run begins inside a block. Joining (2,3) and (2,1) on axis 1 gives
    // (2,4): the second input has parca 1 and hedef_kay 3, so its two elements land at 3 and 7.
    std::int64_t dis = 1, ic = 1;
    for (int e = 0; e < ax; ++e) dis *= ob[e];
    for (int e = ax + 1; e < ob.n; ++e) ic *= ob[e];
    Tensor& o = c[0];
    o.ayarla(ob, ilk.tam);
    std::int64_t hedef_kay = 0;
    for (int k = 0; k < g.n; ++k) {
      const Tensor& t = g[k];
      const auto parca = t.b[ax] * ic;
      for (std::int64_t a = 0; a < dis; ++a) {
        const auto h = a * ob[ax] * ic + hedef_kay;
        if (t.tam) std::copy_n(t.i.begin() + a * parca, parca, o.i.begin() + h);
        else std::copy_n(t.f.begin() + a * parca, parca, o.f.begin() + h);
      }
      hedef_kay += parca;
    }
  }

 private:
  std::int64_t eksen_;
};

// Only the shape changes; the elements are copied in order. For an input of (2,3,4) and a
// requested shape of (0,-1), the 0 takes size 2 from the input, carpim becomes 2, and the -1
// resolves to 24 / 2 = 12, giving (2,12).
class YenidenBicim : public Islem {  // Reshape
 public:
  explicit YenidenBicim(const onnx::Dugum& d) : sifir_izinli_(oz_tam(d, "allowzero", 0) != 0) {}
  void calistir(Girdiler g, Ciktilar c, bool) override {
    const Tensor& a = g[0];
    const Tensor& s = g[1];
    const auto* p = tamlar(s);
    Bicim ob;
    int bilinmeyen = -1;
    std::int64_t carpim = 1;
    for (std::int64_t k = 0; k < s.boy(); ++k) {
      auto v = p[k];
      // Unless allowzero is set, a 0 means "same size as the input axis at this position", so that
      // position has to exist in the input.
      if (v == 0 && !sifir_izinli_) {
        if (k >= a.b.n) throw Hata("Reshape 0 ekseni yok");
        v = a.b[static_cast<int>(k)];
      }
      if (v == -1) {
        if (bilinmeyen >= 0) throw Hata("Reshape iki -1");
        bilinmeyen = static_cast<int>(k);
        // A placeholder keeps the axis in its position until its size is known. It is left out of
        // carpim, which must hold the product of the other sizes alone.
        ob.ekle(1);
        continue;
      }
      if (v < 0) throw Hata("Reshape boyutu gecersiz");
      ob.ekle(v);
      carpim *= v;
    }
    if (bilinmeyen >= 0) {
      // A zero product would divide by zero and leave the missing size undetermined; a remainder
      // means that no whole size fits.
      if (carpim == 0 || a.boy() % carpim) throw Hata("Reshape -1 bulunamadi");
      ob[bilinmeyen] = a.boy() / carpim;
    }
    if (ob.boy() != a.boy()) throw Hata("Reshape boyu uyusmuyor: " + a.b.metin() + " -> " + ob.metin());
    kopyala(a, c[0]);
    c[0].b = ob;
  }

 private:
  bool sifir_izinli_;
};

// Folds the axes before ax into the first output axis and the rest into the second, so the result
// has two axes. Shape (2,3,4) gives (2,12) for axis 1 and (1,24) for axis 0.
class Duzlestir : public Islem {  // Flatten
 public:
  explicit Duzlestir(const onnx::Dugum& d) : eksen_(oz_tam(d, "axis", 1)) {}
  void calistir(Girdiler g, Ciktilar c, bool) override {
    const Tensor& a = g[0];
    auto ax = eksen_ < 0 ? eksen_ + a.b.n : eksen_;
    // An axis equal to the rank is valid here, giving a second size of 1. That is why the shared
    // eksen helper, which rejects that value, is not used.
    if (ax < 0 || ax > a.b.n) throw Hata("Flatten ekseni disarida");
    std::int64_t on = 1;
    for (int k = 0; k < ax; ++k) on *= a.b[k];
    Bicim ob;
    ob.ekle(on);
    // An empty leading part makes on 0, and the test avoids dividing by it.
    ob.ekle(on ? a.boy() / on : 0);
    kopyala(a, c[0]);
    c[0].b = ob;
  }

 private:
  std::int64_t eksen_;
};

class Devrik : public Islem {  // Transpose
 public:
  explicit Devrik(const onnx::Dugum& d) : sira_(oz_tamlar(d, "perm")) {}
  void calistir(Girdiler g, Ciktilar c, bool) override {
    const Tensor& a = g[0];
    const int n = a.b.n;
    std::array<int, kEnCokEksen> p{};
    // Without perm the axes are reversed.
    if (sira_.empty()) {
      for (int k = 0; k < n; ++k) p[k] = n - 1 - k;
    } else {
      if (static_cast<int>(sira_.size()) != n) throw Hata("Transpose sirasi uyusmuyor");
      std::array<bool, kEnCokEksen> gorulen{};
      for (int k = 0; k < n; ++k) {
        p[k] = eksen(sira_[k], n);
        // A repeated axis would mean that another one is missing, so this check together with the
        // length check makes p a true permutation.
        if (gorulen[p[k]]) throw Hata("Transpose sirasi gecersiz");
        gorulen[p[k]] = true;
      }
    }
    std::array<std::int64_t, kEnCokEksen> adim{}, kadim{};
    std::int64_t s = 1;
    // adim holds the row-major strides of the input, built from the last axis backwards. kadim
    // below is the same list in output order: how far the source moves for one step along each
    // output axis.
    for (int k = n - 1; k >= 0; --k) adim[k] = s, s *= a.b[k];
    Bicim ob;
    for (int k = 0; k < n; ++k) ob.ekle(a.b[p[k]]), kadim[k] = adim[p[k]];
    Tensor& o = c[0];
    o.ayarla(ob, a.tam);
    const auto toplam = ob.boy();
    if (toplam == 0) return;
    std::array<std::int64_t, kEnCokEksen> sayac{};
    std::int64_t kaynak = 0;
    const int son = n - 1;
    // The last output axis is handled by a tight inner loop with a fixed stride. Shape (2,3,4)
    // with perm (0,2,1) has adim (12,4,1), kadim (12,1,4) and output (2,4,3), so the first run
    // reads 0, 4, 8 and the next 1, 5, 9. A tensor without axes becomes a single run of one
    // element.
    const std::int64_t ic = n ? ob[son] : 1, ic_adim = n ? kadim[son] : 0;
    for (std::int64_t h = 0; h < toplam; h += ic) {
      if (a.tam)
        for (std::int64_t j = 0; j < ic; ++j) o.i[h + j] = a.i[kaynak + j * ic_adim];
      else
        for (std::int64_t j = 0; j < ic; ++j) o.f[h + j] = a.f[kaynak + j * ic_adim];
      // Advances the outer axes like an odometer. When an axis is full, its whole travel is taken
      // back from kaynak and the next axis to the left moves on. The last axis is left out because
      // the inner loop has already covered it.
      for (int k = son - 1; k >= 0; --k) {
        kaynak += kadim[k];
        if (++sayac[k] < ob[k]) break;
        kaynak -= kadim[k] * ob[k];
        sayac[k] = 0;
      }
    }
  }

 private:
  std::vector<std::int64_t> sira_;
};

class Dilim : public Islem {  // Slice
 public:
  Dilim(const onnx::Dugum& d, std::int64_t opset)
      : eski_(opset < 10), bas_(oz_tamlar(d, "starts")), son_(oz_tamlar(d, "ends")), eksen_(oz_tamlar(d, "axes")) {}
  void calistir(Girdiler g, Ciktilar c, bool) override {
    const Tensor& a = g[0];
    const int n = a.b.n;
    const std::int64_t *bas = bas_.data(), *son = son_.data(), *ex = eksen_.empty() ? nullptr : eksen_.data(),
                       *adim = nullptr;
    std::int64_t sayi = static_cast<std::int64_t>(bas_.size());
    // Below opset 10 the bounds come from the attributes and the step is 1. From 10 on they are
    // inputs, where axes and steps may be absent.
    if (!eski_) {
      bas = tamlar(g[1]);
      son = tamlar(g[2]);
      sayi = g[1].boy();
      if (g[2].boy() != sayi) throw Hata("Slice girdileri uyusmuyor");
      ex = g.var(3) ? tamlar(g[3]) : nullptr;
      adim = g.var(4) ? tamlar(g[4]) : nullptr;
    }
    std::array<std::int64_t, kEnCokEksen> ilk{}, ad{};
    // Axes that are not named keep their full size, start 0 and step 1.
    Bicim ob = a.b;
    for (int k = 0; k < n; ++k) ilk[k] = 0, ad[k] = 1;
    for (std::int64_t k = 0; k < sayi; ++k) {
      // Without an axes list the k-th start and end belong to axis k.
      const int e = eksen(ex ? ex[k] : k, n);
      const auto d = a.b[e];
      const auto st = adim ? adim[k] : 1;
      if (st == 0) throw Hata("Slice adimi 0");
      auto b = bas[k], s = son[k];
      if (b < 0) b += d;
      if (s < 0) s += d;
      if (st > 0) {
        b = std::clamp<std::int64_t>(b, 0, d);
        s = std::clamp<std::int64_t>(s, 0, d);
        // Rounds up, so a last partial step still counts: start 1, end 6 and step 2 give
        // (6-1+2-1)/2 = 3 elements, at 1, 3 and 5.
        ob[e] = s > b ? (s - b + st - 1) / st : 0;
      } else {
        b = std::clamp<std::int64_t>(b, 0, d - 1);
        // Going backwards, the end is exclusive and may be -1, one place before the first element.
        // With d = 5, start 4, end -6 and step -2, the end becomes -1 and the size is (4+1+2-1)/2
        // = 3, at 4, 2 and 0.
        s = std::clamp<std::int64_t>(s, -1, d - 1);
        ob[e] = b > s ? (b - s - st - 1) / -st : 0;
      }
      ilk[e] = b;
      ad[e] = st;
    }
    Tensor& o = c[0];
    o.ayarla(ob, a.tam);
    const auto toplam = ob.boy();
    if (toplam == 0) return;
    std::array<std::int64_t, kEnCokEksen> adim_k{}, sayac{};
    std::int64_t s = 1, kaynak = 0;
    // kaynak and adim_k must use s before it is multiplied by the axis size. For shape (3,4) with
    // starts (1,3) and steps (1,-1), the strides are (4,-1) and the first element read is 3 + 4 =
    // 7.
    for (int k = n - 1; k >= 0; --k) adim_k[k] = s * ad[k], kaynak += ilk[k] * s, s *= a.b[k];
    for (std::int64_t h = 0; h < toplam; ++h) {
      if (a.tam) o.i[h] = a.i[kaynak];
      else o.f[h] = a.f[kaynak];
      for (int k = n - 1; k >= 0; --k) {
        kaynak += adim_k[k];
        if (++sayac[k] < ob[k]) break;
        kaynak -= adim_k[k] * ob[k];
        sayac[k] = 0;
      }
    }
  }

 private:
  bool eski_;
  std::vector<std::int64_t> bas_, son_, eksen_;
};

// Tensors hold either floats or 64-bit integers, so the target codes collapse into these two
// groups. The constructor rejects other codes, and float to integer drops the fraction.
class Donustur : public Islem {  // Cast
 public:
  explicit Donustur(const onnx::Dugum& d) {
    const auto to = oz_tam(d, "to", 1);
    if (to == 1 || to == 11 || to == 10) tam_ = false;
    else if (to == 6 || to == 7 || to == 9 || to == 2 || to == 3 || to == 5 || to == 12 || to == 13) tam_ = true;
    else throw Hata("Cast turu desteklenmiyor: " + std::to_string(to));
    mantik_ = to == 9;
  }
  void calistir(Girdiler g, Ciktilar c, bool) override {
    const Tensor& a = g[0];
    Tensor& o = c[0];
    o.ayarla(a.b, tam_);
    const auto n = a.boy();
    for (std::int64_t k = 0; k < n; ++k) {
      if (tam_) {
        const auto v = a.tam ? a.i[k] : static_cast<std::int64_t>(a.f[k]);
        // For code 9 the source value is compared with zero before any truncation, so 0.5 gives 1
        // and not 0.
        o.i[k] = mantik_ ? (a.tam ? a.i[k] != 0 : a.f[k] != 0.f) : v;
      } else {
        o.f[k] = a.tam ? static_cast<float>(a.i[k]) : a.f[k];
      }
    }
  }

 private:
  bool tam_ = false, mantik_ = false;
};

class Genislet : public Islem {  // Expand
 public:
  void calistir(Girdiler g, Ciktilar c, bool) override {
    const Tensor& a = g[0];
    const auto* p = tamlar(g[1]);
    Bicim hedef;
    for (std::int64_t k = 0; k < g[1].boy(); ++k) hedef.ekle(p[k]);
    // The requested shape is broadcast with the input instead of being used as it is: input (3,1)
    // with target (2,1,6) gives (2,3,6). Only the input index from gez is used, as the target has
    // no data.
    const Yayin y(a.b, hedef);
    Tensor& o = c[0];
    o.ayarla(y.b, a.tam);
    if (a.tam) y.gez([&](std::int64_t h, std::int64_t ia, std::int64_t) { o.i[h] = a.i[ia]; });
    else y.gez([&](std::int64_t h, std::int64_t ia, std::int64_t) { o.f[h] = a.f[ia]; });
  }
};

enum class Aritmetik { topla, cikar, carp, bol };

class Ikili : public Islem {
 public:
  explicit Ikili(Aritmetik a) : a_(a) {}
  void calistir(Girdiler g, Ciktilar c, bool) override {
    const Tensor& x = g[0];
    const Tensor& y = g[1];
    if (x.tam != y.tam) throw Hata("aritmetik turleri uyusmuyor");
    Tensor& o = c[0];
    if (x.tam) hesapla(x.i, x.b, y.i, y.b, o, true);
    else hesapla(x.f, x.b, y.f, y.b, o, false);
  }

 private:
  template <class T>
  static T uygula(Aritmetik a, T p, T q) {
    switch (a) {
      case Aritmetik::topla: return p + q;
      case Aritmetik::cikar: return p - q;
      case Aritmetik::carp: return p * q;
      case Aritmetik::bol:
        // Integer division by zero is undefined in C++, so it is stopped here; floats follow the
        // usual rules and yield infinity or NaN.
        if constexpr (std::is_integral_v<T>) {
          if (q == 0) throw Hata("tamsayi sifira bolme");
        }
        return p / q;
    }
    return p;
  }
  template <class T>
  void hesapla(const std::vector<T>& x, const Bicim& bx, const std::vector<T>& y, const Bicim& by, Tensor& o,
               bool tam) {
    // Picks the output vector that matches T, so one template body serves both element types.
    auto& ov = [&]() -> std::vector<T>& {
      if constexpr (std::is_same_v<T, float>) return o.f;
      else return o.i;
    }();
    const Aritmetik a = a_;
    if (bx == by) {
      o.ayarla(bx, tam);
      const auto n = bx.boy();
      for (std::int64_t k = 0; k < n; ++k) ov[k] = uygula(a, x[k], y[k]);
      return;
    }
    const Yayin yay(bx, by);
    o.ayarla(yay.b, tam);
    // Shortcut for a single-element right operand, such as a scale factor. It holds only if x
    // already has as many elements as the output; otherwise x is broadcast too and the general
    // walk below is needed.
    if (by.boy() == 1) {
      const T q = y[0];
      const auto n = yay.b.boy();
      if (bx.boy() == n) {
        for (std::int64_t k = 0; k < n; ++k) ov[k] = uygula(a, x[k], q);
        return;
      }
    }
    yay.gez([&](std::int64_t h, std::int64_t i, std::int64_t j) { ov[h] = uygula(a, x[i], y[j]); });
  }

  Aritmetik a_;
};

enum class Tekli { relu, sigmoid, tanh, ozdes, eksi, karekok, us };

class Birli : public Islem {
 public:
  explicit Birli(Tekli t) : t_(t) {}
  void calistir(Girdiler g, Ciktilar c, bool) override {
    const Tensor& a = g[0];
    // Identity is handled before the integer check because it copies either element type, while
    // the remaining functions are defined for floats only.
    if (t_ == Tekli::ozdes) return kopyala(a, c[0]);
    if (a.tam) throw Hata("tamsayi girdi desteklenmiyor");
    Tensor& o = c[0];
    o.ayarla(a.b, false);
    const auto n = a.boy();
    const float* x = a.f.data();
    float* y = o.f.data();
    switch (t_) {
      case Tekli::relu:
        for (std::int64_t k = 0; k < n; ++k) y[k] = x[k] > 0.f ? x[k] : 0.f;
        break;
      case Tekli::sigmoid:
        for (std::int64_t k = 0; k < n; ++k) y[k] = 1.f / (1.f + std::exp(-x[k]));
        break;
      case Tekli::tanh:
        for (std::int64_t k = 0; k < n; ++k) y[k] = std::tanh(x[k]);
        break;
      case Tekli::eksi:
        for (std::int64_t k = 0; k < n; ++k) y[k] = -x[k];
        break;
      case Tekli::karekok:
        for (std::int64_t k = 0; k < n; ++k) y[k] = std::sqrt(x[k]);
        break;
      case Tekli::us:
        for (std::int64_t k = 0; k < n; ++k) y[k] = std::exp(x[k]);
        break;
      case Tekli::ozdes: break;
    }
  }

 private:
  Tekli t_;
};

}  // namespace

// Builds the runtime tensor from a decoded one. The reader reduces its supported types to f32 or
// i64 and checks the element count against the shape, so a single comparison decides which vector
// to take.
Tensor tensor_yap(const onnx::Tensor& t) {
  Tensor o;
  Bicim b;
  for (auto d : t.boyut) b.ekle(d);
  const bool tam = t.tur != static_cast<int>(onnx::Tur::f32);
  o.ayarla(b, tam);
  if (tam) o.i = t.i;
  else o.f = t.f;
  return o;
}

// Maps the operator name to an object. Attributes are read in the constructors, so a bad one
// throws here; an unknown name gives nullptr instead, which the caller has to test.
std::unique_ptr<Islem> bicim_islemi(const onnx::Dugum& d, std::int64_t opset) {
  const auto& op = d.op;
  if (op == "Constant") return std::make_unique<Sabit>(d);
  if (op == "ConstantOfShape") return std::make_unique<SabitBicim>(d);
  if (op == "Shape") return std::make_unique<Sekil>(d);
  if (op == "Gather") return std::make_unique<Topla>(d);
  if (op == "Unsqueeze") return std::make_unique<EksenDegistir>(d, true);
  if (op == "Squeeze") return std::make_unique<EksenDegistir>(d, false);
  if (op == "Concat") return std::make_unique<Birlestir>(d);
  if (op == "Reshape") return std::make_unique<YenidenBicim>(d);
  if (op == "Flatten") return std::make_unique<Duzlestir>(d);
  if (op == "Transpose") return std::make_unique<Devrik>(d);
  if (op == "Slice") return std::make_unique<Dilim>(d, opset);
  if (op == "Cast") return std::make_unique<Donustur>(d);
  if (op == "Expand") return std::make_unique<Genislet>();
  if (op == "Add") return std::make_unique<Ikili>(Aritmetik::topla);
  if (op == "Sub") return std::make_unique<Ikili>(Aritmetik::cikar);
  if (op == "Mul") return std::make_unique<Ikili>(Aritmetik::carp);
  if (op == "Div") return std::make_unique<Ikili>(Aritmetik::bol);
  if (op == "Relu") return std::make_unique<Birli>(Tekli::relu);
  if (op == "Sigmoid") return std::make_unique<Birli>(Tekli::sigmoid);
  if (op == "Tanh") return std::make_unique<Birli>(Tekli::tanh);
  // Dropout passes its first input through unchanged, the same as Identity.
  if (op == "Identity" || op == "Dropout") return std::make_unique<Birli>(Tekli::ozdes);
  if (op == "Neg") return std::make_unique<Birli>(Tekli::eksi);
  if (op == "Sqrt") return std::make_unique<Birli>(Tekli::karekok);
  if (op == "Exp") return std::make_unique<Birli>(Tekli::us);
  return nullptr;
}

}  // namespace gurultu::motor
