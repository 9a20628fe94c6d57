// The analysis routes: POST /analiz starts a job from a multipart form ("dosya",
// "sozler", "vokal_ayir", "yalniz_ayir"), GET /analiz/{id} is its status and
// GET /analiz/{id}/vokal and /muzik its stems. Errors answer {"detail": text}.
#pragma once
#include "analiz/isler.hpp"

#include <string>
#include <string_view>

namespace quvana::sunucu::analiz {

struct HttpCevap {
  unsigned durum = 200;
  std::string tur = "application/json";
  std::string govde;
};

HttpCevap hataCevabi(unsigned durum, std::string_view detay);
HttpCevap analizBaslat(AnalizIsleri& isler, const std::string& uid, std::string_view icerik_turu, std::string_view govde);
// kalan: the path after "/analiz/".
HttpCevap analizSorgu(AnalizIsleri& isler, const std::string& uid, std::string_view kalan);

}  // namespace quvana::sunucu::analiz
