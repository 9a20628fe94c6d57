/*
 * Cleans a stream hop by hop with an encoder and two decoder networks. dfn_kur checks the
 * settings, builds the networks and tries them on one hop before handing out the object. In isle a
 * hop becomes a spectrum stored in two rings: y_ receives the band gains, while x_ stays noisy for
 * the deep filter and for mixing. The encoder's lsnr output decides which decoders run, and
 * synthesis returns samples. Rings, networks and transform carry state between calls, so hops must
 * come in order and a new stream needs sifirla.
 */
#include "dfn.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

#include "cizge.hpp"
#include "spektrum.hpp"

namespace gurultu {

namespace {

using motor::Cizge;
using motor::Tensor;

// Returns nothing on success and error text otherwise. The whole value must be a number: "0.99x"
// is refused.
std::optional<std::string> oku_sayi(const std::map<std::string, std::string>& b, const char* ad, float& v) {
  auto it = b.find(ad);
  if (it == b.end()) return std::string("yok: ") + ad;
  auto [son, hata] = std::from_chars(it->second.data(), it->second.data() + it->second.size(), v);
  if (hata != std::errc{} || son != it->second.data() + it->second.size()) return std::string("okunamadi: ") + ad;
  return std::nullopt;
}

// Runs a network; on success copies nothing, the caller reads the outputs.
std::variant<std::unique_ptr<Cizge>, std::string> ag_kur(const std::string& bayt, const char* ad, std::size_t girdi,
                                                         std::size_t cikti) {
  auto r = Cizge::kur(bayt);
  if (auto* h = std::get_if<std::string>(&r)) return std::string(ad) + ": " + *h;
  auto& c = std::get<std::unique_ptr<Cizge>>(r);
  // The input count must match exactly because isle fills that many; extra outputs do no harm.
  if (c->giris_sayisi() != girdi || c->cikis_sayisi() < cikti)
    return std::string(ad) + ": beklenmeyen girdi/cikti sayisi";
  c->akis(true);
  // c is a reference into r, so the move has to be written out; a unique_ptr cannot be copied.
  return std::move(c);
}

void bicim_ver(Tensor& t, std::initializer_list<std::int64_t> d) {
  motor::Bicim b;
  for (auto v : d) b.ekle(v);
  t.ayarla(b, false);
}


class Dfn : public Gurultu {
 public:
  // dfn_kur fills this by position, so the order of the fields matters.
  struct Boyut {
    std::size_t sr, fft, hop, nb_erb, nb_df, df_order, df_lookahead, conv_lookahead, min_nb_erb;
    float alfa;
  };

  Dfn(const Boyut& b, const Ayarlar& a, std::unique_ptr<Cizge> enc, std::unique_ptr<Cizge> erb,
      std::unique_ptr<Cizge> df)
      : b_(b), ayar_(a), enc_(std::move(enc)), erb_(std::move(erb)), df_(std::move(df)), F_(b.fft / 2 + 1) {
    ileri_bakis_ = std::max(b.conv_lookahead, b.df_lookahead);
    // Long enough that slot df_order - 1 lies conv_lookahead hops behind the newest: with an order
    // of 5 and a look-ahead of 2 there are 7 slots, and slot 4 is two behind slot 6.
    ny_ = b.df_order + b.conv_lookahead;
    nx_ = std::max(b.df_order, ileri_bakis_);
    // The sign does not matter. A limit of 100 dB or more means none, nearly 0 dB means
    // pass-through, and 20 dB gives a noisy share of 0.1.
    const float sinir = std::abs(a.zayiflatma_siniri_db);
    if (sinir >= 100.f) sinir_ = std::nullopt;
    else if (sinir < 0.01f) sinir_ = 1.f;
    else sinir_ = std::pow(10.f, -sinir / 20.f);
    y_.resize(ny_ * F_);
    x_.resize(nx_ * F_);
    spec_.resize(F_);
    cikan_.resize(F_);
    erb_ozellik_.resize(b.nb_erb);
    df_ozellik_.resize(b.nb_df);
    sifir_maske_.assign(b.nb_erb, 0.f);
    // isle picks outputs by their place in this list: 4 is emb, 5 is c0 and 6 is lsnr.
    for (const char* ad : {"e0", "e1", "e2", "e3", "emb", "c0", "lsnr"}) enc_cikis_.push_back(enc_->cikis_no(ad));
    // Also creates the spectrum and feature objects, which isle uses without a check.
    sifirla();
  }

  std::size_t hop() const override { return b_.hop; }
  // sinir_ keeps the value the constructor derived, so a new attenuation limit does not take
  // effect through this call.
  void ayar_degistir(const Ayarlar& a) { ayar_ = a; }

  // Everything back to the start of a stream.
  void sifirla() {
    spektrum_ = std::make_unique<Spektrum>(b_.fft, b_.hop);
    ozellik_ = std::make_unique<Ozellikler>(erb_genislikleri(b_.sr, b_.fft, b_.nb_erb, b_.min_nb_erb), b_.nb_df, b_.alfa);
    enc_->sifirla();
    erb_->sifirla();
    df_->sifirla();
    std::fill(y_.begin(), y_.end(), Karmasik{});
    std::fill(x_.begin(), x_.end(), Karmasik{});
    y_bas_ = x_bas_ = 0;
    atla_ = 0;
  }

  // Has to pass before the first isle, which uses these numbers as indices; -1 stands for a
  // missing output.
  std::optional<std::string> enc_kontrol() const {
    for (std::size_t k = 0; k < enc_cikis_.size(); ++k)
      if (enc_cikis_[k] < 0) return std::string("enc.onnx ciktisi yok: ") + std::to_string(k);
    return std::nullopt;
  }

  std::optional<std::string> isle(std::span<const float> giris, std::span<float> cikis) override {
    if (giris.size() != b_.hop || cikis.size() != b_.hop) return std::string("hop boyu yanlis");
    float enerji = 0;
    for (float v : giris) enerji += v * v;
    // Digital silence: after five quiet hops nothing is analysed.
    if (enerji / static_cast<float>(b_.hop) < 1e-7f) ++atla_;
    else atla_ = 0;
    // While hops are skipped, the rings and networks stand still; a louder hop sets the counter
    // back to 0 and processing resumes from the kept state.
    if (atla_ > 5) {
      std::fill(cikis.begin(), cikis.end(), 0.f);
      return std::nullopt;
    }
    // Moving the start by one turns the oldest slot into the newest. With 7 slots and a start
    // going from 0 to 1, yk(6) is slot 0, which is then overwritten.
    y_bas_ = (y_bas_ + 1) % ny_;
    x_bas_ = (x_bas_ + 1) % nx_;
    spektrum_->analiz(giris, spec_);
    std::copy(spec_.begin(), spec_.end(), yk(ny_ - 1));
    std::copy(spec_.begin(), spec_.end(), xk(nx_ - 1));
    // The exact comparison works because the constructor stores the literal 1 for this case.
    if (sinir_ && *sinir_ == 1.f) {
      std::copy(giris.begin(), giris.end(), cikis.begin());
      return std::nullopt;
    }

    // Features of the newest frame and the encoder.
    ozellik_->erb_ozellik(spec_, erb_ozellik_);
    ozellik_->karmasik_ozellik(std::span(spec_).first(b_.nb_df), df_ozellik_);
    Tensor& fe = enc_->giris(0);
    bicim_ver(fe, {1, 1, 1, static_cast<std::int64_t>(b_.nb_erb)});
    std::copy(erb_ozellik_.begin(), erb_ozellik_.end(), fe.f.begin());
    Tensor& fs = enc_->giris(1);
    bicim_ver(fs, {1, 2, 1, static_cast<std::int64_t>(b_.nb_df)});
    // The tensor holds two channels one after the other: nb_df real parts, then nb_df imaginary
    // parts.
    for (std::size_t k = 0; k < b_.nb_df; ++k) fs.f[k] = df_ozellik_[k].real(), fs.f[b_.nb_df + k] = df_ozellik_[k].imag();
    if (auto h = enc_->calistir()) return "enc.onnx: " + *h;
    const Tensor& lsnr_t = enc_->cikis(enc_cikis_[6]);
    if (lsnr_t.boy() < 1 || lsnr_t.tam) return std::string("enc.onnx: lsnr bos");
    const float lsnr = lsnr_t.f[0];

    // Stages by the local SNR: noise only -> zero gains; clean -> untouched;
    // a little noise -> gains only; else gains and the deep filter.
    const bool sifir = lsnr < ayar_.min_db_esik;
    // With thresholds of -10, 30 and 20, for example, an lsnr of 25 gets gains only, 10 gets gains
    // and deep filter, and 35 gets neither.
    const bool kazanc = !sifir && lsnr <= ayar_.max_db_erb_esik;
    const bool derin = kazanc && lsnr <= ayar_.max_db_df_esik;

    const float* maske = nullptr;
    if (kazanc) {
      static constexpr int kErbGirdi[] = {4, 3, 2, 1, 0};  // emb, e3, e2, e1, e0
      // The decoder takes the encoder's outputs deepest first, so the order of this table must
      // match its inputs.
      for (int k = 0; k < 5; ++k) motor::kopyala(enc_->cikis(enc_cikis_[kErbGirdi[k]]), erb_->giris(k));
      if (auto h = erb_->calistir()) return "erb_dec.onnx: " + *h;
      const Tensor& m = erb_->cikis(0);
      // The gains are read through a bare pointer below, so their number must be exact.
      if (m.tam || m.boy() != static_cast<std::int64_t>(b_.nb_erb)) return std::string("erb_dec.onnx: maske boyu yanlis");
      maske = m.f.data();
    } else if (sifir) {
      maske = sifir_maske_.data();
    }
    const float* katsayi = nullptr;
    if (derin) {
      motor::kopyala(enc_->cikis(enc_cikis_[4]), df_->giris(0));
      motor::kopyala(enc_->cikis(enc_cikis_[5]), df_->giris(1));
      if (auto h = df_->calistir()) return "df_dec.onnx: " + *h;
      const Tensor& c = df_->cikis(0);
      if (c.tam || c.boy() != static_cast<std::int64_t>(b_.nb_df * b_.df_order * 2))
        return std::string("df_dec.onnx: katsayi boyu yanlis");
      katsayi = c.f.data();
    }

    // The frame `conv_lookahead` hops back gets the gains.
    Karmasik* hedef = yk(b_.df_order - 1);
    if (maske) {
      // The gains change the ring slot itself. Each later hop moves that spectrum one slot down,
      // so it does not get gains twice.
      ozellik_->maske(std::span(hedef, F_), std::span(maske, b_.nb_erb));
      atla_ = 0;
    } else {
      ++atla_;
    }
    std::copy(hedef, hedef + F_, cikan_.begin());
    if (katsayi) {
      // Deep filter over the oldest df_order frames of the noisy spectra, lowest bins only.
      std::fill_n(cikan_.begin(), b_.nb_df, Karmasik{});
      // Replaces the lowest nb_df bins by a weighted sum over time; the bins above keep the result
      // of the gains.
      for (std::size_t o = 0; o < b_.df_order; ++o) {
        const Karmasik* s = xk(o);
        for (std::size_t f = 0; f < b_.nb_df; ++f) {
          // Coefficients are complex pairs grouped by bin: with an order of 5, bin 2 and frame 3
          // start at (2 * 5 + 3) * 2 = 26.
          const float* k = katsayi + (f * b_.df_order + o) * 2;
          cikan_[f] += s[f] * Karmasik(k[0], k[1]);
        }
      }
    }
    // The noisy spectrum ileri_bakis_ hops behind the newest: with 5 slots and a look-ahead of 2
    // this is slot 2, two behind slot 4.
    const Karmasik* gurultulu = xk(nx_ - ileri_bakis_ - 1);
    if (kazanc && ayar_.son_suzgec) son_suzgec(gurultulu);
    if (sinir_) {
      const float l = *sinir_;
      // A share of 0.1 keeps the noisy signal at -20 dB even in bins whose gain is zero.
      for (std::size_t f = 0; f < F_; ++f) cikan_[f] = cikan_[f] * (1.f - l) + gurultulu[f] * l;
    }
    spektrum_->sentez(cikan_, cikis);
    return std::nullopt;
  }

 private:
  // Slot 0 is the oldest spectrum and the highest slot the newest. The pointer is good until the
  // next hop moves the start.
  Karmasik* yk(std::size_t k) { return y_.data() + ((y_bas_ + k) % ny_) * F_; }
  Karmasik* xk(std::size_t k) { return x_.data() + ((x_bas_ + k) % nx_) * F_; }

  void son_suzgec(const Karmasik* gurultulu) {
    const float beta = ayar_.son_suzgec_beta, eps = 1e-12f;
    for (std::size_t f = 0; f < F_; ++f) {
      // The lower bound keeps the divisions below away from zero, and the upper one treats a bin
      // that grew as untouched.
      const float g = std::clamp(std::abs(cikan_[f]) / (std::abs(gurultulu[f]) + eps), eps, 1.f);
      const float gs = g * std::sin(g * std::numbers::pi_v<float> / 2.f);
      const float r = g / gs;
      // At g = 1 the factor is 1. At g = 0.5 r * r is 2, so a beta of 0.02 gives 1.02 / 1.04 =
      // 0.98: weak bins are pushed down a little further.
      cikan_[f] *= ((1.f + beta) * g / (1.f + beta * r * r)) / g;
    }
  }

  Boyut b_;
  Ayarlar ayar_;
  std::unique_ptr<Cizge> enc_, erb_, df_;
  std::size_t F_, ileri_bakis_ = 0, ny_ = 0, nx_ = 0, y_bas_ = 0, x_bas_ = 0, atla_ = 0;
  // Share of the noisy spectrum mixed into the output; empty means no mixing.
  std::optional<float> sinir_;
  std::unique_ptr<Spektrum> spektrum_;
  std::unique_ptr<Ozellikler> ozellik_;
  std::vector<Karmasik> y_, x_, spec_, cikan_, df_ozellik_;
  std::vector<float> erb_ozellik_, sifir_maske_;
  std::vector<int> enc_cikis_;
};

}  // namespace

std::variant<std::unique_ptr<Gurultu>, std::string> dfn_kur(const Model& m, const Ayarlar& ayar) {
  if (ayar.kanal != 1) return "yalniz tek kanal destekleniyor: " + std::to_string(ayar.kanal);
  if (ayar.maske_azaltma < 0 || ayar.maske_azaltma > 2) return std::string("maske azaltma kipi gecersiz");
  const auto df = ini_bolumu(m.config, "df");
  const auto ag = ini_bolumu(m.config, "deepfilternet");
  const auto egitim = ini_bolumu(m.config, "train");
  if (auto tur = egitim.find("model"); tur != egitim.end() && tur->second != "deepfilternet3")
    return "desteklenmeyen model turu: " + tur->second;
  // The last three fields are placeholders, filled from the configuration below.
  Dfn::Boyut b{m.sr, m.fft_size, m.hop_size, m.nb_erb, m.nb_df, m.df_order, m.df_lookahead, 0, 0, 0};
  float v = 0;
  if (auto h = oku_sayi(df, "min_nb_erb_freqs", v)) return "config.ini [df] " + *h;
  b.min_nb_erb = static_cast<std::size_t>(v);
  if (auto h = oku_sayi(ag, "conv_lookahead", v)) return "config.ini [deepfilternet] " + *h;
  b.conv_lookahead = static_cast<std::size_t>(v);
  // An empty result means success, so norm_alpha wins when present and norm_tau is the fallback.
  if (!oku_sayi(df, "norm_alpha", v)) {
    b.alfa = v;
  } else {
    if (auto h = oku_sayi(df, "norm_tau", v)) return "config.ini [df] " + *h;
    b.alfa = norm_alfa(b.sr, b.hop, v);
  }
  // These bounds keep the ring sizes small and the deep filter inside the spectrum. The negated
  // form of the alfa test also refuses NaN.
  if (b.nb_erb < 2 || b.nb_df < 2 || b.nb_df > b.fft / 2 + 1 || b.df_order < 1 || b.min_nb_erb < 1 ||
      b.conv_lookahead > 64 || b.df_lookahead > 64 || b.df_order > 64 || !(b.alfa > 0.f && b.alfa < 1.f))
    return std::string("config.ini ayarlari gecersiz");

  auto enc = ag_kur(m.enc, "enc.onnx", 2, 7);
  if (auto* h = std::get_if<std::string>(&enc)) return *h;
  auto erb = ag_kur(m.erb_dec, "erb_dec.onnx", 5, 1);
  if (auto* h = std::get_if<std::string>(&erb)) return *h;
  auto dfd = ag_kur(m.df_dec, "df_dec.onnx", 2, 1);
  if (auto* h = std::get_if<std::string>(&dfd)) return *h;

  std::unique_ptr<Dfn> r;
  try {
    r = std::make_unique<Dfn>(b, ayar, std::move(std::get<0>(enc)), std::move(std::get<0>(erb)),
                              std::move(std::get<0>(dfd)));
  } catch (const std::exception& e) {
    return std::string(e.what());
  }
  // Must come before the trial hop, which already indexes the encoder's outputs.
  if (auto h = r->enc_kontrol()) return *h;
  // One hop through all three networks checks their shapes and sizes every
  // buffer; the stream then starts afresh.
  Ayarlar deneme = ayar;
  // Thresholds this wide let any ordinary lsnr select both decoders.
  deneme.min_db_esik = -1e9f;
  deneme.max_db_erb_esik = deneme.max_db_df_esik = 1e9f;
  {
    Dfn& d = *r;
    // The constant 0.01 has a mean square of 1e-4, far above the 1e-7 silence limit.
    std::vector<float> giris(b.hop, 0.01f), cikis(b.hop);
    const Ayarlar asil = ayar;
    d.ayar_degistir(deneme);
    auto h = d.isle(giris, cikis);
    // The caller's thresholds are put back, then sifirla removes the trial hop from the rings and
    // networks; without it the first real hops would carry its traces.
    d.ayar_degistir(asil);
    if (h) return *h;
    d.sifirla();
  }
  return std::unique_ptr<Gurultu>(std::move(r));
}

}  // namespace gurultu
