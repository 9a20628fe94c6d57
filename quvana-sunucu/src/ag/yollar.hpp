// The HTTP routes: a table from method and path to free functions of the server's state
// and one request, so each route runs without a socket. The session reads, checks the
// header, and writes back what a route answers.
#pragma once
#include "ag/ic.hpp"
#include "ag/yanit.hpp"

#include <functional>
#include <string_view>
#include <vector>

namespace quvana::sunucu {

// Takes the answer; a route may call it after it returned (password hashing runs off the
// network thread).
using Yanitla = std::function<void(Yanit)>;
// Answers and returns true, or returns false to leave the request to the rows below.
using Isleyici = bool (*)(Sunucu::Ic& ic, const HttpIstegi& istek, const Yanitla& yanitla);

struct YolKaydi {
  http::verb yontem;
  std::string_view yol;
  bool onek;  // yol is a prefix of the paths it takes
  Isleyici isle;
};

// The rows in the order they are tried.
const std::vector<YolKaydi>& yolTablosu();

// OPTIONS of any path, then the first row that answers; a request no row takes is 404,
// or 400 for a POST whose body is not JSON.
void yonlendir(Sunucu::Ic& ic, const HttpIstegi& istek, const Yanitla& yanitla);

}  // namespace quvana::sunucu
