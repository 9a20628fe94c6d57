// The engine program's body, shared by its main and by the test build that
// runs it over the scripted audio layer.
#pragma once

#include <optional>

#include "ag.hpp"

namespace motor {

// Reads the command line, starts the network (with `ag_ayari` when given,
// else the environment's) and runs the control server; the process's exit status.
int calistir(int argc, char** argv, std::optional<akis::Ayarlar> ag_ayari = std::nullopt);

}  // namespace motor
