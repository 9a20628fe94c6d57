// Free space on the file system that holds a folder, so that writes from outside stop
// while a reserve is left for the database.
#pragma once
#include <cstdint>
#include <string>

namespace quvana::sunucu {

// Bytes an unprivileged writer may still use there (the nearest existing folder up the
// path is asked when it is missing); the largest number when it cannot be read.
std::uint64_t bosYer(const std::string& dizin);

}  // namespace quvana::sunucu
