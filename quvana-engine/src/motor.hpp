// The engine program's body, shared by its main and by the test build that
// runs it over the scripted audio layer.
#pragma once

#include <optional>

#include "ag.hpp"

namespace audio::host {
class Host;
}

namespace motor {

// Reads the command line, starts the network (with `ag_ayari` when given,
// else the environment's) and runs the control server; the process's exit
// status. The monitor opens its devices on `ses_katmani` (none: ALSA).
int calistir(int argc, char** argv, std::optional<akis::Ayarlar> ag_ayari = std::nullopt,
             audio::host::Host* ses_katmani = nullptr);

}  // namespace motor
