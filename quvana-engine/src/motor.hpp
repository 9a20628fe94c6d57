// The engine program's body, shared by its main and by the test build that
// runs it over the scripted audio layer.
#pragma once

namespace motor {

// Reads the command line, starts the network and runs the control server;
// the process's exit status.
int calistir(int argc, char** argv);

}  // namespace motor
