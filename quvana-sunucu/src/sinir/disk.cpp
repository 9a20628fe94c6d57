/*
 * Asks the file system for the space left at a path, cutting off one trailing component after each
 * failure until an existing folder answers or none is left.
 */
#include "sinir/disk.hpp"

#include <sys/statvfs.h>

#include <limits>

namespace quvana::sunucu {

std::uint64_t bosYer(const std::string& dizin) {
  std::string d = dizin.empty() ? "." : dizin;
  for (;;) {
    struct statvfs s {};
    if (::statvfs(d.c_str(), &s) == 0) return static_cast<std::uint64_t>(s.f_bavail) * s.f_frsize;
    auto bolu = d.find_last_of('/');
    // Returning the maximum means an unreadable figure does not block writes.
    if (bolu == std::string::npos || d == "/") return std::numeric_limits<std::uint64_t>::max();
    d = bolu == 0 ? "/" : d.substr(0, bolu);
  }
}

}  // namespace quvana::sunucu
