/*
 * Works out the model's latency from its archive and cleans a whole channel with it. temizle feeds
 * padded hops to the runner in order, then cuts the latency off the front, so the caller must pass
 * the value that gecikme gave for the same model.
 */
#include "temizle.hpp"

#include <algorithm>
#include <charconv>

namespace gurultu {

std::variant<std::size_t, std::string> gecikme(std::span<const std::uint8_t> arsiv) {
  auto m = arsiv_oku(arsiv);
  if (auto* h = std::get_if<std::string>(&m)) return *h;
  const auto& model = std::get<Model>(m);
  const auto ag = ini_bolumu(model.config, "deepfilternet");
  auto it = ag.find("conv_lookahead");
  std::size_t ileri = 0;
  if (it == ag.end() ||
      std::from_chars(it->second.data(), it->second.data() + it->second.size(), ileri).ec != std::errc{})
    return std::string("config.ini [deepfilternet] conv_lookahead okunamadi");
  // With a window of 960, a hop of 480 and two look-ahead frames this is 480 + 960 = 1440 samples.
  return model.fft_size - model.hop_size + ileri * model.hop_size;
}

std::variant<std::vector<float>, std::string> temizle(Gurultu& g, std::span<const float> giris, std::size_t gecikme) {
  const std::size_t hop = g.hop();
  // Zeros after the end push the last samples out; fewer than the runner's
  // silence skip needs, so they are analysed like any other hop.
  const std::size_t toplam = (giris.size() + gecikme + hop - 1) / hop * hop;
  // For 1000 samples, a delay of 1440 and hops of 480, toplam is 2440 rounded up to 2880.
  std::vector<float> cikis(toplam), kare(hop), parca(hop);
  for (std::size_t k = 0; k < toplam; k += hop) {
    std::fill(kare.begin(), kare.end(), 0.f);
    if (k < giris.size()) std::copy_n(giris.begin() + k, std::min(hop, giris.size() - k), kare.begin());
    if (auto h = g.isle(kare, parca)) return *h;
    std::copy(parca.begin(), parca.end(), cikis.begin() + k);
  }
  // At least giris.size() samples remain after the cut, so the resize just drops padding.
  cikis.erase(cikis.begin(), cikis.begin() + gecikme);
  cikis.resize(giris.size());
  return cikis;
}

}  // namespace gurultu
