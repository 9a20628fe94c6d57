/*
 * Turns a gzip-compressed tar into a ready runner, or into error text. `kur` turns away an empty
 * archive, has `arsiv_oku` unpack the networks and settings into a `Model`, and passes that to
 * `dfn_kur`; the first step that fails ends the chain and its text is returned. `arsiv_oku` walks
 * the tar once, picking entries by the end of their path, then reads the numeric settings through
 * `ini_bolumu`. Nothing is shared between calls.
 */
#include "gurultu.hpp"

#include "dfn.hpp"

#include <archive.h>
#include <archive_entry.h>

#include <charconv>
#include <sstream>

namespace gurultu {

namespace {

bool sonu(std::string_view yol, std::string_view ek) {
  return yol.size() >= ek.size() && yol.substr(yol.size() - ek.size()) == ek;
}

std::string kirp(std::string s) {
  const auto bas = s.find_first_not_of(" \t\r");
  if (bas == std::string::npos) return {};
  const auto son = s.find_last_not_of(" \t\r");
  return s.substr(bas, son - bas + 1);
}

}  // namespace

std::map<std::string, std::string> ini_bolumu(const std::string& metin, const std::string& ad) {
  std::map<std::string, std::string> o;
  std::istringstream in(metin);
  std::string satir;
  bool icinde = false;
  while (std::getline(in, satir)) {
    satir = kirp(satir);
    if (satir.empty() || satir[0] == '#' || satir[0] == ';') continue;
    if (satir.front() == '[') {
      // Collecting switches on or off at each header, and the match is exact: "[ df ]" does not
      // open section "df". A section that appears twice fills the same map, a later key replacing
      // an earlier one.
      icinde = satir == "[" + ad + "]";
      continue;
    }
    const auto esit = satir.find('=');
    // Splits at the first '=', so "a = b = c" gives key "a" and value "b = c".
    if (icinde && esit != std::string::npos) o[kirp(satir.substr(0, esit))] = kirp(satir.substr(esit + 1));
  }
  return o;
}

namespace {

// Frees the reader on every return path of `arsiv_oku`, the early error returns included.
struct Okuyucu {
  archive* a = archive_read_new();
  ~Okuyucu() { archive_read_free(a); }
};

}  // namespace

std::variant<Model, std::string> arsiv_oku(std::span<const std::uint8_t> arsiv) {
  Okuyucu o;
  archive_read_support_filter_gzip(o.a);
  archive_read_support_format_tar(o.a);
  if (archive_read_open_memory(o.a, arsiv.data(), arsiv.size()) != ARCHIVE_OK)
    return std::string("arsiv acilamadi: ") + archive_error_string(o.a);
  bool gzip = false;
  // libarchive also opens a plain, uncompressed tar, so a successful open does not prove the gzip
  // layer; the filter list does.
  for (int i = 0; i < archive_filter_count(o.a); ++i) gzip = gzip || archive_filter_code(o.a, i) == ARCHIVE_FILTER_GZIP;
  if (!gzip) return std::string("arsiv gzip degil");

  Model m;
  bool enc = false, erb = false, df = false, ini = false;
  archive_entry* e = nullptr;
  int r;
  while ((r = archive_read_next_header(o.a, &e)) == ARCHIVE_OK) {
    const char* ad = archive_entry_pathname(e);
    const std::string_view yol = ad ? ad : "";
    std::string* hedef = nullptr;
    // "erb_dec.onnx" and "df_dec.onnx" both end in "dec.onnx": the longer names first.
    if (sonu(yol, "erb_dec.onnx")) hedef = &m.erb_dec, erb = true;
    else if (sonu(yol, "df_dec.onnx")) hedef = &m.df_dec, df = true;
    else if (sonu(yol, "enc.onnx")) hedef = &m.enc, enc = true;
    else if (sonu(yol, "config.ini")) hedef = &m.config, ini = true;
    else if (sonu(yol, "version.txt")) hedef = &m.version.emplace();
    if (!hedef) continue;
    // When two entries match the same name, the later one replaces the earlier instead of being
    // appended to it.
    hedef->clear();
    char tampon[65536];
    la_ssize_t n;
    while ((n = archive_read_data(o.a, tampon, sizeof tampon)) > 0) hedef->append(tampon, static_cast<std::size_t>(n));
    if (n < 0) return std::string("arsiv okunamadi: ") + archive_error_string(o.a);
  }
  // Only ARCHIVE_EOF means the whole tar was walked. Any other status that ends the loop, a
  // warning included, becomes an error.
  if (r != ARCHIVE_EOF) return std::string("arsiv okunamadi: ") + archive_error_string(o.a);
  if (!enc || !erb || !df || !ini) {
    std::string eksik;
    for (auto [var, ad] : {std::pair{enc, "enc.onnx"}, {erb, "erb_dec.onnx"}, {df, "df_dec.onnx"}, {ini, "config.ini"}})
      if (!var) eksik += eksik.empty() ? ad : std::string(", ") + ad;
    return "arsivde eksik: " + eksik;
  }

  const auto d = ini_bolumu(m.config, "df");
  const std::pair<const char*, std::uint32_t Model::*> alanlar[] = {
      {"sr", &Model::sr},         {"fft_size", &Model::fft_size}, {"hop_size", &Model::hop_size},
      {"nb_erb", &Model::nb_erb}, {"nb_df", &Model::nb_df},       {"df_order", &Model::df_order},
      {"df_lookahead", &Model::df_lookahead}};
  for (const auto& [ad, alan] : alanlar) {
    auto it = d.find(ad);
    if (it == d.end()) return std::string("config.ini [df] icinde yok: ") + ad;
    const auto& s = it->second;
    std::uint32_t v = 0;
    auto [son, hata] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole value must be a decimal number: "480" passes, while "480x" leaves a rest, and "-1"
    // or an empty value does not parse.
    if (hata != std::errc{} || son != s.data() + s.size()) return std::string("config.ini [df] ") + ad + " okunamadi";
    m.*alan = v;
  }
  // The runner works in 10 ms hops of a 48 kHz stream.
  if (m.sr != 48000 || m.hop_size != 480 || m.fft_size != 960)
    return "desteklenmeyen model: sr " + std::to_string(m.sr) + ", hop_size " + std::to_string(m.hop_size) +
           ", fft_size " + std::to_string(m.fft_size);
  return m;
}

Sonuc kur(std::span<const std::uint8_t> arsiv, const Ayarlar& ayar) {
  if (arsiv.empty()) return std::string("bu surumde cikarim motoru yok");
  auto m = arsiv_oku(arsiv);
  if (auto* h = std::get_if<std::string>(&m)) return "model arsivi okunamadi: " + *h;
  auto r = dfn_kur(std::get<Model>(m), ayar);
  if (auto* h = std::get_if<std::string>(&r)) return *h;
  return std::move(std::get<0>(r));
}

}  // namespace gurultu
