// The shell commands of separation and lyric listening.
#pragma once
#include "pencere/komut.hpp"

namespace quvana::karaoke {

// vokal_ayir, vokal_ayir_dosya, vokal_ayir_temizle, vokal_ayir_iptal, soz_dinle.
void kaydet(pencere::KomutTablosu& t);

}  // namespace quvana::karaoke
