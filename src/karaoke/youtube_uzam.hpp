// The "youtube-uzam" plug-in: the video-frame audio script, injected into every
// frame of every web view.
#pragma once
#include "pencere/baglam.hpp"

#include <string>
#include <vector>

namespace quvana::youtube_uzam {

// The video site's domain and its privacy-enhanced embed domain; sub-domains count.
inline const std::vector<std::string> kVideoEvleri = {"youtube.com", "youtube-nocookie.com"};

// The frame script: the pitch shifter module placed into the chain script,
// gated to the given app origins and video domains.
std::string betik(const std::vector<std::string>& kokenler, const std::vector<std::string>& evler = kVideoEvleri);

// Adds the script to every frame of the app's web views.
void eklenti(pencere::Baglam& b, const std::vector<std::string>& evler = kVideoEvleri);

}  // namespace quvana::youtube_uzam
