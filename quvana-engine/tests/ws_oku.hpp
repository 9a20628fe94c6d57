// Reading one message from the control connection with a time limit.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <utility>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

namespace ws_test {

// (binary?, payload) of the next message; nothing when none came within `sure`.
// A failed read throws.
template <class Ws>
std::optional<std::pair<bool, std::string>> oku(Ws& ws, boost::asio::io_context& io,
                                                std::chrono::steady_clock::duration sure) {
  std::optional<std::pair<bool, std::string>> m;
  boost::beast::flat_buffer b;
  ws.async_read(b, [&](boost::beast::error_code e, std::size_t) {
    if (e) throw boost::beast::system_error(e);
    m.emplace(ws.got_binary(), boost::beast::buffers_to_string(b.data()));
  });
  io.restart();
  io.run_for(sure);
  return m;
}

}  // namespace ws_test
