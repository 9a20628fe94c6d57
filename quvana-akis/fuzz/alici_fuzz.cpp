// The receiver's handling of one datagram: relay frames, sender search and the
// plaintext kinds, with frames sealed for known peers so the fuzzer gets past
// the cipher.
#include <sys/socket.h>
#include <unistd.h>

#include <memory>

#include "ag.hpp"
#include "alici.hpp"

using namespace akis;

namespace {

struct Ortam {
  std::shared_ptr<Ortak> o = std::make_shared<Ortak>();
  std::vector<std::unique_ptr<sifre::Sifreleyici>> muhurler;
  std::vector<GelenTuketici> halkalar;
  AliciDurumu d;

  Ortam() {
    o->saat = [] { return std::chrono::steady_clock::now(); };
    o->baslangic = o->simdi();
    o->gunluk_yazici = [](std::string_view) {};
    o->soket = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    const auto yerel = *Adres::oku("127.0.0.1:0");
    ::bind(o->soket, yerel.sa(), yerel.uzunluk);
    o->anahtar.fill(1);
    o->sifreleyici = std::make_unique<sifre::Sifreleyici>(o->anahtar, 1);
    for (std::uint8_t i = 0; i < 3; ++i) {
      sifre::Anahtar k;
      k.fill(static_cast<std::uint8_t>(10 + i));
      const auto a = *Adres::oku("127.0.0." + std::to_string(10 + i) + ":9");
      AgEs es("es" + std::to_string(i), a, k, std::make_shared<EsDurumu>(), o->simdi());
      es.aktarma_kimligi = KimlikBayt{i};
      auto [u, t] = kuyruk::yap<GelenPaket>(GELEN_HALKA);
      es.gelen = u;
      halkalar.push_back(t);
      o->esler.push_back(std::move(es));
      muhurler.push_back(std::make_unique<sifre::Sifreleyici>(k, 100u + i));
    }
    o->aktaricilar.push_back({*Adres::oku("127.0.0.20:9"), {1}, std::nullopt, std::nullopt});
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* veri, std::size_t n) {
  static Ortam ortam;
  if (n < 1) return 0;
  const std::uint8_t secim = veri[0];
  std::span<const std::uint8_t> govde(veri + 1, n - 1);
  // Sources: a peer's address, the same IP on another port, the relay, a stranger.
  static const char* kaynaklar[] = {"127.0.0.10:9", "127.0.0.11:7", "127.0.0.20:9", "127.0.0.30:9"};
  const Adres kaynak = *Adres::oku(kaynaklar[secim & 3]);
  std::vector<std::uint8_t> d(govde.begin(), govde.end());
  if (secim & 4) d = ortam.muhurler[(secim >> 4) % 3]->paketle(govde);  // the body as a plaintext
  if (secim & 8) {
    std::vector<std::uint8_t> g = {'Q', 'V', 'A', '1', 19};
    g.insert(g.end(), d.begin(), d.end());
    d = std::move(g);
  }
  alici_isle(*ortam.o, ortam.d, d, kaynak, ortam.o->simdi());
  GelenPaket p;
  for (auto& h : ortam.halkalar)
    while (h.al(p)) {
    }
  return 0;
}
