// The shell's own command table: every named command the page may call, with
// its kind and typed argument decoding.
#pragma once
#include "pencere/komut.hpp"
#include "pencere/pencere.hpp"

namespace quvana::commands {

// Adds every command except the start-up ones (kabuk.cpp adds those).
void kaydet(pencere::KomutTablosu& t);

// Part of the set-up hook: state the command bodies need once the app runs.
void kurulum(pencere::Uygulama& app);

}  // namespace quvana::commands
