// plugscan: the plug-in probe. On this platform it only states that probing is a
// Windows feature and exits with status 2.
#include <cstdlib>
#include <unistd.h>

namespace {
constexpr char satir[] = "VST3 yoklamasi yalnizca Windows'ta destekleniyor.\n";
constexpr long uzunluk = sizeof(satir) - 1;
}  // namespace

int main() {
  // One write: a closed or broken standard error is an abnormal end, not status 2.
  if (::write(STDERR_FILENO, satir, uzunluk) != uzunluk) std::abort();
  return 2;
}
