// The network operators: padding, convolutions, normalisation, matrix products
// and the recurrent layer; and the operator factory.
#include <algorithm>
#include <cmath>

#include "cekirdek.hpp"
#include "islemler_ortak.hpp"

namespace gurultu::motor {

namespace {

// The time axis of the networks' tensors: [N, C, T, F].
constexpr int kZaman = 2;

// Streams a causal padding: the frames a whole-sequence run pads in before the
// first frame come, one frame at a time, from the frames before.
class ZamanGecmisi {
 public:
  // Clearing the flag is enough: the old frames stay in the buffer, but the next `uygula` neither
  // reads them nor compares shapes with them before overwriting them.
  void sifirla() { dolu_ = false; }
  // `t` is [N, C, p + T, F] with its first p frames padded; they are replaced by
  // the last p frames of the previous call (kept as padded on the first call).
  void uygula(Tensor& t, std::int64_t p) {
    if (t.b.n != 4) throw Hata("akista yalniz 4 boyutlu dolgu");
    Bicim hb = t.b;
    hb[kZaman] = p;
    const auto T = t.b[kZaman], F = t.b[3], kume = t.b[0] * t.b[1];
    if (dolu_) {
      // A change of batch, channel, width or padding between frames would make the offsets below
      // point at the wrong data, so it is an error until `sifirla` is called.
      if (!(gecmis_.b == hb)) throw Hata("akista bicim degisti");
      for (std::int64_t k = 0; k < kume; ++k)
        std::copy_n(gecmis_.f.begin() + k * p * F, p * F, t.f.begin() + k * T * F);
    }
    // The history is saved after the old one was copied in, and this order matters when a call
    // brings fewer than p new frames. With p = 2 and one new frame x, t becomes [h0, h1, x] and
    // [h1, x] is kept; saving first would keep a padded frame in place of h1.
    gecmis_.ayarla(hb, false);
    for (std::int64_t k = 0; k < kume; ++k)
      std::copy_n(t.f.begin() + (k * T + T - p) * F, p * F, gecmis_.f.begin() + k * p * F);
    dolu_ = true;
  }

 private:
  // Last p frames of the previous call, as [N, C, p, F]; meaningful only while `dolu_` is set.
  Tensor gecmis_;
  bool dolu_ = false;
};

// Fills the whole output with the pad value, then copies over it the block of the input that
// survives. In streaming, the leading time frames are afterwards replaced through `ZamanGecmisi`,
// so the pad value shows there only on the first call after a reset.
class Dolgu : public Islem {  // Pad, constant mode
 public:
  Dolgu(const onnx::Dugum& d, std::int64_t opset)
      : eski_(opset < 11), dolgular_(oz_tamlar(d, "pads")), deger_(oz_kesir(d, "value", 0.f)) {
    const auto kip = oz_metin(d, "mode", "constant");
    if (kip != "constant") throw Hata("Pad kipi desteklenmiyor: " + kip);
  }
  bool durumlu() const override { return true; }
  void sifirla() override { gecmis_.sifirla(); }

  void calistir(Girdiler g, Ciktilar c, bool akis) override {
    const Tensor& a = g[0];
    const int n = a.b.n;
    const std::int64_t* p = dolgular_.data();
    std::int64_t np = static_cast<std::int64_t>(dolgular_.size());
    float deger = deger_;
    // Before opset 11 the pads and the value are attributes, read once in the constructor; from 11
    // on they are inputs 1 and 2 and are read on every run. The value input is optional and falls
    // back to `deger_`.
    if (!eski_) {
      p = tamlar(g[1]);
      np = g[1].boy();
      if (g.var(2)) deger = g[2].tam ? static_cast<float>(g[2].i[0]) : g[2].f[0];
    }
    // Pads hold all the leading amounts first and then all the trailing ones, so axis k uses p[k]
    // and p[n + k].
    if (np != 2 * n) throw Hata("Pad dolgulari uyusmuyor");
    if (a.tam) throw Hata("Pad tamsayi girdi desteklenmiyor");
    Bicim ob = a.b;
    for (int k = 0; k < n; ++k) {
      ob[k] = a.b[k] + p[k] + p[n + k];
      if (ob[k] < 0) throw Hata("Pad eksi boyut");
    }
    Tensor& o = c[0];
    o.ayarla(ob, false);
    std::fill(o.f.begin(), o.f.end(), deger);
    // Copy the part of the input that lands inside the output.
    std::array<std::int64_t, kEnCokEksen> bas{}, boy{}, sa{}, so{};
    std::int64_t s1 = 1, s2 = 1, ka = 0, ko = 0;
    bool bos = false;
    for (int k = n - 1; k >= 0; --k) {
      // Negative pads crop. An axis of 5 with pads -1 and 2 gives an output of 6: `bas` is 1,
      // `son` is min(5, 6 + 1) = 5, so input 1..4 goes to output 0..3 and the last two places keep
      // the pad value.
      bas[k] = std::max<std::int64_t>(0, -p[k]);
      const auto son = std::min(a.b[k], ob[k] - p[k]);
      boy[k] = son - bas[k];
      if (boy[k] <= 0) bos = true;
      sa[k] = s1;
      so[k] = s2;
      ka += bas[k] * s1;
      ko += (bas[k] + p[k]) * s2;
      s1 *= a.b[k];
      s2 *= ob[k];
    }
    // Walks the block as an odometer: the last axis is copied as one run, and the counters step
    // through the outer axes. An axis that wraps takes back its full travel from both offsets
    // before the next outer axis moves. An empty block is skipped, leaving only the fill.
    if (!bos && n > 0) {
      std::array<std::int64_t, kEnCokEksen> sayac{};
      const int son = n - 1;
      for (;;) {
        std::copy_n(a.f.begin() + ka, boy[son], o.f.begin() + ko);
        int k = son - 1;
        for (; k >= 0; --k) {
          ka += sa[k];
          ko += so[k];
          if (++sayac[k] < boy[k]) break;
          ka -= sa[k] * boy[k];
          ko -= so[k] * boy[k];
          sayac[k] = 0;
        }
        if (k < 0) break;
      }
    }
    if (akis && n == 4 && (p[kZaman] != 0 || p[n + kZaman] != 0)) {
      // Trailing time padding stands for frames that have not arrived yet, and a negative leading
      // pad would drop frames from each call, so neither can be streamed. Padding on the other
      // axes needs no history and is already done above.
      if (p[kZaman] < 0 || p[n + kZaman] != 0) throw Hata("akista ileriye bakan dolgu desteklenmiyor");
      gecmis_.uygula(o, p[kZaman]);
    }
  }

 private:
  bool eski_;
  std::vector<std::int64_t> dolgular_;
  float deger_;
  ZamanGecmisi gecmis_;
};

// Settings shared by Conv and ConvTranspose, checked when the node is built so that an unsupported
// model fails before it runs. A missing attribute keeps the default given here; one with the wrong
// number of values, such as a 1-D kernel's, is an error.
struct Konv2 {
  std::int64_t grup = 1;
  std::array<std::int64_t, 4> dolgu{};  // top, left, bottom, right
  std::array<std::int64_t, 2> adim{1, 1}, genisleme{1, 1}, cikti_dolgu{0, 0};

  Konv2(const onnx::Dugum& d, bool ters) {
    grup = oz_tam(d, "group", 1);
    const auto otomatik = oz_metin(d, "auto_pad", "NOTSET");
    if (otomatik != "NOTSET") throw Hata(d.op + " auto_pad desteklenmiyor");
    auto al = [&](const char* ad, auto& hedef) {
      const auto v = oz_tamlar(d, ad);
      if (v.empty()) return;
      if (v.size() != hedef.size()) throw Hata(d.op + " yalniz iki boyutlu: " + ad);
      std::copy(v.begin(), v.end(), hedef.begin());
    };
    al("pads", dolgu);
    al("strides", adim);
    al("dilations", genisleme);
    if (ters) {
      al("output_padding", cikti_dolgu);
      if (d.bul("output_shape")) throw Hata("ConvTranspose output_shape desteklenmiyor");
    }
    if (grup < 1 || adim[0] < 1 || adim[1] < 1 || genisleme[0] < 1 || genisleme[1] < 1)
      throw Hata(d.op + " ayarlari gecersiz");
  }
};

// Shapes a convolution's output [N, M, Ho, Wo] and starts it at the bias.
void konv_cikti(Girdiler g, Tensor& o, const char* op, std::int64_t N, std::int64_t M, std::int64_t Ho,
                std::int64_t Wo) {
  if (Ho < 0 || Wo < 0) throw Hata(std::string(op) + " cikti boyu eksi");
  Bicim ob;
  ob.n = 4;
  ob[0] = N, ob[1] = M, ob[2] = Ho, ob[3] = Wo;
  o.ayarla(ob, false);
  const float* b = g.var(2) ? g[2].f.data() : nullptr;
  if (b && g[2].boy() != M) throw Hata(std::string(op) + " sapmasi uyusmuyor");
  for (std::int64_t n = 0; n < N; ++n)
    for (std::int64_t m = 0; m < M; ++m) std::fill_n(o.f.data() + (n * M + m) * Ho * Wo, Ho * Wo, b ? b[m] : 0.f);
}

// [lo, hi) of outputs o with 0 <= o*adim + kayma < n.
inline void aralik(std::int64_t kayma, std::int64_t adim, std::int64_t n, std::int64_t cikti, std::int64_t& lo,
                   std::int64_t& hi) {
  // Rounds up for the lower bound and down for the upper one. With kayma -2, adim 2 and n 5 the
  // outputs are [1, 4), which read positions 0, 2 and 4.
  lo = kayma >= 0 ? 0 : (-kayma + adim - 1) / adim;
  // The test for n - kayma <= 0 is needed because integer division rounds toward zero: with n 3,
  // kayma 4 and adim 3 the quotient would be -2 / 3 = 0, and one output would be let in wrongly.
  hi = n - kayma <= 0 ? 0 : (n - 1 - kayma) / adim + 1;
  hi = std::min(hi, cikti);
  if (hi < lo) hi = lo;
}

// Adds one kernel weight at a time across whole output rows instead of summing a window per
// output. Padding is never stored for this: `aralik` leaves out the outputs whose read would fall
// in it, since a zero adds nothing. The exception is top padding in streaming, which becomes real
// rows holding the previous frames.
class Evrisim : public Islem {  // Conv, 2-D
 public:
  explicit Evrisim(const onnx::Dugum& d) : k_(d, false) {}
  bool durumlu() const override { return k_.dolgu[0] > 0; }
  void sifirla() override { gecmis_.sifirla(); }

  void calistir(Girdiler g, Ciktilar c, bool akis) override {
    const Tensor* x = &g[0];
    const Tensor& w = g[1];
    if (x->b.n != 4 || w.b.n != 4 || x->tam || w.tam) throw Hata("Conv yalniz iki boyutlu float");
    // A local copy, because streaming sets the top padding to zero for this run while `k_` must
    // keep it for the next frame.
    auto dolgu = k_.dolgu;
    if (akis && dolgu[0] > 0) {
      if (dolgu[2] != 0) throw Hata("akista ileriye bakan dolgu desteklenmiyor");
      Bicim pb = x->b;
      pb[kZaman] += dolgu[0];
      dolu_.ayarla(pb, false);
      const auto T = x->b[kZaman], F = x->b[3], p = dolgu[0];
      for (std::int64_t k = 0; k < x->b[0] * x->b[1]; ++k) {
        // The buffer is reused between calls and still holds the previous frame, so its leading
        // rows have to be zeroed: on the first call `uygula` keeps them as they are.
        std::fill_n(dolu_.f.begin() + k * (T + p) * F, p * F, 0.f);
        std::copy_n(x->f.begin() + k * T * F, T * F, dolu_.f.begin() + (k * (T + p) + p) * F);
      }
      gecmis_.uygula(dolu_, p);
      x = &dolu_;
      // The padding is now part of the input, so counting it again would make the output too tall.
      // With 2 rows of padding, a kernel height of 3 and one new frame, H is 3 and Ho is (3 + 0 -
      // 2 - 1) / 1 + 1 = 1: one frame in, one frame out.
      dolgu[0] = 0;
    }
    const auto N = x->b[0], C = x->b[1], H = x->b[2], W = x->b[3];
    const auto M = w.b[0], Cg = w.b[1], kH = w.b[2], kW = w.b[3], G = k_.grup;
    if (C != Cg * G || M % G) throw Hata("Conv kanallari uyusmuyor");
    const auto Mg = M / G;
    const auto Ho = (H + dolgu[0] + dolgu[2] - k_.genisleme[0] * (kH - 1) - 1) / k_.adim[0] + 1;
    // The division drops a last window that does not fit. For W 32, padding 1 on both sides,
    // kernel 3 and stride 2 this is (32 + 2 - 2 - 1) / 2 + 1 = 16.
    const auto Wo = (W + dolgu[1] + dolgu[3] - k_.genisleme[1] * (kW - 1) - 1) / k_.adim[1] + 1;
    Tensor& o = c[0];
    konv_cikti(g, o, "Conv", N, M, Ho, Wo);
    const auto sh = k_.adim[0], sw = k_.adim[1], dh = k_.genisleme[0], dw = k_.genisleme[1];
    const bool noktasal = kH == 1 && kW == 1 && sh == 1 && sw == 1 && dolgu == std::array<std::int64_t, 4>{};
    for (std::int64_t n = 0; n < N; ++n)
      for (std::int64_t m = 0; m < M; ++m) {
        float* op = o.f.data() + (n * M + m) * Ho * Wo;
        const auto grp = m / Mg;
        // An output channel sees only the input channels of its own group. With 4 inputs, 6
        // outputs and 2 groups, `Mg` is 3 and `Cg` is 2, so output 4 is in group 1 and reads
        // inputs 2 and 3.
        const float* giris = x->f.data() + (n * C + grp * Cg) * H * W;
        if (noktasal) {
          // A 1x1 convolution is a matrix product over all positions at once.
          for (std::int64_t ci = 0; ci < Cg; ++ci) cekirdek::axpy(op, giris + ci * H * W, w.f[m * Cg + ci], H * W);
          continue;
        }
        for (std::int64_t ci = 0; ci < Cg; ++ci) {
          const float* ip = giris + ci * H * W;
          const float* wp = w.f.data() + ((m * Cg + ci) * kH) * kW;
          for (std::int64_t kh = 0; kh < kH; ++kh) {
            std::int64_t h0, h1;
            aralik(kh * dh - dolgu[0], sh, H, Ho, h0, h1);
            for (std::int64_t kw = 0; kw < kW; ++kw) {
              const float wv = wp[kh * kW + kw];
              std::int64_t w0, w1;
              const auto kay = kw * dw - dolgu[1];
              aralik(kay, sw, W, Wo, w0, w1);
              for (std::int64_t oh = h0; oh < h1; ++oh) {
                // `kay` can be negative, which puts `satir` before the start of the row; only
                // offsets from `w0` on may be read. With kay -1 and stride 1, `w0` is 1 and
                // satir[1] is column 0.
                const float* satir = ip + (oh * sh + kh * dh - dolgu[0]) * W + kay;
                float* hedef = op + oh * Wo;
                if (sw == 1)
                  cekirdek::axpy(hedef + w0, satir + w0, wv, w1 - w0);
                else
                  for (std::int64_t ow = w0; ow < w1; ++ow) hedef[ow] += wv * satir[ow * sw];
              }
            }
          }
        }
      }
  }

 private:
  Konv2 k_;
  Tensor dolu_;
  ZamanGecmisi gecmis_;
};

// Spreads each input value over the output, the reverse of `Evrisim`: the loops run over input
// positions and add into the output position each one reaches. The weights are laid out [C, M /
// group, kH, kW], so the input channel comes first.
class TersEvrisim : public Islem {  // ConvTranspose, 2-D
 public:
  explicit TersEvrisim(const onnx::Dugum& d) : k_(d, true) {}
  void calistir(Girdiler g, Ciktilar c, bool akis) override {
    const Tensor& x = g[0];
    const Tensor& w = g[1];
    if (x.b.n != 4 || w.b.n != 4 || x.tam || w.tam) throw Hata("ConvTranspose yalniz iki boyutlu float");
    const auto N = x.b[0], C = x.b[1], H = x.b[2], W = x.b[3];
    const auto Mg = w.b[1], kH = w.b[2], kW = w.b[3], G = k_.grup;
    if (w.b[0] != C || C % G) throw Hata("ConvTranspose kanallari uyusmuyor");
    const auto Cg = C / G, M = Mg * G;
    const auto& d = k_.dolgu;
    const auto sh = k_.adim[0], sw = k_.adim[1], dh = k_.genisleme[0], dw = k_.genisleme[1];
    if (akis && (kH > 1 || sh > 1) && (d[0] != dh * (kH - 1) || d[2] != dh * (kH - 1) || sh != 1))
      throw Hata("akista zamanda genisleyen ConvTranspose desteklenmiyor");
    const auto Ho = sh * (H - 1) + k_.cikti_dolgu[0] + (kH - 1) * dh + 1 - d[0] - d[2];
    // For W 4, stride 2, kernel 3, padding 1 on both sides and output padding 1 this is 6 + 1 + 2
    // + 1 - 1 - 1 = 8, twice the input width.
    const auto Wo = sw * (W - 1) + k_.cikti_dolgu[1] + (kW - 1) * dw + 1 - d[1] - d[3];
    Tensor& o = c[0];
    konv_cikti(g, o, "ConvTranspose", N, M, Ho, Wo);
    for (std::int64_t n = 0; n < N; ++n)
      for (std::int64_t ci = 0; ci < C; ++ci) {
        const auto grp = ci / Cg;
        const float* ip = x.f.data() + (n * C + ci) * H * W;
        for (std::int64_t mo = 0; mo < Mg; ++mo) {
          const auto m = grp * Mg + mo;
          float* op = o.f.data() + (n * M + m) * Ho * Wo;
          const float* wp = w.f.data() + ((ci * Mg + mo) * kH) * kW;
          for (std::int64_t kh = 0; kh < kH; ++kh)
            for (std::int64_t ih = 0; ih < H; ++ih) {
              const auto oh = ih * sh - d[0] + kh * dh;
              if (oh < 0 || oh >= Ho) continue;
              for (std::int64_t kw = 0; kw < kW; ++kw) {
                const float wv = wp[kh * kW + kw];
                const auto kay = kw * dw - d[1];
                // iw with 0 <= iw*sw + kay < Wo
                std::int64_t w0, w1;
                // The roles are swapped against Conv: the range is over input columns, bounded by
                // where they land in the output. With kay -1, stride 2, Wo 8 and W 4 it is [1, 4),
                // which lands on columns 1, 3 and 5; input 0 would land on -1.
                aralik(kay, sw, Wo, W, w0, w1);
                float* hedef = op + oh * Wo + kay;
                const float* kaynak = ip + ih * W;
                if (sw == 1)
                  cekirdek::axpy(hedef + w0, kaynak + w0, wv, w1 - w0);
                else
                  for (std::int64_t iw = w0; iw < w1; ++iw) hedef[iw * sw] += wv * kaynak[iw];
              }
            }
        }
      }
  }

 private:
  Konv2 k_;
};

class ToplulukNorm : public Islem {  // BatchNormalization, inference form
 public:
  explicit ToplulukNorm(const onnx::Dugum& d) : eps_(oz_kesir(d, "epsilon", 1e-5f)) {}
  void calistir(Girdiler g, Ciktilar c, bool) override {
    const Tensor& x = g[0];
    const auto &s = g[1].f, &b = g[2].f, &ort = g[3].f, &var = g[4].f;
    if (x.b.n < 2 || x.tam) throw Hata("BatchNormalization girdisi gecersiz");
    // Elements per channel, whatever axes follow the first two. The max keeps an empty batch or
    // channel axis from dividing by zero.
    const auto N = x.b[0], C = x.b[1], ic = x.boy() / std::max<std::int64_t>(1, N * C);
    for (const auto* v : {&s, &b, &ort, &var})
      if (static_cast<std::int64_t>(v->size()) != C) throw Hata("BatchNormalization kanallari uyusmuyor");
    Tensor& o = c[0];
    o.ayarla(x.b, false);
    for (std::int64_t n = 0; n < N; ++n)
      for (std::int64_t k = 0; k < C; ++k) {
        // Folds the mean, variance, scale and shift into one factor and one offset per channel.
        // With scale 2, variance 4, mean 3 and shift 1 (epsilon aside) the factor is 1 and the
        // offset -2, so 5 becomes 3, the same as (5 - 3) / 2 * 2 + 1.
        const float a = s[k] / std::sqrt(var[k] + eps_), kay = b[k] - ort[k] * a;
        const float* xp = x.f.data() + (n * C + k) * ic;
        float* op = o.f.data() + (n * C + k) * ic;
        for (std::int64_t j = 0; j < ic; ++j) op[j] = xp[j] * a + kay;
      }
  }

 private:
  float eps_;
};

class MatrisCarp : public Islem {  // MatMul, numpy rules
 public:
  void calistir(Girdiler g, Ciktilar c, bool) override {
    const Tensor& a = g[0];
    const Tensor& b = g[1];
    if (a.tam || b.tam || a.b.n < 1 || b.b.n < 1) throw Hata("MatMul girdisi gecersiz");
    Bicim ab = a.b, bb = b.b;
    const bool a1 = ab.n == 1, b1 = bb.n == 1;
    // A 1-D operand becomes a row on the left or a column on the right, and the axis added here is
    // left out of the output shape again below.
    if (a1) ab.n = 2, ab[1] = ab[0], ab[0] = 1;
    if (b1) bb.n = 2, bb[1] = 1;
    const auto M = ab[ab.n - 2], K = ab[ab.n - 1], N = bb[bb.n - 1];
    if (bb[bb.n - 2] != K) throw Hata("MatMul boyutlari uyusmuyor: " + a.b.metin() + " " + b.b.metin());
    Bicim ya = ab, yb = bb;
    ya.n -= 2;
    yb.n -= 2;
    // Only the leading axes broadcast; the last two are the matrices. [2, 1, 3, 4] times [5, 4, 6]
    // has batch axes [2, 5] and gives [2, 5, 3, 6].
    const Yayin y(ya, yb);
    Bicim ob = y.b;
    if (!a1) ob.ekle(M);
    if (!b1) ob.ekle(N);
    Tensor& o = c[0];
    o.ayarla(ob, false);
    std::fill(o.f.begin(), o.f.end(), 0.f);
    y.gez([&](std::int64_t h, std::int64_t ia, std::int64_t ib) {
      const float* ap = a.f.data() + ia * M * K;
      const float* bp = b.f.data() + ib * K * N;
      float* op = o.f.data() + h * M * N;
      // Goes row by row through b rather than down its columns, so the inner loop works on
      // consecutive memory. It accumulates, which is why the output is zeroed first.
      for (std::int64_t i = 0; i < M; ++i)
        for (std::int64_t k = 0; k < K; ++k) {
          const float av = ap[i * K + k];
          const float* br = bp + k * N;
          float* orow = op + i * N;
          cekirdek::axpy(orow, br, av, N);
        }
    });
  }
};

// Computes alfa * A * B + beta * C on plain matrices, either of which may be read transposed
// through its indices, without a copy.
class Gemm : public Islem {
 public:
  explicit Gemm(const onnx::Dugum& d)
      : alfa_(oz_kesir(d, "alpha", 1.f)), beta_(oz_kesir(d, "beta", 1.f)), ta_(oz_tam(d, "transA", 0) != 0),
        tb_(oz_tam(d, "transB", 0) != 0) {}
  void calistir(Girdiler g, Ciktilar c, bool) override {
    const Tensor& a = g[0];
    const Tensor& b = g[1];
    if (a.b.n != 2 || b.b.n != 2 || a.tam || b.tam) throw Hata("Gemm girdisi gecersiz");
    const auto M = ta_ ? a.b[1] : a.b[0], K = ta_ ? a.b[0] : a.b[1];
    const auto N = tb_ ? b.b[0] : b.b[1];
    if ((tb_ ? b.b[1] : b.b[0]) != K) throw Hata("Gemm boyutlari uyusmuyor");
    Bicim ob;
    ob.ekle(M);
    ob.ekle(N);
    Tensor& o = c[0];
    o.ayarla(ob, false);
    for (std::int64_t i = 0; i < M; ++i)
      for (std::int64_t j = 0; j < N; ++j) {
        float s = 0;
        for (std::int64_t k = 0; k < K; ++k)
          s += (ta_ ? a.f[k * M + i] : a.f[i * K + k]) * (tb_ ? b.f[j * K + k] : b.f[k * N + j]);
        o.f[i * N + j] = alfa_ * s;
      }
    if (g.var(2) && beta_ != 0.f) {
      const Tensor& cc = g[2];
      const auto& cb = cc.b;
      // C may be a scalar, [N], [1, N], [M, 1] or [M, N]. An axis of size 1 is held at index 0 in
      // the sum below, so [M, 1] adds one value per row and [N] one per column.
      const auto cm = cb.n == 2 ? cb[0] : 1, cn = cb.n >= 1 ? cb[cb.n - 1] : 1;
      if ((cm != 1 && cm != M) || (cn != 1 && cn != N)) throw Hata("Gemm C uyusmuyor");
      for (std::int64_t i = 0; i < M; ++i)
        for (std::int64_t j = 0; j < N; ++j) o.f[i * N + j] += beta_ * cc.f[(cm == 1 ? 0 : i) * cn + (cn == 1 ? 0 : j)];
    }
  }

 private:
  float alfa_, beta_;
  bool ta_, tb_;
};

// Einsum with explicit or implicit output, one or two operands, no ellipsis.
class Einsum : public Islem {
 public:
  explicit Einsum(const onnx::Dugum& d) {
    const auto e = oz_metin(d, "equation", "");
    std::string sol, sag;
    const auto ok = e.find("->");
    sol = e.substr(0, ok);
    if (e.find('.') != std::string::npos) throw Hata("Einsum uc noktalari desteklenmiyor");
    std::string parca;
    for (char ch : sol) {
      if (ch == ' ') continue;
      if (ch == ',') {
        terimler_.push_back(parca);
        parca.clear();
      } else {
        parca += ch;
      }
    }
    terimler_.push_back(parca);
    if (terimler_.size() > 2) throw Hata("Einsum en cok iki terim");
    if (ok != std::string::npos) {
      for (char ch : e.substr(ok + 2))
        if (ch != ' ') cikti_ += ch;
    } else {
      // Without "->" the output is made of the letters that occur exactly once over all terms, in
      // character order: "ij,jk" gives "ik", and j is summed.
      for (char ch = 'A'; ch <= 'z'; ++ch) {
        int say = 0;
        for (const auto& t : terimler_) say += static_cast<int>(std::count(t.begin(), t.end(), ch));
        if (say == 1) cikti_ += ch;
      }
    }
    for (const auto& t : terimler_)
      for (char ch : t)
        if (harfler_.find(ch) == std::string::npos) harfler_ += ch;
    for (char ch : cikti_)
      if (harfler_.find(ch) == std::string::npos) throw Hata("Einsum ciktisinda bilinmeyen harf");
    // Output letters first (in output order), then the summed ones.
    std::string sira = cikti_;
    for (char ch : harfler_)
      if (sira.find(ch) == std::string::npos) sira += ch;
    // Putting the output letters first lets an index below cikti_.size() mean "kept" and the rest
    // mean "summed". For "bij,jk->bik" the order becomes "bikj". `calistir` relies on this.
    harfler_ = sira;
    // The per-letter arrays in `calistir` have 16 places.
    if (harfler_.size() > 16) throw Hata("Einsum cok harfli");
  }

  void calistir(Girdiler g, Ciktilar c, bool) override {
    const int nt = static_cast<int>(terimler_.size());
    const int nh = static_cast<int>(harfler_.size()), no = static_cast<int>(cikti_.size());
    std::array<std::int64_t, 16> boy{}, s0{}, s1{}, so{};
    boy.fill(-1);
    for (int t = 0; t < nt; ++t) {
      const Tensor& x = g[t];
      if (x.tam || x.b.n != static_cast<int>(terimler_[t].size())) throw Hata("Einsum girdisi uyusmuyor");
      std::int64_t s = 1;
      for (int k = x.b.n - 1; k >= 0; --k) {
        const int h = static_cast<int>(harfler_.find(terimler_[t][k]));
        if (boy[h] >= 0 && boy[h] != x.b[k]) throw Hata("Einsum boyutlari uyusmuyor");
        boy[h] = x.b[k];
        (t == 0 ? s0 : s1)[h] += s;
        s *= x.b[k];
      }
    }
    Bicim ob;
    for (int k = 0; k < no; ++k) ob.ekle(boy[k]);
    std::int64_t s = 1;
    for (int k = no - 1; k >= 0; --k) so[k] = s, s *= boy[k];
    Tensor& o = c[0];
    o.ayarla(ob, false);
    std::fill(o.f.begin(), o.f.end(), 0.f);
    for (int k = 0; k < nh; ++k)
      if (boy[k] == 0) return;
    const float* a = g[0].f.data();
    const float* b = nt == 2 ? g[1].f.data() : nullptr;
    // The innermost loop runs over the last letter: a summed one when there is one.
    const int ic = nh - 1;
    const auto ni = boy[ic], ia = s0[ic], ib = s1[ic], io = so[ic];
    std::array<std::int64_t, 16> sayac{};
    std::int64_t pa = 0, pb = 0, po = 0;
    for (;;) {
      // If the last letter is summed, the whole inner run falls on one output element and is
      // gathered in a local first. Otherwise every letter is kept, and each step writes its own
      // element.
      if (ic >= no) {
        float t = 0;
        if (b)
          for (std::int64_t j = 0; j < ni; ++j) t += a[pa + j * ia] * b[pb + j * ib];
        else
          for (std::int64_t j = 0; j < ni; ++j) t += a[pa + j * ia];
        o.f[po] += t;
      } else if (b) {
        for (std::int64_t j = 0; j < ni; ++j) o.f[po + j * io] += a[pa + j * ia] * b[pb + j * ib];
      } else {
        for (std::int64_t j = 0; j < ni; ++j) o.f[po + j * io] += a[pa + j * ia];
      }
      int k = ic - 1;
      for (; k >= 0; --k) {
        pa += s0[k];
        pb += s1[k];
        // Summed letters do not move the output position, so later passes add to the same
        // elements.
        po += k < no ? so[k] : 0;
        if (++sayac[k] < boy[k]) break;
        pa -= s0[k] * boy[k];
        pb -= s1[k] * boy[k];
        po -= (k < no ? so[k] : 0) * boy[k];
        sayac[k] = 0;
      }
      if (k < 0) break;
    }
  }

 private:
  std::vector<std::string> terimler_;
  std::string cikti_, harfler_;
};

// GRU, forward direction, gates in ONNX order (update, reset, hidden).
class Gru : public Islem {
 public:
  explicit Gru(const onnx::Dugum& d)
      : H_(oz_tam(d, "hidden_size", 0)), onceden_sifirla_(oz_tam(d, "linear_before_reset", 0) != 0) {
    if (oz_metin(d, "direction", "forward") != "forward") throw Hata("GRU yalniz ileri yonlu");
    if (oz_tam(d, "layout", 0) != 0) throw Hata("GRU layout desteklenmiyor");
    if (d.bul("clip")) throw Hata("GRU clip desteklenmiyor");
    // Naming the activations is rejected even when they are the defaults; sigmoid and tanh are
    // fixed in `calistir`.
    if (d.bul("activations")) throw Hata("GRU etkinlestirmeleri desteklenmiyor");
  }
  bool durumlu() const override { return true; }
  void sifirla() override { durum_var_ = false; }

  void hazirla(Girdiler g) override {
    // Weights transposed so each product walks the output rows in the inner loop.
    if (g.var(1)) devir(g[1], Wt_);
    if (g.var(2)) devir(g[2], Rt_);
  }

  void calistir(Girdiler g, Ciktilar c, bool akis) override {
    const Tensor& x = g[0];
    const Tensor& W = g[1];
    const Tensor& R = g[2];
    if (x.b.n != 3 || x.tam) throw Hata("GRU girdisi gecersiz");
    // Without a hidden_size attribute H_ is 0, and the size is taken from the recurrence weights.
    const auto T = x.b[0], B = x.b[1], I = x.b[2], H = H_ ? H_ : R.b[2];
    if (W.b.n != 3 || W.b[0] != 1 || W.b[1] != 3 * H || W.b[2] != I || R.b[1] != 3 * H || R.b[2] != H)
      throw Hata("GRU agirliklari uyusmuyor");
    if (g.var(4)) throw Hata("GRU sequence_lens desteklenmiyor");
    // Covers weights that were not handed to `hazirla`; the transposed copies then serve later
    // runs too.
    if (Wt_.empty()) devir(W, Wt_);
    if (Rt_.empty()) devir(R, Rt_);
    const float* bias = g.var(3) ? g[3].f.data() : nullptr;
    if (bias && g[3].boy() != 6 * H) throw Hata("GRU sapmasi uyusmuyor");

    Bicim hb;
    hb.n = 2;
    hb[0] = B, hb[1] = H;
    // The state is kept only when streaming with an unchanged batch and size. In every other case
    // it starts from the optional initial state or zeros, and so does the first call after
    // `sifirla`.
    if (!akis || !durum_var_ || !(h_.b == hb)) {
      h_.ayarla(hb, false);
      if (g.var(5)) {
        if (g[5].boy() != B * H) throw Hata("GRU ilk durumu uyusmuyor");
        std::copy_n(g[5].f.begin(), B * H, h_.f.begin());
      } else {
        std::fill(h_.f.begin(), h_.f.end(), 0.f);
      }
      durum_var_ = true;
    }
    gx_.resize(static_cast<std::size_t>(3 * H));
    gh_.resize(static_cast<std::size_t>(3 * H));
    rh_.resize(static_cast<std::size_t>(H));

    Tensor* Y = c.var(0) ? &c[0] : nullptr;
    if (Y) {
      Bicim yb;
      yb.n = 4;
      yb[0] = T, yb[1] = 1, yb[2] = B, yb[3] = H;
      Y->ayarla(yb, false);
    }
    for (std::int64_t t = 0; t < T; ++t)
      for (std::int64_t n = 0; n < B; ++n) {
        float* h = h_.f.data() + n * H;
        const float* xt = x.f.data() + (t * B + n) * I;
        carp(Wt_.data(), xt, I, 3 * H, bias, gx_.data());
        if (onceden_sifirla_) {
          // The six bias blocks are three for the input products followed by three for the state
          // products, so the state's part starts at 3 * H.
          carp(Rt_.data(), h, H, 3 * H, bias ? bias + 3 * H : nullptr, gh_.data());
          for (std::int64_t k = 0; k < H; ++k) {
            const float z = isaret(gx_[k] + gh_[k]);
            const float r = isaret(gx_[H + k] + gh_[H + k]);
            // With linear_before_reset the reset gate scales the finished product, bias included,
            // so one product serves all three gates.
            const float nn = std::tanh(gx_[2 * H + k] + r * gh_[2 * H + k]);
            rh_[k] = (1.f - z) * nn + z * h[k];
          }
        } else {
          // Reset gate applied to the state before its product.
          carp(Rt_.data(), h, H, 2 * H, bias ? bias + 3 * H : nullptr, gh_.data(), 3 * H);
          // `rh_` holds the gated state for now. `h` itself has to stay untouched, because the
          // blend below still needs the old value.
          for (std::int64_t k = 0; k < H; ++k) rh_[k] = isaret(gx_[H + k] + gh_[H + k]) * h[k];
          carp_kaymali(Rt_.data(), rh_.data(), H, 3 * H, 2 * H, bias ? bias + 5 * H : nullptr, gh_.data() + 2 * H);
          for (std::int64_t k = 0; k < H; ++k) {
            const float z = isaret(gx_[k] + gh_[k]);
            const float nn = std::tanh(gx_[2 * H + k] + gh_[2 * H + k]);
            // A large z keeps the old state: with z 0.75, old value 0.4 and candidate -0.4 the
            // result is -0.1 + 0.3 = 0.2.
            rh_[k] = (1.f - z) * nn + z * h[k];
          }
        }
        std::copy_n(rh_.begin(), H, h);
        if (Y) std::copy_n(h, H, Y->f.begin() + (t * B + n) * H);
      }
    if (c.var(1)) {
      Bicim sb;
      sb.n = 3;
      sb[0] = 1, sb[1] = B, sb[2] = H;
      c[1].ayarla(sb, false);
      // After the loop `h_` is the state of the last step, which is what the second output asks
      // for; the first output has every step.
      std::copy(h_.f.begin(), h_.f.end(), c[1].f.begin());
    }
  }

 private:
  static float isaret(float v) { return 1.f / (1.f + std::exp(-v)); }
  // [1, rows, cols] -> cols x rows.
  static void devir(const Tensor& w, std::vector<float>& o) {
    const auto r = w.b[1], k = w.b[2];
    o.resize(static_cast<std::size_t>(r * k));
    for (std::int64_t i = 0; i < r; ++i)
      for (std::int64_t j = 0; j < k; ++j) o[j * r + i] = w.f[i * k + j];
  }
  // out[0..rows) = bias + Wt^T x, for the first `rows` of `satir` columns.
  static void carp(const float* wt, const float* x, std::int64_t n, std::int64_t rows, const float* bias, float* out,
                   std::int64_t satir = -1) {
    // By default a row of `wt` is as long as the output; a larger `satir` uses only the leading
    // part of each row.
    if (satir < 0) satir = rows;
    for (std::int64_t r = 0; r < rows; ++r) out[r] = bias ? bias[r] : 0.f;
    for (std::int64_t j = 0; j < n; ++j) cekirdek::axpy(out, wt + j * satir, x[j], rows);
  }
  static void carp_kaymali(const float* wt, const float* x, std::int64_t n, std::int64_t satir, std::int64_t kayma,
                           const float* bias, float* out) {
    // Takes the tail of each row, from `kayma` on: the GRU passes 3 * H and 2 * H and gets the H
    // hidden-gate rows.
    const std::int64_t rows = satir - kayma;
    for (std::int64_t r = 0; r < rows; ++r) out[r] = bias ? bias[r] : 0.f;
    for (std::int64_t j = 0; j < n; ++j) cekirdek::axpy(out, wt + j * satir + kayma, x[j], rows);
  }

  std::int64_t H_;
  bool onceden_sifirla_;
  std::vector<float> Wt_, Rt_, gx_, gh_, rh_;
  Tensor h_;
  bool durum_var_ = false;
};

}  // namespace

// Returns null for an operator it does not know, so `islem_yap` can name it in the error. An
// unsupported setting of a known operator throws from that operator's constructor instead.
std::unique_ptr<Islem> ag_islemi(const onnx::Dugum& d, std::int64_t opset) {
  const auto& op = d.op;
  if (op == "Pad") return std::make_unique<Dolgu>(d, opset);
  if (op == "Conv") return std::make_unique<Evrisim>(d);
  if (op == "ConvTranspose") return std::make_unique<TersEvrisim>(d);
  if (op == "BatchNormalization") return std::make_unique<ToplulukNorm>(d);
  if (op == "MatMul") return std::make_unique<MatrisCarp>();
  if (op == "Gemm") return std::make_unique<Gemm>(d);
  if (op == "Einsum") return std::make_unique<Einsum>(d);
  if (op == "GRU") return std::make_unique<Gru>(d);
  return nullptr;
}

std::unique_ptr<Islem> islem_yap(const onnx::Dugum& d, std::int64_t opset) {
  // An empty domain and "ai.onnx" both mean the standard operator set. Operators of other domains
  // are refused even if their name matches one here, since they may mean something else.
  if (!d.alan.empty() && d.alan != "ai.onnx") throw Hata("desteklenmeyen islem: " + d.alan + "." + d.op);
  if (auto i = bicim_islemi(d, opset)) return i;
  if (auto i = ag_islemi(d, opset)) return i;
  throw Hata("desteklenmeyen islem: " + d.op);
}

}  // namespace gurultu::motor
