// Command reader. Pages built against the engine expect its refusal texts word
// for word (they show them and match on them), so the reader below is written
// by hand: it keeps member order, repeated keys and the integer/float
// distinction that a general JSON library would lose, and reports faults with
// the exact wording and positions pages rely on.
#include "komut.hpp"
#include "utf8.hpp"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <functional>
#include <limits>
#include <span>

namespace komut {

namespace {

// ---------------------------------------------------------------- values

struct Uye;

// One JSON value as read: member order, repeated keys and the kind of number kept.
struct Deger {
  // Says which of the members below holds the value; the others keep their defaults. U64 holds
  // integers written without a minus, I64 only negative ones, and F64 the rest: fractions,
  // exponents, integers too large for 64 bits and "-0".
  enum Tur : std::uint8_t { Null, Bool, U64, I64, F64, Str, Arr, Obj } tur = Null;
  bool b = false;
  std::uint64_t u = 0;
  std::int64_t i = 0;
  double f = 0.0;
  std::string s;
  std::vector<Deger> ogeler;
  // A vector instead of a map, so that order and repeated keys survive until alanlari_oku can
  // refuse a duplicate.
  std::vector<Uye> uyeler;
};

struct Uye {
  std::string ad;
  Deger deger;
};

// Thrown for each refusal and caught in parse_command, which turns it into the reply text. It does
// not derive from std::exception, so a handler for that type would miss it.
struct Hata {
  std::string mesaj;
};

[[noreturn]] void red(std::string mesaj) { throw Hata{std::move(mesaj)}; }

// Shortest text that reads back to the same double, positional, with ".0" on whole numbers.
std::string ondalik_yaz(double v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
  char tampon[64];
  // Without a precision to_chars gives the shortest digits that read back to the same value. That
  // takes at most 24 characters for a double, so the buffer suffices and the error code can be
  // ignored.
  auto [son, hata] = std::to_chars(tampon, tampon + sizeof tampon, v, std::chars_format::scientific);
  (void)hata;
  std::string_view bilim(tampon, static_cast<std::size_t>(son - tampon));
  std::string isaret;
  if (!bilim.empty() && bilim.front() == '-') {
    isaret = "-";
    bilim.remove_prefix(1);
  }
  auto e = bilim.find('e');
  std::string rakam;
  // Leaves only the digits: "1.25e+02" becomes "125".
  for (char c : bilim.substr(0, e))
    if (c != '.') rakam += c;
  int us = 0;
  // from_chars does not accept a leading plus, so it is stepped over by hand.
  std::from_chars(bilim.data() + e + 1 + (bilim[e + 1] == '+' ? 1 : 0), bilim.data() + bilim.size(), us);
  // The number of digits before the decimal point: 1.25e+02 has exponent 2, so the point follows
  // the third digit.
  int nokta = us + 1;
  int n = static_cast<int>(rakam.size());
  std::string sonuc;
  // The three cases by example: 1.25e-03 has nokta -2 and gives "0." "00" "125"; 1.5e+03 has nokta
  // 4 with two digits and gives "15" "00" ".0"; 1.25e+01 has nokta 2 and gives "12" "." "5".
  if (nokta <= 0) {
    sonuc = "0." + std::string(static_cast<std::size_t>(-nokta), '0') + rakam;
  } else if (nokta >= n) {
    sonuc = rakam + std::string(static_cast<std::size_t>(nokta - n), '0') + ".0";
  } else {
    sonuc = rakam.substr(0, static_cast<std::size_t>(nokta)) + "." + rakam.substr(static_cast<std::size_t>(nokta));
  }
  return isaret + sonuc;
}

// A string in double quotes with control characters escaped.
std::string tirnakla(std::string_view s) {
  std::string o = "\"";
  for (std::size_t k = 0; k < s.size(); ++k) {
    unsigned char c = static_cast<unsigned char>(s[k]);
    switch (c) {
      case '"': o += "\\\""; break;
      case '\\': o += "\\\\"; break;
      case '\n': o += "\\n"; break;
      case '\r': o += "\\r"; break;
      case '\t': o += "\\t"; break;
      case 0: o += "\\0"; break;
      default:
        if (c < 0x20 || c == 0x7f) {
          char t[16];
          std::snprintf(t, sizeof t, "\\u{%x}", c);
          o += t;
        } else if (c == 0xc2 && k + 1 < s.size() && static_cast<unsigned char>(s[k + 1]) < 0xa0) {
          char t[16];
          std::snprintf(t, sizeof t, "\\u{%x}", static_cast<unsigned char>(s[k + 1]));
          o += t;
          ++k;
        } else {
          // Bytes of other multi-byte characters are copied one by one and so stay intact.
          o += static_cast<char>(c);
        }
    }
  }
  return o + "\"";
}

// The "found" half of a type refusal. Scalars are shown with their value, arrays and objects only
// by kind.
std::string bulunan(const Deger& d) {
  switch (d.tur) {
    case Deger::Null: return "null";
    case Deger::Bool: return d.b ? "boolean `true`" : "boolean `false`";
    case Deger::U64: return "integer `" + std::to_string(d.u) + "`";
    case Deger::I64: return "integer `" + std::to_string(d.i) + "`";
    case Deger::F64: return "floating point `" + ondalik_yaz(d.f) + "`";
    case Deger::Str: return "string " + tirnakla(d.s);
    case Deger::Arr: return "sequence";
    case Deger::Obj: return "map";
  }
  return "null";
}

// Builds texts such as "invalid type: boolean `true`, expected a string". It never returns, which
// lets the readers below end on this call.
[[noreturn]] void tur_red(const Deger& d, std::string_view beklenen) {
  red("invalid type: " + bulunan(d) + ", expected " + std::string(beklenen));
}

// For Kip this gives "one of `akilli`, `sistem`, `kapali`".
std::string biri(std::span<const std::string_view> adlar) {
  std::string o = "one of ";
  for (std::size_t k = 0; k < adlar.size(); ++k) {
    if (k) o += ", ";
    o += '`';
    o += adlar[k];
    o += '`';
  }
  return o;
}

std::string bilinmeyen(std::string_view ad, std::span<const std::string_view> adlar) {
  return "unknown variant `" + std::string(ad) + "`, expected " + biri(adlar);
}

// ---------------------------------------------------------------- reader

constexpr int derinlik_siniri = 128;
// Every value read costs a node of a few dozen bytes; no command carries more than a
// few hundred, and this keeps what one text can make of memory small.
constexpr std::size_t deger_siniri = 100000;

// A cursor over the text. Each method reads from i_ and leaves it behind what it consumed; faults
// are thrown, so after one the reader is of no further use except for its position. bak() needs a
// character to be there, which is why bosluk() is called and tested before it.
class Okuyucu {
 public:
  explicit Okuyucu(std::string_view s) : s_(s) {}

  std::size_t konum() const { return i_; }

  [[noreturn]] void hata_at(std::string_view mesaj, std::size_t yer) const {
    std::size_t satir_basi = 0, satir = 1;
    for (std::size_t k = 0; k < yer; ++k)
      if (s_[k] == '\n') {
        ++satir;
        satir_basi = k + 1;
      }
    red(std::string(mesaj) + " at line " + std::to_string(satir) + " column " + std::to_string(yer - satir_basi));
  }
  // The fault lies at what was just consumed.
  [[noreturn]] void hata(std::string_view mesaj) const { hata_at(mesaj, i_); }
  // The fault lies at the next character.
  [[noreturn]] void bak_hata(std::string_view mesaj) const { hata_at(mesaj, std::min(i_ + 1, s_.size())); }

  // Skips white space; false at the end of the text.
  bool bosluk() {
    while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t' || s_[i_] == '\n' || s_[i_] == '\r')) ++i_;
    return i_ < s_.size();
  }
  char bak() const { return s_[i_]; }
  void ye() { ++i_; }

  void deger(Deger& d) {
    // Counts over the whole text, nested values included, before any node is filled.
    if (++deger_sayisi_ > deger_siniri) bak_hata("too many values");
    if (!bosluk()) bak_hata("EOF while parsing a value");
    switch (bak()) {
      case 'n': ye(); kelime("ull"); d.tur = Deger::Null; return;
      case 't': ye(); kelime("rue"); d.tur = Deger::Bool; d.b = true; return;
      case 'f': ye(); kelime("alse"); d.tur = Deger::Bool; d.b = false; return;
      // The minus is already eaten when sayi runs; it is told so by the first argument.
      case '-': ye(); sayi(false, d); return;
      case '"': ye(); d.tur = Deger::Str; d.s = metin(); return;
      case '[': {
        // Called before the bracket is eaten, so that a depth fault is reported at the bracket
        // itself.
        derine();
        ye();
        d.tur = Deger::Arr;
        bool ilk = true;
        while (sonraki_oge(ilk)) {
          // The element is added first and then filled in place. The reference stays valid because
          // the nested call grows only the element's own vectors, not this one.
          d.ogeler.emplace_back();
          deger(d.ogeler.back());
        }
        dizi_sonu();
        --derinlik_;
        return;
      }
      case '{': {
        derine();
        ye();
        d.tur = Deger::Obj;
        bool ilk = true;
        while (sonraki_anahtar(ilk)) {
          std::string anahtar = metin();
          iki_nokta();
          // No check for repeated keys here; whether one matters depends on the field list, which
          // is not known yet.
          d.uyeler.push_back(Uye{std::move(anahtar), Deger{}});
          deger(d.uyeler.back().deger);
        }
        nesne_sonu();
        --derinlik_;
        return;
      }
      default:
        if (bak() >= '0' && bak() <= '9') {
          sayi(true, d);
          return;
        }
        bak_hata("expected value");
    }
  }

  void derine() {
    // 127 open levels are accepted and the 128th is refused. This bounds the recursion of deger,
    // and of json_yap, which later walks the same tree.
    if (++derinlik_ >= derinlik_siniri) bak_hata("recursion limit exceeded");
  }
  void cik() { --derinlik_; }

  // Before an array element: false at the closing bracket.
  bool sonraki_oge(bool& ilk) {
    if (!bosluk()) bak_hata("EOF while parsing a list");
    if (bak() == ']') return false;
    // Every element but the first must follow a comma. "[1 2]" fails at the 2 for want of one, and
    // "[1,]" is reported as a trailing comma.
    if (!ilk) {
      if (bak() != ',') bak_hata("expected `,` or `]`");
      ye();
      if (!bosluk()) bak_hata("EOF while parsing a value");
      if (bak() == ']') bak_hata("trailing comma");
    }
    ilk = false;
    return true;
  }

  // Before an object key: false at the closing brace; true with the opening quote eaten.
  bool sonraki_anahtar(bool& ilk) {
    if (!bosluk()) bak_hata("EOF while parsing an object");
    if (bak() == '}') return false;
    if (!ilk) {
      if (bak() != ',') bak_hata("expected `,` or `}`");
      ye();
      if (!bosluk()) bak_hata("EOF while parsing a value");
      if (bak() == '}') bak_hata("trailing comma");
    }
    ilk = false;
    // Checked after the comma rules, so a missing comma is reported before a bad key.
    if (bak() != '"') bak_hata("key must be a string");
    ye();
    return true;
  }

  void iki_nokta() {
    if (!bosluk()) bak_hata("EOF while parsing an object");
    if (bak() != ':') bak_hata("expected `:`");
    ye();
  }

  // sonraki_oge stops with the bracket still unread, so the caller must call this to step over it.
  void dizi_sonu() {
    if (!bosluk()) bak_hata("EOF while parsing a list");
    if (bak() == ']') {
      ye();
      return;
    }
    bak_hata("trailing characters");
  }
  void nesne_sonu() {
    if (!bosluk()) bak_hata("EOF while parsing an object");
    if (bak() == '}') {
      ye();
      return;
    }
    bak_hata("trailing characters");
  }
  // Closing after a fault found by the caller: the closing mark is eaten when
  // it is next, so the caller's position lies behind it.
  void kapanis_ye(char kapanis) {
    if (bosluk() && bak() == kapanis) ye();
  }

  // The rest of null, true or false. A character is eaten before it is compared, so "nul!" is
  // reported at column 4, the wrong character itself. What follows the word is left to the caller.
  void kelime(std::string_view kalan) {
    for (char c : kalan) {
      if (i_ >= s_.size()) hata("EOF while parsing a value");
      if (s_[i_++] != c) hata("expected ident");
    }
  }

  // With arti the cursor stands on the first digit; without it the minus has just been eaten. The
  // kind is chosen from how the number is written, not from its value: 1 is an integer and 1.0 a
  // float.
  void sayi(bool arti, Deger& d) {
    // Steps back over the minus, so the text given to strtod includes the sign.
    std::size_t bas = arti ? i_ : i_ - 1;
    if (i_ >= s_.size()) hata("EOF while parsing a value");
    char c = s_[i_++];
    std::uint64_t anlamli = 0;
    bool tasti = false;
    if (c == '0') {
      // A zero may not be followed by another digit, so "01" is refused.
      if (i_ < s_.size() && s_[i_] >= '0' && s_[i_] <= '9') bak_hata("invalid number");
    } else if (c >= '1' && c <= '9') {
      anlamli = static_cast<std::uint64_t>(c - '0');
      while (i_ < s_.size() && s_[i_] >= '0' && s_[i_] <= '9') {
        auto r = static_cast<std::uint64_t>(s_[i_] - '0');
        // Tests before multiplying, so the sum itself never wraps. With 1844674407370955161 read
        // so far, a 5 still fits and gives the largest 64-bit value, while a 6 does not.
        if (!tasti && anlamli > (std::numeric_limits<std::uint64_t>::max() - r) / 10) tasti = true;
        if (!tasti) anlamli = anlamli * 10 + r;
        ++i_;
      }
    } else {
      hata("invalid number");
    }
    // An integer too long for 64 bits is read again as a float: 18446744073709551616 becomes F64
    // instead of being refused here.
    bool kesirli = tasti;
    if (i_ < s_.size() && s_[i_] == '.') {
      kesirli = true;
      ++i_;
      if (i_ >= s_.size()) bak_hata("EOF while parsing a value");
      // A point needs a digit after it, so "1.x" is invalid.
      if (s_[i_] < '0' || s_[i_] > '9') bak_hata("invalid number");
      while (i_ < s_.size() && s_[i_] >= '0' && s_[i_] <= '9') ++i_;
    }
    if (i_ < s_.size() && (s_[i_] == 'e' || s_[i_] == 'E')) {
      kesirli = true;
      ++i_;
      if (i_ < s_.size() && (s_[i_] == '+' || s_[i_] == '-')) ++i_;
      if (i_ >= s_.size()) hata("EOF while parsing a value");
      if (s_[i_] < '0' || s_[i_] > '9') {
        // hata points at the last character eaten, so the wrong one is eaten first.
        ++i_;
        hata("invalid number");
      }
      while (i_ < s_.size() && s_[i_] >= '0' && s_[i_] <= '9') ++i_;
    }
    if (!kesirli) {
      if (arti) {
        d.tur = Deger::U64;
        d.u = anlamli;
      } else if (anlamli == 0) {
        d.tur = Deger::F64;  // "-0" reads as the float -0.0
        d.f = -0.0;
      } else if (anlamli <= (std::uint64_t{1} << 63)) {
        d.tur = Deger::I64;
        // Negated while unsigned, so that the smallest value, -9223372036854775808, needs no
        // signed negation that would overflow.
        d.i = static_cast<std::int64_t>(0 - anlamli);
      } else {
        d.tur = Deger::F64;
        // One below the smallest signed value no longer fits I64 and becomes a float, as too large
        // positive integers do.
        d.f = -static_cast<double>(anlamli);
      }
      return;
    }
    // strtod gives the nearest double; underflow reads as zero, overflow is refused.
    std::string yazi(s_.substr(bas, i_ - bas));
    // strtod needs a terminated string, which a view into the middle of the text cannot give;
    // hence the copy.
    double v = std::strtod(yazi.c_str(), nullptr);
    // For example 1e400, which strtod returns as infinity.
    if (!std::isfinite(v)) hata("number out of range");
    d.tur = Deger::F64;
    d.f = v;
  }

  unsigned dort_hex() {
    if (s_.size() - i_ < 4) {
      i_ = s_.size();
      hata("EOF while parsing a string");
    }
    unsigned v = 0;
    for (int k = 0; k < 4; ++k) {
      char c = s_[i_++];
      unsigned h;
      if (c >= '0' && c <= '9') h = static_cast<unsigned>(c - '0');
      else if (c >= 'a' && c <= 'f') h = static_cast<unsigned>(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F') h = static_cast<unsigned>(c - 'A' + 10);
      else hata("invalid escape");
      v = v * 16 + h;
    }
    return v;
  }

  // Length of the valid UTF-8 sequence at k, or 0.
  std::size_t utf8_boy(std::size_t k) const {
    auto b = [&](std::size_t j) { return static_cast<unsigned char>(s_[j]); };
    unsigned char c = b(k);
    std::size_t n;
    unsigned cp;
    if (c < 0x80) return 1;
    // 0xc0 and 0xc1 are left out because they could only start an overlong form of an ASCII
    // character.
    if (c >= 0xc2 && c <= 0xdf) { n = 2; cp = c & 0x1f; }
    else if (c >= 0xe0 && c <= 0xef) { n = 3; cp = c & 0x0f; }
    else if (c >= 0xf0 && c <= 0xf4) { n = 4; cp = c & 0x07; }
    else return 0;
    if (k + n > s_.size()) return 0;
    for (std::size_t j = 1; j < n; ++j) {
      if ((b(k + j) & 0xc0) != 0x80) return 0;
      cp = (cp << 6) | (b(k + j) & 0x3f);
    }
    // Refuses overlong forms, surrogates and values past U+10FFFF. E0 80 80 decodes to 0, which is
    // below 0x800, and ED A0 80 to 0xd800; both return 0.
    if ((n == 3 && (cp < 0x800 || (cp >= 0xd800 && cp <= 0xdfff))) || (n == 4 && (cp < 0x10000 || cp > 0x10ffff)))
      return 0;
    return n;
  }

  // The rest of a string whose opening quote is eaten.
  std::string metin() {
    std::string o;
    for (;;) {
      if (i_ >= s_.size()) hata("EOF while parsing a string");
      unsigned char c = static_cast<unsigned char>(s_[i_]);
      if (c == '"') {
        ++i_;
        return o;
      }
      if (c == '\\') {
        ++i_;
        if (i_ >= s_.size()) hata("EOF while parsing a string");
        char e = s_[i_++];
        switch (e) {
          case '"': o += '"'; break;
          case '\\': o += '\\'; break;
          case '/': o += '/'; break;
          case 'b': o += '\b'; break;
          case 'f': o += '\f'; break;
          case 'n': o += '\n'; break;
          case 'r': o += '\r'; break;
          case 't': o += '\t'; break;
          case 'u': {
            unsigned cp = dort_hex();
            if (cp >= 0xdc00 && cp <= 0xdfff) hata("lone leading surrogate in hex escape");
            if (cp >= 0xd800 && cp <= 0xdbff) {
              if (s_.size() - i_ < 2 || s_[i_] != '\\' || s_[i_ + 1] != 'u') {
                if (i_ >= s_.size()) hata("EOF while parsing a string");
                hata("unexpected end of hex escape");
              }
              i_ += 2;
              unsigned ikinci = dort_hex();
              if (ikinci < 0xdc00 || ikinci > 0xdfff) hata("lone leading surrogate in hex escape");
              cp = 0x10000 + ((cp - 0xd800) << 10) + (ikinci - 0xdc00);
            }
            utf8::ekle(o, cp);
            break;
          }
          default: hata("invalid escape");
        }
        continue;
      }
      // Raw control characters must be escaped in a string. 0x7f is not among them and passes.
      if (c < 0x20) {
        ++i_;
        hata("control character (\\u0000-\\u001F) found while parsing a string");
      }
      // Raw text is checked and copied one whole sequence at a time, so a broken sequence is
      // refused at its first byte.
      std::size_t n = utf8_boy(i_);
      if (n == 0) {
        ++i_;
        hata("invalid unicode code point");
      }
      o.append(s_.substr(i_, n));
      i_ += n;
    }
  }

  // Reads a value that is not the wanted kind, for the refusal: what was found.
  std::string yanlis_tur() {
    // Scalars are eaten, so the caller's refusal points behind them. For an array or object
    // nothing is eaten, and the position stays in front of it.
    switch (bak()) {
      case 'n': ye(); kelime("ull"); return "null";
      case 't': ye(); kelime("rue"); return "boolean `true`";
      case 'f': ye(); kelime("alse"); return "boolean `false`";
      case '[': return "sequence";
      case '{': return "map";
      default: {
        if (bak() == '-' || (bak() >= '0' && bak() <= '9')) {
          // The number is read in full so that the refusal can show it: 5 as the command name
          // gives "invalid type: integer `5`, expected variant identifier".
          Deger d;
          bool arti = bak() != '-';
          if (!arti) ye();
          sayi(arti, d);
          return bulunan(d);
        }
        if (bak() == '"') {
          ye();
          return "string " + tirnakla(metin());
        }
        bak_hata("expected value");
      }
    }
  }

  // The command name: a string naming one of the commands.
  std::size_t etiket() {
    if (!bosluk()) bak_hata("EOF while parsing a value");
    if (bak() != '"') {
      std::string b = yanlis_tur();
      hata("invalid type: " + b + ", expected variant identifier");
    }
    ye();
    std::string ad = metin();
    // The index found here later selects the alternative of Command, so ADLAR and the variant must
    // list the commands in the same order.
    for (std::size_t k = 0; k < ADLAR.size(); ++k)
      if (ADLAR[k] == ad) return k;
    hata(bilinmeyen(ad, ADLAR));
  }

 private:
  // A view, not a copy: the text must outlive the reader.
  std::string_view s_;
  std::size_t i_ = 0;
  int derinlik_ = 0;
  std::size_t deger_sayisi_ = 0;
};

// The members kept beside the command name: object members, or array elements after the name.
struct Govde {
  // Tells which of the two vectors was filled; the other stays empty.
  bool dizi = false;
  std::vector<Uye> uyeler;
  std::vector<Deger> ogeler;
};

// ---------------------------------------------------------------- typed fields

bool bool_oku(const Deger& d) {
  if (d.tur != Deger::Bool) tur_red(d, "a boolean");
  return d.b;
}

// A number of the wrong size or sign is an invalid value, anything else an invalid type. For u8,
// 300 gives "invalid value: integer `300`, expected u8", but 1.0 gives "invalid type: floating
// point `1.0`, expected u8".
template <class T>
T isaretsiz_oku(const Deger& d, std::string_view tur) {
  if (d.tur == Deger::U64) {
    if (d.u > std::numeric_limits<T>::max()) red("invalid value: " + bulunan(d) + ", expected " + std::string(tur));
    return static_cast<T>(d.u);
  }
  if (d.tur == Deger::I64) red("invalid value: " + bulunan(d) + ", expected " + std::string(tur));
  tur_red(d, tur);
}

// One bound per kind is enough: U64 is never negative and I64 never positive.
std::int32_t i32_oku(const Deger& d) {
  if (d.tur == Deger::U64) {
    if (d.u > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
      red("invalid value: " + bulunan(d) + ", expected i32");
    return static_cast<std::int32_t>(d.u);
  }
  if (d.tur == Deger::I64) {
    if (d.i < std::numeric_limits<std::int32_t>::min()) red("invalid value: " + bulunan(d) + ", expected i32");
    return static_cast<std::int32_t>(d.i);
  }
  tur_red(d, "i32");
}

// Integers are accepted where a float is wanted, so a page may send 1 for 1.0. Very large ones are
// rounded to the nearest double.
double sayi_oku(const Deger& d, std::string_view tur) {
  switch (d.tur) {
    case Deger::U64: return static_cast<double>(d.u);
    case Deger::I64: return static_cast<double>(d.i);
    case Deger::F64: return d.f;
    default: tur_red(d, tur);
  }
}
float f32_oku(const Deger& d) { return static_cast<float>(sayi_oku(d, "f32")); }
double f64_oku(const Deger& d) { return sayi_oku(d, "f64"); }

std::string metin_oku(const Deger& d) {
  if (d.tur != Deger::Str) tur_red(d, "a string");
  return d.s;
}

// The element type is whatever oge returns. The first faulty element throws, so no partial list
// gets out.
template <class F>
auto liste_oku(const Deger& d, F oge) {
  if (d.tur != Deger::Arr) tur_red(d, "a sequence");
  std::vector<decltype(oge(d))> v;
  v.reserve(d.ogeler.size());
  for (const auto& o : d.ogeler) v.push_back(oge(o));
  return v;
}


// null gives an empty optional; any other value must satisfy the inner reader.
template <class F>
auto secimli(const Deger& d, F oku) -> std::optional<decltype(oku(d))> {
  if (d.tur == Deger::Null) return std::nullopt;
  return oku(d);
}

// Keeps the kind of each number, so an integer from the page does not turn into a float. Its
// recursion is as deep as the text was nested, which derine has bounded.
json json_yap(const Deger& d) {
  switch (d.tur) {
    case Deger::Null: return nullptr;
    case Deger::Bool: return d.b;
    case Deger::U64: return d.u;
    case Deger::I64: return d.i;
    case Deger::F64: return d.f;
    case Deger::Str: return d.s;
    case Deger::Arr: {
      json a = json::array();
      for (const auto& o : d.ogeler) a.push_back(json_yap(o));
      return a;
    }
    case Deger::Obj: {
      json o = json::object();
      for (const auto& [k, v] : d.uyeler) o[k] = json_yap(v);  // a repeated key: the last one holds
      return o;
    }
  }
  return nullptr;
}

// An enumeration written as its name, or as an object whose single member is the name.
template <class E, std::size_t N>
E sirali_oku(const Deger& d, const std::array<std::string_view, N>& adlar) {
  auto bul = [&](const std::string& ad) {
    // The position in the list becomes the enumerator's value, so the names must stand in the
    // order of the enumeration, counted from 0.
    for (std::size_t k = 0; k < N; ++k)
      if (adlar[k] == ad) return static_cast<E>(k);
    red(bilinmeyen(ad, adlar));
  };
  if (d.tur == Deger::Str) return bul(d.s);
  if (d.tur == Deger::Obj) {
    if (d.uyeler.size() != 1) red("invalid value: map, expected map with a single key");
    E e = bul(d.uyeler[0].ad);
    const Deger& v = d.uyeler[0].deger;
    // In the object form the name carries no data: {"sistem": null} and {"sistem": {}} both mean
    // "sistem", while {"sistem": 1} is refused with "expected unit".
    if (!(v.tur == Deger::Null || (v.tur == Deger::Obj && v.uyeler.empty()))) tur_red(v, "unit");
    return e;
  }
  tur_red(d, "string or map");
}

// The order gives the values: "akilli" is read as 0, "sistem" as 1 and "kapali" as 2.
constexpr std::array<std::string_view, 3> KIP_ADLARI = {"akilli", "sistem", "kapali"};

Kip kip_oku(const Deger& d) { return sirali_oku<Kip>(d, KIP_ADLARI); }
audio::Backend backend_oku(const Deger& d) { return sirali_oku<audio::Backend>(d, audio::BACKEND_ADLARI); }

// ---------------------------------------------------------------- records

struct Alan {
  std::string_view ad;
  bool gerekli;
  // Reads the value and stores it in the record's member, to which it holds a reference.
  std::function<void(const Deger&)> oku;
};

std::string oge_sayisi(std::size_t n) { return std::to_string(n) + (n == 1 ? " element" : " elements"); }

// Reads fields by name (object) or by position (array). tur: the record's name in refusals.
void alanlari_oku(const std::vector<Uye>* uyeler, const std::vector<Deger>* ogeler,
                  std::span<const Alan> alanlar, std::string_view tur) {
  // Exactly one of the two pointers is set by the callers, and it decides between names and
  // positions.
  if (uyeler) {
    std::vector<bool> okundu(alanlar.size(), false);
    // Runs in the order of the text, so of several faulty fields the first one written is
    // reported. Keys that match no field are ignored, even when repeated.
    for (const auto& [anahtar, deger] : *uyeler) {
      for (std::size_t k = 0; k < alanlar.size(); ++k) {
        if (alanlar[k].ad != anahtar) continue;
        if (okundu[k]) red("duplicate field `" + anahtar + "`");
        okundu[k] = true;
        alanlar[k].oku(deger);
        break;
      }
    }
    // Missing fields come last: a wrong value elsewhere in the object is reported first.
    for (std::size_t k = 0; k < alanlar.size(); ++k)
      if (alanlar[k].gerekli && !okundu[k]) red("missing field `" + std::string(alanlar[k].ad) + "`");
    return;
  }
  for (std::size_t k = 0; k < alanlar.size(); ++k) {
    if (k < ogeler->size()) {
      alanlar[k].oku((*ogeler)[k]);
    } else if (alanlar[k].gerekli) {
      // Fields at the end may be absent if they are optional. A UdpEs given as ["a"] stops at ip
      // with "invalid length 1, expected struct UdpEs with 5 elements".
      red("invalid length " + std::to_string(ogeler->size()) + ", expected " + std::string(tur) + " with " +
          oge_sayisi(alanlar.size()));
    }
  }
  // Unlike unknown keys, surplus elements are refused: ["stop_capture", 1] gives "invalid length
  // 1, expected 0 elements in sequence".
  if (ogeler->size() > alanlar.size())
    red("invalid length " + std::to_string(ogeler->size()) + ", expected " + oge_sayisi(alanlar.size()) +
        " in sequence");
}

// Compile-time tests by which deger_oku recognizes optionals here and vectors below.
template <class T>
struct Secimli : std::false_type {};
template <class T>
struct Secimli<std::optional<T>> : std::true_type {};
template <class T>
struct Dizi : std::false_type {};
template <class T>
struct Dizi<std::vector<T>> : std::true_type {};

// Declared ahead because the two need each other: AlanListesi calls it for each field, and its
// definition builds an AlanListesi for nested records.
template <class T>
T deger_oku(const Deger& d, std::string_view tur = {});

// The field list a record's `uyeler` fills: each field with the reader its type calls for.
class AlanListesi {
 public:
  template <class T>
  void gerekli(std::string_view ad, T& hedef, std::string_view tur = {}) {
    ekle(ad, true, hedef, tur);
  }
  template <class T>
  void istege(std::string_view ad, T& hedef, std::string_view tur = {}) {
    ekle(ad, false, hedef, tur);
  }
  std::span<const Alan> alanlar() const { return liste_; }

 private:
  template <class T>
  void ekle(std::string_view ad, bool gerekli, T& hedef, std::string_view tur) {
    // The reader keeps a reference to the member and a view of tur. The record must not move, and
    // the name must stay alive, until the fields have been read.
    liste_.push_back(Alan{ad, gerekli, [&hedef, tur](const Deger& v) { hedef = deger_oku<T>(v, tur); }});
  }
  std::vector<Alan> liste_;
};

// Nested records may come in either form, object or array, whatever form the command itself has.
void kayit_oku(const Deger& d, std::span<const Alan> alanlar, std::string_view tur) {
  if (d.tur == Deger::Obj) return alanlari_oku(&d.uyeler, nullptr, alanlar, tur);
  if (d.tur == Deger::Arr) return alanlari_oku(nullptr, &d.ogeler, alanlar, tur);
  tur_red(d, tur);
}

// One value as a field of type T. tur: the integer's name in refusals, when not its own.
template <class T>
T deger_oku(const Deger& d, std::string_view tur) {
  if constexpr (Secimli<T>::value) {
    // Unwraps one layer and reads the inner type, passing on the integer's name for refusals.
    return secimli(d, [tur](const Deger& v) { return deger_oku<typename T::value_type>(v, tur); });
  } else if constexpr (std::is_same_v<T, json>) {
    // Comes without a null test, so null is kept as a JSON value here.
    return json_yap(d);
  } else if constexpr (Dizi<T>::value) {
    return liste_oku(d, [](const Deger& v) { return deger_oku<typename T::value_type>(v); });
  } else if constexpr (std::is_same_v<T, std::string>) {
    return metin_oku(d);
  } else if constexpr (std::is_same_v<T, bool>) {
    return bool_oku(d);
  } else if constexpr (std::is_same_v<T, float>) {
    return f32_oku(d);
  } else if constexpr (std::is_same_v<T, double>) {
    return f64_oku(d);
  } else if constexpr (std::is_same_v<T, std::int32_t>) {
    return i32_oku(d);
  } else if constexpr (std::is_same_v<T, std::uint8_t>) {
    return isaretsiz_oku<T>(d, tur.empty() ? "u8" : tur);
  } else if constexpr (std::is_same_v<T, std::uint16_t>) {
    return isaretsiz_oku<T>(d, tur.empty() ? "u16" : tur);
  } else if constexpr (std::is_same_v<T, std::uint32_t>) {
    return isaretsiz_oku<T>(d, tur.empty() ? "u32" : tur);
  } else if constexpr (std::is_same_v<T, std::uint64_t>) {
    return isaretsiz_oku<T>(d, tur.empty() ? "u64" : tur);
  } else if constexpr (std::is_same_v<T, Kip>) {
    return kip_oku(d);
  } else if constexpr (std::is_same_v<T, audio::Backend>) {
    return backend_oku(d);
  } else {
    // Starts from the record's own defaults; optional fields that are absent leave them in place.
    T t;
    AlanListesi l;
    IcKayit<T>::uyeler(l, t);
    kayit_oku(d, l.alanlar(), IcKayit<T>::tur);
    return t;
  }
}

// ---------------------------------------------------------------- commands

std::string tur_adi(std::size_t k) {
  std::string o = "struct variant Command::";
  bool buyuk = true;
  for (char c : ADLAR[k]) {
    if (c == '_') {
      buyuk = true;
      continue;
    }
    o += buyuk ? static_cast<char>(c - 'a' + 'A') : c;
    buyuk = false;
  }
  return o;
}

// True for commands that list fields; the rest have no uyeler and are read against an empty list.
template <class T>
concept AlanlariVar = requires(T t, AlanListesi l) { t.uyeler(l); };
// Tests only that yalniz_nesne exists, not its value, so setting it to false would not lift the
// restriction.
template <class T>
concept YalnizNesne = requires { requires T::yalniz_nesne; };

// Builds the command with index K from the kept members. A command without
// fields ignores object members and refuses array elements.
template <std::size_t K>
Command komut_yap(const Govde& g) {
  using T = std::variant_alternative_t<K, Command>;
  // Refused before any element is looked at, so this text wins over faults in the elements.
  if constexpr (YalnizNesne<T>)
    if (g.dizi) red("invalid type: sequence, expected " + tur_adi(K));
  T t;
  AlanListesi l;
  if constexpr (AlanlariVar<T>) t.uyeler(l);
  // l refers to the members of t, so t may be moved into the Command only after this call.
  alanlari_oku(g.dizi ? nullptr : &g.uyeler, g.dizi ? &g.ogeler : nullptr, l.alanlar(), tur_adi(K));
  return Command{std::in_place_index<K>, std::move(t)};
}

template <std::size_t... K>
Command komut_yap(std::size_t k, const Govde& g, std::index_sequence<K...>) {
  using Yapici = Command (*)(const Govde&);
  // One builder per command, in index order: this turns the index known at run time into the
  // template argument.
  static constexpr Yapici tablo[] = {&komut_yap<K>...};
  return tablo[k](g);
}

Command komut_yap(std::size_t k, const Govde& g) {
  return komut_yap(k, g, std::make_index_sequence<komut_sayisi>{});
}

// Reads the text up to the end of the command's name and kept members.
std::pair<std::size_t, Govde> ust_duzey(Okuyucu& r) {
  if (!r.bosluk()) r.bak_hata("EOF while parsing a value");
  Govde g;
  if (r.bak() == '{') {
    r.derine();
    r.ye();
    // The name may stand anywhere in the object, so the other members are kept untyped until the
    // object ends.
    std::optional<std::size_t> k;
    bool ilk = true;
    while (r.sonraki_anahtar(ilk)) {
      std::string anahtar = r.metin();
      if (anahtar == "type") {
        if (k) {
          // The cursor is still behind the repeated key, in front of its colon. Only a closing
          // brace standing there would move the reported position.
          r.kapanis_ye('}');
          r.hata("duplicate field `type`");
        }
        r.iki_nokta();
        k = r.etiket();
      } else {
        r.iki_nokta();
        g.uyeler.push_back(Uye{std::move(anahtar), Deger{}});
        r.deger(g.uyeler.back().deger);
      }
    }
    r.nesne_sonu();
    r.cik();
    // Found out at the end of the object, so the position lies behind its closing brace.
    if (!k) r.hata("missing field `type`");
    return {*k, std::move(g)};
  }
  if (r.bak() == '[') {
    r.derine();
    r.ye();
    g.dizi = true;
    bool ilk = true;
    // An empty array has no name to read; it is closed first, so that the position lies behind the
    // bracket.
    if (!r.sonraki_oge(ilk)) {
      r.dizi_sonu();
      r.hata("missing field `type`");
    }
    // In array form the name must be the first element. ilk is false by now, so the loop below
    // demands a comma before each further element.
    std::size_t k = r.etiket();
    while (r.sonraki_oge(ilk)) {
      g.ogeler.emplace_back();
      r.deger(g.ogeler.back());
    }
    r.dizi_sonu();
    r.cik();
    return {k, std::move(g)};
  }
  Deger d;
  // Any other value is read to its end first, so a syntax fault in it is reported instead of the
  // wrong type.
  r.deger(d);
  r.hata("invalid type: " + bulunan(d) + ", expected internally tagged enum Command");
}

}  // namespace
}  // namespace komut

// Gives the command, or the refusal text when anything in the reading threw a Hata. Faults in the
// syntax or the name carry a line and column; those found while filling fields do not, since the
// text position is no longer tied to them.
komut::Okunan parse_command(std::string_view metin) {
  using namespace komut;
  try {
    Okuyucu r(metin);
    auto [k, govde] = ust_duzey(r);
    // Runs before the check for trailing characters, so a faulty field is reported even if stray
    // text follows the command.
    Command c = komut_yap(k, govde);
    if (r.bosluk()) r.bak_hata("trailing characters");
    return c;
  } catch (Hata& h) {
    return std::move(h.mesaj);
  }
}
