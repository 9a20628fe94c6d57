// The music file a page is uploading in chunks for karaoke.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

namespace karaoke {

struct Yukleme {
  struct Acik {
    std::vector<std::uint8_t> veri;  // bytes received so far
    std::uint64_t boy = 0;           // size announced when the upload was opened
  };
  std::mutex mu;
  std::optional<Acik> acik;
};

Yukleme& YUKLEME();

// Appends one chunk when an upload is open, `ofset` equals the bytes received
// so far and the chunk does not run past the announced size; otherwise drops it.
// True when it was taken.
bool parca_ekle(std::uint32_t ofset, std::span<const std::uint8_t> veri);

}  // namespace karaoke
