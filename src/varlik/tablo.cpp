/*
 * Unpacks one embedded file; unless the data decodes successfully to exactly the plain length
 * recorded in its entry, the caller gets nothing instead of partial bytes.
 */
#include "varlik/tablo.hpp"

#include <brotli/decode.h>

namespace quvana::varlik {

std::optional<std::vector<unsigned char>> Tablo::ac(std::string_view yol) const {
  auto s = yuva(yol);
  if (!s) return std::nullopt;
  const Girdi& g = girdiler[*s];
  std::vector<unsigned char> cikti(g.acik_boy);
  std::size_t boy = cikti.size();
  if (BrotliDecoderDecompress(g.boy, veri + g.konum, &boy, cikti.data()) != BROTLI_DECODER_RESULT_SUCCESS ||
      boy != g.acik_boy)
    return std::nullopt;
  return cikti;
}

}  // namespace quvana::varlik
