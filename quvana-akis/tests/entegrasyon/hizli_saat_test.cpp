// Two networks on a clock the test drives (stepped, or faster than real time),
// their endpoints fed at that pace: the decisions that need many seconds of
// traffic (the short frame after ten good seconds, a relay that stops answering).
#include <gtest/gtest.h>

#include <cmath>

#include "aktarici/aktarici.hpp"
#include "sahte_es.hpp"
#include "ses_ucu.hpp"

using namespace akis;
namespace asio = boost::asio;
using namespace std::chrono_literals;

namespace {

struct HizliSaat {
  int kat;
  std::chrono::steady_clock::time_point bas = std::chrono::steady_clock::now();
  An operator()() const { return bas + (std::chrono::steady_clock::now() - bas) * kat; }
};

// A clock the test moves by one period at a time, after the period's packets
// have arrived: a loaded machine then shows no jitter, only a slower test.
struct AdimSaati {
  std::chrono::steady_clock::time_point bas = std::chrono::steady_clock::now();
  std::shared_ptr<std::atomic<std::int64_t>> gecen_us = std::make_shared<std::atomic<std::int64_t>>(0);
  An operator()() const { return bas + std::chrono::microseconds(gecen_us->load()); }
  void ilerle(std::chrono::microseconds d) const { gecen_us->fetch_add(d.count()); }
};

using Taraf = test::AgTarafi;

// Feeds both endpoints one 120-frame period at a time, both sending a tone,
// while `devam` holds and `bitti` does not; `sonra` ends each period. B's
// output energy.
double besle(Taraf& a, Taraf& b, const std::function<bool()>& devam, const std::function<bool()>& bitti,
             const std::function<void()>& sonra) {
  constexpr std::size_t kare = 120;
  std::vector<float> ton(2 * kare), ca(2 * kare), cb(2 * kare);
  std::uint64_t faz = 0;
  double enerji = 0;
  for (int n = 0; devam(); ++n) {
    if (n % 40 == 0 && bitti()) break;
    for (std::size_t i = 0; i < kare; ++i, ++faz)
      ton[2 * i] = ton[2 * i + 1] = 0.3f * static_cast<float>(std::sin(faz * 0.05));
    std::fill(ca.begin(), ca.end(), 0.0f);
    std::fill(cb.begin(), cb.end(), 0.0f);
    a.uc->isle(ton, ca, true);
    b.uc->isle(ton, cb, true);
    for (float x : cb) enerji += x * x;
    sonra();
  }
  return enerji;
}

const std::function<bool()> hic = [] { return false; };

// One period every 2.5 ms of the fast clock, as a small-block device would,
// for `sure` of fast time.
double calistir(const HizliSaat& saat, Taraf& a, Taraf& b, std::chrono::milliseconds sure,
                const std::function<bool()>& bitti = hic) {
  auto sonraki = std::chrono::steady_clock::now();
  const auto son = sonraki + sure / saat.kat;
  return besle(a, b, [&] { return sonraki < son; }, bitti, [&] {
    sonraki += std::chrono::microseconds(2500 / saat.kat);
    std::this_thread::sleep_until(sonraki);
  });
}

// Whether the last frame the peer sent in this period has arrived: with 5 ms
// frames every other period sends nothing.
bool geldi(Ag& ag) {
  const auto d = ag.durumlar();
  if (d.empty() || d[0].cerceve_ms == 0 || !d[0].sessizlik_ms) return true;
  return static_cast<float>(*d[0].sessizlik_ms) < d[0].cerceve_ms - 2.0f;
}

// On the step clock: each period moves it by 2.5 ms once both sides have their
// peer's frame (or 100 ms of real time passed).
double adim_adim(const AdimSaati& saat, Taraf& a, Taraf& b, std::chrono::milliseconds sure,
                 const std::function<bool()>& bitti = hic) {
  const An son = saat() + sure;
  return besle(a, b, [&] { return saat() < son; }, bitti, [&] {
    const auto sinir = std::chrono::steady_clock::now() + 100ms;
    while (!(geldi(*a.ag) && geldi(*b.ag)) && std::chrono::steady_clock::now() < sinir)
      std::this_thread::sleep_for(50us);
    saat.ilerle(2500us);
  });
}

struct Servis {
  asio::io_context io;
  quvana::sunucu::AktariciAyarlari ayar;
  std::unique_ptr<quvana::sunucu::AktariciServisi> servis;
  std::thread is;
  explicit Servis(const char* ip) {
    ayar.anahtar.fill(0x41);
    servis = std::make_unique<quvana::sunucu::AktariciServisi>(io, ip, 0, ayar);
    servis->baslat();
    is = std::thread([this] { io.run_for(60s); });
  }
  ~Servis() { durdur(); }
  void durdur() {
    io.stop();
    if (is.joinable()) is.join();
    servis.reset();
  }
  std::string adres(const char* ip) const { return std::string(ip) + ":" + std::to_string(servis->port()); }
  std::vector<std::uint8_t> bilet(const akis::Ag& ag) const {
    return quvana::sunucu::aktarici_bileti(ayar.anahtar, static_cast<std::uint32_t>(std::time(nullptr) + 600),
                                           test::aktarma_kimligi(ag));
  }
};

}  // namespace

TEST(HizliSaat, KisaCerceveOnIyiSaniyeSonra) {
  const AdimSaati saat;
  Taraf a(120, saat), b(120, saat);
  ASSERT_TRUE(a.uc && b.uc);
  a.ag->esle({b.oge("b")});
  b.ag->esle({a.oge("a")});
  const An bas = saat();
  auto kisa = [&] { return a.g.say("gonderim cercevesi 2.5 ms") > 0 && b.g.say("gonderim cercevesi 2.5 ms") > 0; };
  EXPECT_GT(adim_adim(saat, a, b, 9s, kisa), 1.0);
  EXPECT_FALSE(kisa());  // fewer than ten seconds of traffic
  EXPECT_EQ(b.ag->durumlar().at(0).cerceve_ms, 5.0f);
  adim_adim(saat, a, b, 30s, kisa);
  ASSERT_TRUE(kisa()) << "after " << std::chrono::duration<double>(saat() - bas).count() << " s";
  EXPECT_GE(saat() - bas, 10s);
  adim_adim(saat, a, b, 200ms);
  EXPECT_EQ(b.ag->durumlar().at(0).cerceve_ms, 2.5f);
  EXPECT_EQ(a.ag->durumlar().at(0).cerceve_ms, 2.5f);
  EXPECT_EQ(a.uc->cerceve(), 120u);
}

TEST(HizliSaat, DurAnAktaricidanDigerine) {
  const HizliSaat saat{2};  // twice real time: the hand-over needs about 5 s without answers
  Taraf a(120, saat), b(120, saat);
  ASSERT_TRUE(a.uc && b.uc);
  Servis r1("127.0.0.2"), r2("127.0.0.3");
  const auto adres1 = *Adres::oku(r1.adres("127.0.0.2")), adres2 = *Adres::oku(r2.adres("127.0.0.3"));
  for (Taraf* t : {&a, &b}) {
    t->ag->aktaricilari_ayarla({{adres1, r1.bilet(*t->ag)}, {adres2, r2.bilet(*t->ag)}});
    t->ag->gizli_ayarla(true);
  }
  a.ag->esle({b.oge("b")});
  b.ag->esle({a.oge("a")});
  a.ag->es_aktarma_ayarla("b", b.kimlik);
  b.ag->es_aktarma_ayarla("a", a.kimlik);
  auto aktarmada = [&] {
    const auto da = a.ag->durumlar(), db = b.ag->durumlar();
    return !da.empty() && !db.empty() && da[0].aktarmada && db[0].aktarmada;
  };
  calistir(saat, a, b, 20s, [&] { return aktarmada() && b.ag->durumlar()[0].alinan > 400; });
  ASSERT_TRUE(aktarmada());
  // Let the relays' round trips settle their choice, then stop the one B hears through.
  calistir(saat, a, b, 3s);
  const auto kullanilan = b.ag->durumlar().at(0).aktarici;
  ASSERT_TRUE(kullanilan);
  const bool birinci = *kullanilan == adres1;
  const Adres digeri = birinci ? adres2 : adres1;
  (birinci ? r1 : r2).durdur();
  const An dustu = saat();
  calistir(saat, a, b, 20s, [&] {
    const auto da = a.ag->durumlar(), db = b.ag->durumlar();
    return da.at(0).aktarici == digeri && db.at(0).aktarici == digeri;
  });
  const auto gecen = saat() - dustu;
  EXPECT_EQ(b.ag->durumlar().at(0).aktarici, digeri);
  EXPECT_EQ(a.ag->durumlar().at(0).aktarici, digeri);
  EXPECT_LT(gecen, 10s);
  EXPECT_EQ(b.g.say("es a aktarici degisti: Some(" + kullanilan->metin() + ") -> Some(" + digeri.metin() + ")"), 1);
  // Audio keeps coming through the other relay.
  const auto once = b.ag->durumlar().at(0).alinan;
  EXPECT_GT(calistir(saat, a, b, 3s), 1.0);
  EXPECT_GT(b.ag->durumlar().at(0).alinan, once + 500);
  EXPECT_TRUE(b.ag->aktarici_hazir());
  EXPECT_TRUE(b.ag->durumlar().at(0).aktarmada);
}
