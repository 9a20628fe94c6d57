// The analysis server's signal work on FFmpeg's libraries, a basic classical method:
// the accompaniment is the song with its centre removed (the side signal), the vocal is
// the centre (mid) signal, and sung stretches are found from the centre's energy in the
// voice band.
#pragma once
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace quvana::sunucu::analiz {

// A failure whose text is shown to the user.
struct AnalizHatasi : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct AyirmaIstegi {
  std::string girdi;       // the song, any format FFmpeg reads
  std::string vokal_yolu;  // MP3 written here; empty = none
  std::string muzik_yolu;  // MP3 written here; empty = none
  double en_uzun_sn = 20 * 60;
};

struct Bolum {
  double bas = 0, bit = 0;
};

struct AyirmaSonucu {
  double sure = 0;             // seconds
  std::vector<Bolum> bolumler;  // sung stretches, in order
};

// ilerleme gets 0..1 as the song is read; returning false cancels (AnalizHatasi).
AyirmaSonucu ayir(const AyirmaIstegi& istek, const std::function<bool(double)>& ilerleme);

// Sung stretches from 10 ms frame energies of the centre's voice band.
std::vector<Bolum> sesliBolumler(const std::vector<float>& enerji, double kare_sn);

}  // namespace quvana::sunucu::analiz
