// Where the audio engine's log lines go. The engine installs its log writer;
// tests install a collector. Without one, lines go to stderr.
#pragma once

#include <functional>
#include <string>

namespace audio {

void gunluk(const std::string& satir);
void gunluk_ata(std::function<void(const std::string&)> yazici);

}  // namespace audio
