// Build step: turns a built page folder into an embedded file table.
//   varlik_uretici <folder> <out.cpp> <out.bin> <function-name>
// Files named in the folder's ".assetsignore" are never compiled in.
#include "varlik/tablo.hpp"

#include <brotli/encode.h>
#include <fnmatch.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace fs = std::filesystem;
using quvana::varlik::karma;

namespace {

struct Dosya {
  std::string yol;
  std::string acik;
  std::string sikisik;
};

std::string oku(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

std::vector<std::string> yok_sayilanlar(const fs::path& kok) {
  std::vector<std::string> v;
  std::ifstream f(kok / ".assetsignore");
  std::string satir;
  while (std::getline(f, satir)) {
    while (!satir.empty() && (satir.back() == '\r' || satir.back() == ' ')) satir.pop_back();
    if (satir.empty() || satir[0] == '#') continue;
    v.push_back(satir);
  }
  return v;
}

bool yok_sayilir(const std::string& yol, const std::vector<std::string>& desenler) {
  std::string goreli = yol.substr(1);
  std::string ad = fs::path(goreli).filename().string();
  for (auto d : desenler) {
    if (!d.empty() && d[0] == '/') d.erase(0, 1);
    if (fnmatch(d.c_str(), goreli.c_str(), FNM_PATHNAME) == 0) return true;
    if (d.find('/') == std::string::npos && fnmatch(d.c_str(), ad.c_str(), 0) == 0) return true;
  }
  return false;
}

std::string c_metni(const std::string& s) {
  std::string o = "\"";
  for (unsigned char c : s) {
    if (c == '"' || c == '\\') { o += '\\'; o += char(c); }
    else if (c < 0x20 || c >= 0x7f) { char b[8]; std::snprintf(b, sizeof b, "\\%03o", c); o += b; }
    else o += char(c);
  }
  return o + "\"";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::cerr << "usage: varlik_uretici <folder> <out.cpp> <out.bin> <function>\n";
    return 2;
  }
  fs::path kok = argv[1];
  std::vector<Dosya> dosyalar;
  if (fs::is_directory(kok)) {
    auto desenler = yok_sayilanlar(kok);
    for (auto& e : fs::recursive_directory_iterator(kok)) {
      if (!e.is_regular_file()) continue;
      std::string yol = "/" + fs::relative(e.path(), kok).generic_string();
      if (yok_sayilir(yol, desenler)) continue;
      dosyalar.push_back({yol, oku(e.path()), {}});
    }
  } else {
    std::cerr << "varlik_uretici: " << kok << " is missing; embedding an empty table\n";
  }
  std::sort(dosyalar.begin(), dosyalar.end(), [](auto& a, auto& b) { return a.yol < b.yol; });

  for (auto& d : dosyalar) {
    std::size_t boy = BrotliEncoderMaxCompressedSize(d.acik.size());
    if (boy == 0) boy = d.acik.size() + 1024;
    d.sikisik.resize(boy);
    if (!BrotliEncoderCompress(9, 22, BROTLI_MODE_GENERIC, d.acik.size(),
                               reinterpret_cast<const uint8_t*>(d.acik.data()), &boy,
                               reinterpret_cast<uint8_t*>(d.sikisik.data()))) {
      std::cerr << "varlik_uretici: cannot compress " << d.yol << "\n";
      return 1;
    }
    d.sikisik.resize(boy);
  }

  // Minimal perfect hash: groups by one hash, each group gets the first
  // displacement that puts all its keys into free slots.
  const std::size_t n = dosyalar.size();
  const std::size_t grup = n ? n / 4 + 1 : 0;
  std::vector<std::vector<std::size_t>> gruplar(grup);
  for (std::size_t i = 0; i < n; ++i) gruplar[karma(dosyalar[i].yol, 0) % grup].push_back(i);
  std::vector<std::size_t> sira(grup);
  for (std::size_t i = 0; i < grup; ++i) sira[i] = i;
  std::stable_sort(sira.begin(), sira.end(), [&](auto a, auto b) { return gruplar[a].size() > gruplar[b].size(); });
  std::vector<std::uint32_t> kaydirma(grup, 0);
  std::vector<long> yuvalar(n, -1);
  for (std::size_t g : sira) {
    if (gruplar[g].empty()) continue;
    for (std::uint32_t d = 0;; ++d) {
      if (d > 10'000'000) { std::cerr << "varlik_uretici: no perfect hash found\n"; return 1; }
      std::vector<std::size_t> alinan;
      bool olur = true;
      for (std::size_t i : gruplar[g]) {
        std::size_t s = karma(dosyalar[i].yol, std::uint64_t{d} + 1) % n;
        if (yuvalar[s] != -1 || std::find(alinan.begin(), alinan.end(), s) != alinan.end()) { olur = false; break; }
        alinan.push_back(s);
      }
      if (!olur) continue;
      for (std::size_t k = 0; k < alinan.size(); ++k) yuvalar[alinan[k]] = long(gruplar[g][k]);
      kaydirma[g] = d;
      break;
    }
  }

  std::ofstream bin(argv[3], std::ios::binary);
  std::ostringstream girdi;
  std::uint64_t konum = 0;
  for (std::size_t s = 0; s < n; ++s) {
    auto& d = dosyalar[std::size_t(yuvalar[s])];
    bin.write(d.sikisik.data(), std::streamsize(d.sikisik.size()));
    girdi << "  {" << c_metni(d.yol) << ", " << konum << "u, " << d.sikisik.size() << "u, " << d.acik.size() << "u},\n";
    konum += d.sikisik.size();
  }
  bin.put('\0');  // never an empty blob
  bin.close();

  std::string ad = argv[4];
  std::string sembol = "qv_" + ad + "_veri";
  std::string binyol = fs::absolute(argv[3]).string();
  std::ofstream cpp(argv[2]);
  cpp << "// Generated by varlik_uretici; do not edit.\n#include \"varlik/tablo.hpp\"\n\n";
  cpp << "__asm__(\".section .rodata\\n.balign 16\\n.global " << sembol << "\\n" << sembol << ":\\n.incbin "
      << "\\\"" << binyol << "\\\"\\n.previous\\n\");\n";
  cpp << "extern \"C\" const unsigned char " << sembol << "[];\n\nnamespace {\n";
  cpp << "const quvana::varlik::Girdi girdiler[] = {\n" << girdi.str() << "  {\"\", 0u, 0u, 0u}};\n";
  cpp << "const std::uint32_t kaydirma[] = {";
  for (auto d : kaydirma) cpp << d << "u, ";
  cpp << "0u};\n}  // namespace\n\n";
  cpp << "const quvana::varlik::Tablo& " << ad << "() {\n  static const quvana::varlik::Tablo t{girdiler, " << n
      << "u, kaydirma, " << grup << "u, " << sembol << "};\n  return t;\n}\n";
  std::cerr << "varlik_uretici: " << n << " files from " << kok << "\n";
  return 0;
}
