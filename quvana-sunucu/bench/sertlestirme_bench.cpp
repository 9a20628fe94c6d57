// quvana-sunucu under hostile clients: for each load, the server's resident memory
// (before, peak, after) and the sign-in time of an honest user who keeps signing in
// while the load runs, plus what the load got back.
#include "../tests/sunucu_sureci.hpp"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <mutex>

using namespace sunucu_sureci;
using Saat = std::chrono::steady_clock;

namespace {

const std::string PROGRAM = QUVANA_BUILD_DIR "/quvana-sunucu/quvana-sunucu";
// How long the honest side of olc() keeps going; the load is told to stop only after it.
constexpr auto sure = 6s;

std::string girisGovdesi(const std::string& e, const std::string& p = "gizli-sifre-1") {
  return json{{"email", e}, {"password", p}}.dump();
}

// Counts by a key that each load chooses: mostly an HTTP status, but also markers such as 0 or -1,
// or a measured amount. The lock is needed because the threads of one load share it. metin()
// prints in rising key order, for example "12x200 3x429".
struct Sayac {
  std::mutex m;
  std::map<int, int> durumlar;
  void ekle(int d) {
    std::lock_guard l(m);
    ++durumlar[d];
  }
  std::string metin() {
    std::lock_guard l(m);
    std::string c;
    for (auto [d, n] : durumlar) c += (c.empty() ? "" : " ") + std::to_string(n) + "x" + std::to_string(d);
    return c;
  }
};

// An honest user's request: true when it was served.
using Durust = std::function<bool(Sunucu&)>;
// Served means status 200 exactly, and each call sends a new request. The account has to be
// registered on the server beforehand, or each sign-in counts as a failure.
bool girisYap(Sunucu& s) { return post(s.port(), "/hesap/giris", json{{"email", "durust@ornek.com"}, {"password", "gizli-sifre-1"}}.dump()).durum == 200; }

// Runs yuk beside an honest request (a sign-in unless another is given) every 200 ms and
// prints one line.
void olc(Sunucu& s, const char* ad, const std::function<void(std::atomic<bool>&, Sayac&)>& yuk, Durust durust = girisYap) {
  // The load gets this flag by reference and has to keep checking it: dusman.join() below waits
  // until the load function returns.
  std::atomic<bool> dur{false};
  Sayac sayac;
  // Memory and processor time are both read before the load thread starts, so they can serve as
  // its baseline.
  auto once = s.bellek();
  std::atomic<std::size_t> tepe{once};
  long islemci_once = s.islemci();
  auto bas = Saat::now();
  std::thread bellek([&] {
    // Samples every 50 ms, so a peak shorter than that can go unseen.
    while (!dur) {
      tepe = std::max<std::size_t>(tepe, s.bellek());
      std::this_thread::sleep_for(50ms);
    }
  });
  std::thread dusman([&] { yuk(dur, sayac); });
  std::vector<double> ms;
  int basarisiz = 0;
  // Honest requests run one after another on this thread, each 200 ms after the last one ended, so
  // a slow server also yields fewer samples. An empty durust just lets the time pass.
  while (Saat::now() - bas < sure) {
    if (durust) {
      auto t0 = Saat::now();
      // Only served requests are timed. A quick refusal goes to the failure count instead of
      // making the median look better.
      if (durust(s)) ms.push_back(std::chrono::duration<double, std::milli>(Saat::now() - t0).count());
      else ++basarisiz;
    }
    std::this_thread::sleep_for(200ms);
  }
  // Time and processor use are taken before the load is stopped, which keeps its teardown out of
  // the figures.
  auto gecen = std::chrono::duration<double>(Saat::now() - bas).count();
  // Clock ticks become seconds here. Three processor seconds within six are printed as 50 %, and
  // several busy cores can exceed 100 %.
  auto islemci = static_cast<double>(s.islemci() - islemci_once) / static_cast<double>(::sysconf(_SC_CLK_TCK));
  dur = true;
  // Some loads add their counts only after the flag is set, so the join has to come before sayac
  // is printed.
  dusman.join();
  bellek.join();
  std::sort(ms.begin(), ms.end());
  // With no served request both columns show -1.0. p(1.0) picks the last sorted element, the
  // maximum.
  auto p = [&](double q) { return ms.empty() ? -1.0 : ms[static_cast<std::size_t>(q * static_cast<double>(ms.size() - 1))]; };
  std::printf("%-34s %8zu %8zu %8zu %6.0f%% %9.1f %9.1f %4d  %s%s\n", ad, once / 1024, tepe.load() / 1024,
              s.bellek() / 1024, 100.0 * islemci / gecen, p(0.5), p(1.0), basarisiz, sayac.metin().c_str(),
              s.canli() ? "" : "  SERVER DIED");
  std::fflush(stdout);
}

// The id behind a token, needed to build the users/ paths the loads write to.
std::string uid(unsigned short port, const std::string& jeton) {
  return post(port, "/hesap/bilgi", "{}", {"Content-Type: application/json", "Authorization: Bearer " + jeton})
      .j()["user"]["uid"];
}

}  // namespace

int main() {
  std::printf("server memory in MiB (before, peak, after the load), server processor use during it,\n"
              "an honest user's sign-in in ms (p50, max) and its failures, what the hostile client got\n\n");
  std::printf("%-34s %8s %8s %8s %7s %9s %9s %4s  %s\n", "load", "before", "peak", "after", "cpu", "honest50",
              "honestmax", "fail", "answers");

  // Most loads run against this one server in turn, so accounts and records left by one are still
  // there for the next, and its "before" memory includes them.
  Sunucu s(PROGRAM, {"--kayit-siniri=100000"});
  // girisYap signs in with this address, so it has to exist before the first olc() call.
  kayit(s.port(), "durust@ornek.com");
  auto ja = kayit(s.port(), "a@ornek.com");
  auto uid_a = uid(s.port(), ja);

  // An idle run, the baseline for the lines that follow.
  olc(s, "none", [](std::atomic<bool>&, Sayac&) {});

  olc(s, "1 deep JSON (200,000 arrays)", [&](std::atomic<bool>& dur, Sayac& c) {
    // Loads connect from loopback addresses of their own, so whatever the server counts by address
    // isn't mixed up with other clients.
    Ws ws(s.port(), "127.0.0.2");
    // Built once, outside the loop, so the load spends its time sending: about 400,000 bytes of
    // opening and closing brackets.
    const std::string derin = R"({"t":"yaz","n":1,"yol":"a","deger":)" + std::string(200000, '[') +
                              std::string(200000, ']') + "}";
    while (!dur) {
      ws.yaz(derin);
      auto m = ws.oku();
      c.ekle(m && (*m)["hata"] == "gecersiz" ? 1 : 0);
    }
  });

  olc(s, "2 40 uploads of 25 MiB, no token", [&](std::atomic<bool>& dur, Sayac& c) {
    std::vector<std::thread> t;
    for (int i = 0; i < 40; ++i)
      t.emplace_back([&, i] {
        std::string parca(1 << 20, 'x');
        while (!dur) {
          asio::io_context io;
          auto k = baglan(io, s.port(), "127.0.3." + std::to_string(i + 1));
          beast::error_code ec;
          // The declared length is 25 MiB, exactly the 25 pieces of 1 MiB sent below.
          asio::write(k, asio::buffer(istekMetni("POST", "/upload", "", {"Content-Type: image/png",
                                                                          "Content-Length: 26214400"})), ec);
          // A server that closes early makes the write fail, which ends the body there.
          for (int j = 0; j < 25 && !ec && !dur; ++j) asio::write(k, asio::buffer(parca), ec);
          beast::flat_buffer b;
          http::response<http::string_body> y;
          // The read sets ec anew, so an answer sent before the connection closed is still counted
          // even when the body failed. Without an answer the key is -1.
          http::read(k, b, y, ec);
          c.ekle(ec ? -1 : static_cast<int>(y.result_int()));
        }
      });
    for (auto& x : t) x.join();
  });

  // A 900 KiB node for the listener loads.
  {
    Ws w(s.port());
    w.yetki(ja);
    // sor() waits for the reply, so the write has been answered before any load starts listening
    // to the node.
    w.sor({{"t", "yaz"}, {"yol", "users/" + uid_a + "/buyuk"}, {"deger", std::string(900 * 1024, 'q')}});
  }
  auto jb = kayit(s.port(), "b@ornek.com");
  const std::string buyuk = "users/" + uid_a + "/buyuk";

  olc(s, "3 500 listeners on a 900 KiB node", [&](std::atomic<bool>& dur, Sayac& c) {
    Ws w(s.port(), "127.0.0.4");
    w.yetki(jb);
    // The requests go out without waiting for answers. If each listener gets the node once, that
    // is 500 * 900 KiB, about 440 MiB.
    for (int i = 0; i < 500; ++i) w.yaz(json{{"t", "dinle"}, {"n", w.sonrakiNo()}, {"d", i + 1}, {"yol", buyuk}});
    // Read as fast as it comes; counted in MiB received.
    std::vector<char> tampon(1 << 20);
    std::size_t alinan = 0;
    while (!dur) {
      // Reads the raw socket, skipping WebSocket framing and JSON, so the client isn't the slow
      // side. The 50 ms limit lets the loop notice the stop flag when nothing arrives.
      pollfd p{w.soket().native_handle(), POLLIN, 0};
      if (::poll(&p, 1, 50) > 0) {
        auto n = ::recv(p.fd, tampon.data(), tampon.size(), 0);
        if (n <= 0) break;
        alinan += static_cast<std::size_t>(n);
      }
    }
    // The amount itself becomes the key, in whole MiB: 300 MiB received prints as 1x300.
    c.ekle(static_cast<int>(alinan >> 20));
  });

  olc(s, "3 10 sockets that never read", [&](std::atomic<bool>& dur, Sayac& c) {
    // The sockets stay in this vector to the end of the load, so they remain open while nothing
    // reads them. The 1000 listeners ask for about 880 MiB of first values in all.
    std::vector<std::unique_ptr<Ws>> w;
    for (int k = 0; k < 10; ++k) {
      w.push_back(std::make_unique<Ws>(s.port(), "127.0.0.5"));
      w.back()->yetki(jb);
      for (int i = 0; i < 100; ++i)
        w.back()->yaz(json{{"t", "dinle"}, {"n", w.back()->sonrakiNo()}, {"d", i + 1}, {"yol", buyuk}});
    }
    while (!dur) std::this_thread::sleep_for(50ms);
    for (auto& x : w) c.ekle(x->kapanir(1s) ? 0 : 1);  // 0 = dropped by the server
  });

  olc(s, "3 unknown e-mails signing in", [&](std::atomic<bool>& dur, Sayac& c) {
    std::vector<std::thread> t;
    // The shared counter gives each attempt an address not used before, so no answer can come from
    // an earlier attempt.
    std::atomic<int> no{0};
    for (int i = 0; i < 4; ++i)
      t.emplace_back([&, i] {
        asio::io_context io;
        auto k = baglan(io, s.port(), "127.0.0.6");
        // Kept across requests with the connection, since a read may leave bytes behind that
        // belong to the next response.
        beast::flat_buffer b;
        while (!dur) {
          beast::error_code ec;
          auto g = girisGovdesi("yok" + std::to_string(no++) + "-" + std::to_string(i) + "@ornek.com");
          asio::write(k, asio::buffer(istekMetni("POST", "/hesap/giris", g, {"Content-Type: application/json"})), ec);
          http::response<http::string_body> y;
          http::read(k, b, y, ec);
          // A failed connection ends this thread's part; it isn't opened again.
          if (ec) break;
          c.ekle(static_cast<int>(y.result_int()));
        }
      });
    for (auto& x : t) x.join();
  });

  olc(s, "4 200 parallel sign-ups", [&](std::atomic<bool>& dur, Sayac& c) {
    std::vector<std::thread> t;
    std::atomic<int> no{0};
    for (int i = 0; i < 200; ++i)
      t.emplace_back([&, i] {
        while (!dur) {
          auto y = post(s.port(), "/hesap/kayit", girisGovdesi("sel" + std::to_string(no++) + "@ornek.com"),
                        {"Content-Type: application/json"}, "127.0.4." + std::to_string(i + 1));
          c.ekle(y.durum);
        }
      });
    for (auto& x : t) x.join();
  });

  olc(s, "4 1000 query listeners + writes", [&](std::atomic<bool>& dur, Sayac& c) {
    std::vector<std::unique_ptr<Ws>> w;
    // Five accounts with 200 queries each. The filters exclude a plain number, while the writes
    // below set "x0", "x1" and so on, so the written document matches all 1000 and each write
    // changes every result.
    for (int k = 0; k < 5; ++k) {
      auto j = kayit(s.port(), "sorgu" + std::to_string(k) + "@ornek.com", "127.0.0.7");
      w.push_back(std::make_unique<Ws>(s.port(), "127.0.0.7"));
      w.back()->yetki(j);
      for (int i = 0; i < 200; ++i) {
        auto m = w.back()->sor({{"t", "belge_dinle"}, {"d", i + 1},
                                {"sorgu", {{"koleksiyon", "users"}, {"kosullar", {{"ad", "!=", std::to_string(i)}}}}}});
        // The keys are labels here, not HTTP statuses: anything but a confirmed listener, a
        // missing reply included, counts as 429.
        c.ekle(m && (*m)["tamam"] == true ? 200 : 429);
      }
    }
    Ws yazan(s.port(), "127.0.0.7");
    yazan.yetki(ja);
    std::vector<double> ms;
    for (int i = 0; !dur; ++i) {
      auto t0 = Saat::now();
      yazan.sor({{"t", "belge_yaz"}, {"yazilar", {{{"yol", "users/" + uid_a}, {"tur", "koy"}, {"veri", {{"ad", "x" + std::to_string(i)}}}}}}});
      ms.push_back(std::chrono::duration<double, std::milli>(Saat::now() - t0).count());
      std::this_thread::sleep_for(20ms);
    }
    std::sort(ms.begin(), ms.end());
    // The sign sets a duration apart from the statuses: a median of 1.234 ms is stored as -1234.
    if (!ms.empty()) c.ekle(-static_cast<int>(ms[ms.size() / 2] * 1000));  // -µs: a write's p50
  });

  olc(s, "5 foreign text/plain posts", [&](std::atomic<bool>& dur, Sayac& c) {
    // One 60 KiB body serves two of the three posts: the same report with and without a foreign
    // Origin header. The third is a wrong password sent as text/plain.
    std::string rapor(60 * 1024, 'r');
    while (!dur) {
      c.ekle(post(s.port(), "/gunluk", rapor, {"Content-Type: text/plain", "Origin: https://kotu.example"}, "127.0.0.8").durum);
      c.ekle(post(s.port(), "/gunluk", rapor, {"Content-Type: text/plain"}, "127.0.0.8").durum);
      c.ekle(post(s.port(), "/hesap/giris", girisGovdesi("durust@ornek.com", "yanlis"), {"Content-Type: text/plain"},
                  "127.0.0.8").durum);
    }
  });

  {
    // A separate server, so that running into the limit doesn't disturb the loads that share s.
    // This load has an empty honest request, so its time columns show -1.0.
    Sunucu d(PROGRAM, {}, 256);
    kayit(d.port(), "durust@ornek.com");
    olc(d, "4 held at the descriptor limit", [&](std::atomic<bool>& dur, Sayac& c) {
      asio::io_context io;
      // The connections live as long as this variable, so it has to stay in scope until the stop
      // flag is set.
      auto tutulan = bosBaglantilar(io, d.port(), 400);
      c.ekle(static_cast<int>(tutulan.size()));
      while (!dur) std::this_thread::sleep_for(50ms);
    }, {});
  }
  olc(s, "5 usage pings from one address", [&](std::atomic<bool>& dur, Sayac& c) {
    while (!dur) c.ekle(post(s.port(), "/studio/nabiz", R"({"olay":"nabiz"})", {"Content-Type: text/plain"}, "127.0.0.13").durum);
  });

  {
    // The honest user's own lyric record, and 200 of the largest a record may be.
    Ws w(s.port());
    w.yetki(ja);
    // Each record carries uid_a, the account that w is signed in as. The size applies to the lyric
    // text only.
    auto kayit_yaz = [&](const std::string& id, const std::string& ad, std::size_t boy) {
      w.sor({{"t", "belge_yaz"}, {"yazilar", {{{"yol", "sozArsivi/" + id}, {"tur", "koy"},
               {"veri", {{"uid", uid_a}, {"trackName", ad}, {"artistName", "Sanatci"}, {"plainLyrics", std::string(boy, 'l')}}}}}}});
    };
    // The only record named for the honest search; the others are called "Kotu", 200 * 120 KiB or
    // about 23 MiB of lyrics.
    kayit_yaz("durust", "Durust Sarki", 2000);
    for (int i = 0; i < 200; ++i) kayit_yaz("kotu" + std::to_string(i), "Kotu " + std::to_string(i), 120 * 1024);
  }
  // Asks for exactly one hit, so an answer that is quick but empty counts as a failure.
  auto sozAra = [](Sunucu& x) {
    auto y = ham(x.port(), istekMetni("GET", "/api/search?q=durust", ""));
    return y.durum == 200 && y.j().size() == 1;
  };
  olc(s, "6 searches over 200 records of 120 KiB", [&](std::atomic<bool>& dur, Sayac& c) {
    std::vector<std::thread> t;
    for (int i = 0; i < 8; ++i)
      t.emplace_back([&] {
        while (!dur) c.ekle(ham(s.port(), istekMetni("GET", "/api/search?q=kotu", ""), "127.0.0.14").durum);
      });
    for (auto& x : t) x.join();
  }, sozAra);

  {
    // An honest small write by an account nobody else shares, timed beside the listeners.
    auto jd = kayit(s.port(), "yazar@ornek.com");
    auto uid_d = uid(s.port(), jd);
    // Shared ownership, because std::function needs a copyable lambda and the socket can't be
    // copied. sayi is captured by reference and has to outlive the olc() call below.
    auto yazan = std::make_shared<Ws>(s.port());
    yazan->yetki(jd);
    int sayi = 0;
    Durust yaz = [yazan, uid_d, &sayi](Sunucu&) {
      // The name is new on each call, so each write really changes the document.
      auto c = yazan->sor({{"t", "belge_yaz"}, {"yazilar", {{{"yol", "users/" + uid_d}, {"tur", "koy"},
                                                              {"veri", {{"ad", "d" + std::to_string(++sayi)}}}}}}});
      return c && (*c)["tamam"] == true;
    };
    olc(s, "6 2000 query listeners, 10 accounts", [&](std::atomic<bool>& dur, Sayac& c) {
      // Setting up the listeners is part of the load, so the honest writes are already being timed
      // while the 2000 queries are added one by one.
      std::vector<std::unique_ptr<Ws>> w;
      std::vector<std::string> uidler;
      for (int k = 0; k < 10; ++k) {
        auto j = kayit(s.port(), "dinleyen" + std::to_string(k) + "@ornek.com", "127.0.0.15");
        uidler.push_back(uid(s.port(), j));
        w.push_back(std::make_unique<Ws>(s.port(), "127.0.0.15"));
        w.back()->yetki(j);
        for (int i = 0; i < 200; ++i) {
          auto m = w.back()->sor({{"t", "belge_dinle"}, {"d", i + 1},
                                  {"sorgu", {{"koleksiyon", "users"}, {"kosullar", {{"ad", "!=", std::to_string(k * 1000 + i)}}}}}});
          c.ekle(m && (*m)["tamam"] == true ? 200 : 429);
        }
      }
      // The listeners' own accounts keep writing and never read, so every query changes all
      // the time; a socket the server drops for its queue is counted as 0.
      std::vector<bool> dustu(10, false);
      for (int i = 0; !dur; ++i) {
        auto k = static_cast<std::size_t>(i % 10);
        // The accounts write in turn, and one whose socket has failed is passed over, so its 0 is
        // counted just once.
        if (dustu[k]) continue;
        auto& x = *w[k];
        try {
          x.yaz(json{{"t", "belge_yaz"}, {"n", x.sonrakiNo()}, {"yazilar", {{{"yol", "users/" + uidler[k]},
                                                                             {"tur", "koy"}, {"veri", {{"ad", "x" + std::to_string(i)}}}}}}});
        } catch (const std::exception&) {
          dustu[k] = true;
          c.ekle(0);
        }
        std::this_thread::sleep_for(5ms);
      }
    }, yaz);
  }

  {
    // One account's 200 query listeners, which each of its writes changes, against another's
    // one listener set up after them: the honest time is from its own write to its event.
    auto jk = kayit(s.port(), "cok@ornek.com", "127.0.0.17");
    auto uid_k = uid(s.port(), jk);
    auto cok = std::make_shared<Ws>(s.port(), "127.0.0.17");
    cok->yetki(jk);
    // Set up before olc() starts, so neither the memory baseline nor the honest times include it.
    for (int i = 0; i < 200; ++i)
      cok->sor({{"t", "belge_dinle"}, {"d", i + 1},
                {"sorgu", {{"koleksiyon", "users"}, {"kosullar", {{"ad", "!=", "c" + std::to_string(i)}}}}}});
    auto je = kayit(s.port(), "izleyen@ornek.com");
    auto uid_e = uid(s.port(), je);
    auto izleyen = std::make_shared<Ws>(s.port());
    izleyen->yetki(je);
    // Only documents with izleyen set to true match. The load's writes set nothing but ad, so they
    // cause no events on this listener.
    izleyen->sor({{"t", "belge_dinle"}, {"d", 1},
                  {"sorgu", {{"koleksiyon", "users"}, {"kosullar", {{"izleyen", "==", true}}}}}});
    int sayi = 0;
    Durust gor = [izleyen, uid_e, &sayi](Sunucu&) {
      auto ad = "e" + std::to_string(++sayi);
      std::vector<json> gelen;
      // The event may arrive before the answer to the write. sor() hands over what it met on the
      // way in gelen, and that has to be searched first, or the loop below would wait for an event
      // already read.
      auto c = izleyen->sor({{"t", "belge_yaz"}, {"yazilar", {{{"yol", "users/" + uid_e}, {"tur", "koy"},
                                                                {"veri", {{"izleyen", true}, {"ad", ad}}}}}}}, &gelen);
      if (!c || (*c)["tamam"] != true) return false;
      auto benim = [&](const json& m) { return m["t"] == "belge_olay" && m.dump().find(ad) != std::string::npos; };
      if (std::any_of(gelen.begin(), gelen.end(), benim)) return true;
      // Other messages are skipped until the event comes; when oku() returns nothing, the request
      // counts as failed.
      for (auto m = izleyen->oku(); m; m = izleyen->oku())
        if (benim(*m)) return true;
      return false;
    };
    olc(s, "6b 200 listeners of one account", [&](std::atomic<bool>& dur, Sayac& c) {
      for (int i = 0; !dur; ++i) {
        try {
          cok->yaz(json{{"t", "belge_yaz"}, {"n", cok->sonrakiNo()}, {"yazilar", {{{"yol", "users/" + uid_k},
                                                                               {"tur", "koy"}, {"veri", {{"ad", "k" + std::to_string(i)}}}}}}});
          // Counted once the message is sent: the 200 is a label, not an answer from the server,
          // since this load never reads.
          c.ekle(200);
        } catch (const std::exception&) {
          c.ekle(0);
          return;
        }
        std::this_thread::sleep_for(2ms);
      }
    }, gor);
  }

  {
    // A wave of headers that never end, from one address, against a fresh server.
    Sunucu d(PROGRAM);
    kayit(d.port(), "durust@ornek.com");
    // A plain GET over a new connection, so it also tests whether the server still accepts clients
    // during the wave.
    auto saglik = [](Sunucu& x) { return ham(x.port(), istekMetni("GET", "/saglik", "")).durum == 200; };
    olc(d, "7 20,000 half-sent headers", [&](std::atomic<bool>& dur, Sayac& c) {
      asio::io_context io;
      std::vector<tcp::socket> acik;
      std::vector<char> cop(4096);
      int gonderilen = 0;
      while (!dur) {
        if (gonderilen < 20000) {
          beast::error_code ec;
          tcp::socket k(io);
          // Opened by hand because the source address has to be bound before connecting; port 0
          // leaves the port to the system.
          k.open(tcp::v4(), ec);
          k.bind(tcp::endpoint(asio::ip::make_address("127.0.0.16"), 0), ec);
          k.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), d.port()), ec);
          // The text ends after the Host line without the blank line that closes an HTTP header,
          // so the request stays incomplete.
          if (!ec) asio::write(k, asio::buffer(std::string("GET /saglik HTTP/1.1\r\nHost: x\r\n")), ec);
          // Failed attempts count as well, so the wave ends after 20,000 tries however many the
          // server accepts.
          ++gonderilen;
          if (!ec) acik.push_back(std::move(k));
        } else {
          std::this_thread::sleep_for(20ms);
        }
        // Those the server closed are let go.
        if (gonderilen % 500 == 0 || gonderilen >= 20000)
          std::erase_if(acik, [&](tcp::socket& k) {
            // With a zero timeout poll only looks, and recv runs just when something is there, so
            // open connections don't block the sweep. A result of 0 or less means the socket is
            // finished; bytes that do arrive are thrown away. During the wave this happens once
            // every 500 attempts.
            pollfd p{k.native_handle(), POLLIN, 0};
            return ::poll(&p, 1, 0) > 0 && ::recv(p.fd, cop.data(), cop.size(), 0) <= 0;
          });
      }
      c.ekle(static_cast<int>(acik.size()));
    }, saglik);
    // No load at all: memory, processor use and answer times of the same server once the sockets
    // above are closed.
    olc(d, "7 after the wave", [](std::atomic<bool>&, Sayac&) {}, saglik);
  }

  {
    // Wrong passwords for an existing and an unknown address take alike.
    auto ortanca = [&](const std::string& e) {
      // Nine attempts one after another; the sorted element at index 4 is the true median, so a
      // single slow request doesn't shift it.
      std::vector<double> ms;
      for (int i = 0; i < 9; ++i) {
        auto t0 = Saat::now();
        post(s.port(), "/hesap/giris", girisGovdesi(e, "yanlis-parola"));
        ms.push_back(std::chrono::duration<double, std::milli>(Saat::now() - t0).count());
      }
      std::sort(ms.begin(), ms.end());
      return ms[ms.size() / 2];
    };
    // Registered first, so that the two addresses differ only in whether an account exists.
    kayit(s.port(), "zamanlama@ornek.com");
    std::printf("\n8 wrong password, p50 ms: existing address %.1f, unknown address %.1f\n", ortanca("zamanlama@ornek.com"),
                ortanca("hic-yok@ornek.com"));
  }
  std::printf("\nanswers: counts of HTTP statuses; 1 = refused as gecersiz; 0 = socket dropped by the server;\n"
              "-N = a write's p50 in microseconds; 1xN on the listener load = MiB of events received;\n"
              "on the half-sent headers, Nx0 = connections still held at the end. Honest requests: a sign-in,\n"
              "on load 6 a search or another account's small write (6b: until its own query listener\n"
              "hears of it), on load 7 GET /saglik\n");
  // The result is the printed table; the exit code doesn't judge the figures.
  return 0;
}
