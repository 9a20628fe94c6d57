// quvana-engine: the audio and capture engine the desktop shell starts.
#include "motor.hpp"

int main(int argc, char** argv) { return motor::calistir(argc, argv); }
