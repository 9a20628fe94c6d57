// The model archive stored in the program, when the build names one.
#include "gurultu.hpp"

#ifdef QUVANA_GURULTU_ARSIVI
__asm__(
    ".pushsection .rodata\n"
    ".balign 16\n"
    "quvana_gurultu_arsiv_bas:\n"
    ".incbin \"" QUVANA_GURULTU_ARSIVI "\"\n"
    "quvana_gurultu_arsiv_son:\n"
    ".popsection\n");
extern "C" const std::uint8_t quvana_gurultu_arsiv_bas[];
extern "C" const std::uint8_t quvana_gurultu_arsiv_son[];
#endif

namespace gurultu {

std::span<const std::uint8_t> gomulu_arsiv() {
#ifdef QUVANA_GURULTU_ARSIVI
  return {quvana_gurultu_arsiv_bas, quvana_gurultu_arsiv_son};
#else
  return {};
#endif
}

}  // namespace gurultu
