// A network registers with the embedded relay service and exchanges pings with a
// scripted peer directly and through the relay.
#include <gtest/gtest.h>

#include "aktarici/aktarici.hpp"
#include "sahte_es.hpp"

using namespace akis;
using test::Bayt;
namespace asio = boost::asio;

namespace {

struct YerelAktarici {
  asio::io_context io;
  quvana::sunucu::AktariciAyarlari ayar = [] {
    quvana::sunucu::AktariciAyarlari a;
    a.anahtar.fill(0x5c);
    return a;
  }();
  quvana::sunucu::AktariciServisi servis{io, "127.0.0.2", 0, ayar};
  std::thread is;
  YerelAktarici() {
    servis.baslat();
    is = std::thread([this] { io.run_for(std::chrono::seconds(30)); });
  }
  ~YerelAktarici() {
    io.stop();
    is.join();
  }
  Adres adres() { return *Adres::oku("127.0.0.2:" + std::to_string(servis.port())); }
  Bayt bilet(const KimlikBayt& kimlik) {
    return quvana::sunucu::aktarici_bileti(ayar.anahtar, static_cast<std::uint32_t>(std::time(nullptr) + 3600), kimlik);
  }
};

Bayt cerceve(std::uint8_t tur, const KimlikBayt& k, std::span<const std::uint8_t> govde) {
  Bayt v = {'Q', 'V', 'A', '1', tur};
  v.insert(v.end(), k.begin(), k.end());
  v.insert(v.end(), govde.begin(), govde.end());
  return v;
}

}  // namespace

TEST(AkisAktarici, KayitVeIkiYoldanYoklama) {
  YerelAktarici aktarici;
  test::Gunlukcu g;
  auto ag = test::yerel_ag(g);
  ASSERT_TRUE(ag);
  const auto ag_anahtari = *sifre::anahtar_oku(ag->anahtar_metni());
  const KimlikBayt ag_kimligi = test::aktarma_kimligi(*ag);

  ag->aktarici_ayarla(aktarici.adres(), aktarici.bilet(ag_kimligi));
  ASSERT_TRUE(test::bekle([&] { return ag->aktarici_hazir(); }));
  EXPECT_EQ(g.say("[udp] aktarici kaydi onaylandi: " + aktarici.adres().metin()), 1);

  // The scripted peer registers too.
  test::SahteEs es("127.0.0.3", 7, ag_anahtari);
  const KimlikBayt es_kimligi = {0xe5, 1, 2, 3, 4, 5, 6, 7};
  es.gonder_ham(cerceve(aktarma::KAYIT, es_kimligi, aktarici.bilet(es_kimligi)), aktarici.adres());
  auto cerez = es.al(2000);
  ASSERT_TRUE(cerez && cerez->first.size() == 21);
  es.gonder_ham(cerceve(aktarma::ONAY, es_kimligi, std::span(cerez->first).subspan(5)), aktarici.adres());
  auto tamam = es.al(2000);
  ASSERT_TRUE(tamam && tamam->first == (Bayt{'Q', 'V', 'A', '1', aktarma::TAMAM}));

  ag->esle({{"es", es.adres(), es.anahtar_baytlari()}});
  ag->es_aktarma_ayarla("es", es_kimligi);

  // Answer every ping, whichever way it came, the same way back. A ping round is
  // sealed once for all paths, so a real peer answers whichever copy comes
  // first; this one keeps a window per path to answer both.
  sifre::Cozucu coz_dogrudan(ag_anahtari), coz_aktarma(ag_anahtari);
  int dogrudan = 0, aktarmali = 0, yanit_aldi = 0;
  bool yokladik = false;
  const auto son = std::chrono::steady_clock::now() + std::chrono::seconds(8);
  while (std::chrono::steady_clock::now() < son && (dogrudan < 3 || aktarmali < 3 || yanit_aldi < 1)) {
    if (!yokladik && aktarmali > 0) {
      // Our own ping to the network through the relay.
      es.gonder_ham(cerceve(aktarma::ILET, ag_kimligi, es.muhurle(test::yokla(42, 1))), aktarici.adres());
      yokladik = true;
    }
    auto d = es.al(50);
    if (!d) continue;
    const bool gelen = d->first.size() > 5 && d->first[0] == 'Q' && d->first[3] == '1' && d->first[4] == aktarma::GELEN;
    std::span<const std::uint8_t> c = d->first;
    if (gelen) c = c.subspan(5);
    Bayt acik;
    if ((gelen ? coz_aktarma : coz_dogrudan).ac(c, acik) != sifre::Sonuc::cozuldu || acik.empty()) continue;
    if (acik[0] == sifre::mesaj::YANIT && gelen && acik == test::yokla(42, 1, sifre::mesaj::YANIT)) ++yanit_aldi;
    if (acik[0] != sifre::mesaj::YOKLA) continue;
    acik[0] = sifre::mesaj::YANIT;
    if (gelen) {
      es.gonder_ham(cerceve(aktarma::ILET, ag_kimligi, es.muhurle(acik)), aktarici.adres());
      ++aktarmali;
    } else {
      es.gonder(acik, test::ag_adresi(*ag));
      ++dogrudan;
    }
  }
  EXPECT_GE(dogrudan, 3);
  EXPECT_GE(aktarmali, 3);
  EXPECT_EQ(yanit_aldi, 1);
  ASSERT_TRUE(test::bekle([&] {
    std::lock_guard k(ag->ortak()->es_kilidi);
    const AgEs& e = ag->ortak()->esler.at(0);
    return e.dogrudan_rtt.en_az().has_value() && e.aktarici_rtt[0].en_az().has_value();
  }));
  std::lock_guard k(ag->ortak()->es_kilidi);
  const AgEs& e = ag->ortak()->esler.at(0);
  EXPECT_LT(*e.dogrudan_rtt.en_az(), 1'000'000u);
  EXPECT_LT(*e.aktarici_rtt[0].en_az(), 1'000'000u);
  EXPECT_EQ(e.adres, es.adres());  // relayed frames never move the address
}
