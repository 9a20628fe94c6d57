// Engine processes over the scripted audio layer (quvana-engine-sahte), each
// with its own log folder, driven over its control connection like a page;
// and the click analysis of what they played. Shared by suites and benchmarks.
#pragma once

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <nlohmann/json.hpp>

#include "tests/alt_surec.hpp"
#include "ws_oku.hpp"

namespace motor_surec {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using json = nlohmann::json;
using namespace std::chrono_literals;

constexpr char JETON[] = "7a1c0de5";

inline std::int64_t simdi_ns() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

// A fresh folder under the build tree's test logs for one test; removed with it.
class GeciciKlasor : public alt_surec::GeciciKlasor {
 public:
  explicit GeciciKlasor(const std::string& ad) : alt_surec::GeciciKlasor(kalip(ad)) {}

 private:
  static std::string kalip(const std::string& ad) {
    std::filesystem::create_directories(QUVANA_BUILD_DIR "/test-gunluk");
    return QUVANA_BUILD_DIR "/test-gunluk/" + ad + "_XXXXXX";
  }
};

using alt_surec::bitir;
using alt_surec::oku;
using alt_surec::port_bekle;

// Starts `argv` with the environment plus `ek` ("NAME=value"); stdout and stderr to `cikti`.
inline pid_t baslat(const std::vector<std::string>& argv, const std::vector<std::string>& ek,
                    const std::string& cikti) {
  return alt_surec::baslat(argv, alt_surec::ortam({}, ek), cikti);
}

// One played block of an engine: its start on the monotonic clock and its left channel.
struct Blok {
  std::int64_t ns = 0;
  std::vector<float> ornek;
};

inline std::vector<Blok> kayit_oku(const std::filesystem::path& p) {
  std::vector<Blok> v;
  std::ifstream f(p, std::ios::binary);
  for (;;) {
    Blok b;
    std::uint32_t n = 0;
    if (!f.read(reinterpret_cast<char*>(&b.ns), sizeof b.ns) || !f.read(reinterpret_cast<char*>(&n), sizeof n)) break;
    b.ornek.resize(n);
    if (!f.read(reinterpret_cast<char*>(b.ornek.data()), static_cast<std::streamsize>(n * sizeof(float)))) break;
    v.push_back(std::move(b));
  }
  return v;
}

// The clicks of quvana-engine-sahte's capture: 48 samples on every 250 ms
// boundary of the monotonic clock. For each boundary in [bas, son) whose click
// is found in the played blocks within 200 ms, the delay in ms (peak of the
// cross-correlation).
inline std::vector<double> tik_gecikmeleri(const std::vector<Blok>& kayit, std::int64_t bas, std::int64_t son) {
  constexpr std::int64_t aralik = 250'000'000, hiz = 48000;
  constexpr std::size_t tik = 48, pencere = 9600;
  std::vector<double> sonuc;
  if (kayit.empty()) return sonuc;
  const std::int64_t ilk = kayit.front().ns;
  std::vector<float> yogun;
  for (const auto& b : kayit) {
    const auto i = static_cast<std::size_t>((b.ns - ilk) * hiz / 1'000'000'000);
    if (yogun.size() < i + b.ornek.size()) yogun.resize(i + b.ornek.size(), 0.0f);
    std::copy(b.ornek.begin(), b.ornek.end(), yogun.begin() + static_cast<std::ptrdiff_t>(i));
  }
  float sablon[tik];
  for (std::size_t k = 0; k < tik; ++k) sablon[k] = 0.5f * static_cast<float>(std::sin(static_cast<double>(k) * 0.7));
  for (std::int64_t t = (std::max(bas, ilk) / aralik + 1) * aralik; t < son; t += aralik) {
    const std::int64_t i0 = (t - ilk) * hiz / 1'000'000'000;
    if (i0 < 0 || static_cast<std::size_t>(i0) + pencere + tik > yogun.size()) continue;
    double en_buyuk = 0;
    std::size_t en_iyi = 0;
    for (std::size_t d = 0; d < pencere; ++d) {
      double s = 0;
      for (std::size_t k = 0; k < tik; ++k) s += sablon[k] * yogun[static_cast<std::size_t>(i0) + d + k];
      if (s > en_buyuk) {
        en_buyuk = s;
        en_iyi = d;
      }
    }
    if (en_buyuk > 1.0) sonuc.push_back(static_cast<double>(en_iyi) * 1000.0 / hiz);
  }
  return sonuc;
}

inline double ortanca(std::vector<double> v) {
  if (v.empty()) return NAN;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// One engine process with a page connected to it.
class Motor {
 public:
  // `program`: quvana-engine-sahte; `kok`: a folder this engine may fill.
  Motor(const std::string& program, const std::filesystem::path& kok, const std::string& ad,
        std::vector<std::string> ortam = {})
      : dizin_(kok / ad) {
    std::filesystem::create_directories(dizin_);
    ortam.push_back("LOCALAPPDATA=" + dizin_.string());
    ortam.push_back("QUVANA_MOTOR_JETONU=" + std::string(JETON));
    ortam.push_back("QUVANA_SAHTE_TIK=1");
    ortam.push_back("QUVANA_SAHTE_KAYIT=" + kayit_yolu().string());
    pid_ = baslat({program, "--port=0"}, ortam, (dizin_ / "cikti").string());
    if (pid_ <= 0) throw std::runtime_error("cannot start " + program);
    const auto port = port_bekle(dizin_ / "Quvana" / "QuvanaDesktop" / "engine.log", "Motor 127.0.0.1:");
    if (!port) throw std::runtime_error(ad + ": the engine never listened");
    port_ = *port;
    ws_.next_layer().connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), *port));
    ws_.handshake("127.0.0.1", std::string("/?jeton=") + JETON);
  }
  ~Motor() {
    beast::error_code e;
    ws_.next_layer().socket().close(e);
    bitir(pid_);
  }
  Motor(const Motor&) = delete;
  Motor& operator=(const Motor&) = delete;

  // Sends a command; the first text reply of type `tur` (binary audio and other messages skipped).
  json sor(const json& komut, const std::string& tur) {
    ws_.text(true);
    ws_.write(asio::buffer(komut.dump()));
    const auto son = std::chrono::steady_clock::now() + 15s;
    while (std::chrono::steady_clock::now() < son) {
      const auto m = ws_test::oku(ws_, io_, 5s);
      if (!m) break;
      if (m->first) continue;
      auto j = json::parse(m->second);
      if (j.value("type", "") == tur) return j;
    }
    throw std::runtime_error("no " + tur + " reply");
  }
  json sor(const std::string& tur) { return sor(json{{"type", tur}}, tur); }

  std::uint16_t port() const { return port_; }
  pid_t pid() const { return pid_; }
  std::filesystem::path kayit_yolu() const { return dizin_ / "kayit.bin"; }
  std::vector<Blok> kayit() const { return kayit_oku(kayit_yolu()); }
  std::string gunluk() const { return oku(dizin_ / "Quvana" / "QuvanaDesktop" / "engine.log"); }

  // The entry that adds this engine as a peer of another one (loopback).
  json es_girdisi(const std::string& kimlik) {
    const auto b = sor("udp_bilgi");
    return {{"kimlik", kimlik}, {"ip", "127.0.0.1"}, {"port", b["port"]}, {"anahtar", b["anahtar"]},
            {"aktarma", b["aktarma"]}};
  }

 private:
  std::filesystem::path dizin_;
  pid_t pid_ = -1;
  std::uint16_t port_ = 0;
  asio::io_context io_;
  websocket::stream<beast::tcp_stream> ws_{io_};
};

// The embedded backend with its relay service, in a folder of its own: signs up users
// and fetches relay tickets over HTTP as the page does.
class AktarmaSunucusu {
 public:
  AktarmaSunucusu(const std::string& program, const std::filesystem::path& kok) {
    const auto veri = kok / "sunucu";
    std::filesystem::create_directories(veri);
    std::filesystem::permissions(veri, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace);
    // Only accounts and the relay are used: an empty rule set keeps the start independent of the checkout's rules.
    std::ofstream(veri / "kurallar.json") << R"({"kurallar":{}})";
    const auto cikti = kok / "sunucu.out";
    pid_ = baslat({program, "--veri=" + veri.string(), "--port=0", "--stun-port=yok", "--aktarici-port=0",
                   "--kurallar=" + (veri / "kurallar.json").string()},
                  {}, cikti.string());
    const auto http = port_bekle(cikti, "dinleniyor http://127.0.0.1:");
    const auto udp = port_bekle(cikti, "aktarici udp://127.0.0.1:");
    if (pid_ <= 0 || !http || !udp) throw std::runtime_error("quvana-sunucu did not start: " + oku(cikti));
    http_port_ = *http;
    adres_ = "127.0.0.1:" + std::to_string(*udp);
  }
  ~AktarmaSunucusu() { bitir(pid_); }
  AktarmaSunucusu(const AktarmaSunucusu&) = delete;
  AktarmaSunucusu& operator=(const AktarmaSunucusu&) = delete;

  // "127.0.0.1:port" of the relay.
  const std::string& adres() const { return adres_; }
  std::uint16_t udp_port() const { return static_cast<std::uint16_t>(std::stoi(adres_.substr(10))); }

  // Status and JSON body of a POST.
  std::pair<unsigned, json> post(const std::string& yol, const json& govde) {
    asio::io_context io;
    beast::tcp_stream s(io);
    s.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), http_port_));
    beast::http::request<beast::http::string_body> istek{beast::http::verb::post, yol, 11};
    istek.set(beast::http::field::host, "127.0.0.1");
    istek.set(beast::http::field::content_type, "application/json");
    istek.body() = govde.dump();
    istek.prepare_payload();
    beast::http::write(s, istek);
    beast::flat_buffer b;
    beast::http::response<beast::http::string_body> yanit;
    beast::http::read(s, b, yanit);
    return {yanit.result_int(), json::parse(yanit.body(), nullptr, false)};
  }
  // A new account's id token.
  std::string kaydol(const std::string& eposta) {
    auto [durum, j] = post("/hesap/kayit", {{"email", eposta}, {"password", "gizli-sifre"}});
    if (durum != 200) throw std::runtime_error("sign-up failed: " + j.dump());
    return j["idToken"];
  }
  // The relay list answer for the relay id `aktarma`.
  std::pair<unsigned, json> aktarma(const std::string& jeton, const std::string& aktarma) {
    return post("/aktarma", {{"jeton", jeton}, {"aktarma", aktarma}});
  }
  // The ticket of a relay list answer.
  static std::string bilet(const json& liste) { return liste["sunucular"][0]["udp"]["bilet"]; }

 private:
  pid_t pid_ = -1;
  std::uint16_t http_port_ = 0;
  std::string adres_;
};

}  // namespace motor_surec
