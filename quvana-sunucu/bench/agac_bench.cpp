// Tree database on loopback: writes per second to one node with 100 listeners, and the
// latency from a write to each listener's event (p50/p99).
#include "ag/sunucu.hpp"

#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <sodium.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <thread>

using namespace quvana::sunucu;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = boost::asio::ip::tcp;
using Saat = std::chrono::steady_clock;

namespace {
int dinleyici_sayisi = 100;  // first argument overrides
constexpr int yazi_sayisi = 2000;

std::int64_t simdiNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(Saat::now().time_since_epoch()).count();
}

struct Istemci {
  boost::asio::io_context io;
  websocket::stream<tcp::socket> ws{io};
  beast::flat_buffer b;
  explicit Istemci(unsigned short port) {
    ws.next_layer().connect(tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), port));
    ws.next_layer().set_option(tcp::no_delay(true));
    ws.handshake("127.0.0.1", "/agac");
    oku();  // greeting
  }
  json oku() {
    b.consume(b.size());
    ws.read(b);
    return json::parse(beast::buffers_to_string(b.data()));
  }
  void yaz(const json& m) { ws.write(boost::asio::buffer(m.dump())); }
};
}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) dinleyici_sayisi = std::max(1, std::atoi(argv[1]));
  if (sodium_init() < 0) return 1;
  auto dosya = std::filesystem::temp_directory_path() / ("quvana-agac-bench-" + std::to_string(::getpid()) + ".db");
  boost::asio::io_context io{1};
  auto depo = sqliteDepo(dosya.string());
  std::string hata;
  auto kural = Kurallar::coz(json::parse(R"({"kurallar":{".oku":["herkes"],".yaz":["herkes"]}})"), hata);
  ImzaAnahtari anahtar{};
  Hesaplar hesaplar(*depo, anahtar, {}, [] { return std::int64_t{0}; });
  SunucuAyarlari sa;
  sa.port = 0;
  Sunucu sunucu(io, sa, *depo, *kural, hesaplar, Sinirlar{});
  sunucu.baslat();
  std::thread sunucu_is([&] { io.run(); });

  std::vector<std::unique_ptr<Istemci>> dinleyenler;
  for (int i = 0; i < dinleyici_sayisi; ++i) {
    auto c = std::make_unique<Istemci>(sunucu.port());
    c->yaz({{"t", "dinle"}, {"n", 1}, {"d", 1}, {"yol", "bench/dugum"}});
    c->oku();  // answer
    c->oku();  // first value
    dinleyenler.push_back(std::move(c));
  }

  std::mutex kilit;
  std::vector<double> gecikmeler;
  gecikmeler.reserve(static_cast<std::size_t>(dinleyici_sayisi) * yazi_sayisi);
  std::atomic<int> biten{0};
  std::vector<std::thread> isler;
  for (auto& c : dinleyenler) {
    isler.emplace_back([&, ic = c.get()] {
      std::vector<double> yerel;
      for (;;) {
        auto m = ic->oku();
        auto alindi = simdiNs();
        const auto& d = m["deger"];
        yerel.push_back(static_cast<double>(alindi - d["t"].get<std::int64_t>()) / 1e6);
        if (d["i"] == yazi_sayisi - 1) break;
      }
      std::lock_guard k(kilit);
      gecikmeler.insert(gecikmeler.end(), yerel.begin(), yerel.end());
      ++biten;
    });
  }

  Istemci yazan(sunucu.port());
  auto bas = Saat::now();
  for (int i = 0; i < yazi_sayisi; ++i) {
    yazan.yaz({{"t", "yaz"}, {"n", i + 1}, {"yol", "bench/dugum"}, {"deger", {{"t", simdiNs()}, {"i", i}}}});
    yazan.oku();  // each write is acknowledged before the next
  }
  auto yazma_bitti = Saat::now();
  for (auto& t : isler) t.join();
  auto hepsi = Saat::now();

  std::sort(gecikmeler.begin(), gecikmeler.end());
  auto yuzde = [&](double p) { return gecikmeler[static_cast<std::size_t>(p * static_cast<double>(gecikmeler.size() - 1))]; };
  double sn = std::chrono::duration<double>(yazma_bitti - bas).count();
  double tum = std::chrono::duration<double>(hepsi - bas).count();
  std::printf("agac_bench: %d yazi, %d dinleyici, tek dugum, loopback\n", yazi_sayisi, dinleyici_sayisi);
  std::printf("  yazma hizi (onayli, sirali): %.0f yazi/sn\n", yazi_sayisi / sn);
  std::printf("  dagitim (tum dinleyicilere): %.0f yazi/sn, %.0f olay/sn\n", yazi_sayisi / tum,
              yazi_sayisi * dinleyici_sayisi / tum);
  std::printf("  yazidan olaya gecikme: p50 %.3f ms, p99 %.3f ms, en cok %.3f ms\n", yuzde(0.5), yuzde(0.99),
              gecikmeler.back());

  io.stop();
  sunucu_is.join();
  for (const char* ek : {"", "-wal", "-shm"}) std::filesystem::remove(dosya.string() + ek);
  return biten == dinleyici_sayisi ? 0 : 1;
}
