// The shell's one quvana-engine child: find it, start it with the control port,
// the shell's pid and a per-launch token, tell whether it runs, stop it.
#pragma once
#include <nlohmann/json.hpp>

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace quvana::engine_host {

inline constexpr std::uint16_t kPort = 7849;
inline constexpr const char* kMotorAdi = "quvana-engine";
// The environment variable the token travels in; never on the command line.
inline constexpr const char* kJetonDegiskeni = "QUVANA_MOTOR_JETONU";
// Tests and side-by-side development runs move the engine off the fixed port with this.
inline constexpr const char* kPortDegiskeni = "QUVANA_MOTOR_PORTU";

// Where the engine may live, in order: beside the shell's executable, then the
// build tree's layout (build/<tree>/src/quvana-desktop next to
// build/<tree>/quvana-engine/quvana-engine). Never the working directory.
std::vector<std::filesystem::path> aday_yollar(const std::filesystem::path& kendi_yolu);

// The first candidate that is a regular executable file.
std::optional<std::filesystem::path> motoru_bul(const std::filesystem::path& kendi_yolu);

void start();
void stop();
bool is_running();

// The port handed to the engine: 7849 unless the environment moves it.
std::uint16_t port();
// 32 random bytes as hex, drawn once per shell launch.
const std::string& jeton();
// pid of the stored child, if any (exited or not).
std::optional<pid_t> pid();

// Bodies of the shell commands of the same names.
nlohmann::json get_capture_engine_info();
nlohmann::json restart_capture_engine();

// Tests: take the engine from this path instead of searching beside the executable.
void motor_yolu_ayarla(std::optional<std::filesystem::path> yol);

}  // namespace quvana::engine_host
