// The operators of the inference engine. Each node of a network becomes one
// `Islem`; the graph hands it its inputs and outputs on every run.
#pragma once

#include <cstdint>
#include <memory>

#include "onnx_okuyucu.hpp"
#include "tensor.hpp"

namespace gurultu::motor {

struct Girdiler {
  const Tensor* const* t;
  int n;
  bool var(int k) const { return k < n && t[k] != nullptr; }
  const Tensor& operator[](int k) const {
    if (!var(k)) throw Hata("eksik girdi");
    return *t[k];
  }
};

struct Ciktilar {
  Tensor* const* t;
  int n;
  bool var(int k) const { return k < n && t[k] != nullptr; }
  Tensor& operator[](int k) const {
    if (!var(k)) throw Hata("eksik cikti");
    return *t[k];
  }
};

class Islem {
 public:
  virtual ~Islem() = default;
  // `akis`: the graph runs one frame at a time and operators that look back in
  // time (padding before a causal convolution, recurrent layers) carry what
  // they need from the previous frames.
  virtual void calistir(Girdiler g, Ciktilar c, bool akis) = 0;
  // Called once after set-up with the inputs that never change (weights), the
  // others null: a chance to lay weights out for speed.
  virtual void hazirla(Girdiler) {}
  // Carries state between frames: never folded into a constant, reset by `sifirla`.
  virtual bool durumlu() const { return false; }
  virtual void sifirla() {}
};

// A stored ONNX tensor as an engine tensor.
Tensor tensor_yap(const onnx::Tensor& t);

// Throws Hata with "desteklenmeyen islem: <op>" for an operator the engine lacks.
std::unique_ptr<Islem> islem_yap(const onnx::Dugum& d, std::int64_t opset);

}  // namespace gurultu::motor
