// The speech-enhancement runner: one hop of 48 kHz mono in, one hop out. The
// engine sees only this interface. The model archive is stored in the program
// when the build is given one; without it a runner cannot be set up.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <variant>

namespace gurultu {

// How the runner is set up.
struct Ayarlar {
  std::uint32_t kanal = 1;
  bool son_suzgec = false;
  float son_suzgec_beta = 0.02f;
  float zayiflatma_siniri_db = 100.0f;
  float min_db_esik = -10.0f;
  float max_db_erb_esik = 30.0f;
  float max_db_df_esik = 20.0f;
  int maske_azaltma = 2;
};

class Gurultu {
 public:
  virtual ~Gurultu() = default;
  virtual std::size_t hop() const = 0;
  // `giris` and `cikis` hold hop() samples each. Error text on failure.
  virtual std::optional<std::string> isle(std::span<const float> giris, std::span<float> cikis) = 0;
};

using Sonuc = std::variant<std::unique_ptr<Gurultu>, std::string>;
using Kurucu = std::function<Sonuc()>;

// The model as found in its archive.
struct Model {
  std::string enc, erb_dec, df_dec, config;
  std::optional<std::string> version;
  std::uint32_t sr = 0, fft_size = 0, hop_size = 0, nb_erb = 0, nb_df = 0, df_order = 0, df_lookahead = 0;
};

// Reads a gzip-compressed tar holding the three networks and config.ini and
// checks the [df] settings the runner is built for. Error text on failure.
std::variant<Model, std::string> arsiv_oku(std::span<const std::uint8_t> arsiv);

// Sets a runner up from the archive bytes; an empty archive is a build without one.
Sonuc kur(std::span<const std::uint8_t> arsiv, const Ayarlar& ayar);

// The archive stored in this program (empty when the build had none).
std::span<const std::uint8_t> gomulu_arsiv();

// The key = value pairs of one section of an ini text.
std::map<std::string, std::string> ini_bolumu(const std::string& metin, const std::string& ad);

}  // namespace gurultu
