// The control endpoint: a WebSocket server on 127.0.0.1 for the pages.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>

#include <nlohmann/json.hpp>

#include "komut.hpp"
#include "yayin.hpp"

namespace motor {
struct Motor;
}

namespace server {

using json = nlohmann::json;

// Shared by every connection: the running flag of the current screen capture.
struct Session {
  std::mutex mu;
  std::shared_ptr<std::atomic<bool>> yakalama;
};

// What a command handler is handed beside the command.
struct Baglam {
  motor::Motor* motor = nullptr;  // the engine object; set for every command
  std::shared_ptr<Session> session;
  std::shared_ptr<Yayin> yayin;
  std::shared_ptr<EkranSlotu> ekran;
};

// Runs one command to completion and returns its reply. Never fails.
json handle_command(Command komut, Baglam& baglam);
// One binary message from a page: a karaoke upload piece, or the page's raw
// audio for the monitor's output. Gets no reply.
void handle_binary(std::span<const std::uint8_t> veri, Baglam& baglam);

// Compact JSON with keys in ascending byte order, as every engine text is written.
std::string yaz(const json& j);

// Frame builders shared by the sinks and the capture jobs.
Kare mikrofon_karesi(std::span<const float> ornekler);
Kare ham_karesi(std::span<const float> ornekler, std::uint32_t kanal, std::uint32_t oran);

struct Ayarlar {
  std::uint16_t port = 7849;
  std::uint32_t parent = 0;
  std::string jeton;  // per-launch token a page must present; empty: none required
  std::function<void(std::uint16_t)> dinliyor;  // told the bound port (port 0 picks a free one)
};

// Binds 127.0.0.1:port and serves until the process ends. Returns false only
// when the port cannot be bound (logged). Blocks the calling thread, which
// runs the server together with `is_parcacigi` - 1 further worker threads.
// The handlers work on `motor`, which outlives the server.
bool run(const Ayarlar& ayarlar, motor::Motor& motor, unsigned is_parcacigi);

}  // namespace server
