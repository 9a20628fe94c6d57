// Prints the video-frame script as the shell assembles it, for the browser tests:
//   youtube_uzam_betigi '<app origins JSON>' '<video domains JSON>'
#include "karaoke/youtube_uzam.hpp"

#include <nlohmann/json.hpp>

#include <iostream>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "kullanim: youtube_uzam_betigi KOKENLER_JSON EVLER_JSON\n";
    return 2;
  }
  auto kokenler = nlohmann::json::parse(argv[1]).get<std::vector<std::string>>();
  auto evler = nlohmann::json::parse(argv[2]).get<std::vector<std::string>>();
  std::cout << quvana::youtube_uzam::betik(kokenler, evler);
  return 0;
}
