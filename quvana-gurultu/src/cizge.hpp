// One network, ready to run: its nodes in order, the weights, the values in
// between. Parts that depend only on weights are computed once at set-up.
// Runs either a whole sequence at once or a stream one frame per call, the
// latter carrying each layer's look-back from call to call.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "islemler.hpp"
#include "tensor.hpp"

namespace gurultu::motor {

class Cizge {
 public:
  static std::variant<std::unique_ptr<Cizge>, std::string> kur(std::string_view onnx_bayt);

  // Index of a named input or output; -1 when the network has none.
  int giris_no(std::string_view ad) const;
  int cikis_no(std::string_view ad) const;
  std::size_t giris_sayisi() const { return girisler_.size(); }
  std::size_t cikis_sayisi() const { return cikislar_.size(); }

  Tensor& giris(int k) { return degerler_[girisler_[k]]; }
  const Tensor& cikis(int k) const { return degerler_[cikislar_[k]]; }

  // Stream mode: each run is the next frames of one sequence.
  void akis(bool a) { akis_ = a; }
  // Forgets everything carried from earlier frames.
  void sifirla();
  // Error text on failure.
  std::optional<std::string> calistir();

 private:
  struct Adim {
    std::unique_ptr<Islem> islem;
    std::vector<const Tensor*> g;
    std::vector<Tensor*> c;
    std::string op, ad;
  };
  std::vector<Tensor> degerler_;
  std::vector<Adim> adimlar_;
  std::vector<int> girisler_, cikislar_;
  std::vector<std::string> giris_adlari_, cikis_adlari_;
  bool akis_ = false;
};

}  // namespace gurultu::motor
