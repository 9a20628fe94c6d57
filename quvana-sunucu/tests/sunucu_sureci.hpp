// A real quvana-sunucu process on a free port with a private data folder, and small
// blocking clients for it (raw HTTP, WebSocket). Shared by the hostile-client probes and
// the benchmark that runs the same loads.
#pragma once

#include <utility>

#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <nlohmann/json.hpp>

#include "tests/alt_surec.hpp"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace sunucu_sureci {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using json = nlohmann::json;
using namespace std::chrono_literals;

class Sunucu {
 public:
  // ek: more options; dosya_siniri: the process's descriptor limit (0 = inherited).
  explicit Sunucu(const std::string& program, std::vector<std::string> ek = {}, rlim_t dosya_siniri = 0)
      : kok_("/tmp/quvana-sunucu-sinama-XXXXXX"), veri_(kok_.yol() / "veri") {
    bool veri_verildi = false;
    for (const auto& a : ek) veri_verildi |= a.starts_with("--veri=");
    std::vector<std::string> argv = {program, "--port=0", "--stun-port=yok", "--aktarici-port=yok"};
    if (!veri_verildi) argv.push_back("--veri=" + veri_.string());
    argv.insert(argv.end(), ek.begin(), ek.end());
    auto cikti = (kok_.yol() / "cikti").string();
    pid_ = alt_surec::baslat(argv, alt_surec::ortam(), cikti);
    if (pid_ <= 0) throw std::runtime_error("cannot start " + program);
    if (dosya_siniri) {
      rlimit r{dosya_siniri, dosya_siniri};
      ::prlimit(pid_, RLIMIT_NOFILE, &r, nullptr);
    }
    auto port = alt_surec::port_bekle(cikti, "dinleniyor http://127.0.0.1:", 30s, [this] { return canli(); });
    if (port) port_ = *port;
    if (port_ == 0) throw std::runtime_error("quvana-sunucu did not start: " + alt_surec::oku(cikti));
  }
  ~Sunucu() {
    if (pid_ > 0 && !bitti_) alt_surec::bitir(pid_, 10s);
  }
  Sunucu(const Sunucu&) = delete;
  Sunucu& operator=(const Sunucu&) = delete;

  unsigned short port() const { return port_; }
  pid_t pid() const { return pid_; }
  const std::filesystem::path& veri() const { return veri_; }
  const std::filesystem::path& kok() const { return kok_.yol(); }
  std::string cikti() const { return alt_surec::oku(kok_.yol() / "cikti"); }

  bool canli() {
    if (bitti_) return false;
    int st = 0;
    if (::waitpid(pid_, &st, WNOHANG) == pid_) {
      bitti_ = true;
      durum_ = st;
      return false;
    }
    return true;
  }
  int cikisDurumu() const { return durum_; }

  // Resident memory in KiB.
  std::size_t bellek() const {
    std::istringstream s(alt_surec::oku("/proc/" + std::to_string(pid_) + "/status"));
    for (std::string satir; std::getline(s, satir);)
      if (satir.starts_with("VmRSS:")) return std::stoul(satir.substr(6));
    return 0;
  }
  // Processor time used so far, in clock ticks.
  long islemci() const {
    auto s = alt_surec::oku("/proc/" + std::to_string(pid_) + "/stat");
    std::istringstream a(s.substr(s.rfind(')') + 2));
    std::string x;
    long ut = 0, st = 0;
    for (int i = 3; i <= 15; ++i) {
      a >> x;
      if (i == 14) ut = std::stol(x);
      if (i == 15) st = std::stol(x);
    }
    return ut + st;
  }

 private:
  alt_surec::GeciciKlasor kok_;  // removed after the server has ended
  std::filesystem::path veri_;
  pid_t pid_ = -1;
  unsigned short port_ = 0;
  bool bitti_ = false;
  int durum_ = 0;
};

struct Yanit {
  int durum = -1;  // -1: no answer (connection ended)
  std::string govde;
  json j() const { return json::parse(govde, nullptr, false); }
};

// A connection from a chosen loopback address (each address is another client to the server).
inline tcp::socket baglan(asio::io_context& io, unsigned short port, const std::string& kaynak = "127.0.0.1") {
  tcp::socket s(io);
  s.open(tcp::v4());
  s.bind(tcp::endpoint(asio::ip::make_address(kaynak), 0));
  s.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port));
  return s;
}

// n idle connections that send nothing (those that could be made).
inline std::vector<tcp::socket> bosBaglantilar(asio::io_context& io, unsigned short port, int n) {
  std::vector<tcp::socket> c;
  for (int i = 0; i < n; ++i) {
    beast::error_code ec;
    tcp::socket t(io);
    t.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port), ec);
    if (!ec) c.push_back(std::move(t));
  }
  return c;
}

// A request written as it stands (header lines "Ad: deger"); Content-Length is added
// unless one is given.
inline std::string istekMetni(const std::string& yontem, const std::string& hedef, const std::string& govde,
                              const std::vector<std::string>& basliklar = {}) {
  std::string m = yontem + " " + hedef + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
  bool uzunluk = false;
  for (const auto& b : basliklar) {
    m += b + "\r\n";
    uzunluk |= b.starts_with("Content-Length:");
  }
  if (!uzunluk) m += "Content-Length: " + std::to_string(govde.size()) + "\r\n";
  return m + "\r\n" + govde;
}

inline Yanit ham(unsigned short port, const std::string& istek, const std::string& kaynak = "127.0.0.1") {
  asio::io_context io;
  auto s = baglan(io, port, kaynak);
  beast::error_code ec;
  asio::write(s, asio::buffer(istek), ec);
  beast::flat_buffer b;
  http::response<http::string_body> y;
  http::read(s, b, y, ec);
  if (ec) return {};
  return {static_cast<int>(y.result_int()), y.body()};
}

inline Yanit post(unsigned short port, const std::string& yol, const std::string& govde,
                  std::vector<std::string> basliklar = {"Content-Type: application/json"},
                  const std::string& kaynak = "127.0.0.1") {
  return ham(port, istekMetni("POST", yol, govde, basliklar), kaynak);
}

// A new account's id token.
inline std::string kayit(unsigned short port, const std::string& eposta, const std::string& kaynak = "127.0.0.1") {
  auto y = post(port, "/hesap/kayit", json{{"email", eposta}, {"password", "gizli-sifre-1"}}.dump(),
                {"Content-Type: application/json"}, kaynak);
  auto j = y.j();
  if (y.durum != 200 || !j.contains("idToken")) throw std::runtime_error("sign-up failed: " + y.govde);
  return j["idToken"].get<std::string>();
}

// One WebSocket connection to /agac.
class Ws {
 public:
  explicit Ws(unsigned short port, const std::string& kaynak = "127.0.0.1") : ws_(baglan(io_, port, kaynak)) {
    ws_.read_message_max(0);
    ws_.handshake("127.0.0.1", "/agac");
    oku();  // merhaba
  }
  void yaz(const std::string& m) { ws_.write(asio::buffer(m)); }
  void yaz(const json& m) { yaz(m.dump()); }
  std::optional<json> oku() {
    beast::flat_buffer b;
    beast::error_code ec;
    ws_.read(b, ec);
    if (ec) return std::nullopt;
    return json::parse(beast::buffers_to_string(b.data()), nullptr, false);
  }
  // Reads up to the answer to request n; the messages before it go to once (if given).
  std::optional<json> cevap(std::int64_t n, std::vector<json>* once = nullptr) {
    for (;;) {
      auto m = oku();
      if (!m) return std::nullopt;
      if ((*m)["t"] == "cevap" && (*m)["n"] == n) return m;
      if (once) once->push_back(*m);
    }
  }
  // Sends a request and waits for its answer.
  std::optional<json> sor(json m, std::vector<json>* once = nullptr) {
    m["n"] = ++n_;
    yaz(m);
    return cevap(n_, once);
  }
  bool yetki(const std::string& jeton) {
    auto c = sor({{"t", "yetki"}, {"jeton", jeton}});
    return c && (*c)["tamam"] == true;
  }
  // Reads until the connection ends; false when nothing comes for `sessiz` while it is open.
  bool kapanir(std::chrono::seconds sessiz) {
    int fd = ws_.next_layer().native_handle();
    std::vector<char> c(1 << 16);
    for (;;) {
      pollfd p{fd, POLLIN, 0};
      if (::poll(&p, 1, static_cast<int>(sessiz.count() * 1000)) <= 0) return false;
      if (::recv(fd, c.data(), c.size(), 0) <= 0) return true;
    }
  }
  std::int64_t sonrakiNo() { return ++n_; }
  tcp::socket& soket() { return ws_.next_layer(); }

 private:
  asio::io_context io_;
  websocket::stream<tcp::socket> ws_;
  std::int64_t n_ = 0;
};

}  // namespace sunucu_sureci
