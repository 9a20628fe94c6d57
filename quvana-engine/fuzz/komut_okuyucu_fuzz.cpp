// The command reader over arbitrary page text: it must answer, never crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "buyuk_girdi.hpp"
#include "komut.hpp"

// As large as a page's message may be.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  quvana::ortak::buyuk_girdiler(argc, argv, 64u << 20);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* veri, std::size_t boy) {
  auto r = parse_command(std::string_view(reinterpret_cast<const char*>(veri), boy));
  if (auto* h = std::get_if<std::string>(&r); h && h->empty()) __builtin_trap();  // a refusal always says why
  return 0;
}
