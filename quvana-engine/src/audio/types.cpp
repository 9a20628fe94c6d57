/*
 * Turns a backend value into its wire name by index.
 */
#include "audio/types.h"

namespace audio {

std::string_view backend_adi(Backend b) { return BACKEND_ADLARI[static_cast<std::size_t>(b)]; }

}  // namespace audio
