// Tree database on loopback: writes per second to one node with 100 listeners, and the
// latency from a write to each listener's event (p50/p99). Then throughput: 10 and 100
// clients writing pipelined to their own nodes, each node listened to, beside SQLite's
// own rate for one commit per write (WAL, as the server keeps it) on the same disk.
#include "ag/sunucu.hpp"
#include "agac/motor.hpp"

#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <sodium.h>
#include <sqlite3.h>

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

// Writers put this steady-clock time into the value and listeners subtract it on arrival. That
// works only because both run in this one process and share the clock.
std::int64_t simdiNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(Saat::now().time_since_epoch()).count();
}

// A blocking client with an io_context of its own, so each one can be driven by its own thread.
// The constructor reads the greeting away; otherwise the first oku() after a request would return
// that instead of the answer.
struct Istemci {
  boost::asio::io_context io;
  websocket::stream<tcp::socket> ws{io};
  beast::flat_buffer b;
  explicit Istemci(unsigned short port) {
    ws.next_layer().connect(tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), port));
    // Without this, small messages could be held back to be joined with later ones, and that wait
    // would show up in the measured latency.
    ws.next_layer().set_option(tcp::no_delay(true));
    ws.handshake("127.0.0.1", "/agac");
    oku();  // greeting
  }
  json oku() {
    // ws.read appends to the buffer, so the previous message has to be dropped first or the parser
    // would see two documents in a row.
    b.consume(b.size());
    ws.read(b);
    return json::parse(beast::buffers_to_string(b.data()));
  }
  void yaz(const json& m) { ws.write(boost::asio::buffer(m.dump())); }
};

// Sorts the caller's vector in place and takes the element at the rounded-down rank, p running
// from 0 to 1: with 100 values, p = 0.99 gives index 98 and p = 1 the maximum. An empty vector
// gives 0.
double yuzdelik(std::vector<double>& v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[static_cast<std::size_t>(p * static_cast<double>(v.size() - 1))];
}

// One commit per write in WAL mode with the server's sync setting, for about two seconds.
double sqlite_hizi(const std::filesystem::path& dosya) {
  sqlite3* db = nullptr;
  if (sqlite3_open(dosya.c_str(), &db) != SQLITE_OK) return 0;
  // No transaction is opened anywhere below, so SQLite commits each INSERT by itself, which is the
  // cost to be measured.
  sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
  sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
  sqlite3_exec(db, "CREATE TABLE agac (yol TEXT PRIMARY KEY, deger TEXT NOT NULL) WITHOUT ROWID", nullptr, nullptr,
               nullptr);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO agac VALUES (?, ?)", -1, &st, nullptr);
  const auto bas = Saat::now();
  long n = 0;
  while (Saat::now() - bas < std::chrono::seconds(2)) {
    // The key cycles through 100 paths, so after the first 100 writes each one replaces a row and
    // the table stops growing.
    const std::string yol = "bench/y" + std::to_string(n % 100);
    const std::string deger = R"({"t":)" + std::to_string(simdiNs()) + R"(,"i":)" + std::to_string(n) + "}";
    // SQLITE_TRANSIENT makes SQLite take its own copy of the text.
    sqlite3_bind_text(st, 1, yol.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, deger.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(st) != SQLITE_DONE) break;
    // A stepped statement has to be reset before new values can be bound to it.
    sqlite3_reset(st);
    ++n;
  }
  // The last write may end after the two seconds, so the rate uses the time that really passed.
  const double sn = std::chrono::duration<double>(Saat::now() - bas).count();
  sqlite3_finalize(st);
  sqlite3_close(db);
  // WAL mode keeps two side files next to the database; the empty suffix removes the database
  // itself.
  for (const char* ek : {"", "-wal", "-shm"}) std::filesystem::remove(dosya.string() + ek);
  return static_cast<double>(n) / sn;
}

// Latencies are in milliseconds. tamam holds only when no thread threw and each listener saw its
// writer's last value.
struct Verim {
  double yazi_sn = 0;
  double p50 = 0, p99 = 0;
  bool tamam = false;
};

// `istemci` writers, each keeping up to `pencere` writes unacknowledged on its own node,
// which one listener follows. With `hiz` (writes a second per writer) each writes on
// that schedule, reading its acknowledgements while it waits; else as fast as it can.
Verim verim_olc(unsigned short port, int istemci, int yazi_basina, int pencere, double hiz = 0) {
  // Listeners are all subscribed before the first write. Their first value must be read here: the
  // nodes are reused by later runs, and a value left from an earlier one would count as a very
  // late event.
  std::vector<std::unique_ptr<Istemci>> dinleyenler, yazanlar;
  for (int k = 0; k < istemci; ++k) {
    auto c = std::make_unique<Istemci>(port);
    c->yaz({{"t", "dinle"}, {"n", 1}, {"d", 1}, {"yol", "verim/y" + std::to_string(k)}});
    c->oku();  // answer
    c->oku();  // first value
    dinleyenler.push_back(std::move(c));
    yazanlar.push_back(std::make_unique<Istemci>(port));
  }
  std::mutex kilit;
  std::vector<double> gecikmeler;
  std::atomic<int> biten{0}, hatali{0};
  std::vector<std::thread> isler;
  for (auto& c : dinleyenler) {
    isler.emplace_back([&, ic = c.get()] {
      // Each thread gathers its own samples and takes the lock once at the end, so listeners don't
      // wait for each other while they measure.
      std::vector<double> yerel;
      try {
        for (;;) {
          auto m = ic->oku();
          const auto alindi = simdiNs();
          const auto& d = m["deger"];
          if (!d.is_object()) continue;
          yerel.push_back(static_cast<double>(alindi - d["t"].get<std::int64_t>()) / 1e6);
          // The index of the last write is the end signal: with 200 writes the thread stops at i =
          // 199.
          if (d["i"] == yazi_basina - 1) break;
        }
        ++biten;
      } catch (const std::exception&) {
        ++hatali;
      }
      std::lock_guard k(kilit);
      gecikmeler.insert(gecikmeler.end(), yerel.begin(), yerel.end());
    });
  }
  const auto bas = Saat::now();
  std::vector<std::thread> yazicilar;
  for (int k = 0; k < istemci; ++k) {
    yazicilar.emplace_back([&, k, ic = yazanlar[static_cast<std::size_t>(k)].get()] {
      try {
        const std::string yol = "verim/y" + std::to_string(k);
        int acik = 0;
        auto sonraki = Saat::now();
        // At 200 writes a second the step is 5 ms. Without a rate it is zero and goes unused.
        const auto aralik = std::chrono::duration_cast<Saat::duration>(std::chrono::duration<double>(hiz > 0 ? 1.0 / hiz : 0));
        for (int i = 0; i < yazi_basina; ++i) {
          if (hiz > 0) {
            // Acknowledgements are read only until the slot comes or none is open. A read that
            // blocks past the slot makes sleep_until return at once, and since sonraki moves by a
            // fixed step, a late writer catches up instead of lowering the rate.
            for (; acik > 0 && Saat::now() < sonraki; --acik) ic->oku();
            std::this_thread::sleep_until(sonraki);
            sonraki += aralik;
          }
          ic->yaz({{"t", "yaz"}, {"n", i + 1}, {"yol", yol}, {"deger", {{"t", simdiNs()}, {"i", i}}}});
          // With a window of 32, the 32nd open write waits for one acknowledgement, leaving 31
          // before the next is sent. The count relies on one reply per write.
          if (++acik == pencere) {
            ic->oku();
            --acik;
          }
        }
        // The remaining acknowledgements are read before the thread ends, so the measured time
        // covers acknowledged writes and not just sent ones.
        for (; acik > 0; --acik) ic->oku();
      } catch (const std::exception&) {
        ++hatali;
      }
    });
  }
  // Writers are joined and timed first, so the rate leaves out the time listeners need to catch
  // up. gecikmeler is read only after the listeners have been joined too.
  for (auto& t : yazicilar) t.join();
  const double sn = std::chrono::duration<double>(Saat::now() - bas).count();
  for (auto& t : isler) t.join();
  Verim v;
  v.yazi_sn = static_cast<double>(istemci) * yazi_basina / sn;
  v.p50 = yuzdelik(gecikmeler, 0.5);
  v.p99 = yuzdelik(gecikmeler, 0.99);
  v.tamam = hatali == 0 && biten == istemci;
  return v;
}
// The engine alone, without sockets: the cost of one acknowledged write while
// `dinleyen` other nodes are listened to, one listener each, on an in-memory store.
double motor_yazi_us(const Kurallar& kural, int dinleyen) {
  auto depo = sqliteDepo(":memory:");
  std::size_t olay = 0;
  AgacMotoru m(*depo, kural, Sinirlar{}, [&](std::uint64_t, std::string) { ++olay; },
               [](const std::string&) { return std::optional<Kimlik>{}; }, [] { return 0.0; });
  // Listeners sit on motor/d nodes while the writes go to motor/y nodes, so no write touches a
  // listened path. Comparing two values of dinleyen shows what unrelated listeners add to a write.
  for (int i = 0; i < dinleyen; ++i)
    m.ileti(m.baglandi(), R"({"t":"dinle","n":1,"d":1,"yol":"motor/d)" + std::to_string(i) + "\"}");
  const auto yazan = m.baglandi();
  constexpr int kac = 20000;
  const auto bas = Saat::now();
  for (int i = 0; i < kac; ++i)
    m.ileti(yazan, R"({"t":"yaz","n":1,"yol":"motor/y)" + std::to_string(i % 100) + R"(","deger":)" +
                       std::to_string(i) + "}");
  return std::chrono::duration<double, std::micro>(Saat::now() - bas).count() / kac;
}
}  // namespace

int main(int argc, char** argv) {
  // atoi turns text that is no number into 0, which the lower bound raises to one listener.
  if (argc > 1) dinleyici_sayisi = std::max(1, std::atoi(argv[1]));
  if (sodium_init() < 0) return 1;
  // The process id keeps two runs at the same time off each other's database.
  auto dosya = std::filesystem::temp_directory_path() / ("quvana-agac-bench-" + std::to_string(::getpid()) + ".db");
  boost::asio::io_context io{1};
  auto depo = sqliteDepo(dosya.string());
  std::string hata;
  // The rules let everyone read and write, because the clients here never sign in.
  auto kural = Kurallar::coz(json::parse(R"({"kurallar":{".oku":["herkes"],".yaz":["herkes"]}})"), hata);
  ImzaAnahtari anahtar{};
  Hesaplar hesaplar(*depo, anahtar, {}, [] { return std::int64_t{0}; });
  SunucuAyarlari sa;
  // Port 0 lets the system pick a free port; the clients ask sunucu.port() for it after baslat().
  sa.port = 0;
  Sunucu sunucu(io, sa, *depo, *kural, hesaplar, Sinirlar{});
  sunucu.baslat();
  // The server needs a thread of its own, since the clients below block in this one.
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
  // Two end times: this one when the last write is acknowledged, hepsi when the last listener has
  // it. With 100 listeners the second covers 2000 * 100 = 200000 events.
  auto yazma_bitti = Saat::now();
  for (auto& t : isler) t.join();
  auto hepsi = Saat::now();

  double sn = std::chrono::duration<double>(yazma_bitti - bas).count();
  double tum = std::chrono::duration<double>(hepsi - bas).count();
  std::printf("agac_bench: %d yazi, %d dinleyici, tek dugum, loopback\n", yazi_sayisi, dinleyici_sayisi);
  std::printf("  yazma hizi (onayli, sirali): %.0f yazi/sn\n", yazi_sayisi / sn);
  std::printf("  dagitim (tum dinleyicilere): %.0f yazi/sn, %.0f olay/sn\n", yazi_sayisi / tum,
              yazi_sayisi * dinleyici_sayisi / tum);
  std::printf("  yazidan olaya gecikme: p50 %.3f ms, p99 %.3f ms, en cok %.3f ms\n", yuzdelik(gecikmeler, 0.5),
              yuzdelik(gecikmeler, 0.99), yuzdelik(gecikmeler, 1.0));

  // Throughput, with SQLite's own commit rate measured in the same run.
  const double ham = sqlite_hizi(dosya.string() + ".ham");
  std::printf("  sqlite (WAL, synchronous=NORMAL, yazi basina bir commit): %.0f commit/sn\n", ham);
  bool verim_tamam = true;
  for (int istemci : {10, 100}) {
    // The total stays at 20000 writes: 2000 for each of 10 clients, 200 for each of 100.
    const Verim v = verim_olc(sunucu.port(), istemci, 20000 / istemci, 32);
    verim_tamam = verim_tamam && v.tamam;
    std::printf("  verim, %d istemci (her biri kendi dugumune, 32 onaysiz yazi, dinleyicili): %.0f yazi/sn "
                "(sqlite'in %.0f %%), yazidan olaya p50 %.3f ms, p99 %.3f ms%s\n",
                istemci, v.yazi_sn, ham > 0 ? 100.0 * v.yazi_sn / ham : 0.0, v.p50, v.p99,
                v.tamam ? "" : " (BASARISIZ)");
  }
  // Latency at a steady load of a quarter of SQLite's rate, spread over the writers:
  // the pipelined runs above measure the queue they build, not the server.
  for (int istemci : {10, 100}) {
    // If SQLite reaches 40000 a second, 10000 are asked for: 1000 from each of 10 writers or 100
    // from each of 100. The count that follows is three seconds' worth, but at least 10.
    const double hiz = ham / 4 / istemci;
    const Verim v = verim_olc(sunucu.port(), istemci, std::max(10, static_cast<int>(hiz * 3)), 32, hiz);
    verim_tamam = verim_tamam && v.tamam;
    std::printf("  sabit yuk, %d istemci, toplam %.0f yazi/sn istendi (sqlite'in %%25'i): %.0f yazi/sn, "
                "yazidan olaya p50 %.3f ms, p99 %.3f ms%s\n",
                istemci, ham / 4, v.yazi_sn, v.p50, v.p99, v.tamam ? "" : " (BASARISIZ)");
  }

  for (int dinleyen : {100, 10000})
    std::printf("  motor tek basina (soketsiz, bellekte depo), baska dugumlerde %d dinleyici: yazi basina %.1f us\n",
                dinleyen, motor_yazi_us(*kural, dinleyen));

  // io.run() returns only once stopped, so this has to come before the join. The files go after
  // the server thread has ended.
  io.stop();
  sunucu_is.join();
  for (const char* ek : {"", "-wal", "-shm"}) std::filesystem::remove(dosya.string() + ek);
  return biten == dinleyici_sayisi && verim_tamam ? 0 : 1;
}
