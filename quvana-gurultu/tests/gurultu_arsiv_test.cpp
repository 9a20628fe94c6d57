// The model archive reader: finds the four entries by the end of their path
// and refuses archives the runner cannot be built from.
#include <gtest/gtest.h>

#include <archive.h>
#include <archive_entry.h>

#include <string>
#include <utility>
#include <vector>

#include "gurultu.hpp"

namespace {

// The two sections give different sr values on purpose, so a reader that ignores section names
// would pick up 16000. The text ends inside [df], which lets a test append further keys to that
// section.
const char* const kAyar =
    "[train]\nsr = 16000\n\n[df]\nsr = 48000\nfft_size = 960\nhop_size = 480\nnb_erb = 32\nnb_df = 96\n"
    "df_order = 5\ndf_lookahead = 2\n";

// Builds a tar archive in memory from path and content pairs. Passing false for gzip leaves a
// plain tar, the input for the refusal of uncompressed archives.
std::vector<std::uint8_t> paketle(const std::vector<std::pair<std::string, std::string>>& girdiler, bool gzip = true) {
  // The archive has to fit in this fixed 1 MiB buffer; libarchive reports the used length through
  // boy.
  std::vector<std::uint8_t> cikti(1 << 20);
  std::size_t boy = 0;
  archive* a = archive_write_new();
  if (gzip) archive_write_add_filter_gzip(a);
  archive_write_set_format_ustar(a);
  archive_write_open_memory(a, cikti.data(), cikti.size(), &boy);
  for (const auto& [yol, icerik] : girdiler) {
    archive_entry* e = archive_entry_new();
    archive_entry_set_pathname(e, yol.c_str());
    // The size goes into the tar header, so it must be set before the header is written.
    archive_entry_set_size(e, static_cast<la_int64_t>(icerik.size()));
    archive_entry_set_filetype(e, AE_IFREG);
    archive_entry_set_perm(e, 0644);
    archive_write_header(a, e);
    archive_write_data(a, icerik.data(), icerik.size());
    archive_entry_free(e);
  }
  // Closing flushes the compressor and the end of the archive, so boy is final only after this and
  // the resize has to follow it.
  archive_write_close(a);
  archive_write_free(a);
  cikti.resize(boy);
  return cikti;
}

// The network contents are short markers, not ONNX data. arsiv_oku hands them through unparsed,
// while kur fails on them once the settings are accepted.
std::vector<std::pair<std::string, std::string>> tam(std::string ayar = kAyar) {
  return {{"DeepFilterNet3_onnx/enc.onnx", "ENC"},
          {"DeepFilterNet3_onnx/erb_dec.onnx", "ERB"},
          {"DeepFilterNet3_onnx/df_dec.onnx", "DF"},
          {"DeepFilterNet3_onnx/config.ini", std::move(ayar)}};
}

}  // namespace

TEST(GurultuArsiv, ReadsTheFourEntriesAndTheDfSettings) {
  auto g = tam();
  g.emplace_back("DeepFilterNet3_onnx/version.txt", "0.5.6");
  auto r = gurultu::arsiv_oku(paketle(g));
  ASSERT_TRUE(std::holds_alternative<gurultu::Model>(r)) << std::get<std::string>(r);
  const auto& m = std::get<gurultu::Model>(r);
  EXPECT_EQ(m.enc, "ENC");
  EXPECT_EQ(m.erb_dec, "ERB");
  EXPECT_EQ(m.df_dec, "DF");
  EXPECT_EQ(m.version, "0.5.6");
  EXPECT_EQ(m.sr, 48000u);  // from [df], not [train]
  EXPECT_EQ(m.hop_size, 480u);
  EXPECT_EQ(m.nb_erb, 32u);
  EXPECT_EQ(m.nb_df, 96u);
  EXPECT_EQ(m.df_order, 5u);
  EXPECT_EQ(m.df_lookahead, 2u);
}

TEST(GurultuArsiv, RefusesWhatTheRunnerCannotUse) {
  auto eksik = tam();
  // Index 2 is df_dec.onnx in the order tam lists the entries.
  eksik.erase(eksik.begin() + 2);
  std::string hop = kAyar;
  // The count 14 is the length of the text being replaced; it must change along with the search
  // string.
  hop.replace(hop.find("hop_size = 480"), 14, "hop_size = 512");
  std::string bozuk = kAyar;
  bozuk.replace(bozuk.find("nb_df = 96"), 10, "nb_df = x6");
  const struct {
    std::vector<std::uint8_t> arsiv;
    const char* hata;
  } durumlar[] = {
      {paketle(eksik), "arsivde eksik: df_dec.onnx"},
      {paketle(tam(hop)), "desteklenmeyen model: sr 48000, hop_size 512, fft_size 960"},
      {paketle(tam(bozuk)), "config.ini [df] nb_df okunamadi"},
      {paketle(tam("[df]\nsr = 48000\n")), "config.ini [df] icinde yok: fft_size"},
      {paketle(tam(), false), "arsiv gzip degil"},
  };
  for (const auto& d : durumlar) {
    auto r = gurultu::arsiv_oku(d.arsiv);
    ASSERT_TRUE(std::holds_alternative<std::string>(r)) << d.hata;
    EXPECT_EQ(std::get<std::string>(r), d.hata);
  }
  // Bytes that are no archive at all: only the refusal is checked, not its wording.
  const std::vector<std::uint8_t> cop(100, 7);
  EXPECT_TRUE(std::holds_alternative<std::string>(gurultu::arsiv_oku(cop)));
}

TEST(GurultuArsiv, SetUpWithoutAnArchiveOrFromABrokenOneFailsWithItsReason) {
  const std::string tam_ayar = std::string(kAyar) + "norm_tau = 1\nmin_nb_erb_freqs = 2\n\n[deepfilternet]\nconv_lookahead = 2\n";
  // Cutting from [df] onward drops the original [train] section, so the new one that names the
  // model is the only one left.
  std::string eski = "[train]\nmodel = deepfilternet2\n" + tam_ayar.substr(tam_ayar.find("[df]"));
  const struct {
    std::vector<std::uint8_t> arsiv;
    const char* hata;
  } durumlar[] = {
      {{}, "bu surumde cikarim motoru yok"},
      {paketle(tam(), false), "model arsivi okunamadi: arsiv gzip degil"},
      {paketle(tam()), "config.ini [df] yok: min_nb_erb_freqs"},
      {paketle(tam(eski)), "desteklenmeyen model turu: deepfilternet2"},
      {paketle(tam(tam_ayar)), "enc.onnx: onnx dosyasi bozuk"},
  };
  const gurultu::Ayarlar ayar;
  for (const auto& d : durumlar) {
    auto r = gurultu::kur(d.arsiv, ayar);
    ASSERT_TRUE(std::holds_alternative<std::string>(r)) << d.hata;
    EXPECT_EQ(std::get<std::string>(r), d.hata);
  }
}
