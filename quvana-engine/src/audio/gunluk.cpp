/*
 * Passes each log line to a replaceable writer, or to stderr while that writer is unset or empty.
 */
#include "audio/gunluk.h"

#include <cstdio>
#include <memory>
#include <mutex>

namespace audio {

namespace {
std::mutex g_mu;
std::shared_ptr<std::function<void(const std::string&)>> g_yazici;
}  // namespace

void gunluk(const std::string& satir) {
  std::shared_ptr<std::function<void(const std::string&)>> y;
  {
    // Only the pointer is copied under the lock, so a writer may itself log or install another.
    std::lock_guard k(g_mu);
    y = g_yazici;
  }
  if (y && *y)
    (*y)(satir);
  else
    std::fprintf(stderr, "%s\n", satir.c_str());
}

void gunluk_ata(std::function<void(const std::string&)> yazici) {
  auto p = std::make_shared<std::function<void(const std::string&)>>(std::move(yazici));
  std::lock_guard k(g_mu);
  g_yazici = std::move(p);
}

}  // namespace audio
