// libFuzzer's default input size (4 KiB) is far below what our readers take in one
// message, and some faults (deep nesting, many values) need the room: a target's
// LLVMFuzzerInitialize raises -max_len to that size unless the run gives its own.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quvana::ortak {

inline void buyuk_girdiler(int* argc, char*** argv, std::size_t en_uzun) {
  static std::vector<char*> argumanlar;
  static std::string secenek;
  argumanlar.assign(*argv, *argv + *argc);
  for (char* a : argumanlar)
    if (std::string_view(a).starts_with("-max_len=")) return;
  secenek = "-max_len=" + std::to_string(en_uzun);
  argumanlar.insert(argumanlar.begin() + 1, secenek.data());
  argumanlar.push_back(nullptr);
  *argc += 1;
  *argv = argumanlar.data();
}

}  // namespace quvana::ortak
