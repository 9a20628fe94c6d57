/*
 * Decodes an ONNX model from its protobuf bytes into a graph, without a generated parser. oku
 * walks the top message and hands the graph field to cizge_oku, which passes nested chunks on to
 * the node, tensor and name readers. Each level puts its own Mesaj cursor over just its chunk, so
 * a nested length cannot reach past its parent. The readers throw on bad or unsupported data, and
 * oku turns those exceptions into an error text.
 */
#include "onnx_okuyucu.hpp"

#include <cstring>

namespace gurultu::onnx {

namespace {

struct Bozuk {};  // thrown inside the reader, turned into an error text at the top

// One protobuf message: fields of (number, wire type) in any order.
class Mesaj {
 public:
  explicit Mesaj(std::string_view b) : p_(reinterpret_cast<const std::uint8_t*>(b.data())), son_(p_ + b.size()) {}

  // Reads the next key, leaving the cursor on the value. The caller must then consume that value
  // once, by a typed read or atla; otherwise the next key would be read from the middle of it.
  bool sonraki() {
    if (p_ == son_) return false;
    const auto anahtar = varint();
    no_ = static_cast<std::uint32_t>(anahtar >> 3);
    tur_ = static_cast<std::uint32_t>(anahtar & 7);
    return true;
  }
  std::uint32_t no() const { return no_; }
  std::uint32_t tur() const { return tur_; }

  // Seven bits per byte, lowest group first, with the high bit meaning that more follow. The bytes
  // AC 02 give 44 + (2 << 7) = 300. A number still unfinished after ten bytes is rejected.
  std::uint64_t varint() {
    std::uint64_t v = 0;
    for (int kay = 0; kay < 64; kay += 7) {
      if (p_ == son_) throw Bozuk{};
      const std::uint8_t b = *p_++;
      v |= std::uint64_t(b & 0x7f) << kay;
      if (!(b & 0x80)) return v;
    }
    throw Bozuk{};
  }
  std::string_view parca() {
    if (tur_ != 2) throw Bozuk{};
    const auto n = varint();
    // Compares the length with the bytes left before the pointer moves, so a huge length cannot
    // wrap it.
    if (n > std::uint64_t(son_ - p_)) throw Bozuk{};
    std::string_view s(reinterpret_cast<const char*>(p_), n);
    p_ += n;
    return s;
  }
  std::uint32_t sabit32() {
    if (son_ - p_ < 4) throw Bozuk{};
    std::uint32_t v;
    std::memcpy(&v, p_, 4);
    p_ += 4;
    return v;
  }
  // Unknown fields are stepped over by wire type alone. A type without a known length ends the
  // parse, as the next key could not be found.
  void atla() {
    switch (tur_) {
      case 0: varint(); break;
      case 1:
        if (son_ - p_ < 8) throw Bozuk{};
        p_ += 8;
        break;
      case 2: parca(); break;
      case 5: sabit32(); break;
      default: throw Bozuk{};
    }
  }
  // A signed integer field (int64 or int32), packed or one at a time.
  template <class T>
  void tamsayilar(std::vector<T>& o) {
    if (tur_ == 0) {
      o.push_back(static_cast<T>(static_cast<std::int64_t>(varint())));
      return;
    }
    // The packed form is a chunk of varints without keys, so a second cursor reads them until its
    // end.
    Mesaj m(parca());
    while (m.p_ != m.son_) o.push_back(static_cast<T>(static_cast<std::int64_t>(m.varint())));
  }
  void kesirler(std::vector<float>& o) {
    auto bir = [](std::uint32_t v) {
      float f;
      std::memcpy(&f, &v, 4);
      return f;
    };
    if (tur_ == 5) {
      o.push_back(bir(sabit32()));
      return;
    }
    Mesaj m(parca());
    while (m.son_ - m.p_ >= 4) o.push_back(bir(m.sabit32()));
    if (m.p_ != m.son_) throw Bozuk{};
  }
  void ciftler(std::vector<float>& o) {
    auto bir = [](const std::uint8_t* p) {
      double d;
      std::memcpy(&d, p, 8);
      return static_cast<float>(d);
    };
    if (tur_ == 1) {
      if (son_ - p_ < 8) throw Bozuk{};
      o.push_back(bir(p_));
      p_ += 8;
      return;
    }
    const auto s = parca();
    if (s.size() % 8) throw Bozuk{};
    for (std::size_t k = 0; k < s.size(); k += 8) o.push_back(bir(reinterpret_cast<const std::uint8_t*>(s.data()) + k));
  }

 private:
  const std::uint8_t* p_;
  const std::uint8_t* son_;
  std::uint32_t no_ = 0, tur_ = 0;
};

struct Desteksiz {
  std::string neden;
};

// Gathers the fields first and interprets them after the loop, because type, shape and data may
// arrive in any order. What comes out is f32 or i64, with as many elements as the shape asks for.
Tensor tensor_oku(std::string_view b) {
  Tensor t;
  Mesaj m(b);
  std::string_view ham;
  std::vector<float> ciftler;
  while (m.sonraki()) {
    switch (m.no()) {
      case 1: m.tamsayilar(t.boyut); break;
      case 2: t.tur = static_cast<int>(m.varint()); break;
      case 4: m.kesirler(t.f); break;
      case 5:
      case 7: m.tamsayilar(t.i); break;
      case 8: t.ad = std::string(m.parca()); break;
      case 9: ham = m.parca(); break;
      case 10: m.ciftler(ciftler); break;
      case 13:
      case 14: throw Desteksiz{"agirlik dosya disinda tutuluyor"};
      default: m.atla();
    }
  }
  // Starting from 1 makes a tensor without dimensions need exactly one element.
  std::int64_t n = 1;
  for (auto d : t.boyut) {
    if (d < 0 || d > (std::int64_t(1) << 32)) throw Bozuk{};
    n *= d;
    if (n > (std::int64_t(1) << 32)) throw Bozuk{};
  }
  auto boyut_esit = [&](std::size_t k) {
    if (k != static_cast<std::size_t>(n)) throw Bozuk{};
  };
  switch (static_cast<Tur>(t.tur)) {
    case Tur::f32:
      if (!ham.empty()) {
        boyut_esit(ham.size() / 4);
        if (ham.size() % 4) throw Bozuk{};
        t.f.resize(ham.size() / 4);
        std::memcpy(t.f.data(), ham.data(), ham.size());
      }
      boyut_esit(t.f.size());
      break;
    case Tur::f64:
      if (!ham.empty()) {
        if (ham.size() % 8) throw Bozuk{};
        for (std::size_t k = 0; k < ham.size(); k += 8) {
          double d;
          std::memcpy(&d, ham.data() + k, 8);
          ciftler.push_back(static_cast<float>(d));
        }
      }
      // Doubles are narrowed to float, and the type is rewritten so that later code sees plain
      // f32.
      t.f = std::move(ciftler);
      boyut_esit(t.f.size());
      t.tur = static_cast<int>(Tur::f32);
      break;
    case Tur::i64:
    case Tur::i32:
    case Tur::i8:
    case Tur::u8:
    case Tur::mantik: {
      if (!ham.empty()) {
        const std::size_t genislik = t.tur == int(Tur::i64) ? 8 : t.tur == int(Tur::i32) ? 4 : 1;
        if (ham.size() % genislik) throw Bozuk{};
        // Raw bytes take precedence over values from the typed fields.
        t.i.clear();
        for (std::size_t k = 0; k < ham.size(); k += genislik) {
          const char* p = ham.data() + k;
          std::int64_t v = 0;
          if (genislik == 8) std::memcpy(&v, p, 8);
          else if (genislik == 4) {
            std::int32_t w;
            std::memcpy(&w, p, 4);
            v = w;
          } else if (t.tur == int(Tur::i8)) v = static_cast<std::int8_t>(*p);
          else v = static_cast<std::uint8_t>(*p);
          t.i.push_back(v);
        }
      }
      boyut_esit(t.i.size());
      t.tur = static_cast<int>(Tur::i64);
      break;
    }
    default: throw Desteksiz{"desteklenmeyen veri turu " + std::to_string(t.tur) + " (" + t.ad + ")"};
  }
  return t;
}

Oznitelik oznitelik_oku(std::string_view b) {
  Oznitelik a;
  Mesaj m(b);
  while (m.sonraki()) {
    switch (m.no()) {
      case 1: a.ad = std::string(m.parca()); break;
      case 2:
        if (m.tur() == 5) {
          const std::uint32_t v = m.sabit32();
          std::memcpy(&a.f, &v, 4);
        } else {
          m.atla();
        }
        break;
      case 3: a.i = static_cast<std::int64_t>(m.varint()); break;
      case 4: a.s = std::string(m.parca()); break;
      case 5: a.t = tensor_oku(m.parca()); break;
      case 7: m.kesirler(a.fs); break;
      case 8: m.tamsayilar(a.is); break;
      case 20: a.tur = static_cast<int>(m.varint()); break;
      default: m.atla();
    }
  }
  return a;
}

Dugum dugum_oku(std::string_view b) {
  Dugum d;
  Mesaj m(b);
  while (m.sonraki()) {
    switch (m.no()) {
      case 1: d.giris.emplace_back(m.parca()); break;
      case 2: d.cikis.emplace_back(m.parca()); break;
      case 3: d.ad = std::string(m.parca()); break;
      case 4: d.op = std::string(m.parca()); break;
      case 5: d.oz.push_back(oznitelik_oku(m.parca())); break;
      case 7: d.alan = std::string(m.parca()); break;
      default: m.atla();
    }
  }
  return d;
}

std::string deger_adi(std::string_view b) {
  Mesaj m(b);
  std::string ad;
  while (m.sonraki()) {
    if (m.no() == 1) ad = std::string(m.parca());
    else m.atla();
  }
  return ad;
}

void cizge_oku(std::string_view b, Cizge& c) {
  Mesaj m(b);
  while (m.sonraki()) {
    switch (m.no()) {
      case 1: c.dugumler.push_back(dugum_oku(m.parca())); break;
      case 5: c.agirliklar.push_back(tensor_oku(m.parca())); break;
      case 11: c.girisler.push_back(deger_adi(m.parca())); break;
      case 12: c.cikislar.push_back(deger_adi(m.parca())); break;
      default: m.atla();
    }
  }
}

}  // namespace

// Returns the first match as a pointer into oz, valid only while that list is unchanged. Null
// means the attribute is absent, which lets callers fall back to their defaults.
const Oznitelik* Dugum::bul(std::string_view a) const {
  for (const auto& o : oz)
    if (o.ad == a) return &o;
  return nullptr;
}

std::variant<Cizge, std::string> oku(std::string_view bayt) {
  Cizge c;
  bool cizge_var = false;
  try {
    Mesaj m(bayt);
    while (m.sonraki()) {
      if (m.no() == 7) {
        cizge_oku(m.parca(), c);
        cizge_var = true;
      } else if (m.no() == 8) {
        Mesaj s(m.parca());
        std::string alan;
        std::int64_t surum = 0;
        while (s.sonraki()) {
          if (s.no() == 1) alan = std::string(s.parca());
          else if (s.no() == 2) surum = static_cast<std::int64_t>(s.varint());
          else s.atla();
        }
        // Versions given for other operator domains are read but dropped, so they cannot overwrite
        // the opset that selects operator behaviour.
        if (alan.empty() || alan == "ai.onnx") c.opset = surum;
      } else {
        m.atla();
      }
    }
  } catch (const Bozuk&) {
    return std::string("onnx dosyasi bozuk");
  } catch (const Desteksiz& d) {
    return d.neden;
  }
  // Empty input has no fields and raises no error in the loop, so it ends up here.
  if (!cizge_var) return std::string("onnx dosyasinda cizge yok");
  return c;
}

}  // namespace gurultu::onnx
