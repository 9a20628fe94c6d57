#include "ses_koprusu.hpp"

#include <mutex>

namespace ses_koprusu {

namespace {
std::mutex mu;
MikSink MIK;
HamSink HAM;
}  // namespace

void sinkleri_kur(MikSink mik, HamSink ham) {
  std::lock_guard l(mu);
  MIK = std::move(mik);
  HAM = std::move(ham);
}

void ham_cal(std::span<const float>) {}

void izlemeyi_durdur() {}

}  // namespace ses_koprusu
