// A start_monitor command's settings, read by the engine's own command reader.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "komut.hpp"

// `alanlar`: the command's JSON object without its "type" member.
inline komut::Okunan start_monitor_oku(std::string_view alanlar) {
  std::string metin(alanlar);
  const auto ac = metin.find('{');
  const auto sonraki = metin.find_first_not_of(" \t\n", ac + 1);
  const bool bos = sonraki != std::string::npos && metin[sonraki] == '}';
  metin.insert(ac + 1, bos ? R"("type":"start_monitor")" : R"("type":"start_monitor",)");
  return parse_command(metin);
}

// The settings, or an exception naming the refusal.
inline audio::MonitorConfig izleme_ayari(std::string_view alanlar) {
  auto r = start_monitor_oku(alanlar);
  if (auto* h = std::get_if<std::string>(&r)) throw std::invalid_argument(*h);
  return std::get<komut::StartMonitor>(std::get<Command>(r)).config;
}
