// Reads the parts of an ONNX model file the inference engine needs: the graph's
// nodes with their attributes, the stored weights, the input and output names
// and the operator-set version. A small reader of the protobuf wire format.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace gurultu::onnx {

// ONNX element types the engine keeps: floating point as float, integers and
// booleans as int64.
enum class Tur : int { f32 = 1, u8 = 2, i8 = 3, i32 = 6, i64 = 7, mantik = 9, f64 = 11 };

struct Tensor {
  std::string ad;
  std::vector<std::int64_t> boyut;
  int tur = 0;  // the ONNX data type number
  std::vector<float> f;
  std::vector<std::int64_t> i;
};

struct Oznitelik {
  std::string ad;
  int tur = 0;  // 1 float, 2 int, 3 string, 4 tensor, 6 floats, 7 ints, 5/10/11 graphs and lists of them
  float f = 0;
  std::int64_t i = 0;
  std::string s;
  std::vector<float> fs;
  std::vector<std::int64_t> is;
  std::optional<Tensor> t;
};

struct Dugum {
  std::string op, ad, alan;
  std::vector<std::string> giris, cikis;
  std::vector<Oznitelik> oz;
  const Oznitelik* bul(std::string_view ad) const;
};

struct Cizge {
  std::vector<Dugum> dugumler;
  std::vector<Tensor> agirliklar;
  std::vector<std::string> girisler, cikislar;
  std::int64_t opset = 0;  // version of the default operator set
};

std::variant<Cizge, std::string> oku(std::string_view bayt);

}  // namespace gurultu::onnx
