// The runner against a model of the published architecture with random
// weights (made at build time by model_uret.py with torch): each network
// streamed frame by frame equals the whole-sequence run and torch's output
// (over 3 s of frames), and the whole runner equals an independent NumPy
// evaluation of the model's signal processing over 10 s of audio, and
// allocates nothing once warm.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "../../ortak/tests/ayirma_sayaci.hpp"
#include "cizge.hpp"
#include "gurultu.hpp"

namespace {

using gurultu::motor::Bicim;
using gurultu::motor::Cizge;
using gurultu::motor::Tensor;

const std::string kDizin = QUVANA_GURULTU_MODEL_DIZINI;

// A file that cannot be opened yields an empty string, so a missing file surfaces later as a size
// mismatch or a refused model.
std::string dosya(const std::string& ad) {
  std::ifstream f(kDizin + "/" + ad, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// The reference arrays by name, read when first asked for.
class Referans {
 public:
  // Each line of the shape list is a name followed by its axes: "a 1 4 96" gives a the shape
  // [1,4,96]. Only shapes are read here; the elements wait for the first lookup.
  Referans() {
    std::istringstream satirlar(dosya("shapes.txt"));
    std::string satir;
    while (std::getline(satirlar, satir)) {
      std::istringstream s(satir);
      std::string ad;
      s >> ad;
      Bicim b;
      std::int64_t d;
      while (s >> d) b.ekle(d);
      bicimler_[ad] = b;
    }
  }
  // The returned reference outlives the lock because std::map never moves its nodes, so later
  // lookups that insert other arrays leave it valid. A name absent from the shape list throws from
  // at().
  const Tensor& operator[](const std::string& ad) const {
    std::lock_guard k(mu_);
    auto it = diziler_.find(ad);
    if (it != diziler_.end()) return it->second;
    Tensor& t = diziler_[ad];
    t.ayarla(bicimler_.at(ad), false);
    const auto bayt = dosya(ad + ".f32");
    // The file holds bare 4-byte floats with no header, so its size must match the shape exactly.
    // On a mismatch the test is marked failed and the copy is skipped, which avoids reading past
    // the data.
    EXPECT_EQ(bayt.size(), t.f.size() * 4) << ad;
    if (bayt.size() == t.f.size() * 4) std::memcpy(t.f.data(), bayt.data(), bayt.size());
    return t;
  }

 private:
  std::map<std::string, Bicim> bicimler_;
  mutable std::map<std::string, Tensor> diziler_;
  mutable std::mutex mu_;
};

const Referans& referans() {
  static const Referans r;
  return r;
}

std::string ag(const std::string& ad) {
  // The networks inside the generated archive, as the archive reader finds them.
  const auto arsiv = dosya("model.tar.gz");
  auto m = gurultu::arsiv_oku({reinterpret_cast<const std::uint8_t*>(arsiv.data()), arsiv.size()});
  // A refused archive makes this throw, as the variant then holds the error text.
  const auto& model = std::get<gurultu::Model>(m);
  return ad == "enc" ? model.enc : ad == "erb_dec" ? model.erb_dec : model.df_dec;
}

std::unique_ptr<Cizge> kur(const std::string& ad) {
  auto r = Cizge::kur(ag(ad));
  // gtest's fatal assertions need a void function, so the failure is recorded here and a null
  // pointer returned; the caller must check it before use.
  if (auto* h = std::get_if<std::string>(&r)) ADD_FAILURE() << ad << ": " << *h;
  return std::holds_alternative<std::string>(r) ? nullptr : std::move(std::get<0>(r));
}

// Frames t0..t0+n of a reference array along its time axis.
void kareler(const Tensor& kaynak, int eksen, std::int64_t t0, std::int64_t n, Tensor& hedef) {
  Bicim b = kaynak.b;
  b[eksen] = n;
  hedef.ayarla(b, false);
  // The array is treated as dis blocks of T frames with ic values each. For shape [1,2,300,32] and
  // axis 2, dis is 2 and ic is 32, so frame 5 of the second block starts at (300 + 5) * 32 = 9760.
  std::int64_t dis = 1, ic = 1;
  for (int k = 0; k < eksen; ++k) dis *= kaynak.b[k];
  for (int k = eksen + 1; k < kaynak.b.n; ++k) ic *= kaynak.b[k];
  const auto T = kaynak.b[eksen];
  for (std::int64_t a = 0; a < dis; ++a)
    std::copy_n(kaynak.f.begin() + (a * T + t0) * ic, n * ic, hedef.f.begin() + a * n * ic);
}

// Largest difference in any one frame.
float en_buyuk_fark(const Tensor& a, const Tensor& b) {
  EXPECT_EQ(a.b.metin(), b.b.metin());
  // Differing shapes return infinity, so the caller's limit fails too and the loop never indexes
  // past the smaller array.
  if (!(a.b == b.b)) return INFINITY;
  float m = 0;
  for (std::size_t k = 0; k < a.f.size(); ++k) m = std::max(m, std::abs(a.f[k] - b.f[k]));
  return m;
}

// Allowed difference from torch per frame. The local SNR is a sigmoid scaled to
// 50 dB, behind a layer the generator made steep to spread the estimate over
// every stage: 1e-4 of that range.
float sinir(const std::string& ad) { return ad == "net_lsnr" ? 50 * 1e-4f : 1e-4f; }

// The position in each list is the index passed to giris() or cikis(), so the entries must follow
// the order of the graph's own inputs and outputs.
struct AgDurumu {
  const char* ad;
  std::vector<std::pair<const char*, int>> girisler;   // reference name, time axis
  std::vector<std::pair<const char*, int>> cikislar;
};

// The decoders are fed the reference encoder outputs, not those computed here, so an error in one
// network does not spread into the results of the next.
const AgDurumu kAglar[] = {
    {"enc",
     {{"net_feat_erb", 2}, {"net_feat_spec", 2}},
     {{"net_e0", 2}, {"net_e1", 2}, {"net_e2", 2}, {"net_e3", 2}, {"net_emb", 1}, {"net_c0", 2}, {"net_lsnr", 1}}},
    {"erb_dec", {{"net_emb", 1}, {"net_e3", 2}, {"net_e2", 2}, {"net_e1", 2}, {"net_e0", 2}}, {{"net_m", 2}}},
    {"df_dec", {{"net_emb", 1}, {"net_c0", 2}}, {{"net_coefs", 1}}},
};

}  // namespace

TEST(GurultuCikarim, EachNetworkStreamedEqualsTheWholeSequenceAndTorch) {
  const auto& r = referans();
  for (const auto& d : kAglar) {
    SCOPED_TRACE(d.ad);
    // Two separate instances are needed: one sees the whole sequence in a single run, the other
    // carries state from frame to frame.
    auto butun = kur(d.ad);
    auto akis = kur(d.ad);
    ASSERT_TRUE(butun && akis);
    ASSERT_EQ(butun->giris_sayisi(), d.girisler.size());
    for (std::size_t k = 0; k < d.girisler.size(); ++k) butun->giris(static_cast<int>(k)) = r[d.girisler[k].first];
    auto h = butun->calistir();
    ASSERT_FALSE(h) << *h;
    for (std::size_t k = 0; k < d.cikislar.size(); ++k)
      EXPECT_LE(en_buyuk_fark(butun->cikis(static_cast<int>(k)), r[d.cikislar[k].first]), sinir(d.cikislar[k].first))
          << d.cikislar[k].first;

    // Streaming is switched on before the first run, so the state starts with frame 0.
    akis->akis(true);
    const auto T = r[d.cikislar[0].first].b[d.cikislar[0].second];
    Tensor beklenen;
    float en_kotu_torch = 0, en_kotu_butun = 0;
    for (std::int64_t t = 0; t < T; ++t) {
      for (std::size_t k = 0; k < d.girisler.size(); ++k)
        kareler(r[d.girisler[k].first], d.girisler[k].second, t, 1, akis->giris(static_cast<int>(k)));
      h = akis->calistir();
      ASSERT_FALSE(h) << *h;
      for (std::size_t k = 0; k < d.cikislar.size(); ++k) {
        kareler(r[d.cikislar[k].first], d.cikislar[k].second, t, 1, beklenen);
        // Differences are rescaled so that one limit fits all outputs: 0.004 on net_lsnr becomes
        // 0.004 / 0.005 * 1e-4 = 8e-5 and passes under 1e-4.
        en_kotu_torch = std::max(en_kotu_torch, en_buyuk_fark(akis->cikis(static_cast<int>(k)), beklenen) /
                                                    sinir(d.cikislar[k].first) * 1e-4f);
        kareler(butun->cikis(static_cast<int>(k)), d.cikislar[k].second, t, 1, beklenen);
        // Here both sides come from the same engine, so the difference is taken unscaled and held
        // to a limit a hundred times tighter.
        en_kotu_butun = std::max(en_kotu_butun, en_buyuk_fark(akis->cikis(static_cast<int>(k)), beklenen));
      }
    }
    EXPECT_LE(en_kotu_torch, 1e-4f);
    EXPECT_LE(en_kotu_butun, 1e-6f);
  }
}

TEST(GurultuCikarim, TheRunnerMatchesTheReferenceHopByHopOverTenSeconds) {
  const auto arsiv = dosya("model.tar.gz");
  auto r = gurultu::kur({reinterpret_cast<const std::uint8_t*>(arsiv.data()), arsiv.size()}, gurultu::Ayarlar{});
  ASSERT_TRUE(std::holds_alternative<std::unique_ptr<gurultu::Gurultu>>(r)) << std::get<std::string>(r);
  auto& runner = *std::get<std::unique_ptr<gurultu::Gurultu>>(r);
  ASSERT_EQ(runner.hop(), 480u);
  const auto& giris = referans()["ses_giris"];
  const auto& beklenen = referans()["ses_cikis"];
  std::vector<float> kare(480);
  float en_kotu = 0;
  std::int64_t en_kotu_kare = -1;
  // Only full hops are processed; a remainder shorter than 480 samples is left out. The runner
  // keeps its state across the loop, so an early error can show up in later hops as well.
  for (std::int64_t t = 0; t + 480 <= giris.boy(); t += 480) {
    auto h = runner.isle(std::span(giris.f).subspan(t, 480), kare);
    ASSERT_FALSE(h) << *h;
    for (int k = 0; k < 480; ++k) {
      const float f = std::abs(kare[k] - beklenen.f[t + k]);
      // The worst hop is remembered so that a failure message can point to where the outputs part.
      if (f > en_kotu) en_kotu = f, en_kotu_kare = t / 480;
    }
  }
  EXPECT_LE(en_kotu, 1e-4f) << "hop " << en_kotu_kare;

  // Warmed up, a hop allocates nothing.
  ayirma::ayrilan = 0;
  ayirma::hepsi = true;
  // The first 100 hops are replayed on a runner whose state has already moved on, so the output
  // would not match the reference and only the returned error is checked.
  for (std::int64_t t = 0; t + 480 <= 100 * 480; t += 480) ASSERT_FALSE(runner.isle(std::span(giris.f).subspan(t, 480), kare));
  ayirma::hepsi = false;
  EXPECT_EQ(ayirma::ayrilan.load(), 0u);
}

TEST(GurultuCikarim, OperatorFormsTheNetworksDoNotUseMatchTheirReferences) {
  const auto& r = referans();
  // Each name selects a one-operator model and its arrays by prefix: conv reads islem_conv.onnx,
  // islem_conv_giris0 and islem_conv_cikis. A new case needs all of these files and its shape
  // lines.
  for (const char* ad : {"conv", "conv_nedensel", "tconv", "bn", "gemm", "matmul", "einsum", "slice", "expand", "pad",
                         "gather", "flatten", "gru"}) {
    SCOPED_TRACE(ad);
    const std::string on = std::string("islem_") + ad;
    auto k = Cizge::kur(dosya(on + ".onnx"));
    ASSERT_TRUE(std::holds_alternative<std::unique_ptr<Cizge>>(k)) << std::get<std::string>(k);
    auto& c = *std::get<std::unique_ptr<Cizge>>(k);
    for (std::size_t g = 0; g < c.giris_sayisi(); ++g)
      c.giris(static_cast<int>(g)) = r[on + "_giris" + std::to_string(g)];
    auto h = c.calistir();
    ASSERT_FALSE(h) << *h;
    // Only the first output of each model is compared.
    EXPECT_LE(en_buyuk_fark(c.cikis(0), r[on + "_cikis"]), 1e-4f);
  }
}

TEST(GurultuCikarim, ACausalPaddingInsideAConvolutionStreams) {
  const auto& r = referans();
  auto k = Cizge::kur(dosya("islem_conv_nedensel.onnx"));
  ASSERT_TRUE(std::holds_alternative<std::unique_ptr<Cizge>>(k)) << std::get<std::string>(k);
  auto& c = *std::get<std::unique_ptr<Cizge>>(k);
  c.akis(true);
  const Tensor& giris = r["islem_conv_nedensel_giris0"];
  Tensor beklenen;
  // Axis 2 is time. Causal padding means no output frame depends on later input, so every
  // single-frame run can be checked against the same frame of the whole-sequence reference.
  for (std::int64_t t = 0; t < giris.b[2]; ++t) {
    kareler(giris, 2, t, 1, c.giris(0));
    auto h = c.calistir();
    ASSERT_FALSE(h) << *h;
    kareler(r["islem_conv_nedensel_cikis"], 2, t, 1, beklenen);
    EXPECT_LE(en_buyuk_fark(c.cikis(0), beklenen), 1e-4f) << "frame " << t;
  }
}

TEST(GurultuCikarim, AnOperatorTheEngineLacksIsRefusedByName) {
  // The refusal must come while the graph is being built, before any input is set or run, and the
  // message has to name the operator.
  auto k = Cizge::kur(dosya("islem_desteksiz.onnx"));
  ASSERT_TRUE(std::holds_alternative<std::string>(k));
  EXPECT_EQ(std::get<std::string>(k), "desteklenmeyen islem: Cos");
}
