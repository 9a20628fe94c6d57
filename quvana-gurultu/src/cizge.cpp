/*
 * Builds a runnable network from ONNX bytes and runs its steps in file order. Set-up gives each
 * named value a slot in one vector, links the steps to those slots by pointer, and computes at
 * once what depends on constants alone. A run then walks the remaining steps, each reading slots
 * that earlier steps or the caller filled. The vector must not be resized after linking, or the
 * pointers would dangle.
 */
#include "cizge.hpp"

#include <unordered_map>

#include "onnx_okuyucu.hpp"

namespace gurultu::motor {

std::variant<std::unique_ptr<Cizge>, std::string> Cizge::kur(std::string_view onnx_bayt) {
  auto okunan = onnx::oku(onnx_bayt);
  if (auto* h = std::get_if<std::string>(&okunan)) return *h;
  const auto& og = std::get<onnx::Cizge>(okunan);

  auto c = std::unique_ptr<Cizge>(new Cizge());
  std::unordered_map<std::string, int> yuva;
  std::vector<bool> sabit;
  auto yeni = [&](const std::string& ad, bool s) {
    const int k = static_cast<int>(yuva.size());
    yuva[ad] = k;
    sabit.push_back(s);
    return k;
  };
  try {
    // Weights go first, so weight k sits in slot k; the loops that fill and mark the slots rely on
    // this.
    for (const auto& w : og.agirliklar) yeni(w.ad, true);
    // An input that names a weight is skipped: it keeps the weight's value and gets no input
    // number.
    for (const auto& ad : og.girisler)
      if (!yuva.count(ad)) c->girisler_.push_back(yeni(ad, false)), c->giris_adlari_.push_back(ad);
    for (const auto& d : og.dugumler)
      for (const auto& ad : d.cikis)
        if (!ad.empty()) {
          // Two producers of one name would write to the same slot.
          if (yuva.count(ad)) return "deger iki kez tanimli: " + ad;
          yeni(ad, false);
        }
    // Every value has its place now: the pointers the steps keep stay valid.
    c->degerler_.resize(yuva.size());
    for (std::size_t k = 0; k < og.agirliklar.size(); ++k) c->degerler_[k] = tensor_yap(og.agirliklar[k]);

    // Marks the values that exist by the time a node is reached, so a node listed before its
    // source is refused instead of reading an empty tensor.
    std::vector<bool> hazir(yuva.size(), false);
    for (std::size_t k = 0; k < og.agirliklar.size(); ++k) hazir[k] = true;
    for (int k : c->girisler_) hazir[k] = true;

    for (const auto& d : og.dugumler) {
      Adim a;
      a.op = d.op;
      a.ad = d.ad;
      a.islem = islem_yap(d, og.opset);
      bool hepsi_sabit = true;
      for (const auto& ad : d.giris) {
        if (ad.empty()) {
          // An empty name is an omitted optional input. The null holds its place, so the inputs
          // after it keep their positions.
          a.g.push_back(nullptr);
          continue;
        }
        auto it = yuva.find(ad);
        if (it == yuva.end() || !hazir[it->second]) return d.op + " girdisi once tanimlanmamis: " + ad;
        a.g.push_back(&c->degerler_[it->second]);
        hepsi_sabit = hepsi_sabit && sabit[it->second];
      }
      for (const auto& ad : d.cikis) {
        if (ad.empty()) {
          a.c.push_back(nullptr);
          continue;
        }
        const int k = yuva[ad];
        hazir[k] = true;
        a.c.push_back(&c->degerler_[k]);
      }
      // A step with state has to run on each call, so constant inputs do not make it foldable.
      if (hepsi_sabit && !a.islem->durumlu()) {
        // Depends on weights only: computed once, here.
        a.islem->calistir({a.g.data(), static_cast<int>(a.g.size())}, {a.c.data(), static_cast<int>(a.c.size())},
                          false);
        // Marking the results as constant lets folding pass down a chain. The step itself is
        // dropped, while its values stay in their slots.
        for (const auto& ad : d.cikis)
          if (!ad.empty()) sabit[yuva[ad]] = true;
        continue;
      }
      c->adimlar_.push_back(std::move(a));
    }
    for (auto& a : c->adimlar_) {
      std::vector<const Tensor*> sabitler;
      for (const Tensor* t : a.g) {
        // The distance from the start of the vector is the slot number. Inputs that change between
        // runs are handed to hazirla as null.
        const auto k = t ? t - c->degerler_.data() : -1;
        sabitler.push_back(k >= 0 && sabit[k] ? t : nullptr);
      }
      a.islem->hazirla({sabitler.data(), static_cast<int>(sabitler.size())});
    }
    for (const auto& ad : og.cikislar) {
      auto it = yuva.find(ad);
      if (it == yuva.end()) return "cikti tanimli degil: " + ad;
      c->cikislar_.push_back(it->second);
      c->cikis_adlari_.push_back(ad);
    }
  } catch (const Hata& h) {
    // A Hata from any step of the set-up becomes error text, and the half-built network is freed
    // with c.
    return std::string(h.what());
  }
  return c;
}

int Cizge::giris_no(std::string_view ad) const {
  for (std::size_t k = 0; k < giris_adlari_.size(); ++k)
    if (giris_adlari_[k] == ad) return static_cast<int>(k);
  return -1;
}

int Cizge::cikis_no(std::string_view ad) const {
  for (std::size_t k = 0; k < cikis_adlari_.size(); ++k)
    if (cikis_adlari_[k] == ad) return static_cast<int>(k);
  return -1;
}

void Cizge::sifirla() {
  for (auto& a : adimlar_) a.islem->sifirla();
}

std::optional<std::string> Cizge::calistir() {
  for (auto& a : adimlar_) {
    try {
      a.islem->calistir({a.g.data(), static_cast<int>(a.g.size())}, {a.c.data(), static_cast<int>(a.c.size())}, akis_);
    } catch (const Hata& h) {
      // Stops at the first failing step; the ones before it have already run and those after it
      // have not.
      return a.op + " (" + a.ad + "): " + h.what();
    }
  }
  return std::nullopt;
}

}  // namespace gurultu::motor
