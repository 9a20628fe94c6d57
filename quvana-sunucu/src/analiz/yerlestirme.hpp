// Lyric placing of the analysis server: the user's lines spread over the sung stretches
// in proportion to their words' letters (a basic method; every word is an estimate).
#pragma once
#include "analiz/ses_ayirma.hpp"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace quvana::sunucu::analiz {

// Lines of words from plain lyric text: section marks such as "[Chorus]" and "(x2)"
// dropped, pieces without a letter or digit dropped, words cut to 48 characters.
std::vector<std::vector<std::string>> sozSatirlari(std::string_view metin);

// Letters and digits of a word (any script), at least 1.
int harfAgirligi(std::string_view kelime);

// "tr" when the text has a Turkish letter, else "auto".
std::string dilIpucu(std::string_view metin);

// [{bas, bit, kelimeler: [{bas, bit, metin, kesin: false}]}] on the song's time axis (s).
nlohmann::json yerlestir(const std::vector<std::vector<std::string>>& satirlar, const std::vector<Bolum>& bolumler,
                         double sure);

}  // namespace quvana::sunucu::analiz
